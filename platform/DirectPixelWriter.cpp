#include "platform/DirectPixelWriter.h"

#include "platform/LineRasterizer.h"

#include <array>
#include <cstdint>
#include <limits>
#include <memory>

namespace {

// Count pixels of a line written from Index on (indexes of 32-bit pixels):
// each step moves MajorDelta, plus MinorDelta when the remainder of the
// rounding division carries. Free of branches on the carry, which is as
// good as random on a sloped line.
void StepLinePixels(quint32* Pixels, qsizetype Index, std::int64_t Count, qsizetype MajorDelta,
                    qsizetype MinorDelta, std::int64_t Remainder, std::int64_t TwoMinor,
                    std::int64_t TwoMajor, quint32 Color) {
  for (; Count > 0; --Count) {
    Pixels[Index] = Color;
    Remainder += TwoMinor;
    const bool Carry = Remainder >= TwoMajor;
    Remainder -= Carry ? TwoMajor : 0;
    Index += MajorDelta + (Carry ? MinorDelta : 0);
  }
}

// All ones when Condition holds, else zero: selections by masks, because
// the compiler turns conditional expressions into branches, which
// mispredict on the random directions and lengths of trace segments.
inline qsizetype MaskOf(bool Condition) {
  return -qsizetype(Condition);
}

}  // namespace

void WriteInsideLinePixels(quint32* Pixels, qsizetype Stride, int AX, int AY, int BX, int BY,
                           quint32 Color) {
  const qsizetype DX = BX - AX;
  const qsizetype DY = BY - AY;
  const qsizetype NegX = MaskOf(DX < 0);
  const qsizetype NegY = MaskOf(DY < 0);
  const qsizetype ADX = (DX ^ NegX) - NegX;
  const qsizetype ADY = (DY ^ NegY) - NegY;
  const qsizetype XMajor = MaskOf(ADX >= ADY);
  // Steps towards B; a zero difference only ever moves as the minor axis,
  // which then never carries.
  const qsizetype StepX = (1 ^ NegX) - NegX;
  const qsizetype StepY = (Stride ^ NegY) - NegY;
  const qsizetype MajorDelta = (StepX & XMajor) | (StepY & ~XMajor);
  const qsizetype MinorDelta = (StepY & XMajor) | (StepX & ~XMajor);
  const qsizetype Major = (ADX & XMajor) | (ADY & ~XMajor);
  const qsizetype TwoMajor = 2 * Major;
  const qsizetype TwoMinor = 2 * ((ADY & XMajor) | (ADX & ~XMajor));
  qsizetype Remainder = Major;
  qsizetype Index = AY * Stride + AX;
  quint32 Scratch = 0;
  const auto Real = reinterpret_cast<quintptr>(Pixels);
  const auto Spare = reinterpret_cast<quintptr>(&Scratch);
  constexpr int Unrolled = 4;
  for (int K = 0; K < Unrolled; ++K) {
    const quintptr Live = quintptr(MaskOf(K < Major));
    const quintptr At = Real + quintptr(Index) * sizeof(quint32);
    *reinterpret_cast<quint32*>((At & Live) | (Spare & ~Live)) = Color;
    Remainder += TwoMinor;
    const qsizetype Carry = MaskOf(Remainder >= TwoMajor);
    Remainder -= TwoMajor & Carry;
    Index += MajorDelta + (MinorDelta & Carry);
  }
  if (Major > Unrolled) {
    StepLinePixels(Pixels, Index, Major - Unrolled, MajorDelta, MinorDelta, Remainder, TwoMinor,
                   TwoMajor, Color);
  }
}

void WriteClippedLinePixels(quint32* Pixels, qsizetype Stride, int AX, int AY, int BX, int BY,
                            const QRect& Clip, quint32 Color) {
  const TLineRule Line(QPoint(AX, AY), QPoint(BX, BY));
  if (Line.Major == 0) return;
  std::int64_t First = 0;
  std::int64_t Last = Line.Major - 1;
  if (Line.XMajor) {
    Line.LimitMajor(Clip.left(), Clip.right(), First, Last);
    Line.LimitMinor(Clip.top(), Clip.bottom(), First, Last);
  } else {
    Line.LimitMajor(Clip.top(), Clip.bottom(), First, Last);
    Line.LimitMinor(Clip.left(), Clip.right(), First, Last);
  }
  if (First > Last) return;
  const std::int64_t TwoMajor = 2 * Line.Major;
  const std::int64_t TwoMinor = 2 * Line.AbsMinor;
  const QPoint Start = Line.Pixel(First);
  const qsizetype Major = Line.XMajor ? Line.MajorStep : Line.MajorStep * Stride;
  const qsizetype Minor = Line.XMajor ? Line.MinorStep * Stride : Line.MinorStep;
  StepLinePixels(
      Pixels, Start.y() * Stride + Start.x(), Last - First + 1, Major, Minor,
      static_cast<std::int64_t>((TLineRule::TWide(TwoMinor) * First + Line.Major) % TwoMajor),
      TwoMinor, TwoMajor, Color);
}

TShortLines::TShortLines(qsizetype Stride) : FStride(Stride) {
  for (int DY = -ShortReach; DY <= ShortReach; ++DY) {
    for (int DX = -ShortReach; DX <= ShortReach; ++DX) {
      const TLineRule Line(QPoint(0, 0), QPoint(DX, DY));
      TOffsets& Offsets = FLines[size_t((DY + ShortReach) * ShortSide + DX + ShortReach)];
      Offsets.fill(0);
      for (std::int64_t I = 0; I < Line.Major; ++I) {
        const QPoint P = Line.Pixel(I);
        Offsets[size_t(I)] = std::int32_t(P.y() * Stride + P.x());
      }
    }
  }
}

void WritePointPixels(quint32* Pixels, qsizetype Stride, const QRect& Clip, quint32 Color,
                      const std::vector<QPoint>& Points) {
  for (const QPoint& P : Points)
    if (InsideClip(Clip, P)) Pixels[P.y() * Stride + P.x()] = Color;
}
