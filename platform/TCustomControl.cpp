/*
 * Connects a TCustomControl to Qt: a private QWidget subclass receives paint, resize, hide, mouse,
 * wheel and key events and, while attached, passes each to the control's virtual handlers inside
 * RunGuarded. The control keeps its bounds in FBounds and mirrors them to the widget. Painting
 * goes through an off-screen TBitmap that Paint fills only when FNeedsPaint is set, and every
 * paint event copies that buffer to the widget. The host reaches the control's private state
 * (FPressed, PaintHost, HostResized) as a friend, and the control's destructor detaches the host
 * before deleting it.
 */
#include "platform/TCustomControl.h"

#include "platform/QtGuard.h"
#include "platform/TCanvas.h"

#include <QCursor>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QWheelEvent>
#include <QWidget>

namespace {

// Key events pass Qt::NoButton, so they never carry mouse-button flags.
TShiftState ShiftOf(Qt::KeyboardModifiers modifiers, Qt::MouseButtons buttons) {
  TShiftState shift;
  if (modifiers & Qt::ShiftModifier) shift.Include(ssShift);
  if (modifiers & Qt::ControlModifier) shift.Include(ssCtrl);
  if (modifiers & Qt::AltModifier) shift.Include(ssAlt);
  if (buttons & Qt::LeftButton) shift.Include(ssLeft);
  if (buttons & Qt::RightButton) shift.Include(ssRight);
  if (buttons & Qt::MiddleButton) shift.Include(ssMiddle);
  return shift;
}

// Only left, right and middle are mapped; any other button returns false, and its press or release
// is dropped without calling a handler.
bool ButtonOf(Qt::MouseButton qt, TMouseButton& button) {
  switch (qt) {
    case Qt::LeftButton: button = mbLeft; return true;
    case Qt::RightButton: button = mbRight; return true;
    case Qt::MiddleButton: button = mbMiddle; return true;
    default: return false;
  }
}

}  // namespace

// The Qt side of a TCustomControl: forwards events, holds no state of its own.
class TControlHost : public QWidget {
 public:
  // The widget starts without a parent. Opaque painting tells Qt not to clear the background
  // first, since each paint event copies the buffer over it. Mouse tracking delivers moves with no
  // button held, and focus comes only from a click.
  explicit TControlHost(TCustomControl* AControl) : FControl(AControl) {
    setAttribute(Qt::WA_OpaquePaintEvent);
    setMouseTracking(true);
    setFocusPolicy(Qt::ClickFocus);
    // The right button is the control's own (a chart scrolls with it): no
    // context menu of a parent widget may open over the control.
    setContextMenuPolicy(Qt::PreventContextMenu);
  }
  // The control is going away; no more events reach it.
  void Detach() { FControl = nullptr; }

 protected:
  void paintEvent(QPaintEvent*) override {
    if (FControl != nullptr) RunGuarded([&] { FControl->PaintHost(*this); });
  }
  void resizeEvent(QResizeEvent*) override {
    if (FControl != nullptr) RunGuarded([&] { FControl->HostResized(width(), height()); });
  }
  void hideEvent(QHideEvent*) override {
    if (FControl != nullptr) RunGuarded([&] { FControl->Hidden(); });
  }
  void mousePressEvent(QMouseEvent* e) override { Mouse(e, false); }
  void mouseDoubleClickEvent(QMouseEvent* e) override { Mouse(e, true); }
  // A Click needs a left press this host saw (FPressed) and a release inside the widget's
  // rectangle, and it fires before MouseUp. A release outside still clears FPressed, so a later
  // release gives no Click.
  void mouseReleaseEvent(QMouseEvent* e) override {
    TMouseButton button;
    if (FControl == nullptr || !ButtonOf(e->button(), button)) return;
    const QPoint p = e->position().toPoint();
    const TShiftState shift = ShiftOf(e->modifiers(), e->buttons());
    RunGuarded([&] {
      if (button == mbLeft && FControl->FPressed) {
        FControl->FPressed = false;
        if (rect().contains(p)) FControl->Click();
      }
      FControl->MouseUp(button, shift, p.x(), p.y());
    });
  }
  void mouseMoveEvent(QMouseEvent* e) override {
    if (FControl == nullptr) return;
    const QPoint p = e->position().toPoint();
    const TShiftState shift = ShiftOf(e->modifiers(), e->buttons());
    RunGuarded([&] { FControl->MouseMove(shift, p.x(), p.y()); });
  }
  void enterEvent(QEnterEvent*) override {
    if (FControl != nullptr) RunGuarded([&] { FControl->MouseEnter(); });
  }
  // MouseLeave runs before OnMouseLeave, so a derived control has already reacted when the event
  // handler runs.
  void leaveEvent(QEvent*) override {
    if (FControl == nullptr) return;
    RunGuarded([&] {
      FControl->MouseLeave();
      if (FControl->OnMouseLeave) FControl->OnMouseLeave(FControl);
    });
  }
  void wheelEvent(QWheelEvent* e) override {
    if (FControl == nullptr) return;
    const QPoint p = e->position().toPoint();
    const TShiftState shift = ShiftOf(e->modifiers(), e->buttons());
    // angleDelta is in eighths of a degree; only its vertical part is passed on, and MouseWheel
    // adds fractions up into notches.
    const int delta = e->angleDelta().y();
    RunGuarded([&] { FControl->MouseWheel(shift, delta, TPoint{p.x(), p.y()}); });
  }
  void keyPressEvent(QKeyEvent* e) override { Key(e, true); }
  void keyReleaseEvent(QKeyEvent* e) override { Key(e, false); }

