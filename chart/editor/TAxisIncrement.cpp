/*
 * Edits the step between an axis's labels in a modal dialog. A date-time axis offers a radio
 * choice between the library's standard steps, listed in the combo, and a free days-and-time
 * entry, plus an exact-step check box; a number axis shows only the edit. FormShow fills the
 * controls from IsDateTime, IsExact, StepIndex and Increment, and the click handlers keep IsExact
 * and StepIndex in step with the controls. BOkClick reads the controls back through ReadIncrement
 * and writes Increment, closing with mrOk, only when the text converts to a finite value that is
 * not negative. GetIncrementText gives the text for an increment in the same days-and-time form.
 */
#include "chart/editor/TAxisIncrement.h"

#include "chart/editor/KorEditorHelpers.h"
#include "chart/editor/TAxisMaxMin.h"

#include "chart/core/KorProcs.h"
#include "chart/core/Korconst.h"

#include "platform/Exception.h"
#include "platform/FormatSettings.h"
#include "platform/ModalHooks.h"
#include "platform/QtGuard.h"
#include "platform/ScopeGuard.h"
#include "platform/TDateTime.h"
#include "platform/TFormBuilder.h"
#include "platform/TRadioGroup.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QShowEvent>

#include <array>
#include <cmath>

namespace {

// Pixels the number edit may grow by to show a long number whole.
constexpr int MaxEditGrowth = 240;

// In the order of the library's date-time step table.
const std::array<const char*, dtNone> StepNames = {
    "One Microsecond", "One Millisecond", "One Second", "Five Seconds", "Ten Seconds",
    "Fifteen Seconds", "Thirty Seconds",  "One Minute", "Five Minutes", "Ten Minutes",
    "Fifteen Minutes", "Thirty Minutes",  "One Hour",   "Two Hours",    "Six Hours",
    "Twelve Hours",    "One Day",         "Two Days",   "Three Days",   "One Week",
    "Half Month",      "One Month",       "Two Months", "Three Months", "Four Months",
    "Six Months",      "One Year"};

// Days as "[whole days] [time of day]"; spans shorter than a day as a time.
QString DaysAndTimeText(double Value) {
  // A zero or negative span shows as the time of DateTimeStep's dtOneSecond entry, not as a time
  // of day reading midnight.
  if (Value <= 0) return TimeToStr(DateTimeStep[dtOneSecond]);
  // Below a day the fraction is a time of day: 0.25 reads as six o'clock in the current time
  // format.
  if (Value < 1) return TimeToStr(Value);
  // For example, 2.5 gives Whole 2 and Fraction 0.5, so the text is "2 12:00:00"; exactly 3 gives
  // "3" with no time part.
  const double Whole = std::trunc(Value);
  QString Result = FloatToStr(Whole);
  const double Fraction = Value - Whole;
  if (Fraction > 0) Result += u' ' + TimeToStr(Fraction);
  return Result;
}

// One whole day as the span of time it is: the time of day of 1.0 would
// read 00:00:00, an increment of nothing.
QString OneDayAsTime() {
  // The current time separator is used so the text matches the other times shown, e.g. "24:00:00"
  // with a colon.
  const QChar Separator = CurrentFormatSettings().TimeSeparator;
  return QStringLiteral("24") + Separator + QStringLiteral("00") + Separator + QStringLiteral("00");
}

// Days from "[days] [hh:nn:ss]", "days" or "hh:nn:ss".
double ReadDaysAndTime(const QString& Entry) {
  const QString Text = Entry.trimmed();
  // A blank splits days from time: "2 06:00:00" reads as 2 + 0.25 = 2.25. A half that does not
  // convert raises from StrToFloat or StrToTime.
  const qsizetype Blank = Text.indexOf(u' ');
  if (Blank >= 0) return StrToFloat(Text.left(Blank)) + StrToTime(Text.mid(Blank + 1).trimmed());
  double Days = 0;
  // A bare number is taken as days first, so "1" is one day, not one o'clock; only text that is no
  // number is tried as a time.
  if (TryStrToFloat(Text, Days)) return Days;
  TDateTime Time = 0;
  if (TryStrToTime(Text, Time)) return Time;
  // Neither form read, so StrToFloat is called once more and its conversion error reaches the
  // caller.
  return StrToFloat(Text);
}

}  // namespace

