/*
 * Measures and draws an axis's labels: value labels, point and mark texts, custom items and series
 * titles on a depth axis. CalcRect reserves room before drawing: it either shrinks the chart
 * rectangle (title outermost, then labels, then wall and ticks) or only records positions outward
 * from the axis line, and it sets FIsDateTime and FPosLabels for the drawing pass. DrawLabels then
 * picks a style and hands off to one drawing path (items, application values, stepped values,
 * logarithmic powers, point labels or depth titles), and every path places text through
 * DrawThisLabel. Overlap state (FHasPreviousLabel, FPreviousLabelPos, FPreviousLabelHalf) and
 * alternate-row state (FLabelCount, FAlternateWidth) live in the axis, and DrawLabels resets them
 * at the start of each pass.
 */
#include "chart/core/AxisLabelPlacement.h"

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
#include "platform/ScopeGuard.h"
#include "platform/TCanvas.h"
#include "platform/TDateTime.h"
#include "platform/TFont.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <utility>

// The labels of TChartAxis: their texts and style, the room they take at
// the side of the chart rectangle, and which of them are drawn where.

namespace {

// The application gives at most this many labels.
constexpr int MaxApplicationLabels = 2000;
// Values the application gives may stray this far outside the range.
constexpr double ApplicationLabelTolerance = 1e-7;

}  // namespace

namespace AxisLabelPlacement {

// Relies on the step constants from dtHalfMonth to dtOneYear being contiguous, so a range check
// finds the calendar steps.
bool IsCalendarStep(int Which) {
  return Which >= dtHalfMonth && Which <= dtOneYear;
}

}  // namespace AxisLabelPlacement

using AxisLabelPlacement::IsCalendarStep;
using AxisLabelPlacement::MaxLabelSteps;

// Date-time axes use FDateTimeFormat, or a default chosen from the range when it is empty; other
// axes use FAxisValuesFormat. The event receives a null series and index -1, which marks a value
// label rather than a point label.
QString TChartAxis::LabelValue(double Value) const {
  QString Text;
  if (FIsDateTime) {
    // A negative date-time leaves the text empty, though the event below may still fill it.
    if (Value >= 0) {
      const QString Picture =
          FDateTimeFormat.isEmpty() ? DateTimeDefaultFormat(FIRange) : FDateTimeFormat;
      Text = FormatDateTime(Picture, Value);
    }
  } else {
    Text = FormatFloat(FAxisValuesFormat, Value);
  }
  // The event may change the axis through Sender; the text itself is
  // what this query answers.
  if (FParentChart != nullptr && FParentChart->OnGetAxisLabel)
    FParentChart->OnGetAxisLabel(const_cast<TChartAxis*>(this), nullptr, -1, Text);
  // Every space becomes a line break, so "12 kg" is drawn as two lines.
  if (FLabelsMultiLine) Text.replace(QLatin1Char(' '), KorLineSeparator);
  return Text;
}

TAxisLabelStyle TChartAxis::CalcLabelStyle() const {
  // An explicit style wins; only talAuto is worked out from the series.
  return FLabelStyle == talAuto ? InternalCalcLabelStyle() : FLabelStyle;
}

TAxisLabelStyle TChartAxis::InternalCalcLabelStyle() const {
  // The automatic style is never talMark: it is talText, talValue or talNone.
  if (FParentChart == nullptr) return talNone;
  bool Bound = false;
  for (int I = 0; I < FParentChart->SeriesCount(); ++I) {
    const TChartSeries* S = FParentChart->GetSeries(I);
    if (!S->GetActive() || !S->AssociatedToAxis(this)) continue;
    Bound = true;
    // A series bound to the axis but not running along it still turns the result into talValue
    // rather than talNone.
    if (!SeriesAlongAxis(*S)) continue;
    // Only the label list's own slots can hold a label (it takes no memory
    // until a point has one), so series without labels cost nothing here.
    const TLabelsList& Labels = S->GetLabels();
    const int Labelled = std::min(S->Count(), Labels.Count());
    for (int Point = 0; Point < Labelled; ++Point)
      if (!Labels.GetLabel(Point).isEmpty()) return talText;
  }
  return Bound ? talValue : talNone;
}

