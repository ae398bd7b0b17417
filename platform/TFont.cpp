/*
 * Implements the font's value type and the font object that edits it. TFontData converts heights
 * between device resolutions and compares fonts regardless of resolution. TFont reads and writes
 * through FData, which points either at its own copy or at a canvas's drawing state. Each property
 * setter goes through ChangeField on the matching field. ToQFont turns the data into a Qt font
 * whose pixel size is derived from Height.
 */
#include "platform/TFont.h"

#include "platform/Rounding.h"

#include <QFont>
#include <QFontMetricsF>

#include <cmath>

TFontData TFontData::AtResolution(int APixelsPerInch) const {
  TFontData Data = *this;
  // An unchanged resolution returns an exact copy, so no MulDiv rounding is applied.
  if (APixelsPerInch == PixelsPerInch) return Data;
  // The height goes through the point size: -11 at 96 ppi is 8 points, and 8 points at 300 ppi
  // gives Height -33.
  Data.Height = -MulDiv(-MulDiv(Height, 72, PixelsPerInch), APixelsPerInch, 72);
  Data.PixelsPerInch = APixelsPerInch;
  return Data;
}

bool TFontData::LooksLike(const TFontData& Other) const {
  TFontData Same = Other;
  // The copy takes this font's resolution, so the defaulted == compares every other field.
  Same.PixelsPerInch = PixelsPerInch;
  return Same == *this;
}

void TFont::Assign(const TPersistent& Source) {
  const TFont* Other = dynamic_cast<const TFont*>(&Source);
  if (Other == nullptr) {
    TPersistent::Assign(Source);
    return;
  }
  // Self-assignment returns early, without a change notification.
  if (Other == this) return;
  *FData = Other->FData->AtResolution(FData->PixelsPerInch);
  Changed();
}

const TPropertyList& TFont::Properties() const {
  namespace PP = PublishedProperty;
  // Built once and shared by every TFont; each default matches the TFontData default.
  static const TPropertyList List{
      PP::Integer<TFont>(QStringLiteral("Charset"), &TFont::GetCharset, &TFont::SetCharset,
                         DEFAULT_CHARSET),
      PP::Color<TFont>(QStringLiteral("Color"), &TFont::GetColor, &TFont::SetColor, clWindowText),
      PP::Integer<TFont>(QStringLiteral("Height"), &TFont::GetHeight, &TFont::SetHeight, -11),
      PP::String<TFont>(QStringLiteral("Name"), &TFont::GetName, &TFont::SetName,
                        QStringLiteral("Arial")),
      PP::Integer<TFont>(QStringLiteral("Orientation"), &TFont::GetOrientation,
                         &TFont::SetOrientation, 0),
      PP::Enum<TFont, TFontPitch>(QStringLiteral("Pitch"), &TFont::GetPitch, &TFont::SetPitch,
                                  {"fpDefault", "fpVariable", "fpFixed"}, fpDefault),
      PP::Set<TFont, TFontStyles>(QStringLiteral("Style"), &TFont::GetStyle, &TFont::SetStyle,
                                  {"fsBold", "fsItalic", "fsUnderline", "fsStrikeOut"},
                                  TFontStyles()),
  };
  return List;
}

void TFont::SetData(const TFontData& Value) {
  ChangeField(*FData, Value);
}

void TFont::SetName(const QString& Value) {
  ChangeField(FData->Name, Value);
}

int TFont::GetSize() const {
  // Height -11 at 96 ppi gives 8 points; a positive (cell) Height gives a negative size.
  return -MulDiv(FData->Height, 72, FData->PixelsPerInch);
}

void TFont::SetSize(int Value) {
  SetHeight(-MulDiv(Value, FData->PixelsPerInch, 72));
}

void TFont::SetHeight(int Value) {
  ChangeField(FData->Height, Value);
}

void TFont::SetPixelsPerInch(int Value) {
  // Values of zero or less are ignored, which keeps PixelsPerInch usable as the MulDiv divisor in
  // GetSize.
  if (Value > 0) FData->PixelsPerInch = Value;
}

void TFont::SetStyle(TFontStyles Value) {
  ChangeField(FData->Style, Value);
}

void TFont::SetColor(TColor Value) {
  ChangeField(FData->Color, Value);
}

void TFont::SetCharset(TFontCharset Value) {
  ChangeField(FData->Charset, Value);
}

void TFont::SetPitch(TFontPitch Value) {
  ChangeField(FData->Pitch, Value);
}

void TFont::SetOrientation(int Value) {
  ChangeField(FData->Orientation, Value);
}

void TFont::SetQuality(TFontQuality Value) {
  ChangeField(FData->Quality, Value);
}

QFont TFont::ToQFont() const {
  QFont F(FData->Name);
  F.setBold(FData->Style.Contains(fsBold));
  F.setItalic(FData->Style.Contains(fsItalic));
  F.setUnderline(FData->Style.Contains(fsUnderline));
  F.setStrikeOut(FData->Style.Contains(fsStrikeOut));
  if (FData->Pitch == fpFixed) F.setFixedPitch(true);
  // Height 0 means the default size; negative is the em height, positive
  // the cell height, which is scaled by em / (ascent + descent).
  int Pixels = FData->Height == 0 ? MulDiv(8, FData->PixelsPerInch, 72) : std::abs(FData->Height);
  if (FData->Height > 0) {
    QFont Probe(F);
    // The ascent plus descent is measured at 100 px to get the cell-to-em ratio; a cell of 115 at
    // 100 px maps Height 23 to a 20 px em.
    Probe.setPixelSize(100);
    QFontMetricsF M(Probe);
    double Cell = M.ascent() + M.descent();
    if (Cell > 0) Pixels = std::max(1, Round(FData->Height * 100.0 / Cell));
  }
  // Qt needs a positive pixel size, so the result is at least 1.
  F.setPixelSize(std::max(1, Pixels));
  return F;
}
