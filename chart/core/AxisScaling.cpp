#include "chart/core/AxisScaling.h"

#include "chart/core/KorEngine.h"
#include "chart/core/KorException.h"
#include "chart/core/KorProcs.h"
#include "chart/core/Korconst.h"
#include "chart/core/TAxisGridPen.h"
#include "chart/core/TAxisItem.h"
#include "chart/core/TAxisItems.h"
#include "chart/core/TCanvas3D.h"
#include "chart/core/TChartAxes.h"
#include "chart/core/TChartAxis.h"
#include "chart/core/TChartAxisPen.h"
#include "chart/core/TChartAxisTitle.h"
#include "chart/core/TChartCustomAxes.h"
#include "chart/core/TChartHiddenPen.h"
#include "chart/core/TChartSeries.h"
#include "chart/core/TChartValueList.h"
#include "chart/core/TCustomAxisPanel.h"
#include "chart/core/TDarkGrayPen.h"
#include "chart/core/TKorFont.h"
#include "chart/core/TLabelsList.h"
#include "chart/core/TView3DOptions.h"

#include "platform/FormatSettings.h"
#include "platform/Rounding.h"
#include "platform/TCanvas.h"
#include "platform/TDateTime.h"
#include "platform/TFont.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <utility>

// The range, the value-to-pixel conversion and the label increment of
// TChartAxis, and the scale arithmetic they share with the label and
// drawing code.

namespace {

// Beyond this many steps the label-fitting loop gives up growing the
// increment: only logarithmic bases within a hair of 1 come near it.
constexpr int MaxIncrementSteps = 10000;
// Above this the ratio of range and increment is not rounded to a label
// count.
constexpr double MaxLabelCount = 2147483647.0;
// The date-time increment aims at no more steps than this before fitting.
constexpr double MaxDateTimeSteps = 1000000.0;
// The label increment is widened at most this many times to its widest
// label.
constexpr int MaxIncrementPasses = 8;

// -- batch conversion
//
// The loops below give exactly the pixels of the per-value conversions and
// are written so that the compiler vectorises them: plain conditional
// expressions (chained clamps keep g++ from if-converting the loop body),
// no calls, and the rounding before the clamps. Rounding first is exact
// because rounding to an integer is monotonic and the clamp limits are
// integers: a value beyond a limit rounds to the limit or beyond it. A
// backward axis multiplies the offset by -1, which negates it exactly, so
// that From + D * -1 is From - D to the last bit.

#if defined(__GNUC__) && !defined(__clang__) && defined(__x86_64__)
// Built twice, and the loader picks the four-lane form where the processor
// has it: the same operations in the same order (no fused multiply-add),
// so the same pixels, in half the time.
#define KOR_WIDE_LOOP __attribute__((target_clones("avx2", "default")))
#else
#define KOR_WIDE_LOOP
#endif

// Nearest integer, ties to even, as Round does inside the int range;
// values beyond +-2^51 come out beyond +-2^50, which is all the clamps
// after it need.
inline double RoundToEven(double Value) {
  constexpr double Shift = 6755399441055744.0;  // 1.5 * 2^52
  return (Value + Shift) - Shift;
}

// NaN stays NaN.
inline double ClampTo(double Value, double Low, double High) {
  const double AboveLow = Value < Low ? Low : Value;
  return AboveLow > High ? High : AboveLow;
}

// PixelOf(Base + Sign * D), D = (Value - Minimum) * Scale, Sign +-1: the
// position rounded (ties to even) within +-KorMaxPixelPos; NaN gives
// NaNPixel.
KOR_WIDE_LOOP
void ClampedPixels(const double* Values, int Count, double Minimum, double Scale, double Sign,
                   int Base, int NaNPixel, int* Pixels) {
  constexpr double Limit = KorMaxPixelPos;
  const double From = Base;
  const double NaNAt = NaNPixel;
  for (int I = 0; I < Count; ++I) {
    const double Position = From + (Values[I] - Minimum) * Scale * Sign;
    const double Pixel = ClampTo(RoundToEven(Position), -Limit, Limit);
    Pixels[I] = static_cast<int>(Pixel != Pixel ? NaNAt : Pixel);
  }
}

// OffsetPixel(Base, Sign * D), D as above, for Base within
// +-KorMaxPixelPos: the offset rounded (ties to even) and added to Base,
// kept within +-KorMaxPixelPos; NaN gives NaNPixel. OffsetPixel saturates
// the offset at the int range before adding; with such a Base an offset
// beyond the int range puts the sum beyond the limits either way, so the
// loop need not. The sums of whole numbers below 2^52 are exact.
KOR_WIDE_LOOP
void OffsetPixels(const double* Values, int Count, double Minimum, double Scale, double Sign,
                  int Base, int NaNPixel, int* Pixels) {
  constexpr double Limit = KorMaxPixelPos;
  const double From = Base;
  const double NaNAt = NaNPixel;
  for (int I = 0; I < Count; ++I) {
    const double Offset = (Values[I] - Minimum) * Scale * Sign;
    const double Pixel = ClampTo(From + RoundToEven(Offset), -Limit, Limit);
    Pixels[I] = static_cast<int>(Pixel != Pixel ? NaNAt : Pixel);
  }
}

}  // namespace