 private:
  // A double click reports DblClick before its MouseDown with ssDouble and does not set FPressed,
  // so its release gives no second Click.
  void Mouse(QMouseEvent* e, bool doubleClick) {
    TMouseButton button;
    if (FControl == nullptr || !ButtonOf(e->button(), button)) return;
    const QPoint p = e->position().toPoint();
    TShiftState shift = ShiftOf(e->modifiers(), e->buttons());
    RunGuarded([&] {
      if (doubleClick) {
        shift.Include(ssDouble);
        FControl->DblClick();
      } else if (button == mbLeft) {
        FControl->FPressed = true;
      }
      FControl->MouseDown(button, shift, p.x(), p.y());
    });
  }
  void Key(QKeyEvent* e, bool down) {
    if (FControl == nullptr) return;
    // Copied into a local because the handlers take the key by reference and may change it (a
    // handled key is set to 0).
    int key = e->key();
    const TShiftState shift = ShiftOf(e->modifiers(), Qt::NoButton);
    RunGuarded([&] {
      if (down)
        FControl->KeyDown(key, shift);
      else
        FControl->KeyUp(key, shift);
    });
  }

  TCustomControl* FControl;
};

TCustomControl::TCustomControl(TComponent* AOwner) : TComponent(AOwner) {
  FWidget = new TControlHost(this);  // deleted in our destructor (ownership rule)
  // Places the widget at the default bounds so it matches FBounds before any SetBounds.
  FWidget->setGeometry(FBounds.Left, FBounds.Top, GetWidth(), GetHeight());
}

// FWidget is null when a Qt parent has already deleted the widget. Detaching first keeps any event
// raised while the widget is destroyed from reaching this half-destroyed control.
TCustomControl::~TCustomControl() {
  if (FWidget) {
    FWidget->Detach();
    delete FWidget.data();
  }
}

QWidget* TCustomControl::GetWidget() const {
  return FWidget.data();
}

QWidget* TCustomControl::GetParentWidget() const {
  return FWidget ? FWidget->parentWidget() : nullptr;
}

// Qt hides a widget whose parent changes, so visibility is set again. Without a parent the widget
// stays hidden, since a shown parentless widget becomes a window of its own.
void TCustomControl::SetParentWidget(QWidget* Value) {
  if (!FWidget || FWidget->parentWidget() == Value) return;
  FWidget->setParent(Value);
  FWidget->setGeometry(FBounds.Left, FBounds.Top, GetWidth(), GetHeight());
  FWidget->setVisible(FVisible && Value != nullptr);
}

const TPropertyList& TCustomControl::Properties() const {
  namespace PP = PublishedProperty;
  using C = TCustomControl;
  // Built once and shared by every instance; the last arguments of Color and Visible give their
  // defaults, white and true.
  static const TPropertyList List{
      PP::Integer<C>(QStringLiteral("Left"), &C::GetLeft, &C::SetLeft),
      PP::Integer<C>(QStringLiteral("Top"), &C::GetTop, &C::SetTop),
      PP::Integer<C>(QStringLiteral("Width"), &C::GetWidth, &C::SetWidth),
      PP::Integer<C>(QStringLiteral("Height"), &C::GetHeight, &C::SetHeight),
      PP::Color<C>(QStringLiteral("Color"), &C::GetColor, &C::SetColor, clWhite),
      PP::Boolean<C>(QStringLiteral("Visible"), &C::GetVisible, &C::SetVisible, true),
  };
  return List;
}

// Negative sizes are stored as 0: SetBounds(10, 20, -5, 30) keeps (10, 20, 10, 50). A pure move
// only repositions the widget, while a size change also forces Paint and calls Resize. FBounds is
// updated before setGeometry, so the resize event that follows finds equal sizes in HostResized
// and does not call Resize twice.
void TCustomControl::SetBounds(int ALeft, int ATop, int AWidth, int AHeight) {
  const TRect bounds{ALeft, ATop, ALeft + std::max(0, AWidth), ATop + std::max(0, AHeight)};
  if (bounds.Left == FBounds.Left && bounds.Top == FBounds.Top && bounds.Right == FBounds.Right &&
      bounds.Bottom == FBounds.Bottom)
    return;
  const bool resized =
      bounds.Right - bounds.Left != GetWidth() || bounds.Bottom - bounds.Top != GetHeight();
  FBounds = bounds;
  if (FWidget) FWidget->setGeometry(ALeft, ATop, GetWidth(), GetHeight());
  if (resized) {
    FNeedsPaint = true;
    Resize();
  }
}