QString GetIncrementText(bool IsDateTime, bool Exact, const QString& NumberFormat,
                         double Increment) {
  if (IsDateTime) {
    const TDateTimeStep Step = FindDateTimeStep(Increment);
    // A step is named only for an exact increment that matches a table entry; any other increment
    // is spelled out in days and time.
    if (Exact && Step != dtNone) return QString::fromLatin1(StepNames[Step]);
    // Whole days are counted only above one; a single day is a time.
    if (Increment == 1) return OneDayAsTime();
    return DaysAndTimeText(Increment);
  }
  // A number keeps the axis's format only if that text reads back as the same value. With two
  // decimals, 0.125 becomes "0.13", which differs, so FloatToStr's full digits are used instead.
  const QString Text = FormatFloat(NumberFormat, Increment);
  double Back = 0;
  if (TryStrToFloat(Text, Back) && Back == Increment) return Text;
  return FloatToStr(Increment);
}

// Controls sit at fixed pixel positions, and OK is the default button so Enter confirms. Every
// handler except Cancel runs inside RunGuarded.
TAxisIncrement::TAxisIncrement(QWidget* Owner) : QDialog(Owner) {
  setObjectName(QStringLiteral("AxisIncrement"));
  setWindowTitle(QStringLiteral("Axis Increment"));
  RGIncrement = new TRadioGroup(QStringLiteral("Increment:"), this);
  RGIncrement->setObjectName(QStringLiteral("RGIncrement"));
  RGIncrement->SetItems({QStringLiteral("&Standard:"), QStringLiteral("&Custom:")});
  RGIncrement->setGeometry(8, 4, 90, 76);
  TFormBuilder B(*this);
  CBSteps = B.Add<QComboBox>(QStringLiteral("CBSteps"), QString(), 104, 22, 150, 22);
  // Rows follow StepNames, so a row index is a step index; StepIndex and the DateTimeStep lookup
  // in ReadIncrement rely on this.
  for (const char* Name : StepNames) CBSteps->addItem(QString::fromLatin1(Name));
  ECustom = B.Add<QLineEdit>(QStringLiteral("ECustom"), QString(), 104, 52, 150, 21);
  CBExact = B.Add<QCheckBox>(QStringLiteral("CBExact"), QStringLiteral("&Exact Date Time"), 8, 88,
                             150, 17);
  BOk = B.Add<QPushButton>(QStringLiteral("BOk"), QStringLiteral("OK"), 264, 8, 75, 25);
  BOk->setDefault(true);
  BCancel =
      B.Add<QPushButton>(QStringLiteral("BCancel"), QStringLiteral("Cancel"), 264, 38, 75, 25);
  setFixedSize(348, 112);
  RGIncrement->OnClick = [this](TRadioGroup*) { RunGuarded([this] { RGIncrementClick(); }); };
  connect(CBExact, &QCheckBox::clicked, this, [this] { RunGuarded([this] { CBExactClick(); }); });
  connect(CBSteps, &QComboBox::currentIndexChanged, this,
          [this] { RunGuarded([this] { CBStepsChange(); }); });
  connect(BOk, &QPushButton::clicked, this, [this] { RunGuarded([this] { BOkClick(); }); });
  // Cancel closes without touching Increment.
  connect(BCancel, &QPushButton::clicked, this, [this] { done(mrCancel); });
}

void TAxisIncrement::showEvent(QShowEvent* Event) {
  QDialog::showEvent(Event);
  // Only the dialog's own show refills the controls. A spontaneous show from the window system
  // leaves the user's edits in place.
  if (!Event->spontaneous()) RunGuarded([this] { FormShow(); });
}

void TAxisIncrement::FormShow() {
  // The caption names the axis, which may be long.
  const int Grown = KorFitCaption(*this);
  // The buttons move right by the same growth, so they stay beside the wider caption.
  for (QPushButton* Button : {BOk, BCancel}) Button->move(Button->x() + Grown, Button->y());
  // FUpdating keeps CBStepsChange from taking the programmatic row changes below as a user choice.
  // The guard clears it even if a step throws.
  FUpdating = true;
  TScopeGuard Updated([this] { FUpdating = false; });
  CBExact->setVisible(IsDateTime);
  CBExact->setChecked(IsExact);
  if (IsDateTime)
    ShowDateTime();
  else
    ShowNumber();
}

