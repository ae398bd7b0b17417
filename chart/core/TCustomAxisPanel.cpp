/*
 * Holds a chart's axes, series, tools and the frame kept for a floating series, and runs the
 * layout and painting of one chart frame. Axis ranges come from the series tied to each axis,
 * narrowed to one page of points when MaxPointsPerPage is set. Adding, removing and swapping
 * series keeps the series list, the series groups, the floating frame and the event listeners in
 * step. InternalDraw runs its passes in a fixed order: Z orders, walls, axis rectangles, depth
 * positions, series margins and the canvas projection, and only then walls, axes and series. These
 * passes share the plot rectangle, FZOrderCount and FDepth3D. A floating series in a flat chart is
 * drawn last, over a frame that can be kept and reused while nothing else changes.
 */
#include "chart/core/TCustomAxisPanel.h"

#include "chart/core/KorEngine.h"
#include "chart/core/KorException.h"
#include "chart/core/KorProcs.h"
#include "chart/core/Korconst.h"
#include "chart/core/TAxisGridPen.h"
#include "chart/core/TCanvas3D.h"
#include "chart/core/TChartAxes.h"
#include "chart/core/TChartAxis.h"
#include "chart/core/TChartAxisTitle.h"
#include "chart/core/TChartCustomAxes.h"
#include "chart/core/TChartDepthAxis.h"
#include "chart/core/TChartPen.h"
#include "chart/core/TChartSeries.h"
#include "chart/core/TChartSeriesList.h"
#include "chart/core/TChartTools.h"
#include "chart/core/TDataSourcesList.h"
#include "chart/core/TFloatingSeriesFrame.h"
#include "chart/core/TKorCustomTool.h"
#include "chart/core/TKorCustomToolAxis.h"
#include "chart/core/TKorFunction.h"
#include "chart/core/TKorSeriesSource.h"
#include "chart/core/TKorZoom.h"
#include "chart/core/TLabelsList.h"
#include "chart/core/TSeriesGroup.h"
#include "chart/core/TSeriesGroups.h"
#include "chart/core/TSeriesMarks.h"
#include "chart/core/TView3DOptions.h"

#include "platform/FormatSettings.h"
#include "platform/Rounding.h"
#include "platform/ScopeGuard.h"

#include <algorithm>
#include <cmath>

namespace {

// Whether Series' horizontal (or vertical) axis choice takes in Axis for
// the range the axis asks for.
bool TakesAxis(const TChartSeries* Series, const TChartAxis* Axis, bool Horizontal) {
  // A series set to both horizontal (or both vertical) axes counts for each of them. Otherwise
  // only the axis object it resolved to counts. This reads the series' choice directly and does
  // not use AssociatedToAxis.
  if (Horizontal)
    return Series->GetHorizAxis() == aBothHorizAxis || Series->GetHorizAxisObject() == Axis;
  return Series->GetVertAxis() == aBothVertAxis || Series->GetVertAxisObject() == Axis;
}

}  // namespace

// -- construction

TCustomAxisPanel::TCustomAxisPanel(TComponent* AOwner)
    : TCustomKorPanelExtended(AOwner),
      FTools(std::make_unique<TChartTools>(this)),
      FAxes(std::make_unique<TChartAxes>(this)),
      FCustomAxes(std::make_unique<TChartCustomAxes>(this)),
      FSeriesList(std::make_unique<TChartSeriesList>(this)),
      FFloating(std::make_unique<TFloatingSeriesFrame>()) {
  // FStandardAxes owns the six standard axes. The named fields only point into it, so they stay
  // valid until that vector is cleared in the destructor.
  auto Standard = [this](std::unique_ptr<TChartAxis> Axis) {
    TChartAxis* Raw = Axis.get();
    FStandardAxes.push_back(std::move(Axis));
    return Raw;
  };
  FBottomAxis = Standard(std::make_unique<TChartAxis>(this));
  FBottomAxis->SetHorizontal(true);
  FTopAxis = Standard(std::make_unique<TChartAxis>(this));
  FTopAxis->SetHorizontal(true);
  FTopAxis->SetOtherSide(true);
  // The top and right axes and their grids sit at Z position 100, while the bottom and left axes
  // keep the default.
  FTopAxis->SetZPosition(100);
  FTopAxis->GetGrid().InitZPosition(100);
  FLeftAxis = Standard(std::make_unique<TChartAxis>(this));
  // The vertical axes' titles are turned: 90 on the left, 270 on the right.
  FLeftAxis->GetTitle().InitAngle(90);
  FRightAxis = Standard(std::make_unique<TChartAxis>(this));
  FRightAxis->SetOtherSide(true);
  FRightAxis->GetTitle().InitAngle(270);
  FRightAxis->SetZPosition(100);
  FRightAxis->GetGrid().InitZPosition(100);
  // Both depth axes start hidden. Only DepthAxis is put on the other side.
  FDepthAxis = Standard(std::make_unique<TChartDepthAxis>(this));
  FDepthAxis->SetOtherSide(true);
  FDepthAxis->SetVisible(false);
  FDepthTopAxis = Standard(std::make_unique<TChartDepthAxis>(this));
  FDepthTopAxis->SetVisible(false);
  // This runs only after every axis has its settings above, so the placement each axis records
  // already includes them.
  for (const auto& Axis : FStandardAxes) {
    Axis->SetCalcPosValue();
    Axis->KeepPlacementAsDefault();
  }
}

TCustomAxisPanel::~TCustomAxisPanel() {
  // Series are freed before any axis or tool, while the axes they refer to still exist.
  Destroying();
  FreeAllSeries();
  // Custom axes first (series may still refer to them), then the standard
  // ones; each leaves the list of all axes as it goes.
  FCustomAxes->Clear();
  FStandardAxes.clear();
  // The axes are already gone, so tools tied to an axis drop that link before the tools themselves
  // are freed.
  for (int I = 0; I < FTools->Count(); ++I)
    if (auto* AxisTool = dynamic_cast<TKorCustomToolAxis*>(FTools->Get(I)))
      AxisTool->ClearAxisLink();
  FTools->Clear();
}

