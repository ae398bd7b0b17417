/*
 * A rectangle the user moves by dragging its inside and resizes by dragging an edge, kept as a
 * custom-positioned shape measured in pixels. ChartMouseEvent hands presses, moves and releases to
 * MouseDown, MouseMove and MouseUp. These share FEdge (the grabbed edge, -1 for none), FDragging
 * and FOffset (the grab point relative to the rectangle or the edge). A move with neither a drag
 * nor an edge grab only sets the chart cursor. Bitmap copies the chart pixels under the rectangle.
 */
#include "chart/tools/TRectangleTool.h"

#include "chart/core/Korproco.h"
#include "chart/core/TCustomAxisPanel.h"
#include "chart/core/TKorCanvas3D.h"
#include "chart/core/TKorShadow.h"
#include "chart/core/TKorShapePosition.h"

#include "platform/ScopeGuard.h"
#include "platform/TBitmap.h"
#include "platform/TCanvas.h"

#include <algorithm>
#include <cstdlib>
#include <utility>

namespace {

// How near (pixels) the mouse must be to an edge to grab it.
constexpr int EdgeGrip = 4;

}  // namespace

TRectangleTool::TRectangleTool(TComponent* AOwner) : TAnnotationTool(AOwner) {
  SetAutoSize(false);
  TKorShapePosition& Box = GetShape();
  Box.SetCustomPosition(true);
  // No shadow: and none is what a file leaves out, so that a shadow the
  // user gives it, even of the other shapes' size, is written.
  Box.GetShadow().SetSize(0);
  Box.GetShadow().SetDefaultSize(0);
  Box.SetTransparency(75);
  SetLeft(10);
  SetTop(10);
  SetWidth(50);
  SetHeight(50);
  SetPositionUnits(muPixels);
  SetCursor(crHandPoint);
}

const TPropertyList& TRectangleTool::Properties() const {
  namespace PP = PublishedProperty;
  using C = TAnnotationTool;
  static const TPropertyList List = [this] {
    TPropertyList Inherited = TAnnotationTool::Properties();
    // A rectangle is sized by the user and shows the hand over itself.
    const TPublishedProperty* Cursor = Inherited.Find(QStringLiteral("Cursor"));
    // Copies the inherited Cursor entry and changes only its default, so the hand cursor set by
    // the constructor is the value a file leaves out.
    TPublishedProperty HandCursor = *Cursor;
    HandCursor.Default.emplace(std::in_place_type<int>, static_cast<int>(crHandPoint));
    return TPropertyList(Inherited, {
                                        PP::Boolean<C>(QStringLiteral("AutoSize"), &C::GetAutoSize,
                                                       &C::SetAutoSize, false),
                                        HandCursor,
                                    });
  }();
  return List;
}

QString TRectangleTool::Description() const {
  return Korproco::KorMsg_RectangleTool;
}

// Edges are tested left, top, right, bottom, so a corner goes to the first match: a click near the
// top-left corner gives 0, one near the top-right gives 1. With Left 10, X 12 is 2 pixels off and
// gives 0.
int TRectangleTool::ClickedEdge(int X, int Y) const {
  if (!Clicked(X, Y)) return -1;
  const TRect R = GetBounds();
  if (std::abs(X - R.Left) < EdgeGrip) return 0;
  if (std::abs(Y - R.Top) < EdgeGrip) return 1;
  if (std::abs(X - R.Right) < EdgeGrip) return 2;
  if (std::abs(Y - R.Bottom) < EdgeGrip) return 3;
  return -1;
}

std::unique_ptr<TBitmap> TRectangleTool::Bitmap(bool ChartOnly) {
  TCustomAxisPanel* Chart = GetParentChart();
  if (Chart == nullptr) return nullptr;
  const TRect Box = GetBounds();
  // Negative sizes clamp to an empty bitmap. Source is the same size at the box's corner: a box at
  // (10,10) of 50 by 50 reads (10,10) to (60,60).
  auto Result = std::make_unique<TBitmap>(std::max(0, GetWidth()), std::max(0, GetHeight()));
  const TRect Target(0, 0, Result->GetWidth(), Result->GetHeight());
  const TRect Source(Box.Left, Box.Top, Box.Left + Target.Right, Box.Top + Target.Bottom);
  if (ChartOnly) {
    std::unique_ptr<TBitmap> Whole;
    {
      // The copy shows what lies under the box, not the box itself.
      const bool WasActive = GetActive();
      // The tool is deactivated while the chart bitmap is made, and the guard restores its old
      // state when the block ends.
      SetActive(false);
      TScopeGuard Reactivate([this, WasActive] { SetActive(WasActive); });
      Whole = Chart->KorCreateBitmap(Chart->GetColor(), Chart->GetRectangle(), pfDevice);
    }
    Result->GetCanvas().CopyRect(Target, Whole->GetCanvas(), Source);
    return Result;
  }
  auto* Surface = dynamic_cast<TKorCanvas3D*>(&Chart->GetPanelCanvas());
  if (Surface == nullptr) return Result;
  // Without a panel bitmap the chart is drawn once to make one; if there is still none, Result is
  // returned without any copy.
  if (Surface->GetBitmap() == nullptr) Chart->Draw();
  if (Surface->GetBitmap() != nullptr)
    Result->GetCanvas().CopyRect(Target, Surface->GetBitmap()->GetCanvas(), Source);
  return Result;
}

