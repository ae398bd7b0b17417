#pragma once

#include "platform/TColor.h"
#include "platform/TPen.h"

#include <QString>

#include <map>
#include <optional>

class TCustomAxisPanel;

// Data: the looks (colour, line width and style) the user gave a window's
// curves in the chart editor. The window refills and recolours its curves
// at every recompute; it hands them back here afterwards, so that what the
// user set stays. A curve is known by its title (a scan's file name), or by
// its place in the chart when it has none.
class TUserSeriesLooks {
 public:
  struct TLook {
    TColor Color = clBlack;
    int Width = 1;
    TPenStyle Style = psSolid;
    friend bool operator==(const TLook&, const TLook&) = default;
  };
  // The looks of every curve of a chart, by key.
  using TSnapshot = std::map<QString, TLook>;

  static TSnapshot Take(const TCustomAxisPanel& Chart);
  // Remembers what differs in Chart now from Before (the looks when the
  // editor opened), curve by curve and part by part.
  void Learn(const TCustomAxisPanel& Chart, const TSnapshot& Before);
  // Gives every curve of Chart the parts of its looks the user set; true
  // when something changed.
  bool ApplyTo(TCustomAxisPanel& Chart) const;
  // Whether the user set something on a curve of Chart.
  bool Knows(const TCustomAxisPanel& Chart) const { return FSet.contains(&Chart); }

 private:
  struct TUserLook {
    std::optional<TColor> Color;
    std::optional<int> Width;
    std::optional<TPenStyle> Style;
  };
  // Per chart, per curve.
  std::map<const TCustomAxisPanel*, std::map<QString, TUserLook>> FSet;
};
