/*
 * A bubble series: each point has a radius in FRadius besides its X and Y. PreparePointer sizes
 * the pointer for one bubble from its radius, using the axis scales. ClickedPointer and DrawValue
 * wrap their work in TKeepPointerSize, so the sizes that are streamed stay the user's. MaxYValue
 * and MinYValue widen the axis range by each radius. DrawLegendShape sets FLegendSize so that
 * PreparePointer leaves the legend's size alone while the legend symbol is drawn.
 */
#include "chart/series/TBubbleSeries.h"

#include "chart/core/KorProcs.h"
#include "chart/core/Korconst.h"
#include "chart/core/TChartValueList.h"
#include "chart/core/TCustomAxisPanel.h"
#include "chart/core/TKorGradient.h"
#include "chart/core/TSeriesMarks.h"

#include "platform/Rounding.h"

#include <algorithm>
#include <cstdlib>

namespace {

// Puts the pointer's half sizes back when the scope ends. Drawing and hit
// testing size the pointer per bubble; the sizes the pointer streams must
// stay the user's, or a bubble of 0 pixels would be saved as a size the
// pointer refuses when the chart is read back.
class TKeepPointerSize {
 public:
  // The sizes are taken when the guard is made and restored in its destructor.
  explicit TKeepPointerSize(TSeriesPointer& APointer)
      : FPointer(APointer), FHoriz(APointer.GetHorizSize()), FVert(APointer.GetVertSize()) {}
  ~TKeepPointerSize() {
    FPointer.ChangeHorizSize(FHoriz);
    FPointer.ChangeVertSize(FVert);
  }
  // Not copyable, so each guard restores once.
  TKeepPointerSize(const TKeepPointerSize&) = delete;
  TKeepPointerSize& operator=(const TKeepPointerSize&) = delete;

 private:
  TSeriesPointer& FPointer;
  int FHoriz;
  int FVert;
};

}  // namespace

TBubbleSeries::TBubbleSeries(TComponent* AOwner)
    : TPointSeries(AOwner),
      FRadius(new TChartValueList(this, Korconst::KorMsg_ValuesBubbleRadius)) {
  TSeriesPointer& P = GetPointer();
  P.SetStyle(psCircle);
  // The radius values decide the size; the axis range already holds
  // every bubble (see MaxYValue).
  P.SetInflateMargins(false);
  // Per-bubble sizes come from the radius.
  P.SetAllowChangeSize(false);
  GetMarks().SetTransparent(true);
  GetMarks().GetPen().StartHidden();
  // Each bubble gets its own colour.
  SetColorEachPoint(true);
}

const TPropertyList& TBubbleSeries::Properties() const {
  namespace PP = PublishedProperty;
  using C = TBubbleSeries;
  static const TPropertyList List(
      TPointSeries::Properties(),
      {
          PP::Object<C, TChartValueList>(QStringLiteral("RadiusValues"), &C::RadiusValuesObject),
          PP::Boolean<C>(QStringLiteral("Squared"), &C::GetSquared, &C::SetSquared, true),
      });
  return List;
}

void TBubbleSeries::Assign(const TPersistent& Source) {
  // FSquared is copied only from another bubble series other than this one.
  if (const auto* S = dynamic_cast<const TBubbleSeries*>(&Source); S != nullptr && S != this)
    FSquared = S->FSquared;
  TPointSeries::Assign(Source);
}

void TBubbleSeries::SetRadiusValues(const TChartValueList& Value) {
  FRadius->Assign(Value);
  Repaint();
}

void TBubbleSeries::SetSquared(bool Value) {
  SetBooleanProperty(FSquared, Value);
}

int TBubbleSeries::AddBubble(double AX, double AY, double ARadius, const QString& ALabel,
                             TColor AColor) {
  // The radius is set first, as a temp value, and AddXY then adds the point.
  FRadius->SetTempValue(ARadius);
  return AddXY(AX, AY, ALabel, AColor);
}

// -- pointer

void TBubbleSeries::PreparePointer(int ValueIndex) {
  // The legend symbol keeps the size the legend gave it.
  if (FLegendSize || ValueIndex < 0 || ValueIndex >= Count()) return;
  const double Radius = FRadius->GetValue(ValueIndex);
  // The radius becomes a vertical half size through the Y axis scale.
  const int Vert = CalcYSizeValue(Radius);
  GetPointer().ChangeVertSize(Vert);
  // A squared bubble reuses the vertical size, so it is round whatever the axis scales; otherwise
  // the X scale gives the width.
  GetPointer().ChangeHorizSize(FSquared ? Vert : CalcXSizeValue(Radius));
}

