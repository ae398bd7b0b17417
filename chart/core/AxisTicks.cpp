/*
 * Draws a chart axis's ticks, axis line, major grid and minor grid on the chart's panel canvas.
 * AddTick fills FTicksPositions and FTicksValues in parallel, and DrawGrids and
 * DrawMinorTicksAndGrid read them, so ticks must be added before either runs. MinorTickPositions
 * turns those tick values into pixel positions, and DrawMinorTicksAndGrid hands that one list to
 * both DrawTickLines and DrawGridLine. Each drawing routine branches between depth, horizontal and
 * vertical axes, and between 2D and 3D canvas calls.
 */
#include "chart/core/AxisTicks.h"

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

// The ticks of TChartAxis (major ticks as the labels add them, inner and
// minor ticks), its axis line and its grid and minor grid.

using AxisTicks::DefaultGridColor;

void TChartAxis::AddTick(int APos, double Value) {
  FTicksPositions.push_back(APos);
  FTicksValues.push_back(Value);
}

// -- ticks, axis line and grid

int TChartAxis::TickBase(int WallSize) const {
  // An other-side horizontal axis starts its ticks at the axis itself; any other axis starts them
  // WallSize pixels outward, e.g. FPosAxis 300, Outward() 1 and wall 10 give 310.
  if (FHorizontal && FOtherSide) return FPosAxis;
  return FPosAxis + Outward() * WallSize;
}

void TChartAxis::AxisLine(int X0, int Y0, int X1, int Y1, int Z) {
  TCanvas3D& C = FParentChart->GetPanelCanvas();
  if (FParentChart->GetView3D())
    C.LineWithZ(X0, Y0, X1, Y1, Z);
  else
    C.Line(X0, Y0, X1, Y1);
}

void TChartAxis::DrawTickLines(const std::vector<int>& Positions, int Start, int Length, int Sign) {
  // A zero or negative length draws nothing.
  if (Length <= 0) return;
  TCanvas3D& C = FParentChart->GetPanelCanvas();
  // Sign sets the direction the tick runs from Start.
  const int End = Start + Sign * Length;
  const int Low = std::min(FIStartPos, FIEndPos);
  const int High = std::max(FIStartPos, FIEndPos);
  for (int P : Positions) {
    // Ticks kept only for the minor grid's sake lie beyond the axis ends.
    if (P < Low || P > High) continue;
    // On the depth axis the position P is a Z coordinate, and the ticks sit at the fixed
    // DepthAxisPos().
    if (FIsDepthAxis)
      C.LineWithZ(Start, DepthAxisPos(), End, DepthAxisPos(), P);
    else if (FHorizontal)
      AxisLine(P, Start, P, End, FIZPos);
    else
      AxisLine(Start, P, End, P, FIZPos);
  }
}

