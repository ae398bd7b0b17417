/*
 * Builds the full chart on top of the axis panel: it owns the titles, foot titles, walls and
 * legend, and supplies the axis panel's abstract hooks for wall sizes, free colours, the plot
 * rectangle and the drawing of walls, titles and legend. A frame draws in two halves. DrawWalls
 * and DrawTitlesAndLegend(true) run before the series; DrawTitlesAndLegend(false) runs after them
 * and draws the 3D walls and side axes that face away, using tests that mirror those in DrawWalls.
 * Mouse input takes one path: tools hear each event first, then the clicked part is found and its
 * handler called, and only an unhandled press starts a zoom band or a pan. Zooming, panning and
 * undo share the zoom and pan state and the saved scales, and every change to the axes saves the
 * scales once before it is made.
 */
#include "chart/core/TCustomChart.h"

#include "chart/core/KorCanvas.h"
#include "chart/core/TCanvas3D.h"
#include "chart/core/TChartAxes.h"
#include "chart/core/TChartAxis.h"
#include "chart/core/TChartAxisTitle.h"
#include "chart/core/TChartBackWall.h"
#include "chart/core/TChartBrush.h"
#include "chart/core/TChartFootTitle.h"
#include "chart/core/TChartLegend.h"
#include "chart/core/TChartPen.h"
#include "chart/core/TChartRightWall.h"
#include "chart/core/TChartSeries.h"
#include "chart/core/TChartTitle.h"
#include "chart/core/TChartTools.h"
#include "chart/core/TChartValueList.h"
#include "chart/core/TChartWalls.h"
#include "chart/core/TColorPalettes.h"
#include "chart/core/TKorBlend.h"
#include "chart/core/TKorGradient.h"
#include "chart/core/TKorZoom.h"
#include "chart/core/TLegendSymbol.h"
#include "chart/core/TSeriesMarks.h"
#include "chart/core/TView3DOptions.h"
#include "chart/core/TZoomPanning.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <vector>

// The six parts are owned here through unique_ptr and are made before the constructor's body runs.
// At design time the title shows the class name.
TCustomChart::TCustomChart(TComponent* AOwner)
    : TCustomAxisPanel(AOwner),
      FTitle(std::make_unique<TChartTitle>(this)),
      FSubTitle(std::make_unique<TChartTitle>(this)),
      FFoot(std::make_unique<TChartFootTitle>(this)),
      FSubFoot(std::make_unique<TChartFootTitle>(this)),
      FWalls(std::make_unique<TChartWalls>(this)),
      FLegend(std::make_unique<TChartLegend>(this)) {
  if (InState(csDesigning)) FTitle->SetCaption(ClassName());
}

TCustomChart::~TCustomChart() {
  Destroying();
  // The series go first (the axis chart's destructor would free them
  // later, when the legend and walls they may ask about are gone).
  FreeAllSeries();
}

// The list is a function-local static, so it is built on the first call and then shared by every
// chart. It holds the axis panel's properties, followed by this class's parts, the scroll button
// and the palette index.
const TPropertyList& TCustomChart::Properties() const {
  namespace PP = PublishedProperty;
  using C = TCustomChart;
  static const TPropertyList List = [this] {
    // Makes a class-kind property with no setter. Its getter turns the instance into a
    // TCustomChart through PP::As and returns the address of the part as a TPersistent pointer.
    auto Part = [](const QString& Name, auto Get) {
      TPublishedProperty P;
      P.Name = Name;
      P.Kind = TPropertyKind::pkClass;
      P.Get = [Get](const TPersistent& I) {
        return TPropertyValue(static_cast<TPersistent*>(&Get(PP::As<C>(I))));
      };
      return P;
    };
    return TPropertyList(
        TCustomAxisPanel::Properties(),
        {
            Part(QStringLiteral("BackWall"),
                 [](const C& Ch) -> TPersistent& { return Ch.GetBackWall(); }),
            Part(QStringLiteral("BottomWall"),
                 [](const C& Ch) -> TPersistent& { return Ch.GetBottomWall(); }),
            Part(QStringLiteral("Foot"), [](const C& Ch) -> TPersistent& { return Ch.GetFoot(); }),
            Part(QStringLiteral("Frame"),
                 [](const C& Ch) -> TPersistent& { return Ch.GetBackWall().GetPen(); }),
            Part(QStringLiteral("LeftWall"),
                 [](const C& Ch) -> TPersistent& { return Ch.GetLeftWall(); }),
            Part(QStringLiteral("Legend"),
                 [](const C& Ch) -> TPersistent& { return Ch.GetLegend(); }),
            Part(QStringLiteral("RightWall"),
                 [](const C& Ch) -> TPersistent& { return Ch.GetRightWall(); }),
            PP::Enum<C, TMouseButton>(QStringLiteral("ScrollMouseButton"), &C::GetScrollMouseButton,
                                      &C::SetScrollMouseButton, {"mbLeft", "mbRight", "mbMiddle"},
                                      mbRight),
            Part(QStringLiteral("SubFoot"),
                 [](const C& Ch) -> TPersistent& { return Ch.GetSubFoot(); }),
            Part(QStringLiteral("SubTitle"),
                 [](const C& Ch) -> TPersistent& { return Ch.GetSubTitle(); }),
            Part(QStringLiteral("Title"),
                 [](const C& Ch) -> TPersistent& { return Ch.GetTitle(); }),
            ColorPaletteIndexProperty(),
        });
  }();
  return List;
}

// The parts are copied only from another TCustomChart that is not this one. The axis panel's own
// part is always assigned afterwards, so a Source of any other kind still reaches the base class.
void TCustomChart::Assign(const TPersistent& Source) {
  if (const auto* Other = dynamic_cast<const TCustomChart*>(&Source); Other && Other != this) {
    FColorPaletteIndex = Other->FColorPaletteIndex;
    FFoot->Assign(*Other->FFoot);
    FLegend->Assign(*Other->FLegend);
    FScrollMouseButton = Other->FScrollMouseButton;
    FSubFoot->Assign(*Other->FSubFoot);
    FSubTitle->Assign(*Other->FSubTitle);
    FTitle->Assign(*Other->FTitle);
    FWalls->Assign(*Other->FWalls);
  }
  TCustomAxisPanel::Assign(Source);
}

TChartBackWall& TCustomChart::GetBackWall() const {
  return FWalls->GetBack();
}

TChartWall& TCustomChart::GetLeftWall() const {
  return FWalls->GetLeft();
}

TChartWall& TCustomChart::GetBottomWall() const {
  return FWalls->GetBottom();
}

TChartRightWall& TCustomChart::GetRightWall() const {
  return FWalls->GetRight();
}

// A transparent back wall shows the panel behind it, so the panel's colour is reported instead of
// the wall's.
TColor TCustomChart::GetBackColor() const {
  const TChartBackWall& Back = GetBackWall();
  return Back.GetTransparent() ? GetColor() : Back.GetColor();
}

// Outside loading, and only with a parent, the wall's brush becomes solid so the new colour shows.
// While loading, the streamed brush style is kept.
void TCustomChart::SetBackColor(TColor Value) {
  GetBackWall().SetColor(Value);
  if (!InState(csLoading) && HasParent()) GetBackWall().GetBrush().SetStyle(bsSolid);
}

