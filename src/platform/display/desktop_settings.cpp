// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/display/desktop_settings.h"

#include <QDBusConnection>
#include <QDBusMessage>
#include <QDBusVariant>
#include <QVariant>

namespace daradazev {

namespace {

// A portal that is not running is started by the bus on the first call;
// the game does not wait long for that.
constexpr int kReplyMs = 700;

// One value of the portal's Settings.Read, unwrapped; invalid when none.
QVariant ReadSetting(const QString& space, const QString& key) {
  QDBusConnection bus = QDBusConnection::sessionBus();
  if (!bus.isConnected()) return {};
  QDBusMessage call = QDBusMessage::createMethodCall(
      QStringLiteral("org.freedesktop.portal.Desktop"), QStringLiteral("/org/freedesktop/portal/desktop"),
      QStringLiteral("org.freedesktop.portal.Settings"), QStringLiteral("Read"));
  call << space << key;
  const QDBusMessage reply = bus.call(call, QDBus::Block, kReplyMs);
  if (reply.type() != QDBusMessage::ReplyMessage || reply.arguments().isEmpty()) return {};
  // Read answers a variant holding a variant (the portal's own wrapping).
  QVariant value = reply.arguments().constFirst();
  for (int depth = 0; depth < 2 && value.canConvert<QDBusVariant>(); ++depth) {
    value = value.value<QDBusVariant>().variant();
  }
  return value;
}

}  // namespace

DesktopReading ReadDesktopReading() {
  DesktopReading reading;
  const QVariant scaling =
      ReadSetting(QStringLiteral("org.gnome.desktop.interface"), QStringLiteral("text-scaling-factor"));
  bool ok = false;
  const double factor = scaling.toDouble(&ok);
  if (scaling.isValid() && ok && factor > 0) reading.textScaling = factor;

  const QVariant contrast = ReadSetting(QStringLiteral("org.freedesktop.appearance"), QStringLiteral("contrast"));
  if (contrast.isValid()) reading.highContrast = contrast.toUInt() == 1;
  if (!reading.highContrast.value_or(false)) {
    const QVariant gnome =
        ReadSetting(QStringLiteral("org.gnome.desktop.a11y.interface"), QStringLiteral("high-contrast"));
    if (gnome.isValid()) reading.highContrast = gnome.toBool();
  }
  return reading;
}

}  // namespace daradazev
