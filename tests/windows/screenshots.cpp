// SPDX-License-Identifier: GPL-3.0-or-later
// Takes the pictures of the game for the documentation: the main window
// before the first round, in a round, and in the bonus round.
//
//   daradazev_screenshots OUTPUT_DIR
//
// Run it in a folder that holds the puzzle files, with XDG_CONFIG_HOME
// pointing at a throwaway folder: it plays a little and must not touch the
// player's progress. tools/run/screenshots.sh does both.

#include <cstdio>
#include <memory>
#include <string>

#include <QApplication>
#include <QDir>
#include <QTest>

#include "modal_script.h"
#include <QLineEdit>

#include "platform/controls/bit_btn.h"
#include "platform/controls/fonts.h"
#include "platform/controls/message_boxes.h"
#include "platform/controls/panel.h"
#include "platform/services/threaded_timer.h"
#include "puzzle/puzzle_tables.h"
#include "windows/answer_dialog.h"
#include "windows/main_form.h"

using namespace daradazev;
using namespace daradazev::test;

namespace {

std::string Trimmed(std::string text) {
  const auto blank = [](char c) { return static_cast<unsigned char>(c) <= 32; };
  while (!text.empty() && blank(text.back())) text.pop_back();
  std::size_t start = 0;
  while (start < text.size() && blank(text[start])) ++start;
  return text.substr(start);
}

QString AnswerOf(TForm1& form, int slot) {
  const GameState& state = form.game().State();
  const std::string line(state.Tables.Daily(state.DailyStart + 2 * slot - 1).view());
  return QString::fromLatin1(Trimmed(EnDeCrypt(line)).c_str());
}

ModalScript::Action Type(const QString& text) {
  return [text](QWidget* w) {
    auto* dialog = qobject_cast<AnswerDialog*>(w);
    dialog->Edit1->setText(text);
    dialog->BitBtn1->click();
  };
}

bool Answer(TForm1& form, int slot, const QString& text, bool bonusFollows = false) {
  ModalScript script;
  script.then(QStringLiteral("Form%1").arg(slot + 1), Type(text));
  if (bonusFollows) script.then(InformationBoxName, Ok());
  QTest::mouseClick(std::array{form.Panel3, form.Panel4, form.Panel5, form.Panel6}[slot - 1],
                    Qt::LeftButton);
  return script.done() && script.problems().isEmpty();
}

bool Save(TForm1& form, const QDir& out, const QString& name) {
  QApplication::processEvents();
  const QString path = out.filePath(name);
  if (!form.grab().save(path)) {
    std::fprintf(stderr, "Could not write %s\n", qPrintable(path));
    return false;
  }
  std::printf("%s\n", qPrintable(path));
  return true;
}

std::unique_ptr<TForm1> NewGame() {
  auto form = std::make_unique<TForm1>();
  form->show();
  if (!QTest::qWaitForWindowExposed(form.get())) QTest::qWait(200);
  return form;
}

}  // namespace

int main(int argc, char** argv) {
  QApplication app(argc, argv);
  if (argc != 2) {
    std::fprintf(stderr, "Usage: %s OUTPUT_DIR\n", argv[0]);
    return 2;
  }
  InstallGameFonts();
  const QDir out(QString::fromLocal8Bit(argv[1]));
  if (!QDir().mkpath(out.path())) {
    std::fprintf(stderr, "Cannot make %s\n", argv[1]);
    return 1;
  }
  bool ok = true;
  {
    auto form = NewGame();
    ok = Save(*form, out, "before-first-round.png") && ok;
    form->dsButton1Click();
    // A round well under way: some time gone, one word solved, one missed.
    for (int tick = 0; tick < 83; ++tick) form->game().ClockTick();
    ok = Answer(*form, 1, AnswerOf(*form, 1)) && ok;
    ok = Answer(*form, 3, QStringLiteral("GUESS")) && ok;
    ok = Save(*form, out, "in-a-round.png") && ok;
    form->ThreadedTimer1->setEnabled(false);
  }
  {
    auto form = NewGame();
    form->dsButton1Click();
    for (int tick = 0; tick < 131; ++tick) form->game().ClockTick();
    for (int slot = 1; slot <= 4; ++slot) {
      ok = Answer(*form, slot, AnswerOf(*form, slot), slot == 4) && ok;
    }
    ok = Save(*form, out, "bonus-round.png") && ok;
    form->ThreadedTimer1->setEnabled(false);
  }
  return ok ? 0 : 1;
}
