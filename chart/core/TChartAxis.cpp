/*
 * Holds the settings of one chart axis and turns some of them into pixel positions and hit tests.
 * The settings cover its value range (automatic or fixed bounds, increment, logarithmic scale),
 * its placement (horizontal, other side, start and end, offset, depth) and the pens, title, labels
 * and ticks it is drawn with. Setters store a value, mostly through SetAxisField; the range
 * setters and Assign call InvalidateChart themselves, so the chart repaints later rather than at
 * once. Properties publishes one static table of named accessors with defaults and Stored rules
 * for streaming. The constructor registers the axis with its parent chart, and the destructor
 * unregisters it and detaches axes that named it as master.
 */
#include "chart/core/TChartAxis.h"

#include "chart/core/KorEngine.h"
#include "chart/core/KorException.h"
#include "chart/core/KorProcs.h"
#include "chart/core/Korconst.h"
#include "chart/core/TAxisGridPen.h"
#include "chart/core/TAxisItem.h"
#include "chart/core/TAxisItems.h"
#include "chart/core/TCanvas3D.h"
#include "chart/core/TChartAxes.h"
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

// -- construction

TChartAxis::TChartAxis(TCustomAxisPanel* AChart) : FParentChart(AChart) {
  // Title and items are given the panel itself, while the pens get only a change callback, so
  // editing any pen repaints the chart.
  TCustomKorPanel* Panel = AChart;
  // Each pen gets its own handler that captures this axis, and the pens are owned through
  // unique_ptr members, so they are freed together with the axis.
  FAxis = std::make_unique<TChartAxisPen>(ChangeHandler());
  FTitle = std::make_unique<TChartAxisTitle>(Panel);
  FGrid = std::make_unique<TAxisGridPen>(ChangeHandler());
  FItems = std::make_unique<TAxisItems>(Panel);
  FMinorGrid = std::make_unique<TChartHiddenPen>(ChangeHandler());
  FMinorTicks = std::make_unique<TDarkGrayPen>(ChangeHandler());
  FTicks = std::make_unique<TDarkGrayPen>(ChangeHandler());
  FTicksInner = std::make_unique<TDarkGrayPen>(ChangeHandler());
  // Stored for AxisValuesFormat compares against this same default, so an unchanged axis writes no
  // format.
  FAxisValuesFormat = Korconst::KorMsg_DefValueFormat;
  // Runs last, so whatever the chart does with the new axis finds every sub-object already built.
  // With a null chart the axis stands alone and no chart is told about it.
  if (FParentChart != nullptr) FParentChart->AxisCreated(this);
}

TChartAxis::~TChartAxis() {
  // An axis with no chart was never registered, so there is nothing to undo.
  if (FParentChart == nullptr) return;
  // Axes that followed this one follow none from now on. A chart being
  // destroyed frees all its axes anyway.
  if (!FParentChart->InState(TComponent::csDestroying)) {
    // Clears FMasterAxis in every sibling that points here, so no sibling keeps a pointer to a
    // freed axis.
    for (TChartAxis* Other : FParentChart->GetAxesList())
      if (Other->FMasterAxis == this) Other->FMasterAxis = nullptr;
  }
  // Called even while the chart is being destroyed, so the chart can drop the axis from its own
  // lists.
  FParentChart->AxisDestroyed(this);
}

// The callback invalidates the chart through this axis, so it stays valid only as long as the axis
// lives.
TNotifyEvent TChartAxis::ChangeHandler() {
  return [this](TPersistent*) { InvalidateChart(); };
}

// True only when the axis is none of the chart's six standard axes. An axis with no chart counts
// as not custom.
bool TChartAxis::IsCustom() const {
  if (FParentChart == nullptr) return false;
  const TCustomAxisPanel& C = *FParentChart;
  return this != C.GetBottomAxis() && this != C.GetTopAxis() && this != C.GetLeftAxis() &&
         this != C.GetRightAxis() && this != C.GetDepthAxis() && this != C.GetDepthTopAxis();
}

