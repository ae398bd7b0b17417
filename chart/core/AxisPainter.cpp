/*
 * Draws one TChartAxis on the chart's panel canvas. Draw runs a pass in a fixed order (title,
 * labels, axis line, outer ticks, grid, inner ticks, minor ticks), and the tick and grid steps
 * draw at the positions collected in FTicksPositions. Each label or title text goes through
 * DrawAxisLabel. That method asks LabelAlignment for a text alignment and anchor shift, lets
 * OnDrawLabel move or drop the text, draws an optional background and then each line, splitting
 * off a raised exponent where asked. The CustomDraw methods set given places (and, in the MinMax
 * forms, a given range), draw, and restore them through scope guards even when drawing throws.
 */
#include "chart/core/AxisPainter.h"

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
#include <tuple>
#include <utility>

// The drawing pass of TChartAxis, its label and title texts, and the axis
// drawn at given places.

int TChartAxis::Outward() const {
  // A bottom axis (horizontal, not other side) gives +1, so its outer ticks go down the screen; a
  // left axis gives -1, towards smaller X.
  return AxisPainter::OutwardSign(FHorizontal, FOtherSide);
}

// A depth axis' title sits on the plot rectangle's bottom edge when on the other side and on its
// top edge otherwise.
int TChartAxis::DepthAxisPos() const {
  const TRect& R = FParentChart->GetPlotRect();
  return FOtherSide ? R.Bottom : R.Top;
}

// The ends count as outside whichever is larger: with ends 300 and 100, both 100 and 300 are
// outside and 101 is inside.
bool TChartAxis::InsideAxis(int APos) const {
  return APos > std::min(FIStartPos, FIEndPos) && APos < std::max(FIStartPos, FIEndPos);
}

void TChartAxis::Draw(bool CalcPosAxis) {
  // Refreshed on each drawing, so that CustomDraw, which skips AdjustMaxMin, also knows whether
  // the axis shows dates.
  FIsDateTime = IsDateTime();
  // Without a chart there is no canvas; the tick lists are still emptied so no earlier pass is
  // read as this one's ticks.
  if (FParentChart == nullptr) {
    FTicksPositions.clear();
    FTicksValues.clear();
    return;
  }
  // When false, as on the CustomDraw path, the axis line stays at the FPosAxis the caller set
  // instead of being taken from the plot rectangle.
  if (CalcPosAxis) {
    const TRect& R = FParentChart->GetPlotRect();
    FPosAxis = ApplyPosition(GetRectangleEdge(R), R);
  }
  if (FTitle->GetVisible() && !FTitle->GetCaption().isEmpty()) {
    if (FIsDepthAxis)
      DrawTitle(FPosTitle, DepthAxisPos());
    else if (FHorizontal)
      DrawTitle(FICenterPos, FPosTitle);
    else
      DrawTitle(FPosTitle, FICenterPos);
  }
  // Emptied before DrawLabels, so the ticks and grid below see only positions gathered in this
  // pass.
  FTicksPositions.clear();
  FTicksValues.clear();
  DrawLabels();

  TCanvas3D& C = FParentChart->GetPanelCanvas();
  C.GetBrush().SetStyle(bsClear);
  C.SetBackMode(cbmTransparent);
  const int Wall = FParentChart->CalcWallSize(this);
  if (FAxis->GetVisible()) DrawAxisLine();
  if (FTicks->GetVisible()) {
    C.AssignVisiblePen(*FTicks);
    // Outer ticks start one pixel outside the shared base and run FTickLength outward; inner ticks
    // start one pixel inside it and run inward.
    DrawTickLines(FTicksPositions, TickBase(Wall) + Outward(), FTickLength, Outward());
  }
  // Between the two tick sets, so inner ticks paint over grid lines where they meet.
  DrawGrids(GetTickCount());
  if (FTicksInner->GetVisible()) {
    C.AssignVisiblePen(*FTicksInner);
    DrawTickLines(FTicksPositions, TickBase(Wall) - Outward(), FTickInnerLength, -Outward());
  }
  DrawMinorTicksAndGrid(Wall);
  C.SetBackMode(cbmOpaque);
}

