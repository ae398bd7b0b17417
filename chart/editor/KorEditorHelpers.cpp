/*
 * Helpers shared by the editor pages: placing dialogs, widening dialogs, combo boxes and line
 * edits to fit their text, number text for editing, confirmations, drawing an edge, and docking
 * forms into pages. A docked form keeps its object in a dynamic property. A dialog docked this way
 * gets an event filter that passes plain Escape on to the window holding it. The rest adds tabs
 * and up-down edits, fills format lists, loads arrow bitmaps and moves list items.
 */
#include "chart/editor/KorEditorHelpers.h"

#include "chart/core/KorProcs.h"
#include "chart/core/Korconst.h"

#include "platform/FormatSettings.h"
#include "platform/ModalHooks.h"
#include "platform/QtGuard.h"
#include "platform/TBitmap.h"
#include "platform/TCanvas.h"
#include "platform/TEditUpDown.h"
#include "platform/TFormBuilder.h"
#include "platform/TPen.h"
#include "platform/TRect.h"
#include "platform/TUpDown.h"

#include <QCloseEvent>
#include <QComboBox>
#include <QCoreApplication>
#include <QDialog>
#include <QFontMetrics>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QLineEdit>
#include <QListWidget>
#include <QScreen>
#include <QStyle>
#include <QStyleOptionFrame>
#include <QTabWidget>
#include <QVariant>

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdlib>

namespace {

// The dynamic property that holds a docked form's object.
constexpr char TagProperty[] = "KorFormTag";
// Marks a form that already has the Escape filter, so docking it again installs no second one.
constexpr char EscapeFilterProperty[] = "KorDockedEscape";
// Pixels a line edit keeps free on each side of its text.
constexpr int TextSideMargin = 4;

// A dialog form docked in a page would take Escape as its own Cancel and
// hide itself, leaving the page empty; Escape belongs to the window that
// holds the page.
class TDockedEscapeFilter : public QObject {
 public:
  using QObject::QObject;

 protected:
  // Only an unmodified Escape press is taken. A form that is its own window keeps it; otherwise a
  // fresh Escape press goes to the top window and the original is consumed.
  bool eventFilter(QObject* Watched, QEvent* Event) override {
    if (Event->type() != QEvent::KeyPress) return false;
    const auto* Key = static_cast<QKeyEvent*>(Event);
    if (Key->key() != Qt::Key_Escape || Key->modifiers() != Qt::NoModifier) return false;
    QWidget* Top = static_cast<QWidget*>(Watched)->window();
    if (Top == Watched) return false;
    QKeyEvent Forwarded(QEvent::KeyPress, Qt::Key_Escape, Qt::NoModifier);
    QCoreApplication::sendEvent(Top, &Forwarded);
    return true;
  }
};

}  // namespace

void KorPrepareForm(QDialog& Form, QWidget* Owner) {
  Form.setWindowFlags(Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint);
  Form.setSizeGripEnabled(false);
  QRect Area;
  if (Owner != nullptr)
    Area = Owner->window()->frameGeometry();
  else if (const QScreen* Screen = QGuiApplication::primaryScreen())
    Area = Screen->availableGeometry();
  // With neither an owner nor a primary screen the area stays invalid and the form keeps its
  // place; otherwise its frame is centred on the area at its current size.
  if (!Area.isValid()) return;
  QRect Placed = Form.frameGeometry();
  Placed.moveCenter(Area.center());
  Form.move(Placed.topLeft());
}

int KorCaptionWidth(const QWidget& Window) {
  QFont Font = Window.font();
  Font.setBold(true);
  // Example: a title 200 pixels wide with a 30-pixel bar needs 200 + 5 × 30 = 350.
  const int Bar = Window.style()->pixelMetric(QStyle::PM_TitleBarHeight, nullptr, &Window);
  // The icon at the left and three buttons at the right are about as wide
  // as the bar is high; a margin of half that at either end.
  return QFontMetrics(Font).horizontalAdvance(Window.windowTitle()) + 5 * Bar;
}

int KorFitCaption(QDialog& Dialog) {
  int Wanted = KorCaptionWidth(Dialog);
  if (const QScreen* Screen = Dialog.screen()) {
    // Frame is what the window border adds, so the whole framed dialog fits the available width.
    const int Frame = Dialog.frameGeometry().width() - Dialog.width();
    Wanted = std::min(Wanted, Screen->availableGeometry().width() - Frame);
  }
  const int Grown = Wanted - Dialog.width();
  if (Grown <= 0) return 0;
  const QPoint Centre = Dialog.frameGeometry().center();
  // setFixedWidth also pins the minimum and maximum width, keeping the dialog at one size.
  Dialog.setFixedWidth(Wanted);
  QRect Placed = Dialog.frameGeometry();
  Placed.moveCenter(Centre);
  if (const QScreen* Screen = Dialog.screen()) {
    const QRect Area = Screen->availableGeometry();
    // Left is at least the area's left and at most where the right edge meets the area's; the max
    // keeps that bound valid for a frame wider than the area.
    Placed.moveLeft(std::clamp(Placed.left(), Area.left(),
                               std::max(Area.left(), Area.right() + 1 - Placed.width())));
  }
  Dialog.move(Placed.topLeft());
  return Grown;
}