bool TCustomChart::ReadLegacyProperty(const QString& Name, const TPropertyValue& Value) {
  // Older chart files stored the back wall's colour as the chart's own.
  if (Name.compare(QStringLiteral("BackColor"), Qt::CaseInsensitive) != 0)
    return TCustomAxisPanel::ReadLegacyProperty(Name, Value);
  // The value may be a colour identifier, converted by IdentToColor, or a plain int. An unknown
  // identifier or any other kind of value returns false, which means the property was not handled.
  TColor Color = clNone;
  if (const QString* Ident = std::get_if<QString>(&Value)) {
    if (!IdentToColor(*Ident, Color)) return false;
  } else if (const int* Number = std::get_if<int>(&Value)) {
    Color = static_cast<TColor>(*Number);
  } else {
    return false;
  }
  SetBackColor(Color);
  return true;
}

// -- hooks of the axis chart

int TCustomChart::CalcWallSize(const TChartAxis* Axis) const {
  // A flat chart, or one with 3D walls turned off, has no wall thickness on any side.
  if (!GetView3D() || !GetView3DWalls()) return 0;
  // Any axis other than the left, bottom and right axes falls back to the back wall; this covers
  // the top axis, the depth axes and custom axes.
  const TCustomChartWall* Wall = &GetBackWall();
  if (Axis == GetLeftAxis()) Wall = &GetLeftWall();
  if (Axis == GetBottomAxis()) Wall = &GetBottomWall();
  if (Axis == GetRightAxis()) Wall = &GetRightWall();
  return Wall->GetVisible() ? Wall->GetSize() : 0;
}

// A colour is free when no series other than Series uses it. With CheckBackground it must also
// differ from both the panel's colour and the back wall's colour. Each call walks every series.
bool TCustomChart::IsFreeSeriesColor(TColor AColor, bool CheckBackground,
                                     const TChartSeries* Series) const {
  for (int I = 0; I < SeriesCount(); ++I) {
    const TChartSeries* S = GetSeries(I);
    if (S != Series && S->GetSeriesColor() == AColor) return false;
  }
  return !(CheckBackground && (AColor == GetColor() || AColor == GetBackWall().GetColor()));
}

// A null series yields an empty text instead of a legend lookup.
QString TCustomChart::FormattedValueLegend(TChartSeries* ASeries, int ValueIndex) {
  if (ASeries == nullptr) return QString();
  return FLegend->FormattedValue(ASeries, ValueIndex);
}

// A visible gradient on the legend symbol is drawn by the symbol itself, using the canvas brush
// colour. Any other symbol is drawn by the axis panel.
void TCustomChart::DrawLegendShape(const TRect& Rect) {
  TLegendSymbol& Symbol = FLegend->GetSymbol();
  if (Symbol.ExistingGradient() != nullptr && Symbol.ExistingGradient()->GetVisible()) {
    Symbol.Draw(GetPanelCanvas().GetBrush().GetColor(), Rect);
    return;
  }
  TCustomAxisPanel::DrawLegendShape(Rect);
}

// True when at least one active series uses axes. Walls, the facing-away walls and axes, and zoom
// and panning all depend on this.
bool TCustomChart::ActiveSeriesUseAxis() const {
  for (int I = 0; I < SeriesCount(); ++I) {
    const TChartSeries* S = GetSeries(I);
    if (S->GetActive() && S->UseAxis()) return true;
  }
  return false;
}

// A non-empty title caption wins. After it, the depth axes are tested before the horizontal and
// other-side flags, and every other axis is named by its side.
QString TCustomChart::AxisTitleOrName(const TChartAxis* Axis) const {
  const QString Caption = Axis->GetTitle().GetCaption();
  if (!Caption.isEmpty()) return Caption;
  if (Axis == GetDepthAxis()) return QStringLiteral("Depth Right");
  if (Axis == GetDepthTopAxis()) return QStringLiteral("Depth Top");
  if (Axis->GetHorizontal())
    return Axis->GetOtherSide() ? QStringLiteral("Top Axis") : QStringLiteral("Bottom Axis");
  return Axis->GetOtherSide() ? QStringLiteral("Right Axis") : QStringLiteral("Left Axis");
}

// -- layout

void TCustomChart::CalcWallsRect() {
  // The wall and depth figures are computed first because the trimming below reads Depth3D and
  // DepthHeight3D.
  CalcSize3DWalls();
  // Only an orthogonal 3D chart without a user-set chart rectangle makes room for the depth here.
  // Every other chart only recomputes its width and height.
  if (!GetView3D() || !GetView3DOptions().GetOrthogonal() || GetUserChartRect()) {
    ReCalcWidthHeight();
    return;
  }
  // The back wall's thickness is reserved only when some active series uses axes.
  const int S = ActiveSeriesUseAxis() ? GetBackWall().GetSize() : 0;
  TRect R = GetPlotRect();
  // At angles up to 90 degrees the depth goes to the right, so the right side is trimmed;
  // otherwise the left side is. For example, Depth3D 20, S 5 and a visible right wall of size 3
  // give Right minus 20 + 5 + 3 + 1, which is 29 pixels less.
  if (GetView3DOptions().GetOrthoAngle() <= 90) {
    R.Right -= std::abs(GetDepth3D()) + S;
    if (GetRightWall().GetVisible()) R.Right -= GetRightWall().GetSize() + 1;
  } else {
    R.Left += std::abs(GetDepth3D()) + S;
    if (GetLeftWall().GetVisible()) R.Left += GetLeftWall().GetSize() + 1;
  }
  // The top shrinks by the depth's height plus the back wall's thickness. abs covers a negative
  // depth.
  R.Top += std::abs(GetDepthHeight3D()) + S;
  SetPlotRect(R);
  ReCalcWidthHeight();
}

// Draws, in the order title, subtitle, foot, subfoot, only those titles whose custom-position flag
// equals CustomPositioned.
void TCustomChart::DrawTitles(bool CustomPositioned) {
  for (TChartTitle* T : {FTitle.get(), FSubTitle.get(), static_cast<TChartTitle*>(FFoot.get()),
                         static_cast<TChartTitle*>(FSubFoot.get())})
    if (T->GetCustomPosition() == CustomPositioned) T->DrawTitle();
}