namespace AxisScaling {

double TruncSteps(double Value, double Step) {
  const double Q = Value / Step;
  const double Nearest = std::nearbyint(Q);
  if (std::fabs(Q - Nearest) <= StepTolerance * std::max(1.0, std::fabs(Q))) return Nearest;
  return std::trunc(Q);
}

double ClampToPixelRange(double Value) {
  return std::clamp(Value, -static_cast<double>(KorMaxPixelPos),
                    static_cast<double>(KorMaxPixelPos));
}

int CountPowers(double Start, double Base, double Low, double High) {
  int Count = 0;
  double T = Start;
  for (int K = 0; K < 10000 && T <= High; ++K) {
    if (T >= Low) ++Count;
    T = Start * std::pow(Base, K + 1);
  }
  return Count;
}

int CountSteps(double Start, double Step, double Low, double High) {
  if (!(Step > 0) || !std::isfinite(Step)) return 0;
  const double First = std::max(0.0, std::ceil((Low - Start) / Step));
  const double Last = std::floor((High - Start) / Step);
  return Last < First ? 0 : Last - First >= 1 ? 2 : 1;
}

double RoundLabelStep(double Low, double High, int Fit) {
  const double Range = High - Low;
  double Step = KorNextStep(Range / (Fit + 1));
  while (Round(Range / Step) > Fit) Step = KorNextStep(Step);
  auto Multiples = [&](double S) {
    return std::floor(High / S + StepTolerance) - std::ceil(Low / S - StepTolerance) + 1;
  };
  // Each 1, 2, 5 step down is a half or two fifths of the one before.
  for (int Down = 0; Down < 64 && Multiples(Step) < 2; ++Down) {
    const double Mantissa = Step / std::pow(10.0, std::floor(std::log10(Step)));
    Step *= Mantissa > 4.5 ? 0.4 : 0.5;
  }
  return Step;
}

}  // namespace AxisScaling

double KorNextStep(double Value) {
  if (std::isnan(Value) || Value <= 0) return MinAxisIncrement;
  if (std::isinf(Value)) return 1;
  // The power of ten P with P <= Value < 10 P; the candidates are compared
  // with Value itself, so the result is above Value even where scaling by
  // ten is inexact (a result equal to Value would stall the growing of
  // label increments).
  double Decade = std::pow(10.0, std::floor(std::log10(Value)));
  while (Decade > Value) Decade /= 10;
  if (!(Decade > 0)) Decade = std::numeric_limits<double>::denorm_min();
  while (Decade * 10 <= Value) Decade *= 10;
  for (double Factor : {2.0, 5.0}) {
    if (Factor * Decade > Value) return Factor * Decade;
  }
  return 10 * Decade;
}

// -- range operations

double TChartAxis::DataMinimum() const {
  return FParentChart == nullptr ? 0 : FParentChart->InternalMinMax(this, true, FHorizontal);
}

double TChartAxis::DataMaximum() const {
  return FParentChart == nullptr ? 0 : FParentChart->InternalMinMax(this, false, FHorizontal);
}