// -- layout

int TChartAxis::InflateAxisPos(int Value, int Amount) const {
  // The sign moves the edge toward the plot: a bottom edge at 300 with Amount 30 goes to 270, and
  // a left edge at 10 goes to 40.
  if (FHorizontal) return FOtherSide ? Value + Amount : Value - Amount;
  return FOtherSide ? Value - Amount : Value + Amount;
}

// Only the edge on the axis's own side moves; the other three edges stay as they are.
void TChartAxis::InflateAxisRect(TRect& R, int Amount) const {
  if (FHorizontal) {
    if (FOtherSide)
      R.Top = InflateAxisPos(R.Top, Amount);
    else
      R.Bottom = InflateAxisPos(R.Bottom, Amount);
  } else if (FOtherSide) {
    R.Right = InflateAxisPos(R.Right, Amount);
  } else {
    R.Left = InflateAxisPos(R.Left, Amount);
  }
}

int TChartAxis::SizeTickAxis() const {
  // The line's width plus one pixel, plus the major tick length. For example, width 1 and ticks 4
  // give 6.
  int Result = FAxis->GetVisible() ? FAxis->GetWidth() + 1 : 0;
  if (FTicks->GetVisible()) Result += FTickLength;
  // Minor ticks share the band with major ticks, so they only raise the size to their own length,
  // never add to it.
  if (FMinorTicks->GetVisible()) Result = std::max(Result, FMinorTickLength);
  return Result;
}

int TChartAxis::SizeLabels() {
  const int Size = InternalCalcSize(GetLabelsFont(), FLabelsAngle, FLabelsSize, QString());
  // Alternating labels put every second label one row further out (see DrawThisLabel), so twice
  // the room is needed.
  return FLabelsAlternate ? 2 * Size : Size;
}

int TChartAxis::InternalCalcSize(TKorFont& Font, int Angle, int FixedSize, const QString& Text) {
  // A fixed size skips all measuring, even when there is no chart.
  if (FixedSize != 0) return FixedSize;
  if (FParentChart == nullptr) return 0;
  TCanvas3D& Canvas = FParentChart->GetPanelCanvas();
  Canvas.AssignFont(Font);
  const bool Upright = Angle == 90 || Angle == 270;
  const bool Flat = Angle == 0 || Angle == 180;
  // Text that reads along the axis direction (flat on a horizontal axis, upright on a vertical
  // one) needs only one line's height across the axis.
  if (FHorizontal ? Flat : Upright) return Canvas.TextHeight(QStringLiteral("W"));
  // Any other angle needs the text's width; an empty text stands for the widest axis label.
  if (Text.isEmpty()) return MaxLabelsWidth();
  int Lines = 1;
  return FParentChart->MultiLineTextWidth(Text, Lines);
}

