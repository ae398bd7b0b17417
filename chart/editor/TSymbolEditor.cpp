/*
 * A modal dialog that edits a legend symbol. The constructor lays out the controls at fixed
 * positions and connects each control's signal, through RunGuarded, to a handler. RefreshSymbol
 * must be called to link a symbol. It fills the controls while FUpdating is set. Each handler
 * writes to the symbol only when Editing() allows it. EnableControls keeps the width controls and
 * the border button enabled or disabled according to the Squared and Default border boxes.
 */
#include "chart/editor/TSymbolEditor.h"

#include "chart/editor/TButtonGradient.h"
#include "chart/editor/TButtonPen.h"

#include "chart/core/TChartPen.h"
#include "chart/core/TKorGradient.h"
#include "chart/core/TLegendSymbol.h"

#include "platform/QtGuard.h"
#include "platform/ScopeGuard.h"
#include "platform/TEditUpDown.h"
#include "platform/TFormBuilder.h"
#include "platform/TUpDown.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QShowEvent>

namespace {

// Each arrow click changes the width by 5; the width stays in 0..1000.
constexpr int WidthStep = 5;
constexpr int MaxWidth = 1000;

}  // namespace

TSymbolEditor::TSymbolEditor(QWidget* Owner) : QDialog(Owner) {
  setObjectName(QStringLiteral("SymbolEditor"));
  setWindowTitle(QStringLiteral("Legend Symbol Editor"));
  BuildControls();
  Connect();
  setFixedSize(314, 150);
}

TSymbolEditor::~TSymbolEditor() = default;

void TSymbolEditor::BuildControls() {
  TFormBuilder B(*this);
  Label1 = B.Add<QLabel>(QStringLiteral("Label1"), QStringLiteral("&Width:"), 8, 12, 76, 13);
  SEColWi = B.Add<TEditUpDown>(QStringLiteral("SEColWi"), QStringLiteral("0"), 88, 8, 56, 22);
  // The up-down belongs to the edit; it is only given its own name and step here.
  UDColWi = SEColWi->GetUpDown();
  UDColWi->setObjectName(QStringLiteral("UDColWi"));
  UDColWi->SetIncrement(WidthStep);
  SEColWi->SetMin(0);
  SEColWi->SetMax(MaxWidth);
  Label2 = B.Add<QLabel>(QStringLiteral("Label2"), QStringLiteral("Width &Units:"), 8, 40, 76, 13);
  CBColWUnits = B.Add<QComboBox>(QStringLiteral("CBColWUnits"), QString(), 88, 36, 84, 22);
  // The item index is cast straight to TLegendSymbolSize and back, so these items follow that
  // enum's order.
  CBColWUnits->addItems({QStringLiteral("Percent"), QStringLiteral("Pixels")});
  Label3 = B.Add<QLabel>(QStringLiteral("Label3"), QStringLiteral("&Position:"), 8, 68, 76, 13);
  CBSymbolPos = B.Add<QComboBox>(QStringLiteral("CBSymbolPos"), QString(), 88, 64, 84, 22);
  // Cast to TLegendSymbolPosition in the same way, so the order follows that enum.
  CBSymbolPos->addItems({QStringLiteral("Left"), QStringLiteral("Right")});
  // The buddies let each label's & key move focus to its control.
  Label1->setBuddy(SEColWi);
  Label2->setBuddy(CBColWUnits);
  Label3->setBuddy(CBSymbolPos);
  CBContinuous = B.Add<QCheckBox>(QStringLiteral("CBContinuous"), QStringLiteral("&Continuous"),
                                  184, 10, 110, 17);
  CBVisible =
      B.Add<QCheckBox>(QStringLiteral("CBVisible"), QStringLiteral("&Visible"), 184, 32, 110, 17);
  CBSquared =
      B.Add<QCheckBox>(QStringLiteral("CBSquared"), QStringLiteral("&Squared"), 184, 54, 110, 17);
  CBSymPen = B.Add<QCheckBox>(QStringLiteral("CBSymPen"), QStringLiteral("&Default border"), 8, 100,
                              122, 17);
  BSymPen =
      B.Add<TButtonPen>(QStringLiteral("BSymPen"), QStringLiteral("&Border..."), 132, 96, 84, 25);
  BSymGradient = B.Add<TButtonGradient>(QStringLiteral("BSymGradient"),
                                        QStringLiteral("&Gradient..."), 222, 96, 84, 25);
  // The symbol's gradient ends in each series' colour; only its colours
  // are the user's to choose.
  BSymGradient->SetColorsOnly(true);
}