void TChartAxis::CalcMinMax(double& AMin, double& AMax) const {
  AMin = FAutomatic || FAutomaticMinimum ? DataMinimum() : FMinimumValue;
  AMax = FAutomatic || FAutomaticMaximum ? DataMaximum() : FMaximumValue;
}

void TChartAxis::AdjustMaxMin() {
  // The start of every pass over the axes: the date-time flag is taken
  // here as well, so that increments are right before the labels are laid
  // out.
  FIsDateTime = IsDateTime();
  CalcMinMax(FMinimumValue, FMaximumValue);
  FIMaximum = FMaximumValue;
  FIMinimum = FMinimumValue;
  InternalCalcRange();
}

void TChartAxis::AdjustMaxMinRect(const TRect& Rect) {
  const int OldStart = FIStartPos;
  const int OldEnd = FIEndPos;
  const int StartMargin = FHorizontal ? Rect.Left : Rect.Top;
  const int EndMargin = FHorizontal ? Rect.Right : Rect.Bottom;
  FIStartPos = OldStart + StartMargin;
  FIEndPos = OldEnd - EndMargin;
  FIAxisSize = FIEndPos - FIStartPos;
  // Margins that leave no pixel of the axis cannot be kept: the range
  // stays rather than collapsing to a single value.
  const bool Room = FIAxisSize >= 1;
  const double V1 = Room ? CalcPosPoint(OldStart) : 0;
  const double V2 = Room ? CalcPosPoint(OldEnd) : 0;
  InternalCalcPositions();
  if (!Room) return;
  FIMaximum = V1;
  FIMinimum = V2;
  if (FIMinimum > FIMaximum) std::swap(FIMinimum, FIMaximum);
  InternalCalcRange();
}

void TChartAxis::InternalCalcPositions() {
  int Origin = 0;
  int Length = 0;
  if (FParentChart != nullptr) {
    if (FIsDepthAxis) {
      Length = FParentChart->GetDepth3D();
    } else if (FHorizontal) {
      Origin = FParentChart->GetPlotRect().Left;
      Length = FParentChart->GetPlotWidth();
    } else {
      Origin = FParentChart->GetPlotRect().Top;
      Length = FParentChart->GetPlotHeight();
    }
  }
  FIStartPos = Origin + Round(Length * 0.01 * FStartPosition);
  FIEndPos = Origin + Round(Length * 0.01 * FEndPosition);
  RecalcSizeCenter();
}

void TChartAxis::RecalcSizeCenter() {
  FIAxisSize = FIEndPos - FIStartPos;
  FICenterPos = Div(FIStartPos + FIEndPos, 2);
  InternalCalcRange();
}

void TChartAxis::InternalCalcRange() {
  FIRange = FIMaximum - FIMinimum;
  FRangeZero = FIRange == 0;
  FAxisScale = FRangeZero ? 0 : FIAxisSize / FIRange;
  if (FLogarithmic) {
    // Positions use natural logarithms whatever the labels' base is.
    FLogMin = FIMinimum > 0 ? std::log(FIMinimum) : 0;
    FLogMax = FIMaximum > 0 ? std::log(FIMaximum) : 0;
    FLogRange = FLogMax - FLogMin;
    FLogScale = FLogRange == 0 ? 0 : FIAxisSize / FLogRange;
  }
  FIZPos = CalcZPos();
}

void TChartAxis::Scroll(double Offset, bool CheckLimits) {
  if (CheckLimits) {
    const bool Allowed = (Offset > 0 && DataMaximum() > FMaximumValue) ||
                         (Offset < 0 && DataMinimum() < FMinimumValue);
    if (!Allowed) return;
  }
  FAutomatic = false;
  FAutomaticMinimum = false;
  FAutomaticMaximum = false;
  FMaximumValue += Offset;
  FMinimumValue += Offset;
  InvalidateChart();
}

bool TChartAxis::FastCalc() const {
  return FParentChart != nullptr && FParentChart->GetAxesList().GetFastCalc();
}