// Before the series this draws the titles that are not custom positioned, along with a legend that
// is not custom positioned. After the series it draws the custom-positioned legend and titles,
// then, in 3D only, the walls and axes that face away.
void TCustomChart::DrawTitlesAndLegend(bool BeforeSeries) {
  TCanvas3D& Canvas = GetPanelCanvas();
  {
    // The front-plane object lives only for this block, so it has ended before the back walls and
    // side axes below are drawn.
    TFrontPlane Front(Canvas);
    const bool ShowLegend = FLegend->ShouldDraw();
    if (BeforeSeries) {
      // A vertical legend is drawn before the titles and a horizontal one after them. A hidden or
      // custom-positioned legend waits until after the series.
      if (FLegend->GetCustomPosition() || !ShowLegend) {
        DrawTitles(false);
      } else if (FLegend->GetVertical()) {
        FLegend->DrawLegend();
        DrawTitles(false);
      } else {
        DrawTitles(false);
        FLegend->DrawLegend();
      }
      return;
    }
    if (FLegend->GetCustomPosition() && ShowLegend) FLegend->DrawLegend();
    DrawTitles(true);
  }
  // Only a 3D chart whose active series use axes has walls and axes to draw over the series.
  if (!ActiveSeriesUseAxis() || !GetView3D()) return;
  // Walls and axes whose planes face away are drawn over the series.
  auto SideAxis = [this](TChartAxis* Axis) {
    // The side axis is redrawn with its back grid hidden, and the flag is restored afterwards so
    // the next normal drawing still shows that grid.
    if (!IsAxisVisible(Axis)) return;
    Axis->SetHideBackGrid(true);
    Axis->Draw(false);
    Axis->SetHideBackGrid(false);
  };
  // These three tests are the complements of the ones in DrawWalls, so each wall is drawn in
  // exactly one of the two passes.
  if (DrawRightWallAfter()) {
    if (GetRightWall().ShouldDraw()) DrawRightWall();
    SideAxis(GetRightAxis());
  }
  if (DrawLeftWallFirst()) {
    if (GetLeftWall().ShouldDraw()) DrawLeftWall();
    SideAxis(GetLeftAxis());
  }
  if (DrawBackWallAfter(GetDepth3D())) {
    // The top and bottom grids are redrawn with their side grid hidden, before the back wall that
    // lies over them.
    for (TChartAxis* Axis : {GetTopAxis(), GetBottomAxis()}) {
      if (!IsAxisVisible(Axis)) continue;
      Axis->SetHideSideGrid(true);
      Axis->DrawGrids(Axis->GetTickCount());
      Axis->SetHideSideGrid(false);
    }
    if (GetBackWall().ShouldDraw()) DrawBackWall();
  }
}

// -- walls

bool TCustomChart::DrawWallFirst(int APos) {
  // A canvas with full rotation always draws the walls first.
  TCanvas3D& C = GetPanelCanvas();
  // Otherwise three corners of the wall's plane at x = APos are projected: top front, bottom
  // front, and bottom back. The bottom includes the bottom wall and the depth includes the back
  // wall. The wall counts as drawn first when KorCull does not cull that triangle.
  if (C.GetSupportsFullRotation()) return true;
  const TRect& R = GetPlotRect();
  const int Bottom = R.Bottom + CalcWallSize(GetBottomAxis());
  const TPoint P0 = C.Calculate3DPosition(APos, R.Top, 0);
  const TPoint P1 = C.Calculate3DPosition(APos, Bottom, 0);
  const TPoint P2 = C.Calculate3DPosition(APos, Bottom, GetBackWall().GetSize() + GetDepth3D());
  return !KorCull(P0, P1, P2);
}

// The right wall is drawn after the series exactly when its plane does not qualify to be drawn
// first.
bool TCustomChart::DrawRightWallAfter() {
  return !DrawWallFirst(GetPlotRect().Right);
}

bool TCustomChart::DrawLeftWallFirst() {
  return DrawWallFirst(GetPlotRect().Left);
}

// A transparent wall gets a clear brush, so only its pen outlines it. Otherwise the wall's colour
// and brush are set.
void TCustomChart::PrepareWallCanvas(const TCustomChartWall& Wall) {
  TCanvas3D& C = GetPanelCanvas();
  C.AssignVisiblePen(Wall.GetPen());
  if (Wall.GetTransparent())
    C.GetBrush().SetStyle(bsClear);
  else
    SetBrushCanvas(Wall.GetColor(), Wall.GetBrush(), Wall.GetColor());
}

// A transparent wall gets no blend and no gradient. Otherwise the face at x = APos is projected, a
// blend is begun when the transparency is above 0, and a gradient fills the face. The brush is
// then cleared so the rectangle or cube drawn next leaves the gradient showing. The caller owns
// the returned blend and must end it after drawing.
std::unique_ptr<TKorBlend> TCustomChart::TryDrawWall(TCustomChartWall& Wall, int APos, int Bottom) {
  if (Wall.GetTransparent()) return nullptr;
  TCanvas3D& C = GetPanelCanvas();
  const int Top = GetPlotRect().Top;
  const TFourPoints Face{
      C.Calculate3DPosition(APos, Top, 0), C.Calculate3DPosition(APos, Top, GetDepth3D()),
      C.Calculate3DPosition(APos, Bottom, GetDepth3D()), C.Calculate3DPosition(APos, Bottom, 0)};
  std::unique_ptr<TKorBlend> Blend;
  if (Wall.GetTransparency() > 0)
    Blend = C.BeginBlending(RectFromPolygon(Face.data(), 4), Wall.GetTransparency());
  if (Wall.HasGradient()) {
    Wall.ExistingGradient()->Draw(C, Face);
    C.GetBrush().SetStyle(bsClear);
  }
  return Blend;
}

void TCustomChart::DrawLeftWall() {
  TCustomChartWall& Wall = GetLeftWall();
  PrepareWallCanvas(Wall);
  TCanvas3D& C = GetPanelCanvas();
  const TRect& R = GetPlotRect();
  const int Bottom = R.Bottom + CalcWallSize(GetBottomAxis());
  std::unique_ptr<TKorBlend> Blend = TryDrawWall(Wall, R.Left, Bottom);
  // A wall thinner than 1 is a flat rectangle in its plane. A thicker one is a cube reaching Size
  // pixels to the left of the plot.
  if (Wall.GetSize() < 1)
    C.RectangleZ(R.Left, R.Top, Bottom, 0, GetDepth3D());
  else
    C.Cube(R.Left - Wall.GetSize(), R.Left, R.Top, Bottom, 0, GetDepth3D(), Wall.ApplyDark3D());
  if (Blend) C.EndBlending(std::move(Blend));
}

void TCustomChart::DrawRightWall() {
  TCustomChartWall& Wall = GetRightWall();
  PrepareWallCanvas(Wall);
  TCanvas3D& C = GetPanelCanvas();
  const TRect& R = GetPlotRect();
  const int Bottom = R.Bottom + CalcWallSize(GetBottomAxis());
  // The block also covers the back wall's thickness in depth.
  const int Depth = GetDepth3D() + (GetBackWall().GetVisible() ? GetBackWall().GetSize() : 0);
  // Thickness here grows rightwards from the plot's right edge. Only the thick cube reaches over
  // the back wall's depth; the flat rectangle stops at Depth3D.
  std::unique_ptr<TKorBlend> Blend = TryDrawWall(Wall, R.Right, Bottom);
  if (Wall.GetSize() < 1)
    C.RectangleZ(R.Right, R.Top, Bottom, 0, GetDepth3D());
  else
    C.Cube(R.Right, R.Right + Wall.GetSize(), R.Top, Bottom, 0, Depth, Wall.ApplyDark3D());
  if (Blend) C.EndBlending(std::move(Blend));
}

