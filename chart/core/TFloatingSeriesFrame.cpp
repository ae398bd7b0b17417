#include "chart/core/TFloatingSeriesFrame.h"

#include "chart/core/TKorCanvas3D.h"

namespace {

// The buffer bitmap Canvas draws the frame on, or nullptr when it draws
// straight on the destination (unbuffered, or a direct frame).
TBitmap* FrameBuffer(TCanvas3D& Canvas) {
  auto* Surface = dynamic_cast<TKorCanvas3D*>(&Canvas);
  TBitmap* Buffer = Surface != nullptr ? Surface->GetBitmap() : nullptr;
  if (Buffer == nullptr || Canvas.GetHandle() != &Buffer->GetCanvas()) return nullptr;
  return Buffer;
}

}  // namespace

void TFloatingSeriesFrame::SetSeries(TChartSeries* Value) {
  if (Value == FSeries) return;
  FSeries = Value;
  Forget();
  // Without a floating series the frame's memory is given back: a chart
  // keeps no full-size copy beyond a drag.
  if (FSeries == nullptr) FFrame.SetSize(0, 0);
}

void TFloatingSeriesFrame::Keep(TCanvas3D& Canvas, const TRect& Bounds, const TRect& PlotRect) {
  const TBitmap* Buffer = FrameBuffer(Canvas);
  FKept = Buffer != nullptr;
  if (!FKept) return;
  // Shares the pixels until the floating series is drawn on the buffer.
  FFrame.Assign(*Buffer);
  FBounds = Bounds;
  FPlotRect = PlotRect;
}

bool TFloatingSeriesFrame::Restore(TCanvas3D& Canvas, const TRect& Bounds) {
  TBitmap* Buffer = FrameBuffer(Canvas);
  if (!FKept || Buffer == nullptr || Bounds != FBounds || Buffer->GetWidth() != FFrame.GetWidth() ||
      Buffer->GetHeight() != FFrame.GetHeight())
    return false;
  Buffer->Assign(FFrame);
  return true;
}
