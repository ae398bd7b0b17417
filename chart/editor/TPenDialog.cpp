/*
 * Implements a modal dialog that edits a pen in place: each control writes straight to the pen
 * while the dialog is open, and Cancel restores a copy taken when the dialog was shown. Chart pens
 * get extra controls: visibility, end style, and a small-dots item added after the five standard
 * styles where IsWindowsNT holds. FFilling is set while FormShow loads the controls, and the
 * change handlers write only when Editing() allows. FModified records whether Cancel has anything
 * to restore. EditChartPen builds the dialog for one pen and reports whether OK closed it.
 */
#include "chart/editor/TPenDialog.h"

#include "chart/editor/KorEditorHelpers.h"
#include "chart/editor/TItemFaceCombo.h"

#include "chart/core/KorCanvas.h"
#include "chart/core/KorProcs.h"
#include "chart/core/Korconst.h"
#include "chart/core/TButtonColor.h"
#include "chart/core/TComboFlat.h"

#include "platform/ModalHooks.h"
#include "platform/QtGuard.h"
#include "platform/ScopeGuard.h"
#include "platform/TCanvas.h"
#include "platform/TEditUpDown.h"
#include "platform/TFormBuilder.h"
#include "platform/TOwnerDrawDelegate.h"
#include "platform/TUpDown.h"

#include <QCheckBox>
#include <QLabel>
#include <QPainter>
#include <QPushButton>
#include <QShowEvent>
#include <QStyle>
#include <QStyleOptionComboBox>

namespace {

// Height of a style item: the sample line runs 8 pixels below its top.
constexpr int StyleItemHeight = 18;
// The small-dots item follows the five standard styles, which fill indexes 0 to 4.
constexpr int SmallDotsIndex = 5;

}  // namespace

TPenDialog::TPenDialog(QWidget* Owner) : QDialog(Owner) {
  setObjectName(QStringLiteral("PenDialog"));
  setWindowTitle(QStringLiteral("Border Editor"));
  BuildControls();
  // FitCombos may widen this width later.
  setFixedSize(276, 128);
}

TPenDialog::~TPenDialog() = default;

void TPenDialog::BuildControls() {
  TFormBuilder B(*this);
  CBVisible =
      B.Add<QCheckBox>(QStringLiteral("CBVisible"), QStringLiteral("&Visible"), 8, 8, 90, 17);
  Label1 = B.Add<QLabel>(QStringLiteral("Label1"), QStringLiteral("&Style:"), 8, 39, 44, 13);
  // The closed combo's face is drawn by CBStyleDrawItem, always as unselected.
  CBStyle = new TItemFaceCombo(this, StyleItemHeight,
                               [this](TCanvas& Canvas, int Index, const TRect& Rect) {
                                 CBStyleDrawItem(Canvas, Index, Rect, false);
                               });
  CBStyle->setObjectName(QStringLiteral("CBStyle"));
  CBStyle->setGeometry(56, 34, 126, 22);
  Label2 = B.Add<QLabel>(QStringLiteral("Label2"), QStringLiteral("&Width:"), 8, 69, 44, 13);
  SEWidth = B.Add<TEditUpDown>(QStringLiteral("SEWidth"), QStringLiteral("1"), 56, 64, 50, 22);
  UDWidth = SEWidth->GetUpDown();
  UDWidth->setObjectName(QStringLiteral("UDWidth"));
  // The width can never go below 1.
  SEWidth->SetMin(1);
  CBEndStyle = B.Add<TComboFlat>(QStringLiteral("CBEndStyle"), QString(), 112, 64, 70, 22);
  BColor =
      B.Add<TButtonColor>(QStringLiteral("BColor"), QStringLiteral("&Color..."), 8, 96, 80, 25);
  BOK = B.Add<QPushButton>(QStringLiteral("BOK"), QStringLiteral("OK"), 192, 8, 75, 25);
  BCancel =
      B.Add<QPushButton>(QStringLiteral("BCancel"), QStringLiteral("Cancel"), 192, 40, 75, 25);
  Label1->setBuddy(CBStyle);
  Label2->setBuddy(SEWidth);
  BOK->setDefault(true);
  // The delegate draws the drop-down items, with the highlight on the selected one.
  CBStyle->setItemDelegate(
      new TOwnerDrawDelegate(CBStyle, StyleItemHeight,
                             [this](TCanvas& Canvas, int Index, const TRect& Rect, bool Selected,
                                    bool) { CBStyleDrawItem(Canvas, Index, Rect, Selected); }));
  CBEndStyle->addItems({QStringLiteral("Round"), QStringLiteral("Square"), QStringLiteral("Flat")});

  connect(CBVisible, &QCheckBox::clicked, this,
          [this] { RunGuarded([this] { CBVisibleClick(); }); });
  connect(CBStyle, &QComboBox::currentIndexChanged, this,
          [this] { RunGuarded([this] { CBStyleChange(); }); });
  connect(SEWidth, &QLineEdit::textChanged, this,
          [this] { RunGuarded([this] { SEWidthChange(); }); });
  connect(CBEndStyle, &QComboBox::currentIndexChanged, this,
          [this] { RunGuarded([this] { CBEndStyleChange(); }); });
  BColor->OnClick = [this](TKorButton*) { BColorClick(); };
  // OK only closes the dialog, because the pen already holds the edits.
  connect(BOK, &QPushButton::clicked, this, [this] { done(mrOk); });
  connect(BCancel, &QPushButton::clicked, this, [this] { RunGuarded([this] { BCancelClick(); }); });
}