void TChartAxis::SetIsDepthAxis(bool Value) {
  // SetCalcPosValue runs after the flag is stored. The flag also decides which depth CalcZPos
  // scales by.
  FIsDepthAxis = Value;
  SetCalcPosValue();
}

void TChartAxis::InvalidateChart() const {
  // A no-op for an axis with no chart.
  if (FParentChart != nullptr) FParentChart->Invalidate();
}

// -- properties

const TPropertyList& TChartAxis::Properties() const {
  namespace PP = PublishedProperty;
  using C = TChartAxis;
  // Built once on the first call and shared by every axis. Its lambdas take the instance as a
  // parameter, so none of them holds on to any one axis.
  static const TPropertyList List = [] {
    // Builds a string property from a getter and setter pair. std::get throws bad_variant_access
    // if the value passed to Set does not hold a QString.
    auto FormatString = [](const QString& Name, const QString& (C::*Get)() const,
                           void (C::*Set)(const QString&)) {
      TPublishedProperty P;
      P.Name = Name;
      P.Kind = TPropertyKind::pkString;
      P.Get = [Get](const TPersistent& I) { return TPropertyValue((PP::As<C>(I).*Get)()); };
      P.Set = [Set](TPersistent& I, const TPropertyValue& V) {
        (PP::As<C>(I).*Set)(std::get<QString>(V));
      };
      return P;
    };
    TPublishedProperty Maximum =
        PP::Double<C>(QStringLiteral("Maximum"), &C::GetMaximum, &C::SetMaximum);
    // Maximum is written only when the axis has a fixed upper bound, meaning neither Automatic nor
    // AutomaticMaximum is set. Minimum follows the same rule below.
    Maximum.Stored = [](const TPersistent& P) {
      const C& A = PP::As<C>(P);
      return !A.GetAutomatic() && !A.GetAutomaticMaximum();
    };
    TPublishedProperty Minimum =
        PP::Double<C>(QStringLiteral("Minimum"), &C::GetMinimum, &C::SetMinimum);
    Minimum.Stored = [](const TPersistent& P) {
      const C& A = PP::As<C>(P);
      return !A.GetAutomatic() && !A.GetAutomaticMinimum();
    };
    // Stored where it differs from the axis' own placement default.
    auto Placement = [](const QString& Name, bool (C::*Get)() const, void (C::*Set)(bool),
                        bool C::*Default) {
      // The default is read through a member pointer to a per-instance field, so each axis
      // compares against its own placement. For example, an axis whose default OtherSide is true
      // does not write OtherSide=true.
      TPublishedProperty P = PP::Boolean<C>(Name, Get, Set);
      P.Stored = [Get, Default](const TPersistent& I) {
        const C& A = PP::As<C>(I);
        return (A.*Get)() != A.*Default;
      };
      return P;
    };
    TPublishedProperty ZPosition =
        PP::Double<C>(QStringLiteral("ZPosition"), &C::GetZPosition, &C::SetZPosition);
    // Never stored for depth axes. On the other side the default is 100; otherwise values up to
    // 0.011 count as default, so the 0.01 that SetZPosition stores in place of 0 is not written.
    ZPosition.Stored = [](const TPersistent& P) {
      const C& A = PP::As<C>(P);
      if (A.IsDepthAxis()) return false;
      return A.GetOtherSide() ? A.GetZPosition() != 100 : A.GetZPosition() > 0.011;
    };
    TPublishedProperty ValuesFormat = FormatString(
        QStringLiteral("AxisValuesFormat"), &C::GetAxisValuesFormat, &C::SetAxisValuesFormat);
    // The default text is a language module's, so it is compared when
    // writing rather than fixed in the table.
    ValuesFormat.Stored = [](const TPersistent& P) {
      return PP::As<C>(P).GetAxisValuesFormat() != Korconst::KorMsg_DefValueFormat;
    };
    TPublishedProperty DateTimeFormat = FormatString(QStringLiteral("DateTimeFormat"),
                                                     &C::GetDateTimeFormat, &C::SetDateTimeFormat);
    // Gives DateTimeFormat a string default, so the property is written only when it differs.
    DateTimeFormat.Default.emplace(std::in_place_type<QString>, QString());
    // The order here is the order of the published properties; AutomaticMaximum and
    // AutomaticMinimum come before Maximum and Minimum.
    return TPropertyList{
        PP::Boolean<C>(QStringLiteral("Automatic"), &C::GetAutomatic, &C::SetAutomatic, true),
        PP::Boolean<C>(QStringLiteral("AutomaticMaximum"), &C::GetAutomaticMaximum,
                       &C::SetAutomaticMaximum, true),
        PP::Boolean<C>(QStringLiteral("AutomaticMinimum"), &C::GetAutomaticMinimum,
                       &C::SetAutomaticMinimum, true),
        PP::Double<C>(QStringLiteral("Increment"), &C::GetIncrement, &C::SetIncrement, 0.0),
        Maximum,
        Minimum,
        PP::Boolean<C>(QStringLiteral("Logarithmic"), &C::GetLogarithmic, &C::SetLogarithmic,
                       false),
        PP::Double<C>(QStringLiteral("LogarithmicBase"), &C::GetLogarithmicBase,
                      &C::SetLogarithmicBase, 10.0),
        PP::Integer<C>(QStringLiteral("MaximumOffset"), &C::GetMaximumOffset, &C::SetMaximumOffset,
                       0),
        PP::Integer<C>(QStringLiteral("MinimumOffset"), &C::GetMinimumOffset, &C::SetMinimumOffset,
                       0),
        PP::Object<C, TChartAxisPen>(QStringLiteral("Axis"), &C::AxisObject),
        ZPosition,
        PP::Object<C, TChartAxisTitle>(QStringLiteral("Title"), &C::TitleObject),
        PP::Integer<C>(QStringLiteral("TitleSize"), &C::GetTitleSize, &C::SetTitleSize, 0),
        PP::Object<C, TAxisGridPen>(QStringLiteral("Grid"), &C::GridObject),
        PP::Boolean<C>(QStringLiteral("GridCentered"), &C::GetGridCentered, &C::SetGridCentered,
                       false),
        PP::Enum<C, TAxisLabelAlign>(QStringLiteral("LabelsAlign"), &C::GetLabelsAlign,
                                     &C::SetLabelsAlign, {"alDefault", "alOpposite"}, alDefault),
        PP::Boolean<C>(QStringLiteral("LabelsAlternate"), &C::GetLabelsAlternate,
                       &C::SetLabelsAlternate, false),
        PP::Integer<C>(QStringLiteral("LabelsAngle"), &C::GetLabelsAngle, &C::SetLabelsAngle, 0),
        PP::Boolean<C>(QStringLiteral("Labels"), &C::GetLabels, &C::SetLabels, true),
        PP::Object<C, TKorFont>(QStringLiteral("LabelsFont"), &C::LabelsFontObject),
        PP::Boolean<C>(QStringLiteral("LabelsOnAxis"), &C::GetLabelsOnAxis, &C::SetLabelsOnAxis,
                       true),
        PP::Integer<C>(QStringLiteral("LabelsSeparation"), &C::GetLabelsSeparation,
                       &C::SetLabelsSeparation, 10),
        PP::Integer<C>(QStringLiteral("LabelsSize"), &C::GetLabelsSize, &C::SetLabelsSize, 0),
        PP::Enum<C, TAxisLabelStyle>(
            QStringLiteral("LabelStyle"), &C::GetLabelStyle, &C::SetLabelStyle,
            {"talAuto", "talNone", "talValue", "talMark", "talText"}, talAuto),
        PP::Boolean<C>(QStringLiteral("LabelsExponent"), &C::GetLabelsExponent,
                       &C::SetLabelsExponent, false),
        PP::Boolean<C>(QStringLiteral("LabelsMultiLine"), &C::GetLabelsMultiLine,
                       &C::SetLabelsMultiLine, false),
        ValuesFormat,
        DateTimeFormat,
        PP::Boolean<C>(QStringLiteral("ExactDateTime"), &C::GetExactDateTime, &C::SetExactDateTime,
                       true),
        PP::Boolean<C>(QStringLiteral("RoundFirstLabel"), &C::GetRoundFirstLabel,
                       &C::SetRoundFirstLabel, true),
        PP::Object<C, TChartHiddenPen>(QStringLiteral("MinorGrid"), &C::MinorGridObject),
        PP::Integer<C>(QStringLiteral("MinorTickCount"), &C::GetMinorTickCount,
                       &C::SetMinorTickCount, 3),
        PP::Integer<C>(QStringLiteral("MinorTickLength"), &C::GetMinorTickLength,
                       &C::SetMinorTickLength, 2),
        PP::Object<C, TChartPen>(QStringLiteral("MinorTicks"), &C::MinorTicksObject),
        PP::Object<C, TChartPen>(QStringLiteral("Ticks"), &C::TicksObject),
        PP::Object<C, TChartPen>(QStringLiteral("TicksInner"), &C::TicksInnerObject),
        PP::Integer<C>(QStringLiteral("TickInnerLength"), &C::GetTickInnerLength,
                       &C::SetTickInnerLength, 0),
        PP::Integer<C>(QStringLiteral("TickLength"), &C::GetTickLength, &C::SetTickLength, 4),
        PP::Boolean<C>(QStringLiteral("TickOnLabelsOnly"), &C::GetTickOnLabelsOnly,
                       &C::SetTickOnLabelsOnly, true),
        PP::Boolean<C>(QStringLiteral("Inverted"), &C::GetInverted, &C::SetInverted, false),
        Placement(QStringLiteral("Horizontal"), &C::GetHorizontal, &C::SetHorizontal,
                  &C::FDefaultHorizontal),
        Placement(QStringLiteral("OtherSide"), &C::GetOtherSide, &C::SetOtherSide,
                  &C::FDefaultOtherSide),
        Placement(QStringLiteral("Visible"), &C::GetVisible, &C::SetVisible, &C::FDefaultVisible),
        PP::Double<C>(QStringLiteral("StartPosition"), &C::GetStartPosition, &C::SetStartPosition,
                      0.0),
        PP::Double<C>(QStringLiteral("EndPosition"), &C::GetEndPosition, &C::SetEndPosition, 100.0),
        PP::Double<C>(QStringLiteral("PositionPercent"), &C::GetPositionPercent,
                      &C::SetPositionPercent, 0.0),
        PP::Enum<C, TKorUnits>(QStringLiteral("PositionUnits"), &C::GetPositionUnits,
                               &C::SetPositionUnits, {"muPercent", "muPixels"}, muPercent),
    };
  }();
  return List;
}

