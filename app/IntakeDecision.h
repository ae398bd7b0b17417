#pragma once

#include <array>
#include <cstddef>

// What becomes of one scan file of a channel (data role): taken into the
// analysis, or left out for one reason. The one list of the reasons: the
// plan decides with it, the intake counts by it and the status row words
// it from LeftOutCountText.
enum class TIntakeDecision {
  Take,
  Unreadable,     // no scan in it, or one the store could not put on the grid
  NotRegular,     // a folder, pipe or device under a scan's name
  Short,          // fewer points than a grid needs, before the grid's scan
  TimeNotRising,  // not later than the scan taken before it
  StoreFull,      // beyond the scans a store holds
  SpeedChanged,   // at another rotor speed than the run's
  SpeedBreak,     // at the run's speed, but parted from the analysed scans by another speed
};
inline constexpr std::size_t IntakeDecisions = 8;

// How the status row counts the files left out for a reason: %1 the count,
// %2 the run's speed (or, for StoreFull, the scans a viewer holds); empty
// for the reasons whose files hold no scan, which are named one by one.
inline constexpr std::array<const char*, IntakeDecisions> LeftOutCountText = {
    "",  // Take
    "",  // Unreadable
    "",  // NotRegular
    "%1 too short before the first whole scan",
    "%1 with a time not later than the scan before",
    "%1 beyond the %2 scans a viewer holds",
    "%1 at another rotor speed than the %2 the analysis uses",
    "%1 at %2 but parted from the analysed scans by another speed",
};

inline constexpr std::size_t IndexOf(TIntakeDecision Decision) {
  return static_cast<std::size_t>(Decision);
}
static_assert(IndexOf(TIntakeDecision::SpeedBreak) + 1 == IntakeDecisions,
              "every decision has its place in the counts and texts");