// -- label texts

int TChartAxis::LabelAlignment(int Angle, int Width, int H, int& X, int& Y) {
  // Vertical axes: right of a left axis' labels, left of a right axis';
  // horizontal: centred, below the bottom axis and above the top axis.
  auto Side = [](bool Horizontal, bool OtherSide) {
    // The rotated cases below borrow the other orientation's choice, and 180 and 270 flip the side
    // because the text then runs the other way.
    if (Horizontal) return OtherSide ? TA_CENTER | TA_BOTTOM : TA_CENTER;
    return OtherSide ? TA_LEFT : TA_RIGHT;
  };
  switch (Angle) {
    case 0:
      if (FHorizontal) return Side(true, FOtherSide);
      // Centres a line on the tick: with H = 14 the anchor rises 7 pixels.
      Y -= H / 2;
      if (FLabelsAlign == alDefault) return Side(false, FOtherSide);
      // Opposite: the labels keep their room but align at its far side.
      if (FOtherSide) {
        // With a label strip 40 pixels wide, a left axis' anchor moves 40 pixels left and the text
        // runs right from there.
        X += SizeLabels();
        return TA_RIGHT;
      }
      X -= SizeLabels();
      return TA_LEFT;
    case 45: {
      if (FHorizontal && FOtherSide) {
        const int Back = FParentChart->GetPanelCanvas().TextWidth(QStringLiteral("Wj"));
        X -= Back;
        Y -= Back;
      } else if (FHorizontal || !FOtherSide) {
        // The label rises to its anchor: it ends at the axis.
        const int D = Round(Width * std::sin(45 * KorPiStep));
        X -= D;
        Y += D;
      }
      return TA_LEFT;
    }
    case 90:
      if (FHorizontal) {
        X -= H / 2;
        return Side(false, FOtherSide);
      }
      return FOtherSide ? TA_CENTER : TA_CENTER | TA_BOTTOM;
    case 180:
      if (!FHorizontal) Y += H / 2;
      return Side(FHorizontal, !FOtherSide);
    case 270:
      if (FHorizontal) {
        X += H / 2;
        return Side(false, !FOtherSide);
      }
      return FOtherSide ? TA_CENTER | TA_BOTTOM : TA_CENTER;
    // Other angles get left alignment and an unmoved anchor.
    default: return TA_LEFT;
  }
}