QString KorEditableNumber(double Value) {
  if (!std::isfinite(Value)) return FloatToStr(Value);
  char Digits[64];
  // to_chars without a format gives the shortest text that reads back as Value, possibly with an
  // exponent; 64 characters are more than any double needs.
  const std::to_chars_result End = std::to_chars(std::begin(Digits), std::end(Digits), Value);
  QString Text = QString::fromLatin1(Digits, static_cast<int>(End.ptr - Digits));
  // Only the point changes: 0.1 gives "0.1", then "0,1" where the separator is a comma.
  Text.replace(u'.', CurrentFormatSettings().DecimalSeparator);
  return Text;
}

int KorFitComboWidth(QComboBox& Combo, int MaxRight) {
  int Wanted = Combo.sizeHint().width();
  // Example: a combo at x 10, 100 wide, hinting 150 with MaxRight 200 gets min(150, 190) = 150 and
  // grows 50; siblings starting at x 110 or further right move 50.
  if (MaxRight >= 0) Wanted = std::min(Wanted, MaxRight - Combo.x());
  const int Grown = Wanted - Combo.width();
  if (Grown <= 0) return 0;
  const int Right = Combo.x() + Combo.width();
  if (QWidget* Parent = Combo.parentWidget())
    for (QWidget* Sibling : Parent->findChildren<QWidget*>(Qt::FindDirectChildrenOnly))
      if (Sibling != &Combo && Sibling->x() >= Right)
        Sibling->move(Sibling->x() + Grown, Sibling->y());
  Combo.resize(Wanted, Combo.height());
  return Grown;
}

int KorShowWholeText(QLineEdit& Edit, const QString& Text, int MaxGrowth) {
  Edit.setText(Text);
  // The frame and the line edit's own side margins around the text.
  QStyleOptionFrame Option;
  Option.initFrom(&Edit);
  const QSize Wanted = Edit.style()->sizeFromContents(
      QStyle::CT_LineEdit, &Option,
      QSize(Edit.fontMetrics().horizontalAdvance(Text) + 2 * TextSideMargin, Edit.height()), &Edit);
  // Growth stays between 0 and MaxGrowth, so the edit never shrinks, and a negative MaxGrowth
  // means no growth.
  const int Grown = std::clamp(Wanted.width() - Edit.width(), 0, std::max(MaxGrowth, 0));
  Edit.resize(Edit.width() + Grown, Edit.height());
  // A long number scrolled to its end hides its sign and its point.
  Edit.setCursorPosition(0);
  return Grown;
}

bool KorYesNo(const QString& Message, QWidget* Control) {
  std::optional<QPoint> Position;
  if (Control != nullptr) Position = Control->mapToGlobal(QPoint(20, 30));
  return ConfirmYesNo(Message, QString(), Position, Control);
}

bool KorYesNoDelete(const QString& Name, QWidget* Control) {
  return KorYesNo(Format(Korconst::KorMsg_SureToDelete, {Name}), Control);
}

void ShowControls(bool Visible, std::initializer_list<QWidget*> Controls) {
  for (QWidget* Control : Controls)
    if (Control != nullptr) Control->setVisible(Visible);
}

void KorDrawEdge(TCanvas& Canvas, const TRect& R, TColor TopLeft, TColor BottomRight) {
  Canvas.GetPen().SetStyle(psSolid);
  Canvas.GetPen().SetWidth(1);
  Canvas.GetPen().SetColor(TopLeft);
  // One path from bottom-left up and along the top, then, in the second colour, down the right
  // side and back along the bottom, at Right - 1 and Bottom - 1.
  Canvas.MoveTo(R.Left, R.Bottom - 1);
  Canvas.LineTo(R.Left, R.Top);
  Canvas.LineTo(R.Right - 1, R.Top);
  Canvas.GetPen().SetColor(BottomRight);
  Canvas.LineTo(R.Right - 1, R.Bottom - 1);
  Canvas.LineTo(R.Left - 1, R.Bottom - 1);
}

void KorGuardedEdit(const std::function<void()>& Edit, const std::function<void()>& Restore) {
  // Restore runs only when RunGuarded reports that Edit failed.
  if (!RunGuarded(Edit)) RunGuarded(Restore);
}

