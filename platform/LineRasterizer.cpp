#include "platform/LineRasterizer.h"

#include <array>

void WriteStraightDashes(quint32* Pixels, qsizetype Stride, const QPoint& A, const QPoint& B,
                         const QRect& Clip, const std::vector<int>& Pattern, int PatternLength,
                         std::int64_t& StylePos, quint32 Color) {
  const bool Horizontal = A.y() == B.y();
  const std::int64_t Major =
      Horizontal ? std::abs(std::int64_t(B.x()) - A.x()) : std::abs(std::int64_t(B.y()) - A.y());
  const std::int64_t StyleStart = StylePos;
  StylePos += Major;
  const int Across = Horizontal ? A.y() : A.x();
  if (Major == 0 || Across < (Horizontal ? Clip.top() : Clip.left()) ||
      Across > (Horizontal ? Clip.bottom() : Clip.right()))
    return;
  const int Step = (Horizontal ? B.x() > A.x() : B.y() > A.y()) ? 1 : -1;
  const std::int64_t Start = Horizontal ? A.x() : A.y();
  const std::int64_t Low = Horizontal ? Clip.left() : Clip.top();
  const std::int64_t High = Horizontal ? Clip.right() : Clip.bottom();
  // The steps I whose pixel Start + I * Step lies in [Low, High].
  std::int64_t First = std::max<std::int64_t>(0, Step > 0 ? Low - Start : Start - High);
  const std::int64_t Last = std::min(Major - 1, Step > 0 ? High - Start : Start - Low);
  if (First > Last) return;
  const qsizetype Along = Horizontal ? Step : Step * Stride;
  // An index, not a pointer: the line's start may lie far outside the
  // image (a saturated coordinate), and only the step to its first pixel
  // inside brings it back.
  qsizetype At = (Horizontal ? qsizetype(Across) * Stride + Start : Start * Stride + Across) +
                 qsizetype(First) * Along;
  std::size_t Dash = 0;
  std::int64_t Into = (StyleStart + First) % PatternLength;
  while (Into >= Pattern[Dash]) {
    Into -= Pattern[Dash];
    Dash = NextDash(Dash, Pattern.size());
  }
  // Dash by dash up to Stop (exclusive) or the end of the pattern.
  auto Dashes = [&](std::int64_t Stop) {
    while (First < Stop) {
      const std::int64_t Run = std::min<std::int64_t>(Pattern[Dash] - Into, Stop - First);
      if (Dash % 2 == 0)
        for (std::int64_t K = 0; K < Run; ++K) Pixels[At + qsizetype(K) * Along] = Color;
      At += qsizetype(Run) * Along;
      First += Run;
      Into += Run;
      if (Into < Pattern[Dash]) return;
      Into = 0;
      Dash = NextDash(Dash, Pattern.size());
      if (Dash == 0) return;
    }
  };
  // Short patterns (dotted grid lines) are written a whole period at a
  // time from the offsets of their on pixels: dash by dash, the steps cost
  // more than the few pixels of each dash.
  constexpr int MaxUnrolled = 32;
  if (PatternLength <= MaxUnrolled) {
    if (Dash != 0 || Into != 0) Dashes(Last + 1);
    std::array<qsizetype, MaxUnrolled> On;
    int OnCount = 0;
    int Offset = 0;
    for (std::size_t D = 0; D < Pattern.size(); ++D) {
      for (int K = 0; K < Pattern[D]; ++K, ++Offset)
        if (D % 2 == 0) On[std::size_t(OnCount++)] = qsizetype(Offset) * Along;
    }
    const qsizetype PeriodStep = qsizetype(PatternLength) * Along;
    for (; Last - First + 1 >= PatternLength; First += PatternLength, At += PeriodStep)
      for (int K = 0; K < OnCount; ++K) Pixels[At + On[std::size_t(K)]] = Color;
  }
  while (First <= Last) Dashes(Last + 1);
}