void TChartAxis::DrawAxisLine() {
  TCanvas3D& C = FParentChart->GetPanelCanvas();
  // The line runs on under the walls beside the axis.
  int First = FIStartPos;
  int Last = FIEndPos;
  // A horizontal axis grows by both side walls and a vertical axis by the bottom wall only. A
  // depth axis keeps its own ends.
  if (FHorizontal) {
    First -= FParentChart->CalcWallSize(FParentChart->GetLeftAxis());
    Last += FParentChart->CalcWallSize(FParentChart->GetRightAxis());
  } else if (!FIsDepthAxis) {
    Last += FParentChart->CalcWallSize(FParentChart->GetBottomAxis());
  }
  const TPenLineMode Mode = FAxis->GetLineMode();
  if (Mode == lmLine) {
    C.AssignVisiblePen(*FAxis);
    if (FIsDepthAxis)
      C.ZLine3D(FPosAxis, DepthAxisPos(), First, Last);
    else if (FHorizontal)
      AxisLine(First, FPosAxis, Last, FPosAxis, FIZPos);
    else
      AxisLine(FPosAxis, First, FPosAxis, Last, FIZPos);
    return;
  }
  // A solid as thick as the pen, in the pen's colour.
  const int W = std::max(1, FAxis->GetWidth());
  // Near centres the solid on the axis: W 5 gives Near -2, so it spans FPosAxis-2 to FPosAxis+3.
  const int Near = -W / 2;
  // A clear pen makes the solid only brush fill, with no outline.
  C.GetPen().SetStyle(psClear);
  C.GetBrush().SetStyle(bsSolid);
  C.GetBrush().SetColor(FAxis->GetColor());
  const int Z0 = FIZPos + Near;
  if (FIsDepthAxis) {
    const int Y = DepthAxisPos() + Near;
    C.Cube(FPosAxis + Near, FPosAxis + Near + W, Y, Y + W, First, Last, true);
  } else if (FHorizontal) {
    const int Top = FPosAxis + Near;
    if (Mode == lmCylinder)
      C.Cylinder(false, First, Top, Last, Top + W, Z0, Z0 + W, true);
    else
      C.Cube(First, Last, Top, Top + W, Z0, Z0 + W, true);
  } else {
    const int Left = FPosAxis + Near;
    if (Mode == lmCylinder)
      C.Cylinder(true, Left, First, Left + W, Last, Z0, Z0 + W, true);
    else
      C.Cube(Left, Left + W, First, Last, Z0, Z0 + W, true);
  }
  C.GetBrush().SetStyle(bsClear);
}

void TChartAxis::DrawGrids(int NumTicks) {
  // The event fires before the visibility check, so it also runs when the grid is hidden or there
  // is no parent chart.
  if (OnDrawGrids) OnDrawGrids(this);
  if (FParentChart == nullptr || !FGrid->GetVisible()) return;
  TCanvas3D& C = FParentChart->GetPanelCanvas();
  C.GetBrush().SetStyle(bsClear);
  C.SetBackMode(cbmTransparent);
  const TColor Color = FGrid->GetColor() == clDefault ? DefaultGridColor : FGrid->GetColor();
  C.AssignVisiblePenColor(*FGrid, Color);
  // N is kept between 0 and GetTickCount(), so a larger count cannot index past the stored
  // positions.
  const int N = std::clamp(NumTicks, 0, GetTickCount());
  // Centred grids draw between neighbouring ticks, giving N-1 lines: ticks at 100 and 150 give a
  // line at 125.
  if (FGrid->GetCentered()) {
    for (int I = 1; I < N; ++I)
      DrawGridLine(Round((FTicksPositions[I] + FTicksPositions[I - 1]) / 2.0));
  } else {
    for (int I = 0; I < N; ++I) DrawGridLine(FTicksPositions[I]);
  }
}

void TChartAxis::DrawGridLine(int APos) {
  // Positions outside the axis draw nothing.
  if (FParentChart == nullptr || !InsideAxis(APos)) return;
  TCanvas3D& C = FParentChart->GetPanelCanvas();
  const TRect& R = FParentChart->GetPlotRect();
  const int Depth = FParentChart->GetDepth3D();
  if (FIsDepthAxis) {
    C.VertLine3D(R.Left, R.Top, R.Bottom, APos);
    C.HorizLine3D(R.Left, R.Right, R.Bottom, APos);
    return;
  }
  if (!FParentChart->GetView3D()) {
    if (FHorizontal)
      C.DoVertLine(APos, R.Top + 1, R.Bottom);
    else
      C.DoHorizLine(R.Left + 1, R.Right, APos);
    return;
  }
  // With the axis in front, the grid is drawn at depth 0. Otherwise it goes on the back wall and
  // then the side wall, and either part can be hidden.
  if (!FParentChart->GetAxisBehind()) {
    if (FHorizontal)
      C.VertLine3D(APos, R.Top + 1, R.Bottom, 0);
    else
      C.HorizLine3D(R.Left + 1, R.Right, APos, 0);
    return;
  }
  if (!FHideBackGrid) {
    if (FHorizontal)
      C.VertLine3D(APos, R.Top, R.Bottom, Depth);
    else
      C.HorizLine3D(R.Left, R.Right, APos, Depth);
  }
  if (!FHideSideGrid) {
    // ZPosition is a percentage of the depth: 50 with Depth 200 gives Z 100. The side line runs
    // from Z to the back, and is skipped when Z equals Depth because it would have no length.
    const int Z = Round(FGrid->GetZPosition() * Depth * 0.01);
    if (Z != Depth) {
      if (FHorizontal)
        C.ZLine3D(APos, FOtherSide ? R.Top : R.Bottom, Z, Depth);
      else
        C.ZLine3D(FOtherSide ? R.Right : R.Left, APos, Z, Depth);
    }
  }
}