int TChartAxis::MaxLabelsWidth() {
  if (FParentChart == nullptr) return 0;
  TCanvas3D& Canvas = FParentChart->GetPanelCanvas();
  int Result = 0;
  // Custom items replace the computed labels, so only their texts are measured, each in its own
  // font.
  if (FItems->Count() > 0) {
    for (const std::unique_ptr<TAxisItem>& Item : *FItems) {
      Canvas.AssignFont(Item->GetFont());
      int Lines = 1;
      Result = std::max(Result, FParentChart->MultiLineTextWidth(Item->GetText(), Lines));
    }
    return Result;
  }
  switch (CalcLabelStyle()) {
    case talValue: {
      double Low = FIMinimum;
      double High = FIMaximum;
      const double Step = CalcIncrement();
      // With rounded first labels, the labels start on multiples of the step, so those multiples
      // are measured rather than the raw ends.
      if ((FIsDateTime && FExactDateTime) || FRoundFirstLabel) {
        // Truncated in floating point: on an axis without pixels the
        // increment is tiny and the quotient far beyond any integer type.
        Low = std::trunc(FIMinimum / Step) * Step;
        High = std::trunc(FIMaximum / Step) * Step;
      }
      // The room is the formatted values', whatever the application
      // makes of them.
      TAxisOnGetLabel Event = std::move(FParentChart->OnGetAxisLabel);
      FParentChart->OnGetAxisLabel = nullptr;
      TScopeGuard Restore([this, &Event] { FParentChart->OnGetAxisLabel = std::move(Event); });
      Result = std::max(LabelWidth(Low), LabelWidth(High));
      // A label between the ends may be the widest ("6.5" beside "0" and
      // "7"); the room must hold it, or it runs into the title.
      const double Steps = (High - Low) / Step;
      if (!FLogarithmic && Steps >= 1 && Steps < AxisScaling::MaxMeasuredLabels) {
        for (int K = 1; K < static_cast<int>(Steps); ++K)
          Result = std::max(Result, LabelWidth(High - K * Step));
      }
      // One space's width is added as a margin between labels and title.
      return Result + Canvas.TextWidth(QStringLiteral(" "));
    }
    case talMark: return FParentChart->MaxMarkWidth();
    case talText: return FParentChart->MaxTextWidth();
    default: return 0;
  }
}

void TChartAxis::CalcRect(TRect& R, bool InflateChartRectangle) {
  FIsDateTime = IsDateTime();
  // Without inflation the rectangle is kept, and the positions run outward from the axis line. For
  // example, a bottom axis at 300 with a 6-pixel tick band and 14-pixel labels puts labels at 306
  // and the title at 320.
  if (!InflateChartRectangle) {
    // Outward is up for the top axis and left for the left axis.
    const int Outward = FHorizontal == FOtherSide ? -1 : 1;
    FPosAxis = ApplyPosition(GetRectangleEdge(R), R);
    FPosLabels = FPosAxis + Outward * SizeTickAxis();
    FPosTitle = FPosLabels + Outward * SizeLabels();
    return;
  }
  // A depth axis sets FPosTitle to the rectangle's side and FPosLabels to just past the tick band,
  // without moving any edge.
  if (FIsDepthAxis) {
    // A depth axis takes no room; its labels stand beside its line.
    FPosTitle = FOtherSide ? R.Right : R.Left;
    FPosLabels = GetRectangleEdge(R) + Outward() * SizeTickAxis();
  } else {
    // Without a visible caption, FPosTitle keeps whatever it held and the title takes no room.
    if (FTitle->GetVisible() && !FTitle->GetCaption().isEmpty()) {
      InflateAxisRect(R, InternalCalcSize(FTitle->GetFont(), FTitle->GetAngle(), FTitleSize,
                                          FTitle->GetCaption()));
      FPosTitle = GetRectangleEdge(R);
    }
    if (GetLabels()) {
      int Room = SizeLabels();
      // The axes list may adjust the labels' room through its CalcPosLabels hook before the
      // rectangle shrinks.
      if (FParentChart != nullptr && FParentChart->GetAxesList().CalcPosLabels)
        Room = FParentChart->GetAxesList().CalcPosLabels(this, Room);
      InflateAxisRect(R, Room);
      FPosLabels = GetRectangleEdge(R);
    }
    // The wall and ticks are taken last, so they lie nearest the plot, inside the labels and the
    // title.
    const int Wall = FParentChart != nullptr ? FParentChart->CalcWallSize(this) : 0;
    const int Ticks = Wall + SizeTickAxis();
    if (Ticks > 0) InflateAxisRect(R, Ticks);
  }
  // Both positions pass through ApplyPosition with the shrunk rectangle, as FPosAxis does in the
  // other mode.
  FPosTitle = ApplyPosition(FPosTitle, R);
  FPosLabels = ApplyPosition(FPosLabels, R);
}

// -- labels