void TCustomChart::DrawBackWall() {
  TChartBackWall& Wall = GetBackWall();
  PrepareWallCanvas(Wall);
  TCanvas3D& C = GetPanelCanvas();
  const TRect& R = GetPlotRect();
  const int Depth = GetDepth3D();
  std::unique_ptr<TKorBlend> Blend;
  // In a flat chart the back wall is just a rectangle that reaches one pixel past the plot's right
  // and bottom edges, drawn with the same blend and gradient rules.
  if (!GetView3D()) {
    const TRect Back(R.Left, R.Top, R.Right + 1, R.Bottom + 1);
    if (!Wall.GetTransparent()) {
      if (Wall.GetTransparency() > 0) Blend = C.BeginBlending(Back, Wall.GetTransparency());
      if (Wall.HasGradient()) {
        Wall.ExistingGradient()->Draw(C, Back);
        C.GetBrush().SetStyle(bsClear);
      }
    }
    C.Rectangle(Back);
    if (Blend) C.EndBlending(std::move(Blend));
    return;
  }
  // A 3D chart with walls turned off draws no back wall, and no back image either.
  if (!GetView3DWalls()) return;
  if (!Wall.GetTransparent()) {
    if (Wall.GetTransparency() > 0)
      Blend = C.BeginBlending(RectFromPolygon(C.FourPointsFromRect(R, Depth).data(), 4),
                              Wall.GetTransparency());
    if (Wall.HasGradient()) {
      // An orthogonal view fills the gradient in the rectangle spanned by projected corners 0 and
      // 2. Other views pass all four corners.
      if (GetView3DOptions().GetOrthogonal()) {
        const TFourPoints P = C.FourPointsFromRect(R, Depth);
        Wall.ExistingGradient()->Draw(C, TRect(P[0].X, P[0].Y, P[2].X, P[2].Y));
      } else {
        Wall.ExistingGradient()->Draw(C, C.FourPointsFromRect(R, Depth));
      }
      C.GetBrush().SetStyle(bsClear);
    }
  }
  if (Wall.GetSize() < 1) {
    C.RectangleWithZ(R, Depth);
  } else {
    // The thick cube widens leftwards under the left wall and downwards under the bottom wall so
    // the corners meet. Its far side follows the sign of the depth: a depth of 20 with size 5
    // gives 25, and -20 gives -25.
    const int Left = R.Left - (GetLeftWall().GetVisible() ? GetLeftWall().GetSize() : 0);
    const int Bottom = R.Bottom + (GetBottomWall().GetVisible() ? GetBottomWall().GetSize() : 0);
    const int Far = Depth < 0 ? Depth - Wall.GetSize() : Depth + Wall.GetSize();
    C.Cube(Left, R.Right, R.Top, Bottom, Depth, Far, Wall.ApplyDark3D());
  }
  if (Blend) C.EndBlending(std::move(Blend));
  // The back image goes on after the blend has ended. It is inset by one pixel when the wall's pen
  // is visible, which keeps the border line uncovered.
  if (HasBackImage() && GetBackImageInside()) {
    TRect Inside = R;
    if (Wall.GetPen().GetVisible()) {
      Inside.Left += 1;
      Inside.Top += 1;
    }
    DrawBitmap(Inside, Depth);
  }
}

void TCustomChart::DrawBottomWall() {
  TCustomChartWall& Wall = GetBottomWall();
  PrepareWallCanvas(Wall);
  TCanvas3D& C = GetPanelCanvas();
  const TRect& R = GetPlotRect();
  // The bottom wall reaches under the left wall only when that wall is thick, visible and drawn
  // first.
  int Left = R.Left;
  if (GetLeftWall().GetVisible() && GetLeftWall().GetSize() > 0 && DrawLeftWallFirst())
    Left -= GetLeftWall().GetSize();
  // On a canvas with full rotation the bottom wall sits one pixel lower.
  const int Y = R.Bottom + (C.GetSupportsFullRotation() ? 1 : 0);
  std::unique_ptr<TKorBlend> Blend;
  if (!Wall.GetTransparent()) {
    const TFourPoints Face{C.Calculate3DPosition(Left, Y, 0), C.Calculate3DPosition(R.Right, Y, 0),
                           C.Calculate3DPosition(R.Right, Y, GetDepth3D()),
                           C.Calculate3DPosition(Left, Y, GetDepth3D())};
    if (Wall.GetTransparency() > 0)
      Blend = C.BeginBlending(RectFromPolygon(Face.data(), 4), Wall.GetTransparency());
    if (Wall.HasGradient()) {
      Wall.ExistingGradient()->Draw(C, Face);
      C.GetBrush().SetStyle(bsClear);
    }
  }
  // A thin bottom wall is a flat rectangle in the plane y = Y. A thick one is a cube reaching Size
  // pixels downwards.
  if (Wall.GetSize() < 1)
    C.RectangleY(Left, Y, R.Right, 0, GetDepth3D());
  else
    C.Cube(Left, R.Right, Y, Y + Wall.GetSize(), 0, GetDepth3D(), Wall.ApplyDark3D());
  if (Blend) C.EndBlending(std::move(Blend));
}

void TCustomChart::DrawWalls() {
  // Without an active series that uses axes, no walls are drawn and neither are these axes.
  if (!ActiveSeriesUseAxis()) return;
  const bool Walls3D = GetView3D() && GetView3DWalls();
  // The right, back and left walls are each drawn here only when the after-series pass in
  // DrawTitlesAndLegend will not draw them. The bottom wall is always drawn here.
  if (Walls3D && GetRightWall().GetVisible() && !DrawRightWallAfter()) DrawRightWall();
  if (GetView3DWalls() && GetBackWall().GetVisible() && !DrawBackWallAfter(GetDepth3D()))
    DrawBackWall();
  if (Walls3D) {
    if (GetLeftWall().GetVisible() && !DrawLeftWallFirst()) DrawLeftWall();
    if (GetBottomWall().GetVisible()) DrawBottomWall();
  }
  // When even the front plane at depth 0 counts as facing away, the top and bottom axes are drawn
  // fully here, before the series.
  if (DrawBackWallAfter(0)) {
    for (TChartAxis* Axis : {GetTopAxis(), GetBottomAxis()})
      if (IsAxisVisible(Axis)) Axis->Draw(false);
  }
}

// -- mouse, zoom and scroll

bool KorUseMouseWheel = true;
// The keys that must be held to start panning. An empty set makes HoldsAll accept any state.
TShiftState KorScrollKeyShift;
// During an animated zoom, each step moves each axis end by 1 / AnimatedZoomFactor of its
// remaining distance.
double AnimatedZoomFactor = 3.0;

namespace {

// Whether Shift holds every key and button of Keys.
bool HoldsAll(TShiftState Shift, TShiftState Keys) {
  // Extra keys that are held do not matter. For example, Keys {ssCtrl} with Shift {ssCtrl, ssLeft}
  // gives true, and an empty Keys always gives true.
  for (TShiftStateFlag F : {ssShift, ssAlt, ssCtrl, ssLeft, ssRight, ssMiddle, ssDouble})
    if (Keys.Contains(F) && !Shift.Contains(F)) return false;
  return true;
}

// The axes as they are now: handlers called while walking them may add or
// free axes, so callers check that an axis still exists before using it.
std::vector<TChartAxis*> AxesSnapshot(const TChartAxes& Axes) {
  return std::vector<TChartAxis*>(Axes.begin(), Axes.end());
}

}  // namespace