std::vector<int> TChartAxis::MinorTickPositions() const {
  std::vector<int> Result;
  const int Count = FMinorTickCount;
  // There are no minor ticks without a count or without major ticks.
  if (Count < 1 || FTicksValues.empty()) return Result;
  auto Add = [this, &Result](double Value) {
    const int P = CalcPosValue(Value);
    if (InsideAxis(P)) Result.push_back(P);
  };
  const std::vector<double>& V = FTicksValues;
  if (!FLogarithmic) {
    if (V.size() < 2) return Result;
    // The first interval's spacing also places minor ticks before the first and after the last
    // major tick. Add drops any that fall outside the axis.
    const double Edge = (V[1] - V[0]) / (Count + 1);
    for (int J = 1; J <= Count; ++J) {
      Add(V.front() - J * Edge);
      Add(V.back() + J * Edge);
    }
    for (size_t I = 1; I < V.size(); ++I) {
      // Ticks 0 and 10 with Count 4 give D 2, so the minor values are 8, 6, 4 and 2.
      const double D = (V[I] - V[I - 1]) / (Count + 1);
      for (int J = 1; J <= Count; ++J) Add(V[I] - J * D);
    }
    return Result;
  }
  // Logarithmic: each decade from a tick's value up to the next power,
  // one decade beyond the ticks on both sides too.
  const double Base = FLogarithmicBase;
  std::vector<double> Decades{V.front() / Base, V.back() / Base};
  Decades.insert(Decades.end(), V.begin(), V.end());
  Decades.push_back(V.back() * Base);
  std::vector<double> Seen;
  for (double D : Decades) {
    // Zero, negative or infinite values have no decade on a log scale.
    if (!(D > 0) || !std::isfinite(D)) continue;
    const bool Again = std::any_of(Seen.begin(), Seen.end(), [D](double S) {
      // The relative tolerance merges duplicates, such as V.front()/Base matching a value already
      // seen.
      return std::fabs(S - D) <= 1e-12 * std::max(std::fabs(S), std::fabs(D));
    });
    if (Again) continue;
    Seen.push_back(D);
    // Base 10, D 1 and Count 8 give Span 1, so the minor values are 2 through 9.
    const double Span = (D * Base - D) / (Count + 1);
    for (int K = 1; K <= Count; ++K) {
      const double Value = D + K * Span;
      // Decades added beyond the ticks are kept only where they fall inside FIMinimum..FIMaximum.
      if (Value >= FIMinimum && Value <= FIMaximum) Add(Value);
    }
  }
  return Result;
}

void TChartAxis::DrawMinorTicksAndGrid(int WallSize) {
  const bool Ticks = FMinorTicks->GetVisible();
  const bool Grid = FMinorGrid->GetVisible();
  if ((!Ticks && !Grid) || FTicksPositions.empty()) return;
  const std::vector<int> Minor = MinorTickPositions();
  TCanvas3D& C = FParentChart->GetPanelCanvas();
  if (Ticks) {
    C.AssignVisiblePen(*FMinorTicks);
    // Minor ticks start one pixel outward from the major tick base.
    DrawTickLines(Minor, TickBase(WallSize) + Outward(), FMinorTickLength, Outward());
  }
  if (Grid) {
    C.AssignVisiblePen(*FMinorGrid);
    for (int P : Minor) DrawGridLine(P);
  }
}