void TChartAxis::SetCalcPosValue() {
  if (FIsDepthAxis) {
    FCalcXPosValue = &TChartAxis::CalcDepthPosValue;
    FCalcYPosValue = &TChartAxis::CalcDepthPosValue;
  } else if (FLogarithmic) {
    FCalcXPosValue = &TChartAxis::CalcXPosValueLog;
    FCalcYPosValue = &TChartAxis::CalcYPosValueLog;
  } else if (FastCalc()) {
    FCalcXPosValue = &TChartAxis::CalcXPosValuePlain;
    FCalcYPosValue = &TChartAxis::CalcYPosValuePlain;
  } else {
    FCalcXPosValue = &TChartAxis::CalcXPosValueClamped;
    FCalcYPosValue = &TChartAxis::CalcYPosValueClamped;
  }
  FCalcPosValue = FHorizontal ? FCalcXPosValue : FCalcYPosValue;
}

// -- conversion

TAxisMapping TChartAxis::GetMapping() const {
  return {FCalcXPosValue, FCalcYPosValue, FRangeZero, FInverted, FICenterPos, FIStartPos, FIEndPos,
          FIMinimum,      FIMaximum,      FAxisScale, FLogRange, FLogScale,   FLogMin,    FLogMax};
}

void TChartAxis::CalcXPosValues(const double* Values, int Count, int* Pixels) const {
  CalcPosValues(FCalcXPosValue, Values, Count, Pixels);
}

void TChartAxis::CalcYPosValues(const double* Values, int Count, int* Pixels) const {
  CalcPosValues(FCalcYPosValue, Values, Count, Pixels);
}

void TChartAxis::CalcPosValues(TAxisCalcPos Calc, const double* Values, int Count,
                               int* Pixels) const {
  const double Min = FIMinimum;
  const double Scale = FAxisScale;
  const int Start = FIStartPos;
  const int End = FIEndPos;
  // +1: pixels grow with the value from Start; -1: they fall from End.
  const double Forward = 1;
  const double Backward = -1;
  const bool Vertical =
      Calc == &TChartAxis::CalcYPosValueClamped || Calc == &TChartAxis::CalcYPosValuePlain;
  const bool Growing = FInverted == Vertical;
  const double Sign = Growing ? Forward : Backward;
  const int Base = Growing ? Start : End;
  if (FRangeZero || Count <= 0) {
    // Every value maps to the centre; the per-value loop below says so.
  } else if (Calc == &TChartAxis::CalcXPosValueClamped ||
             Calc == &TChartAxis::CalcYPosValueClamped) {
    ClampedPixels(Values, Count, Min, Scale, Sign, Base, Start, Pixels);
    return;
  } else if ((Calc == &TChartAxis::CalcXPosValuePlain || Calc == &TChartAxis::CalcYPosValuePlain) &&
             std::abs(Base) <= KorMaxPixelPos) {
    OffsetPixels(Values, Count, Min, Scale, Sign, Base, Start, Pixels);
    return;
  }
  for (int I = 0; I < Count; ++I) Pixels[I] = (this->*Calc)(Values[I]);
}

int TChartAxis::PixelOf(double Position) const {
  if (std::isnan(Position)) return FIStartPos;
  return Round(AxisScaling::ClampToPixelRange(Position));
}

int TChartAxis::OffsetPixel(int Base, double Offset) const {
  if (std::isnan(Offset)) return FIStartPos;
  // Round saturates at the int range, and the sum cannot overflow in 64
  // bits.
  const long long Pixel = static_cast<long long>(Base) + Round(Offset);
  return static_cast<int>(std::clamp<long long>(Pixel, -KorMaxPixelPos, KorMaxPixelPos));
}

int TChartAxis::CalcXPosValuePlain(double Value) const {
  if (FRangeZero) return FICenterPos;
  const double D = (Value - FIMinimum) * FAxisScale;
  return FInverted ? OffsetPixel(FIEndPos, -D) : OffsetPixel(FIStartPos, D);
}

int TChartAxis::CalcYPosValuePlain(double Value) const {
  if (FRangeZero) return FICenterPos;
  const double D = (Value - FIMinimum) * FAxisScale;
  return FInverted ? OffsetPixel(FIStartPos, D) : OffsetPixel(FIEndPos, -D);
}

int TChartAxis::CalcXPosValueClamped(double Value) const {
  if (FRangeZero) return FICenterPos;
  const double D = (Value - FIMinimum) * FAxisScale;
  return PixelOf(FInverted ? FIEndPos - D : FIStartPos + D);
}