void TChartAxis::Assign(const TPersistent& Source) {
  // Any source that is not an axis is handed to TPersistent::Assign.
  const TChartAxis* Other = dynamic_cast<const TChartAxis*>(&Source);
  if (Other == nullptr) {
    TPersistent::Assign(Source);
    return;
  }
  // Self-assignment returns early, which keeps sub-objects from being assigned from themselves.
  if (Other == this) return;
  FAxis->Assign(*Other->FAxis);
  FItems->CopyFrom(*Other->FItems);
  FLabelsAlign = Other->FLabelsAlign;
  FLabelsAlternate = Other->FLabelsAlternate;
  FLabelsAngle = Other->FLabelsAngle;
  FLabelsExponent = Other->FLabelsExponent;
  FLabelsMultiLine = Other->FLabelsMultiLine;
  FLabelsSeparation = Other->FLabelsSeparation;
  FLabelsSize = Other->FLabelsSize;
  FLabelStyle = Other->FLabelStyle;
  FLabelsOnAxis = Other->FLabelsOnAxis;
  FTicks->Assign(*Other->FTicks);
  FTicksInner->Assign(*Other->FTicksInner);
  FGrid->Assign(*Other->FGrid);
  FMinorTicks->Assign(*Other->FMinorTicks);
  FMinorGrid->Assign(*Other->FMinorGrid);
  FTitleSize = Other->FTitleSize;
  FTickLength = Other->FTickLength;
  FMinorTickLength = Other->FMinorTickLength;
  FMinorTickCount = Other->FMinorTickCount;
  FTickInnerLength = Other->FTickInnerLength;
  FAxisValuesFormat = Other->FAxisValuesFormat;
  FDesiredIncrement = Other->FDesiredIncrement;
  FMaximumValue = Other->FMaximumValue;
  FMaximumOffset = Other->FMaximumOffset;
  FMinimumValue = Other->FMinimumValue;
  FMinimumOffset = Other->FMinimumOffset;
  // The three automatic flags are copied directly rather than through SetAutomatic, so the
  // source's exact mix is kept. For example, Automatic false with AutomaticMinimum true stays that
  // way.
  FAutomatic = Other->FAutomatic;
  FAutomaticMaximum = Other->FAutomaticMaximum;
  FAutomaticMinimum = Other->FAutomaticMinimum;
  FTitle->Assign(*Other->FTitle);
  FDateTimeFormat = Other->FDateTimeFormat;
  FGrid->SetCentered(Other->FGrid->GetCentered());
  FLogarithmic = Other->FLogarithmic;
  FLogarithmicBase = Other->FLogarithmicBase;
  FInverted = Other->FInverted;
  FExactDateTime = Other->FExactDateTime;
  FRoundFirstLabel = Other->FRoundFirstLabel;
  FTickOnLabelsOnly = Other->FTickOnLabelsOnly;
  FIsDepthAxis = Other->FIsDepthAxis;
  FStartPosition = Other->FStartPosition;
  FEndPosition = Other->FEndPosition;
  FPositionPercent = Other->FPositionPercent;
  FPositionUnits = Other->FPositionUnits;
  FVisible = Other->FVisible;
  FHorizontal = Other->FHorizontal;
  FOtherSide = Other->FOtherSide;
  // Fields copied directly do not repaint one by one. Position values are recalculated once after
  // Horizontal, Logarithmic and IsDepthAxis are all in place, then the chart is invalidated once.
  SetCalcPosValue();
  InvalidateChart();
}

