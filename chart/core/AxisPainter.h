#pragma once

// Painting a chart axis: the order of a drawing pass (title, labels, axis
// line, ticks, grid), the label and title texts on the canvas, and the
// axis drawn at given places.
namespace AxisPainter {

// +1 when outward (away from the chart) is towards larger pixels on an
// axis of this orientation and side.
inline int OutwardSign(bool Horizontal, bool OtherSide) {
  return Horizontal == OtherSide ? -1 : 1;
}

}  // namespace AxisPainter