// Finds the part under Pos in priority order: a custom-positioned legend, then series from the
// last to the first (points before marks), axes, the normal legend, the four titles, and finally
// the plot rectangle, edges included. With OnlyResponding, a series without click handlers is
// skipped when the chart has no OnClickSeries, so a click passes through it to what lies beneath.
TChartClickedPart TCustomChart::CalcNeedClickedPart(const TPoint& Pos, bool OnlyResponding) const {
  TChartClickedPart Part;
  const TChartLegend& Legend = GetLegend();
  auto LegendHit = [&] {
    const int Index = Legend.Clicked(Pos.X, Pos.Y);
    // -1 means no legend item lies under the point.
    if (Index == -1) return false;
    Part.Kind = cpLegend;
    Part.ValueIndex = Index;
    return true;
  };
  if (Legend.GetVisible() && Legend.GetCustomPosition() && LegendHit()) return Part;
  for (int I = SeriesCount() - 1; I >= 0; --I) {
    TChartSeries* S = GetSeries(I);
    if (!S->GetActive()) continue;
    if (OnlyResponding && !S->OnClick && !S->OnDblClick && !OnClickSeries) continue;
    const int Index = S->Clicked(Pos.X, Pos.Y);
    if (Index != -1) return TChartClickedPart{cpSeries, Index, S, nullptr};
    if (S->GetMarks().GetVisible()) {
      const int Mark = S->GetMarks().Clicked(Pos.X, Pos.Y);
      if (Mark != -1) return TChartClickedPart{cpSeriesMarks, Mark, S, nullptr};
    }
  }
  for (TChartAxis* Axis : GetAxesList())
    if (Axis->Clicked(Pos.X, Pos.Y)) return TChartClickedPart{cpAxis, -1, nullptr, Axis};
  if (Legend.GetVisible() && !Legend.GetCustomPosition() && LegendHit()) return Part;
  for (TChartClickedPartStyle Kind : {cpTitle, cpSubTitle, cpFoot, cpSubFoot})
    if (TitleOfPart(Kind)->Clicked(Pos.X, Pos.Y))
      return TChartClickedPart{Kind, -1, nullptr, nullptr};
  const TRect& R = GetPlotRect();
  const bool InRect = Pos.X >= R.Left && Pos.X <= R.Right && Pos.Y >= R.Top && Pos.Y <= R.Bottom;
  // The plot rectangle counts only while some series is active. Otherwise Part keeps its default
  // kind.
  if (InRect && CountActiveSeries() > 0) Part.Kind = cpChartRect;
  return Part;
}

// Unlike a mouse press, this considers every active series, whether it has handlers or not.
void TCustomChart::CalcClickedPart(const TPoint& Pos, TChartClickedPart& Part) const {
  Part = CalcNeedClickedPart(Pos, false);
}

// Any kind other than the four titles maps to nullptr.
TChartTitle* TCustomChart::TitleOfPart(TChartClickedPartStyle Kind) const {
  switch (Kind) {
    case cpTitle: return FTitle.get();
    case cpSubTitle: return FSubTitle.get();
    case cpFoot: return FFoot.get();
    case cpSubFoot: return FSubFoot.get();
    default: return nullptr;
  }
}

// The tools are walked over a copy of their list. Walking stops as soon as a tool cancels the
// mouse event.
void TCustomChart::BroadcastMouseEvent(TChartMouseEvent AEvent, TMouseButton Button,
                                       TShiftState Shift, int X, int Y) {
  const std::vector<TKorCustomTool*> Tools(GetTools().begin(), GetTools().end());
  for (TKorCustomTool* Tool : Tools) {
    // A tool's handler may have freed a later tool.
    if (GetTools().IndexOf(Tool) < 0 || !Tool->GetActive()) continue;
    Tool->ChartMouseEvent(AEvent, Button, Shift, X, Y);
    if (GetMouseCancelled()) return;
  }
}

void TCustomChart::MouseDown(TMouseButton Button, TShiftState Shift, int X, int Y) {
  // A press of the button that started a zoom or pan means its release was never seen, so that
  // drag ends before anything else happens.
  EndLostDrags(Shift, &Button);
  TCustomAxisPanel::MouseDown(Button, Shift, X, Y);
  // A press that the base class cancelled, or one made while a zoom or pan is already running,
  // goes no further.
  if (GetMouseCancelled() || GetZoom().Engaged || GetPanState().Engaged) return;
  BroadcastMouseEvent(cmeDown, Button, Shift, X, Y);
  if (GetMouseCancelled()) return;
  // The tools hear the press before the clicked part is looked up.
  const TChartClickedPart Part = CalcNeedClickedPart(TPoint(X, Y), true);
  bool BackgroundChecked = false;
  const bool Handled = ClickedPartDown(Part, Button, Shift, X, Y, BackgroundChecked);
  // One click reaches the background handler once, also when the chart
  // rectangle was what the click hit.
  if (!Handled && !BackgroundChecked) CheckBackground(Button, Shift, X, Y);
  // The flag is cleared so the next mouse event starts uncancelled.
  SetMouseCancelled(false);
}

// Each chart handler runs with the cancelled flag set, so a handler that leaves it set counts as
// having handled the press. A handler that clears it lets the press go on to zooming or panning. A
// legend click, a mark, or no part at all never starts a zoom or pan.
bool TCustomChart::ClickedPartDown(const TChartClickedPart& Part, TMouseButton Button,
                                   TShiftState Shift, int X, int Y, bool& BackgroundChecked) {
  bool Handled = false;
  switch (Part.Kind) {
    case cpLegend:
      Handled = GetLegend().DoMouseDown(X, Y, Part.ValueIndex);
      if (OnClickLegend) {
        SetMouseCancelled(true);
        OnClickLegend(this, Button, Shift, X, Y);
        Handled = GetMouseCancelled();
      }
      return Handled;
    case cpAxis:
      if (OnClickAxis) {
        SetMouseCancelled(true);
        OnClickAxis(this, Part.Axis, Button, Shift, X, Y);
        Handled = GetMouseCancelled();
      }
      break;
    case cpSeries: Handled = ClickedSeries(Part, Button, Shift, X, Y); break;
    case cpTitle:
    case cpSubTitle:
    case cpFoot:
    case cpSubFoot:
      if (OnClickTitle) {
        SetMouseCancelled(true);
        OnClickTitle(this, TitleOfPart(Part.Kind), Button, Shift, X, Y);
        Handled = GetMouseCancelled();
      }
      break;
    case cpChartRect:
      BackgroundChecked = true;
      Handled = CheckBackground(Button, Shift, X, Y);
      break;
    default: return false;
  }
  return Handled || CheckZoomPanning(Button, Shift, X, Y);
}

