/*
 * Adds panning mode, a zoom object, an optional gradient and an optional back image to the chart
 * panel, and paints the panel's background and decoration for a frame. PanelPaint erases and
 * shadows the rectangle, fills it through FillPanelRect (gradient first, else the panel colour),
 * draws a back image not marked inside through DrawBitmap, then the bevels. DrawBitmap picks
 * stretch, tile or place by the image's mode and clips to the front rectangle or to a cube
 * reaching depth Z. The gradient and back image are created by their getters on first access and
 * destroyed by setting nullptr; both report edits through CanvasChanged.
 */
#include "chart/core/TCustomKorPanelExtended.h"

#include "chart/core/TCanvas3D.h"
#include "chart/core/TKorGradient.h"
#include "chart/core/TKorShadow.h"
#include "chart/core/TKorZoom.h"
#include "chart/core/TView3DOptions.h"

#include "platform/TCanvas.h"
#include "platform/TGraphic.h"

#include <QPalette>
#include <QWidget>

TCustomKorPanelExtended::TCustomKorPanelExtended(TComponent* AOwner)
    : TCustomKorPanel(AOwner), FZoom(std::make_unique<TKorZoom>()) {}

TCustomKorPanelExtended::~TCustomKorPanelExtended() = default;

void TCustomKorPanelExtended::SetAllowPanning(TPanningMode Value) {
  if (SetIfChanged(FAllowPanning, Value)) Invalidate();
}

void TCustomKorPanelExtended::SetZoom(const TKorZoom& Value) {
  FZoom->Assign(Value);
}

// Created on first call, with its change callback routed to CanvasChanged so edits reach the
// panel. The property table reads through this getter, so its Stored test asks ExistingGradient
// instead.
TKorGradient* TCustomKorPanelExtended::GetGradient() {
  if (!FGradient)
    FGradient = std::make_unique<TKorGradient>([this](TPersistent* S) { CanvasChanged(S); });
  return FGradient.get();
}

// nullptr removes the gradient and repaints only if one existed; any other value is copied into
// the gradient, creating it first if needed.
void TCustomKorPanelExtended::SetGradient(const TKorGradient* Value) {
  if (Value == nullptr) {
    if (!FGradient) return;
    FGradient.reset();
    Invalidate();
    return;
  }
  GetGradient()->Assign(*Value);
}

TBackImage* TCustomKorPanelExtended::GetBackImage() {
  if (!FBackImage) {
    FBackImage = std::make_unique<TBackImage>();
    FBackImage->OnChange = [this](TPersistent* S) { CanvasChanged(S); };
  }
  return FBackImage.get();
}

// Same rule as SetGradient: nullptr removes the image, anything else is copied in.
void TCustomKorPanelExtended::SetBackImage(const TPicture* Value) {
  if (Value == nullptr) {
    if (!FBackImage) return;
    FBackImage.reset();
    Invalidate();
    return;
  }
  GetBackImage()->Assign(*Value);
}

bool TCustomKorPanelExtended::GetAllowZoom() const {
  return FZoom->GetAllow();
}

void TCustomKorPanelExtended::SetAllowZoom(bool Value) {
  FZoom->SetAllow(Value);
}

bool TCustomKorPanelExtended::GetAnimatedZoom() const {
  return FZoom->GetAnimated();
}

void TCustomKorPanelExtended::SetAnimatedZoom(bool Value) {
  FZoom->SetAnimated(Value);
}

int TCustomKorPanelExtended::GetAnimatedZoomSteps() const {
  return FZoom->GetAnimatedSteps();
}

void TCustomKorPanelExtended::SetAnimatedZoomSteps(int Value) {
  FZoom->SetAnimatedSteps(Value);
}

// Answers false without creating a back image; the setter creates one.
bool TCustomKorPanelExtended::GetBackImageInside() const {
  return HasBackImage() && FBackImage->GetInside();
}

void TCustomKorPanelExtended::SetBackImageInside(bool Value) {
  GetBackImage()->SetInside(Value);
}

// Not const: it creates a back image when none exists.
TKorBackImageMode TCustomKorPanelExtended::GetBackImageMode() {
  return GetBackImage()->GetMode();
}

void TCustomKorPanelExtended::SetBackImageMode(TKorBackImageMode Value) {
  GetBackImage()->SetMode(Value);
}

bool TCustomKorPanelExtended::GetBackImageTransp() const {
  return HasBackImage() && FBackImage->GetGraphic()->GetTransparent();
}