// -- range

void TChartAxis::SetAutomatic(bool Value) {
  FAutomatic = Value;
  // While the chart is loading, only the flag is set. This keeps the streamed AutomaticMinimum and
  // AutomaticMaximum values from being overwritten, whatever order they are read in.
  if (FParentChart == nullptr || !FParentChart->InState(TComponent::csLoading)) {
    FAutomaticMinimum = Value;
    FAutomaticMaximum = Value;
  }
  InvalidateChart();
}

void TChartAxis::SetAutomaticMaximum(bool Value) {
  // Turning one bound off always clears Automatic, while turning it on sets Automatic only if the
  // other bound is also automatic. For example, with AutomaticMinimum false,
  // SetAutomaticMaximum(true) leaves Automatic false.
  FAutomaticMaximum = Value;
  if (!Value)
    FAutomatic = false;
  else if (FAutomaticMinimum)
    FAutomatic = true;
  InvalidateChart();
}

void TChartAxis::SetAutomaticMinimum(bool Value) {
  FAutomaticMinimum = Value;
  if (!Value)
    FAutomatic = false;
  else if (FAutomaticMaximum)
    FAutomatic = true;
  InvalidateChart();
}

void TChartAxis::SetDesiredIncrement(double Value) {
  // NaN is refused too: no label could be stepped by it.
  if (!(Value >= 0)) throw AxisException(Korconst::KorMsg_AxisIncrementNeg);
  SetAxisField(FDesiredIncrement, Value);
}

