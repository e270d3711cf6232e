// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/help/help_viewer.h"

#include <algorithm>

#include <QCollator>
#include <QFile>
#include <QFontMetrics>
#include <QMap>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QLocale>
#include <QPointer>
#include <QScreen>
#include <QSplitter>
#include <QStyle>
#include <QTabWidget>
#include <QTextDocument>
#include <QTextEdit>
#include <QVBoxLayout>

#include "platform/help/help_commands.h"

namespace daradazev {

namespace {

// Each list entry carries, under this role, the index of its topic in document_.topics; showChosen
// in the constructor reads it back.
constexpr int kTopicRole = Qt::UserRole;
// The narrowest a topic's lines get, in average characters (a little over
// 40, so that words that wrap still leave 40 a line).
constexpr int kTopicColumns = 44;

// The one window WinHelp manages. The window deletes itself on close (WA_DeleteOnClose), and
// QPointer then turns null, so the next WinHelp call builds a fresh one.
QPointer<HelpTopicsWindow> openWindow;

// Consecutive "- " blocks share one list: blocks "a", "- b", "- c", "d" give
// <p>a</p><ul><li>b</li><li>c</li></ul><p>d</p>. All text is escaped, so the help file cannot
// inject markup.
QString TopicHtml(const HelpTopic& topic) {
  QString html = "<h2>" + topic.title.toHtmlEscaped() + "</h2>";
  bool inList = false;
  for (const QString& block : topic.blocks) {
    const bool item = block.startsWith("- ");
    if (item && !inList) html += "<ul>";
    if (!item && inList) html += "</ul>";
    inList = item;
    html += item ? "<li>" + block.mid(2).toHtmlEscaped() + "</li>" : "<p>" + block.toHtmlEscaped() + "</p>";
  }
  if (inList) html += "</ul>";
  return html;
}

// The index is in the alphabetical order of the language the player reads
// the game in (German puts Ü beside U, not after Z): the translation names
// its language.
QCollator IndexCollator() {
  // The translated string is a locale code; without a translation it stays "en".
  QCollator collator(QLocale(HelpTopicsWindow::tr(
      "en", "The code of the language of this translation (de, fr, pt_BR): the help's index is sorted "
            "in its alphabetical order")));
  collator.setCaseSensitivity(Qt::CaseInsensitive);
  return collator;
}

// The list takes ownership of the new item.
QListWidgetItem* AddEntry(QListWidget* list, const QString& text, int topic) {
  auto* item = new QListWidgetItem(text, list);
  item->setData(kTopicRole, topic);
  return item;
}

}  // namespace

// `paragraph` collects lines until endParagraph moves it to the current topic. `topic` is set
// again after each append, because appending can move the QList's elements.
HelpDocument ParseHelpText(const QString& text) {
  HelpDocument document;
  HelpTopic* topic = nullptr;
  QString paragraph;
  auto endParagraph = [&] {
    if (topic != nullptr && !paragraph.isEmpty()) topic->blocks << paragraph;
    paragraph.clear();
  };
  for (const QString& rawLine : text.split('\n')) {
    const QString line = rawLine.trimmed();
    // A comment line neither ends nor interrupts a paragraph: the text lines around it are joined
    // into one paragraph.
    if (line.startsWith('#')) continue;
    if (line.startsWith("==")) {
      endParagraph();
      document.topics.append(HelpTopic{line.mid(2).trimmed(), {}, {}});
      topic = &document.topics.last();
    } else if (topic == nullptr) {
      continue;  // text before the first topic belongs to no one
    } else if (line.startsWith('@')) {
      endParagraph();
      const QString rest = line.mid(1);
      // "@index a, b" and "@a, b" both give the keywords "a" and "b". Empty entries, as from
      // "a,,b", are dropped.
      const QString entries = rest.startsWith("index") ? rest.mid(5) : rest;
      for (const QString& keyword : entries.split(',')) {
        if (!keyword.trimmed().isEmpty()) topic->keywords << keyword.trimmed();
      }
    } else if (line.isEmpty()) {
      endParagraph();
    } else if (line.startsWith("- ")) {
      endParagraph();
      paragraph = line;
    } else {
      paragraph += paragraph.isEmpty() ? line : " " + line;
    }
  }
  endParagraph();
  return document;
}

// The layout must be in place before SizeFromFont, which asks it for its size hint. Load comes
// last, after the connections, so that selecting the first entry shows its topic.
HelpTopicsWindow::HelpTopicsWindow(const QString& helpFile, QWidget* parent)
    : QWidget(parent, Qt::Window), helpFile_(helpFile) {
  setObjectName("HelpTopics");
  setWindowTitle(tr("Help Topics: Daradazev"));
  setAttribute(Qt::WA_DeleteOnClose);
  setAttribute(Qt::WA_QuitOnClose, false);  // the game ends with its own window only

  tabs_ = new QTabWidget;
  auto* contentsPage = new QWidget;
  contents_ = new QListWidget;
  contents_->setObjectName("Contents");
  auto* contentsLayout = new QVBoxLayout(contentsPage);
  contentsLayout->addWidget(new QLabel(tr("Click a topic to read it.")));
  contentsLayout->addWidget(contents_);
  tabs_->addTab(contentsPage, tr("Contents"));

  auto* indexPage = new QWidget;
  indexEntry_ = new QLineEdit;
  indexEntry_->setObjectName("IndexEntry");
  index_ = new QListWidget;
  index_->setObjectName("Index");
  auto* indexLayout = new QVBoxLayout(indexPage);
  indexLayout->addWidget(new QLabel(tr("Type the first few letters of the word you're looking for.")));
  indexLayout->addWidget(indexEntry_);
  indexLayout->addWidget(index_);
  tabs_->addTab(indexPage, tr("Index"));

  auto* searchPage = new QWidget;
  searchEntry_ = new QLineEdit;
  searchEntry_->setObjectName("SearchEntry");
  results_ = new QListWidget;
  results_->setObjectName("SearchResults");
  auto* searchLayout = new QVBoxLayout(searchPage);
  searchLayout->addWidget(new QLabel(tr("Type the words you want to find.")));
  searchLayout->addWidget(searchEntry_);
  searchLayout->addWidget(results_);
  tabs_->addTab(searchPage, tr("Search"));

  view_ = new QTextEdit;
  view_->setObjectName("TopicView");
  view_->setReadOnly(true);
  view_->setUndoRedoEnabled(false);
  // A read-only text with a caret, as the Game Play window's: the arrows
  // move through a topic line by line, and a screen reader reads the line
  // the caret is on instead of the whole topic at once.
  view_->setTextInteractionFlags(Qt::TextSelectableByKeyboard | Qt::TextSelectableByMouse);
  view_->setFocusPolicy(Qt::StrongFocus);

  auto* splitter = new QSplitter;
  splitter->addWidget(tabs_);
  splitter->addWidget(view_);
  // When the window grows, the topic view takes the extra width and the tabs keep theirs.
  splitter->setStretchFactor(1, 1);
  auto* layout = new QHBoxLayout(this);
  layout->addWidget(splitter);
  SizeFromFont();

  // currentItemChanged follows clicks and arrow keys; itemActivated shows the topic again on Enter
  // or a double-click on the current item. The item is null when a list is cleared.
  auto showChosen = [this](QListWidgetItem* item) {
    if (item != nullptr) ShowTopic(item->data(kTopicRole).toInt());
  };
  for (QListWidget* list : {contents_, index_, results_}) {
    connect(list, &QListWidget::currentItemChanged, this, showChosen);
    connect(list, &QListWidget::itemActivated, this, showChosen);
  }
  connect(indexEntry_, &QLineEdit::textChanged, this, &HelpTopicsWindow::FilterIndex);
  connect(searchEntry_, &QLineEdit::textChanged, this, &HelpTopicsWindow::RunSearch);

  Load();
}

void HelpTopicsWindow::SizeFromFont() {
  // However large the desktop's text, a topic keeps about 40 characters a
  // line: the view never gets narrower than that (the splitter respects
  // it), and the window opens wide enough for it beside the tabs.
  const QFontMetrics metrics(view_->font());
  const int scrollBar = view_->style()->pixelMetric(QStyle::PM_ScrollBarExtent, nullptr, view_);
  const int margins = 2 * (view_->frameWidth() + int(view_->document()->documentMargin()));
  // For example, 7-pixel characters give 44 × 7 = 308 pixels, plus the scroll bar and the frame
  // and document margins on both sides.
  view_->setMinimumWidth(kTopicColumns * metrics.averageCharWidth() + scrollBar + margins);
  // At least 720 × 480 and at least 24 lines tall, then cut to the primary screen's available
  // area.
  const QSize wanted(std::max(720, layout()->sizeHint().width()), std::max(480, 24 * metrics.lineSpacing()));
  const QScreen* screen = QGuiApplication::primaryScreen();
  resize(screen != nullptr ? wanted.boundedTo(screen->availableGeometry().size()) : wanted);
}

void HelpTopicsWindow::keyPressEvent(QKeyEvent* event) {
  // Esc closes the help, as it closes a dialog; the game goes on.
  if (event->key() == Qt::Key_Escape && event->modifiers() == Qt::NoModifier) {
    event->accept();
    close();
    return;
  }
  QWidget::keyPressEvent(event);
}

void HelpTopicsWindow::Load() {
  QFile file(helpFile_);
  // Cleared first, so a file that can no longer be read leaves no old topics behind. An empty
  // document is also what makes WinHelp call Load again.
  document_ = {};
  if (!file.open(QIODevice::ReadOnly | QIODevice::Text)) {
    tabs_->setEnabled(false);
    // Empties all three lists, so nothing stale can be chosen in the disabled tabs.
    FillLists();
    view_->setHtml("<h2>" + tr("Cannot open the help file") + "</h2><p>" + helpFile_.toHtmlEscaped() + "</p><p>" +
                   file.errorString().toHtmlEscaped() + "</p>");
    return;
  }
  document_ = ParseHelpText(QString::fromUtf8(file.readAll()));
  tabs_->setEnabled(true);
  FillLists();
  if (document_.topics.isEmpty()) {
    view_->setHtml("<h2>" + tr("The help file holds no topics") + "</h2><p>" + helpFile_.toHtmlEscaped() + "</p>");
  } else {
    // Selects the first entry, so the Contents list matches the topic shown.
    contents_->setCurrentRow(0);
    ShowTopic(0);
  }
}

void HelpTopicsWindow::FillLists() {
  contents_->clear();
  index_->clear();
  results_->clear();
  // Keywords are grouped exactly as written; "Bonus" and "bonus" are separate keys, with separate
  // entries.
  QMap<QString, QList<int>> keywords;  // sorted alphabetically below
  for (int i = 0; i < document_.topics.size(); ++i) {
    AddEntry(contents_, document_.topics[i].title, i);
    for (const QString& keyword : document_.topics[i].keywords) keywords[keyword].append(i);
  }
  QStringList sorted = keywords.keys();
  const QCollator collator = IndexCollator();
  // Entries the alphabet calls equal ("Bonus", "bonus") keep one order.
  std::sort(sorted.begin(), sorted.end(), [&collator](const QString& a, const QString& b) {
    const int order = collator.compare(a, b);
    // Ties under the collator fall back to code-unit order, so entries that differ only in case
    // always come out in the same order.
    return order != 0 ? order < 0 : a < b;
  });
  for (const QString& keyword : sorted) {
    const QList<int>& topics = keywords[keyword];
    for (int topic : topics) {
      // A keyword shared by several topics gets one entry per topic, each naming its topic: "score
      // – Bonus", "score – Rules".
      AddEntry(index_, topics.size() == 1 ? keyword : keyword + " \u2013 " + document_.topics[topic].title, topic);
    }
  }
  // Clearing the entries fires textChanged: RunSearch then empties the results, and FilterIndex
  // ignores the empty text.
  indexEntry_->clear();
  searchEntry_->clear();
}

void HelpTopicsWindow::ShowTopic(int topic) {
  // Indices outside the document are ignored.
  if (topic < 0 || topic >= document_.topics.size()) return;
  view_->setHtml(TopicHtml(document_.topics[topic]));
}

// Goes to the first index entry that starts with the typed text, ignoring case; the selection
// change then shows its topic. With no match, or only spaces typed, the selection stays where it
// was.
void HelpTopicsWindow::FilterIndex(const QString& typed) {
  const QString start = typed.trimmed();
  if (start.isEmpty()) return;
  for (int row = 0; row < index_->count(); ++row) {
    if (index_->item(row)->text().startsWith(start, Qt::CaseInsensitive)) {
      index_->setCurrentRow(row);
      index_->scrollToItem(index_->item(row));
      return;
    }
  }
}

void HelpTopicsWindow::RunSearch(const QString& query) {
  results_->clear();
  const QStringList words = query.split(' ', Qt::SkipEmptyParts);
  if (words.isEmpty()) return;
  for (int i = 0; i < document_.topics.size(); ++i) {
    const HelpTopic& topic = document_.topics[i];
    // The fields are joined with line breaks, so a search word cannot match across the end of one
    // field and the start of the next.
    const QString text = topic.title + '\n' + topic.keywords.join('\n') + '\n' + topic.blocks.join('\n');
    bool all = true;
    // A topic matches only when every word appears somewhere in it as a substring, ignoring case.
    // Words are split on spaces only, and results keep the file's order.
    for (const QString& word : words) all = all && text.contains(word, Qt::CaseInsensitive);
    if (all) AddEntry(results_, topic.title, i);
  }
}

bool WinHelp(const QString& helpFile, unsigned command, long long data) {
  Q_UNUSED(data);
  switch (command) {
    case HELP_QUIT:
      // Deleting a null pointer does nothing, so HELP_QUIT with no window open still returns true.
      delete openWindow.data();
      return true;
    case HELP_FINDER:
    case HELP_CONTENTS:
    case HELP_CONTEXT:
      // A window opened for a different file is thrown away; the file each window shows is kept in
      // its "helpFile" property.
      if (openWindow != nullptr && openWindow->property("helpFile").toString() != helpFile) delete openWindow.data();
      if (openWindow == nullptr) {
        openWindow = new HelpTopicsWindow(helpFile);
        openWindow->setProperty("helpFile", helpFile);
      } else if (openWindow->Document().topics.isEmpty()) {
        openWindow->Load();  // the file may have been put right meanwhile
      }
      // Clearing the minimized state lets show() bring a minimized window back.
      if (openWindow->isMinimized()) openWindow->setWindowState(openWindow->windowState() & ~Qt::WindowMinimized);
      openWindow->show();
      openWindow->raise();
      openWindow->activateWindow();
      return true;
    default:
      return false;
  }
}

// Null when no window is open.
HelpTopicsWindow* OpenHelpTopicsWindow() { return openWindow.data(); }

}  // namespace daradazev