const TPropertyList& TCustomAxisPanel::Properties() const {
  namespace PP = PublishedProperty;
  using C = TCustomAxisPanel;
  // The list is built once, on the first call, and then shared by every panel. Its getters and
  // setters take the instance as an argument, so no panel is stored in it.
  static const TPropertyList List = [this] {
    // An axis property is read-only. Only Get is filled, and it hands out the panel's fixed axis
    // object as a TPersistent pointer.
    auto Axis = [](const QString& Name, TChartAxis* (C::*Get)() const) {
      TPublishedProperty P;
      P.Name = Name;
      P.Kind = TPropertyKind::pkClass;
      P.Get = [Get](const TPersistent& I) {
        return TPropertyValue(static_cast<TPersistent*>((PP::As<C>(I).*Get)()));
      };
      return P;
    };
    // The custom axes are exposed as a collection through four accessors: count, item by index,
    // add, and clear.
    TCollectionAccess CustomAxes{
        [](const TPersistent& I) { return PP::As<C>(I).GetCustomAxes().Count(); },
        [](const TPersistent& I, int Index) -> TPersistent* {
          return PP::As<C>(I).GetCustomAxes().Get(Index);
        },
        [](TPersistent& I) -> TPersistent* { return PP::As<C>(I).GetCustomAxes().Add(); },
        [](TPersistent& I) { PP::As<C>(I).GetCustomAxes().Clear(); },
    };
    // The base class's properties come first, then the panel's own. The last argument of each
    // Integer and Boolean entry is its default.
    return TPropertyList(TCustomKorPanelExtended::Properties(),
                         {
                             PP::Integer<C>(QStringLiteral("Chart3DPercent"), &C::GetChart3DPercent,
                                            &C::SetChart3DPercent, 15),
                             PP::Boolean<C>(QStringLiteral("AxisBehind"), &C::GetAxisBehind,
                                            &C::SetAxisBehind, true),
                             PP::Boolean<C>(QStringLiteral("AxisVisible"), &C::GetAxisVisible,
                                            &C::SetAxisVisible, true),
                             PP::Boolean<C>(QStringLiteral("ClipPoints"), &C::GetClipPoints,
                                            &C::SetClipPoints, true),
                             PP::Collection(QStringLiteral("CustomAxes"), CustomAxes),
                             Axis(QStringLiteral("BottomAxis"), &C::GetBottomAxis),
                             Axis(QStringLiteral("TopAxis"), &C::GetTopAxis),
                             Axis(QStringLiteral("LeftAxis"), &C::GetLeftAxis),
                             Axis(QStringLiteral("RightAxis"), &C::GetRightAxis),
                             Axis(QStringLiteral("DepthAxis"), &C::GetDepthAxis),
                             Axis(QStringLiteral("DepthTopAxis"), &C::GetDepthTopAxis),
                             PP::Boolean<C>(QStringLiteral("View3DWalls"), &C::GetView3DWalls,
                                            &C::SetView3DWalls, true),
                             PP::Integer<C>(QStringLiteral("Page"), &C::GetPage, &C::SetPage, 1),
                             PP::Integer<C>(QStringLiteral("MaxPointsPerPage"),
                                            &C::GetMaxPointsPerPage, &C::SetMaxPointsPerPage, 0),
                             PP::Boolean<C>(QStringLiteral("ScaleLastPage"), &C::GetScaleLastPage,
                                            &C::SetScaleLastPage, true),
                         });
  }();
  return List;
}

void TCustomAxisPanel::Assign(const TPersistent& Source) {
  // Assigning a panel to itself copies nothing here, but the base Assign still runs for every
  // source. Standard axes are paired by index, which works because every panel creates the same
  // six in the same order.
  if (const auto* Other = dynamic_cast<const TCustomAxisPanel*>(&Source); Other && Other != this) {
    FChart3DPercent = Other->FChart3DPercent;
    FAxisBehind = Other->FAxisBehind;
    FAxisVisible = Other->FAxisVisible;
    for (size_t I = 0; I < FStandardAxes.size(); ++I)
      FStandardAxes[I]->Assign(*Other->FStandardAxes[I]);
    FClipPoints = Other->FClipPoints;
    FColorPalette = Other->FColorPalette;
    FCustomAxes->Assign(*Other->FCustomAxes);
    FMaxPointsPerPage = Other->FMaxPointsPerPage;
    FPage = Other->FPage;
    FScaleLastPage = Other->FScaleLastPage;
    FView3DWalls = Other->FView3DWalls;
  }
  TCustomKorPanelExtended::Assign(Source);
}

// Every axis, standard or custom, is entered in FAxes through this call. The layout and drawing
// passes walk FAxes in the order the axes were added.
void TCustomAxisPanel::AxisCreated(TChartAxis* Axis) {
  FAxes->Add(Axis);
}

// Each series is told before AxisRemoved runs, so no series still refers to the axis by then.
void TCustomAxisPanel::AxisDestroyed(TChartAxis* Axis) {
  FAxes->Remove(Axis);
  for (int I = 0; I < SeriesCount(); ++I) GetSeries(I)->CustomAxisRemoved(Axis);
  AxisRemoved(Axis);
}

// Only the removal of a series matters here. RemoveSeries by pointer does nothing for a series
// that is not in the list, because IndexOf then gives -1.
void TCustomAxisPanel::Notification(TComponent* AComponent, TOperation Operation) {
  TCustomKorPanelExtended::Notification(AComponent, Operation);
  if (Operation != TOperation::opRemove) return;
  if (auto* Series = dynamic_cast<TChartSeries*>(AComponent)) RemoveSeries(Series);
}

// -- properties

void TCustomAxisPanel::SetChart3DPercent(int Value) {
  // A value outside 1..100 throws and leaves the current percent unchanged.
  if (Value < 1 || Value > 100)
    throw ChartException(
        Format(QStringLiteral("3D effect percent must be between %d and %d"), {1, 100}));
  SetIntegerProperty(FChart3DPercent, Value);
}

// Series left at the default colour are given new colours from the palette before the repaint is
// requested.
void TCustomAxisPanel::SetColorPalette(const std::vector<TColor>& Value) {
  FColorPalette = Value;
  ColorPaletteChanged();
  Invalidate();
}

// The floating frame is told of every change, even when FAutoRepaint is off and no repaint is
// requested.
void TCustomAxisPanel::Invalidate() {
  FFloating->ChartChanged();
  if (FAutoRepaint) TCustomKorPanelExtended::Invalidate();
}

// A change to the floating series itself only requests a repaint. It skips ChartChanged, so the
// frame kept for that series is not touched. Any other element goes through Invalidate.
void TCustomAxisPanel::InvalidateFor(const TCustomChartElement& Element) {
  const TCustomChartElement* Floating = FFloating->GetSeries();
  if (&Element != Floating) return Invalidate();
  if (FAutoRepaint) TCustomKorPanelExtended::Invalidate();
}

TChartSeries* TCustomAxisPanel::GetFloatingSeries() const {
  return FFloating->GetSeries();
}

// Setting the same series again does nothing and triggers no repaint.
void TCustomAxisPanel::SetFloatingSeries(TChartSeries* Value) {
  if (Value == FFloating->GetSeries()) return;
  FFloating->SetSeries(Value);
  Invalidate();
}

// -- axes

bool TCustomAxisPanel::IsAxisVisible(const TChartAxis* Axis) const {
  // This reads the flag that CalcAxisRectPass stored from CalcIsAxisVisible. It does not recompute
  // it.
  return Axis != nullptr && Axis->GetIsVisible();
}

// A depth axis follows the 3D switch alone. Every other axis also needs an active series that uses
// it.
bool TCustomAxisPanel::CalcIsAxisVisible(const TChartAxis* Axis) const {
  if (Axis == nullptr || !FAxisVisible || !Axis->GetVisible()) return false;
  if (Axis->IsDepthAxis()) return GetView3D();
  return HasActiveSeries(Axis);
}

// The scan stops at the first active series that uses no axes and returns false, even if a later
// series uses Axis. For example, if series 0 is inactive, series 1 is active without axes and
// series 2 uses Axis, the result is false.
bool TCustomAxisPanel::HasActiveSeries(const TChartAxis* Axis) const {
  for (int I = 0; I < SeriesCount(); ++I) {
    const TChartSeries* S = GetSeries(I);
    if (!S->GetActive()) continue;
    if (!S->UseAxis()) return false;
    if (S->AssociatedToAxis(Axis)) return true;
  }
  return false;
}

