/*
 * Implements the base of every chart element. The owned brush, made at construction, and the owned
 * pen, made on first use, both report changes to CanvasChanged, which asks the parent chart to
 * invalidate for this element. The typed Set…Property helpers store a value and repaint only when
 * it changed. Assign copies Active, brush, pen and tag from another element and passes any other
 * source to TPersistent. The parent chart is a plain pointer set through SetParentChart or, while
 * streaming, SetParentComponent, and Repaint does nothing while it is null.
 */
#include "chart/core/TCustomChartElement.h"

#include "chart/core/TChartBrush.h"
#include "chart/core/TChartPen.h"
#include "chart/core/TCustomAxisPanel.h"

// The brush is owned by the element and its change lambda captures this, so it lives exactly as
// long as the element does.
TCustomChartElement::TCustomChartElement(TComponent* AOwner)
    : TComponent(AOwner),
      FBrush(std::make_unique<TChartBrush>([this](TPersistent* S) { CanvasChanged(S); })) {}

TCustomChartElement::~TCustomChartElement() = default;

const TPropertyList& TCustomChartElement::Properties() const {
  namespace PP = PublishedProperty;
  using C = TCustomChartElement;
  // Built once on the first call and shared by every instance. The last argument of each Boolean
  // entry is true, which matches the initialisers of FActive and FShowInEditor.
  static const TPropertyList List{
      PP::Boolean<C>(QStringLiteral("Active"), &C::GetActive, &C::SetActive, true),
      PP::Object<C, TChartBrush>(QStringLiteral("Brush"), &C::BrushObject),
      PP::Object<C, TChartPen>(QStringLiteral("Pen"), &C::PenObject),
      PP::Boolean<C>(QStringLiteral("ShowInEditor"), &C::GetShowInEditor, &C::SetShowInEditor,
                     true),
  };
  return List;
}

void TCustomChartElement::Assign(const TPersistent& Source) {
  const auto* Other = dynamic_cast<const TCustomChartElement*>(&Source);
  if (Other == nullptr) {
    TPersistent::Assign(Source);
    return;
  }
  // Assigning an element to itself changes nothing.
  if (Other == this) return;
  // SetActive is virtual, so a subclass override runs here and may repaint.
  SetActive(Other->FActive);
  FBrush->Assign(*Other->FBrush);
  // GetPen on either side creates that element's pen first if it does not exist yet.
  GetPen().Assign(Other->GetPen());
  SetTag(Other->GetTag());
}

TChartPen& TCustomChartElement::GetPen() const {
  if (!FPen) {
    // GetPen is const but may have to create the pen. FPen is mutable, and the const_cast lets the
    // non-const virtual CreateChartPen run. Because this happens after construction, the final
    // class's override is the one reached.
    auto* Self = const_cast<TCustomChartElement*>(this);
    FPen = Self->CreateChartPen();
  }
  return *FPen;
}

std::unique_ptr<TChartPen> TCustomChartElement::CreateChartPen() {
  return std::make_unique<TChartPen>([this](TPersistent* S) { CanvasChanged(S); });
}

void TCustomChartElement::SetActive(bool Value) {
  SetBooleanProperty(FActive, Value);
}

void TCustomChartElement::SetBrush(const TChartBrush& Value) {
  FBrush->Assign(Value);
}

void TCustomChartElement::SetPen(const TChartPen& Value) {
  GetPen().Assign(Value);
}

void TCustomChartElement::SetParentChart(TCustomAxisPanel* Value) {
  FParentChart = Value;
}

void TCustomChartElement::Repaint() {
  if (FParentChart != nullptr) FParentChart->InvalidateFor(*this);
}

TComponent* TCustomChartElement::GetParentComponent() const {
  return FParentChart;
}

void TCustomChartElement::SetParentComponent(TComponent* Value) {
  // Any value that is not an axis panel is ignored, and the current chart stays.
  if (auto* Chart = dynamic_cast<TCustomAxisPanel*>(Value)) SetParentChart(Chart);
}

void TCustomChartElement::CanvasChanged(TPersistent*) {
  Repaint();
}

void TCustomChartElement::SetBooleanProperty(bool& Variable, bool Value) {
  if (SetIfChanged(Variable, Value)) Repaint();
}

void TCustomChartElement::SetColorProperty(TColor& Variable, TColor Value) {
  if (SetIfChanged(Variable, Value)) Repaint();
}

void TCustomChartElement::SetDoubleProperty(double& Variable, double Value) {
  // Exact inequality (a NaN never equals anything, so it is always stored).
  if (Variable != Value) {
    Variable = Value;
    Repaint();
  }
}

void TCustomChartElement::SetIntegerProperty(int& Variable, int Value) {
  if (SetIfChanged(Variable, Value)) Repaint();
}

void TCustomChartElement::SetStringProperty(QString& Variable, const QString& Value) {
  if (SetIfChanged(Variable, Value)) Repaint();
}