// The series' own handler runs with the flag cleared, so it must set the flag to count as handled.
// OnClickSeries runs afterwards only if the series is still in the chart.
bool TCustomChart::ClickedSeries(const TChartClickedPart& Part, TMouseButton Button,
                                 TShiftState Shift, int X, int Y) {
  SetMouseCancelled(false);
  TChartSeries* S = Part.Series;
  // A copy: the handler may free its series.
  const TSeriesClick Click = Shift.Contains(ssDouble) ? S->OnDblClick : S->OnClick;
  if (Click) Click(S, Part.ValueIndex, Button, Shift, X, Y);
  bool Handled = GetMouseCancelled();
  if (OnClickSeries && IndexOfSeries(S) >= 0) {
    SetMouseCancelled(true);
    OnClickSeries(this, S, Part.ValueIndex, Button, Shift, X, Y);
    Handled = GetMouseCancelled();
  }
  return Handled;
}

// Without a background handler nothing counts as handled. Otherwise the handler's cancelled flag
// decides.
bool TCustomChart::CheckBackground(TMouseButton Button, TShiftState Shift, int X, int Y) {
  if (!OnClickBackground) return false;
  SetMouseCancelled(true);
  OnClickBackground(this, Button, Shift, X, Y);
  return GetMouseCancelled();
}

// Zoom takes precedence over panning when both match the button and keys.
bool TCustomChart::CheckZoomPanning(TMouseButton Button, TShiftState Shift, int X, int Y) {
  // The second press of a double click belongs to the double click (whose
  // handler may have opened a window that takes the release), not to a drag.
  if (!ActiveSeriesUseAxis() || Shift.Contains(ssDouble)) return false;
  TKorZoom& Zoom = GetZoom();
  const TRect& R = GetPlotRect();
  const TKorZoomDirection Direction = Zoom.GetDirection();
  if (Zoom.GetAllow() && Button == Zoom.GetMouseButton() && HoldsAll(Shift, Zoom.GetKeyShift())) {
    // A vertical zoom band always spans the plot's full width, and a horizontal one its full
    // height.
    if (Direction == tzdVertical) X = R.Left;
    if (Direction == tzdHorizontal) Y = R.Top;
    Zoom.Activate(X, Y);
    if (Direction == tzdVertical) Zoom.EndX = R.Right;
    if (Direction == tzdHorizontal) Zoom.EndY = R.Bottom;
    // Draws the first band, which the next inverting stroke erases.
    DrawZoomRectangle();
  } else if (GetAllowPanning() != pmNone && Button == FScrollMouseButton &&
             HoldsAll(Shift, KorScrollKeyShift)) {
    GetPanState().Activate(X, Y);
  } else {
    return false;
  }
  // Both a zoom and a pan start by restoring the saved cursor.
  SetCursor(GetSavedCursor());
  return true;
}

void TCustomChart::MouseMove(TShiftState Shift, int X, int Y) {
  TCustomAxisPanel::MouseMove(Shift, X, Y);
  // Tools do not hear mouse moves at design time.
  if (!InState(csDesigning)) BroadcastMouseEvent(cmeMove, mbLeft, Shift, X, Y);
  if (GetMouseCancelled()) return;
  // With no button given, a drag whose button is no longer held is ended.
  EndLostDrags(Shift, nullptr);
  if (GetZoom().Engaged) {
    DragZoom(X, Y);
  } else if (GetPanState().Engaged) {
    DragPanning(X, Y);
  } else {
    // Series are asked from the last to the first, and the first series that takes the mouse keeps
    // its cursor.
    for (int I = SeriesCount() - 1; I >= 0; --I) {
      TChartSeries* S = GetSeries(I);
      if (S->GetActive() && S->CheckMouse(X, Y)) return;
    }
    SetCursor(GetSavedCursor());
  }
}

namespace {

// mbLeft, and any value not listed, map to ssLeft.
TShiftStateFlag HeldFlagOf(TMouseButton Button) {
  switch (Button) {
    case mbRight: return ssRight;
    case mbMiddle: return ssMiddle;
    case mbLeft: break;
  }
  return ssLeft;
}

}  // namespace

void TCustomChart::EndLostDrags(TShiftState Shift, const TMouseButton* Pressed) {
  // With a press, a drag is lost when the same button is pressed again. Without a press, it is
  // lost when its button is no longer held.
  auto lost = [&](TMouseButton DragButton) {
    return Pressed != nullptr ? *Pressed == DragButton : !Shift.Contains(HeldFlagOf(DragButton));
  };
  if (GetZoom().Engaged && lost(GetZoom().GetMouseButton())) CancelZoomDrag();
  // A pan drew nothing of its own, so it only stops. A zoom also repaints.
  if (GetPanState().Engaged && lost(FScrollMouseButton)) GetPanState().Engaged = false;
}

void TCustomChart::CancelZoomDrag() {
  // Does nothing when no zoom band is being dragged.
  if (!GetZoom().Engaged) return;
  GetZoom().Engaged = false;
  // A repaint (not a second inverting stroke) takes the band away: the
  // modal window that took the release may have repainted the chart.
  Invalidate();
}

void TCustomChart::CancelMouseDrags() {
  TCustomAxisPanel::CancelMouseDrags();
  CancelZoomDrag();
}

void TCustomChart::KeyDown(int& Key, TShiftState Shift) {
  TCustomAxisPanel::KeyDown(Key, Shift);
  // Escape ends a zoom drag only after the base class has handled the key.
  if (Key == Qt::Key_Escape) CancelZoomDrag();
}

void TCustomChart::DragZoom(int X, int Y) {
  TKorZoom& Zoom = GetZoom();
  const TRect& R = GetPlotRect();
  // As at the start, the band's end is pinned to the plot's right or bottom edge on the axis that
  // does not zoom.
  if (Zoom.GetDirection() == tzdVertical) X = R.Right;
  if (Zoom.GetDirection() == tzdHorizontal) Y = R.Bottom;
  // An unchanged end point skips both strokes.
  if (X == Zoom.EndX && Y == Zoom.EndY) return;
  DrawZoomRectangle();  // drawing it again erases it
  Zoom.EndX = X;
  Zoom.EndY = Y;
  DrawZoomRectangle();
}

void TCustomChart::DragPanning(int X, int Y) {
  TZoomPanning& Pan = GetPanState();
  // Leaving the plot rectangle ends the pan for good; moving back in does not resume it.
  if (!PtInRect(GetPlotRect(), TPoint(X, Y))) {
    Pan.Engaged = false;
    return;
  }
  if (X == Pan.EndX && Y == Pan.EndY) return;
  // The last point is what the axes move from. It is not put in order with
  // the start point: dragging left of or above the start would then move
  // the axes from the start instead, and they would jump.
  const int OldX = Pan.EndX;
  const int OldY = Pan.EndY;
  Pan.EndX = X;
  Pan.EndY = Y;
  // Saving before the first move lets UndoZoom return to the scales as they were before the pan.
  SaveScalesOnce();
  const bool Horizontal = PanAxes(true, X, OldX);
  const bool Vertical = PanAxes(false, Y, OldY);
  // Nothing is repainted, and OnScroll is not called, unless an allowed direction actually moved.
  if (!Horizontal && !Vertical) return;
  Invalidate();
  if (OnScroll) OnScroll(this);
}

