// SPDX-License-Identifier: GPL-3.0-or-later
#include "windows/appearing_elements.h"

#include <QAccessible>
#include <QDBusArgument>
#include <QDBusConnection>
#include <QDBusMessage>
#include <QDBusObjectPath>
#include <QDBusVariant>
#include <QEvent>
#include <QObject>
#include <QWidget>

namespace daradazev {
namespace {

// Qt's AT-SPI bridge talks over a connection of this name; a state change
// must come from it to be taken as the application's own.
const QString BridgeConnection = QStringLiteral("a11y");
// Each element's path is this prefix followed by its accessible unique id. RootPath names the
// application object that goes into every event.
const QString ObjectPathPrefix = QStringLiteral("/org/a11y/atspi/accessible/");
const QString RootPath = QStringLiteral("/org/a11y/atspi/accessible/root");

// The function does nothing when no assistive technology is active, when the bridge's connection
// is not up, or when `w` has no accessible interface. Otherwise it sends StateChanged on the
// element's path with the body "visible", 1 or 0, 0, a variant holding 0, and the application
// structure.
void SendVisible(QWidget* w, bool visible) {
  if (!QAccessible::isActive()) return;
  QDBusConnection bus(BridgeConnection);
  if (!bus.isConnected()) return;
  QAccessibleInterface* iface = QAccessible::queryAccessibleInterface(w);
  if (iface == nullptr) return;
  const QString path = ObjectPathPrefix + QString::number(QAccessible::uniqueId(iface));
  QDBusMessage signal =
      QDBusMessage::createSignal(path, QStringLiteral("org.a11y.atspi.Event.Object"),
                                 QStringLiteral("StateChanged"));
  // The structure pairs this connection's unique bus name with the root path, so the event names
  // the application that sent it.
  QDBusArgument application;
  application.beginStructure();
  application << bus.baseService() << QDBusObjectPath(RootPath);
  application.endStructure();
  signal << QStringLiteral("visible") << int(visible ? 1 : 0) << 0
         << QVariant::fromValue(QDBusVariant(QVariant(0))) << QVariant::fromValue(application);
  bus.send(signal);
}

// The report is a child of the widget, so it is destroyed with it.
class AppearanceReport : public QObject {
 public:
  explicit AppearanceReport(QWidget* w) : QObject(w) { w->installEventFilter(this); }

 protected:
  // Returning false lets Show and Hide still reach the widget itself; the report only listens.
  bool eventFilter(QObject* watched, QEvent* event) override {
    if (event->type() == QEvent::Show || event->type() == QEvent::Hide) {
      SendVisible(static_cast<QWidget*>(watched), event->type() == QEvent::Show);
    }
    return false;
  }
};

}  // namespace

// Each call adds another filter, so calling this twice for one widget reports every change twice.
void ReportAppearances(QWidget* w) { new AppearanceReport(w); }

}  // namespace daradazev
