#pragma once

#include <QPoint>
#include <QRect>
#include <QtGlobal>

#include <array>
#include <cstddef>
#include <cstdint>
#include <limits>
#include <memory>
#include <vector>

// One-pixel lines and single pixels written straight into the 32-bit
// pixels of an image (Stride pixels a row), only those inside Clip, which
// lies inside the image: the painter spends over ten times as long on each
// short segment of a data trace. Lines follow the rule of TLineRule and
// leave out their last point. The polyline writer is a template so that
// the canvas's point conversion and the short segments, the bulk of a
// trace, inline into one loop.

// Whether P lies inside Clip, edges included.
inline bool InsideClip(const QRect& Clip, const QPoint& P) {
  return P.x() >= Clip.left() && P.x() <= Clip.right() && P.y() >= Clip.top() &&
         P.y() <= Clip.bottom();
}

// The two segment writers the polyline calls take A = (AX, AY) and B =
// (BX, BY) as plain ints: a point passed by reference would have to stay
// in memory, and one passed whole be packed and unpacked again, for every
// segment of a trace.

// The pixels of the line from A towards B (B excluded) when both lie
// inside the image: the differences fit an int and no step needs a limit.
// Data traces are mostly segments of one to four pixels in every
// direction; their first four steps are therefore taken without branches
// (steps past the end write to a scratch pixel), and only longer segments
// loop.
void WriteInsideLinePixels(quint32* Pixels, qsizetype Stride, int AX, int AY, int BX, int BY,
                           quint32 Color);

// The pixels of the line from A towards B (B excluded) that lie inside
// Clip, for a line with an end outside Clip. Only the steps inside Clip
// are visited, so far away end points cost nothing.
void WriteClippedLinePixels(quint32* Pixels, qsizetype Stride, int AX, int AY, int BX, int BY,
                            const QRect& Clip, quint32 Color);

// Lines of at most ShortReach pixels along each axis, the bulk of a dense
// data trace, are written from a table of their pixels built from the line
// rule: a fixed number of stores, with no stepping and no branches on the
// direction or length of the line.
class TShortLines {
 public:
  static constexpr int ShortReach = 7;
  static constexpr int ShortSide = 2 * ShortReach + 1;

  // The table for images of Stride pixels a row.
  explicit TShortLines(qsizetype Stride);

  // The table for images of Stride pixels a row, built on first use (per
  // thread, for the stride last asked for); null when the offsets do not
  // fit the table.
  static const TShortLines* For(qsizetype Stride) {
    if (Stride <= 0 || Stride > std::numeric_limits<std::int32_t>::max() / (ShortReach + 1))
      return nullptr;
    thread_local std::unique_ptr<TShortLines> Table;
    if (Table == nullptr || Table->FStride != Stride) Table = std::make_unique<TShortLines>(Stride);
    return Table.get();
  }

  // Whether the line to (DX, DY) is in the table.
  static bool Holds(int DX, int DY) {
    return unsigned(DX + ShortReach) < unsigned(ShortSide) &&
           unsigned(DY + ShortReach) < unsigned(ShortSide);
  }

  // The line from Start towards Start + (DX, DY), that point excluded; the
  // line must have a pixel ((DX, DY) not (0, 0)).
  void Write(quint32* Start, int DX, int DY, quint32 Color) const {
    const TOffsets& Line = FLines[size_t((DY + ShortReach) * ShortSide + DX + ShortReach)];
    for (int K = 0; K < ShortReach; ++K) Start[Line[size_t(K)]] = Color;
  }

 private:
  // Offsets of the pixels of a line from its start pixel; a line of fewer
  // pixels repeats the start pixel, which writing twice leaves the same.
  using TOffsets = std::array<std::int32_t, ShortReach>;

  qsizetype FStride;
  std::array<TOffsets, ShortSide * ShortSide> FLines;
};

// The open polyline of Count points (Get(I) is point I in device pixels);
// nothing when Clip is empty.
template <class GetPoint>
void WritePolylinePixels(quint32* Pixels, qsizetype Stride, const QRect& Clip, quint32 Color,
                         std::size_t Count, GetPoint Get) {
  if (Clip.isEmpty() || Count < 2) return;
  const TShortLines* Short = TShortLines::For(Stride);
  QPoint From = Get(0);
  bool FromInside = InsideClip(Clip, From);
  for (std::size_t I = 1; I < Count; ++I) {
    const QPoint To = Get(I);
    const bool ToInside = InsideClip(Clip, To);
    if (FromInside && ToInside) {
      const int DX = To.x() - From.x();
      const int DY = To.y() - From.y();
      if (Short == nullptr || !TShortLines::Holds(DX, DY))
        WriteInsideLinePixels(Pixels, Stride, From.x(), From.y(), To.x(), To.y(), Color);
      else if ((DX | DY) != 0)
        Short->Write(Pixels + From.y() * Stride + From.x(), DX, DY, Color);
    } else
      WriteClippedLinePixels(Pixels, Stride, From.x(), From.y(), To.x(), To.y(), Clip, Color);
    From = To;
    FromInside = ToInside;
  }
}

// Writes Color into the pixels at Points that lie inside Clip (empty:
// nothing is written).
void WritePointPixels(quint32* Pixels, qsizetype Stride, const QRect& Clip, quint32 Color,
                      const std::vector<QPoint>& Points);