// This is true when no active series is tied to Axis, including when the chart has no series at
// all.
bool TCustomAxisPanel::NoActiveSeries(const TChartAxis* Axis) const {
  for (int I = 0; I < SeriesCount(); ++I) {
    const TChartSeries* S = GetSeries(I);
    if (S->GetActive() && S->AssociatedToAxis(Axis)) return false;
  }
  return true;
}

// Active series are preferred. When no active series is tied to Axis, the first inactive series
// tied to it is returned instead.
TChartSeries* TCustomAxisPanel::GetAxisSeries(const TChartAxis* Axis) const {
  const bool AnyActive = !NoActiveSeries(Axis);
  for (int I = 0; I < SeriesCount(); ++I) {
    TChartSeries* S = GetSeries(I);
    if ((S->GetActive() || !AnyActive) && S->AssociatedToAxis(Axis)) return S;
  }
  return nullptr;
}

// This uses the same preference as GetAxisSeries, but picks the series with the most points. A tie
// keeps the earlier series because the comparison is strict.
TChartSeries* TCustomAxisPanel::GetAxisSeriesMaxPoints(const TChartAxis* Axis) const {
  const bool AnyActive = !NoActiveSeries(Axis);
  TChartSeries* Result = nullptr;
  for (int I = 0; I < SeriesCount(); ++I) {
    TChartSeries* S = GetSeries(I);
    if ((S->GetActive() || !AnyActive) && S->AssociatedToAxis(Axis) &&
        (Result == nullptr || S->Count() > Result->Count()))
      Result = S;
  }
  return Result;
}

double TCustomAxisPanel::MinXValue(const TChartAxis* Axis) const {
  return InternalMinMax(Axis, true, true);
}

double TCustomAxisPanel::MaxXValue(const TChartAxis* Axis) const {
  return InternalMinMax(Axis, false, true);
}

double TCustomAxisPanel::MinYValue(const TChartAxis* Axis) const {
  return InternalMinMax(Axis, true, false);
}

double TCustomAxisPanel::MaxYValue(const TChartAxis* Axis) const {
  return InternalMinMax(Axis, false, false);
}

// A null axis gives 0. A depth axis whose labels are not values spans one slot per Z order. For
// example, with FZOrderCount 2 the range is -0.5 to 2.5. With value labels, the range is the
// smallest or largest Z value of the active series, or 0 when none is active.
double TCustomAxisPanel::InternalMinMax(const TChartAxis* Axis, bool IsMin, bool IsX) const {
  if (Axis == nullptr) return 0;
  if (Axis->IsDepthAxis()) {
    if (Axis->CalcLabelStyle() != talValue) return IsMin ? -0.5 : FZOrderCount + 0.5;
    bool Found = false;
    double Result = 0;
    for (int I = 0; I < SeriesCount(); ++I) {
      const TChartSeries* S = GetSeries(I);
      if (!S->GetActive()) continue;
      const double V = IsMin ? S->MinZValue() : S->MaxZValue();
      if (!Found || (IsMin ? V < Result : V > Result)) Result = V;
      Found = true;
    }
    return Result;
  }
  // Paging only applies when MaxPointsPerPage is positive, and then the range follows the tied
  // series with the most points.
  const TChartSeries* Paged = FMaxPointsPerPage > 0 ? GetAxisSeriesMaxPoints(Axis) : nullptr;
  if (Paged != nullptr) {
    // The axis carries the series' X values (Y for a horizontal series).
    const bool CarriesX = IsX == Paged->GetYMandatory();
    if (CarriesX) {
      int First = 0;
      int Last = 0;
      Paged->CalcFirstLastPage(First, Last);
      // A negative First means the page holds no points, so the axis gets 0.
      if (First < 0) return 0;
      // This is the X list for an X query. For a horizontal series it is the Y list, which holds
      // the values that run along that series' vertical axis.
      const TChartValueList& List = IsX ? Paged->GetXValues() : Paged->GetYValues();
      const double VFirst = List.GetValue(First);
      const double VLast = List.GetValue(Last);
      if (IsMin) return VFirst;
      // With ScaleLastPage off, a short last page is stretched as if it were full. For example, 10
      // per page, 4 points valued 30 to 33: the maximum is 30 + 3*10/4 = 37.5. A single point on
      // the page gives VFirst + 10, so the range is never empty.
      const int D = Last - First + 1;
      if (!FScaleLastPage && D < FMaxPointsPerPage) {
        if (First == Last) return VFirst + static_cast<double>(FMaxPointsPerPage) / D;
        return VFirst + (VLast - VFirst) * FMaxPointsPerPage / D;
      }
      return VLast;
    }
  }
  // This is also reached when paging is on but the axis does not carry the paged values. Inactive
  // series count only when no active series is tied to the axis. Empty series are skipped, and
  // with no series left the result is 0.
  const bool AnyActive = !NoActiveSeries(Axis);
  bool Found = false;
  double Result = 0;
  for (int I = 0; I < SeriesCount(); ++I) {
    const TChartSeries* S = GetSeries(I);
    if ((!S->GetActive() && AnyActive) || S->Count() == 0) continue;
    if (!TakesAxis(S, Axis, Axis->GetHorizontal())) continue;
    const double V =
        IsX ? (IsMin ? S->MinXValue() : S->MaxXValue()) : (IsMin ? S->MinYValue() : S->MaxYValue());
    if (!Found || (IsMin ? V < Result : V > Result)) Result = V;
    Found = true;
  }
  return Result;
}

// -- series list

TChartSeries* TCustomAxisPanel::AddSeries(TChartSeries* ASeries) {
  // This only sets the parent chart. A nullptr passes through, and the argument is returned so
  // calls can be chained.
  if (ASeries != nullptr) ASeries->SetParentChart(this);
  return ASeries;
}

// A null series, or one already in the list, is ignored. FreeNotification is registered before the
// add, so destroying the series later reaches Notification, which removes it from the list.
void TCustomAxisPanel::InternalAddSeries(TChartSeries* ASeries) {
  if (ASeries == nullptr || FSeriesList->Contains(ASeries)) return;
  ASeries->SetParentChartField(this);
  ASeries->FreeNotification(this);
  FSeriesList->Add(ASeries);
  ASeries->Added();
  BroadcastSeriesEvent(ASeries, seAdd);
  Invalidate();
}

void TCustomAxisPanel::RemoveSeries(TChartSeries* ASeries) {
  RemoveSeries(FSeriesList->IndexOf(ASeries));
}

// An out-of-range index does nothing. seRemove is broadcast while the series is still in the list.
// After that it leaves every group, loses its parent chart and marks parent, and stops being the
// floating series.
void TCustomAxisPanel::RemoveSeries(int SeriesIndex) {
  if (SeriesIndex < 0 || SeriesIndex >= SeriesCount()) return;
  TChartSeries* S = FSeriesList->Get(SeriesIndex);
  BroadcastSeriesEvent(S, seRemove);
  S->Removed();
  FSeriesList->Delete(SeriesIndex);
  for (int G = 0; G < FSeriesList->GetGroups().Count(); ++G)
    FSeriesList->GetGroups().Get(G)->GetSeries().Remove(S);
  S->SetParentChartField(nullptr);
  S->RecalcGetAxis();
  S->GetMarks().SetParent(nullptr);
  if (S == FFloating->GetSeries()) FFloating->SetSeries(nullptr);
  Invalidate();
}

