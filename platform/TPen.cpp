/*
 * Keeps a pen's values in a TPenData, either the pen's own or a canvas's storage. Every setter
 * goes through ChangeField, so OnChange fires only on an actual change. Properties publishes four
 * of the fields to streams, with their defaults.
 */
#include "platform/TPen.h"

void TPen::Assign(const TPersistent& Source) {
  const TPen* Other = dynamic_cast<const TPen*>(&Source);
  if (Other == nullptr) {
    TPersistent::Assign(Source);
    return;
  }
  // Self-assignment returns before Changed. Otherwise all fields are copied at once, and Changed
  // is called even when nothing differed.
  if (Other == this) return;
  *FData = *Other->FData;
  Changed();
}

const TPropertyList& TPen::Properties() const {
  namespace PP = PublishedProperty;
  // Each identifier list must follow its enum's ordinal order. End cap, join and user dashes are
  // not published, so streams do not carry them.
  static const TPropertyList List{
      PP::Color<TPen>(QStringLiteral("Color"), &TPen::GetColor, &TPen::SetColor, clBlack),
      PP::Enum<TPen, TPenMode>(
          QStringLiteral("Mode"), &TPen::GetMode, &TPen::SetMode,
          {"pmBlack", "pmWhite", "pmNop", "pmNot", "pmCopy", "pmNotCopy", "pmMergePenNot",
           "pmMaskPenNot", "pmMergeNotPen", "pmMaskNotPen", "pmMerge", "pmNotMerge", "pmMask",
           "pmNotMask", "pmXor", "pmNotXor"},
          pmCopy),
      PP::Enum<TPen, TPenStyle>(QStringLiteral("Style"), &TPen::GetStyle, &TPen::SetStyle,
                                {"psSolid", "psDash", "psDot", "psDashDot", "psDashDotDot",
                                 "psClear", "psInsideFrame", "psUserStyle", "psAlternate"},
                                psSolid),
      PP::Integer<TPen>(QStringLiteral("Width"), &TPen::GetWidth, &TPen::SetWidth, 1),
  };
  return List;
}

void TPen::SetData(const TPenData& Value) {
  ChangeField(*FData, Value);
}

void TPen::SetColor(TColor Value) {
  ChangeField(FData->Color, Value);
}

void TPen::SetWidth(int Value) {
  // Negative widths are ignored, with no notification.
  if (Value >= 0 && SetIfChanged(FData->Width, Value)) Changed();
}

void TPen::SetStyle(TPenStyle Value) {
  ChangeField(FData->Style, Value);
}

void TPen::SetMode(TPenMode Value) {
  ChangeField(FData->Mode, Value);
}

void TPen::SetEndCap(TPenEndCap Value) {
  ChangeField(FData->EndCap, Value);
}

void TPen::SetJoin(TPenJoin Value) {
  ChangeField(FData->Join, Value);
}

void TPen::SetUserDashes(const std::vector<int>& Value) {
  ChangeField(FData->UserDashes, Value);
}
