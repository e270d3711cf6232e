// SPDX-License-Identifier: GPL-3.0-or-later
// What keeps start-up quick and small: the game's pictures and icon are
// read without waking Qt's image plugins, and the two bands share their
// grid of shades without mixing up gradients of other colours.

#include <QtTest>

#include "platform/controls/gradient.h"
#include "platform/controls/picture.h"
#include "platform/controls/system_colors.h"
#include "platform/icon/program_icon.h"
#include "test_main.h"

using namespace daradazev;

namespace {

// Image-format and icon-engine plugins mapped into this process.
QStringList LoadedImagePlugins() {
  QFile maps(QStringLiteral("/proc/self/maps"));
  if (!maps.open(QIODevice::ReadOnly)) return {QStringLiteral("/proc/self/maps unreadable")};
  QStringList found;
  for (const QByteArray& line : maps.readAll().split('\n')) {
    if (line.contains("/imageformats/") || line.contains("/iconengines/"))
      found << QString::fromLatin1(line.mid(line.indexOf('/')));
  }
  found.removeDuplicates();
  return found;
}

QColor At(const QImage& image, int x, int y) { return image.pixelColor(x, y); }

}  // namespace

class TestLeanStart : public QObject {
  Q_OBJECT
 private slots:
  void iconAndPicturesLoadNoImagePlugin();
  void gradientsOfOtherColoursKeepTheirOwnShades();
};

void TestLeanStart::iconAndPicturesLoadNoImagePlugin() {
  QCOMPARE(LoadedImagePlugins(), QStringList());
  const QIcon icon = ProgramIcon();
  for (int size : {16, 22, 24, 32, 48, 64, 128, 256})
    QCOMPARE(icon.pixmap(QSize(size, size)).size(), QSize(size, size));
  for (const char* name : {"start_normal", "start_highlight", "start_pressed", "exit", "gameplay",
                           "help", "web", "ok", "cancel"}) {
    const QString resource = QStringLiteral("%1.png").arg(QLatin1String(name));
    QVERIFY2(!LoadPicture(resource, 1.0).isNull(), name);
    QCOMPARE(LoadPicture(resource, 2.0).devicePixelRatio(), 2.0);
    QCOMPARE(ReadPicture(resource).size(), LoadPicture(resource, 1.0).size());
  }
  QCOMPARE(LoadedImagePlugins(), QStringList());

  // The probe does see plugins: a picture whose format Qt must find out
  // for itself brings them in.
  QVERIFY(!QImage(QStringLiteral(":/assets/icon.svg")).isNull());
  QVERIFY(!LoadedImagePlugins().isEmpty());
}

void TestLeanStart::gradientsOfOtherColoursKeepTheirOwnShades() {
  TGradient band;
  band.resize(101, 41);
  QImage shot = band.grab().toImage();
  QCOMPARE(At(shot, 50, 20), Aqua);
  QCOMPARE(At(shot, 0, 0), Blue);

  TGradient other;
  other.setColorBegin(QColor(255, 0, 0));
  other.setColorEnd(QColor(0, 255, 0));
  other.resize(101, 41);
  shot = other.grab().toImage();
  QCOMPARE(At(shot, 50, 20), QColor(255, 0, 0));
  QCOMPARE(At(shot, 100, 40), QColor(0, 255, 0));

  // The first band, stretched anew, and a third one of its colours.
  band.resize(151, 61);
  shot = band.grab().toImage();
  QCOMPARE(At(shot, 75, 30), Aqua);
  QCOMPARE(At(shot, 150, 60), Blue);
  TGradient third;
  third.resize(61, 21);
  shot = third.grab().toImage();
  QCOMPARE(At(shot, 30, 10), Aqua);
  QCOMPARE(At(shot, 60, 0), Blue);
  QCOMPARE(third.grab().toImage().pixel(30, 10), TGradient::DiamondCells(Aqua, Blue).pixel(127, 127));
}

DARADAZEV_TEST_MAIN(TestLeanStart)
#include "test_lean_start.moc"