void TChartAxis::DrawLabels() {
  // Resets the per-pass state read by LabelFits and DrawThisLabel, so no earlier draw affects
  // overlap or alternation.
  FLabelCount = 0;
  FHasPreviousLabel = false;
  FAlternateWidth = -1;
  TCanvas3D& C = FParentChart->GetPanelCanvas();
  // Label texts never fill their box: the background is the format's.
  C.SetBackMode(cbmTransparent);
  // Custom items replace every other kind of label.
  if (FItems->Count() > 0) {
    DrawItems();
    return;
  }
  const TAxisLabelStyle Style = CalcLabelStyle();
  if (Style == talNone) return;
  C.AssignFont(GetLabelsFont());
  const double Increment = CalcIncrement();
  C.AssignFont(GetLabelsFont());
  // The calendar step of a fixed increment on an exact date-time axis:
  // the step the increment names, or the first one not shorter than the
  // increment the labels need.
  int Which = dtNone;
  // Only a nonzero desired increment on an exact date-time axis names a calendar step; otherwise
  // Which stays dtNone.
  if (FIsDateTime && FExactDateTime && FDesiredIncrement != 0) {
    Which = FindDateTimeStep(FDesiredIncrement);
    if (Which != dtNone)
      while (Which < dtOneYear && Increment > DateTimeStep[Which]) ++Which;
  }
  // Written as negated comparisons so that a NaN increment or range also stops the pass. A
  // non-positive increment still passes when a calendar step is chosen.
  if (!(Increment > 0 || IsCalendarStep(Which)) || !(FIMaximum >= FIMinimum)) return;
  switch (Style) {
    case talValue:
      // On value axes, an application that supplies labels takes precedence over the computed
      // steps.
      if (FParentChart->OnGetNextAxisLabel)
        DrawApplicationLabels(Increment, Which);
      else
        DrawValueLabels(Increment, Which);
      break;
    case talMark: DrawPointLabels(Style); break;
    case talText:
      // On a depth axis, text labels are the series titles, one per depth slot.
      if (FIsDepthAxis)
        DrawDepthSeriesLabels();
      else
        DrawPointLabels(Style);
      break;
    default: break;
  }
}

void TChartAxis::DrawValueLabels(double AIncrement, int Which) {
  // A log axis uses powers of its base only when no increment is fixed; a fixed increment is
  // stepped additively like any other axis.
  if (FLogarithmic && FDesiredIncrement == 0)
    DrawLogLabels();
  else
    DrawDefaultLabels(AIncrement, Which);
}

void TChartAxis::DrawValueLabel(double Value, bool CheckOverlap) {
  // The tick is added before the label checks, so ticks appear even when labels are hidden or
  // would overlap.
  const int P = CalcPosValue(Value);
  if (!FLabelsOnAxis && !InsideAxis(P)) return;
  if (!FTickOnLabelsOnly) AddTick(P, Value);
  if (!GetLabels()) return;
  const QString Text = LabelValue(Value);
  if (CheckOverlap && !LabelFits(P, LabelExtent(Text))) return;
  DrawThisLabel(P, Text, nullptr, Value);
}

