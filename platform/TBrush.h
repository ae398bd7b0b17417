#pragma once

#include "platform/TColor.h"
#include "platform/TPersistent.h"

#include <memory>

class TBitmap;

// Fill styles; hatches are 8-pixel patterns in the brush colour whose gaps
// take the canvas background colour in opaque background mode and stay
// untouched in transparent mode.
enum TBrushStyle {
  bsSolid,
  bsClear,
  bsHorizontal,
  bsVertical,
  bsFDiagonal,  // lines falling from top left to bottom right
  bsBDiagonal,  // lines rising from bottom left to top right
  bsCross,
  bsDiagCross
};

// A brush's pattern as a value: copies share the pixels until either side
// changes, and two patterns are equal when they fill alike.
class TBrushPattern {
 public:
  TBrushPattern();
  // A copy of Bitmap; nullptr or an empty bitmap make no pattern.
  explicit TBrushPattern(const TBitmap* Bitmap);
  TBrushPattern(const TBrushPattern& Other);
  TBrushPattern& operator=(const TBrushPattern& Other);
  ~TBrushPattern();

  // nullptr when there is no pattern.
  const TBitmap* Get() const { return FBitmap.get(); }
  bool operator==(const TBrushPattern& Other) const;

 private:
  std::unique_ptr<TBitmap> FBitmap;
};

// Everything a brush holds, as a value: a canvas keeps and compares its
// brush through it.
struct TBrushData {
  TColor Color = clWhite;
  TBrushStyle Style = bsSolid;
  TBrushPattern Pattern;
  bool operator==(const TBrushData&) const = default;

  // Whether a fill leaves no pixel showing what was under it: a solid,
  // opaque colour without a pattern.
  bool FillsOpaquely() const;
};

// The fill object of a canvas. With a pattern bitmap the brush tiles that
// bitmap (aligned to the device origin) whatever its style; a monochrome
// pattern paints its black pixels in the canvas text colour and its white
// pixels in the background colour.
class TBrush : public TPersistent {
 public:
  TBrush();
  // A brush whose values are Storage (a canvas's drawing state), which
  // outlives it.
  explicit TBrush(TBrushData& Storage);
  ~TBrush() override;

  void Assign(const TPersistent& Source) override;
  QString ClassName() const override { return QStringLiteral("TBrush"); }
  const TPropertyList& Properties() const override;

  const TBrushData& GetData() const { return *FData; }
  void SetData(const TBrushData& Value);

  TColor GetColor() const { return FData->Color; }
  void SetColor(TColor Value);
  TBrushStyle GetStyle() const { return FData->Style; }
  void SetStyle(TBrushStyle Value);
  // The brush keeps its own copy (pixel data shared until either side
  // changes); nullptr or an empty bitmap removes the pattern.
  const TBitmap* GetBitmap() const { return FData->Pattern.Get(); }
  void SetBitmap(const TBitmap* Value);

 private:
  TBrushData FOwnData;
  TBrushData* FData = &FOwnData;  // never null
};