void TChartAxis::SetMaximum(double Value) {
  // The bound check is skipped while reading or loading. Maximum is streamed before Minimum, so a
  // stored maximum of -5 would otherwise be checked against the old minimum of 0 and refused.
  const bool Reading = FParentChart != nullptr && (FParentChart->InState(TComponent::csReading) ||
                                                   FParentChart->InState(TComponent::csLoading));
  if (!Reading && Value < FMinimumValue) throw AxisException(Korconst::KorMsg_AxisMaxMin);
  SetAxisField(FMaximumValue, Value);
}

void TChartAxis::SetMinimum(double Value) {
  const bool Reading = FParentChart != nullptr && (FParentChart->InState(TComponent::csReading) ||
                                                   FParentChart->InState(TComponent::csLoading));
  if (!Reading && Value > FMaximumValue) throw AxisException(Korconst::KorMsg_AxisMinMax);
  SetAxisField(FMinimumValue, Value);
}

void TChartAxis::SetMinMax(double AMin, double AMax) {
  // An explicit range ends all automatic scaling on this axis.
  FAutomatic = false;
  FAutomaticMinimum = false;
  FAutomaticMaximum = false;
  // Bounds given in either order are accepted, so (5, 3) becomes minimum 3 and maximum 5.
  if (AMin > AMax) std::swap(AMin, AMax);
  // Keeps the span at least MinAxisRange, so (2, 2) becomes minimum 2 and maximum 2 +
  // MinAxisRange.
  if (AMax - AMin < MinAxisRange) AMax = AMin + MinAxisRange;
  FMinimumValue = AMin;
  FMaximumValue = AMax;
  InvalidateChart();
  // FSettingMinMax guards against re-entry. If ResetScales leads back to SetMinMax on this axis,
  // the nested call stores the range but does not call ResetScales again.
  if (FParentChart == nullptr || FSettingMinMax) return;
  FSettingMinMax = true;
  // The flag is cleared on every path, including exceptions. A flag left set would stop every
  // later SetMinMax on this axis from calling ResetScales.
  try {
    FParentChart->GetCustomAxes().ResetScales(this);
  } catch (...) {
    FSettingMinMax = false;
    throw;
  }
  FSettingMinMax = false;
}

