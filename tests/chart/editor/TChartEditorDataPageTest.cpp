/*
 * Tests the chart editor's data page on a chart holding bar series A and line series B. Message
 * boxes are redirected into the Messages vector, and the page is shown on its own. The tests check
 * that the toggle buttons drive grid columns, that a right press enables only the point items
 * fitting the cell under it, and that the row and font items act on the grid. A parameterised
 * suite then scrolls a large chart in ten ways, each of which must reach and show the last row or
 * column. Columns are located by the value list they show rather than by a fixed index.
 */
#include "chart/editor/TChartEditorDataPage.h"

#include "chart/core/TChartSeries.h"
#include "chart/editor/TChartEditor.h"
#include "chart/editor/TChartGrid.h"
#include "chart/editor/TChartGridNavigator.h"
#include "chart/editor/TKorNavButton.h"
#include "chart/series/RegisterSeriesTypes.h"
#include "chart/series/TBarSeries.h"
#include "chart/series/TLineSeries.h"
#include "platform/MessageBox.h"
#include "platform/TCanvas.h"
#include "platform/TFont.h"
#include "tests/chart/editor/EditorFixture.h"
#include "tests/support/ModalScript.h"

#include <QAction>
#include <QApplication>
#include <QMenu>
#include <QMouseEvent>
#include <QScrollBar>
#include <QTest>
#include <QToolButton>
#include <QWheelEvent>

#include <functional>
#include <stdexcept>
#include <string>
#include <vector>

namespace {

// This is a global because the message hook is a plain function pointer with no context to carry.
// Each SetUp clears it.
std::vector<std::string> Messages;

void RecordMessage(const std::string& Text) {
  Messages.push_back(Text);
}

// Chart1 with a red bar series A (X 10, 20, 30; point 2 yellow) and a
// line series B with one point; the page on its own, shown for Chart1.
class TChartEditorDataPageTest : public EditorFixture {
 protected:
  void SetUp() override {
    EditorFixture::SetUp();
    Messages.clear();
    // The previous hook is kept and put back in TearDown, so later tests get their own hook back.
    PreviousMessageHook = SetMessageBoxHook(&RecordMessage);
    RegisterSeriesTypes();
    Chart.AddSeries(A);
    // A gets X 10, 20, 30 with Y 1, 2, 3; B gets a single point at X 0.
    for (int I = 1; I <= 3; ++I) A->AddXY(I * 10, I);
    A->SetSeriesColor(clRed);
    // Point index 2 gets its own yellow, which GoTo(A, 2) relies on later.
    A->SetValueColor(2, clYellow);
    Chart.AddSeries(B);
    B->AddXY(0, 5);
  }
  void TearDown() override {
    SetMessageBoxHook(PreviousMessageHook);
    EditorFixture::TearDown();
  }

  void ShowPage() {
    Page.SetChart(&Chart);
    Page.resize(500, 200);
    Page.show();
  }
  // Returns -1 when no column shows the list; the toggle test uses this to see that an X column is
  // hidden.
  int ColumnOf(const TChartValueList& List) const {
    for (int C = 0; C < Page.ChartGrid1->GetColCount(); ++C)
      if (Page.ChartGrid1->ValueListOfColumn(C) == &List) return C;
    return -1;
  }
  void GoTo(const TChartSeries* S, int Point) {
    Page.ChartGrid1->MoveTo(ColumnOf(S->GetYValues()), Page.ChartGrid1->FirstDataRow() + Point);
    // The popup handler is called directly so the items' enabled state is refreshed without
    // opening the menu.
    Page.PopupDataPopup();
  }
  // Enabled point items as "EDM" (edit, default colour, null), '-' when off.
  std::string PointItems() const {
    std::string Result;
    // Each letter is the first character of the action's object name, taken in the fixed order
    // edit colour, default colour, make null.
    for (const QAction* Item : {Page.EditColor1, Page.DefaultColor1, Page.MakeNull1})
      Result += Item->isEnabled() ? Item->objectName().at(0).toLatin1() : '-';
    return Result;
  }

