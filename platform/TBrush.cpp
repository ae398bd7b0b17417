/*
 * Gives a brush its pattern as a value and lets a brush keep its state either in itself or in a
 * canvas's drawing state. TBrushPattern holds its own TBitmap, filled through Assign, so copying a
 * pattern or a whole TBrushData copies that bitmap. TBrush reads and writes only through FData.
 * Its setters report changes through ChangeField or by calling Changed themselves.
 */
#include "platform/TBrush.h"

#include "platform/TBitmap.h"

#include <QColor>

TBrushPattern::TBrushPattern() = default;

TBrushPattern::TBrushPattern(const TBitmap* Bitmap) {
  if (Bitmap == nullptr || Bitmap->GetEmpty()) return;
  FBitmap = std::make_unique<TBitmap>();
  FBitmap->Assign(*Bitmap);
}

TBrushPattern::TBrushPattern(const TBrushPattern& Other) : TBrushPattern(Other.Get()) {}

// The copy is built before the swap, so self-assignment works and a copy that throws leaves this
// pattern as it was.
TBrushPattern& TBrushPattern::operator=(const TBrushPattern& Other) {
  TBrushPattern Copy(Other);
  FBitmap.swap(Copy.FBitmap);
  return *this;
}

TBrushPattern::~TBrushPattern() = default;

// A fill reads only the pattern's pixels and whether it is monochrome.
bool TBrushPattern::operator==(const TBrushPattern& Other) const {
  // A missing bitmap equals only another missing one.
  if (!FBitmap || !Other.FBitmap) return !FBitmap && !Other.FBitmap;
  return FBitmap->GetMonochrome() == Other.FBitmap->GetMonochrome() &&
         FBitmap->Image() == Other.FBitmap->Image();
}

bool TBrushData::FillsOpaquely() const {
  return Pattern.Get() == nullptr && Style == bsSolid && ColorToQColor(Color).alpha() == 255;
}

TBrush::TBrush() = default;

TBrush::TBrush(TBrushData& Storage) : FData(&Storage) {}

TBrush::~TBrush() = default;

void TBrush::Assign(const TPersistent& Source) {
  const TBrush* Other = dynamic_cast<const TBrush*>(&Source);
  if (Other == nullptr) {
    TPersistent::Assign(Source);
    return;
  }
  // Assigning a brush to itself returns without calling Changed.
  if (Other == this) return;
  *FData = *Other->FData;
  Changed();
}

const TPropertyList& TBrush::Properties() const {
  namespace PP = PublishedProperty;
  static const TPropertyList List{
      PP::Color<TBrush>(QStringLiteral("Color"), &TBrush::GetColor, &TBrush::SetColor, clWhite),
      PP::Enum<TBrush, TBrushStyle>(QStringLiteral("Style"), &TBrush::GetStyle, &TBrush::SetStyle,
                                    {"bsSolid", "bsClear", "bsHorizontal", "bsVertical",
                                     "bsFDiagonal", "bsBDiagonal", "bsCross", "bsDiagCross"},
                                    bsSolid),
  };
  return List;
}

void TBrush::SetData(const TBrushData& Value) {
  ChangeField(*FData, Value);
}

void TBrush::SetColor(TColor Value) {
  ChangeField(FData->Color, Value);
}

void TBrush::SetStyle(TBrushStyle Value) {
  ChangeField(FData->Style, Value);
}

void TBrush::SetBitmap(const TBitmap* Value) {
  // The pointer held is the brush's own copy, so passing GetBitmap() back here does nothing.
  if (Value == FData->Pattern.Get()) return;
  if (Value == nullptr || Value->GetEmpty()) {
    // Removing a pattern that is not there returns without calling Changed.
    if (FData->Pattern.Get() == nullptr) return;
    FData->Pattern = TBrushPattern();
  } else {
    // No pixels are compared here, so every non-empty bitmap makes a new copy and calls Changed,
    // even when its pixels match the current pattern.
    FData->Pattern = TBrushPattern(Value);
  }
  Changed();
}