void TChartAxis::SetLogarithmic(bool Value) {
  if (Value) {
    // Date-time axes cannot be logarithmic.
    if (IsDateTime()) throw AxisException(Korconst::KorMsg_AxisLogDateTime);
    // The range is saved before AdjustMaxMin so a refused change can restore it.
    const double OldMinimum = FMinimumValue;
    const double OldMaximum = FMaximumValue;
    const double OldIMinimum = FIMinimum;
    const double OldIMaximum = FIMaximum;
    AdjustMaxMin();
    if (FIMinimum < 0 || FIMaximum < 0) {
      // A refused change leaves the axis as it was.
      FMinimumValue = OldMinimum;
      FMaximumValue = OldMaximum;
      FIMinimum = OldIMinimum;
      FIMaximum = OldIMaximum;
      InternalCalcRange();
      throw AxisException(Korconst::KorMsg_AxisLogNotPositive);
    }
  }
  // Turning the scale off skips every check.
  FLogarithmic = Value;
  SetCalcPosValue();
  InternalCalcRange();
  InvalidateChart();
}

void TChartAxis::SetLogarithmicBase(double Value) {
  // The base must be positive and not 1, since log 1 is 0 and would be a zero divisor in any
  // change of base. NaN fails the first test.
  if (!(Value > 0) || Value == 1) throw AxisException(Korconst::KorMsg_AxisLogBase);
  SetAxisField(FLogarithmicBase, Value);
}

void TChartAxis::SetMaximumOffset(int Value) {
  SetAxisField(FMaximumOffset, Value);
}

void TChartAxis::SetMinimumOffset(int Value) {
  SetAxisField(FMinimumOffset, Value);
}

// -- placement

void TChartAxis::SetHorizontal(bool Value) {
  SetAxisField(FHorizontal, Value);
  SetCalcPosValue();
}

void TChartAxis::KeepPlacementAsDefault() {
  // Takes a snapshot of the current placement. The Placement Stored rules compare against it, so
  // only later changes are written.
  FDefaultHorizontal = FHorizontal;
  FDefaultOtherSide = FOtherSide;
  FDefaultVisible = FVisible;
}

void TChartAxis::SetOtherSide(bool Value) {
  SetAxisField(FOtherSide, Value);
}

void TChartAxis::SetInverted(bool Value) {
  SetAxisField(FInverted, Value);
}

void TChartAxis::SetVisible(bool Value) {
  SetAxisField(FVisible, Value);
}