// Each RemoveSeries call shortens the list, so index 0 is always the next series until the list is
// empty.
void TCustomAxisPanel::RemoveAllSeries() {
  while (SeriesCount() > 0) RemoveSeries(0);
}

// The loop walks backwards so the indexes still to be visited stay valid. The guard skips an index
// that a removal has pushed past the end. An empty class name matches every series. The panel
// deletes each series it removes here.
void TCustomAxisPanel::FreeAllSeries(const QString& SeriesClassName) {
  for (int I = SeriesCount() - 1; I >= 0; --I) {
    if (I >= SeriesCount()) continue;
    TChartSeries* S = GetSeries(I);
    if (!SeriesClassName.isEmpty() && S->ClassName() != SeriesClassName) continue;
    RemoveSeries(I);
    delete S;
  }
}

// If either index is out of range, nothing happens. Inside groups, the swap happens only in the
// group holding Series1, and only when both series are in it. seSwap is broadcast without a
// series.
void TCustomAxisPanel::ExchangeSeries(int Index1, int Index2) {
  if (Index1 < 0 || Index1 >= SeriesCount() || Index2 < 0 || Index2 >= SeriesCount()) return;
  TChartSeries* S1 = FSeriesList->Get(Index1);
  TChartSeries* S2 = FSeriesList->Get(Index2);
  FSeriesList->Exchange(Index1, Index2);
  TSeriesGroups& Groups = FSeriesList->GetGroups();
  const int G = Groups.Contains(S1);
  if (G >= 0) {
    TCustomSeriesList& InGroup = Groups.Get(G)->GetSeries();
    const int A = InGroup.IndexOf(S1);
    const int B = InGroup.IndexOf(S2);
    if (A >= 0 && B >= 0) InGroup.Exchange(A, B);
  }
  BroadcastSeriesEvent(nullptr, seSwap);
  Invalidate();
}

void TCustomAxisPanel::ExchangeSeries(TChartSeries* Series1, TChartSeries* Series2) {
  ExchangeSeries(IndexOfSeries(Series1), IndexOfSeries(Series2));
}

// A series that is not found (-1) or is already first is not moved.
void TCustomAxisPanel::SeriesUp(TChartSeries* ASeries) {
  const int I = IndexOfSeries(ASeries);
  if (I > 0) ExchangeSeries(I, I - 1);
}

// A series that is not found or is already last is not moved.
void TCustomAxisPanel::SeriesDown(TChartSeries* ASeries) {
  const int I = IndexOfSeries(ASeries);
  if (I >= 0 && I < SeriesCount() - 1) ExchangeSeries(I, I + 1);
}

// With no series the message reads "0 to -1".
TChartSeries* TCustomAxisPanel::GetSeries(int Index) const {
  if (Index < 0 || Index >= SeriesCount())
    throw ChartException(Format(QStringLiteral("Series index %d out of bounds (0 to %d)."),
                                {Index, SeriesCount() - 1}));
  return FSeriesList->Get(Index);
}

int TCustomAxisPanel::SeriesCount() const {
  return FSeriesList->Count();
}

// Series that are not active are not counted.
int TCustomAxisPanel::CountActiveSeries() const {
  int N = 0;
  for (int I = 0; I < SeriesCount(); ++I)
    if (GetSeries(I)->GetActive()) ++N;
  return N;
}

TChartSeries* TCustomAxisPanel::GetASeries() const {
  for (int I = 0; I < SeriesCount(); ++I)
    if (GetSeries(I)->GetActive()) return GetSeries(I);
  return nullptr;
}

int TCustomAxisPanel::IndexOfSeries(const TChartSeries* ASeries) const {
  return FSeriesList->IndexOf(ASeries);
}

// ItemIndex counts only series shown in the legend, and only active ones when OnlyActive is set.
// For example, if series 0 is hidden from the legend and series 1 is shown, ItemIndex 0 returns
// series 1.
TChartSeries* TCustomAxisPanel::SeriesLegend(int ItemIndex, bool OnlyActive) const {
  int N = 0;
  for (int I = 0; I < SeriesCount(); ++I) {
    TChartSeries* S = GetSeries(I);
    if (!S->GetShowInLegend() || (OnlyActive && !S->GetActive())) continue;
    if (N == ItemIndex) return S;
    ++N;
  }
  return nullptr;
}

// If no series is found at that position, the result is an empty text.
QString TCustomAxisPanel::SeriesTitleLegend(int SeriesIndex, bool OnlyActive) const {
  const TChartSeries* S = SeriesLegend(SeriesIndex, OnlyActive);
  return S != nullptr ? SeriesTitleOrName(S) : QString();
}

// This returns the point count of the largest active series, or 0 when none is active.
int TCustomAxisPanel::GetMaxValuesCount() const {
  int Result = 0;
  for (int I = 0; I < SeriesCount(); ++I) {
    const TChartSeries* S = GetSeries(I);
    if (S->GetActive()) Result = std::max(Result, S->Count());
  }
  return Result;
}

// NumLines receives the number of lines. The width returned is that of the widest line.
int TCustomAxisPanel::MultiLineTextWidth(const QString& Text, int& NumLines) {
  // Most texts are one line: measured without splitting them up.
  if (!Text.contains(KorLineSeparator)) {
    NumLines = 1;
    return GetPanelCanvas().TextWidth(Text);
  }
  const QStringList Lines = Text.split(KorLineSeparator);
  NumLines = static_cast<int>(Lines.size());
  int Result = 0;
  for (const QString& Line : Lines) Result = std::max(Result, GetPanelCanvas().TextWidth(Line));
  return Result;
}

// Every series counts here, active or not. The line count that MultiLineTextWidth reports is not
// used.
int TCustomAxisPanel::MaxTextWidth() {
  int Result = 0;
  for (int I = 0; I < SeriesCount(); ++I) {
    TChartSeries* S = GetSeries(I);
    for (int J = 0; J < S->GetLabels().Count(); ++J) {
      int Lines = 0;
      Result = std::max(Result, MultiLineTextWidth(S->GetXLabel(J), Lines));
    }
  }
  return Result;
}

int TCustomAxisPanel::MaxMarkWidth() {
  int Result = 0;
  for (int I = 0; I < SeriesCount(); ++I)
    if (GetSeries(I)->GetActive()) Result = std::max(Result, GetSeries(I)->MaxMarkWidth());
  return Result;
}

// -- colours

TColor TCustomAxisPanel::GetDefaultColor(int Index) const {
  // Without its own palette, the panel uses the global default colours. The double modulo wraps
  // negative indexes, for example Index -1 with 5 colours gives entry 4.
  if (FColorPalette.empty()) return ::GetDefaultColor(Index);
  const int N = static_cast<int>(FColorPalette.size());
  return FColorPalette[static_cast<size_t>(((Index % N) + N) % N)];
}

// The loop tries each palette entry in turn and returns the first free one. When none is free it
// returns the last colour tried, and with an empty palette it returns black.
TColor TCustomAxisPanel::GetFreeSeriesColor(bool CheckBackground,
                                            const TChartSeries* Series) const {
  const int Count = FColorPalette.empty() ? static_cast<int>(ColorPalette.size())
                                          : static_cast<int>(FColorPalette.size());
  TColor Color = clBlack;
  for (int I = 0; I < Count; ++I) {
    Color = GetDefaultColor(I);
    if (IsFreeSeriesColor(Color, CheckBackground, Series)) return Color;
  }
  return Color;
}

