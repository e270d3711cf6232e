// SPDX-License-Identifier: GPL-3.0-or-later
#include "windows/main_form.h"

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <memory>
#include <stdexcept>

#include <QApplication>
#include <QCloseEvent>
#include <QGuiApplication>
#include <QLineEdit>
#include <QScreen>
#include <QTimer>

#include "build_settings.h"
#include "puzzle/text.h"
#include "rules/elements.h"
#include "platform/controls/accessibility.h"
#include "platform/controls/bit_btn.h"
#include "platform/controls/ds_button.h"
#include "platform/controls/fonts.h"
#include "platform/controls/gradient.h"
#include "platform/controls/group_box.h"
#include "platform/controls/high_contrast.h"
#include "platform/controls/hint.h"
#include "platform/controls/label3d.h"
#include "platform/controls/message_boxes.h"
#include "platform/controls/panel.h"
#include "platform/controls/picture.h"
#include "platform/controls/system_colors.h"
#include "platform/services/application.h"
#include "platform/services/error_report.h"
#include "platform/services/threaded_timer.h"
#include "platform/language/ui_language.h"
#include "rules/elements.h"
#include "rules/texts.h"
#include "windows/answer_dialog.h"
#include "windows/explore_web.h"
#include "windows/game_texts.h"
#include "windows/game_label.h"
#include "windows/high_contrast_setting.h"
#include "windows/instructions.h"
#include "windows/main_form_access.h"
#include "windows/main_form_keys.h"
#include "windows/main_form_news.h"
#include "windows/round_length.h"
#include "windows/screen_centre.h"

