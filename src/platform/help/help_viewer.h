// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QList>
#include <QString>
#include <QStringList>
#include <QWidget>

class QKeyEvent;
class QLineEdit;
class QListWidget;
class QTabWidget;
class QTextEdit;

namespace daradazev {

// The help file is plain text in a format of our own:
//   # a comment line
//   == Topic title        starts a topic
//   @index word, phrase   index entries of the current topic
//   - item                a list item; lines right after it continue it
//   other lines           paragraph text; a blank line ends a paragraph
struct HelpTopic {
  QString title;
  QStringList keywords;
  // Blocks in order; a block starting with "- " is a list item.
  QStringList blocks;
};

struct HelpDocument {
  QList<HelpTopic> topics;
};

HelpDocument ParseHelpText(const QString& text);

// The Help Topics window: Contents, Index and Search tabs over the file's
// topics beside a view of the chosen topic. Not modal; the game goes on.
class HelpTopicsWindow : public QWidget {
  Q_OBJECT
 public:
  explicit HelpTopicsWindow(const QString& helpFile, QWidget* parent = nullptr);

  // Reads the file again (it may have been fixed since) and shows the first
  // topic; a file that can't be read is reported in this window.
  void Load();

  const HelpDocument& Document() const { return document_; }
  QTabWidget* Tabs() const { return tabs_; }
  QTextEdit* TopicView() const { return view_; }
  QListWidget* ContentsList() const { return contents_; }
  QListWidget* IndexList() const { return index_; }
  QListWidget* SearchResults() const { return results_; }
  QLineEdit* IndexEntry() const { return indexEntry_; }
  QLineEdit* SearchEntry() const { return searchEntry_; }

  void ShowTopic(int topic);

 protected:
  // Esc closes the window.
  void keyPressEvent(QKeyEvent* event) override;

 private:
  // The window's first size and the topic view's least width, from the font.
  void SizeFromFont();
  void FillLists();
  void FilterIndex(const QString& typed);
  void RunSearch(const QString& query);

  QString helpFile_;
  HelpDocument document_;
  QTabWidget* tabs_;
  QListWidget* contents_;
  QLineEdit* indexEntry_;
  QListWidget* index_;
  QLineEdit* searchEntry_;
  QListWidget* results_;
  QTextEdit* view_;
};

// The help program, one per game: HELP_FINDER (and HELP_CONTENTS,
// HELP_CONTEXT) open or raise the Help Topics window of `helpFile`,
// HELP_QUIT closes it. False for a command it does not know.
bool WinHelp(const QString& helpFile, unsigned command, long long data);

// The open Help Topics window, if any.
HelpTopicsWindow* OpenHelpTopicsWindow();

}  // namespace daradazev
