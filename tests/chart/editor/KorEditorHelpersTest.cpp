/*
 * Tests the chart editor helpers: yes/no prompts sent through a replaceable message-dialog hook,
 * docking one widget into another with AddFormTo, Escape in a docked dialog reaching its window,
 * forms created over their owner's window, moving items between list widgets, and the standard
 * value formats. The prompt tests swap in a hook that records each request and returns a chosen
 * answer, and a scope guard puts the previous hook back.
 */
#include "chart/editor/KorEditorHelpers.h"

#include "platform/ModalHooks.h"
#include "platform/ScopeGuard.h"

#include <gtest/gtest.h>

#include <QCheckBox>
#include <QCoreApplication>
#include <QDialog>
#include <QKeyEvent>
#include <QListWidget>

namespace {

class KorEditorHelpersTest : public ::testing::Test {
 protected:
  // Gathers item texts in row order, so a whole list can be compared as one QStringList.
  static QStringList Texts(const QListWidget& List) {
    QStringList Result;
    for (int i = 0; i < List.count(); ++i) Result << List.item(i)->text();
    return Result;
  }
};

TEST_F(KorEditorHelpersTest, YesNoDeleteAsksByNameBesideTheControl) {
  QWidget Window;
  Window.move(100, 50);
  TMessageDialogRequest Asked;
  int Answer = mrYes;
  // SetMessageDialogHook returns the hook it replaced. The lambda reads Answer at each call, so
  // changing Answer later sets the reply to the next prompt.
  const TMessageDialogHook Previous = SetMessageDialogHook([&](const TMessageDialogRequest& R) {
    Asked = R;
    return Answer;
  });
  // Put back however the test ends: the hook refers to this test's locals.
  const TScopeGuard Restore([&] { SetMessageDialogHook(Previous); });
  // The expected position is the point 20,30 inside the given control, in screen coordinates.
  EXPECT_TRUE(KorYesNoDelete(QStringLiteral("Series1"), &Window));
  EXPECT_EQ(Asked.Text, "Delete Series1 ?");
  EXPECT_EQ(Asked.Buttons, mbYesNo);
  EXPECT_EQ(Asked.DefaultButton, mbYes);
  ASSERT_TRUE(Asked.Position.has_value());
  EXPECT_EQ(*Asked.Position, Window.mapToGlobal(QPoint(20, 30)));
  Answer = mrNo;
  // With no control the request has no position, and the mrNo answer makes the call return false.
  EXPECT_FALSE(KorYesNo(QStringLiteral("Sure?")));
  EXPECT_FALSE(Asked.Position.has_value());
}

TEST_F(KorEditorHelpersTest, AddFormToDocksNearTheTopEvenForATallForm) {
  QWidget Page;
  Page.resize(200, 100);
  // Hidden first, so the test can check that AddFormTo leaves the page's visibility alone.
  Page.hide();
  int Object = 0;
  QWidget Tall;
  Tall.resize(150, 300);
  // The form is 300 high in a page 100 high, yet the expected position is 4,4.
  AddFormTo(Tall, Page, &Object);
  EXPECT_EQ(Tall.parentWidget(), &Page);
  EXPECT_EQ(Tall.pos(), QPoint(4, 4));
  EXPECT_FALSE(Tall.isHidden());
  EXPECT_TRUE(Page.isHidden());  // the page's own visibility is kept
  EXPECT_EQ(KorFormTag(Tall), &Object);

  QWidget Short;
  Short.resize(150, 96);
  AddFormTo(Short, Page);
  // With 96 of the page's 100 pixels used, the expected top is 2, half the spare height, while the
  // left edge stays at 4.
  EXPECT_EQ(Short.pos(), QPoint(4, 2));
  EXPECT_EQ(KorFormTag(Short), nullptr);
}

TEST_F(KorEditorHelpersTest, EscapeInADockedDialogFormClosesTheWindowNotTheForm) {
  QDialog Window;
  QDialog Docked;
  QCheckBox* Focused = new QCheckBox(&Docked);
  AddFormTo(Docked, Window);
  AddFormTo(Docked, Window);  // docking again adds no second forwarder
  Window.show();
  int Rejected = 0;
  QObject::connect(&Window, &QDialog::rejected, [&] { ++Rejected; });
  QKeyEvent Escape(QEvent::KeyPress, Qt::Key_Escape, Qt::NoModifier);
  // Escape goes to a child of the docked form, not to the form itself.
  QCoreApplication::sendEvent(Focused, &Escape);
  EXPECT_FALSE(Docked.isHidden());
  // Exactly one rejection shows that docking twice left a single forwarder.
  EXPECT_EQ(Rejected, 1);
  EXPECT_FALSE(Window.isVisible());
}

TEST_F(KorEditorHelpersTest, CreateFormCentresOnTheOwnersWindow) {
  QWidget Window;
  Window.setGeometry(100, 100, 400, 300);
  auto* Control = new QWidget(&Window);
  struct Form : QDialog {
    explicit Form(QWidget* Owner) : QDialog(Owner) { resize(100, 60); }
  };
  // The form gets the control's window as its parent, not the control.
  const std::unique_ptr<Form> Created = KorCreateForm<Form>(Control);
  EXPECT_EQ(Created->parentWidget(), &Window);
  EXPECT_EQ(Created->geometry().center(), Window.frameGeometry().center());
  // A null owner gives a form with no parent.
  EXPECT_EQ(KorCreateForm<Form>(nullptr)->parentWidget(), nullptr);
}

TEST_F(KorEditorHelpersTest, MoveListKeepsOrderAndItemData) {
  QListWidget Source;
  QListWidget Target;
  Source.setSelectionMode(QAbstractItemView::MultiSelection);
  for (int i = 0; i < 5; ++i) {
    auto* Item = new QListWidgetItem(QString::number(i), &Source);
    Item->setData(Qt::UserRole, i * 10);
  }
  Target.addItem(QStringLiteral("x"));
  // Selected out of row order, yet the expected result keeps source row order 1, 2, 3.
  Source.item(3)->setSelected(true);
  Source.item(1)->setSelected(true);
  Source.item(2)->setSelected(true);
  MoveList(Source, Target);
  EXPECT_EQ(Texts(Target), QStringList({"x", "1", "2", "3"}));
  // Item "3" still carries its UserRole value of 30 after the move.
  EXPECT_EQ(Target.item(3)->data(Qt::UserRole).toInt(), 30);
  EXPECT_EQ(Texts(Source), QStringList({"0", "4"}));
  MoveListAll(Source, Target);
  EXPECT_EQ(Source.count(), 0);
  // MoveListAll appends after the four items already in the target.
  EXPECT_EQ(Texts(Target).mid(4), QStringList({"0", "4"}));
}

TEST_F(KorEditorHelpersTest, StandardValueFormatsAreAppendedInOrder) {
  QStringList Formats{QStringLiteral("mine")};
  AddDefaultValueFormats(Formats);
  // Nine standard formats are appended after the existing entry.
  ASSERT_EQ(Formats.size(), 10);
  EXPECT_EQ(Formats[1], "#,##0.###");
  EXPECT_EQ(Formats[6], "#,##0.00;(#,##0.00)");
  EXPECT_EQ(Formats[8], "#.0 \"x10\" E+0");
  EXPECT_EQ(Formats[9], "#.# x10E-#");
}

}  // namespace