int TChartAxis::CalcYPosValueClamped(double Value) const {
  if (FRangeZero) return FICenterPos;
  const double D = (Value - FIMinimum) * FAxisScale;
  return PixelOf(FInverted ? FIStartPos + D : FIEndPos - D);
}

int TChartAxis::CalcXPosValueLog(double Value) const {
  if (FLogRange == 0) return FICenterPos;
  if (Value <= 0) return FInverted ? FIEndPos : FIStartPos;
  const double LogValue = std::log(Value);
  const double D = FLogScale * (FInverted ? FLogMax - LogValue : LogValue - FLogMin);
  return OffsetPixel(FIStartPos, D);
}

int TChartAxis::CalcYPosValueLog(double Value) const {
  if (FLogRange == 0) return FICenterPos;
  if (Value <= 0) return FInverted ? FIStartPos : FIEndPos;
  const double LogValue = std::log(Value);
  const double D = FLogScale * (FInverted ? FLogMax - LogValue : LogValue - FLogMin);
  return OffsetPixel(FIEndPos, -D);
}

int TChartAxis::CalcDepthPosValue(double Value) const {
  if (FRangeZero) return FICenterPos;
  return PixelOf(FInverted ? FAxisScale * (FIMaximum - Value) : (Value - FIMinimum) * FAxisScale);
}

int TChartAxis::CalcSizeValue(double Value) const {
  if (!(Value > 0)) return 0;
  double Size = 0;
  if (FLogarithmic) {
    if (FLogRange != 0) Size = std::log(Value) * FLogScale;
  } else if (!FRangeZero) {
    Size = Value * FAxisScale;
  }
  return std::isnan(Size) ? 0 : Round(AxisScaling::ClampToPixelRange(Size));
}

double TChartAxis::CalcPosPoint(int Value) const {
  // The start (top of a vertical axis, left of a horizontal one) holds the
  // minimum of a horizontal and the maximum of a vertical axis; inverting
  // swaps them. The ends are returned as they are, so that a mouse on the
  // axis end reads the range end exactly.
  const bool StartIsMinimum = FHorizontal != FInverted;
  const double AtStart = StartIsMinimum ? FIMinimum : FIMaximum;
  const double AtEnd = StartIsMinimum ? FIMaximum : FIMinimum;
  const double Along = FInverted ? FIEndPos - Value : Value - FIStartPos;
  if (FLogarithmic) {
    if (Value == FIStartPos) return AtStart;
    if (Value == FIEndPos) return AtEnd;
    if (FLogRange == 0 || FIAxisSize == 0) return FIMinimum;
    const double D = Along * FLogRange / FIAxisSize;
    return FHorizontal ? std::exp(FLogMin + D) : std::exp(FLogMax - D);
  }
  if (FIAxisSize < 1) return 0;
  if (Value == FIStartPos) return AtStart;
  if (Value == FIEndPos) return AtEnd;
  const double D = Along * FIRange / FIAxisSize;
  return FHorizontal ? FIMinimum + D : FIMaximum - D;
}

// -- increments

bool TChartAxis::SeriesAlongAxis(const TChartSeries& Series) const {
  return Series.GetYMandatory() == FHorizontal;
}

bool TChartAxis::HasSeriesWithAtMost(int MaxPoints) const {
  if (FParentChart == nullptr) return false;
  for (int I = 0; I < FParentChart->SeriesCount(); ++I) {
    const TChartSeries* S = FParentChart->GetSeries(I);
    if (S->GetActive() && S->AssociatedToAxis(this) && SeriesAlongAxis(*S) &&
        S->Count() <= MaxPoints)
      return true;
  }
  return false;
}

double TChartAxis::RoundLogPower(double Value) const {
  // Rounded in floating point (ties to even): the power may lie far outside
  // the int range for bases close to 1.
  return std::pow(FLogarithmicBase, std::nearbyint(std::log(Value) / std::log(FLogarithmicBase)));
}

