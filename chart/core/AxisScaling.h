#pragma once

// Scale arithmetic of a chart axis, shared by its scaling, label and
// drawing code: steps of the labels, whole steps within rounding noise,
// and pixels kept within the range the canvas takes.
namespace AxisScaling {

// Label values within this fraction of the increment of a range end (or
// of zero) count as lying on it: stepping by increments such as 0.1 is
// inexact in binary, and a label at the top of the range or at zero must
// neither vanish nor read "-0".
inline constexpr double StepTolerance = 1e-9;

// The label room measures every label up to this many; beyond it only the
// ends.
inline constexpr double MaxMeasuredLabels = 1000;

// The whole quotient when Value / Step lies within rounding noise of it,
// else the quotient truncated; in floating point, as the quotient may lie
// far beyond any integer type.
double TruncSteps(double Value, double Step);

// KorMaxPixelPos or its negative for values beyond it, else Value.
double ClampToPixelRange(double Value);

// How many powers Start x Base^K (K >= 0, Base > 1) lie in [Low, High].
int CountPowers(double Start, double Base, double Low, double High);

// How many values Start + K x Step (K >= 0) lie in [Low, High]; 2 stands
// for two or more.
int CountSteps(double Start, double Step, double Low, double High);

// The step of the 1, 2, 5 series that puts at most about Fit (>= 2) labels
// on [Low, High] and still at least two multiples of it inside.
double RoundLabelStep(double Low, double High, int Fit);

}  // namespace AxisScaling
