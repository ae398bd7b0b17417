#pragma once

#include "platform/TColor.h"

// The ticks, axis line and grid of a chart axis.
namespace AxisTicks {

// The grid's colour when its pen has none of its own.
inline constexpr TColor DefaultGridColor = 0x808080;

}  // namespace AxisTicks