// Does nothing without a graphic, so transparency cannot be set before a picture is loaded.
void TCustomKorPanelExtended::SetBackImageTransp(bool Value) {
  if (!HasBackImage() || FBackImage->GetGraphic()->GetTransparent() == Value) return;
  FBackImage->GetGraphic()->SetTransparent(Value);
  Invalidate();
}

bool TCustomKorPanelExtended::HasBackImage() const {
  return FBackImage && FBackImage->GetGraphic() != nullptr;
}

// The handler runs before the repaint is requested, and FZoomedNow is cleared last.
void TCustomKorPanelExtended::UndoZoom() {
  if (OnUndoZoom) OnUndoZoom(this);
  Invalidate();
  FZoomedNow = false;
}

void TCustomKorPanelExtended::DrawZoomRectangle() {
  // Between frames the surface draws on the control's buffer; asking for
  // that canvas schedules the copy of the buffer to the screen.
  GetCanvas();
  TCanvas3D& C = GetPanelCanvas();
  const TColor Back = ColorToRGB(GetBackColor());
  // Inverse is the 24-bit complement of Back (0xFFFFFF - Back flips every bit).
  const TColor Inverse = 0xFFFFFF - Back;
  // Over the background the rectangle shows in the pen's (brush's) own
  // colour. The default white would vanish on a white chart, so a colour
  // equal to the background shows as its complement there instead.
  const auto Shown = [Back, Inverse](TColor Color) {
    const TColor RGB = ColorToRGB(Color);
    return RGB == Back ? Inverse : RGB;
  };
  const TKorZoomBrush* Brush = FZoom->ExistingBrush();
  if (Brush != nullptr)
    C.AssignBrush(*Brush, Shown(Brush->GetColor()) ^ Inverse);
  else
    C.GetBrush().SetStyle(bsClear);
  // Colours are XORed with Inverse because pmNotXor paints NOT(pen XOR pixel): over the background
  // that gives NOT(Shown ^ Inverse ^ Back) = Shown. Example: white background, Inverse 0, a white
  // pen becomes 0 and paints black.
  const TKorZoomPen& Pen = *FZoom->GetPen();
  C.AssignVisiblePenColor(Pen, Shown(Pen.GetColor()) ^ Inverse);
  // Drawing the same rectangle again in this mode restores the pixels beneath, since NOT(c ^ NOT(c
  // ^ d)) = d.
  C.GetPen().SetMode(pmNotXor);
  if (Brush == nullptr || Brush->GetStyle() == bsClear) C.SetBackMode(cbmTransparent);
  C.Rectangle(FZoom->StartX, FZoom->StartY, FZoom->EndX, FZoom->EndY);
  // Back to pmCopy so later drawing on the surface is not inverted.
  C.GetPen().SetMode(pmCopy);
}

// The surface projects R to depth Z; without the 3D view the top also moves down one pixel.
TRect TCustomKorPanelExtended::ProjectedRect(const TRect& R, int Z) const {
  TRect Result = GetPanelCanvas().CalcRect3D(R, Z);
  if (!GetView3D()) ++Result.Top;
  return Result;
}

// Flat for Z < 1; for an orthogonal view the rectangle is projected to depth Z first; otherwise
// the surface's depth overload stretches at Z.
void TCustomKorPanelExtended::StretchBackImage(const TRect& R, int Z, bool Orthogonal) {
  TCanvas3D& C = GetPanelCanvas();
  const TGraphic* Graphic = FBackImage->GetGraphic();
  if (Z < 1)
    C.StretchDraw(R, Graphic);
  else if (Orthogonal)
    C.StretchDraw(ProjectedRect(R, Z), Graphic);
  else
    C.StretchDraw(R, Graphic, Z);
}

// Tiles start at R's top-left in steps of the graphic's size, so the last row and column may
// overhang R. Example: R 250 wide, graphic 100 wide: tiles at 0, 100 and 200, the last reaching
// 300. A zero size would make a step that never ends the loops.
void TCustomKorPanelExtended::TileBackImage(const TRect& R, int Z, bool Orthogonal) {
  const TGraphic* Graphic = FBackImage->GetGraphic();
  const int W = Graphic->GetWidth();
  const int H = Graphic->GetHeight();
  if (W <= 0 || H <= 0) return;
  for (int Y = 0; Y < R.Height(); Y += H) {
    for (int X = 0; X < R.Width(); X += W) {
      const TRect Tile = Bounds(R.Left + X, R.Top + Y, W, H);
      if (Z > 0 && !Orthogonal)
        StretchBackImage(Tile, Z, false);
      else
        GetPanelCanvas().Draw(Tile.Left, Tile.Top, Graphic);
    }
  }
}