// Moves each non-depth axis of the given direction by the value between the two pixels. For
// example, with 0.5 units per pixel on the bottom axis, Old 100 and New 110 give a Delta of -5, so
// 0..100 becomes -5..95. It returns true when the direction is allowed and moved, even when
// OnAllowScroll vetoed every axis.
bool TCustomChart::PanAxes(bool Horizontal, int New, int Old) {
  if (New == Old) return false;
  const TPanningMode Mode = Horizontal ? pmHorizontal : pmVertical;
  if (GetAllowPanning() != Mode && GetAllowPanning() != pmBoth) return false;
  for (TChartAxis* Axis : AxesSnapshot(GetAxesList())) {
    // An axis freed by an earlier OnAllowScroll call is skipped, and it is checked again after the
    // handler.
    if (GetAxesList().IndexOf(Axis) < 0) continue;
    if (Axis->IsDepthAxis() || Axis->GetHorizontal() != Horizontal) continue;
    const double Delta = Axis->CalcPosPoint(Old) - Axis->CalcPosPoint(New);
    double Min = Axis->GetMinimum() + Delta;
    double Max = Axis->GetMaximum() + Delta;
    bool Allow = true;
    if (OnAllowScroll) OnAllowScroll(Axis, Min, Max, Allow);
    if (Allow && GetAxesList().IndexOf(Axis) >= 0) Axis->SetMinMax(Min, Max);
  }
  return true;
}

void TCustomChart::MouseUp(TMouseButton Button, TShiftState Shift, int X, int Y) {
  SetMouseCancelled(false);
  // If the base handler throws, both drags are cleared and the zoom band is erased before the
  // exception goes on.
  try {
    TCustomAxisPanel::MouseUp(Button, Shift, X, Y);
  } catch (...) {
    // The button is up whatever the handler did: no drag may outlive it.
    GetPanState().Engaged = false;
    if (GetZoom().Engaged) {
      GetZoom().Engaged = false;
      DrawZoomRectangle();
    }
    throw;
  }
  TKorZoom& Zoom = GetZoom();
  // Releasing any button ends a pan, but only the zoom's own button ends a zoom.
  const bool Zooming = Zoom.Engaged && Button == Zoom.GetMouseButton();
  GetPanState().Engaged = false;
  if (Zooming) EndZoomDrag(X, Y);
  // The tools hear the release after the zoom has been applied.
  BroadcastMouseEvent(cmeUp, Button, Shift, X, Y);
}

void TCustomChart::EndZoomDrag(int X, int Y) {
  TKorZoom& Zoom = GetZoom();
  Zoom.Engaged = false;
  DrawZoomRectangle();  // erases it and leaves the pen copying
  const TKorZoomDirection Direction = Zoom.GetDirection();
  // On the axis that does not zoom, the end pinned when the drag began is kept.
  if (Direction != tzdVertical) Zoom.EndX = X;
  if (Direction != tzdHorizontal) Zoom.EndY = Y;
  const int Least = Zoom.GetMinimumPixels();
  // The band must exceed MinimumPixels in each direction that zooms. For example, with 16 pixels,
  // a band 10 pixels wide only repaints.
  const bool Wide = Direction == tzdVertical || std::abs(Zoom.EndX - Zoom.StartX) > Least;
  const bool High = Direction == tzdHorizontal || std::abs(Zoom.EndY - Zoom.StartY) > Least;
  Invalidate();
  if (!Wide || !High) return;
  // With UpLeftZooms any band zooms. Otherwise dragging right, or down for a vertical zoom, zooms
  // in, and dragging the other way undoes the zoom.
  const bool Forward =
      Zoom.GetUpLeftZooms() ||
      (Direction == tzdVertical ? Zoom.StartY < Zoom.EndY : Zoom.StartX < Zoom.EndX);
  if (Forward)
    CalcZoomPoints();
  else
    UndoZoom();
}

void TCustomChart::DoMouseWheelDown(TShiftState Shift, const TPoint& MousePos) {
  TCustomAxisPanel::DoMouseWheelDown(Shift, MousePos);
  // A legend that scrolls under the wheel takes the wheel event. Only otherwise, and only while
  // KorUseMouseWheel is set, do the vertical axes scroll.
  if (FLegend->WheelScroll(MousePos, true)) return;
  if (KorUseMouseWheel) ScrollVerticalAxes(false);
}

void TCustomChart::DoMouseWheelUp(TShiftState Shift, const TPoint& MousePos) {
  TCustomAxisPanel::DoMouseWheelUp(Shift, MousePos);
  if (FLegend->WheelScroll(MousePos, false)) return;
  if (KorUseMouseWheel) ScrollVerticalAxes(true);
}

void TCustomChart::ScrollVerticalAxes(bool Up) {
  for (TChartAxis* Axis : AxesSnapshot(GetAxesList())) {
    // Depth axes stand for the series' order, not a value range.
    if (Axis->GetHorizontal() || Axis->IsDepthAxis()) continue;
    // Each axis moves by 3 percent of its own range: 0..200 moves by 6.
    const double Offset = (Axis->GetMaximum() - Axis->GetMinimum()) * 3 / 100;
    Axis->Scroll(Up ? -Offset : Offset, false);
  }
}

// The rectangle is in pixels. It becomes the zoom band's corners, and CalcZoomPoints turns it into
// axis values.
void TCustomChart::ZoomRect(const TRect& Rect) {
  TKorZoom& Zoom = GetZoom();
  Zoom.StartX = Rect.Left;
  Zoom.StartY = Rect.Top;
  Zoom.EndX = Rect.Right;
  Zoom.EndY = Rect.Bottom;
  CalcZoomPoints();
}

void TCustomChart::CalcZoomPoints() {
  TKorZoom& Zoom = GetZoom();
  Zoom.Check();
  auto At = [](const TChartAxis* Axis, int Pixel) { return Axis->CalcPosPoint(Pixel); };
  // Horizontal axes take their values from the X pixels and vertical axes from the Y pixels.
  // Screen Y grows downwards, so EndY gives the vertical minimum, and DoZoom sorts every pair
  // anyway.
  DoZoom(At(GetTopAxis(), Zoom.StartX), At(GetTopAxis(), Zoom.EndX),
         At(GetBottomAxis(), Zoom.StartX), At(GetBottomAxis(), Zoom.EndX),
         At(GetLeftAxis(), Zoom.EndY), At(GetLeftAxis(), Zoom.StartY),
         At(GetRightAxis(), Zoom.EndY), At(GetRightAxis(), Zoom.StartY));
}