void TChartAxis::DrawDefaultLabels(double AIncrement, int Which) {
  // NaN steps draw nothing either.
  if (!(std::fabs(FIRange / AIncrement) < MaxLabelSteps)) return;
  const double Tolerance = std::fabs(AIncrement) * AxisScaling::StepTolerance;
  const bool Calendar = FExactDateTime && FIsDateTime && IsCalendarStep(Which);
  double Start = FIMaximum;
  // Steps of a day or longer round the start to the calendar unit. Shorter steps round to a
  // multiple of the increment, and only when the ends differ as printed text.
  if (Which >= dtOneDay && Which <= dtOneYear)
    Start = KorRoundDate(FIMaximum, static_cast<TDateTimeStep>(Which));
  else if (FloatToStr(FIMinimum) != FloatToStr(FIMaximum) && FRoundFirstLabel)
    Start = AxisScaling::TruncSteps(FIMaximum, AIncrement) * AIncrement;
  // Label K lies K steps below Start: counted from Start rather than
  // stepped, so that the error of inexact increments does not add up.
  long long K = 0;
  auto ValueAt = [&](long long Steps, double Previous) {
    if (Calendar) {
      double V = Previous;
      // A calendar step moves back from the previous value by calendar units, which vary in
      // length, instead of counting from Start.
      IncDecDateTime(false, V, AIncrement, Which);
      return V;
    }
    const double V = Start - static_cast<double>(Steps) * AIncrement;
    // Snaps values within tolerance of zero to zero: 0.3 - 3 × 0.1 would otherwise print as a tiny
    // exponent rather than "0".
    return std::fabs(V) < Tolerance ? 0.0 : V;
  };
  double T = Start;
  const long long MaxSteps = static_cast<long long>(MaxLabelSteps) + 2;
  // A rounded start can lie above the maximum; those values are stepped past without drawing.
  while (T > FIMaximum + Tolerance && K < MaxSteps) {
    const double Next = ValueAt(++K, T);
    // A date the calendar cannot hold stays where it is.
    if (!(Next < T)) return;
    T = Next;
  }
  // A zero or tiny range, or an increment too small to change the printed value, draws the single
  // label at T.
  if (FRangeZero || std::fabs(FIMaximum - FIMinimum) < MinAxisRange ||
      FloatToStr(T) == FloatToStr(T - AIncrement)) {
    DrawValueLabel(T, false);
    return;
  }
  // For a non-negative minimum the lower limit lies slightly below FIMinimum, so a label exactly
  // at the minimum survives rounding error.
  const double Lower =
      FIMinimum >= 0 ? (FIMinimum - MinAxisIncrement) / (1 + MinAxisIncrement) : FIMinimum;
  for (long long Drawn = 0; T >= Lower - Tolerance && Drawn < MaxSteps; ++Drawn) {
    DrawValueLabel(T, false);
    const double Next = ValueAt(++K, T);
    if (!(Next < T)) return;
    T = Next;
  }
}

void TChartAxis::DrawLogLabels() {
  // An empty range draws no labels and no minor ticks.
  if (FIMinimum == FIMaximum) return;
  // A range reaching zero or below starts at a small power instead (the
  // axis' own minimum stays as it is).
  double Low = FIMinimum;
  double Start = 0;
  if (Low > 0) {
    Start = RoundLogPower(Low);
  } else {
    // A negative minimum starts at the power rounded from 1e-10; a zero minimum starts at 0.1.
    Low = Low < 0 ? RoundLogPower(1e-10) : 0.1;
    Start = Low;
  }
  const double Base = FLogarithmicBase;
  if (!std::isfinite(Start) || !(Start > 0)) return;
  // Powers computed from the ends rather than by steps keep 1000 at 1000.
  const double Tolerance = 1e-12;
  // A relative tolerance of 1e-12 at both ends keeps a power computed as 999.9999999 inside a
  // range ending at 1000.
  const double High = FIMaximum * (1 + Tolerance);
  const double LowLimit = Low * (1 - Tolerance);
  // Less than a factor of the base wide, a range holds one power or none:
  // values at a round step then label it, when two of them fit.
  const int Powers = Base > 1 ? AxisScaling::CountPowers(Start, Base, LowLimit, High) : 0;
  // The power below the start, used as an additive step: Start 100 with base 10 gives Step 10, so
  // labels 100, 110, 120 and so on.
  const double Step = Start / Base;
  // Round-step labels are tried only when fewer than two powers fit and they would not give two
  // steps; if DrawRoundLogLabels declines, the powers are drawn anyway.
  if (Powers < 2 && (Powers == 1 || AxisScaling::CountSteps(Start, Step, LowLimit, High) < 2) &&
      DrawRoundLogLabels(Low)) {
    return;
  }
  const bool MinorGrid = FMinorGrid->GetVisible();
  if (MinorGrid) {
    // The minor grid starts below the first label.
    const double Below = Start >= Low ? Low / Base : Start;
    if (Below < Low) AddTick(CalcPosValue(Below), Below);
  }
  double T = Start;
  // Bases below 1 shrink the powers; they take the additive pass.
  if (Powers > 0) {
    for (int K = 0; K < MaxLabelSteps && T <= High; ++K) {
      if (T >= LowLimit) DrawValueLabel(T, true);
      // Each power comes from Start times a whole power of Base, so no rounding error builds up
      // from repeated multiplication.
      T = Start * std::pow(Base, K + 1);
    }
  } else {
    // No power of the base lies in the range: steps of the power below the
    // start.
    T = Start;
    if (std::isfinite(Step) && Step > 0 && (FIMaximum - Start) / Step < MaxLabelSteps) {
      for (int K = 0; T <= High; ++K) {
        if (T >= LowLimit) DrawValueLabel(T, true);
        T = Start + (K + 1) * Step;
      }
    }
  }
  // Adds a tick at the first value past the maximum, so the minor grid reaches the top of the
  // axis.
  if (MinorGrid && T > FIMaximum && std::isfinite(T)) AddTick(CalcPosValue(T), T);
}

