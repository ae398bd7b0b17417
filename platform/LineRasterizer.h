#pragma once

#include <QPoint>
#include <QRect>
#include <QtGlobal>

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <vector>

// One-pixel lines as device pixels: the line rule, its steps along a dash
// pattern, and dashed rows and columns written straight into 32-bit pixels.

// The one-pixel line rule shared by the painter stroker and the direct
// one: the line from A towards B takes Major steps along its longer axis (B
// itself excluded), and step I lies Offset(I) pixels from A along the
// shorter axis, rounded to nearest with halves away from A. Coordinates
// are whole device ints, so Major and AbsMinor reach 2^32 and their
// products need 128 bits.
struct TLineRule {
  using TWide = __int128;

  TLineRule(const QPoint& A, const QPoint& B) {
    const std::int64_t DX = std::int64_t(B.x()) - A.x();
    const std::int64_t DY = std::int64_t(B.y()) - A.y();
    Major = std::max(std::abs(DX), std::abs(DY));
    XMajor = std::abs(DX) >= std::abs(DY);
    const std::int64_t Minor = XMajor ? DY : DX;
    AbsMinor = std::abs(Minor);
    MajorStep = (XMajor ? DX : DY) > 0 ? 1 : -1;
    MinorStep = Minor < 0 ? -1 : 1;
    StartMajor = XMajor ? A.x() : A.y();
    StartMinor = XMajor ? A.y() : A.x();
  }

  // Offset(I) = (2 I AbsMinor + Major) div (2 Major).
  std::int64_t Offset(std::int64_t I) const {
    return static_cast<std::int64_t>((TWide(2) * I * AbsMinor + Major) / (TWide(2) * Major));
  }
  QPoint Pixel(std::int64_t I) const {
    const std::int64_t M = StartMajor + I * MajorStep;
    const std::int64_t N = StartMinor + Offset(I) * MinorStep;
    return XMajor ? QPoint(int(M), int(N)) : QPoint(int(N), int(M));
  }

  // Narrows [First, Last] to the steps whose major coordinate lies in
  // [Low, High].
  void LimitMajor(std::int64_t Low, std::int64_t High, std::int64_t& First,
                  std::int64_t& Last) const {
    First = std::max(First, MajorStep > 0 ? Low - StartMajor : StartMajor - High);
    Last = std::min(Last, MajorStep > 0 ? High - StartMajor : StartMajor - Low);
  }

  // Narrows [First, Last] to the steps whose minor coordinate lies in
  // [Low, High]. The offset never falls as I grows, so each bound is one
  // division: Offset(I) >= K exactly when 2 I AbsMinor >= 2 Major K - Major,
  // and Offset(I) <= K exactly when 2 I AbsMinor <= 2 Major K + Major - 1.
  void LimitMinor(std::int64_t Low, std::int64_t High, std::int64_t& First,
                  std::int64_t& Last) const {
    const std::int64_t KLow = MinorStep > 0 ? Low - StartMinor : StartMinor - High;
    const std::int64_t KHigh = MinorStep > 0 ? High - StartMinor : StartMinor - Low;
    if (KHigh < 0 || (AbsMinor == 0 && KLow > 0)) {
      Last = First - 1;
      return;
    }
    if (AbsMinor == 0) return;
    const TWide TwoMinor = TWide(2) * AbsMinor;
    if (KLow > 0) {
      const TWide Need = TWide(2) * Major * KLow - Major;
      First = std::max<TWide>(First, (Need + TwoMinor - 1) / TwoMinor);
    }
    const TWide Allow = (TWide(2) * Major * KHigh + Major - 1) / TwoMinor;
    if (Allow < Last) Last = static_cast<std::int64_t>(Allow);
  }

  std::int64_t Major = 0;  // 0: the line has no pixels
  std::int64_t AbsMinor = 0;
  bool XMajor = true;
  int MajorStep = 1;
  int MinorStep = 1;
  std::int64_t StartMajor = 0;
  std::int64_t StartMinor = 0;
};

// The pattern entry after Dash (below Count): a comparison where a
// division would cost more than writing the pixels of a short dash.
inline std::size_t NextDash(std::size_t Dash, std::size_t Count) {
  return Dash + 1 == Count ? 0 : Dash + 1;
}

// Pixels of a one-pixel line from A towards B, B itself excluded, each
// given to Emit(pixel, on the dash pattern). StylePos carries the pattern
// position from one segment to the next. Only the steps whose major
// coordinate lies in Bounds are produced (the same pixels as without the
// limit), so far away end points cost nothing.
template <class TEmit>
void RasterizeLine(const QPoint& A, const QPoint& B, const QRect& Bounds,
                   const std::vector<int>& Pattern, int PatternLength, std::int64_t& StylePos,
                   TEmit Emit) {
  const TLineRule Line(A, B);
  if (Line.Major == 0) return;
  std::int64_t First = 0;
  std::int64_t Last = Line.Major - 1;
  if (Line.XMajor)
    Line.LimitMajor(Bounds.left(), Bounds.right(), First, Last);
  else
    Line.LimitMajor(Bounds.top(), Bounds.bottom(), First, Last);
  // The pattern runs on over the whole line, also where it is cut off.
  const std::int64_t StyleStart = StylePos;
  StylePos += Line.Major;
  if (First > Last) return;
  // Offset(I) and the pattern position of step I are carried from one
  // step to the next instead of divided out for each pixel.
  const std::int64_t TwoMajor = 2 * Line.Major;
  const std::int64_t TwoMinor = 2 * Line.AbsMinor;
  const TLineRule::TWide Start = TLineRule::TWide(TwoMinor) * First + Line.Major;
  std::int64_t Offset = static_cast<std::int64_t>(Start / TwoMajor);
  std::int64_t Remainder = static_cast<std::int64_t>(Start % TwoMajor);
  // Within the pattern: the entry Dash, Into pixels into it.
  std::size_t Dash = 0;
  std::int64_t Into = PatternLength > 0 ? (StyleStart + First) % PatternLength : 0;
  auto SkipWholeEntries = [&] {
    while (Into >= Pattern[Dash]) {
      Into -= Pattern[Dash];
      Dash = NextDash(Dash, Pattern.size());
    }
  };
  if (PatternLength > 0) SkipWholeEntries();
  for (std::int64_t I = First; I <= Last; ++I) {
    const std::int64_t M = Line.StartMajor + I * Line.MajorStep;
    const std::int64_t N = Line.StartMinor + Offset * Line.MinorStep;
    const QPoint P = Line.XMajor ? QPoint(int(M), int(N)) : QPoint(int(N), int(M));
    Emit(P, Dash % 2 == 0);
    Remainder += TwoMinor;
    if (Remainder >= TwoMajor) {
      Remainder -= TwoMajor;
      ++Offset;
    }
    if (PatternLength > 0) {
      ++Into;
      SkipWholeEntries();
    }
  }
}

// The on pixels of a dashed one-pixel line from A towards B (B excluded)
// along a row or a column that lie inside Clip (inside the image), as
// RasterizeLine gives them, written a dash at a time: grid lines are long
// and every pixel of them would otherwise be stepped through the pattern.
// StylePos moves on by the whole line, as there.
void WriteStraightDashes(quint32* Pixels, qsizetype Stride, const QPoint& A, const QPoint& B,
                         const QRect& Clip, const std::vector<int>& Pattern, int PatternLength,
                         std::int64_t& StylePos, quint32 Color);
