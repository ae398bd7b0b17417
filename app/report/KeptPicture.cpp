/*
 * Works out a kept picture's display size in pixels from the sizes and scales the file gave, turns
 * a size set in the editor back into scales, and paints the frame shown in the picture's place.
 * The picture's kind is judged only from the control words in Words. DisplaySize and ScalesFor
 * both go through BaseSide, so a picture shown at its asked size gets its read scales back.
 */
#include "app/report/KeptPicture.h"

#include <QFont>
#include <QPainter>
#include <QPen>
#include <QRectF>

#include <algorithm>
#include <cmath>

namespace {

constexpr double TwipsPerPixel = 15.0;  // 1440 twips per inch, 96 pixels per inch
constexpr double HundredthsMmPerPixel = 2540.0 / 96.0;
// Caps each shown side. Scaled also raises any side to at least one pixel.
constexpr double MaxDisplayPixels = 20'000.0;

bool Has(const QByteArray& Words, const char* Word) {
  // This is a substring test, so "wmetafile" also matches "\wmetafile8".
  return Words.contains(QByteArray("\\") + Word);
}

// A side at 100 percent: the goal, or the picture's own size.
double BaseSide(int Goal, int Own, bool Metafile) {
  // Example: a goal width of 1440 twips gives 96 pixels. With no goal, a metafile 2540 wide gives
  // 96 pixels, and a bitmap 200 wide stays 200.
  if (Goal > 0) return Goal / TwipsPerPixel;
  return Metafile ? Own / HundredthsMmPerPixel : Own;
}

double Scaled(double Base, int Scale) {
  // A scale of zero or below counts as 100 percent.
  return std::clamp(Base * (Scale > 0 ? Scale : 100) / 100.0, 1.0, MaxDisplayPixels);
}

int ScaleFor(double Shown, double Base, int Read) {
  // The read scale is kept when the shown side is within half a pixel of what it gives, so
  // rounding does not rewrite scales. Otherwise, for example, shown 150 over base 100 gives 150
  // percent, and never less than 1.
  if (Base <= 0 || std::abs(Shown - Scaled(Base, Read)) < 0.5) return Read;
  return std::max(1, static_cast<int>(std::lround(Shown / Base * 100)));
}

}  // namespace

bool KeptPicture::IsMetafile() const {
  return Has(Words, "emfblip") || Has(Words, "wmetafile") || Has(Words, "pmmetafile");
}

QString KeptPicture::KindName() const {
  if (Has(Words, "emfblip")) return QStringLiteral("EMF metafile");
  if (Has(Words, "wmetafile")) return QStringLiteral("WMF metafile");
  if (Has(Words, "pmmetafile")) return QStringLiteral("OS/2 metafile");
  if (Has(Words, "macpict")) return QStringLiteral("QuickDraw metafile");
  return QStringLiteral("Device-dependent bitmap");
}

QSizeF KeptPicture::DisplaySize() const {
  const bool metafile = IsMetafile();
  return QSizeF(Scaled(BaseSide(GoalWidth, Width, metafile), ScaleX),
                Scaled(BaseSide(GoalHeight, Height, metafile), ScaleY));
}

std::pair<int, int> KeptPicture::ScalesFor(QSizeF Shown) const {
  const bool metafile = IsMetafile();
  return {ScaleFor(Shown.width(), BaseSide(GoalWidth, Width, metafile), ScaleX),
          ScaleFor(Shown.height(), BaseSide(GoalHeight, Height, metafile), ScaleY)};
}

void KeptPicture::DrawPlaceholder(QPainter& Painter, const QRectF& Rect) const {
  Painter.save();
  Painter.setRenderHint(QPainter::Antialiasing, false);
  Painter.fillRect(Rect, QColor(0xF4, 0xF4, 0xF4));
  Painter.setPen(QPen(QColor(0x80, 0x80, 0x80), 1, Qt::DashLine));
  Painter.setBrush(Qt::NoBrush);
  Painter.drawRect(Rect.adjusted(0.5, 0.5, -0.5, -0.5));
  // The text fits the frame: a small picture gets small letters.
  QFont font(QStringLiteral("DejaVu Sans"));
  // Example: a frame 40 pixels high gets 8-pixel letters; below 30 pixels the letters stay at 6,
  // and above 60 they stay at 12.
  font.setPixelSize(std::clamp(static_cast<int>(Rect.height() / 5), 6, 12));
  Painter.setFont(font);
  Painter.setPen(QColor(0x40, 0x40, 0x40));
  // The clip keeps text too long for a small frame from painting outside it.
  Painter.setClipRect(Rect);
  Painter.drawText(Rect.adjusted(3, 3, -3, -3), Qt::AlignCenter | Qt::TextWordWrap,
                   KindName() + QStringLiteral(" picture\nnot displayed here, kept as it is"));
  Painter.restore();
}
