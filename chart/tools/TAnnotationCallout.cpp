/*
 * A callout for annotations that starts hidden with its arrow hidden. When assigned from another
 * callout of its kind it copies the X, Y and Z positions. It publishes Visible and the three
 * positions on top of the properties of TCallout.
 */
#include "chart/tools/TAnnotationCallout.h"

#include "chart/core/TChartPen.h"

TAnnotationCallout::TAnnotationCallout() : TCallout(nullptr) {
  SetVisible(false);
  GetArrow().StartHidden();
}

void TAnnotationCallout::Assign(const TPersistent& Source) {
  const auto* Other = dynamic_cast<const TAnnotationCallout*>(&Source);
  // The positions are copied before the base copy runs; any other source, or the callout itself,
  // reaches only TCallout::Assign.
  if (Other != nullptr && Other != this) {
    SetXPosition(Other->FXPosition);
    SetYPosition(Other->FYPosition);
    SetZPosition(Other->FZPosition);
  }
  TCallout::Assign(Source);
}

const TPropertyList& TAnnotationCallout::Properties() const {
  namespace PP = PublishedProperty;
  using C = TAnnotationCallout;
  using B = TKorCustomShapeBrushPen;
  // Built once, on the first call, and shared by every instance afterwards; the false default of
  // Visible matches the constructor.
  static const TPropertyList List = [this] {
    return TPropertyList(
        TCallout::Properties(),
        {
            PP::Boolean<B>(QStringLiteral("Visible"), &B::GetVisible, &B::SetVisible, false),
            PP::Integer<C>(QStringLiteral("XPosition"), &C::GetXPosition, &C::SetXPosition, 0),
            PP::Integer<C>(QStringLiteral("YPosition"), &C::GetYPosition, &C::SetYPosition, 0),
            PP::Integer<C>(QStringLiteral("ZPosition"), &C::GetZPosition, &C::SetZPosition, 0),
        });
  }();
  return List;
}