// Only series whose raw colour is clDefault are given a new colour, chosen with the background
// check on.
void TCustomAxisPanel::ColorPaletteChanged() {
  for (int I = 0; I < SeriesCount(); ++I) {
    TChartSeries* S = GetSeries(I);
    if (S->GetRawSeriesColor() == clDefault) S->ChangeInternalColor(GetFreeSeriesColor(true, S));
  }
}

// -- paging

int TCustomAxisPanel::NumPages() const {
  // Series 0 decides the orientation, whether it is active or not. For example, 25 points at 10
  // per page gives (25 + 9) / 10 = 3 pages. An axis with no points counts as 1 page.
  if (FMaxPointsPerPage < 1 || SeriesCount() == 0) return 1;
  auto PagesOf = [this](const TChartAxis* Axis) {
    int Most = 0;
    for (int I = 0; I < SeriesCount(); ++I) {
      const TChartSeries* S = GetSeries(I);
      if (S->GetActive() && S->AssociatedToAxis(Axis)) Most = std::max(Most, S->Count());
    }
    if (Most == 0) return 1;
    return (Most + FMaxPointsPerPage - 1) / FMaxPointsPerPage;
  };
  const bool Horizontal = !GetSeries(0)->GetYMandatory();
  if (Horizontal) return std::max(PagesOf(FLeftAxis), PagesOf(FRightAxis));
  return std::max(PagesOf(FTopAxis), PagesOf(FBottomAxis));
}

void TCustomAxisPanel::SetPage(int Value) {
  // The value is clamped to 1..NumPages. An unchanged page raises no events. The broadcast goes
  // out before OnPageChange.
  Value = std::clamp(Value, 1, std::max(1, NumPages()));
  if (Value == FPage) return;
  FPage = Value;
  Invalidate();
  BroadcastKorEventClass<TKorPageChangeEvent>();
  if (OnPageChange) OnPageChange(this);
}

// A negative value throws, and 0 turns paging off. FPage is clamped directly rather than through
// SetPage, so OnPageChange does not fire, while the broadcast always does.
void TCustomAxisPanel::SetMaxPointsPerPage(int Value) {
  if (Value < 0) throw ChartException(Korconst::KorMsg_MaxPointsPerPage);
  FMaxPointsPerPage = Value;
  FPage = std::clamp(FPage, 1, std::max(1, NumPages()));
  Invalidate();
  BroadcastKorEventClass<TKorPageChangeEvent>();
}

void TCustomAxisPanel::NextPage() {
  if (FMaxPointsPerPage > 0 && FPage < NumPages()) SetPage(FPage + 1);
}

void TCustomAxisPanel::PreviousPage() {
  if (FMaxPointsPerPage > 0 && FPage > 1) SetPage(FPage - 1);
}

// A page number of 0 means the first page, or the last page for ToPage. SetPage runs for each
// page, so page events fire once per printed page. The page shown before printing is restored both
// on success and after an abort.
void TCustomAxisPanel::PrintPages(int FromPage, int ToPage) {
  TPrinter& P = Printer();
  if (!GetName().empty()) P.SetTitle(QString::fromStdString(GetName()));
  const int OldPage = FPage;
  // Pages beyond the chart's would print the last page again.
  const int Last = ToPage == 0 ? NumPages() : std::clamp(ToPage, 1, NumPages());
  const int First = FromPage == 0 ? 1 : std::clamp(FromPage, 1, NumPages());
  P.BeginDoc();
  try {
    const TRect R = ChartPrintRect();
    for (int Page = First; Page <= Last; ++Page) {
      SetPage(Page);
      PrintPartial(R);
      if (Page < Last) P.NewPage();
    }
    P.EndDoc();
  } catch (...) {
    P.Abort();
    SetPage(OldPage);
    throw;
  }
  SetPage(OldPage);
}

// -- data sources

void TCustomAxisPanel::CheckDatasource(TChartSeries* ASeries) {
  // Nothing happens while the series is loading. Only the first case that matches applies: copy
  // from a source series, refresh a series source, regenerate a function that needs no source, or,
  // with no source at all and no manual data, fill the series with sample values.
  if (ASeries == nullptr || ASeries->InState(csLoading)) return;
  TComponent* Source = ASeries->GetDataSource();
  if (auto* SourceSeries = dynamic_cast<TChartSeries*>(Source)) {
    ASeries->AddValues(SourceSeries);
    return;
  }
  if (auto* SeriesSource = dynamic_cast<TKorSeriesSource*>(Source)) {
    SeriesSource->Refresh();
    return;
  }
  TKorFunction* Function = ASeries->GetFunction();
  if (Function != nullptr && Function->GetNoSourceRequired()) {
    ASeries->BeginUpdate();
    // The guard ends the update even if AddPoints throws.
    TScopeGuard End([ASeries] { ASeries->EndUpdate(); });
    ASeries->Clear();
    Function->AddPoints(nullptr);
    return;
  }
  if (Source == nullptr && !ASeries->GetManualData() && ASeries->CanAddRandomPoints())
    ASeries->FillSampleValues(ASeries->NumSampleValues());
}

// A series source decides by whether it is available to this chart. Any other component is left to
// the series to judge.
bool TCustomAxisPanel::IsValidDataSource(TChartSeries* ASeries, TComponent* AComponent) const {
  if (ASeries == nullptr) return false;
  if (auto* SeriesSource = dynamic_cast<TKorSeriesSource*>(AComponent))
    return SeriesSource->Available(this);
  return ASeries->IsValidDataSource(AComponent);
}

// This throws when Dest appears anywhere among Source's sources, however deep. For example, if A's
// source is B and B's source is C, then CheckOtherSeries(C, A) visits A, queues B, finds C among
// B's sources and throws.
void TCustomAxisPanel::CheckOtherSeries(TChartSeries* Dest, TChartSeries* Source) const {
  if (Source == nullptr) return;
  // Every source of every source, depth first; a series met twice is not
  // walked again, so a cycle elsewhere in the graph cannot recurse forever.
  std::vector<const TChartSeries*> Visited;
  std::vector<TChartSeries*> Pending{Source};
  while (!Pending.empty()) {
    TChartSeries* S = Pending.back();
    Pending.pop_back();
    if (std::find(Visited.begin(), Visited.end(), S) != Visited.end()) continue;
    Visited.push_back(S);
    const TDataSourcesList& Sources = S->GetDataSources();
    for (int I = 0; I < Sources.Count(); ++I) {
      if (Sources.Get(I) == Dest)
        throw ChartException(QStringLiteral("Circular Series dependences are not allowed"));
      if (auto* Deeper = dynamic_cast<TChartSeries*>(Sources.Get(I))) Pending.push_back(Deeper);
    }
  }
}

// Only series-source components are told about the removal.
void TCustomAxisPanel::RemovedDataSource(TChartSeries* ASeries, TComponent* AComponent) {
  if (auto* SeriesSource = dynamic_cast<TKorSeriesSource*>(AComponent))
    SeriesSource->ForgetSeries(ASeries);
}

// -- tools and events

