/*
 * An arrow series: each point's start is the base X and Y lists, and its end is held in FEndX and
 * FEndY. AddArrow sets the end values with SetTempValue before AddXY adds the point. The head
 * width and height are the pointer's horizontal and vertical sizes. The range methods widen the
 * base range by the end lists. GetArrowPoints turns a point's start and end into pixels, and both
 * Clicked and DrawValue use it, so hit testing follows the drawn line.
 */
#include "chart/series/TArrowSeries.h"

#include "chart/core/KorProcs.h"
#include "chart/core/Korconst.h"
#include "chart/core/TCanvas3D.h"
#include "chart/core/TChartPen.h"
#include "chart/core/TChartValueList.h"
#include "chart/core/TCustomAxisPanel.h"
#include "chart/core/TSeriesMarks.h"

#include "platform/Rounding.h"

#include <algorithm>

TArrowSeries::TArrowSeries(TComponent* AOwner)
    : TPointSeries(AOwner),
      FEndX(new TChartValueList(this, Korconst::KorMsg_ValuesArrowEndX)),
      FEndY(new TChartValueList(this, Korconst::KorMsg_ValuesArrowEndY)) {
  // Both the start and the end X values begin as date-times.
  GetXValues().InitDateTime(true);
  FEndX->InitDateTime(true);
  // An arrow is as long as its data says: no room is kept for the head.
  GetPointer().SetInflateMargins(false);
  GetMarks().SetTransparent(true);
  // Marks start with a hidden border.
  GetMarks().GetPen().StartHidden();
}

const TPropertyList& TArrowSeries::Properties() const {
  namespace PP = PublishedProperty;
  using C = TArrowSeries;
  static const TPropertyList List = [this] {
    // The head sizes live in the pointer, which streams them.
    TPublishedProperty Width =
        PP::Integer<C>(QStringLiteral("ArrowWidth"), &C::GetArrowWidth, &C::SetArrowWidth);
    // Not streamed here, so the head sizes are not written twice.
    Width.Stored = [](const TPersistent&) { return false; };
    TPublishedProperty Height =
        PP::Integer<C>(QStringLiteral("ArrowHeight"), &C::GetArrowHeight, &C::SetArrowHeight);
    Height.Stored = [](const TPersistent&) { return false; };
    return TPropertyList(
        TPointSeries::Properties(),
        {
            PP::Object<C, TChartValueList>(QStringLiteral("StartXValues"), &C::StartXValuesObject),
            PP::Object<C, TChartValueList>(QStringLiteral("StartYValues"), &C::StartYValuesObject),
            PP::Object<C, TChartValueList>(QStringLiteral("EndXValues"), &C::EndXValuesObject),
            PP::Object<C, TChartValueList>(QStringLiteral("EndYValues"), &C::EndYValuesObject),
            Width,
            Height,
            PP::Integer<C>(QStringLiteral("ArrowPercent"), &C::GetArrowPercent, &C::SetArrowPercent,
                           50),
        });
  }();
  return List;
}

void TArrowSeries::Assign(const TPersistent& Source) {
  // Only FArrowPercent is copied before the base Assign; a source of another class, or the series
  // itself, skips it.
  if (const auto* S = dynamic_cast<const TArrowSeries*>(&Source); S != nullptr && S != this)
    FArrowPercent = S->FArrowPercent;
  TPointSeries::Assign(Source);
}

// -- properties

void TArrowSeries::SetEndXValues(const TChartValueList& Value) {
  FEndX->Assign(Value);
  Repaint();
}

void TArrowSeries::SetEndYValues(const TChartValueList& Value) {
  FEndY->Assign(Value);
  Repaint();
}

int TArrowSeries::GetArrowWidth() const {
  // The head width is the pointer's horizontal size.
  return GetPointer().GetHorizSize();
}

void TArrowSeries::SetArrowWidth(int Value) {
  GetPointer().SetHorizSize(Value);
}

int TArrowSeries::GetArrowHeight() const {
  return GetPointer().GetVertSize();
}

void TArrowSeries::SetArrowHeight(int Value) {
  GetPointer().SetVertSize(Value);
}

void TArrowSeries::SetArrowPercent(int Value) {
  SetIntegerProperty(FArrowPercent, Value);
}

// -- points

int TArrowSeries::AddArrow(double X0, double Y0, double X1, double Y1, const QString& ALabel,
                           TColor AColor) {
  // The end values are set first, as temp values, and AddXY then adds the point.
  FEndX->SetTempValue(X1);
  FEndY->SetTempValue(Y1);
  return AddXY(X0, Y0, ALabel, AColor);
}