void TChartAxis::DrawAxisLabel(int X, int Y, int Angle, const QString& St,
                               TKorCustomShape* Format) {
  if (FParentChart == nullptr) return;
  TCanvas3D& C = FParentChart->GetPanelCanvas();
  Angle = NormalizeAxisAngle(Angle);
  const int H = C.TextHeight(QStringLiteral("W"));
  int Lines = 1;
  // The alignment and anchor shift come from the text as given; the width and line count are
  // measured again after OnDrawLabel may have changed the text.
  const int Align = LabelAlignment(Angle, FParentChart->MultiLineTextWidth(St, Lines), H, X, Y);
  int Z = FIZPos;
  QString Text = St;
  bool Show = true;
  // Before the background, so that it follows a moved label and goes with
  // a suppressed one.
  if (OnDrawLabel) OnDrawLabel(this, X, Y, Z, Text, Show);
  // A suppressed label draws neither text nor background.
  if (!Show) return;
  const int Width = FParentChart->MultiLineTextWidth(Text, Lines);
  // The first line's reference point: the lines stack along the text's
  // own downward direction, centred on the anchor across the axis where
  // the side wants it.
  const int N = Lines;
  const int Step = Angle == 180 || Angle == 270 ? -H : H;
  TPoint First(X, Y);
  // With N = 3 and Step = 12, Centred is 24, so the first line lands 12 above the anchor and the
  // lines sit at -12, 0 and +12.
  auto Centred = [N, Step] { return Round(Step / 2.0 * (N + 1)); };
  if (FHorizontal) {
    switch (Angle) {
      // A bottom axis' block starts at the anchor; a top axis' block ends at it, so with N = 3 and
      // Step = 12 its first line is 24 above.
      case 0: First.Y = (FOtherSide ? Y - N * Step : Y - Step) + Step; break;
      case 90:
      case 270: First.X = X - Centred() + Step; break;
      case 180: First.Y = (FOtherSide ? Y - Step : Y - N * Step) + Step; break;
      default: break;
    }
  } else {
    switch (Angle) {
      case 0:
      case 180: First.Y = Y - Centred() + Step; break;
      case 90: First.X = (FOtherSide ? X - Step : X - N * Step) + Step; break;
      case 270: First.X = (FOtherSide ? X - N * Step : X - Step) + Step; break;
      default: break;
    }
  }
  // A given format replaces the items' shared one for both background and font.
  TKorCustomShape& Back = Format != nullptr ? *Format : FItems->GetFormat();
  if (!Back.GetTransparent()) {
    DrawLabelBackground(Back, First, Z, Align, Angle, Width, N, H);
    // The shape may have drawn with its own font and pens.
    C.AssignFont(Format != nullptr ? Format->GetFont() : GetLabelsFont());
    // Cleared again so the text itself gets no box.
    C.GetBrush().SetStyle(bsClear);
  }
  C.SetTextAlign(Align);
  if (!Text.contains(KorLineSeparator)) {
    DrawLabelLine(First.X, First.Y, Z, Angle, Align, Text);
    C.SetTextAlign(TA_LEFT | TA_TOP);
    return;
  }
  const double Radians = Angle * KorPiStep;
  const QStringList Parts = Text.split(KorLineSeparator);
  // Each further line moves H along the text's downward direction: (0, H) at angle 0, (H, 0) at
  // 90, (0, -H) at 180.
  for (int I = 0; I < Parts.size(); ++I) {
    const int LX = First.X + Round(I * H * std::sin(Radians));
    const int LY = First.Y + Round(I * H * std::cos(Radians));
    DrawLabelLine(LX, LY, Z, Angle, Align, Parts[I]);
  }
  C.SetTextAlign(TA_LEFT | TA_TOP);
}

void TChartAxis::DrawLabelBackground(TKorCustomShape& Format, const TPoint& First, int Z, int Align,
                                     int Angle, int Width, int Lines, int H) {
  TCanvas3D& C = FParentChart->GetPanelCanvas();
  // The block in the text's own frame (u along the text, v down it), from
  // the first line's reference point.
  double U0 = 0;
  // U0 is where the text starts relative to its reference point: half its width before it when
  // centred, its whole width when right-aligned.
  if ((Align & TA_CENTER) == TA_CENTER)
    U0 = -Width / 2.0;
  else if ((Align & TA_CENTER) == TA_RIGHT)
    U0 = -Width;
  const double V0 = (Align & TA_BOTTOM) != 0 ? -H : 0;
  const int Margin = C.TextWidth(QStringLiteral("W")) / 2;
  const double CU = U0 + Width / 2.0;
  const double CV = V0 + Lines * H / 2.0;
  const double Radians = Angle * KorPiStep;
  // The block's centre in the text frame is turned by the angle into screen coordinates, with Y
  // growing downward.
  const double CX = First.X + CU * std::cos(Radians) + CV * std::sin(Radians);
  const double CY = First.Y - CU * std::sin(Radians) + CV * std::cos(Radians);
  const int W = Width + 2 * Margin;
  const int HH = Lines * H;
  // At angle 0 with centred text, Width 40, H 10, two lines, Margin 4 and First (100, 50): the
  // centre is (100, 60) and the rectangle spans 76 to 124 by 50 to 70.
  TRect R(Round(CX - W / 2.0), Round(CY - HH / 2.0), 0, 0);
  R.Right = R.Left + W;
  R.Bottom = R.Top + HH;
  // At Z 0 the flat rectangle is kept.
  if (Z != 0) R = C.CalcRect3D(R, Z);
  Format.DrawRectRotated(R, Angle);
}

