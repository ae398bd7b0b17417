#pragma once

// Which labels a chart axis draws and where: shared limits of the label
// loops and the calendar steps that label dates.
namespace AxisLabelPlacement {

// Beyond this many steps between the range ends an axis draws no labels
// (and no loop of the label drawing runs longer).
inline constexpr double MaxLabelSteps = 10000;

// Whether the date-time step Which is one of half a month up to a year.
bool IsCalendarStep(int Which);

}  // namespace AxisLabelPlacement