void TArrowSeries::GetArrowPoints(int ValueIndex, TPoint& From, TPoint& To) const {
  // Without both axes there is no pixel mapping, so both ends go to (0,0).
  if (GetHorizAxisObject() == nullptr || GetVertAxisObject() == nullptr) {
    From = To = TPoint(0, 0);
    return;
  }
  From = TPoint(CalcXPos(ValueIndex), CalcYPos(ValueIndex));
  // The end pixels come from the end values through the same axes as the start.
  To = TPoint(CalcXPosValue(FEndX->GetValue(ValueIndex)),
              CalcYPosValue(FEndY->GetValue(ValueIndex)));
}

double TArrowSeries::MaxXValue() const {
  // Example: start X 2..5 and end X 4..9 give a range of 2..9.
  return std::max(TPointSeries::MaxXValue(), FEndX->MaxValue());
}

double TArrowSeries::MinXValue() const {
  return std::min(TPointSeries::MinXValue(), FEndX->MinValue());
}

double TArrowSeries::MaxYValue() const {
  return std::max(TPointSeries::MaxYValue(), FEndY->MaxValue());
}

double TArrowSeries::MinYValue() const {
  return std::min(TPointSeries::MinYValue(), FEndY->MinValue());
}

int TArrowSeries::Clicked(int X, int Y) const {
  const TCustomAxisPanel* Chart = GetParentChart();
  if (Chart == nullptr || GetHorizAxisObject() == nullptr || GetVertAxisObject() == nullptr)
    return -1;
  // The arrows are drawn at the series' middle depth.
  Chart->GetPanelCanvas().Calculate2DPosition(X, Y, GetMiddleZ());
  const TPoint Mouse(X, Y);
  // The pen width in pixels is the distance the mouse may be from the line.
  const int Tolerance = GetPen().GetWidth();
  for (int I = 0; I < Count(); ++I) {
    if (IsNull(I)) continue;  // not drawn
    TPoint From;
    TPoint To;
    GetArrowPoints(I, From, To);
    // The lowest index whose line is hit wins.
    if (PointInLine(Mouse, From, To, Tolerance)) return I;
  }
  return -1;
}

bool TArrowSeries::IsValidSourceOf(const TChartSeries* Value) const {
  // Only another arrow series can be a source.
  return Value != this && dynamic_cast<const TArrowSeries*>(Value) != nullptr;
}

void TArrowSeries::PrepareForGallery(bool IsEnabled) {
  TPointSeries::PrepareForGallery(IsEnabled);
  // Three sample arrows with 12-pixel heads.
  FillSampleValues(3);
  SetArrowWidth(12);
  SetArrowHeight(12);
  if (!IsEnabled) SetSeriesColor(clSilver);
}

void TArrowSeries::AddSampleValues(int NumValues, bool) {
  TSeriesRandomBounds R = RandomBounds(NumValues);
  // Steps are at least 1: a StepX of 0.4 rounds to 0 and becomes 1, and a DifY of 20 gives a StepY
  // of 4.
  const int StepX = std::max(1, Round(R.StepX));
  const int StepY = std::max(1, Round(R.DifY / 5));
  for (int I = 0; I < NumValues; ++I) {
    const double X0 = R.StartX + RandomValue(StepX);
    // Subtracting half the step spreads the random offset on both sides of tmpY.
    const double Y0 = R.tmpY + RandomValue(StepY) - StepY / 2.0;
    const double X1 = X0 + RandomValue(StepX);
    const double Y1 = Y0 + RandomValue(StepY) - StepY / 2.0;
    AddArrow(X0, Y0, X1, Y1);
    R.StartX += R.StepX;
    // The next arrow starts near this one's Y, so the samples wander rather than jump.
    R.tmpY = Y0;
  }
}

void TArrowSeries::DrawValue(int ValueIndex) {
  TCustomAxisPanel* Chart = GetParentChart();
  if (Chart == nullptr || ValueIndex < 0 || ValueIndex >= Count()) return;
  const TColor Color = GetValueColor(ValueIndex);
  if (Color == clNone) return;  // a null point has no arrow
  TCanvas3D& C = Chart->GetPanelCanvas();
  // In 3D the pointer prepares the canvas for a solid arrow; flat arrows only need the pen colour.
  const bool Solid = Is3D();
  if (Solid)
    GetPointer().PrepareCanvas(C, Color);
  else
    C.AssignVisiblePenColor(GetPointer().GetPen(), Color);
  TPoint From;
  TPoint To;
  GetArrowPoints(ValueIndex, From, To);
  // FArrowPercent is passed to Arrow unchanged.
  C.Arrow(Solid, From, To, GetArrowWidth(), GetArrowHeight(), GetMiddleZ(), FArrowPercent);
}