namespace daradazev {
namespace {

constexpr int DesignedWidth = TForm1::ClientSize.width();
constexpr int DesignedHeight = TForm1::ClientSize.height();
constexpr int BandHeight = 65;
constexpr int TitleBandTop = 0;
constexpr int BonusBandTop = 448;
// Width of a band's client area (inside its sunken edge) at the designed
// window width: the titles are centred on that and keep their place.
constexpr int BandClientWidth = DesignedWidth - 2 * TPanel::EdgeWidth;

constexpr const char* TagProperty = "Tag";
// A verdict label keeps the rules' own word beside the one it shows, so
// the rules read back what they wrote whatever the language.
constexpr const char* RuleTextProperty = "daradazevRuleText";
constexpr const char* ShownTextProperty = "daradazevShownText";

QString Latin1(std::string_view bytes) {
  return QString::fromLatin1(bytes.data(), qsizetype(bytes.size()));
}

std::string Bytes(const QString& text) {
  return text.toLatin1().toStdString();
}

// The support page in the player's language, where the game ships one.
std::string SupportSite() {
  const QString site = QString::fromUtf8(build::WebSupportSite);
  const QString scheme = QStringLiteral("file://");
  if (!site.startsWith(scheme)) return build::WebSupportSite;
  return (scheme + LocalizedFilePath(site.mid(scheme.size()))).toStdString();
}

// The labels that say CORRECT or WRONG.
bool IsVerdict(std::string_view element) {
  if (element == element::BonusResult) return true;
  for (int slot = element::FirstWordSlot; slot <= element::LastWordSlot; ++slot) {
    if (element == element::ResultLabel(slot)) return true;
  }
  return false;
}

void SetTextColor(QWidget* w, const QColor& color) {
  QPalette p = w->palette();
  p.setColor(QPalette::WindowText, color);
  w->setPalette(p);
}

}  // namespace

TForm1::TForm1(QWidget* parent)
    : QWidget(parent, Qt::Window), store_(ProgressFilePath(), pack_.progressSection), game_(*this, store_) {
  // Before any element: Qt keeps the first interface it makes for a widget.
  PresentAsGameScreen(this);
  // The look is chosen before any element takes its colours.
  UseHighContrast(HighContrastSetting(QCoreApplication::arguments(), store_.path()));
  CreateElements();
  news_ = new MainFormNews(*this, view_,
                           {Label1->caption(), Label17->caption(), Label2->caption(), Label4->caption(),
                            Label9->caption(), Label11->caption()},
                           [this] { return closing_; });
  InstallMainFormKeys(*this, {dsButton1, {Panel3, Panel4, Panel5, Panel6, Panel7}, Image1, BitBtn2}, *news_);
  ExposeGameScreen(this,
                   {{Label1, {Label15, Label17, Label16}, QString()},
                    {Label2, {Label3}, QStringLiteral(": ")},
                    {Label4, {Label6}, QStringLiteral(": ")}},
                   {Label18, Label19, Label20, Label21, Label9, Panel7, Label5, Label11, Label14});
  ReportErrors([this] { FormCreate(); });
}

TForm1::~TForm1() {
  // Nothing may tick into a half-destroyed window.
  if (ThreadedTimer1 != nullptr) ThreadedTimer1->setEnabled(false);
  // The news reads every window's events, the form's own among them, and
  // the form's members: it goes before they do.
  delete news_;
  news_ = nullptr;
}

void TForm1::Register(QWidget* element, const char* name) {
  element->setObjectName(QString::fromLatin1(name));
  elements_.emplace(name, element);
}

void TForm1::CreateElements() {
  setObjectName(QStringLiteral("Form1"));
  setWindowTitle(QStringLiteral("Daradazev"));
  InstallErrorTexts();
  // The program icon comes from the application, once the window shows.
  setFont(MsSansSerifFont());
  QPalette black = palette();
  black.setColor(QPalette::Window, Black);
  setPalette(black);
  setAutoFillBackground(true);
  resize(DesignedWidth, DesignedHeight);

  const QFont clockFont = ArialFont(16, true);
  const QFont underlined = ArialFont(16, true, true);
  const QFont bandFont = ArialFont(37, true);
  const QFont titleFont = ArialFont(48, true);

  auto label = [this](const char* name, const QString& caption, QWidget* parent, QRect rect,
                      const QFont& font, const QColor& color) {
    auto* l = new TLabel(caption, parent);
    Register(l, name);
    l->setFont(font);
    SetTextColor(l, color);
    l->setGeometry(rect);
    return l;
  };
  // A caption in the player's language: the box was laid out for the
  // English one, and a longer translation widens it to the right, as a
  // changed caption does, rather than being cut short.
  auto translatedLabel = [&label](const char* name, const char* english, QWidget* parent, QRect rect,
                                  const QFont& font, const QColor& color) {
    const QString caption = tr(english);
    TLabel* l = label(name, caption, parent, rect, font, color);
    if (caption != QLatin1String(english)) {
      l->resize(std::max(rect.width(), l->fontMetrics().horizontalAdvance(caption)), rect.height());
    }
    return l;
  };
  auto band = [this, &bandFont](const char* name) {
    auto* p = new TPanel(this);
    Register(p, name);
    p->setColor(Maroon);
    p->setFont(bandFont);
    SetTextColor(p, Aqua);
    return p;
  };
  auto wordPanel = [this, &clockFont](const char* name, QWidget* parent, QRect rect) {
    auto* p = new TPanel(parent);
    Register(p, name);
    p->setGeometry(rect);
    p->setFont(clockFont);
    p->setColor(ButtonFace());
    // Text on the palette's face is in the palette's colour for it.
    SetTextColor(p, ButtonText());
    SetHint(p, tr("Click to Solve"));
    return p;
  };
  // In the high-contrast look the bands are plain black behind yellow
  // titles: no colour reads well on the whole of the aqua-to-blue diamond.
  const bool highContrast = HighContrastOn();
  const QColor bandCentre = highContrast ? high_contrast::BandFill : Aqua;
  const QColor bandCorners = highContrast ? high_contrast::BandFill : Blue;
  auto title = [this, &titleFont, highContrast](const char* name, const QString& caption, TPanel* parent) {
    auto* t = new TLabel3D(caption, parent);
    Register(t, name);
    t->setFont(titleFont);
    t->setTextColor(highContrast ? high_contrast::Title : Navy);
    t->adjustSize();
    return t;
  };

  // Title band.
  Panel1 = band("Panel1");
  Gradient1 = new TGradient(Panel1);
  Register(Gradient1, "Gradient1");
  Gradient1->setColorBegin(bandCentre);
  Gradient1->setColorEnd(bandCorners);
  Label3D1 = title("Label3D1", QStringLiteral("Daradazev"), Panel1);
  Image2 = new TImage(QStringLiteral("web.png"), Panel1);
  Register(Image2, "Image2");
  Image2->setGeometry(QRect(Panel1->clientOrigin() + QPoint(16, 12), QSize(33, 33)));
  SetHint(Image2, tr("Web Support Site"));
  daradazev::SetHintShown(Image2, true);
  Image1 = new TImage(QStringLiteral("help.png"), Panel1);
  Register(Image1, "Image1");
  Image1->setGeometry(QRect(Panel1->clientOrigin() + QPoint(64, 12), QSize(33, 33)));
  SetHint(Image1, tr("Help File"));
  daradazev::SetHintShown(Image1, true);

  // Clock and scores.
  Label1 = translatedLabel("Label1", QT_TR_NOOP("Time Left: "), this, {8, 80, 80, 19}, clockFont, Aqua);
  Label15 = label("Label15", QStringLiteral("05"), this, {88, 80, 18, 19}, clockFont, Aqua);
  Label17 = label("Label17", QStringLiteral(":"), this, {104, 80, 6, 19}, clockFont, Aqua);
  Label16 = label("Label16", QStringLiteral("00"), this, {112, 80, 18, 19}, clockFont, Aqua);

  dsButton1 = new TdsButton(tr("Start"), this);
  Register(dsButton1, "dsButton1");
  dsButton1->setGeometry(8, 104, 103, 21);
  dsButton1->setFont(MsSansSerifFont());
  SetHint(dsButton1, tr("Click to begin round"));
  daradazev::SetHintShown(dsButton1, true);

  Label2 = translatedLabel("Label2", QT_TR_NOOP("Your Score"), this, {7, 144, 85, 19}, underlined, Yellow);
  Label3 = label("Label3", QStringLiteral("00"), this, {33, 176, 18, 19}, clockFont, Yellow);
  Label4 =
      translatedLabel("Label4", QT_TR_NOOP("Overall Score"), this, {8, 224, 102, 19}, underlined, Yellow);
  Label6 = label("Label6", QStringLiteral("00"), this, {32, 256, 18, 19}, clockFont, Yellow);

  // The four words.
  GroupBox1 = new TGroupBox(QStringLiteral("Daradazev"), this);
  Register(GroupBox1, "GroupBox1");
  GroupBox1->setGeometry(258, 88, 349, 289);
  GroupBox1->setFont(clockFont);
  GroupBox1->setCaptionColor(Yellow);
  GroupBox1->setColor(Black);
  Panel3 = wordPanel("Panel3", GroupBox1, {8, 32, 185, 41});
  Panel4 = wordPanel("Panel4", GroupBox1, {8, 96, 185, 41});
  Panel5 = wordPanel("Panel5", GroupBox1, {8, 160, 185, 41});
  Panel6 = wordPanel("Panel6", GroupBox1, {8, 224, 185, 41});
  Label18 = label("Label18", QStringLiteral("WRONG"), GroupBox1, {248, 40, 63, 19}, clockFont, Yellow);
  Label19 = label("Label19", QStringLiteral("WRONG"), GroupBox1, {248, 104, 63, 19}, clockFont, Yellow);
  Label20 = label("Label20", QStringLiteral("WRONG"), GroupBox1, {248, 168, 63, 19}, clockFont, Yellow);
  Label21 = label("Label21", QStringLiteral("WRONG"), GroupBox1, {248, 232, 63, 19}, clockFont, Yellow);
  for (TPanel* p : {Panel3, Panel4, Panel5, Panel6}) {
    p->setEnabled(false);
    daradazev::SetHintShown(p, false);
  }
  for (TLabel* l : {Label18, Label19, Label20, Label21}) {
    l->setVisible(false);
    l->setProperty(TagProperty, 0);
  }

  // Buttons.
  BitBtn2 = new TBitBtn(tr("Exit"), QStringLiteral("exit.png"), this);
  Register(BitBtn2, "BitBtn2");
  BitBtn2->setGeometry(351, 400, 75, 33);
  BitBtn3 = new TBitBtn(tr("Game Play"), QStringLiteral("gameplay.png"), this);
  Register(BitBtn3, "BitBtn3");
  BitBtn3->setGeometry(447, 400, 98, 33);
  for (TBitBtn* b : {BitBtn2, BitBtn3}) {
    b->setFont(MsSansSerifFont());
    b->setFocusPolicy(Qt::StrongFocus);
    // Enter on the focused button presses it, as Space does.
    b->setAutoDefault(true);
  }
  setTabOrder(BitBtn2, BitBtn3);

  // Bonus band and the bonus round.
  Panel2 = band("Panel2");
  Gradient2 = new TGradient(Panel2);
  Register(Gradient2, "Gradient2");
  Gradient2->setColorBegin(bandCentre);
  Gradient2->setColorEnd(bandCorners);
  Label3D2 = title("Label3D2", tr("Bonus Round"), Panel2);
  Label9 = translatedLabel("Label9", QT_TR_NOOP("Now, unscramble the letters: "), this,
                 {16, 544, 222, 19}, clockFont, Aqua);
  Panel7 = wordPanel("Panel7", this, {240, 536, 297, 33});
  daradazev::SetHintShown(Panel7, true);
  Label5 = label("Label5", QStringLiteral("WRONG"), this, {568, 544, 63, 19}, clockFont, Yellow);
  Label11 = translatedLabel("Label11", QT_TR_NOOP("Phrase: "), this, {111, 592, 64, 19}, clockFont, Aqua);
  Label14 = translatedLabel("Label14", QT_TR_NOOP("<Phrase goes here>"), this, {184, 592, 152, 19},
                  clockFont, Yellow);
  for (QWidget* w : {static_cast<QWidget*>(Label9), static_cast<QWidget*>(Panel7),
                     static_cast<QWidget*>(Label5), static_cast<QWidget*>(Label11),
                     static_cast<QWidget*>(Label14)}) {
    w->setVisible(false);
  }
  // The verdicts start as the rules' WRONG, in the player's language.
  for (const char* verdict : {"Label18", "Label19", "Label20", "Label21", "Label5"}) {
    SetCaption(verdict, text::Wrong);
  }
  PlaceBands();

  // The clock, stopped at 1000 ms.
  ThreadedTimer1 = new TThreadedTimer(this);
  ThreadedTimer1->setObjectName(QStringLiteral("ThreadedTimer1"));
  ThreadedTimer1->OnTimer = [this] { ThreadedTimer1Timer(); };

  connect(dsButton1, &TdsButton::clicked, this, &TForm1::dsButton1Click);
  connect(Panel3, &TPanel::clicked, this, &TForm1::Panel3Click);
  connect(Panel4, &TPanel::clicked, this, &TForm1::Panel4Click);
  connect(Panel5, &TPanel::clicked, this, &TForm1::Panel5Click);
  connect(Panel6, &TPanel::clicked, this, &TForm1::Panel6Click);
  connect(Panel7, &TPanel::clicked, this, &TForm1::Panel7Click);
  connect(BitBtn2, &QPushButton::clicked, this, &TForm1::BitBtn2Click);
  connect(BitBtn3, &QPushButton::clicked, this, &TForm1::BitBtn3Click);
  connect(Image1, &TImage::clicked, this, &TForm1::Image1Click);
  connect(Image2, &TImage::clicked, this, &TForm1::Image2Click);

  // Only the two push buttons take the focus; Exit has it on opening.
  BitBtn2->setFocus();

  // First position: the whole window, frame included, centred on the screen.
  CentreOnScreen(this, QGuiApplication::primaryScreen());
}

void TForm1::PlaceBands() {
  // The bands follow the window's width, their fills with them; the titles
  // and pictures keep the place they have at the designed width.
  for (TPanel* bandPanel : {Panel1, Panel2}) {
    const int top = bandPanel == Panel1 ? TitleBandTop : BonusBandTop;
    bandPanel->setGeometry(0, top, width(), BandHeight);
  }
  Gradient1->setGeometry(Panel1->innerRect());
  Gradient2->setGeometry(Panel2->innerRect());
  const QPoint origin = Panel1->clientOrigin();
  Label3D1->move(origin + QPoint((BandClientWidth - Label3D1->width() + 1) / 2, 4));
  Label3D2->move(Panel2->clientOrigin() + QPoint((BandClientWidth - Label3D2->width() + 1) / 2, 8));
}

void TForm1::resizeEvent(QResizeEvent* event) {
  QWidget::resizeEvent(event);
  if (Panel1 != nullptr) PlaceBands();
}

// ---- Creation and events ----

void TForm1::FormCreate() {
  game_.State().RoundMinutes = RoundMinutesSetting(QCoreApplication::arguments(), store_.path());
  if (game_.State().RoundMinutes != DefaultRoundMinutes) {
    SetCaption(element::ClockMinutes, TwoDigits(game_.State().RoundMinutes));
  }
  if (pack_.folder == GermanPackFolder) game_.State().Spelling = AnswerSpelling::German;
  game_.LoadProgress();
  game_.ShowOverallScore();
  if (store_.readError() != 0) ShowErrorBox(ProgressUnreadableText());
  game_.LoadPuzzles(pack_.folder);
  for (const char* panel : {"Panel3", "Panel4", "Panel5", "Panel6", "Panel7"}) {
    SetCaption(panel, "");
  }
}

PackChoice TForm1::PlayersPack() {
  const QString language = PlayerLanguage([](const QString& l) { return PackLanguage(l.toStdString()); });
  return ChoosePack(language.isEmpty() ? "en" : language.toStdString(), "");
}

QString TForm1::ProgressUnreadableText() const {
  const int error = store_.readError();
  QString reason;
  if (error == EFBIG) {
    reason = tr("it is larger than %1 MB").arg(ProfileFileSizeLimit >> 20);
  } else if (error == EINVAL) {
    reason = tr("it is not a regular file");  // a pipe, a device or a socket
  } else {
    reason = QString::fromLocal8Bit(std::strerror(error));
  }
  return tr("Your progress could not be read from %1 (%2). The file is kept as it is: "
            "this game starts from the first round and cannot be saved.")
      .arg(QString::fromLocal8Bit(store_.path().c_str()), reason);
}

void TForm1::dsButton1Click() {
  if (closing_) return;
  ReportErrors([this] { game_.StartRound(); });
  news_->Compose();
  // Under GNOME's compositor (mutter 43, X11), a Start pressed within a
  // moment of the window's first appearance can have its repaint sent to
  // the X server but never put on screen: the words stay blank until
  // something repaints their panels. One whole-window repaint a second after
  // the first Start puts them there; later updates were never seen lost.
  if (!repaintAfterStartDone_) {
    repaintAfterStartDone_ = true;
    QTimer::singleShot(1000, this, [this] {
      if (closing_) return;
      update();
      for (QWidget* child : findChildren<QWidget*>()) child->update();
    });
  }
}

template <typename Dialog>
void TForm1::OpenWordDialog(int wordSlot, TPanel* panel) {
  if (closing_) return;
  ReportErrors([&] {
    auto dialog = std::make_unique<Dialog>(
        panel,
        [this, wordSlot](const std::string& typed) {
          news_->Answered(wordSlot);
          game_.AnswerWord(wordSlot, typed);
        },
        this);
    dialog->SetGermanCapitals(game_.State().Spelling == AnswerSpelling::German);
    // By ear the scramble is a made-up word: it is spelled out as well.
    LabelWith(dialog->Edit1, dialog->Panel1, [](const QString& word) {
      return word.isEmpty() ? word : word + QStringLiteral(", ") + MainFormNews::Spelled(word);
    });
    dialog->exec();
  });
  news_->Compose();
}

void TForm1::Panel3Click() { OpenWordDialog<TForm2>(1, Panel3); }
void TForm1::Panel4Click() { OpenWordDialog<TForm3>(2, Panel4); }
void TForm1::Panel5Click() { OpenWordDialog<TForm4>(3, Panel5); }
void TForm1::Panel6Click() { OpenWordDialog<TForm5>(4, Panel6); }

void TForm1::Panel7Click() {
  if (closing_) return;
  ReportErrors([this] {
    {
      auto dialog = std::make_unique<TForm6>(
          Panel7,
          [this](const std::string& typed) {
            news_->Answered(5);
            game_.AnswerBonus(typed);
          },
          this);
      dialog->SetGermanCapitals(game_.State().Spelling == AnswerSpelling::German);
      // The letters one by one, and the clue from the main window, which
      // the dialog does not show.
      const QString clue = Label11->caption() + Label14->caption();
      LabelWith(dialog->Edit1, dialog->Panel1, [clue](const QString& letters) {
        if (letters.isEmpty()) return letters;
        return letters + QStringLiteral(", ") + MainFormNews::Spelled(letters) +
               QStringLiteral(". ") + clue;
      });
      dialog->exec();
    }
    // Whichever way the dialog closed, the bonus round ends here, unless the
    // program is ending.
    if (!closing_) game_.EndBonusRound();
  });
  news_->Compose();
}

void TForm1::BitBtn2Click() {
  if (closing_) return;
  ReportErrors([this] { game_.QuitGame(); });
}

void TForm1::BitBtn3Click() {
  if (closing_) return;
  ReportErrors([this] { ShowGamePlay(this); });
}

void TForm1::Image1Click() {
  if (closing_) return;
  ReportErrors([] { Application().HelpCommand(HELP_FINDER, 0); });
}

void TForm1::Image2Click() {
  if (closing_) return;
  ReportErrors([this] { ExploreWeb(this, SupportSite()); });
}

void TForm1::ThreadedTimer1Timer() {
  // Errors are the tick source's to swallow.
  if (closing_) return;
  game_.ClockTick();
  news_->Compose();
}

// ---- Screen ----

QWidget* TForm1::Element(std::string_view name) const {
  const auto found = elements_.find(name);
  if (found == elements_.end()) {
    throw std::invalid_argument("No element named " + std::string(name));
  }
  return found->second;
}

void TForm1::SetCaption(std::string_view element, std::string_view text) {
  if (closing_) return;
  QWidget* w = Element(element);
  QString caption = Latin1(text);
  if (auto* l = qobject_cast<TLabel*>(w)) {
    // Only the verdicts are words of the rules; the other labels show
    // numbers and the puzzle's own clue.
    if (IsVerdict(element)) {
      caption = ShownRuleText(text);
      l->setProperty(RuleTextProperty, QByteArray(text.data(), qsizetype(text.size())));
      l->setProperty(ShownTextProperty, caption);
    }
    l->setCaption(caption);
  } else if (auto* p = qobject_cast<TPanel*>(w)) {
    p->setCaption(caption);
  } else if (auto* b = qobject_cast<TdsButton*>(w)) {
    b->setCaption(caption);
  } else if (auto* t = qobject_cast<TLabel3D*>(w)) {
    t->setCaption(caption);
    t->adjustSize();
  } else if (auto* g = qobject_cast<TGroupBox*>(w)) {
    g->setCaption(caption);
  } else if (auto* pb = qobject_cast<QPushButton*>(w)) {
    pb->setText(caption);
  } else {
    throw std::invalid_argument("Element " + std::string(element) + " has no caption");
  }
}

std::string TForm1::Caption(std::string_view element) const {
  QWidget* w = Element(element);
  if (auto* l = qobject_cast<TLabel*>(w)) {
    if (IsVerdict(element) && l->property(ShownTextProperty).toString() == l->caption()) {
      return l->property(RuleTextProperty).toByteArray().toStdString();
    }
    return Bytes(l->caption());
  }
  if (auto* p = qobject_cast<TPanel*>(w)) return Bytes(p->caption());
  if (auto* b = qobject_cast<TdsButton*>(w)) return Bytes(b->caption());
  if (auto* t = qobject_cast<TLabel3D*>(w)) return Bytes(t->caption());
  if (auto* g = qobject_cast<TGroupBox*>(w)) return Bytes(g->caption());
  if (auto* pb = qobject_cast<QPushButton*>(w)) return Bytes(pb->text());
  throw std::invalid_argument("Element " + std::string(element) + " has no caption");
}

void TForm1::SetVisible(std::string_view element, bool visible) {
  if (closing_) return;
  Element(element)->setVisible(visible);
}

bool TForm1::Visible(std::string_view element) const {
  return Element(element)->isVisible();
}

void TForm1::SetEnabled(std::string_view element, bool enabled) {
  if (closing_) return;
  Element(element)->setEnabled(enabled);
}

bool TForm1::Enabled(std::string_view element) const {
  return Element(element)->isEnabled();
}

void TForm1::SetHintShown(std::string_view element, bool shown) {
  if (closing_) return;
  daradazev::SetHintShown(Element(element), shown);
}

void TForm1::SetTag(std::string_view element, std::int32_t tag) {
  if (closing_) return;
  Element(element)->setProperty(TagProperty, tag);
}

std::int32_t TForm1::Tag(std::string_view element) const {
  return Element(element)->property(TagProperty).toInt();
}

void TForm1::StartClock() {
  if (closing_) return;
  ThreadedTimer1->setEnabled(true);
}

void TForm1::StopClock() {
  ThreadedTimer1->setEnabled(false);
}

bool TForm1::ClockRunning() const {
  return ThreadedTimer1->enabled();
}

void TForm1::ShowMessage(std::string_view text) {
  if (closing_) return;
  // What the play changed so far is told with the box, before it is answered.
  news_->TellWithNextBox();
  ShowInformationBox(ShownRuleText(text));
}

bool TForm1::ConfirmIsNo(std::string_view question) {
  // A question the ending program never shows is not answered No.
  if (closing_) return false;
  news_->TellWithNextBox();
  // The box shows the question in the player's language; it is marked with
  // the rules' own words, by which the news knows it.
  return ConfirmationIsNo(ShownRuleText(question),
                          QString::fromLatin1(question.data(), qsizetype(question.size())));
}

void TForm1::ShowError(const std::exception& error) {
  if (closing_) return;
  ShowErrorBox(error);
}

void TForm1::CloseMainWindow() {
  EndProgram();
  close();
}

// ---- Closing ----

void TForm1::closeEvent(QCloseEvent* event) {
  EndProgram();
  event->accept();
}

void TForm1::EndProgram() {
  if (closing_) return;
  // From here on the window only winds down: whatever the handlers still on
  // the stack do to it is ignored, and no modal window opens again.
  closing_ = true;
  ThreadedTimer1->setEnabled(false);
  EndModalWindows();
  QCoreApplication::quit();
}

void TForm1::EndModalWindows() {
  // Topmost first; each ends as if cancelled (a confirmation box closed this
  // way counts as Yes). The modal loops return once the handlers that run
  // them unwind, which happens after this handler returns.
  for (int guard = 0; guard < 64; ++guard) {
    QWidget* modal = QApplication::activeModalWidget();
    if (modal == nullptr || modal == this) break;
    modal->close();
    if (modal->isVisible()) modal->hide();
  }
}

}  // namespace daradazev
