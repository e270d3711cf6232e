// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <cstdint>
#include <map>
#include <string>
#include <string_view>

#include <QWidget>

#include "puzzle/pack_choice.h"
#include "puzzle/progress.h"
#include "rules/game.h"
#include "rules/game_view.h"
#include "rules/screen.h"

namespace daradazev {

class TBitBtn;
class TdsButton;
class TGradient;
class TGroupBox;
class TImage;
class TLabel;
class TLabel3D;
class MainFormNews;
class TPanel;
class TThreadedTimer;

// The game screen. It holds no rules: its events run the game's operations,
// and the game acts back on it through Screen, by element name.
class TForm1 : public QWidget, public Screen {
  Q_OBJECT

 public:
  // Builds the elements and runs FormCreate: progress from
  // ProgressFilePath(), puzzles from the working directory (its German
  // pack for a German player, see pack_choice.h). An error on
  // the way is shown in the error box before the window is shown.
  explicit TForm1(QWidget* parent = nullptr);
  ~TForm1() override;

  // The client area the window is designed at.
  static constexpr QSize ClientSize{660, 662};

  Game& game() { return game_; }
  // True once the window has closed (or is closing): the program is ending.
  bool closing() const { return closing_; }

  // What each play changed, in words for a screen reader.
  MainFormNews* news() const { return news_; }

  // The elements, under their names.
  TPanel* Panel1 = nullptr;
  TGradient* Gradient1 = nullptr;
  TLabel3D* Label3D1 = nullptr;
  TImage* Image2 = nullptr;
  TImage* Image1 = nullptr;
  TLabel* Label1 = nullptr;
  TLabel* Label15 = nullptr;
  TLabel* Label17 = nullptr;
  TLabel* Label16 = nullptr;
  TdsButton* dsButton1 = nullptr;
  TLabel* Label2 = nullptr;
  TLabel* Label3 = nullptr;
  TLabel* Label4 = nullptr;
  TLabel* Label6 = nullptr;
  TGroupBox* GroupBox1 = nullptr;
  TPanel* Panel3 = nullptr;
  TPanel* Panel4 = nullptr;
  TPanel* Panel5 = nullptr;
  TPanel* Panel6 = nullptr;
  TLabel* Label18 = nullptr;
  TLabel* Label19 = nullptr;
  TLabel* Label20 = nullptr;
  TLabel* Label21 = nullptr;
  TBitBtn* BitBtn2 = nullptr;
  TBitBtn* BitBtn3 = nullptr;
  TPanel* Panel2 = nullptr;
  TGradient* Gradient2 = nullptr;
  TLabel3D* Label3D2 = nullptr;
  TLabel* Label9 = nullptr;
  TPanel* Panel7 = nullptr;
  TLabel* Label5 = nullptr;
  TLabel* Label11 = nullptr;
  TLabel* Label14 = nullptr;
  TThreadedTimer* ThreadedTimer1 = nullptr;

  // Event handlers.
  void FormCreate();
  void dsButton1Click();
  void Panel3Click();
  void Panel4Click();
  void Panel5Click();
  void Panel6Click();
  void Panel7Click();
  void BitBtn2Click();
  void BitBtn3Click();
  void Image1Click();
  void Image2Click();
  void ThreadedTimer1Timer();

  // Screen.
  void SetCaption(std::string_view element, std::string_view text) override;
  std::string Caption(std::string_view element) const override;
  void SetVisible(std::string_view element, bool visible) override;
  bool Visible(std::string_view element) const override;
  void SetEnabled(std::string_view element, bool enabled) override;
  bool Enabled(std::string_view element) const override;
  void SetHintShown(std::string_view element, bool shown) override;
  void SetTag(std::string_view element, std::int32_t tag) override;
  std::int32_t Tag(std::string_view element) const override;
  void StartClock() override;
  void StopClock() override;
  bool ClockRunning() const override;
  void ShowMessage(std::string_view text) override;
  bool ConfirmIsNo(std::string_view question) override;
  void ShowError(const std::exception& error) override;
  void CloseMainWindow() override;

 protected:
  void closeEvent(QCloseEvent* event) override;
  void resizeEvent(QResizeEvent* event) override;

 private:
  void CreateElements();
  void PlaceBands();
  void Register(QWidget* element, const char* name);
  QWidget* Element(std::string_view name) const;
  template <typename Dialog>
  void OpenWordDialog(int wordSlot, TPanel* panel);
  void EndModalWindows();
  void EndProgram();
  // The pack of the player's language, in the working folder.
  static PackChoice PlayersPack();
  // What the player is told when the progress file could not be read.
  QString ProgressUnreadableText() const;

  PackChoice pack_ = PlayersPack();
  ProgressFile store_;
  Game game_;
  // What the news reads of the game.
  GameView view_{game_, *this};
  std::map<std::string, QWidget*, std::less<>> elements_;
  MainFormNews* news_ = nullptr;
  bool closing_ = false;
  bool repaintAfterStartDone_ = false;
};

}  // namespace daradazev
