// SPDX-License-Identifier: GPL-3.0-or-later
// The information, confirmation and error boxes.

#include <QDialog>
#include <QMessageBox>
#include <QPushButton>
#include <QTest>

#include <stdexcept>

#include "modal_script.h"
#include "platform/controls/message_boxes.h"
#include "platform/services/error_report.h"
#include "test_main.h"

using namespace daradazev;
using namespace daradazev::test;

// Each test queues handlers on a ModalScript: then() names a box by object name and the action to
// take when it comes up; afterwards problems() lists what went wrong and texts() lists the text
// each box showed.
class MessageBoxesTest : public QObject {
  Q_OBJECT

 private slots:
  // The full stop as the player sees it: an error raised in a handler,
  // reported in the real error box.
  void errorText_data() {
    QTest::addColumn<QByteArray>("message");
    QTest::addColumn<QString>("shown");
    // A full stop is added unless the message already ends in ".", "!" or ","; the next rows show
    // "?" and "/" get one, so "Why?" shows as "Why?.".
    QTest::newRow("letter") << QByteArray("File not found") << "File not found.";
    QTest::newRow("digit") << QByteArray("I/O error 5") << "I/O error 5.";
    QTest::newRow("full stop") << QByteArray("Done.") << "Done.";
    QTest::newRow("exclamation") << QByteArray("Stop!") << "Stop!";
    QTest::newRow("comma") << QByteArray("a,") << "a,";
    QTest::newRow("question mark sorts after") << QByteArray("Why?") << "Why?.";
    QTest::newRow("slash sorts after") << QByteArray("a/") << "a/.";
    QTest::newRow("Latin-1 high byte") << QByteArray("caf\xe9") << "caf\u00e9.";
    // The Latin-1 byte and the UTF-8 pair must both show as the same accented letter.
    QTest::newRow("UTF-8 letter") << QByteArray("caf\xc3\xa9") << "caf\u00e9.";
    // An empty message gives an empty text, with no lone full stop.
    QTest::newRow("empty") << QByteArray() << "";
  }
  void errorText() {
    QFETCH(QByteArray, message);
    QFETCH(QString, shown);
    ModalScript script;
    script.then(ErrorBoxName, Ok());
    // The thrown message must reach the error box, and the script answers it with OK so
    // ReportErrors returns.
    ReportErrors([&] { throw std::runtime_error(message.toStdString()); });
    // Joins every problem into the failure message, so a failing row shows all of them.
    QVERIFY2(script.problems().isEmpty(), qPrintable(script.problems().join("; ")));
    QCOMPARE(script.texts(), QStringList{shown});
  }

  void confirmation_data() {
    QTest::addColumn<QString>("answer");
    QTest::addColumn<bool>("isNo");
    // Only the No button and Esc give true; Enter takes the default Yes, and closing or hiding the
    // box counts as not No.
    QTest::newRow("Yes") << "yes" << false;
    QTest::newRow("No") << "no" << true;
    QTest::newRow("Enter") << "enter" << false;
    QTest::newRow("Esc") << "esc" << true;
    QTest::newRow("close box") << "close" << false;
    QTest::newRow("program ending") << "hide" << false;
  }
  void confirmation() {
    QFETCH(QString, answer);
    QFETCH(bool, isNo);
    QString title;
    QMessageBox::Icon icon = QMessageBox::NoIcon;
    bool yesDefault = false;
    ModalScript script;
    // Title, icon and default button are read before answering, because the box is gone once a
    // button is pressed.
    script.then(ConfirmationBoxName, [&](QWidget* w) {
      auto* box = qobject_cast<QMessageBox*>(w);
      title = box->windowTitle();
      icon = box->icon();
      yesDefault = box->defaultButton() == box->button(QMessageBox::Yes);
      if (answer == "yes") box->button(QMessageBox::Yes)->click();
      if (answer == "no") box->button(QMessageBox::No)->click();
      if (answer == "enter") QTest::keyClick(box, Qt::Key_Return);
      if (answer == "esc") QTest::keyClick(box, Qt::Key_Escape);
      if (answer == "close") box->close();
      if (answer == "hide") box->hide();
    });
    // Blocks until the scripted handler answers the box.
    const bool result = ConfirmationIsNo(std::string_view("Would you like to play again?"));
    QVERIFY(script.problems().isEmpty());
    QCOMPARE(script.texts(), QStringList{"Would you like to play again?"});
    QCOMPARE(result, isNo);
    QCOMPARE(title, QStringLiteral("Confirm"));
    QCOMPARE(icon, QMessageBox::Question);
    QVERIFY(yesDefault);
  }

