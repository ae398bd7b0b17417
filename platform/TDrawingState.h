#pragma once

#include "platform/TBrush.h"
#include "platform/TColor.h"
#include "platform/TFont.h"
#include "platform/TPen.h"
#include "platform/TRect.h"

// Text alignment flags (combine one horizontal and one vertical flag, plus
// TA_UPDATECP). The reference point of TextOut is the top-left corner of the
// text by default.
inline constexpr int TA_NOUPDATECP = 0;
inline constexpr int TA_UPDATECP = 1;
inline constexpr int TA_LEFT = 0;
inline constexpr int TA_RIGHT = 2;
inline constexpr int TA_CENTER = 6;
inline constexpr int TA_TOP = 0;
inline constexpr int TA_BOTTOM = 8;
inline constexpr int TA_BASELINE = 24;

// Numbered as the classic background modes.
enum TBackgroundMode { bkTransparent = 1, bkOpaque = 2 };

// mmText: one logical unit is one device pixel (after the two origins).
// mmAnisotropic: device = (logical - WindowOrg) * ViewportExt / WindowExt +
// ViewportOrg, each axis on its own (used to print at printer resolution).
enum TMapMode { mmText = 1, mmAnisotropic = 8 };

enum TArcDirection { adCounterClockwise = 1, adClockwise = 2 };

// The settings of a canvas besides its objects and pen position that
// drawing reads.
struct TDrawingSettings {
  TColor BkColor = clWhite;
  TBackgroundMode BkMode = bkOpaque;
  int TextAlign = TA_LEFT | TA_TOP;
  int CharacterExtra = 0;  // logical units after every character
  TArcDirection ArcDirection = adCounterClockwise;
  bool operator==(const TDrawingSettings&) const = default;
};

// The logical-to-device mapping of a canvas.
struct TCanvasMapping {
  TMapMode MapMode = mmText;
  TPoint WindowOrg;
  TSize WindowExt{1, 1};
  TPoint ViewportOrg;
  TSize ViewportExt{1, 1};
  bool operator==(const TCanvasMapping&) const = default;
};

// What drawing reads of a canvas besides its mapping, clip, path and pen
// position: most calls move the pen, and a run of them shares the rest.
struct TDrawingLook {
  TPenData Pen;
  TBrushData Brush;
  TFontData Font;
  TDrawingSettings Settings;
  // The colour text takes, and the font it was taken with: once the font
  // looks otherwise, text takes the font's colour instead.
  TColor TextColor = TFontData().Color;
  TFontData TextColorFont;
  bool operator==(const TDrawingLook&) const = default;
};

// Everything of a canvas that drawing reads besides its mapping, clip and
// path, as one value: the canvas keeps its state in one (its pen, brush
// and font objects hold their values in it), so keeping it is a copy,
// giving it back an assignment, and two canvases draw alike when theirs
// are equal. The defaults are those of a new bitmap canvas.
struct TDrawingState : TDrawingLook {
  TPoint PenPos;
  bool operator==(const TDrawingState&) const = default;
  // All but the pen position.
  const TDrawingLook& Look() const { return *this; }
};