double TChartAxis::CalcLabelsIncrement(int MaxNumLabels) const {
  if (MaxNumLabels < 1) return FIsDateTime ? DateTimeStep[dtOneMicroSecond] : MinAxisIncrement;
  if (FIsDateTime) return CalcDateTimeIncrement(MaxNumLabels);
  double Step = 0;
  if (FDesiredIncrement > 0) {
    Step = FDesiredIncrement;
  } else if (FRangeZero || std::isnan(FIRange)) {
    Step = 1;
  } else {
    Step = std::fabs(FIRange) / (MaxNumLabels + 1.0);
    if (FLogarithmic) Step = RoundLogPower(Step);
    // Index axes step by whole points.
    if (FIRange >= 1 && HasSeriesWithAtMost(MaxNumLabels)) Step = std::max(Step, 1.0);
  }
  // A base below 1 grows the increment by its inverse.
  const double LogGrowth = std::max(FLogarithmicBase, 1 / FLogarithmicBase);
  auto Grow = [&](double T) { return FLogarithmic ? T * LogGrowth : KorNextStep(T); };
  // Without a range there is nothing to fit the labels into.
  if (FLabelsSeparation > 0 && !std::isnan(FIRange)) {
    int Count = MaxNumLabels + 1;
    for (int Steps = 0; Steps < MaxIncrementSteps; ++Steps) {
      const double Quotient = FIRange / Step;
      if (std::fabs(Quotient) < MaxLabelCount) {
        Count = Round(Quotient);
        if (Count > MaxNumLabels) Step = Grow(Step);
      } else {
        Step = Grow(Step);
      }
      if (Count <= MaxNumLabels || Step > FIRange || std::isinf(Step)) break;
    }
  }
  if (std::isinf(Step)) return FIRange;
  // No increment that is not a positive number leaves this function.
  return Step > MinAxisIncrement ? Step : MinAxisIncrement;
}

double TChartAxis::CalcDateTimeIncrement(int MaxNumLabels) const {
  const double Smallest = DateTimeStep[dtOneMicroSecond];
  double Step = std::max(Smallest, FDesiredIncrement);
  if (Step > 0 && MaxNumLabels > 0) {
    if (FIRange / Step > MaxDateTimeSteps) Step = FIRange / MaxDateTimeSteps;
    for (;;) {
      // Round saturates and gives 0 for NaN, so no range can keep this
      // loop going once the step has outgrown it.
      const int Count = Round(FIRange / Step);
      if (Count <= MaxNumLabels) break;
      if (Step >= DateTimeStep[dtOneYear])
        Step *= 2;
      else if (Step >= DateTimeStep[dtOneSecond])
        Step = NextDateTimeStep(Step);
      else
        Step = KorNextStep(Step);
    }
  }
  return std::max(Smallest, Step);
}

bool TChartAxis::LabelsAlongAxis() const {
  const bool Upright = FLabelsAngle == 90 || FLabelsAngle == 270;
  const bool Flat = FLabelsAngle == 0 || FLabelsAngle == 180;
  return FHorizontal ? !Upright : !Flat;
}

int TChartAxis::InternalLabelSize(double Value, bool IsWidth) const {
  if (FParentChart == nullptr) return 0;
  TCanvas3D& Canvas = FParentChart->GetPanelCanvas();
  Canvas.AssignFont(GetLabelsFont());
  int Lines = 1;
  const int Width = FParentChart->MultiLineTextWidth(LabelValue(Value), Lines);
  return IsWidth ? Width : Canvas.TextHeight(QStringLiteral("W")) * Lines;
}

int TChartAxis::LabelWidth(double Value) const {
  return InternalLabelSize(Value, true);
}

int TChartAxis::LabelHeight(double Value) const {
  return InternalLabelSize(Value, false);
}

double TChartAxis::CalcIncrement() {
  if (FParentChart == nullptr) return CalcXYIncrement(0);
  FParentChart->GetPanelCanvas().AssignFont(GetLabelsFont());
  auto Extent = [this](double Value) { return LabelExtent(LabelValue(Value)); };
  int Size = std::max(Extent(FIMaximum), Extent(FIMinimum));
  if (FDesiredIncrement != 0) {
    Size = std::max(Size, Extent(FIMaximum - FDesiredIncrement));
    Size = std::max(Size, Extent(FIMinimum + FDesiredIncrement));
  } else {
    Size = std::max(Size, Extent((FIMaximum + FIMinimum) * 0.5));
  }
  double Result = CalcXYIncrement(Size);
  // The ends and the middle need not be the longest labels ("0.05"
  // between "0" and "1"): the increment grows until its widest label fits.
  for (int Pass = 0; Pass < MaxIncrementPasses; ++Pass) {
    const int Widest = WidestLabelExtent(Result);
    if (Widest <= Size) break;
    Size = Widest;
    Result = CalcXYIncrement(Size);
  }
  if (FLabelsAlternate) Result /= FLogarithmic ? FLogarithmicBase : 2;
  return Result;
}