// R is filled first so that any area the picture does not reach shows the panel's background.
void TCustomKorPanelExtended::PlaceBackImage(const TRect& R, int Z, bool Orthogonal) {
  FillPanelRect(R);
  const TGraphic* Graphic = FBackImage->GetGraphic();
  const int W = Graphic->GetWidth();
  const int H = Graphic->GetHeight();
  TRect Place;
  if (FBackImage->GetMode() == pbmCustom) {
    Place = Bounds(R.Left + FBackImage->GetLeft(), R.Top + FBackImage->GetTop(), W, H);
  } else {
    // Centred: InflateRect by half the size difference resizes R to the graphic around its centre.
    // Example: R 400 wide, W 100: (100 - 400) / 2 = -150 on each side, Place spans 150..250.
    Place = R;
    InflateRect(Place, (W - R.Width()) / 2, (H - R.Height()) / 2);
  }
  if (Z < 1 || Orthogonal)
    GetPanelCanvas().Draw(Place.Left, Place.Top, Graphic);
  else
    StretchBackImage(Place, Z, false);
}

void TCustomKorPanelExtended::DrawBitmap(const TRect& R, int Z) {
  if (!HasBackImage()) return;
  // Orthogonal when the chart is flat or the 3D options ask for an orthogonal projection.
  const bool Orthogonal = !GetView3D() || GetView3DOptions().GetOrthogonal();
  if (FBackImage->GetMode() == pbmStretch) {
    StretchBackImage(R, Z, Orthogonal);
    return;
  }
  TCanvas3D& C = GetPanelCanvas();
  const bool Clipped = CanClip();
  if (Clipped) {
    // Inside the walls the picture reaches from the front to the back wall
    // at depth Z.
    if (Z != 0)
      C.ClipCube(R, 0, Z);
    else
      C.ClipRectangle(R);
  }
  // In an orthogonal 3D view the area is R projected to depth Z; in other 3D views each drawing
  // call receives Z itself.
  const TRect Area = Z > 0 && Orthogonal ? ProjectedRect(R, Z) : R;
  if (FBackImage->GetMode() == pbmTile)
    TileBackImage(Area, Z, Orthogonal);
  else
    PlaceBackImage(Area, Z, Orthogonal);
  if (Clipped) C.UnClipRectangle();
}

// The parent window's palette colour, or the panel's own colour when it has no parent widget.
TColor TCustomKorPanelExtended::ParentBackColor() const {
  const QWidget* Parent = GetParentWidget();
  if (Parent == nullptr) return GetColor();
  return QColorToColor(Parent->palette().color(QPalette::Window));
}

void TCustomKorPanelExtended::PanelPaint(const TRect& R) {
  TCanvas3D& C = GetPanelCanvas();
  TFrontPlane Flat(C);
  TRect Panel = R;
  TKorShadow& Shadow = GetShadow();
  // With a shadow the whole rectangle is first erased in the parent's colour, then the panel
  // shrinks by the shadow sizes so the shadow lies in the freed strip. Example: R right 300,
  // horizontal size 5: panel right 295.
  if (Shadow.GetSize() > 0) {
    C.GetBrush().SetStyle(bsSolid);
    C.GetBrush().SetColor(ParentBackColor());
    C.EraseBackground(Panel);
    Panel.Right -= Shadow.GetHorizSize();
    Panel.Bottom -= Shadow.GetVertSize();
    Shadow.Draw(C, Panel);
  }
  FillPanelRect(Panel);
  // Only a back image not marked inside is drawn here, over the panel at depth 0 and under the
  // bevels.
  if (HasBackImage() && !FBackImage->GetInside()) DrawBitmap(Panel, 0);
  DrawPanelBevels(Panel);
}

// A visible gradient answers false, and so does printing without PrintKorPanel, when FillPanelRect
// paints nothing.
bool TCustomKorPanelExtended::PanelPaintCovers(const TCanvas& Destination, const TRect& R) const {
  if (FGradient && FGradient->GetVisible()) return false;
  if (GetPrintingNow() && !PrintKorPanel) return false;
  auto Covers = [&Destination, &R](TColor Color) {
    TBrushData Fill;
    Fill.Color = Color;
    return Destination.FillCoversEveryPixel(R, Fill);
  };
  // A shadow first erases the whole rectangle in the parent's colour.
  if (GetShadow().GetSize() > 0 && !Covers(ParentBackColor())) return false;
  return Covers(GetColor());
}