bool TChartAxis::DrawRoundLogLabels(double Low) {
  if (!GetLabels()) return false;
  const double Range = FIMaximum - Low;
  FParentChart->GetPanelCanvas().AssignFont(GetLabelsFont());
  auto Extent = [this](double Value) { return LabelExtent(LabelValue(Value)); };
  // The widest of the two ends and the middle label stands for every label's extent.
  const int Size = std::max({Extent(Low), Extent(FIMaximum), Extent((Low + FIMaximum) * 0.5)});
  // Separation is a percentage of the label size: size 40 at 50 gives room 60, so a 300-pixel axis
  // fits 5 labels.
  const int Room = FLabelsSeparation > 0 ? Size + Round(FLabelsSeparation * 0.01 * Size) : Size;
  const int Fit = Room > 0 ? FIAxisSize / Room : 0;
  if (Fit < 2 || !(Range > 0) || !std::isfinite(Range)) return false;
  const double Step = AxisScaling::RoundLabelStep(Low, FIMaximum, Fit);
  if (!(Step > 0)) return false;
  const double Tolerance = Step * AxisScaling::StepTolerance;
  // First and Steps count whole multiples of Step inside the range. Low 2, maximum 9 and Step 2
  // give First 1 and Steps 3, which draws 2, 4, 6 and 8.
  const double First = std::ceil(Low / Step - AxisScaling::StepTolerance);
  const double Steps = std::floor(FIMaximum / Step + AxisScaling::StepTolerance) - First;
  // Returning false lets DrawLogLabels fall back to drawing powers.
  if (!(Steps >= 1 && Steps < MaxLabelSteps)) return false;
  for (int K = 0; K <= static_cast<int>(Steps); ++K) {
    const double Value = (First + K) * Step;
    DrawValueLabel(std::fabs(Value) < Tolerance ? 0.0 : Value, true);
  }
  return true;
}

void TChartAxis::DrawApplicationLabels(double AIncrement, int Which) {
  double Value = FIMinimum;
  bool Stop = true;
  // Value carries over between calls, so each call sees the previous label's value; the first call
  // sees FIMinimum.
  for (int Index = 0; Index <= MaxApplicationLabels; ++Index) {
    FParentChart->OnGetNextAxisLabel(this, Index, Value, Stop);
    if (Stop) {
      // An application that stops before giving any label gets the computed labels instead.
      if (Index == 0) DrawValueLabels(AIncrement, Which);
      return;
    }
    // A value outside the range, beyond a small tolerance, ends the whole pass rather than
    // skipping that label.
    if (!(Value >= FIMinimum - ApplicationLabelTolerance &&
          Value <= FIMaximum + ApplicationLabelTolerance))
      return;
    DrawValueLabel(Value, false);
  }
}