void TChartAxis::DrawLabelLine(int X, int Y, int Z, int Angle, int Align, const QString& Line) {
  TCanvas3D& C = FParentChart->GetPanelCanvas();
  if (Angle != 0) {
    C.RotateLabel3D(X, Y, Z, Line, Angle);
    return;
  }
  // Only the first E, in either case, splits the text: "1.5E3" becomes mantissa "1.5" and exponent
  // "3".
  const int E = FLabelsExponent
                    ? static_cast<int>(Line.indexOf(QLatin1Char('E'), 0, Qt::CaseInsensitive))
                    : -1;
  if (E < 0) {
    C.TextOut3D(X, Y, Z, Line);
    return;
  }
  const QString Mantissa = Line.left(E);
  const QString Exponent = Line.mid(E + 1);
  const int H = C.TextHeight(QStringLiteral("W"));
  const int MantissaWidth = C.TextWidth(Mantissa);
  TFont& Font = C.GetFont();
  const int OldHeight = Font.GetHeight();
  // Integer division: size 12 becomes 9, and size 3 stays 3.
  Font.SetSize(Font.GetSize() - Font.GetSize() / 4);
  const int ExponentWidth = C.TextWidth(Exponent);
  // Mantissa, one pixel, raised exponent, placed as one text would be.
  const int Total = MantissaWidth + 1 + ExponentWidth;
  int Left = X;
  if ((Align & TA_CENTER) == TA_CENTER)
    Left = X - Total / 2;
  else if ((Align & TA_CENTER) == TA_RIGHT)
    Left = X - Total;
  const int Vertical = Align & TA_BOTTOM;
  C.SetTextAlign(TA_LEFT | Vertical);
  // Drawn while the small font is set, raised by (H - 1) / 2 - 2, which is 4 pixels when H is 13.
  C.TextOut3D(Left + MantissaWidth + 1, Y - ((H - 1) / 2 - 2), Z, Exponent);
  // The saved height is put back, undoing the shrinking before the mantissa is drawn.
  Font.SetHeight(OldHeight);
  C.TextOut3D(Left, Y, Z, Mantissa);
  // The caller's alignment returns; it was narrowed to its vertical part above.
  C.SetTextAlign(Align);
}

void TChartAxis::DrawTitle(int X, int Y) {
  if (FParentChart == nullptr) return;
  TCanvas3D& C = FParentChart->GetPanelCanvas();
  C.AssignFont(FTitle->GetFont());
  C.SetBackMode(cbmTransparent);
  if (FIsDepthAxis) {
    C.SetTextAlign(FOtherSide ? TA_LEFT : TA_RIGHT);
    C.TextOut3D(X, Y, FParentChart->GetDepth3D() / 2, FTitle->GetCaption());
    C.SetTextAlign(TA_LEFT | TA_TOP);
    return;
  }
  // A caption containing an E, such as "Energy", is drawn whole; the guard restores the flag even
  // if drawing throws.
  const bool OldExponent = FLabelsExponent;
  FLabelsExponent = false;
  TScopeGuard Restore([this, OldExponent] { FLabelsExponent = OldExponent; });
  DrawAxisLabel(X, Y, FTitle->GetAngle(), FTitle->GetCaption());
}

// -- drawing at given places

void TChartAxis::CustomDraw(int APosLabels, int APosTitle, int APosAxis, bool GridVisible) {
  // The positions come from the plot first, so the start and end passed on are current.
  InternalCalcPositions();
  CustomDrawStartEnd(APosLabels, APosTitle, APosAxis, GridVisible, FIStartPos, FIEndPos);
}

