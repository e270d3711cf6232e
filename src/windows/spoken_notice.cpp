// SPDX-License-Identifier: GPL-3.0-or-later
#include "windows/spoken_notice.h"

#include <QAccessible>
#include <QAccessibleWidget>

namespace daradazev {
namespace {

class NoticeAccessible : public QAccessibleWidget {
 public:
  explicit NoticeAccessible(QWidget* w) : QAccessibleWidget(w, QAccessible::Notification) {}

  QString text(QAccessible::Text t) const override {
    if (t == QAccessible::Name) return static_cast<const SpokenNotice*>(widget())->text();
    return {};
  }

  QAccessible::State state() const override {
    QAccessible::State s = QAccessibleWidget::state();
    s.readOnly = true;
    return s;
  }
};

QAccessibleInterface* NoticeFactory(const QString& key, QObject* object) {
  if (key == QLatin1String(SpokenNotice::staticMetaObject.className()) && object != nullptr) {
    return new NoticeAccessible(static_cast<QWidget*>(object));
  }
  return nullptr;
}

// As the program loads: Qt keeps the first interface it makes for a widget.
void InstallNoticeFactory() { QAccessible::installFactory(NoticeFactory); }
Q_CONSTRUCTOR_FUNCTION(InstallNoticeFactory)

}  // namespace

SpokenNotice::SpokenNotice(QWidget* parent) : QWidget(parent) {
  setObjectName(QStringLiteral("SpokenNotice"));
  setFocusPolicy(Qt::NoFocus);
  setAttribute(Qt::WA_TransparentForMouseEvents);
  setAttribute(Qt::WA_NoSystemBackground);
  // No room on screen: nothing of it can ever be seen or clicked.
  setGeometry(0, 0, 0, 0);
  hide();
}

void SpokenNotice::announce(const QString& text) {
  text_ = text;
  // A screen reader speaks a notification as it appears: hidden first, so it
  // appears again even when the last notice is still up.
  hide();
  show();
  emit announced(text);
}

}  // namespace daradazev
