#pragma once

#include "platform/TBitmap.h"
#include "platform/TRect.h"

class TCanvas3D;
class TChartSeries;

// Render cache: a chart's frame drawn without its floating series (one the
// user drags over the others), kept so that a change of that series alone
// redraws only it over the kept frame and not every other series.
//
// The frame is kept only from a surface that draws on its own buffer
// bitmap; it shows the chart until ChartChanged, which the chart calls on
// every change that is not the floating series' own.
class TFloatingSeriesFrame {
 public:
  TFloatingSeriesFrame() = default;
  TFloatingSeriesFrame(const TFloatingSeriesFrame&) = delete;
  TFloatingSeriesFrame& operator=(const TFloatingSeriesFrame&) = delete;

  // The floating series (not owned), or nullptr; setting another forgets
  // the frame.
  TChartSeries* GetSeries() const { return FSeries; }
  void SetSeries(TChartSeries* Value);
  // The chart rectangle of the kept frame.
  const TRect& GetPlotRect() const { return FPlotRect; }

  // Keeps what Canvas drew of the frame of Bounds so far, with the chart
  // rectangle it was drawn for; nothing when Canvas draws elsewhere than
  // on its buffer.
  void Keep(TCanvas3D& Canvas, const TRect& Bounds, const TRect& PlotRect);
  // Whether the chart is in its drawing pass.
  void SetDrawing(bool Value) { FDrawing = Value; }
  // The chart changed other than through the floating series. Not the
  // changes its drawing pass makes (the canvas' state, the handlers'): the
  // frame kept at the pass' end shows them.
  void ChartChanged() {
    if (!FDrawing) Forget();
  }
  void Forget() { FKept = false; }
  // Gives Canvas's buffer the kept frame; false (and nothing given) when
  // none is kept for a buffer of Bounds.
  bool Restore(TCanvas3D& Canvas, const TRect& Bounds);

 private:
  TChartSeries* FSeries = nullptr;
  bool FDrawing = false;
  // caches: the kept frame, valid while FKept
  bool FKept = false;
  TBitmap FFrame;
  TRect FBounds;
  TRect FPlotRect;
};