// Takes a size the widget got from Qt into FBounds, keeping Left and Top; equal sizes change
// nothing.
void TCustomControl::HostResized(int AWidth, int AHeight) {
  if (AWidth == GetWidth() && AHeight == GetHeight()) return;
  FBounds.Right = FBounds.Left + AWidth;
  FBounds.Bottom = FBounds.Top + AHeight;
  FNeedsPaint = true;
  Resize();
}

void TCustomControl::SetVisible(bool Value) {
  FVisible = Value;
  // A parentless widget is only hidden here, never shown; SetParentWidget applies FVisible once a
  // parent is set.
  if (FWidget && (FWidget->parentWidget() != nullptr || !Value)) FWidget->setVisible(Value);
}

void TCustomControl::SetColor(TColor Value) {
  if (Value == FColor) return;
  FColor = Value;
  Invalidate();
}

void TCustomControl::SetCursor(TCursor Value) {
  FCursor = Value;
  if (!FWidget) return;
  if (Value == crDefault)
    FWidget->unsetCursor();
  else
    FWidget->setCursor(CursorToQCursor(Value));
}

// The buffer follows the client size lazily, on painting or on canvas access, and a new size makes
// Paint run to fill it.
void TCustomControl::EnsureBufferSize() {
  if (FBuffer.GetWidth() == GetWidth() && FBuffer.GetHeight() == GetHeight()) return;
  FBuffer.SetSize(GetWidth(), GetHeight());
  FNeedsPaint = true;
}

TCanvas& TCustomControl::GetCanvas() {
  EnsureBufferSize();
  // Outside a paint event, drawing on the returned canvas needs a scheduled copy to reach the
  // screen; during Paint the copy follows anyway.
  if (!FPainting && FWidget) FWidget->update();
  return FBuffer.GetCanvas();
}

void TCustomControl::Invalidate() {
  FNeedsPaint = true;
  if (FWidget) FWidget->update();
}

void TCustomControl::Repaint() {
  FNeedsPaint = true;
  // repaint paints at once, while the update of Invalidate waits for the event loop and merges
  // requests.
  if (FWidget) FWidget->repaint();
}

void TCustomControl::Update() {
  // FNeedsPaint is left as it is, so the copy reruns Paint only when something invalidated.
  if (FWidget) FWidget->repaint();
}

void TCustomControl::PaintHost(QWidget& Host) {
  EnsureBufferSize();
  // FNeedsPaint is cleared before Paint, so an Invalidate during Paint sets it again and is not
  // lost; the Reset guard clears FPainting even when Paint throws.
  if (FNeedsPaint) {
    FNeedsPaint = false;
    FPainting = true;
    struct Reset {
      bool& Flag;
      ~Reset() { Flag = false; }
    } reset{FPainting};
    Paint();
  }
  QPainter painter(&Host);
  // An empty buffer is not drawn.
  if (!FBuffer.GetEmpty()) painter.drawImage(0, 0, FBuffer.Image());
}

TPoint TCustomControl::GetMousePos() const {
  if (!FWidget) return TPoint{0, 0};
  const QPoint p = FWidget->mapFromGlobal(QCursor::pos());
  return TPoint{p.x(), p.y()};
}

void TCustomControl::Paint() {
  // GetCanvas also brings the buffer to the client size before the fill.
  TCanvas& canvas = GetCanvas();
  canvas.GetBrush().SetColor(FColor);
  canvas.GetBrush().SetStyle(bsSolid);
  canvas.FillRect(GetClientRect());
}

void TCustomControl::MouseDown(TMouseButton Button, TShiftState Shift, int X, int Y) {
  if (OnMouseDown) OnMouseDown(this, Button, Shift, X, Y);
}

void TCustomControl::MouseUp(TMouseButton Button, TShiftState Shift, int X, int Y) {
  if (OnMouseUp) OnMouseUp(this, Button, Shift, X, Y);
}

void TCustomControl::MouseMove(TShiftState Shift, int X, int Y) {
  if (OnMouseMove) OnMouseMove(this, Shift, X, Y);
}

void TCustomControl::Click() {
  if (OnClick) OnClick(this);
}

void TCustomControl::DblClick() {
  if (OnDblClick) OnDblClick(this);
}

void TCustomControl::MouseWheel(TShiftState Shift, int WheelDelta, const TPoint& MousePos) {
  constexpr int Notch = 120;
  // Fractions add up across calls: three touchpad steps of 40 make 120 and one DoMouseWheelUp,
  // while -200 gives one DoMouseWheelDown and keeps -80 for the next turn.
  FWheelDelta += WheelDelta;
  while (FWheelDelta >= Notch) {
    FWheelDelta -= Notch;
    DoMouseWheelUp(Shift, MousePos);
  }
  while (FWheelDelta <= -Notch) {
    FWheelDelta += Notch;
    DoMouseWheelDown(Shift, MousePos);
  }
}

// Do nothing by default; a derived control may set Key to 0 to mark it used.
void TCustomControl::KeyDown(int&, TShiftState) {}

void TCustomControl::KeyUp(int&, TShiftState) {}

void TCustomControl::Resize() {
  // Runs when FBounds already holds the new size.
  if (OnResize) OnResize(this);
}