void TAxisIncrement::ShowDateTime() {
  ECustom->setToolTip(Korconst::KorMsg_EnterDateTime);
  ECustom->setText(DaysAndTimeText(Increment));
  // The step list is used only for an exact increment whose StepIndex lies inside the table;
  // anything else opens on the custom edit.
  const bool Standard = IsExact && StepIndex >= 0 && StepIndex < dtNone;
  RGIncrement->SetItemIndex(Standard ? StandardItem : CustomItem);
  CBSteps->setEnabled(Standard);
  CBExact->setEnabled(Standard);
  ECustom->setEnabled(!Standard);
  if (Standard) {
    CBSteps->setCurrentIndex(StepIndex);
    // The custom edit stays empty while a standard step is chosen.
    ECustom->clear();
    CBSteps->setFocus();
  } else {
    // With index -1 the list shows no step, so it does not suggest one that is not in force.
    CBSteps->setCurrentIndex(-1);
    ECustom->setFocus();
  }
}

void TAxisIncrement::ShowNumber() {
  CBSteps->hide();
  RGIncrement->hide();
  ECustom->setEnabled(true);
  // With the list and the radio group hidden, the edit moves up to the top row, beside OK.
  ECustom->move(ECustom->x(), BOk->y());
  // The whole number, in the fewest digits that read back as the step.
  const int Grown = KorShowWholeText(*ECustom, KorEditableNumber(Increment), MaxEditGrowth);
  // The dialog and its buttons grow by whatever KorShowWholeText reports for the edit.
  setFixedWidth(width() + Grown);
  for (QPushButton* Button : {BOk, BCancel}) Button->move(Button->x() + Grown, Button->y());
  ECustom->setFocus();
}

void TAxisIncrement::RGIncrementClick() {
  // Choosing Standard also ticks Exact and choosing Custom unticks it, so here IsExact follows the
  // radio choice.
  const bool Standard = RGIncrement->GetItemIndex() == StandardItem;
  CBSteps->setEnabled(Standard);
  CBExact->setEnabled(Standard);
  CBExact->setChecked(Standard);
  IsExact = Standard;
  ECustom->setEnabled(!Standard);
  if (Standard) {
    // A StepIndex outside the table falls back to the first row.
    if (StepIndex < 0 || StepIndex >= dtNone) StepIndex = 0;
    CBSteps->setCurrentIndex(StepIndex);
  } else {
    // Custom refills the edit from Increment, which still holds the value the dialog opened with.
    ECustom->setText(DaysAndTimeText(Increment));
    ECustom->setFocus();
  }
}

void TAxisIncrement::CBExactClick() {
  IsExact = CBExact->isChecked();
  // Unticking Exact leaves the standard list, because only exact steps are named there.
  if (!IsExact) {
    RGIncrement->SetItemIndex(CustomItem);
    RGIncrementClick();
  }
}

void TAxisIncrement::CBStepsChange() {
  // Index -1, as set by ShowDateTime, and changes made while FUpdating is set are ignored, so only
  // the user's pick sets StepIndex.
  if (!FUpdating && CBSteps->currentIndex() >= 0) StepIndex = CBSteps->currentIndex();
}

double TAxisIncrement::ReadIncrement() const {
  // A number is read from the edit alone; the radio group is hidden in that case.
  if (!IsDateTime) return StrToFloat(ECustom->text().trimmed());
  // A standard step returns the table's value directly, without parsing any text.
  if (RGIncrement->GetItemIndex() == StandardItem && StepIndex >= 0 && StepIndex < dtNone)
    return DateTimeStep[StepIndex];
  return ReadDaysAndTime(ECustom->text());
}

void TAxisIncrement::BOkClick() {
  double Value = 0;
  try {
    Value = ReadIncrement();
  } catch (const EConvertError& Error) {
    // Text that does not convert shows the reason and leaves the dialog open.
    KorShowIncorrect(Error.Message());
    return;
  }
  // A negative, infinite or NaN step would be refused by the axis anyway;
  // saying so here keeps the dialog open for a correction.
  if (!std::isfinite(Value) || Value < 0) {
    KorShowIncorrect(Korconst::KorMsg_AxisIncrementNeg);
    return;
  }
  // Increment changes only on a good value, so Cancel or a refused OK keeps the value the dialog
  // opened with.
  Increment = Value;
  done(mrOk);
}