// A visible gradient replaces the colour fill; clNone, or printing without PrintKorPanel, leaves R
// untouched.
void TCustomKorPanelExtended::FillPanelRect(const TRect& R) {
  TCanvas3D& C = GetPanelCanvas();
  if (FGradient && FGradient->GetVisible()) {
    FGradient->Draw(C, R);
    return;
  }
  if ((GetPrintingNow() && !PrintKorPanel) || GetColor() == clNone) return;
  C.GetBrush().SetStyle(bsSolid);
  C.GetBrush().SetColor(GetColor());
  C.EraseBackground(R);
}

// Self-assignment does nothing; a source that is not an extended panel goes to the base class
// alone. The extras are copied before the base settings.
void TCustomKorPanelExtended::Assign(const TPersistent& Persistent) {
  const auto* Other = dynamic_cast<const TCustomKorPanelExtended*>(&Persistent);
  if (Other == nullptr || Other == this) {
    if (Other == nullptr) TCustomKorPanel::Assign(Persistent);
    return;
  }
  const TCustomKorPanelExtended& Source = *Other;
  // A source without an image or gradient passes nullptr, which removes this panel's own.
  SetBackImage(Source.FBackImage.get());
  SetGradient(Source.FGradient.get());
  SetAllowPanning(Source.FAllowPanning);
  FZoom->Assign(*Source.FZoom);
  TCustomKorPanel::Assign(Source);
}

// Names compare case-insensitively; a value of the wrong type falls through to the base class.
bool TCustomKorPanelExtended::ReadLegacyProperty(const QString& Name, const TPropertyValue& Value) {
  const bool* Flag = std::get_if<bool>(&Value);
  const int* Number = std::get_if<int>(&Value);
  if (Name.compare(QStringLiteral("AllowZoom"), Qt::CaseInsensitive) == 0 && Flag != nullptr) {
    FZoom->SetAllow(*Flag);
    return true;
  }
  if (Name.compare(QStringLiteral("AnimatedZoom"), Qt::CaseInsensitive) == 0 && Flag != nullptr) {
    FZoom->SetAnimated(*Flag);
    return true;
  }
  if (Name.compare(QStringLiteral("AnimatedZoomSteps"), Qt::CaseInsensitive) == 0 &&
      Number != nullptr) {
    FZoom->SetAnimatedSteps(*Number);
    return true;
  }
  return TCustomKorPanel::ReadLegacyProperty(Name, Value);
}

// Written only when the margins differ from the default of 15 on each side.
bool TCustomKorPanelExtended::IsPrintMarginsStored() const {
  return GetPrintMargins() != TRect(15, 15, 15, 15);
}

TIntegerList TCustomKorPanelExtended::GetPrintMarginList() const {
  const TRect& M = GetPrintMargins();
  return {M.Left, M.Top, M.Right, M.Bottom};
}

void TCustomKorPanelExtended::SetPrintMarginList(const TIntegerList& Value) {
  // A list of any length other than four is ignored.
  if (Value.size() != 4) return;
  SetPrintMargins(TRect(Value[0], Value[1], Value[2], Value[3]));
}

const TPropertyList& TCustomKorPanelExtended::Properties() const {
  namespace PP = PublishedProperty;
  using C = TCustomKorPanelExtended;
  // Built once on first call and shared by every instance. Gradient and back image are written
  // only when they exist; the entries are appended to the base panel's list.
  static const TPropertyList List = [this] {
    TPublishedProperty Gradient =
        PP::Object<C, TKorGradient>(QStringLiteral("Gradient"), &C::GetGradient);
    Gradient.Stored = [](const TPersistent& P) {
      return PP::As<C>(P).ExistingGradient() != nullptr;
    };
    TPublishedProperty BackImage =
        PP::Object<C, TBackImage>(QStringLiteral("BackImage"), &C::GetBackImage);
    BackImage.Stored = [](const TPersistent& P) {
      return PP::As<C>(P).ExistingBackImage() != nullptr;
    };
    TPublishedProperty PrintMargins = PP::IntegerList<C>(
        QStringLiteral("PrintMargins"), &C::GetPrintMarginList, &C::SetPrintMarginList);
    PrintMargins.Stored = [](const TPersistent& P) { return PP::As<C>(P).IsPrintMarginsStored(); };
    return TPropertyList(
        TCustomKorPanel::Properties(),
        {
            PP::Enum<C, TPanningMode>(QStringLiteral("AllowPanning"), &C::GetAllowPanning,
                                      &C::SetAllowPanning,
                                      {"pmNone", "pmHorizontal", "pmVertical", "pmBoth"}, pmBoth),
            PP::Object<C, TKorZoom>(QStringLiteral("Zoom"), &C::ZoomObject),
            Gradient,
            BackImage,
            PrintMargins,
        });
  }();
  return List;
}