void TChartAxis::DrawItems() {
  for (const std::unique_ptr<TAxisItem>& Item : *FItems) {
    const double Value = Item->GetValue();
    // Items are filtered against FMinimumValue and FMaximumValue, not the internal range, and they
    // are drawn without any overlap check.
    if (Value < FMinimumValue || Value > FMaximumValue) continue;
    const int P = CalcPosValue(Value);
    // Hidden items still get their tick.
    if (!FTickOnLabelsOnly) AddTick(P, Value);
    if (!Item->GetVisible()) continue;
    const QString Text = Item->GetText().isEmpty() ? LabelValue(Value) : Item->GetText();
    DrawThisLabel(P, Text, Item.get(), Value);
  }
}

void TChartAxis::DrawPointLabels(TAxisLabelStyle Style) {
  std::vector<TChartSeries*> Bound;
  int First = -1;
  int Last = -1;
  for (int I = 0; I < FParentChart->SeriesCount(); ++I) {
    TChartSeries* S = FParentChart->GetSeries(I);
    if (!S->GetActive() || !S->AssociatedToAxis(this)) continue;
    S->CalcFirstLastVisibleIndex();
    Bound.push_back(S);
    // First and Last span the union of the visible index ranges of every bound series.
    if (S->GetFirstValueIndex() != -1 && (First == -1 || S->GetFirstValueIndex() < First))
      First = S->GetFirstValueIndex();
    Last = std::max(Last, S->GetLastValueIndex());
  }
  if (First == -1 || Last < First) return;
  TCanvas3D& C = FParentChart->GetPanelCanvas();
  for (int Index = First; Index <= Last; ++Index) {
    TChartSeries* Source = nullptr;
    QString Text;
    // At each index, the first bound series in chart order with a non-empty text, after the event,
    // supplies the label and its position.
    for (TChartSeries* S : Bound) {
      if (S->GetFirstValueIndex() == -1 || Index < S->GetFirstValueIndex() ||
          Index > S->GetLastValueIndex() || Index >= S->Count())
        continue;
      Text = Style == talMark ? S->GetMarkText(Index) : S->GetXLabel(Index);
      if (FParentChart->OnGetAxisLabel) FParentChart->OnGetAxisLabel(this, S, Index, Text);
      if (!Text.isEmpty()) {
        Source = S;
        break;
      }
    }
    if (Source == nullptr) continue;
    // The position comes from the x value on a horizontal axis and the y value on a vertical one.
    const double Value = FHorizontal ? Source->GetxValue(Index) : Source->GetyValue(Index);
    if (Value < FIMinimum || Value > FIMaximum) continue;
    const int P = CalcPosValue(Value);
    if (!FTickOnLabelsOnly) AddTick(P, Value);
    if (!GetLabels()) continue;
    C.AssignFont(GetLabelsFont());
    if (LabelFits(P, LabelExtent(Text))) DrawThisLabel(P, Text, nullptr, Value);
  }
}

void TChartAxis::DrawDepthSeriesLabels() {
  if (FParentChart->CountActiveSeries() == 0) return;
  // One label per integer slot between the truncated ends, stopped when there would be
  // MaxLabelSteps or more.
  const double First = std::trunc(FIMinimum);
  const double Last = std::trunc(FIMaximum);
  if (!(Last - First < MaxLabelSteps)) return;
  for (double A = First; A <= Last; ++A) {
    // Centres the label in its slot, counted down from the maximum: minimum 0 and maximum 3 give
    // 2.5, 1.5, 0.5 and -0.5.
    const double Value = FIMaximum - A - 0.5;
    const int P = CalcYPosValue(Value);
    if (!FTickOnLabelsOnly) AddTick(P, Value);
    const int Slot = static_cast<int>(A);
    QString Text = FParentChart->SeriesTitleLegend(Slot, true);
    if (FParentChart->OnGetAxisLabel) FParentChart->OnGetAxisLabel(this, nullptr, Slot, Text);
    if (GetLabels()) DrawThisLabel(P, Text, nullptr, Value);
  }
}