int TChartAxis::LabelExtent(const QString& Text) const {
  int Lines = 1;
  const int Width = FParentChart->MultiLineTextWidth(Text, Lines);
  const int Height = FParentChart->GetPanelCanvas().TextHeight(QStringLiteral("W")) * Lines;
  if (FLabelsAngle % 90 == 0) return LabelsAlongAxis() ? Width : Height;
  // A slanted label next to its neighbour: they clear each other either
  // side by side (parallel, a line height apart across the text) or one
  // past the other along the axis. Never less than the label's width.
  const double Angle = (FHorizontal ? FLabelsAngle : 90 - FLabelsAngle) * KorPiStep;
  const double Sin = std::fabs(std::sin(Angle));
  const double Cos = std::fabs(std::cos(Angle));
  const double Apart = std::min(Height / Sin, Width * Cos + Height * Sin);
  return std::max(Width, static_cast<int>(std::ceil(Apart)));
}

int TChartAxis::WidestLabelExtent(double AIncrement) {
  // Logarithmic labels are powers, whose ends are the longest; they also
  // keep apart as they are drawn.
  if (FParentChart == nullptr || (FLogarithmic && FDesiredIncrement == 0)) return 0;
  if (!(AIncrement > 0)) return 0;
  const double Start =
      FRoundFirstLabel ? AxisScaling::TruncSteps(FIMaximum, AIncrement) * AIncrement : FIMaximum;
  const double Steps = (Start - FIMinimum) / AIncrement;
  if (!(Steps >= 0 && Steps < AxisScaling::MaxMeasuredLabels)) return 0;
  FParentChart->GetPanelCanvas().AssignFont(GetLabelsFont());
  const double Tolerance = AIncrement * AxisScaling::StepTolerance;
  int Result = 0;
  for (int K = 0; K <= static_cast<int>(Steps + AxisScaling::StepTolerance); ++K) {
    double Value = Start - K * AIncrement;
    if (std::fabs(Value) < Tolerance) Value = 0;
    Result = std::max(Result, LabelExtent(LabelValue(Value)));
  }
  return Result;
}

double TChartAxis::CalcXYIncrement(int MaxLabelSize) const {
  int Labels = 1;
  if (MaxLabelSize > 0) {
    const int Room = FLabelsSeparation > 0
                         ? MaxLabelSize + Round(FLabelsSeparation * 0.01 * MaxLabelSize)
                         : MaxLabelSize;
    Labels = Round(static_cast<double>(FIAxisSize) / Room);
  }
  return CalcLabelsIncrement(Labels);
}

bool TChartAxis::IsDateTime() const {
  if (FParentChart == nullptr) return false;
  for (int I = 0; I < FParentChart->SeriesCount(); ++I) {
    const TChartSeries* S = FParentChart->GetSeries(I);
    if (S->GetActive() && S->AssociatedToAxis(this)) {
      const TChartValueList* List = S->ValueListOfAxis(this);
      return List != nullptr && List->GetDateTime();
    }
  }
  return false;
}

void TChartAxis::IncDecDateTime(bool Increment, double& Value, double AnIncrement,
                                int tmpWhichDateTime) const {
  // Asked of the series, not of the last drawing: functions step through
  // periods before the chart has ever been painted.
  const bool Calendar = FExactDateTime && tmpWhichDateTime >= dtHalfMonth &&
                        tmpWhichDateTime <= dtOneYear && IsDateTime();
  const TDateTimeStep Which = tmpWhichDateTime >= 0 && tmpWhichDateTime < dtNone
                                  ? static_cast<TDateTimeStep>(tmpWhichDateTime)
                                  : dtNone;
  KorDateTimeIncrement(Calendar, Increment, Value, AnIncrement, Which);
}