void TPenDialog::showEvent(QShowEvent* Event) {
  QDialog::showEvent(Event);
  // A window restored from the task bar is shown again by the system; the
  // backup must stay what the pen was when the dialog opened.
  if (!Event->spontaneous())
    RunGuarded([this] {
      FitCombos();
      FormShow();
    });
}

void TPenDialog::FitCombos() {
  // Each combo reports how much it grew, and the dialog grows by the sum: 10 and 6 widens it by
  // 16.
  int Grown = 0;
  for (QComboBox* Combo : {static_cast<QComboBox*>(CBStyle), static_cast<QComboBox*>(CBEndStyle)})
    Grown += KorFitComboWidth(*Combo);
  // A docked page is sized by its page; the dialog makes room itself.
  if (Grown > 0 && isWindow()) setFixedWidth(width() + Grown);
}

// This is null for a plain pen, and every chart-only control depends on it.
TChartPen* TPenDialog::ChartPen() const {
  return dynamic_cast<TChartPen*>(FPen);
}

void TPenDialog::FillStyles() {
  CBStyle->clear();
  CBStyle->addItems({QStringLiteral("Solid"), QStringLiteral("Dash"), QStringLiteral("Dot"),
                     QStringLiteral("Dash Dot"), QStringLiteral("Dash Dot Dot")});
}

void TPenDialog::FormShow() {
  // Without a pen the controls keep whatever they showed before.
  if (FPen == nullptr) return;
  FFilling = true;
  TScopeGuard Filled([this] { FFilling = false; });
  // The backup is retaken on each non-spontaneous show.
  FBackup.Assign(*FPen);
  FillStyles();
  // Styles without an item (clear, inside frame, user dashes) select none.
  const int StyleIndex = FPen->GetStyle() <= psDashDotDot ? static_cast<int>(FPen->GetStyle()) : -1;
  if (TChartPen* Pen = ChartPen()) {
    CBVisible->setVisible(true);
    CBVisible->setChecked(Pen->GetVisible());
    // The backup also records visibility, so Cancel restores it.
    FBackup.SetVisible(Pen->GetVisible());
    const bool Offered = OffersSmallDots();
    if (Offered) CBStyle->addItem(Korconst::KorMsg_SmallDotsPen);
    const bool SmallDots = Pen->GetSmallDots();
    // Small dots select item 5 when it is offered, and otherwise nothing. Width is disabled only
    // while the small-dots item is actually shown.
    if (!SmallDots)
      CBStyle->setCurrentIndex(StyleIndex);
    else
      CBStyle->setCurrentIndex(Offered ? SmallDotsIndex : -1);
    EnableWidth(!(Offered && SmallDots));
    // The end style is offered only where IsWindowsNT holds.
    CBEndStyle->setVisible(IsWindowsNT);
    if (IsWindowsNT) CBEndStyle->setCurrentIndex(static_cast<int>(Pen->GetEndStyle()));
  } else {
    CBVisible->setVisible(false);
    CBEndStyle->setVisible(false);
    CBStyle->setCurrentIndex(StyleIndex);
    EnableWidth(true);
  }
  SEWidth->SetPosition(FPen->GetWidth());
  RefreshStyleEnabled();
  BColor->LinkProperty(FPen, QStringLiteral("Color"));
  BColor->setVisible(!FHideColor);
  KorTranslateControl(this);
  // Loading the controls does not count as a change.
  FModified = false;
}

void TPenDialog::EnableWidth(bool Enabled) {
  SEWidth->setEnabled(Enabled);
  UDWidth->setEnabled(Enabled);
}

void TPenDialog::RefreshStyleEnabled() {
  // Styles are usable on NT, or elsewhere only at width 1; for example, width 3 off NT disables
  // the combo.
  CBStyle->setEnabled(IsWindowsNT || SEWidth->GetPosition() == 1);
}