bool KorTypedInt(const QLineEdit& Edit, int& Value) {
  bool Ok = false;
  // Surrounding spaces are ignored; on failure Value is still overwritten, with 0 from toInt.
  Value = Edit.text().trimmed().toInt(&Ok);
  return Ok;
}

TEditUpDown* AddUpDownEdit(QWidget& Parent, const QString& Name, const QString& UpDownName,
                           const QRect& Bounds, int Min, int Max, int Step, const QString& Text) {
  auto* Edit = TFormBuilder::AddTo<TEditUpDown>(Parent, Name, Text, Bounds.left(), Bounds.top(),
                                                Bounds.width(), Bounds.height());
  if (!UpDownName.isEmpty()) Edit->GetUpDown()->setObjectName(UpDownName);
  Edit->GetUpDown()->SetIncrement(Step);
  Edit->SetMin(Min);
  Edit->SetMax(Max);
  return Edit;
}

QWidget* AddNamedTab(QTabWidget& Pages, const QString& Name, const QString& Caption) {
  auto* Tab = new QWidget(&Pages);
  Tab->setObjectName(Name);
  Pages.addTab(Tab, Caption);
  return Tab;
}

void AddFormTo(QWidget& Form, QWidget& Parent, void* Object) {
  // Qt::Widget drops the window flags so the form shows inside Parent; the copied palette and
  // background role match the page.
  Form.setParent(&Parent, Qt::Widget);
  Form.setPalette(Parent.palette());
  Form.setBackgroundRole(Parent.backgroundRole());
  Form.setProperty(TagProperty, QVariant::fromValue(Object));
  // Only dialog forms get the filter, once per form; the filter is the form's child and goes with
  // it.
  if (qobject_cast<QDialog*>(&Form) != nullptr && !Form.property(EscapeFilterProperty).toBool()) {
    Form.installEventFilter(new TDockedEscapeFilter(&Form));
    Form.setProperty(EscapeFilterProperty, true);
  }
  // The page may be on a hidden tab; its size is what counts.
  const bool ParentHidden = Parent.isHidden();
  Parent.setHidden(false);
  // Example: a page 300 high and a form 296 high give top 2; a form 200 high gives min(4, 50) = 4.
  const int Top = std::min(4, std::abs(Parent.height() - Form.height()) / 2);
  Form.move(4, Top);
  Form.show();
  Parent.setHidden(ParentHidden);
}

void* KorFormTag(const QWidget& Form) {
  return Form.property(TagProperty).value<void*>();
}

void AddObjectFormTo(QWidget& Form, QWidget& Parent, TPersistent* Object) {
  AddFormTo(Form, Parent, static_cast<void*>(Object));
}

TPersistent* KorFormObject(const QWidget& Form) {
  // Valid only for forms docked with AddObjectFormTo, whose tag came from a TPersistent pointer.
  return static_cast<TPersistent*>(KorFormTag(Form));
}

bool KorFormCloseQuery(QWidget& Form) {
  QCloseEvent Query;
  // The event goes straight to the form's handlers and close() is not called, so nothing hides; a
  // new QCloseEvent starts accepted, so a form that does not ignore it agrees.
  QCoreApplication::sendEvent(&Form, &Query);
  return Query.isAccepted();
}

void AddDefaultValueFormats(QStringList& Strings) {
  Strings << QStringLiteral("#,##0.###") << QStringLiteral("0") << QStringLiteral("0.0")
          << QStringLiteral("0.#") << QStringLiteral("#.#") << QStringLiteral("#,##0.00;(#,##0.00)")
          << QStringLiteral("00e-0") << QStringLiteral("#.0 \"x10\" E+0")
          << QStringLiteral("#.# x10E-#");
}

// The arrows live in the editor library's resource file; a static library
// must register it explicitly.
static void InitArrowResources() {
  static const bool Registered = [] {
    // The static's initialiser runs once per process, so the resource is registered once however
    // often arrows load.
    Q_INIT_RESOURCE(KorSelectList);
    return true;
  }();
  (void)Registered;
}

void KorLoadArrowBitmaps(TBitmap& Up, TBitmap& Down) {
  InitArrowResources();
  KorLoadBitmap(Up, QStringLiteral("KorArrowUp"), QString());
  KorLoadBitmap(Down, QStringLiteral("KorArrowDown"), QString());
}

void MoveList(QListWidget& Source, QListWidget& Target) {
  for (int Row = 0; Row < Source.count();) {
    // Row stays put after a take, since the next item moves into it.
    if (Source.item(Row)->isSelected())
      Target.addItem(Source.takeItem(Row));
    else
      ++Row;
  }
}

// Always takes the first row, so items reach Target in their order.
void MoveListAll(QListWidget& Source, QListWidget& Target) {
  while (Source.count() > 0) Target.addItem(Source.takeItem(0));
}