void TSymbolEditor::Connect() {
  // textChanged also fires when RefreshSymbol sets the position, so the handler checks Editing()
  // before writing.
  connect(SEColWi, &QLineEdit::textChanged, this,
          [this] { RunGuarded([this] { SEColWiChange(); }); });
  connect(CBColWUnits, &QComboBox::currentIndexChanged, this,
          [this] { RunGuarded([this] { CBColWUnitsChange(); }); });
  connect(CBSymbolPos, &QComboBox::currentIndexChanged, this,
          [this] { RunGuarded([this] { CBSymbolPosChange(); }); });
  // Unlike the combo and edit signals, clicked fires only on user clicks, not on setChecked.
  connect(CBContinuous, &QCheckBox::clicked, this,
          [this] { RunGuarded([this] { CBContinuousClick(); }); });
  connect(CBVisible, &QCheckBox::clicked, this,
          [this] { RunGuarded([this] { CBVisibleClick(); }); });
  connect(CBSquared, &QCheckBox::clicked, this,
          [this] { RunGuarded([this] { CBSquaredClick(); }); });
  connect(CBSymPen, &QCheckBox::clicked, this, [this] { RunGuarded([this] { CBSymPenClick(); }); });
}

void TSymbolEditor::showEvent(QShowEvent* Event) {
  QDialog::showEvent(Event);
  // FShown is set only after the base class has handled the event.
  FShown = true;
}

void TSymbolEditor::RefreshSymbol(TLegendSymbol* Symbol) {
  FUpdating = true;
  // The guard clears FUpdating on every exit, including the early return for a null symbol.
  TScopeGuard Updated([this] { FUpdating = false; });
  FSymbol = Symbol;
  // With no symbol the controls keep their previous values.
  if (FSymbol == nullptr) return;
  SEColWi->SetPosition(FSymbol->GetWidth());
  CBColWUnits->setCurrentIndex(static_cast<int>(FSymbol->GetWidthUnits()));
  CBSymbolPos->setCurrentIndex(static_cast<int>(FSymbol->GetPosition()));
  CBContinuous->setChecked(FSymbol->GetContinuous());
  CBVisible->setChecked(FSymbol->GetVisible());
  CBSquared->setChecked(FSymbol->GetSquared());
  CBSymPen->setChecked(FSymbol->GetDefaultPen());
  // The buttons get the symbol's own pen and gradient, so their edits go to the symbol directly.
  BSymPen->LinkPen(&FSymbol->GetPen());
  BSymGradient->LinkGradient(FSymbol->GetGradient());
  // The enabled states follow the boxes just filled.
  EnableControls();
}

void TSymbolEditor::EnableControls() {
  // The border button only matters when the default border is off.
  BSymPen->setEnabled(!CBSymPen->isChecked());
  // A squared symbol has no free width, so the width and units controls are disabled.
  const bool FreeWidth = !CBSquared->isChecked();
  SEColWi->setEnabled(FreeWidth);
  UDColWi->setEnabled(FreeWidth);
  CBColWUnits->setEnabled(FreeWidth);
}

void TSymbolEditor::SEColWiChange() {
  if (Editing()) FSymbol->SetWidth(SEColWi->GetPosition());
}

void TSymbolEditor::CBColWUnitsChange() {
  // An index of -1 means no item is selected and is never cast.
  if (Editing() && CBColWUnits->currentIndex() >= 0)
    FSymbol->SetWidthUnits(static_cast<TLegendSymbolSize>(CBColWUnits->currentIndex()));
}

void TSymbolEditor::CBSymbolPosChange() {
  if (Editing() && CBSymbolPos->currentIndex() >= 0)
    FSymbol->SetPosition(static_cast<TLegendSymbolPosition>(CBSymbolPos->currentIndex()));
}

void TSymbolEditor::CBContinuousClick() {
  if (Editing()) FSymbol->SetContinuous(CBContinuous->isChecked());
}

void TSymbolEditor::CBVisibleClick() {
  if (Editing()) FSymbol->SetVisible(CBVisible->isChecked());
}

void TSymbolEditor::CBSquaredClick() {
  // EnableControls runs even when the change is not written, so the controls follow the box
  // anyway.
  if (Editing()) FSymbol->SetSquared(CBSquared->isChecked());
  EnableControls();
}

void TSymbolEditor::CBSymPenClick() {
  if (Editing()) FSymbol->SetDefaultPen(CBSymPen->isChecked());
  EnableControls();
}