void TChartAxis::SetStartPosition(double Value) {
  SetAxisField(FStartPosition, Value);
}

void TChartAxis::SetEndPosition(double Value) {
  SetAxisField(FEndPosition, Value);
}

void TChartAxis::SetPositionPercent(double Value) {
  SetAxisField(FPositionPercent, Value);
}

void TChartAxis::SetPositionUnits(TKorUnits Value) {
  SetAxisField(FPositionUnits, Value);
}

void TChartAxis::SetZPosition(double Value) {
  // 0 would put the axis exactly on the front plane, where the 3D
  // projection of its line and the walls' edges coincide.
  SetAxisField(FZPosition, Value == 0 ? 0.01 : Value);
}

// -- look

void TChartAxis::SetAxis(const TChartAxisPen& Value) {
  // Copies into the owned pen, so the axis keeps the same pen object and never takes ownership of
  // Value.
  FAxis->Assign(Value);
}

void TChartAxis::SetTitle(const TChartAxisTitle& Value) {
  FTitle->Assign(Value);
}

void TChartAxis::SetTitleSize(int Value) {
  SetAxisField(FTitleSize, Value);
}

void TChartAxis::SetGrid(const TAxisGridPen& Value) {
  FGrid->Assign(Value);
}

// Centering is kept by the grid pen, not by an axis field.
bool TChartAxis::GetGridCentered() const {
  return FGrid->GetCentered();
}

void TChartAxis::SetGridCentered(bool Value) {
  FGrid->SetCentered(Value);
}

void TChartAxis::SetLabelsAlign(TAxisLabelAlign Value) {
  SetAxisField(FLabelsAlign, Value);
}

void TChartAxis::SetLabelsAlternate(bool Value) {
  SetAxisField(FLabelsAlternate, Value);
}

void TChartAxis::SetLabelsAngle(int Value) {
  SetAxisField(FLabelsAngle, NormalizeAxisAngle(Value));
}

bool TChartAxis::GetLabels() const {
  // Label visibility and font live in the items' format, not in the axis.
  return FItems->GetFormat().GetVisible();
}

void TChartAxis::SetLabels(bool Value) {
  FItems->GetFormat().SetVisible(Value);
}

TKorFont& TChartAxis::GetLabelsFont() const {
  return FItems->GetFormat().GetFont();
}

void TChartAxis::SetLabelsFont(const TKorFont& Value) {
  FItems->GetFormat().SetFont(Value);
}

void TChartAxis::SetLabelsOnAxis(bool Value) {
  SetAxisField(FLabelsOnAxis, Value);
}

void TChartAxis::SetLabelsSeparation(int Value) {
  // Zero is allowed; only negative separation throws.
  if (Value < 0) throw AxisException(Korconst::KorMsg_AxisLabelSep);
  SetAxisField(FLabelsSeparation, Value);
}

void TChartAxis::SetLabelsSize(int Value) {
  SetAxisField(FLabelsSize, Value);
}

void TChartAxis::SetLabelStyle(TAxisLabelStyle Value) {
  SetAxisField(FLabelStyle, Value);
}

void TChartAxis::SetLabelsExponent(bool Value) {
  SetAxisField(FLabelsExponent, Value);
}

void TChartAxis::SetLabelsMultiLine(bool Value) {
  SetAxisField(FLabelsMultiLine, Value);
}

void TChartAxis::SetAxisValuesFormat(const QString& Value) {
  SetAxisField(FAxisValuesFormat, Value);
}

void TChartAxis::SetDateTimeFormat(const QString& Value) {
  SetAxisField(FDateTimeFormat, Value);
}

void TChartAxis::SetExactDateTime(bool Value) {
  SetAxisField(FExactDateTime, Value);
}

void TChartAxis::SetRoundFirstLabel(bool Value) {
  SetAxisField(FRoundFirstLabel, Value);
}

void TChartAxis::SetMinorGrid(const TChartPen& Value) {
  FMinorGrid->Assign(Value);
}

void TChartAxis::SetMinorTickCount(int Value) {
  SetAxisField(FMinorTickCount, Value);
}