void TCustomAxisPanel::BroadcastToolEvent(TChartToolEvent AEvent) {
  // Tools that are not active do not receive the event.
  for (int I = 0; I < FTools->Count(); ++I) {
    TKorCustomTool* Tool = FTools->Get(I);
    if (Tool->GetActive()) Tool->ChartEvent(AEvent);
  }
}

void TCustomAxisPanel::MouseLeave() {
  TCustomKorPanelExtended::MouseLeave();
  BroadcastToolEvent(cteMouseLeave);
}

void TCustomAxisPanel::BroadcastSeriesEvent(TChartSeries* ASeries, TChartSeriesEvent Event) {
  // While FSuppressSeriesEvents is set, series events are dropped, not queued.
  if (FSuppressSeriesEvents) return;
  TKorSeriesEvent SeriesEvent(ASeries, Event);
  BroadcastKorEvent(SeriesEvent);
}

QString TCustomAxisPanel::FormattedValueLegend(TChartSeries*, int) {
  return QString();
}

// The second rectangle is drawn only when the symbol's brush matches the legend background. It
// draws an outline with a clear brush, and uses a white pen when that colour is black. The pen
// colour is then restored.
void TCustomAxisPanel::DrawLegendShape(const TRect& Rect) {
  TCanvas3D& C = GetPanelCanvas();
  C.Rectangle(Rect);
  const TColor BrushColor = C.GetBrush().GetColor();
  if (BrushColor != FLegendBackColor) return;
  // A symbol in the legend's own colour gets an outline so that it shows.
  const TColor OldPen = C.GetPen().GetColor();
  if (BrushColor == clBlack) C.GetPen().SetColor(clWhite);
  C.GetBrush().SetStyle(bsClear);
  C.Rectangle(Rect);
  C.GetPen().SetColor(OldPen);
}

// Canvases with full rotation never draw the back wall late. Otherwise the wall is late when
// KorCull does not cull the plot rectangle's four corners at depth Z.
bool TCustomAxisPanel::DrawBackWallAfter(int Z) {
  TCanvas3D& C = GetPanelCanvas();
  if (C.GetSupportsFullRotation()) return false;
  return !KorCull(C.FourPointsFromRect(GetPlotRect(), Z));
}

void TCustomAxisPanel::DoOnAfterDraw() {
  if (OnAfterDraw) OnAfterDraw(this);
}

void TCustomAxisPanel::DoOnBeforeDrawAxes() {
  if (OnBeforeDrawAxes) OnBeforeDrawAxes(this);
}

void TCustomAxisPanel::DoOnBeforeDrawChart() {
  if (OnBeforeDrawChart) OnBeforeDrawChart(this);
}

void TCustomAxisPanel::DoOnBeforeDrawSeries() {
  if (OnBeforeDrawSeries) OnBeforeDrawSeries(this);
}

// -- drawing

void TCustomAxisPanel::CalcInvertedRotation() {
  // Rotation counts as inverted only in 3D: with an orthogonal view past 90 degrees, or with a
  // perspective rotation below 180.
  const TView3DOptions& O = GetView3DOptions();
  FRotationInverted = GetView3D() && ((O.GetOrthogonal() && O.GetOrthoAngle() > 90) ||
                                      (!O.GetOrthogonal() && O.GetRotation() < 180));
}

// Without Z ordering every active series gets 0. With it, the count is reset to -1 before each
// active series' CalcZOrder runs. Unless the depth axis is inverted, each order is then mirrored:
// with FZOrderCount 2, order 0 becomes 2.
void TCustomAxisPanel::CalcZOrderPass() {
  FZOrderCount = 0;
  const bool Apply = GetApplyZOrder() && GetView3D();
  if (Apply) {
    FZOrderCount = -1;
    for (int I = 0; I < SeriesCount(); ++I)
      if (GetSeries(I)->GetActive()) GetSeries(I)->CalcZOrder();
  }
  if (FDepthAxis->GetInverted()) return;
  for (int I = 0; I < SeriesCount(); ++I) {
    TChartSeries* S = GetSeries(I);
    if (S->GetActive()) S->SetInternalZOrder(Apply ? FZOrderCount - S->GetInternalZOrder() : 0);
  }
}

// For example, with 15 percent and an orthogonal view, P is 0.015, and a plot 400 wide gives a
// depth of 6. A perspective view doubles that to 12. An ortho ratio of 2 halves 6 to 3, with a
// depth height of 6. The total depth is that times the number of Z slots, at least 1.
void TCustomAxisPanel::CalcSize3DWalls() {
  if (!GetView3D()) {
    FSeriesDepth3D = FSeriesDepthHeight3D = FDepth3D = FDepthHeight3D = 0;
    return;
  }
  const TView3DOptions& O = GetView3DOptions();
  double P = FChart3DPercent * 0.001;
  if (!O.GetOrthogonal()) P *= 2;
  FSeriesDepth3D = Round(GetPlotWidth() * P);
  const double R = O.CalcOrthoRatio();
  if (R > 1) FSeriesDepth3D = Round(FSeriesDepth3D / R);
  FSeriesDepthHeight3D = Round(FSeriesDepth3D * R);
  const int N = GetApplyZOrder() ? std::max(1, FZOrderCount + 1) : 1;
  FDepth3D = N * FSeriesDepth3D;
  FDepthHeight3D = N * FSeriesDepthHeight3D;
}

// Every axis gets its visibility and range before any positions are worked out. A visible axis's
// rectangle is taken only when it still overlaps the current plot rectangle. Positions are
// computed again once the plot rectangle has its final size.
void TCustomAxisPanel::CalcAxisRectPass() {
  for (int I = 0; I < FAxes->Count(); ++I) {
    TChartAxis* Axis = FAxes->Get(I);
    Axis->SetIsVisible(CalcIsAxisVisible(Axis));
    Axis->AdjustMaxMin();
  }
  for (int I = 0; I < FAxes->Count(); ++I) FAxes->Get(I)->InternalCalcPositions();
  TRect R = GetPlotRect();
  for (int I = 0; I < FAxes->Count(); ++I) {
    TChartAxis* Axis = FAxes->Get(I);
    if (Axis->GetIsVisible()) {
      TRect Copy = R;
      Axis->CalcRect(Copy, I < 5);
      TRect Common;
      if (IntersectRect(Common, Copy, R)) R = Copy;
    } else if (FAxes->CalcPosLabels) {
      Axis->InflateAxisRect(R, FAxes->CalcPosLabels(Axis, Axis->GetPosLabels()));
    }
  }
  // A plot rectangle set by the user is kept. The axes' shrinking then only affects their own
  // positions.
  if (!GetUserChartRect()) SetPlotRect(R);
  ReCalcWidthHeight();
  for (int I = 0; I < FAxes->Count(); ++I) FAxes->Get(I)->InternalCalcPositions();
}