void TRectangleTool::ChartMouseEvent(TChartMouseEvent AEvent, TMouseButton Button,
                                     TShiftState Shift, int X, int Y) {
  TAnnotationTool::ChartMouseEvent(AEvent, Button, Shift, X, Y);
  // The base handler always runs first; an inactive tool, or one with no chart, does nothing more.
  if (!GetActive() || GetParentChart() == nullptr) return;
  switch (AEvent) {
    case cmeDown:
      // Only the left button starts a drag or resize, but moves and releases are handled for any
      // button.
      if (Button == mbLeft) MouseDown(X, Y);
      break;
    case cmeMove: MouseMove(X, Y); break;
    case cmeUp: MouseUp(); break;
  }
}

void TRectangleTool::MouseDown(int X, int Y) {
  FEdge = ClickedEdge(X, Y);
  const TRect R = GetBounds();
  if (FEdge == -1) {
    if (!Clicked(X, Y)) return;
    FDragging = true;
    FOffset = TPoint(X - R.Left, Y - R.Top);
  } else {
    // The offset is measured from the grabbed edge: R.Right for the right edge, R.Bottom for the
    // bottom one, otherwise Left and Top. A click at X 62 on a right edge at 60 gives 2, so the
    // edge trails the pointer by 2.
    FOffset = TPoint(X - (FEdge == 2 ? R.Right : R.Left), Y - (FEdge == 3 ? R.Bottom : R.Top));
  }
  // Reached only after a grab of the inside or an edge.
  GetParentChart()->SetMouseCancelled(true);
}

void TRectangleTool::MouseMove(int X, int Y) {
  if (FDragging) {
    TRect R = GetBounds();
    // Keeps the grab point under the pointer: with FOffset (5,5) and the pointer at (40,30), Left
    // becomes 35 and Top 25.
    OffsetRect(R, X - FOffset.X - R.Left, Y - FOffset.Y - R.Top);
    SetBounds(R);
    if (OnDragging) OnDragging(this);
  } else if (FEdge != -1) {
    ResizeTo(X - FOffset.X, Y - FOffset.Y);
    if (OnResizing) OnResizing(this);
  } else {
    ShowEdgeCursor(X, Y);
  }
}

void TRectangleTool::ResizeTo(int X, int Y) {
  TRect R = GetBounds();
  switch (FEdge) {
    // Each edge stops MinEdgeDistance short of the opposite one, so the rectangle cannot turn
    // inside out. If that distance were 5, a Right of 60 would stop Left at 55.
    case 0: R.Left = std::min(R.Right - MinEdgeDistance, X); break;
    case 1: R.Top = std::min(R.Bottom - MinEdgeDistance, Y); break;
    case 2: R.Right = std::max(R.Left + MinEdgeDistance, X); break;
    case 3: R.Bottom = std::max(R.Top + MinEdgeDistance, Y); break;
    default: return;
  }
  SetBounds(R);
}

void TRectangleTool::ShowEdgeCursor(int X, int Y) {
  TCustomAxisPanel* Chart = GetParentChart();
  const int Edge = ClickedEdge(X, Y);
  if (Edge == 0 || Edge == 2) {
    Chart->SetCursor(crSizeWE);
  } else if (Edge == 1 || Edge == 3) {
    Chart->SetCursor(crSizeNS);
  } else if (GetCursor() != crDefault && Clicked(X, Y)) {
    Chart->SetCursor(GetCursor());
  } else {
    return;
  }
  Chart->SetMouseCancelled(true);
}

void TRectangleTool::MouseUp() {
  if (FDragging) {
    if (OnDragged) OnDragged(this);
    FDragging = false;
  } else if (FEdge != -1) {
    if (OnResized) OnResized(this);
  }
  // FEdge is cleared on every release, whatever was grabbed.
  FEdge = -1;
}