bool TBubbleSeries::ClickedPointer(int ValueIndex, int PX, int PY, int X, int Y) {
  // The guard is made before PreparePointer, so the sizes in place before the click test come back
  // afterwards.
  const TKeepPointerSize Keep(GetPointer());
  PreparePointer(ValueIndex);
  const int H = GetPointer().GetHorizSize();
  const int V = GetPointer().GetVertSize();
  // H and V are half sizes: PX 100 with H 10 gives a box from 90 to 110.
  const int Left = PX - H;
  const int Right = PX + H;
  const int Top = PY - V;
  const int Bottom = PY + V;
  const TPoint Mouse(X, Y);
  const TSeriesPointerStyle Style =
      OnGetPointerStyle ? OnGetPointerStyle(this, ValueIndex) : GetPointer().GetStyle();
  switch (Style) {
    case psCircle: return PointInEllipse(Mouse, Left, Top, Right, Bottom);
    case psTriangle: return PointInTriangle(Mouse, Left, Right, Top, Bottom);
    // A down triangle swaps top and bottom.
    case psDownTriangle: return PointInTriangle(Mouse, Left, Right, Bottom, Top);
    case psDiamond: {
      // The corners are at the middles of the box's sides.
      const TPoint Diamond[4] = {{Left, PY}, {PX, Top}, {Right, PY}, {PX, Bottom}};
      return PointInPolygon(Mouse, Diamond);
    }
    case psLeftTriangle: return PointInHorizTriangle(Mouse, Top, Bottom, Left, Right);
    case psRightTriangle: return PointInHorizTriangle(Mouse, Top, Bottom, Right, Left);
    case psNothing: return false;
    // Other styles test the box, with its edges excluded.
    default: return std::abs(X - PX) < H && std::abs(Y - PY) < V;
  }
}

// -- value range

double TBubbleSeries::MaxYValue() const {
  double Result = TPointSeries::MaxYValue();
  for (int I = 0; I < Count(); ++I)
    Result = std::max(Result, GetYValues().GetValue(I) + FRadius->GetValue(I));
  return Result;
}

double TBubbleSeries::MinYValue() const {
  double Result = TPointSeries::MinYValue();
  for (int I = 0; I < Count(); ++I)
    Result = std::min(Result, GetYValues().GetValue(I) - FRadius->GetValue(I));
  return Result;
}

double TBubbleSeries::MaxZValue() const {
  // With 3D pointers the depth range is plus or minus the largest radius.
  return GetPointer().GetDraw3D() ? FRadius->MaxValue() : TPointSeries::MaxZValue();
}

double TBubbleSeries::MinZValue() const {
  return GetPointer().GetDraw3D() ? -FRadius->MaxValue() : TPointSeries::MinZValue();
}

// -- gallery and samples

bool TBubbleSeries::IsValidSourceOf(const TChartSeries* Value) const {
  return Value != this && dynamic_cast<const TBubbleSeries*>(Value) != nullptr;
}

void TBubbleSeries::PrepareForGallery(bool IsEnabled) {
  TPointSeries::PrepareForGallery(IsEnabled);
  // Gallery bubbles show their gradient.
  GetPointer().GetGradient().SetVisible(true);
}

void TBubbleSeries::AddSampleValues(int NumValues, bool) {
  TSeriesRandomBounds R = RandomBounds(NumValues);
  const int Range = Round(R.DifY);
  for (int I = 0; I < NumValues; ++I) {
    const double Y = RandomValue(Range);
    // Example: with DifY 100 and a RandomValue of 5, Round(100/15) is 7, plus 6.67 gives 13.67.
    const double Radius = Round(R.DifY / (10 + RandomValue(15))) + R.DifY / 15;
    AddBubble(R.StartX, Y, Radius);
    R.StartX += R.StepX;
  }
}

// -- drawing

void TBubbleSeries::DrawValue(int ValueIndex) {
  if (GetParentChart() == nullptr || ValueIndex < 0 || ValueIndex >= Count()) return;
  const TColor Color = GetValueColor(ValueIndex);
  // A null point or a hidden pointer draws nothing.
  if (Color == clNone || !GetPointer().GetVisible()) return;
  // Sizes changed while this bubble is drawn are undone when DrawValue returns.
  const TKeepPointerSize Keep(GetPointer());
  DrawPointer(CalcXPos(ValueIndex), CalcYPos(ValueIndex), Color, ValueIndex);
}

void TBubbleSeries::DrawLegendShape(int ValueIndex, const TRect& Rect) {
  const TKeepPointerSize Keep(GetPointer());
  // The legend symbol takes the smaller of the rectangle's width and height.
  const int Size = std::min(Rect.Right - Rect.Left, Rect.Bottom - Rect.Top);
  GetPointer().ChangeHorizSize(Size);
  GetPointer().ChangeVertSize(Size);
  FLegendSize = true;
  // Declared after Keep, so it is destroyed first: the flag clears before the sizes are restored,
  // and it clears on any exit.
  struct TLegendDone {
    bool& Flag;
    ~TLegendDone() { Flag = false; }
  } Done{FLegendSize};
  TPointSeries::DrawLegendShape(ValueIndex, Rect);
}