// Series margins only grow an automatic end of the axis, and each end takes the largest margin of
// the series tied to it.
void TCustomAxisPanel::CalcSeriesMarginsPass() {
  for (int I = 0; I < FAxes->Count(); ++I) {
    TChartAxis* Axis = FAxes->Get(I);
    int First = 0;   // left or bottom: the minimum's side when not inverted
    int Second = 0;  // right or top
    for (int J = 0; J < SeriesCount(); ++J) {
      TChartSeries* S = GetSeries(J);
      if (!S->GetActive() || !S->AssociatedToAxis(Axis)) continue;
      int A = 0;
      int B = 0;
      if (Axis->GetHorizontal()) {
        S->CalcHorizMargins(A, B);  // left, right
        if (Axis->GetAutomaticMinimum()) First = std::max(First, A);
        if (Axis->GetAutomaticMaximum()) Second = std::max(Second, B);
      } else {
        S->CalcVerticalMargins(A, B);  // top, bottom
        if (Axis->GetAutomaticMaximum()) Second = std::max(Second, A);
        if (Axis->GetAutomaticMinimum()) First = std::max(First, B);
      }
    }
    // On an inverted axis the offsets swap ends. For example, a minimum offset of 5 and a maximum
    // offset of 10 on an inverted axis add 10 to First and 5 to Second.
    const bool Offsets = Axis->GetMinimumOffset() != 0 || Axis->GetMaximumOffset() != 0;
    if (Offsets) {
      if (Axis->GetInverted()) {
        First += Axis->GetMaximumOffset();
        Second += Axis->GetMinimumOffset();
      } else {
        First += Axis->GetMinimumOffset();
        Second += Axis->GetMaximumOffset();
      }
    }
    if (First == 0 && Second == 0) continue;
    // The axis takes pixels at its start (left, or top for a vertical axis)
    // and its end.
    const TRect Margins =
        Axis->GetHorizontal() ? TRect(First, 0, Second, 0) : TRect(0, Second, 0, First);
    Axis->AdjustMaxMinRect(Margins);
    // CalcRect works on a copy, so only the axis's own positions change and the plot rectangle
    // stays as it is.
    if (Offsets) {
      TRect Copy = GetPlotRect();
      Axis->CalcRect(Copy, false);
    }
  }
}

void TCustomAxisPanel::DrawAxes() {
  if (!FAxisVisible) return;
  DoOnBeforeDrawAxes();
  // When the back wall is drawn after depth 0, the bottom axis is left out of this loop.
  const bool BottomLater = DrawBackWallAfter(0);
  for (int I = 0; I < FAxes->Count(); ++I) {
    TChartAxis* Axis = FAxes->Get(I);
    if (!Axis->GetIsVisible()) continue;
    if (Axis == FBottomAxis && BottomLater) continue;
    Axis->Draw(true);
  }
}

void TCustomAxisPanel::DrawAllSeries() {
  // The drawing order runs backwards when exactly one of two holds: the depth axis is inverted, or
  // the back wall is drawn after the full depth.
  const bool Backwards = FDepthAxis->GetInverted() != DrawBackWallAfter(FDepth3D);
  // The floating series drawn apart is skipped here. KeepFrameAndDrawFloating draws it at the end
  // of the frame.
  const TChartSeries* Apart = FloatingApart();
  auto Draw = [this, Apart](int I) {
    TChartSeries* S = GetSeries(I);
    if (S->GetActive() && S != Apart) DrawSeries(S);
  };
  if (Backwards) {
    for (int I = SeriesCount() - 1; I >= 0; --I) Draw(I);
  } else {
    for (int I = 0; I < SeriesCount(); ++I) Draw(I);
  }
}

TChartSeries* TCustomAxisPanel::FloatingApart() const {
  TChartSeries* S = FFloating->GetSeries();
  // A series is drawn apart only when the chart is flat, with neither 3D nor a full-rotation
  // canvas, and only when the floating series is active.
  const bool Flat = !GetView3D() && !GetPanelCanvas().GetSupportsFullRotation();
  return S != nullptr && S->GetActive() && Flat ? S : nullptr;
}

namespace {

// Whether a change of Series' values can move nothing of Axis: a range of
// its own, and labels that do not come from Series' points.
bool AxisIgnoresSeries(const TChartAxis& Axis, const TChartSeries& Series) {
  // An axis with any automatic end can move when values change, so it never ignores the series.
  if (Axis.GetAutomatic() || Axis.GetAutomaticMinimum() || Axis.GetAutomaticMaximum()) return false;
  const TAxisLabelStyle Style = Axis.GetLabelStyle();
  // For example, a vertical series on a vertical axis gives Along false, so with talAuto labels
  // the axis ignores the series.
  const bool Along = Series.GetYMandatory() == Axis.GetHorizontal();
  return Style == talValue || Style == talNone || (Style == talAuto && !Along);
}

}  // namespace

// This returns false when there is no floating series drawn apart, or when the kept frame cannot
// be restored. In that case InternalDraw paints the whole frame.
bool TCustomAxisPanel::RedrawFloatingOnly(const TRect& UserRectangle) {
  TChartSeries* S = FloatingApart();
  TCanvas3D& Canvas = GetPanelCanvas();
  if (S == nullptr || !FFloating->Restore(Canvas, UserRectangle)) return false;
  // The layout passes of the kept frame are not run again: its chart
  // rectangle stands.
  SetPlotRect(FFloating->GetPlotRect());
  ReCalcWidthHeight();
  Canvas.Projection(FDepth3D, GetDrawBounds(), GetPlotRect());
  S->DoBeforeDrawChart();
  S->CalcDepthPositions();
  DrawFloating(*S);
  return true;
}

// The frame is kept before the floating series is drawn, so the kept image holds everything but
// that series. No frame is kept when any axis tied to the series could move with its values.
void TCustomAxisPanel::KeepFrameAndDrawFloating(const TRect& UserRectangle) {
  // A frame drawn whole replaces the one kept before, or leaves none.
  FFloating->Forget();
  TChartSeries* S = FloatingApart();
  if (S == nullptr) return;
  bool Moves = false;
  for (TChartAxis* Axis : GetAxesList())
    if (S->AssociatedToAxis(Axis) && !AxisIgnoresSeries(*Axis, *S)) Moves = true;
  if (!Moves) FFloating->Keep(GetPanelCanvas(), UserRectangle, GetPlotRect());
  DrawFloating(*S);
}

void TCustomAxisPanel::DrawFloating(TChartSeries& Series) {
  // Drawn from the same canvas state over the kept frame as in a whole one.
  GetPanelCanvas().ResetState();
  DrawSeries(&Series);
}

namespace {

// The series' clip: the chart rectangle over the whole depth, its bottom
// one pixel lower.
void ClipSeries(TCustomAxisPanel& Chart) {
  TRect R = Chart.GetPlotRect();
  R.Bottom += 1;
  Chart.GetPanelCanvas().ClipCube(R, 0, Chart.GetDepth3D());
}

// The series' marks after its values, clipped like them when the marks'
// own clip switch is on.
void DrawSeriesMarks(TCustomAxisPanel& Chart, TChartSeries& S) {
  // Nothing is drawn for an empty series or hidden marks. The guard removes the clip even if
  // DrawMarks throws.
  if (S.Count() == 0 || !S.GetMarks().GetVisible()) return;
  const bool Clip = S.GetMarks().GetClip() && Chart.CanClip();
  if (Clip) ClipSeries(Chart);
  TScopeGuard Unclip([&Chart, Clip] {
    if (Clip) Chart.GetPanelCanvas().UnClipRectangle();
  });
  S.DrawMarks();
}

}  // namespace