bool TChartAxis::LabelFits(int APos, int Size) {
  // The first label, or any label when separation is zero, always fits, and it records its
  // position and half size.
  if (FLabelsSeparation == 0 || !FHasPreviousLabel) {
    FHasPreviousLabel = true;
    FPreviousLabelPos = APos;
    FPreviousLabelHalf = Size / 2;
    return true;
  }
  // The half size is widened by the separation percentage: size 40 at 50 gives (40 + 40) / 2 = 40.
  const int Half = (Size + static_cast<int>(Size * 0.02 * FLabelsSeparation)) / 2;
  // Labels may arrive in either direction along the axis; the gap is checked on whichever side the
  // new label lies.
  const bool Clear = APos < FPreviousLabelPos
                         ? FPreviousLabelPos - FPreviousLabelHalf >= APos + Half
                         : APos - Half >= FPreviousLabelPos + FPreviousLabelHalf;
  if (!Clear) return false;
  FPreviousLabelPos = APos;
  FPreviousLabelHalf = Half;
  return true;
}

void TChartAxis::DrawThisLabel(int APos, const QString& Text, TAxisItem* Item, double Value) {
  // With ticks on labels only, the tick is added here, so only labels that are actually drawn get
  // one.
  if (FTickOnLabelsOnly) AddTick(APos, Value);
  TCanvas3D& C = FParentChart->GetPanelCanvas();
  // Only an item carries its own format and font; computed labels use the axis's labels font and
  // no format.
  TKorCustomShape* Format = Item != nullptr ? static_cast<TKorCustomShape*>(Item) : nullptr;
  TKorFont& Font = Item != nullptr ? Item->GetFont() : GetLabelsFont();
  C.AssignFont(Font);
  if (FIsDepthAxis) {
    const int H = C.TextHeight(QStringLiteral("W"));
    const TView3DOptions& View = FParentChart->GetView3DOptions();
    int Depth = APos;
    // Half a line deeper: the label's middle, not its top, at the tick.
    if (View.GetOrthogonal() || View.GetRotation() == 360) Depth += H / 2;
    // On the near side, the text is right-aligned half a "W" plus two pixels before FPosLabels.
    const int X = FOtherSide ? FPosLabels : FPosLabels - C.TextWidth(QStringLiteral("W")) / 2 - 2;
    C.SetTextAlign(FOtherSide ? TA_LEFT : TA_RIGHT);
    const QStringList Lines = Text.split(KorLineSeparator);
    for (int I = 0; I < Lines.size(); ++I) C.TextOut3D(X, DepthAxisPos() + I * H, Depth, Lines[I]);
    // The canvas alignment is restored so later text output starts from the default.
    C.SetTextAlign(TA_LEFT | TA_TOP);
    return;
  }
  int Across = FPosLabels;
  // Odd-numbered labels in this pass move one row outward. The row is a line's height on a
  // horizontal axis, or the widest label's width on a vertical one, measured once per pass.
  if (FLabelsAlternate && (FLabelCount % 2) == 1) {
    int Shift = 0;
    if (FHorizontal) {
      Shift = C.TextHeight(QStringLiteral("W"));
    } else {
      if (FAlternateWidth < 0) FAlternateWidth = MaxLabelsWidth();
      Shift = FAlternateWidth;
      // MaxLabelsWidth leaves the canvas with another font, so the label's font is set again.
      C.AssignFont(Font);
    }
    Across += Outward() * Shift;
  }
  ++FLabelCount;
  // The along-axis position is x on horizontal axes and y on vertical ones; Across is the other
  // coordinate.
  if (FHorizontal)
    DrawAxisLabel(APos, Across, FLabelsAngle, Text, Format);
  else
    DrawAxisLabel(Across, APos, FLabelsAngle, Text, Format);
}
