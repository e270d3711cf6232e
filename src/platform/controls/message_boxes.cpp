// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/controls/message_boxes.h"

#include <QApplication>
#include <QCloseEvent>
#include <QMessageBox>
#include <QPushButton>
#include <QStringDecoder>

#include "build_settings.h"

namespace daradazev {
namespace {

QString Title() {
  return QString::fromUtf8(build::ApplicationTitle);
}

// A confirmation box that remembers being closed rather than answered:
// Qt counts its close box as the Esc answer (No), the game counts it as Yes.
class ConfirmationBox : public QMessageBox {
 public:
  using QMessageBox::QMessageBox;
  bool closedWithoutAnswer() const { return closedWithoutAnswer_; }

 protected:
  void closeEvent(QCloseEvent* event) override {
    closedWithoutAnswer_ = true;
    QMessageBox::closeEvent(event);
  }

 private:
  bool closedWithoutAnswer_ = false;
};

}  // namespace

QWidget* BoxOwner() {
  if (QWidget* modal = QApplication::activeModalWidget()) return modal;
  if (QWidget* active = QApplication::activeWindow()) return active;
  // The game is not the active application (the player is elsewhere when
  // the clock runs out, or the desktop has not handed the focus over yet):
  // the box still belongs to the game's window, or the desktop shows it as
  // a stranger of its own. The open modal window on top, else the main
  // window (the one shown top-level window without an owner).
  QWidget* main = nullptr;
  for (QWidget* w : QApplication::topLevelWidgets()) {
    if (!w->isVisible() || !w->isWindow()) continue;
    if (w->isModal()) return w;
    if (w->windowType() == Qt::Window && w->parentWidget() == nullptr && main == nullptr) main = w;
  }
  return main;
}

void ShowInformationBox(const QString& text) {
  QMessageBox box(QMessageBox::NoIcon, Title(), text, QMessageBox::Ok, BoxOwner());
  box.setObjectName(InformationBoxName);
  box.exec();
}

void ShowInformationBox(std::string_view latin1Text) {
  ShowInformationBox(QString::fromLatin1(latin1Text.data(), qsizetype(latin1Text.size())));
}

bool ConfirmationIsNo(const QString& question, const QString& askedAs) {
  ConfirmationBox box(QMessageBox::Question,
                      QCoreApplication::translate("daradazev::MessageBoxes", "Confirm"), question,
                      QMessageBox::Yes | QMessageBox::No, BoxOwner());
  box.setObjectName(ConfirmationBoxName);
  if (!askedAs.isEmpty()) box.setProperty(AskedAsProperty, askedAs);
  box.setDefaultButton(QMessageBox::Yes);
  box.setEscapeButton(QMessageBox::No);
  box.exec();
  return !box.closedWithoutAnswer() && box.clickedButton() == box.button(QMessageBox::No);
}

bool ConfirmationIsNo(std::string_view latin1Question) {
  return ConfirmationIsNo(
      QString::fromLatin1(latin1Question.data(), qsizetype(latin1Question.size())));
}

QString ErrorBoxText(const QString& message) {
  // A character outside ASCII sorts after "." whichever way it is encoded.
  if (!message.isEmpty() && message.back() > QLatin1Char('.')) return message + QLatin1Char('.');
  return message;
}

void ShowErrorBox(const QString& message) {
  QMessageBox box(QMessageBox::Critical, Title(), ErrorBoxText(message), QMessageBox::Ok, BoxOwner());
  box.setObjectName(ErrorBoxName);
  box.exec();
}

void ShowErrorBox(std::string_view message) {
  // The game's own messages are plain ASCII; a system message may come in
  // the locale's UTF-8, which would be garbled if read as Latin-1.
  const QByteArrayView bytes(message.data(), qsizetype(message.size()));
  QStringDecoder utf8(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
  QString shown = utf8(bytes);
  if (utf8.hasError()) shown = QString::fromLatin1(bytes);
  ShowErrorBox(shown);
}

void ShowErrorBox(const std::exception& error) {
  const QString translated = ErrorTextTranslator() ? ErrorTextTranslator()(error) : QString();
  if (translated.isNull()) {
    ShowErrorBox(std::string_view(error.what()));
  } else {
    ShowErrorBox(translated);
  }
}

std::function<QString(const std::exception&)>& ErrorTextTranslator() {
  static std::function<QString(const std::exception&)> translator;
  return translator;
}

}  // namespace daradazev