  TChartEditorDataPage Page;
  // Member initialisers run before SetUp, so both series exist by the time AddSeries is called.
  TChartSeries* A = new TBarSeries(&Chart);  // the chart frees its series
  TChartSeries* B = new TLineSeries(&Chart);
  MessageBoxHook PreviousMessageHook = nullptr;
};

TEST_F(TChartEditorDataPageTest, TheEditorsDataTabShowsThePageBoundToTheChart) {
  // The data page has to be registered before the editor is built, otherwise the editor has no
  // data tab to open.
  RegisterDataEditorPage();
  TChartEditor Editor{nullptr};
  Editor.SetChart(&Chart);
  Editor.SetDefaultTab(cetSeriesData);
  ModalScript Script;
  Script.AnswerForm([this](QDialog& Dialog) {
    // Without a meta-object of its own the page is found by name.
    auto* P = dynamic_cast<TChartEditorDataPage*>(
        Dialog.findChild<QWidget*>(QStringLiteral("TChartEditorDataPage")));
    EXPECT_TRUE(P != nullptr && P->isVisible());
    if (P == nullptr) return static_cast<int>(mrOk);
    EXPECT_EQ(P->ChartGrid1->GetChart(), &Chart);
    // The colour column is on because A has a point colour of its own.
    EXPECT_TRUE(P->ChartGrid1->GetShowColors());  // A has a colour of its own
    EXPECT_TRUE(P->SBGridCol->isChecked() && P->SBGridText->isChecked());
    EXPECT_TRUE(P->SBGridX->isEnabled() && P->SBGridX->isChecked());
    EXPECT_FALSE(P->SBGrid3D->isEnabled());
    return static_cast<int>(mrOk);
  });
  Editor.Execute();
}

TEST_F(TChartEditorDataPageTest, TogglesDriveTheGridAndFollowItOnEachShow) {
  ShowPage();
  TChartGrid& Grid = *Page.ChartGrid1;
  // Each click turns a default-on toggle off: labels, colours and then the X columns.
  Page.SBGridText->click();
  Page.SBGridCol->click();
  Page.SBGridX->click();
  EXPECT_FALSE(Grid.GetShowLabels());
  EXPECT_FALSE(Grid.GetShowColors());
  EXPECT_EQ(ColumnOf(A->GetXValues()), -1);
  // Turning X back on gives every series an X column, which puts B's at index 3.
  Page.SBGridX->click();
  EXPECT_EQ(ColumnOf(B->GetXValues()), 3);  // every series gets its X column

  Grid.SetShowLabels(true);
  Page.hide();
  // Showing the page again reads the buttons back from the grid. Colours come back checked, even
  // though the button was turned off, because A has colours of its own.
  Page.show();
  EXPECT_TRUE(Page.SBGridText->isChecked());
  EXPECT_TRUE(Page.SBGridCol->isChecked());  // A's own colours switch them on again

  // B (X 0, no colours) first: no X values to switch.
  Chart.ExchangeSeries(0, 1);
  // With B first and the colours switched off in the grid, the next show leaves the colour button
  // unchecked.
  Grid.SetShowColors(false);
  Page.hide();
  Page.show();
  EXPECT_FALSE(Page.SBGridX->isEnabled());
  EXPECT_FALSE(Page.SBGridCol->isChecked());
}

TEST_F(TChartEditorDataPageTest, RightPressPopsUpPointItemsForTheCellUnderIt) {
  ShowPage();
  TChartGrid& Grid = *Page.ChartGrid1;
  const TRect Cell = Grid.CellRect(ColumnOf(A->GetYValues()), Grid.FirstDataRow());
  // A real right press at the centre of A's first Y cell moves the grid's column there and pops up
  // the menu.
  const QPointF At((Cell.Left + Cell.Right) / 2, (Cell.Top + Cell.Bottom) / 2);
  QMouseEvent Press(QEvent::MouseButtonPress, At, Grid.GetWidget()->mapToGlobal(At),
                    Qt::RightButton, Qt::RightButton, Qt::NoModifier);
  QApplication::sendEvent(Grid.GetWidget(), &Press);
  EXPECT_EQ(Grid.GetCol(), ColumnOf(A->GetYValues()));
  EXPECT_TRUE(Page.PopupData->isVisible());
  // The popup is hidden by hand so the test can go on without a menu left open.
  Page.PopupData->hide();
  // A plain point can be edited and made null but has no own colour to reset. Once it is null,
  // make-null turns off and default colour turns on.
  EXPECT_EQ(PointItems(), "E-M");
  Page.MakeNullClick();
  EXPECT_TRUE(A->IsNull(0));
  EXPECT_TRUE(A->GetManualData());
  Page.PopupDataPopup();
  EXPECT_EQ(PointItems(), "ED-");
  Page.DefaultColorClick();
  EXPECT_EQ(A->GetOwnColor(0), clDefault);

  GoTo(A, 2);
  // The yellow point has its own colour, so all three items are enabled. The scripted blue then
  // replaces that colour.
  EXPECT_EQ(PointItems(), "EDM");  // yellow of its own
  ModalScript Script;
  Script.AnswerColor(true, clBlue);
  Page.EditColorClick();
  EXPECT_EQ(A->GetOwnColor(2), clBlue);
  GoTo(B, 0);
  EXPECT_EQ(PointItems(), "--M");  // the colours column is A's
  GoTo(B, 1);
  // A row where B has no point enables nothing.
  EXPECT_EQ(PointItems(), "---");  // B has no point there
}

TEST_F(TChartEditorDataPageTest, RowAndFontItemsActOnTheGrid) {
  ShowPage();
  TChartGrid& Grid = *Page.ChartGrid1;
  GoTo(B, 0);
  const int Rows = Grid.GetRowCount();
  // Appending a row fills B up to the new row, taking it from 1 point to 4. Deleting that row
  // takes B back to 3 and leaves A's 3 points alone.
  Page.AppendRowClick();
  EXPECT_EQ(Grid.GetRowCount(), Rows + 1);
  EXPECT_EQ(B->Count(), 4);  // filled up to the new row
  Page.DeleteRowClick();
  EXPECT_EQ(B->Count(), 3);
  EXPECT_EQ(A->Count(), 3);  // A has no fourth point

  ModalScript Script;
  // Three answers are consumed in order: accept size 20, reject size 4, and throw.
  Script.AnswerFont([](TFont& F) { return F.SetSize(20), true; });
  Script.AnswerFont([](TFont& F) { return F.SetSize(4), false; });
  Script.AnswerFont([](TFont&) -> bool { throw std::runtime_error("no fonts"); });
  Page.TextFontClick();
  TCanvas& Canvas = Grid.GetCanvas();
  // The expected row height is the text height of "W" plus 2. It becomes both the default height
  // and the height of every existing row.
  const int Height = Canvas.TextHeight(QStringLiteral("W")) + 2;
  EXPECT_EQ(Canvas.GetFont().GetSize(), 20);
  EXPECT_GT(Height, 20);
  EXPECT_EQ(Grid.GetDefaultRowHeight(), Height);
  for (int R = 0; R < Grid.GetRowCount(); ++R) EXPECT_EQ(Grid.GetRowHeight(R), Height) << R;
  Page.TextFontClick();  // cancelled
  EXPECT_EQ(Canvas.GetFont().GetSize(), 20);
  // A failing item is shown as a message, not thrown out of the menu.
  Page.TextFont1->trigger();
  ASSERT_EQ(Messages.size(), 1u);
  EXPECT_NE(Messages[0].find("no fonts"), std::string::npos);
}

// A raw chart of many scans: more rows and series columns than the page
// shows at once. Every way a user scrolls reaches the last row or the
// last column, and it is then in view.
struct ScrollWay {
  // Name becomes the suffix of the instantiated test's name.
  const char* Name;
  bool Rows;  // else columns
  std::function<void(TChartEditorDataPage&)> Act;
};

void PressUntilStill(QWidget& Target, Qt::Key Key, Qt::KeyboardModifiers Modifiers,
                     const std::function<int()>& Where) {
  // The loop stops once a press no longer changes Where. The 1000 cap keeps a key that never
  // settles from hanging the test.
  for (int Press = 0; Press < 1000; ++Press) {
    const int Before = Where();
    QTest::keyClick(&Target, Key, Modifiers);
    if (Where() == Before) return;
  }
}

void WheelUntilStill(TChartGrid& Grid, Qt::KeyboardModifiers Modifiers) {
  QWidget& Host = *Grid.GetWidget();
  const QPointF At(Host.width() / 2, Host.height() / 2);
  for (int Notch = 0; Notch < 1000; ++Notch) {
    // The sum of top row and left column changes when either axis scrolls. A -120 vertical delta
    // is one notch downward, and the Shift variant is expected to move columns.
    const int Before = Grid.GetTopRow() + Grid.GetLeftCol();
    QWheelEvent Turn(At, Host.mapToGlobal(At), QPoint(), QPoint(0, -120), Qt::NoButton, Modifiers,
                     Qt::NoScrollPhase, false);
    QApplication::sendEvent(&Host, &Turn);
    if (Grid.GetTopRow() + Grid.GetLeftCol() == Before) return;
  }
}

// Clicks the bar's trough before its far arrow until it moves no more.
void ClickTroughUntilStill(QScrollBar& Bar) {
  const bool Vertical = Bar.orientation() == Qt::Vertical;
  const int Inset = 2 * (Vertical ? Bar.width() : Bar.height());
  const QPoint At = Vertical ? QPoint(Bar.width() / 2, Bar.height() - Inset)
                             : QPoint(Bar.width() - Inset, Bar.height() / 2);
  // Each click in the trough pages the bar onward until its value stops changing at the far end.
  for (int Click = 0; Click < 1000; ++Click) {
    const int Before = Bar.value();
    QTest::mouseClick(&Bar, Qt::LeftButton, Qt::NoModifier, At);
    if (Bar.value() == Before) return;
  }
}

class DataPageScrollTest : public TChartEditorDataPageTest,
                           public ::testing::WithParamInterface<ScrollWay> {
 protected:
  // Twelve scans of 60 points each, added to A and B, give more rows and series columns than the
  // 600 x 400 page can show.
  static constexpr int Scans = 12;
  static constexpr int Points = 60;

  void SetUp() override {
    TChartEditorDataPageTest::SetUp();
    for (int Scan = 0; Scan < Scans; ++Scan) {
      auto* S = new TLineSeries(&Chart);
      S->SetTitle(QStringLiteral("Scan %1").arg(Scan + 1));
      // The X values step by 0.01 from 5.9. The Y values are offset by the scan number so each
      // column holds distinct data.
      for (int I = 0; I < Points; ++I) S->AddXY(5.9 + I * 0.01, Scan + I * 0.001);
      Chart.AddSeries(S);
    }
    ShowPage();
    // The resize comes after the page is shown, so the grid lays itself out again at the larger
    // size.
    Page.resize(600, 400);
  }
};

TEST_P(DataPageScrollTest, ReachesTheLastRowOrColumnAndShowsIt) {
  TChartGrid& Grid = *Page.ChartGrid1;
  const int LastRow = Grid.GetRowCount() - 1;
  const int LastCol = Grid.GetColCount() - 1;
  // The grid must have more rows than a scan has points.
  ASSERT_GT(LastRow, Grid.FirstDataRow() + Points - 2);
  // Nowhere near everything fits: both bars are there to use.
  ASSERT_GT(Grid.CellRect(1, LastRow).Top, Grid.GetHeight());
  ASSERT_TRUE(Grid.GetVertScrollBar()->isVisible());
  ASSERT_TRUE(Grid.GetHorzScrollBar()->isVisible());

  GetParam().Act(Page);

  // Row ways keep the cursor's column and check the last row. Column ways keep the cursor's row
  // and check the last column.
  const int Col = GetParam().Rows ? Grid.GetCol() : LastCol;
  const int Row = GetParam().Rows ? LastRow : Grid.GetRow();
  const TRect Cell = Grid.CellRect(Col, Row);
  // A cell scrolled out of view reports no width.
  EXPECT_GT(Cell.Right, Cell.Left) << "scrolled out";
  if (GetParam().Rows) {
    EXPECT_LE(Cell.Bottom, Grid.GetCellAreaHeight());
    EXPECT_EQ(Grid.GetVertScrollBar()->value(), Grid.GetVertScrollBar()->maximum());
  } else {
    EXPECT_LE(Cell.Right, Grid.GetCellAreaWidth());
    EXPECT_EQ(Grid.GetHorzScrollBar()->value(), Grid.GetHorzScrollBar()->maximum());
  }
  // What shows under the fixed row is the row scrolled to.
  int ShownCol = 0;
  int ShownRow = 0;
  // A hit test one pixel inside the cell's top-left corner must land on that same cell, so the
  // fixed row cannot be hiding it.
  ASSERT_TRUE(Grid.MouseToCell(Cell.Left + 1, Cell.Top + 1, ShownCol, ShownRow));
  EXPECT_EQ(ShownCol, Col);
  EXPECT_EQ(ShownRow, Row);
}

// Keeps the parameter lambdas short.
TChartGrid& GridOf(TChartEditorDataPage& Page) {
  return *Page.ChartGrid1;
}

INSTANTIATE_TEST_SUITE_P(
    EveryWay, DataPageScrollTest,
    ::testing::Values(
        ScrollWay{
            "VerticalBar", true,
            [](TChartEditorDataPage& P) { ClickTroughUntilStill(*GridOf(P).GetVertScrollBar()); }},
        ScrollWay{"Wheel", true,
                  [](TChartEditorDataPage& P) { WheelUntilStill(GridOf(P), Qt::NoModifier); }},
        ScrollWay{"DownKey", true,
                  [](TChartEditorDataPage& P) {
                    TChartGrid& G = GridOf(P);
                    // Down on the last row adds a row, so no further.
                    while (G.GetRow() < G.GetRowCount() - 1)
                      QTest::keyClick(G.GetWidget(), Qt::Key_Down);
                  }},
        ScrollWay{"PageDown", true,
                  [](TChartEditorDataPage& P) {
                    TChartGrid& G = GridOf(P);
                    PressUntilStill(*G.GetWidget(), Qt::Key_PageDown, Qt::NoModifier,
                                    [&G] { return G.GetRow(); });
                  }},
        ScrollWay{"CtrlEnd", true,
                  [](TChartEditorDataPage& P) {
                    // A single Ctrl+End press has to be enough.
                    QTest::keyClick(GridOf(P).GetWidget(), Qt::Key_End, Qt::ControlModifier);
                  }},
        ScrollWay{"NavigatorLast", true,
                  [](TChartEditorDataPage& P) {
                    // One click on the navigator's Last button has to be enough.
                    QTest::mouseClick(P.ChartGridNavigator1->GetButton(nbLast)->GetWidget(),
                                      Qt::LeftButton);
                  }},
        ScrollWay{
            "HorizontalBar", false,
            [](TChartEditorDataPage& P) { ClickTroughUntilStill(*GridOf(P).GetHorzScrollBar()); }},
        ScrollWay{"ShiftWheel", false,
                  [](TChartEditorDataPage& P) { WheelUntilStill(GridOf(P), Qt::ShiftModifier); }},
        ScrollWay{"RightKey", false,
                  [](TChartEditorDataPage& P) {
                    TChartGrid& G = GridOf(P);
                    PressUntilStill(*G.GetWidget(), Qt::Key_Right, Qt::NoModifier,
                                    [&G] { return G.GetCol(); });
                  }},
        ScrollWay{
            "EndKey", false,
            [](TChartEditorDataPage& P) { QTest::keyClick(GridOf(P).GetWidget(), Qt::Key_End); }}),
    [](const ::testing::TestParamInfo<ScrollWay>& Info) { return std::string(Info.param.Name); });

}  // namespace