void TChartAxis::CustomDrawStartEnd(int APosLabels, int APosTitle, int APosAxis, bool GridVisible,
                                    int AStartPos, int AEndPos) {
  // The places as they stand, put back when the drawing ends, also on an
  // exception.
  auto Places = [this] { return std::tie(FPosLabels, FPosTitle, FPosAxis, FIStartPos, FIEndPos); };
  // Places returns references: Saved copies the current values, and assigning to Places() writes
  // all five fields at once.
  const std::tuple<int, int, int, int, int> Saved = Places();
  const bool OldGrid = FGrid->GetVisible();
  // The grid's visibility changes for this drawing only: no repaint.
  auto SetGridQuietly = [this](bool Value) {
    // The handler is moved out and back, so SetVisible finds no OnChange to call.
    TNotifyEvent Handler = std::move(FGrid->OnChange);
    FGrid->OnChange = nullptr;
    FGrid->SetVisible(Value);
    FGrid->OnChange = std::move(Handler);
  };
  TScopeGuard Restore([=, this] {
    SetGridQuietly(OldGrid);
    Places() = Saved;
    RecalcSizeCenter();
  });
  Places() = std::tie(APosLabels, APosTitle, APosAxis, AStartPos, AEndPos);
  RecalcSizeCenter();
  SetGridQuietly(GridVisible);
  // false keeps APosAxis instead of recomputing the axis line's place from the plot rectangle.
  Draw(false);
}

void TChartAxis::CustomDrawMinMax(int APosLabels, int APosTitle, int APosAxis, bool GridVisible,
                                  double AMinimum, double AMaximum, double AIncrement) {
  InternalCalcPositions();
  CustomDrawMinMaxStartEnd(APosLabels, APosTitle, APosAxis, GridVisible, AMinimum, AMaximum,
                           AIncrement, FIStartPos, FIEndPos);
}

void TChartAxis::CustomDrawMinMaxStartEnd(int APosLabels, int APosTitle, int APosAxis,
                                          bool GridVisible, double AMinimum, double AMaximum,
                                          double AIncrement, int AStartPos, int AEndPos) {
  // The negated test also rejects NaN; zero is allowed.
  if (!(AIncrement >= 0)) throw AxisException(Korconst::KorMsg_AxisIncrementNeg);
  // The range as it stands, put back when the drawing ends, also on an
  // exception.
  auto Range = [this] {
    return std::tie(FMinimumValue, FMaximumValue, FDesiredIncrement, FAutomatic, FAutomaticMinimum,
                    FAutomaticMaximum, FIMinimum, FIMaximum);
  };
  const std::tuple<double, double, double, bool, bool, bool, double, double> Saved = Range();
  // Guards unwind innermost first: CustomDrawStartEnd's restore runs while the temporary range is
  // still set, then this one puts the range back and recomputes the scale.
  TScopeGuard Restore([=, this] {
    Range() = Saved;
    InternalCalcRange();
  });
  // Set directly: a temporary range neither repaints the chart nor moves
  // the axes that follow this one.
  if (AMinimum > AMaximum) std::swap(AMinimum, AMaximum);
  if (AMaximum - AMinimum < MinAxisRange) AMaximum = AMinimum + MinAxisRange;
  FMinimumValue = AMinimum;
  FMaximumValue = AMaximum;
  FDesiredIncrement = AIncrement;
  // With the automatic flags off, AdjustMaxMin keeps these values instead of taking them from the
  // data and copies them to FIMinimum and FIMaximum.
  FAutomatic = false;
  FAutomaticMinimum = false;
  FAutomaticMaximum = false;
  AdjustMaxMin();
  CustomDrawStartEnd(APosLabels, APosTitle, APosAxis, GridVisible, AStartPos, AEndPos);
}
