// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/controls/bit_btn.h"

#include <algorithm>
#include <cmath>

#include <QApplication>
#include <QFontMetrics>
#include <QPainter>
#include <QStyle>
#include <QStyleOptionButton>
#include <QStylePainter>

#include "platform/controls/picture.h"

namespace daradazev {

TBitBtn::TBitBtn(const QString& caption, const QString& glyphResource, QWidget* parent)
    : QPushButton(caption, parent), glyphResource_(glyphResource) {}

QSize TBitBtn::sizeHint() const {
  const QSize glyph = ReadPicture(glyphResource_).size();
  const QFontMetrics metrics(font());
  const int w = glyph.width() + GlyphSpacing + metrics.horizontalAdvance(text());
  const int h = std::max(glyph.height(), metrics.height());
  return QSize(w + 16, h + 8).expandedTo(QPushButton::sizeHint());
}

namespace {

// Below this, against what lies round the button, a focus ring is hard to
// find.
constexpr double kRingContrast = 3.0;
constexpr int kRingWidth = 2;

double Linear(double channel) {
  return channel <= 0.04045 ? channel / 12.92 : std::pow((channel + 0.055) / 1.055, 2.4);
}
double Luminance(const QColor& c) {
  return 0.2126 * Linear(c.redF()) + 0.7152 * Linear(c.greenF()) + 0.0722 * Linear(c.blueF());
}
double ContrastOf(const QColor& a, const QColor& b) {
  const double la = Luminance(a), lb = Luminance(b);
  return (std::max(la, lb) + 0.05) / (std::min(la, lb) + 0.05);
}

// The desktop's selection colour, made lighter or darker until it stands
// out from `behind`.
QColor RingColour(const QPalette& palette, const QColor& behind) {
  QColor ring = palette.color(QPalette::Active, QPalette::Highlight);
  const QColor towards = Luminance(behind) < 0.18 ? QColor(Qt::white) : QColor(Qt::black);
  for (int step = 1; step <= 10 && ContrastOf(ring, behind) < kRingContrast; ++step) {
    const double t = step / 10.0;
    ring = QColor::fromRgbF(float(ring.redF() + (towards.redF() - ring.redF()) * t),
                            float(ring.greenF() + (towards.greenF() - ring.greenF()) * t),
                            float(ring.blueF() + (towards.blueF() - ring.blueF()) * t));
  }
  return ring;
}

}  // namespace

void TBitBtn::DrawFocusRing(QPainter& painter, const QStyleOptionButton& option) const {
  // The style shows the keyboard's focus its own way, made for its own
  // colours: under the desktop's standard palette that is the game's usual
  // look and stays. Under other colours (a dark theme round the game's
  // black window) the style's ring may all but vanish, so the button draws
  // one of its own that stands out from what lies round it. The
  // high-contrast look has its own (a style sheet).
  const bool focusShown =
      option.state.testFlag(QStyle::State_HasFocus) && option.state.testFlag(QStyle::State_KeyboardFocusChange);
  if (!focusShown || !styleSheet().isEmpty() || !qApp->styleSheet().isEmpty()) return;
  if (QApplication::palette() == style()->standardPalette()) return;
  const QWidget* around = parentWidget();
  const QColor behind = around != nullptr ? around->palette().color(around->backgroundRole()) : QColor(Qt::black);
  const QRect outer = rect();
  const QColor ring = RingColour(palette(), behind);
  for (int i = 0; i < kRingWidth; ++i) {
    const QRect r = outer.adjusted(i, i, -i, -i);
    painter.fillRect(QRect(r.left(), r.top(), r.width(), 1), ring);
    painter.fillRect(QRect(r.left(), r.bottom(), r.width(), 1), ring);
    painter.fillRect(QRect(r.left(), r.top(), 1, r.height()), ring);
    painter.fillRect(QRect(r.right(), r.top(), 1, r.height()), ring);
  }
}

void TBitBtn::paintEvent(QPaintEvent*) {
  QStylePainter painter(this);
  QStyleOptionButton option;
  initStyleOption(&option);
  // The style draws the bevel and the focus; picture and caption are placed
  // here, centred together, the way the game's layout expects them.
  const QString caption = option.text;
  option.text.clear();
  option.icon = QIcon();
  painter.drawControl(QStyle::CE_PushButton, option);
  DrawFocusRing(painter, option);

  if (glyph_.isNull() || glyph_.devicePixelRatio() != devicePixelRatioF())
    glyph_ = LoadPicture(glyphResource_, devicePixelRatioF());
  const QSize glyphSize = glyph_.isNull() ? QSize(0, 0) : (QSizeF(glyph_.size()) / glyph_.devicePixelRatio()).toSize();
  const QFontMetrics metrics(font());
  const int textWidth = metrics.horizontalAdvance(caption);
  const int spacing = glyphSize.isEmpty() || caption.isEmpty() ? 0 : GlyphSpacing;
  const int total = glyphSize.width() + spacing + textWidth;
  int x = (width() - total) / 2;
  // Pressed buttons shift their contents like the system's own.
  const int shift = isDown() || isChecked()
                        ? style()->pixelMetric(QStyle::PM_ButtonShiftHorizontal, &option, this)
                        : 0;
  const int shiftY = isDown() || isChecked()
                         ? style()->pixelMetric(QStyle::PM_ButtonShiftVertical, &option, this)
                         : 0;
  x += shift;
  if (!glyphSize.isEmpty()) {
    const QPixmap shown = isEnabled() ? glyph_
                                      : style()->generatedIconPixmap(QIcon::Disabled, glyph_, &option);
    painter.drawPixmap(x, (height() - glyphSize.height()) / 2 + shiftY, shown);
  }
  x += glyphSize.width() + spacing;
  const QRect textRect(x, shiftY, textWidth, height());
  painter.drawItemText(textRect, Qt::AlignLeft | Qt::AlignVCenter | Qt::TextShowMnemonic, palette(),
                       isEnabled(), caption, QPalette::ButtonText);
}

}  // namespace daradazev