void TChartAxis::SetMinorTickLength(int Value) {
  SetAxisField(FMinorTickLength, Value);
}

void TChartAxis::SetMinorTicks(const TChartPen& Value) {
  FMinorTicks->Assign(Value);
}

void TChartAxis::SetTicks(const TChartPen& Value) {
  FTicks->Assign(Value);
}

void TChartAxis::SetTicksInner(const TChartPen& Value) {
  FTicksInner->Assign(Value);
}

void TChartAxis::SetTickInnerLength(int Value) {
  SetAxisField(FTickInnerLength, Value);
}

void TChartAxis::SetTickLength(int Value) {
  SetAxisField(FTickLength, Value);
}

void TChartAxis::SetTickOnLabelsOnly(bool Value) {
  SetAxisField(FTickOnLabelsOnly, Value);
}

// -- placement operations

int TChartAxis::ApplyPosition(int APos, const TRect& R) const {
  // A zero offset leaves the position unchanged, whatever the units.
  if (FPositionPercent == 0) return APos;
  // In percent units the offset is a share of the rectangle's extent across the axis: its height
  // for a horizontal axis, its width for a vertical one. For example, 10 percent of a height of
  // 200 gives 20.
  int Offset = FPositionUnits == muPixels
                   ? Round(FPositionPercent)
                   : Round(FPositionPercent * 0.01 * (FHorizontal ? R.Height() : R.Width()));
  if (FOtherSide) Offset = -Offset;
  // The offset always moves the axis into R. A bottom axis moves up (APos - 20), a top axis moves
  // down, a left axis moves right and a right axis moves left.
  return FHorizontal ? APos - Offset : APos + Offset;
}

int TChartAxis::GetRectangleEdge(const TRect& R) const {
  // An axis on the other side lies on the top or right edge, and any other axis on the bottom or
  // left edge.
  if (FOtherSide) return FHorizontal ? R.Top : R.Right;
  return FHorizontal ? R.Bottom : R.Left;
}

int TChartAxis::CalcZPos() const {
  if (FParentChart == nullptr) return 0;
  // A depth axis is scaled by the plot height; every other axis is scaled by the 3D depth. For
  // example, ZPosition 50 with a depth of 120 gives 60.
  const int Depth = FIsDepthAxis ? FParentChart->GetPlotHeight() : FParentChart->GetDepth3D();
  return Round(FZPosition * Depth * 0.01);
}

TRect TChartAxis::AxisRect() const {
  // Across the axis: from the labels to the axis line, whose side gets a
  // few pixels more so that a click just beside the line still hits it.
  int Near = FPosLabels;
  int Far = FPosAxis;
  // The gap is added on the axis line's side, away from the labels. For example, labels at 300 and
  // the axis at 310 give a band from 300 to 310 + KorAxisClickGap.
  if (Far >= Near)
    Far += KorAxisClickGap;
  else
    Far -= KorAxisClickGap;
  const int Low = std::min(Near, Far);
  const int High = std::max(Near, Far);
  // Start and end are sorted, so the rectangle is valid whichever end holds the larger pixel
  // value.
  const int First = std::min(FIStartPos, FIEndPos);
  const int Last = std::max(FIStartPos, FIEndPos);
  return FHorizontal ? TRect(First, Low, Last, High) : TRect(Low, First, High, Last);
}

bool TChartAxis::Clicked(int X, int Y) const {
  // A hidden axis is never hit.
  if (!FVisible) return false;
  const TRect R = AxisRect();
  const TPoint P(X, Y);
  // Without a chart or in 2D the hit test is a plain rectangle check.
  if (FParentChart == nullptr || !FParentChart->GetView3D()) return PtInRect(R, P);
  // In 3D the rectangle is projected at the front plane, or at full depth for an axis on the other
  // side. The point is then tested against the four projected corners.
  const int Z = FOtherSide ? FParentChart->GetDepth3D() : 0;
  const TFourPoints Corners = FParentChart->GetPanelCanvas().FourPointsFromRect(R, Z);
  return PointInPolygon(P, Corners);
}