void TCustomChart::ZoomPercent(double Percent) {
  // Zero, negative and NaN percentages change nothing.
  if (!(Percent > 0)) return;
  const TKorZoomDirection Direction = GetZoom().GetDirection();
  struct TRange {
    double Min;
    double Max;
  };
  auto Zoomed = [&](const TChartAxis* Axis) {
    const bool Horizontal = Axis->GetHorizontal();
    // The current visible range is read back from the axis' pixel ends, with the vertical ends
    // swapped because pixels grow downwards.
    const double AtStart = Axis->CalcPosPoint(Axis->GetIStartPos());
    const double AtEnd = Axis->CalcPosPoint(Axis->GetIEndPos());
    TRange R{Horizontal ? AtStart : AtEnd, Horizontal ? AtEnd : AtStart};
    const bool Covered = Horizontal ? Direction != tzdVertical : Direction != tzdHorizontal;
    if (!Covered) return R;
    // The centre stays and the width shrinks (grows) by Percent / 100, so
    // any positive percentage gives a range of the right way round.
    const double Centre = (R.Min + R.Max) / 2;
    // For example, a range of 0..100 at 200 percent gives a centre of 50 and a half width of 25,
    // so 25..75. At 50 percent it gives -50..150.
    const double Half = (R.Max - R.Min) / 2 * (100 / Percent);
    const TRange New{Centre - Half, Centre + Half};
    // Axes outside the zoom's direction, and results that overflow, keep the visible range they
    // have now.
    if (!std::isfinite(New.Min) || !std::isfinite(New.Max)) return R;
    return New;
  };
  const TRange Top = Zoomed(GetTopAxis());
  const TRange Bottom = Zoomed(GetBottomAxis());
  const TRange Left = Zoomed(GetLeftAxis());
  const TRange Right = Zoomed(GetRightAxis());
  DoZoom(Top.Min, Top.Max, Bottom.Min, Bottom.Max, Left.Min, Left.Max, Right.Min, Right.Max);
  Repaint();
}

// Every zoom saves the scales first, then sorts each pair of ends and sets the four standard axes.
void TCustomChart::DoZoom(double TopMin, double TopMax, double BottomMin, double BottomMax,
                          double LeftMin, double LeftMax, double RightMin, double RightMax) {
  SaveScalesOnce();
  struct TTarget {
    TChartAxis* Axis;
    double Min;
    double Max;
  };
  const TTarget Targets[] = {
      {GetLeftAxis(), std::min(LeftMin, LeftMax), std::max(LeftMin, LeftMax)},
      {GetRightAxis(), std::min(RightMin, RightMax), std::max(RightMin, RightMax)},
      {GetTopAxis(), std::min(TopMin, TopMax), std::max(TopMin, TopMax)},
      {GetBottomAxis(), std::min(BottomMin, BottomMax), std::max(BottomMin, BottomMax)}};
  const TKorZoom& Zoom = GetZoom();
  if (Zoom.GetAnimated()) {
    // The animation runs AnimatedSteps - 1 refreshed steps, each closing 1 / AnimatedZoomFactor of
    // the remaining gap. With factor 3, a minimum going from 0 to 30 passes 10, then about 16.7.
    // The exact targets are set at the end either way.
    for (int Step = 1; Step < Zoom.GetAnimatedSteps(); ++Step) {
      for (const TTarget& T : Targets) {
        const double Min = T.Axis->GetMinimum();
        const double Max = T.Axis->GetMaximum();
        T.Axis->SetMinMax(Min + (T.Min - Min) / AnimatedZoomFactor,
                          Max - (Max - T.Max) / AnimatedZoomFactor);
      }
      Refresh();
    }
  }
  for (const TTarget& T : Targets) T.Axis->SetMinMax(T.Min, T.Max);
  SetZoomedNow(true);
  if (OnZoom) OnZoom(this);
}

void TCustomChart::UndoZoom() {
  // The scales saved since the last restore are put back once, before the base class's own undo.
  if (!FScalesRestored) {
    FScalesRestored = true;
    RestoreScales(FSavedScales);
  }
  TCustomAxisPanel::UndoZoom();
}

void TCustomChart::SaveScalesOnce() {
  // Only the first change after a restore saves anything. Later zooms and pans keep the earliest
  // scales, so one undo goes back past all of them.
  if (!FScalesRestored) return;
  FSavedScales = SaveScales();
  FScalesRestored = false;
}

// Records every non-depth axis with its automatic flags and its current ends.
TAllAxisSavedScales TCustomChart::SaveScales() const {
  TAllAxisSavedScales Result;
  for (TChartAxis* Axis : GetAxesList()) {
    if (Axis->IsDepthAxis()) continue;
    Result.push_back(TAxisSavedScales{Axis, Axis->GetAutomatic(), Axis->GetAutomaticMinimum(),
                                      Axis->GetAutomaticMaximum(), Axis->GetMinimum(),
                                      Axis->GetMaximum()});
  }
  return Result;
}

void TCustomChart::RestoreScales(TAllAxisSavedScales& Saved) {
  TAllAxisSavedScales Scales;
  // Swapping empties the saved list, so it can be restored at most once. Axes that have left the
  // chart are skipped.
  Scales.swap(Saved);
  for (const TAxisSavedScales& S : Scales) {
    TChartAxis* Axis = S.Axis;
    if (Axis == nullptr || GetAxesList().IndexOf(Axis) < 0 || Axis->IsDepthAxis()) continue;
    // The ends are stored one by one, in the order that never puts them
    // the wrong way round, so that neither the following axes nor the
    // automatic flags are touched on the way.
    const double Min = std::min(S.Min, S.Max);
    const double Max = std::max(S.Min, S.Max);
    // For example, an axis at 0..10 being restored to 20..30 gets its maximum 30 first, so it
    // never holds a minimum above its maximum.
    if (Min > Axis->GetMaximum()) {
      Axis->SetMaximum(Max);
      Axis->SetMinimum(Min);
    } else {
      Axis->SetMinimum(Min);
      Axis->SetMaximum(Max);
    }
    Axis->SetAutomatic(S.Automatic);
    // The automatic minimum and maximum setters run only for flags that differ.
    if (Axis->GetAutomaticMinimum() != S.AutomaticMinimum)
      Axis->SetAutomaticMinimum(S.AutomaticMinimum);
    if (Axis->GetAutomaticMaximum() != S.AutomaticMaximum)
      Axis->SetAutomaticMaximum(S.AutomaticMaximum);
  }
}

void TCustomChart::AxisRemoved(TChartAxis* Axis) {
  TCustomAxisPanel::AxisRemoved(Axis);
  // Drops the saved scales of the departing axis so that RestoreScales never touches it.
  std::erase_if(FSavedScales, [Axis](const TAxisSavedScales& S) { return S.Axis == Axis; });
}

// Lists the names of the value lists of the series that feeds the owner of ValueList. There are
// none when ValueList has no owner or its data source is not a series.
void TCustomChart::FillValueSourceItems(const TChartValueList& ValueList,
                                        const TValueSourceProc& Proc) const {
  const TChartSeries* Owner = ValueList.GetOwner();
  const auto* Source =
      Owner != nullptr ? dynamic_cast<const TChartSeries*>(Owner->GetDataSource()) : nullptr;
  if (Source == nullptr) return;
  const TChartValueLists& Lists = Source->GetValuesList();
  for (int I = 0; I < Lists.Count(); ++I) Proc(Lists.Get(I)->GetName());
}

// There are no series source items in this class.
void TCustomChart::FillSeriesSourceItems(const TChartSeries&, const TValueSourceProc&) const {}

void TCustomChart::GetChildren(const TGetChildProc& Proc, TComponent* Root) const {
  TCustomAxisPanel::GetChildren(Proc, Root);
  // Tools are streamed as children after the children written by the axis panel.
  for (int I = 0; I < GetTools().Count(); ++I) Proc(GetTools().Get(I));
}