bool TPenDialog::OffersSmallDots() const {
  return IsWindowsNT;
}

bool TPenDialog::IsSmallDotsItem(int Index) const {
  return OffersSmallDots() && Index == SmallDotsIndex;
}

void TPenDialog::SEWidthChange() {
  // Each handler writes straight to the pen and marks the dialog modified.
  if (!Editing() || FPen == nullptr) return;
  FPen->SetWidth(SEWidth->GetPosition());
  RefreshStyleEnabled();
  FModified = true;
}

void TPenDialog::CBEndStyleChange() {
  TChartPen* Pen = ChartPen();
  if (!Editing() || Pen == nullptr || CBEndStyle->currentIndex() < 0) return;
  Pen->SetEndStyle(static_cast<TPenEndStyle>(CBEndStyle->currentIndex()));
  FModified = true;
}

void TPenDialog::CBVisibleClick() {
  TChartPen* Pen = ChartPen();
  if (!Editing() || Pen == nullptr) return;
  Pen->SetVisible(CBVisible->isChecked());
  FModified = true;
}

void TPenDialog::CBStyleChange() {
  const int Index = CBStyle->currentIndex();
  if (!Editing() || FPen == nullptr || Index < 0) return;
  // Small dots keep the pen's style and disable width. Any other item maps its index to a style
  // and clears small dots.
  if (IsSmallDotsItem(Index)) {
    if (TChartPen* Pen = ChartPen()) Pen->SetSmallDots(true);
    EnableWidth(false);
  } else {
    FPen->SetStyle(static_cast<TPenStyle>(Index));
    if (TChartPen* Pen = ChartPen()) Pen->SetSmallDots(false);
    EnableWidth(true);
  }
  FModified = true;
}

void TPenDialog::BColorClick() {
  // The style samples are repainted in the pen's new colour.
  CBStyle->update();
  FModified = true;
}

void TPenDialog::BCancelClick() {
  // Only a modified pen is restored.
  if (FModified && FPen != nullptr) {
    // One change notification for the whole restore, so the chart repaints
    // once.
    const TNotifyEvent Handler = FPen->OnChange;
    FPen->OnChange = nullptr;
    FPen->Assign(FBackup);
    FPen->OnChange = Handler;
    if (Handler) Handler(FPen);
    FModified = false;
  }
  done(mrCancel);
}

void TPenDialog::reject() {
  // Escape or closing the window goes through the same restore as Cancel.
  RunGuarded([this] { BCancelClick(); });
}

void TPenDialog::CBStyleDrawItem(TCanvas& Canvas, int Index, const TRect& Rect,
                                 bool Selected) const {
  const TColor Background = Selected ? clHighlight : clWindow;
  Canvas.GetBrush().SetStyle(bsSolid);
  Canvas.GetBrush().SetColor(Background);
  Canvas.FillRect(Rect);
  // A negative index gets only the background.
  if (Index < 0) return;
  Canvas.SetBkColor(Background);  // the gaps of dashed samples
  TColor Color = FPen != nullptr ? FPen->GetColor() : clBlack;
  // A line in the background's colour would vanish.
  if (ColorToRGB(Color) == ColorToRGB(Background))
    Color = ColorToRGB(Color) == clWhite ? clBlack : clWhite;
  if (IsSmallDotsItem(Index)) {
    Canvas.SetPen(*KorCreatePenSmallDots(Color, 0));
  } else {
    Canvas.GetPen().SetWidth(1);
    Canvas.GetPen().SetStyle(static_cast<TPenStyle>(Index));
    Canvas.GetPen().SetColor(Color);
  }
  // The sample runs 28 pixels long at the item's vertical middle, and the text starts 4 pixels
  // past its end.
  Canvas.MoveTo(Rect.Left + 2, Rect.Top + 8);
  Canvas.LineTo(Rect.Left + 30, Rect.Top + 8);
  Canvas.GetBrush().SetStyle(bsClear);
  Canvas.SetBkMode(bkTransparent);
  Canvas.GetFont().SetColor(Selected ? clHighlightText : clWindowText);
  // The face may be asked to draw an index beyond the items; such an index gets a sample line but
  // no text.
  if (Index < CBStyle->count())
    Canvas.TextOut(Rect.Left + 34, Rect.Top + 2, CBStyle->itemText(Index));
}

bool EditChartPen(QWidget* Owner, TPen& Pen, bool HideColor) {
  // The unique_ptr frees the dialog on return. The result is true only for OK; after Cancel the
  // pen has been restored.
  const std::unique_ptr<TPenDialog> Dialog = KorCreateForm<TPenDialog>(Owner);
  Dialog->SetPen(&Pen);
  Dialog->SetHideColor(HideColor);
  return ShowModal(*Dialog) == mrOk;
}