  void informationAndErrorBoxes_data() {
    QTest::addColumn<bool>("error");
    QTest::addColumn<QByteArray>("text");
    QTest::addColumn<QString>("shown");
    QTest::addColumn<int>("icon");
    // Information boxes show the text as given, with no icon and no added full stop.
    QTest::newRow("information") << false << QByteArray("Game Over! Sorry, you ran out of time!")
                                 << "Game Over! Sorry, you ran out of time!"
                                 << int(QMessageBox::NoIcon);
    QTest::newRow("information, Latin-1") << false << QByteArray("Caf\xe9") << "Caf\u00e9"
                                          << int(QMessageBox::NoIcon);
    // Error boxes get the Critical icon and the full stop rule of errorText.
    QTest::newRow("error") << true << QByteArray("File not found") << "File not found."
                           << int(QMessageBox::Critical);
    QTest::newRow("error, UTF-8") << true << QByteArray("Fichier \xc3\xa9") << "Fichier \u00e9."
                                  << int(QMessageBox::Critical);
  }
  void informationAndErrorBoxes() {
    QFETCH(bool, error);
    QFETCH(QByteArray, text);
    QFETCH(QString, shown);
    QFETCH(int, icon);
    QString title;
    int seenIcon = -1;
    int buttons = 0;
    ModalScript script;
    script.then(error ? ErrorBoxName : InformationBoxName, [&](QWidget* w) {
      auto* box = qobject_cast<QMessageBox*>(w);
      title = box->windowTitle();
      seenIcon = box->icon();
      // Exactly one button is expected on either box.
      buttons = int(box->buttons().size());
      // Ok() returns a handler; it is called directly here after the box has been inspected.
      Ok()(w);
    });
    // The bytes live in this local string because the string_view passed on does not own them.
    const std::string bytes = text.toStdString();
    if (error) {
      ShowErrorBox(std::string_view(bytes));
    } else {
      ShowInformationBox(std::string_view(bytes));
    }
    QVERIFY(script.problems().isEmpty());
    QCOMPARE(script.texts(), QStringList{shown});
    QCOMPARE(title, QStringLiteral("Daradazev"));
    QCOMPARE(seenIcon, icon);
    QCOMPARE(buttons, 1);
  }

  void boxesComeUpOverTheOpenDialog() {
    QDialog dialog;
    dialog.setObjectName("Dialog");
    QWidget* owner = nullptr;
    ModalScript script;
    // The information box is opened from inside the dialog's exec loop, so it comes up while the
    // dialog is modal.
    script.then("Dialog", [&](QWidget*) { ShowInformationBox(QStringLiteral("over it")); });
    script.then(InformationBoxName, [&](QWidget* w) {
      // The parent is read before OK closes the box.
      owner = w->parentWidget();
      Ok()(w);
      // Ends dialog.exec below; without it the test would never return.
      dialog.accept();
    });
    dialog.exec();
    QVERIFY(script.problems().isEmpty());
    QCOMPARE(owner, static_cast<QWidget*>(&dialog));
  }

  void handlerErrorsAreReported() {
    // The handler is abandoned where the error is raised, nothing of it is
    // undone, and the program goes on after the box.
    QStringList steps;
    ModalScript script;
    script.then(ErrorBoxName, Ok());
    ReportErrors([&] {
      steps << "before";
      // steps is never empty here, so the throw always happens and "after" is never appended.
      if (!steps.isEmpty()) throw std::runtime_error("Unable to write to daradazev.ini");
      steps << "after";
    });
    steps << "program goes on";
    QCOMPARE(steps, (QStringList{"before", "program goes on"}));
    // The message gets its full stop like any other error.
    QCOMPARE(script.texts(), QStringList{"Unable to write to daradazev.ini."});
  }
};

DARADAZEV_TEST_MAIN(MessageBoxesTest)
#include "test_message_boxes.moc"