void TCustomAxisPanel::DrawSeries(TChartSeries* ASeries) {
  TCanvas3D& Canvas = GetPanelCanvas();
  const bool Clip = FClipPoints && CanClip();
  // In 2D, or when no other series shares its Z order, a series draws alone. It is clipped only
  // when it uses axes, and nothing is drawn when it has no visible index.
  if (!GetView3D() || !ASeries->MoreSameZOrder()) {
    ASeries->CalcFirstLastVisibleIndex();
    if (ASeries->GetFirstValueIndex() == -1) return;
    ASeries->DoBeforeDrawValues();
    const bool ClipThis = ASeries->UseAxis() && Clip;
    if (ClipThis) ClipSeries(*this);
    {
      TScopeGuard Unclip([&Canvas, ClipThis] {
        if (ClipThis) Canvas.UnClipRectangle();
      });
      ASeries->DrawAllValues();
    }
    DrawSeriesMarks(*this, *ASeries);
    ASeries->DoAfterDrawValues();
    return;
  }
  // Only the first series of a shared Z order draws. It draws the whole group, and every later
  // series of that group returns here.
  if (!ASeries->FirstInZOrder()) return;
  // Every active series of this Z order, from this one to the end.
  std::vector<TChartSeries*> Group;
  for (int I = IndexOfSeries(ASeries); I < SeriesCount(); ++I) {
    TChartSeries* S = GetSeries(I);
    if (S->GetActive() && S->GetZOrder() == ASeries->GetZOrder()) Group.push_back(S);
  }
  int First = -1;
  int Last = -1;
  for (TChartSeries* S : Group) {
    S->CalcFirstLastVisibleIndex();
    First = std::max(First, S->GetFirstValueIndex());
    Last = std::max(Last, S->GetLastValueIndex());
    S->DoBeforeDrawValues();
  }
  // Every series of the group is clipped together, whether it uses axes or not.
  if (Clip) ClipSeries(*this);
  {
    TScopeGuard Unclip([&Canvas, Clip] {
      if (Clip) Canvas.UnClipRectangle();
    });
    // Values are drawn index by index across the group, so series at the same depth overlap point
    // by point. A shorter series skips the indexes it does not have. ASeries decides the order of
    // the indexes and the order of the series at each index.
    auto DrawIndex = [&Group, ASeries](int Index) {
      const bool Reverse = Index < ASeries->Count() && !ASeries->DrawSeriesForward(Index);
      auto One = [Index](TChartSeries* S) {
        if (Index < S->Count()) S->DrawValue(Index);
      };
      if (Reverse)
        std::for_each(Group.rbegin(), Group.rend(), One);
      else
        std::for_each(Group.begin(), Group.end(), One);
    };
    if (First >= 0 && Last >= First) {
      if (ASeries->DrawValuesForward()) {
        for (int I = First; I <= Last; ++I) DrawIndex(I);
      } else {
        for (int I = Last; I >= First; --I) DrawIndex(I);
      }
    }
  }
  // Marks and after-draw handling come only once every value of the group is drawn, and only for
  // series that had a visible index.
  for (TChartSeries* S : Group) {
    if (S->GetFirstValueIndex() == -1) continue;
    DrawSeriesMarks(*this, *S);
    S->DoAfterDrawValues();
  }
}

bool TCustomAxisPanel::FramePaintsEveryPixel(const TCanvas& Destination, const TRect& R) const {
  // A canvas with full rotation never counts as fully covered.
  return !GetPanelCanvas().GetSupportsFullRotation() && PanelPaintCovers(Destination, R);
}

// Repaint requests made while drawing are dropped, and the floating frame is told a draw is in
// progress. The guard restores both on every exit.
void TCustomAxisPanel::InternalDraw(const TRect& UserRectangle) {
  const bool OldAutoRepaint = FAutoRepaint;
  FAutoRepaint = false;
  FFloating->SetDrawing(true);
  TScopeGuard Restore([this, OldAutoRepaint] {
    FAutoRepaint = OldAutoRepaint;
    FFloating->SetDrawing(false);
  });
  TCanvas3D& Canvas = GetPanelCanvas();
  // When only the floating series needs redrawing, the layout passes are skipped.
  if (RedrawFloatingOnly(UserRectangle)) {
    Canvas.ResetState();
    DoOnAfterDraw();
    return;
  }
  CalcInvertedRotation();
  const bool FullRotation = Canvas.GetSupportsFullRotation();
  // Everything up to the series mostly looks the same in the next frame.
  if (!FullRotation) Canvas.BeginFixedLayer();
  // The fixed layer ends before the series are drawn, and the guard ends it again on any exit.
  TScopeGuard EndFixed([&Canvas] { Canvas.EndFixedLayer(); });
  if (!FullRotation) PanelPaint(UserRectangle);
  BroadcastToolEvent(cteBeforeDraw);
  DoOnBeforeDrawChart();
  for (int I = 0; I < SeriesCount(); ++I)
    if (GetSeries(I)->GetActive()) GetSeries(I)->DoBeforeDrawChart();
  if (!FullRotation) DrawTitlesAndLegend(true);
  CalcZOrderPass();
  CalcWallsRect();
  // The plot rectangle is remembered before the axes shrink it. With full rotation, the background
  // and titles are painted against this rectangle afterwards, and then the shrunk one is put back.
  const TRect Remembered = GetPlotRect();
  CalcAxisRectPass();
  for (int I = 0; I < SeriesCount(); ++I)
    if (GetSeries(I)->GetActive()) GetSeries(I)->CalcDepthPositions();
  CalcSeriesMarginsPass();
  // The projection is set only after the margins pass, so it uses the final plot rectangle and
  // depth.
  Canvas.Projection(FDepth3D, GetDrawBounds(), GetPlotRect());
  if (FullRotation) {
    const TRect Current = GetPlotRect();
    SetPlotRect(Remembered);
    PanelPaint(UserRectangle);
    DrawTitlesAndLegend(true);
    SetPlotRect(Current);
    ReCalcWidthHeight();
  }
  DrawWalls();
  // With AxisBehind set, the axes are drawn before the series, otherwise after them. The
  // cteBeforeDrawAxes event goes out just before the axes either way.
  if (FAxisBehind) {
    BroadcastToolEvent(cteBeforeDrawAxes);
    DrawAxes();
  }
  BroadcastToolEvent(cteBeforeDrawSeries);
  DoOnBeforeDrawSeries();
  Canvas.EndFixedLayer();
  DrawAllSeries();
  BroadcastToolEvent(cteAfterDrawSeries);
  if (!FAxisBehind) {
    BroadcastToolEvent(cteBeforeDrawAxes);
    DrawAxes();
  }
  DrawTitlesAndLegend(false);
  if (GetZoom().Engaged) DrawZoomRectangle();
  BroadcastToolEvent(cteAfterDraw);
  // The floating series is drawn last, after cteAfterDraw, and the frame under it may be kept for
  // reuse.
  KeepFrameAndDrawFloating(UserRectangle);
  Canvas.ResetState();
  DoOnAfterDraw();
}

void TCustomAxisPanel::GetChildren(const TGetChildProc& Proc, TComponent* Root) const {
  TCustomKorPanelExtended::GetChildren(Proc, Root);
  // Series are handed to Proc after the base class's children, in list order.
  for (int I = 0; I < SeriesCount(); ++I) Proc(GetSeries(I));
}
