/*
 * Tests the chart legend on a 400 by 300 flat chart: it chooses its style from the series and
 * check boxes, splits handler texts into columns, lays itself out and shrinks the plot rectangle,
 * maps clicks to items, toggles series through check boxes, draws symbols and dividing lines,
 * publishes its properties, and scrolls entries with the wheel. The fixture adds series that the
 * chart owns and lays out the legend alone on a chosen plot rectangle. Expected values are built
 * from the item height and shape bounds read after a frame, not from fixed pixel counts. Because
 * of this, font metrics do not have to be hard-coded.
 */
#include "chart/core/TChartLegend.h"

#include "chart/core/KorEngine.h"
#include "chart/core/KorException.h"
#include "chart/core/TCanvas3D.h"
#include "chart/core/TChart.h"
#include "chart/core/TChartAxis.h"
#include "chart/core/TChartHiddenPen.h"
#include "chart/core/TChartLegendGradient.h"
#include "chart/core/TChartSeries.h"
#include "chart/core/TKorFont.h"
#include "chart/core/TKorShadow.h"
#include "chart/core/TLegendItem.h"
#include "chart/core/TLegendItems.h"
#include "chart/core/TLegendSymbol.h"
#include "chart/core/TLegendTitle.h"

#include "platform/Rounding.h"
#include "platform/TBitmap.h"
#include "platform/TCanvas.h"
#include "tests/platform/PixelProbe.h"
#include "tests/support/TestSupport.h"

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QStringList>
#include <QWheelEvent>
#include <QWidget>

#include <vector>

namespace {

// The column separator as a QString, so handler texts can be built by concatenating it with
// literals.
const QString Separator(KorColumnSeparator);

// A 400 x 300 chart without 3D, its legend in DejaVu Sans; layout checks
// read the legend's and the chart's state after a frame.
class TChartLegendTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // TearDown turns text antialiasing back on, so later tests start from the default state again.
    SetTextAntialiasing(false);
    Chart.SetBounds(0, 0, 400, 300);
    Chart.SetView3D(false);
    // The items and the title use the same font family, so the measured widths and heights come
    // from one set of metrics.
    Legend().GetFont().SetName(QStringLiteral("DejaVu Sans"));
    Legend().GetTitle().GetFont().SetName(QStringLiteral("DejaVu Sans"));
  }
  void TearDown() override { SetTextAntialiasing(true); }

  TChartLegend& Legend() { return Chart.GetLegend(); }

  // Values run 1..Points and are labelled P0..P(Points-1). For example, Points = 3 gives the
  // values 1, 2, 3 labelled P0, P1, P2, which the formatting tests read back.
  TChartSeries* AddSeries(const QString& Title, int Points = 3, TColor Color = clRed) {
    auto* S = new TChartSeries(nullptr);  // the chart frees its series
    S->SetTitle(Title);
    S->SetSeriesColor(Color);
    for (int I = 0; I < Points; ++I) S->Add(I + 1, QStringLiteral("P%1").arg(I));
    // The series is attached only after its values are added. The legend lists series in the order
    // this helper was called, which is why A is the first legend series in several tests.
    S->SetParentChart(&Chart);
    return S;
  }

  // A frame sets up the surface; then the legend alone is laid out and
  // drawn on the chart rectangle Plot.
  void LayOut(const TRect& Plot) {
    Chart.Draw();
    // This overrides the rectangle that the frame computed. ReCalcWidthHeight then derives the
    // chart's size from it, so DrawLegend lays out against exactly Plot and may shrink it.
    Chart.SetPlotRect(Plot);
    Chart.ReCalcWidthHeight();
    Legend().DrawLegend();
  }

  int SpaceWidth() {
    TCanvas3D& C = Chart.GetPanelCanvas();
    // The font is assigned first, so the space is measured in the legend's font and not in
    // whatever the canvas held.
    C.AssignFont(Legend().GetFont());
    return C.TextWidth(QStringLiteral(" "));
  }

  // Fixed text columns and a 20 pixel symbol: one horizontal item is then
  // this wide (symbol + texts + 8).
  int FixItemWidth(int FirstColumn) {
    Chart.Draw();  // measures on the frame's surface
    // Pixels make the symbol a fixed 20 wide instead of a share of the item width. Column 1 is set
    // to 0 below so it adds nothing. With FirstColumn 40 and a 4 pixel space, the result is 20 + 8
    // - 1 + 40 + 8 = 75.
    Legend().GetSymbol().SetWidthUnits(lcsPixels);
    Legend().SetColumnWidth(0, FirstColumn);
    Legend().SetColumnWidth(1, 0);
    return 20 + 2 * SpaceWidth() - 1 + FirstColumn + 8;
  }

  // Top of the text row Row: below the title, a tenth of an item and one
  // pixel into the legend.
  int RowTop(int Row) {
    const int H = Legend().GetItemHeight();
    // For example, with H = 20: Round(2.0) = 2, so row 1 starts at FirstItemTop + 2 + 1 + 20 =
    // FirstItemTop + 23.
    return Legend().FirstItemTop() + Round(H * 0.1) + 1 + Row * H;
  }

  // Each test gets a fresh chart without a parent widget.
  TChart Chart{nullptr};
};

// -- style, texts and series

TEST_F(TChartLegendTest, OneSeriesListsItsValuesSeveralOrCheckBoxesListSeries) {
  // With no series and no check boxes, there is nothing to list.
  EXPECT_FALSE(Legend().ShouldDraw());
  Legend().SetCheckBoxes(true);
  EXPECT_TRUE(Legend().ShouldDraw());  // a legend of check boxes even without series
  Legend().SetCheckBoxes(false);

  AddSeries("A");
  // One series makes the legend list that series' values.
  Legend().CalcLegendStyle();
  EXPECT_EQ(Legend().GetInternalLegendStyle(), lsValues);
  Legend().SetCheckBoxes(true);
  // Check boxes switch the internal style to one entry per series, since a box toggles a whole
  // series.
  Legend().CalcLegendStyle();
  EXPECT_EQ(Legend().GetInternalLegendStyle(), lsSeries);
  EXPECT_TRUE(Legend().HasCheckBoxes());
  Legend().SetCheckBoxes(false);
  AddSeries("B");
  Legend().CalcLegendStyle();
  EXPECT_EQ(Legend().GetInternalLegendStyle(), lsSeries);

  // An explicitly chosen value style wins over check boxes.
  Legend().SetLegendStyle(lsValues);
  Legend().SetCheckBoxes(true);
  EXPECT_EQ(Legend().GetInternalLegendStyle(), lsValues);
  EXPECT_FALSE(Legend().HasCheckBoxes());  // values never carry check boxes
  Legend().SetVisible(false);
  EXPECT_FALSE(Legend().ShouldDraw());
}

TEST_F(TChartLegendTest, TextSplitsIntoTwoColumnsAndDropsWhatFollowsASecondSeparator) {
  AddSeries("A");
  AddSeries("B");
  AddSeries("C");
  // The first text has two separators, so "c" after the second one is dropped. "only" has none,
  // which leaves column 1 empty. "x" followed by a separator gives "x" and an empty column.
  Chart.OnGetLegendText = [](TCustomAxisPanel*, TLegendStyle Style, int Index, QString& Text) {
    EXPECT_EQ(Style, lsSeries);
    const QStringList Texts{"a" + Separator + "b" + Separator + "c", "only", "x" + Separator};
    Text = Texts[Index];
  };
  Chart.Draw();
  EXPECT_EQ(Legend().GetColumnText(0, 0), "a");
  EXPECT_EQ(Legend().GetColumnText(0, 1), "b");
  EXPECT_EQ(Legend().GetColumnText(1, 0), "only");
  EXPECT_EQ(Legend().GetColumnText(1, 1), "");
  EXPECT_EQ(Legend().GetColumnText(2, 0), "x");
  EXPECT_EQ(Legend().GetItems().Get(0).GetText(), "a");  // the drawn first column is recorded
  // The texts came from the handler and not from SetText on the items, so the items are not marked
  // as custom.
  EXPECT_FALSE(Legend().GetItems().GetCustomTexts());
}

TEST_F(TChartLegendTest, FormattedTextsFollowTheStyleAndStayOnOneLine) {
  TChartSeries* A = AddSeries("A", 3);
  AddSeries("B", 5);
  // The label holds a line break that plain text style must flatten.
  A->SetXLabel(1, QStringLiteral("two") + KorLineSeparator + "lines");
  Legend().SetTextStyle(ltsPlain);
  // The line break becomes a space, and an index of -1 gives an empty text.
  EXPECT_EQ(Legend().FormattedValue(A, 1), "two lines");
  EXPECT_EQ(Legend().FormattedValue(A, -1), "");

  Legend().SetLegendStyle(lsLastValues);
  // Each series shows its last label: A has 3 points, so P2; B has 5, so P4.
  EXPECT_EQ(Legend().FormattedLegend(0), "P2");
  EXPECT_EQ(Legend().FormattedLegend(1), "P4");
  Legend().SetLegendStyle(lsSeries);
  EXPECT_EQ(Legend().FormattedLegend(1), "B");
  Legend().SetLegendStyle(lsValues);
  EXPECT_EQ(Legend().FormattedLegend(0), "P0");  // of the first active series
}

TEST_F(TChartLegendTest, LegendSeriesIsTheChosenOneElseTheFirstActiveShownInTheLegend) {
  TChartSeries* A = AddSeries("A");
  TChartSeries* B = AddSeries("B");
  TChartSeries* C = AddSeries("C");
  EXPECT_EQ(Legend().GetLegendSeries(), A);
  // Hiding A from the legend moves the choice to B, the next one shown.
  A->SetShowInLegend(false);
  EXPECT_EQ(Legend().GetLegendSeries(), B);
  B->SetShowInLegend(false);
  C->SetShowInLegend(false);
  EXPECT_EQ(Legend().GetLegendSeries(), A);  // none shown: the first active
  Legend().SetSeries(C);
  EXPECT_EQ(Legend().GetLegendSeries(), C);
  delete C;  // leaves the chart, and the legend forgets it
  // C is gone and A is still hidden, so the fallback gives the first active series again.
  EXPECT_EQ(Legend().GetLegendSeries(), A);
}

// -- layout

TEST_F(TChartLegendTest, VerticalLegendSitsRightOfTheChartAndTakesItsRoom) {
  AddSeries("A");
  AddSeries("B");
  TRect SeenPlot;
  // Records the plot rectangle at the moment the legend asks for its own rectangle. This proves
  // the legend is placed against the rectangle that LayOut set.
  Chart.OnGetLegendRect = [&](TCustomChart* Sender, TRect&) { SeenPlot = Sender->GetPlotRect(); };
  LayOut(TRect(20, 30, 380, 280));
  EXPECT_EQ(SeenPlot, TRect(20, 30, 380, 280));
  const int H = Legend().GetItemHeight();
  const TRect& L = Legend().GetShapeBounds();
  EXPECT_EQ(Legend().GetColumns(), 1);
  EXPECT_EQ(Legend().GetRows(), 2);
  EXPECT_EQ(Legend().GetLastValue(), 1);
  EXPECT_EQ(L.Top, 30);                 // 10 % of the 300 pixel frame
  EXPECT_EQ(L.Right, 380 - 3 - 1 - 1);  // shadow 3, frame 1
  // Two item heights, two pixels, and a rounded tenth of an item at each end.
  EXPECT_EQ(L.Bottom, L.Top + 2 * H + 2 + 2 * Round(H * 0.1));
  // The gap is 3 percent of the 360 pixel plot width: 3 * 360 / 100 = 10 in integer division.
  EXPECT_EQ(Chart.GetPlotRect(), TRect(20, 30, L.Left - 3 * 360 / 100, 280));
}

TEST_F(TChartLegendTest, VerticalRowsStopAtTheChartBottomAndNoRoomDrawsNothing) {
  AddSeries("A", 60);
  LayOut(TRect(20, 30, 380, 200));
  const int H = Legend().GetItemHeight();
  // The room runs from the first item top down to the plot bottom (170 + 30 = 200), less one frame
  // pixel at each end. Integer division keeps full rows only. For example, FirstItemTop 40 and H
  // 16 give 158 / 16 = 9 rows.
  const int Rows = (170 + 30 - 2 * 1 - Legend().FirstItemTop()) / H;
  EXPECT_EQ(Legend().GetRows(), Rows);
  EXPECT_EQ(Legend().GetLastValue(), Rows - 1);

  // Top position is a percentage of the frame, so 100 gives 300, below the plot bottom of 200.
  Legend().SetTopPos(100);  // the first item would start below the chart
  LayOut(TRect(20, 30, 380, 200));
  EXPECT_EQ(Legend().GetRows(), 0);
  // A last value below the first means no item is shown. With nothing drawn, the plot rectangle
  // stays as it was.
  EXPECT_LT(Legend().GetLastValue(), Legend().GetFirstValue());
  EXPECT_EQ(Chart.GetPlotRect(), TRect(20, 30, 380, 200));
}

TEST_F(TChartLegendTest, ItemHeightIsAtLeastOnePixelWhateverTheSpacing) {
  AddSeries("A");
  AddSeries("B");
  Chart.Draw();
  const int Plain = Legend().CalcItemHeight();
  Legend().SetVertSpacing(-Plain);  // would make the rows' divisor zero
  // CalcItemHeight clamps at one pixel. The rows are still limited to the two series, not to the
  // huge room that one-pixel rows would leave.
  EXPECT_EQ(Legend().CalcItemHeight(), 1);
  Chart.Draw();
  EXPECT_EQ(Legend().GetRows(), 2);
  Legend().SetVertSpacing(-1000);
  EXPECT_EQ(Legend().CalcItemHeight(), 1);
  Chart.Draw();
  EXPECT_EQ(Legend().GetRows(), 2);
}

TEST_F(TChartLegendTest, HorizontalRowsFillTheColumnsUpToMaxNumRows) {
  TChartSeries* S = AddSeries("A", 25);
  Legend().SetAlignment(laBottom);
  const int ItemWidth = FixItemWidth(40);
  // The width holds the 2 + 8 overhead and four and a half items, so four columns fit but a fifth
  // does not.
  const TRect Plot(5, 20, 5 + 2 + 8 + 4 * ItemWidth + ItemWidth / 2, 280);
  LayOut(Plot);
  EXPECT_EQ(Legend().GetColumns(), 4);
  // 25 items in 4 columns need 7 rows, fewer than MaxNumRows 10, so every value is shown.
  EXPECT_EQ(Legend().GetRows(), 7);
  EXPECT_EQ(Legend().GetLastValue(), 24);
  const TRect& L = Legend().GetShapeBounds();
  EXPECT_EQ(L.Bottom, 280 - (0 + 1 + 1));  // panel shadow 0, frame 1
  // Each column counts as ItemWidth - 2, plus 10 pixels for the whole legend. Half is half of that
  // total width.
  const int Half = (4 * (ItemWidth - 2) + 10) / 2;
  // The legend is centred on the plot centre and then moved by 10 percent of the frame width it
  // leaves free, 400 minus its own width.
  EXPECT_EQ(L.Left, Round(10 * (400 - 2 * Half) * 0.01) + Chart.GetPlotCenterX() - Half);
  EXPECT_EQ(L.Right, L.Left + 2 * Half);
  // The gap is 4 percent of the 260 pixel plot height: 4 * 260 / 100 = 10.
  EXPECT_EQ(Chart.GetPlotRect().Bottom, L.Top - 4 * 260 / 100);

  // 50 values now need 13 rows, but MaxNumRows caps them at 10, so 4 * 10 = 40 entries are shown.
  S->AddArray(std::vector<double>(25, 1.0));
  LayOut(Plot);
  EXPECT_EQ(Legend().GetRows(), 10);
  EXPECT_EQ(Legend().GetLastValue(), 39);  // 40 of the 50 shown
}

TEST_F(TChartLegendTest, FrameWiderThanTheChartLeavesNoColumnsAndTheChartAlone) {
  AddSeries("A");
  AddSeries("B");
  AddSeries("C");
  AddSeries("D");
  Legend().SetAlignment(laTop);
  Legend().SetBevel(bvRaised);
  // The bevel is counted on both sides, so the room left for items is negative.
  Legend().SetBevelWidth(400);  // room = width - 800 - 8: several items negative
  LayOut(TRect(20, 30, 380, 280));
  EXPECT_EQ(Legend().GetColumns(), 0);
  EXPECT_EQ(Legend().GetRows(), 0);
  EXPECT_LT(Legend().GetLastValue(), Legend().GetFirstValue());
  EXPECT_EQ(Chart.GetPlotRect(), TRect(20, 30, 380, 280));
  // With no columns laid out, no point hits an item.
  EXPECT_EQ(Legend().Clicked(200, 40), -1);
}

TEST_F(TChartLegendTest, CustomPositionInPercentKeepsTheSizeAndLeavesTheChart) {
  AddSeries("A");
  AddSeries("B");
  Legend().SetCustomPosition(true);
  Legend().SetPositionUnits(muPercent);
  // Percentages are of the 400 by 300 frame: 50 percent gives x 200 and 10 percent gives y 30.
  Legend().SetLeftPercent(50);
  Legend().SetTopPercent(10);
  LayOut(TRect(20, 30, 380, 280));
  EXPECT_EQ(Legend().GetShapeBounds().Left, 200);
  EXPECT_EQ(Legend().GetShapeBounds().Top, 30);
  // A legend at a custom position does not take room from the plot.
  EXPECT_EQ(Chart.GetPlotRect(), TRect(20, 30, 380, 280));

  Legend().SetCustomPosition(false);
  // The legend is drawn at its side, but the plot keeps its full rectangle.
  Legend().SetResizeChart(false);
  LayOut(TRect(20, 30, 380, 280));
  EXPECT_EQ(Chart.GetPlotRect(), TRect(20, 30, 380, 280));
  Legend().SetResizeChart(true);
  // The explicit margin replaces the default 3 percent gap.
  Legend().SetHorizMargin(7);
  LayOut(TRect(20, 30, 380, 280));
  EXPECT_EQ(Chart.GetPlotRect().Right, Legend().GetShapeBounds().Left - 7);
}

TEST_F(TChartLegendTest, PagedValuesStartAtTheCurrentPage) {
  AddSeries("A", 25);
  // Ten points per page, so page 2 starts at point 10 and lists 10 of them.
  Chart.SetMaxPointsPerPage(10);
  Chart.SetPage(2);
  Chart.Draw();
  EXPECT_EQ(Legend().GetFirstValue(), 10);
  EXPECT_EQ(Legend().GetTotalLegendItems(), 10);
  // Row 0's second column holds the label of point 10.
  EXPECT_EQ(Legend().GetColumnText(0, 1), "P10");

  Legend().SetCurrentPage(false);
  // With paging ignored, the chosen first value holds: 25 - 3 = 22 items.
  Legend().SetFirstValue(3);
  Chart.Draw();
  EXPECT_EQ(Legend().GetFirstValue(), 3);
  EXPECT_EQ(Legend().GetTotalLegendItems(), 22);

  AddSeries("B");  // a series legend is never paged
  Chart.Draw();
  EXPECT_EQ(Legend().GetFirstValue(), 0);
}

TEST_F(TChartLegendTest, ContinuousSymbolsTouchAndOnlyTheBandsEndsKeepTheirGaps) {
  AddSeries("A");
  AddSeries("B");
  AddSeries("C");
  Chart.Draw();
  const int H = Legend().GetItemHeight();
  auto Symbol = [this](int P) { return Legend().GetItems().Get(P).GetSymbolRect(); };
  // A plain symbol stands 2 pixels below its row's top and 3 above its end. The row's end is
  // RowTop + H + 1.
  EXPECT_EQ(Symbol(1).Top, RowTop(1) + 2);
  EXPECT_EQ(Symbol(1).Bottom, RowTop(1) + H + 1 - 3);

  Legend().GetSymbol().SetContinuous(true);
  Chart.Draw();
  // The first continuous symbol keeps its top gap but reaches the end of its row.
  EXPECT_EQ(Symbol(0).Top, RowTop(0) + 2);
  EXPECT_EQ(Symbol(0).Bottom, RowTop(0) + H + 1);
  // Each following symbol starts one pixel above the previous bottom, so neighbours overlap and
  // show no gap.
  EXPECT_EQ(Symbol(1).Top, Symbol(0).Bottom - 1);
  EXPECT_EQ(Symbol(1).Bottom, Symbol(2).Top + 1);
  // The last symbol keeps the bottom gap of 3, so only the ends of the band are inset.
  EXPECT_EQ(Symbol(2).Bottom, RowTop(2) + H + 1 - 3);
}

struct TResizeCase {
  // The name becomes the suffix of the instantiated test.
  const char* Name;
  TLegendAlignment Alignment;
};

class TChartLegendResizeTest : public TChartLegendTest,
                               public ::testing::WithParamInterface<TResizeCase> {};

TEST_P(TChartLegendResizeTest, ChartRectangleGivesTheLegendsSideAndADefaultMargin) {
  AddSeries("A");
  AddSeries("B");
  Legend().SetAlignment(GetParam().Alignment);
  LayOut(TRect(20, 30, 380, 280));
  const TRect& L = Legend().GetShapeBounds();
  TRect Expected(20, 30, 380, 280);
  switch (GetParam().Alignment) {
    // The sides take 3 percent of the 360 pixel width; the top and bottom take 4 percent of the
    // 250 pixel height. Both come to 10 pixels.
    case laLeft: Expected.Left = L.Right + 3 * 360 / 100; break;
    case laRight: Expected.Right = L.Left - 3 * 360 / 100; break;
    case laTop: Expected.Top = L.Bottom + 0 + 4 * 250 / 100; break;
    case laBottom: Expected.Bottom = L.Top - 4 * 250 / 100; break;
  }
  EXPECT_EQ(Chart.GetPlotRect(), Expected);
}

INSTANTIATE_TEST_SUITE_P(Alignments, TChartLegendResizeTest,
                         ::testing::Values(TResizeCase{"Left", laLeft},
                                           TResizeCase{"Right", laRight}, TResizeCase{"Top", laTop},
                                           TResizeCase{"Bottom", laBottom}),
                         [](const auto& Info) { return std::string(Info.param.Name); });

// -- clicks and check boxes

TEST_F(TChartLegendTest, ClickedFindsTheRowAndNotTheTitleOrTheHookedEdge) {
  AddSeries("A");
  AddSeries("B");
  AddSeries("C");
  Legend().GetTitle().SetCaption(QStringLiteral("Series"));
  Chart.Draw();
  // The title offset below only holds when the title was actually drawn.
  ASSERT_TRUE(Legend().GetTitleDrawn());
  const int H = Legend().GetItemHeight();
  const TRect L = Legend().GetShapeBounds();
  // Middle of a row, one pixel below the row's top.
  auto RowY = [&](int Row) { return Legend().FirstItemTop() + Row * H + 1 + H / 2; };
  // Items start two pixels below the title's height.
  EXPECT_EQ(Legend().FirstItemTop(), L.Top + Legend().GetTitle().CalcHeight() + 2);
  EXPECT_EQ(Legend().Clicked(L.Left + 5, RowY(0)), 0);
  EXPECT_EQ(Legend().Clicked(L.Left + 5, RowY(2)), 2);
  // The title band maps to no item.
  EXPECT_EQ(Legend().Clicked(L.Left + 5, L.Top + 3), -1);  // on the title
  EXPECT_EQ(Legend().Clicked(L.Right + 5, RowY(0)), -1);
  Legend().SetInverted(true);
  Chart.Draw();
  // Inverted, the top row holds the last item, 2.
  EXPECT_EQ(Legend().Clicked(L.Left + 5, RowY(0)), 2);

  Legend().GetTitle().SetCaption(QString());  // a wider title would hide the hook
  Chart.Draw();
  const TRect Narrow = Legend().GetShapeBounds();
  // The handler widens the legend by 10 pixels. The test checks that those 10 pixels at the right
  // edge answer no click.
  Legend().OnCalcSize = [](TCustomChartLegend*, int& Size) { Size += 10; };
  Chart.Draw();
  const TRect Wider = Legend().GetShapeBounds();
  EXPECT_EQ(Wider.Width(), Narrow.Width() + 10);
  // 5 pixels from the right falls in the added strip and gives -1. 15 pixels from the right
  // reaches the items, and with the legend still inverted the top row is item 2.
  EXPECT_EQ(Legend().Clicked(Wider.Right - 5, Legend().FirstItemTop() + 1 + H / 2), -1);
  EXPECT_EQ(Legend().Clicked(Wider.Right - 15, Legend().FirstItemTop() + 1 + H / 2), 2);
}

TEST_F(TChartLegendTest, ClickedInAHorizontalLegendCountsColumnsAndSkipsEmptyCells) {
  for (const char* Title : {"A", "B", "C", "D", "E", "F"}) AddSeries(Title);
  Legend().SetAlignment(laTop);
  Legend().SetFirstValue(1);  // items 1..5: three rows of two
  const int ItemWidth = FixItemWidth(40);
  // Room for two and a half items gives 2 columns. Five items then need 3 rows.
  const TRect Plot(5, 20, 5 + 2 + 8 + 2 * ItemWidth + ItemWidth / 2, 280);
  LayOut(Plot);
  ASSERT_EQ(Legend().GetColumns(), 2);
  ASSERT_EQ(Legend().GetRows(), 3);
  auto At = [this](int Row, int Column) {
    const TRect& L = Legend().GetShapeBounds();
    // Each column is half the legend width, and the click goes to the centre of a cell.
    const int Width = Legend().GetWidth() / 2;
    const int H = Legend().GetItemHeight();
    return Legend().Clicked(L.Left + Column * Width + 1 + Width / 2,
                            Legend().FirstItemTop() + Row * H + 1 + H / 2);
  };
  // Items fill each row left to right: row 0 holds 1 and 2, and row 2 holds 5 and an empty cell.
  EXPECT_EQ(At(0, 0), 1);
  EXPECT_EQ(At(0, 1), 2);
  EXPECT_EQ(At(2, 0), 5);
  EXPECT_EQ(At(2, 1), -1);

  Legend().SetInverted(true);
  LayOut(Plot);
  // Inverted, the order runs from 5 downward, and the empty cell stays at the end of the last row.
  EXPECT_EQ(At(0, 0), 5);
  EXPECT_EQ(At(0, 1), 4);
  EXPECT_EQ(At(2, 0), 1);
  EXPECT_EQ(At(2, 1), -1);  // not value 0, which is not shown
}

TEST_F(TChartLegendTest, CheckBoxesToggleOrSelectTheSeriesShownInTheLegend) {
  TChartSeries* A = AddSeries("A");
  TChartSeries* B = AddSeries("B");
  TChartSeries* C = AddSeries("C");
  TChartSeries* Hidden = AddSeries("Hidden");
  Hidden->SetShowInLegend(false);
  // The third argument picks the legend item. Without check boxes nothing happens and false comes
  // back.
  EXPECT_FALSE(Legend().DoMouseDown(0, 0, 1));  // no check boxes
  Legend().SetCheckBoxes(true);
  Legend().CalcLegendStyle();
  // Item 1 is B, and clicking its box turns it off.
  EXPECT_TRUE(Legend().DoMouseDown(0, 0, 1));
  EXPECT_FALSE(B->GetActive());
  // An index of -1 hits no item and changes nothing.
  EXPECT_FALSE(Legend().DoMouseDown(0, 0, -1));

  // Switching to radio style leaves only the first active series listed in the legend (A) on and
  // turns C off. Hidden, not listed, is not touched.
  Legend().SetCheckBoxesStyle(cbsRadio);
  EXPECT_TRUE(A->GetActive());
  EXPECT_FALSE(C->GetActive());
  EXPECT_TRUE(Hidden->GetActive());
  // A radio click makes C the only active series among those listed. Hidden is still left alone.
  EXPECT_TRUE(Legend().DoMouseDown(0, 0, 2));
  EXPECT_FALSE(A->GetActive());
  EXPECT_FALSE(B->GetActive());
  EXPECT_TRUE(C->GetActive());
  EXPECT_TRUE(Hidden->GetActive());
}

TEST_F(TChartLegendTest, SymbolsShowTheSeriesColoursAndCheckBoxesTheirState) {
  AddSeries("A", 3, clRed);
  // An inactive series stays in the series legend and keeps its colour.
  AddSeries("B", 3, clBlue)->SetActive(false);
  Legend().SetCheckBoxes(true);
  Chart.Draw();
  const TBitmap& Frame = Chart.GetBuffer();
  auto Centre = [](const TRect& R) {
    return TPoint((R.Left + R.Right) / 2, (R.Top + R.Bottom) / 2);
  };
  const TRect Red = Legend().GetItems().Get(0).GetSymbolRect();
  const TRect Blue = Legend().GetItems().Get(1).GetSymbolRect();
  EXPECT_EQ(Frame.GetPixel(Centre(Red).X, Centre(Red).Y), clRed);
  EXPECT_EQ(Frame.GetPixel(Centre(Blue).X, Centre(Blue).Y), clBlue);
  // The 13 pixel boxes: the tick of the active series only.
  const int H = Legend().GetItemHeight();
  auto BoxInside = [&](int Row) {
    const int X = Legend().GetShapeBounds().Left + 4;
    // The 13 pixel box starts 4 pixels into the legend and is centred in the row. Its inside,
    // inset by 2, is 9 by 9 = 81 pixels.
    const int Y = RowTop(Row) - 1 + (H - 11) / 2;
    return TRect(X + 2, Y + 2, X + 11, Y + 11);
  };
  // The colour at the inside corner of B's unchecked box is taken as the empty colour. All 81
  // pixels of that box must match it.
  const TColor Empty = Frame.GetPixel(BoxInside(1).Left, BoxInside(1).Top);
  EXPECT_EQ(PixelProbe::Count(Frame, BoxInside(1), Empty), 81);
  // A tick covers more than 10 of A's 81 inside pixels.
  EXPECT_GT(81 - PixelProbe::Count(Frame, BoxInside(0), Empty), 10);
}

TEST_F(TChartLegendTest, DividingLinesSeparateTheColumnsOfAOneRowLegendAndTheRowsOfAColumn) {
  AddSeries("A", 3, clRed);
  AddSeries("B", 3, clBlue);
  AddSeries("C", 3, clYellow);
  Legend().GetDividingLines().SetVisible(true);
  Legend().GetDividingLines().SetColor(clLime);
  // Where the lines run through the whole legend: columns of x, rows of y.
  auto FullLines = [this](bool Columns) {
    const TBitmap& Frame = Chart.GetBuffer();
    const TRect L = Legend().GetShapeBounds();
    std::vector<int> Found;
    // The 2 pixel inset across the run keeps the frame's own lines from counting as dividers.
    const TRect Across = Columns ? TRect(L.Left, L.Top + 2, L.Right, L.Bottom - 2)
                                 : TRect(L.Left + 2, L.Top, L.Right - 2, L.Bottom);
    const int From = Columns ? Across.Left : Across.Top;
    const int To = Columns ? Across.Right : Across.Bottom;
    for (int At = From; At < To; ++At) {
      const TRect Line = Columns ? TRect(At, Across.Top, At + 1, Across.Bottom)
                                 : TRect(Across.Left, At, Across.Right, At + 1);
      // A position counts only when every pixel of its one-pixel line is lime.
      if (PixelProbe::Count(Frame, Line, clLime) == Line.Width() * Line.Height())
        Found.push_back(At);
    }
    return Found;
  };
  auto Symbol = [this](int Item) { return Legend().GetItems().Get(Item).GetSymbolRect(); };

  // One row of three: a line between each two columns, none at the left
  // edge; a legend of one row shows them as well as one of several.
  Legend().SetAlignment(laBottom);
  Chart.Draw();
  ASSERT_EQ(Legend().GetColumns(), 3);
  ASSERT_EQ(Legend().GetRows(), 1);
  const std::vector<int> Between = FullLines(true);
  ASSERT_EQ(Between.size(), 2u);
  for (int C = 1; C <= 2; ++C) {
    // Each divider lies strictly between the symbols of two neighbouring columns.
    EXPECT_GT(Between[size_t(C - 1)], Symbol(C - 1).Right) << C;
    EXPECT_LT(Between[size_t(C - 1)], Symbol(C).Left) << C;
  }
  // A column of three: a line between each two rows.
  Legend().SetAlignment(laRight);
  Chart.Draw();
  const std::vector<int> Rows = FullLines(false);
  ASSERT_EQ(Rows.size(), 2u);
  for (int R = 1; R <= 2; ++R) {
    // Each divider lies between the previous symbol's last pixel row and the next symbol's top.
    EXPECT_GE(Rows[size_t(R - 1)], Symbol(R - 1).Bottom - 1) << R;
    EXPECT_LE(Rows[size_t(R - 1)], Symbol(R).Top) << R;
  }
}

TEST_F(TChartLegendTest, PaintSeriesLegendDrawsOnAnyCanvasAndLeavesNoChartBehind) {
  // A series on the stack with no chart.
  TChartSeries Free(nullptr);
  Free.SetSeriesColor(clGreen);
  TBitmap Target(30, 20);
  Target.GetCanvas().GetBrush().SetColor(clWhite);
  Target.GetCanvas().FillRect(TRect(0, 0, 30, 20));
  // The symbol fills 5..25 by 5..15, so the centre (15, 10) takes the series colour and (2, 2)
  // stays white.
  PaintSeriesLegend(&Free, Target.GetCanvas(), TRect(5, 5, 25, 15));
  EXPECT_EQ(Target.GetPixel(15, 10), clGreen);
  EXPECT_EQ(Target.GetPixel(2, 2), clWhite);
  EXPECT_EQ(Free.GetParentChart(), nullptr);  // and not freed with the temporary chart

  auto* Attached = new TChartSeries(nullptr);  // the chart frees it
  Attached->SetSeriesColor(clYellow);
  // A series given the chart stays attached to it after painting.
  PaintSeriesLegend(Attached, Target.GetCanvas(), TRect(5, 5, 25, 15), &Chart);
  EXPECT_EQ(Attached->GetParentChart(), &Chart);
  EXPECT_EQ(Target.GetPixel(15, 10), clYellow);
  Chart.Draw();  // the chart draws on its own buffer again
  // Drawing the chart again does not touch Target, so the painting left the chart on its own
  // buffer.
  EXPECT_EQ(Target.GetPixel(15, 10), clYellow);
}

// -- properties and items

TEST_F(TChartLegendTest, FirstValueRefusesNegativeValues) {
  Legend().SetFirstValue(2);
  // The exception is caught here so that its message can be checked.
  try {
    Legend().SetFirstValue(-1);
    FAIL() << "no exception";
  } catch (const LegendException& E) {
    EXPECT_EQ(E.Message(), "First Legend Value must be > 0");
  }
  // The refused value leaves the previous first value in place.
  EXPECT_EQ(Legend().GetFirstValue(), 2);
  Legend().SetFirstValue(0);
  // Zero is accepted, though the message says "> 0".
  EXPECT_EQ(Legend().GetFirstValue(), 0);
}

TEST_F(TChartLegendTest, PublishedTableFollowsTheShapesInTheDesignedOrderWithDefaults) {
  QStringList Names;
  for (const TPublishedProperty& P : Legend().Properties()) Names << P.Name;
  const QStringList Own{"Alignment",   "CheckBoxes",    "CheckBoxesStyle", "ColorWidth",
                        "CurrentPage", "DividingLines", "FirstValue",      "FontSeriesColor",
                        "HorizMargin", "VertMargin",    "Inverted",        "LeftPercent",
                        "TopPercent",  "LegendStyle",   "MaxNumRows",      "PositionUnits",
                        "ResizeChart", "Symbol",        "TextStyle",       "Title",
                        "TopPos",      "VertSpacing"};
  ASSERT_GE(Names.size(), Own.size());
  // The legend's own properties come last, after the inherited ones, so only the tail of the list
  // is compared.
  EXPECT_EQ(Names.mid(Names.size() - Own.size()), Own);
  EXPECT_TRUE(Names.contains("Color") && Names.contains("Visible") && Names.contains("Frame"));
  EXPECT_EQ(Legend().ClassName(), "TChartLegend");
  EXPECT_EQ(Legend().GetAlignment(), laRight);
  EXPECT_EQ(Legend().GetColorWidth(), 20);
  EXPECT_EQ(Legend().GetMaxNumRows(), 10);
  EXPECT_EQ(Legend().GetPositionUnits(), muPixels);
  EXPECT_EQ(Legend().GetTextStyle(), ltsLeftValue);
  EXPECT_EQ(Legend().GetTopPos(), 10);
  EXPECT_FALSE(Legend().GetDividingLines().GetVisible());
  EXPECT_EQ(Legend().GetColor(), clWhite);

  // The legend's gradient has its own type, with the defaults checked below.
  const auto* Gradient = dynamic_cast<const TChartLegendGradient*>(Legend().GetGradient());
  ASSERT_NE(Gradient, nullptr);
  EXPECT_EQ(Gradient->GetDirection(), gdRightLeft);
  EXPECT_EQ(Gradient->GetStartColor(), clSilver);
  EXPECT_EQ(Gradient->GetEndColor(), clWhite);

  const TLegendTitle& Title = Legend().GetTitle();
  EXPECT_TRUE(Title.GetTransparent());
  EXPECT_TRUE(Title.GetFont().GetStyle().Contains(fsBold));
  EXPECT_EQ(Title.GetShadow().GetColor(), clSilver);
  EXPECT_EQ(Title.GetShadow().GetSize(), 2);
  EXPECT_EQ(Title.GetTextAlignment(), taLeftJustify);

  Legend().SetColorWidth(35);
  // The colour width is forwarded as the symbol width.
  EXPECT_EQ(Legend().GetSymbol().GetWidth(), 35);
  QStringList SymbolNames;
  for (const TPublishedProperty& P : Legend().GetSymbol().Properties()) SymbolNames << P.Name;
  EXPECT_EQ(SymbolNames, QStringList({"Continuous", "DefaultPen", "Gradient", "Pen", "Position",
                                      "Squared", "Visible", "Width", "WidthUnits"}));
}

TEST_F(TChartLegendTest, SymbolWidthByUnitsSquareOrHidden) {
  TLegendSymbol& Symbol = Legend().GetSymbol();
  EXPECT_EQ(Symbol.CalcWidth(55), 11);  // 20 % of 55, rounded
  Symbol.SetWidthUnits(lcsPixels);
  EXPECT_EQ(Symbol.CalcWidth(55), 20);
  AddSeries("A");
  Chart.Draw();
  Symbol.SetSquared(true);
  // A squared symbol takes the item height minus 5, whatever width is passed.
  EXPECT_EQ(Symbol.CalcWidth(55), Legend().GetItemHeight() - 5);
  Symbol.SetVisible(false);
  EXPECT_EQ(Symbol.CalcWidth(55), 0);
}

TEST_F(TChartLegendTest, ItemTextsSetByTheApplicationReplaceTheComputedOnes) {
  TChartSeries* A = AddSeries("A");
  AddSeries("B");
  TLegendItems& Items = Legend().GetItems();
  // A negative index is refused with an exception.
  EXPECT_THROW(Items.Get(-1), ChartException);
  Chart.Draw();
  const int Left = Items.Get(1).GetLeft();
  // Setting a text marks the items as custom. Later frames keep both the text and the item's left
  // position.
  Items.Get(1).SetText(QStringLiteral("Custom"));
  EXPECT_TRUE(Items.GetCustomTexts());
  Chart.Draw();
  EXPECT_EQ(Items.Get(1).GetText(), "Custom");
  EXPECT_EQ(Items.Get(1).GetLeft(), Left);
  A->SetTitle(QStringLiteral("Renamed"));
  Chart.Draw();
  // Renaming the series no longer reaches the item.
  EXPECT_EQ(Items.Get(0).GetText(), "A");  // supplied by the item, no longer computed
  // Clear drops the items and the custom flag, so the next frame computes the texts again.
  Items.Clear();
  EXPECT_EQ(Items.Count(), 0);
  EXPECT_FALSE(Items.GetCustomTexts());
  Chart.Draw();
  EXPECT_EQ(Items.Get(0).GetText(), "Renamed");
}

TEST_F(TChartLegendTest, AssignCopiesTheLegendButSwitchesNoSeries) {
  TChartSeries* A = AddSeries("A");
  TChartSeries* B = AddSeries("B");
  TChart Other(nullptr);
  Other.GetLegend().SetAlignment(laBottom);
  Other.GetLegend().SetCheckBoxes(true);
  Other.GetLegend().SetCheckBoxesStyle(cbsRadio);
  Other.GetLegend().GetSymbol().SetSquared(true);
  Other.GetLegend().GetTitle().SetCaption(QStringLiteral("Runs"));
  Legend().Assign(Other.GetLegend());
  EXPECT_EQ(Legend().GetAlignment(), laBottom);
  EXPECT_EQ(Legend().GetCheckBoxesStyle(), cbsRadio);
  EXPECT_TRUE(Legend().GetSymbol().GetSquared());
  EXPECT_EQ(Legend().GetTitle().GetCaption(), "Runs");
  // Assign copies the radio style without applying it to the series, unlike SetCheckBoxesStyle in
  // the check box test.
  EXPECT_TRUE(A->GetActive() && B->GetActive());
}

// -- entries out of sight

// Qt's wheel event at a point of the chart's widget, as the window gets it.
void WheelAt(TChart& Chart, TPoint P, int Delta) {
  // The same point is given as local and global position. The vertical angle delta is the wheel's
  // turn, 120 per notch in Qt.
  QWheelEvent E(QPointF(P.X, P.Y), QPointF(P.X, P.Y), QPoint(), QPoint(0, Delta), Qt::NoButton,
                Qt::NoModifier, Qt::NoScrollPhase, false);
  // sendEvent delivers synchronously. The draw that follows lays out whatever the wheel changed.
  QCoreApplication::sendEvent(Chart.GetWidget(), &E);
  Chart.Draw();
}

// Black pixels of the arrow column, inside the frame, in the upper or the
// lower half.
int MarkInk(TChart& Chart, bool Upper) {
  const TRect L = Chart.GetLegend().GetShapeBounds();
  const int Mid = (L.Top + L.Bottom) / 2;
  // A strip of the mark width at the right edge, inset 2 pixels from the frame, split at the
  // legend's middle.
  const TRect Column(L.Right - Chart.GetLegend().GetMoreMarkWidth(), Upper ? L.Top + 2 : Mid,
                     L.Right - 2, Upper ? Mid : L.Bottom - 2);
  return PixelProbe::Count(Chart.GetBuffer(), Column, clBlack);
}

// Forty series in a legend with room for fewer: arrows say which way more
// entries lie, the wheel over the legend brings every one into sight (and
// leaves the axes), and the wheel elsewhere still scrolls the axes.
TEST_F(TChartLegendTest, WheelOverALegendTooShortForItsEntriesScrollsThemIntoSight) {
  for (int I = 0; I < 40; ++I) AddSeries(QStringLiteral("Fit %1").arg(I), 3, clBlue);
  Chart.Draw();
  const int Rows = Legend().GetRows();
  // Some rows fit but not all 40, so entries lie out of sight.
  ASSERT_GT(Rows, 3);
  ASSERT_LT(Rows, 37);
  EXPECT_TRUE(Legend().HasEntriesAfter());
  EXPECT_FALSE(Legend().HasEntriesBefore());
  ASSERT_GT(Legend().GetMoreMarkWidth(), 0);
  // At the start, an arrow shows only at the bottom.
  EXPECT_EQ(MarkInk(Chart, true), 0);
  EXPECT_GT(MarkInk(Chart, false), 5);
  const double Min = Chart.GetLeftAxis()->GetMinimum();
  const TRect L = Legend().GetShapeBounds();
  const TPoint Inside((L.Left + L.Right) / 2, (L.Top + L.Bottom) / 2);

  std::vector<int> Firsts;
  // At most 20 notches, stopping once nothing lies after the shown rows.
  for (int Notch = 0; Notch < 20 && Legend().HasEntriesAfter(); ++Notch) {
    WheelAt(Chart, Inside, -120);
    Firsts.push_back(Legend().GetFirstValue());
  }
  ASSERT_FALSE(Firsts.empty());
  // One notch moves the first value by WheelRows.
  EXPECT_EQ(Firsts.front(), TChartLegend::WheelRows);
  EXPECT_EQ(Legend().GetLastValue(), 39);
  // At the end, the first value is pulled back so the last rows still fill the legend.
  EXPECT_EQ(Legend().GetRows(), Rows);  // the end still fills the legend
  EXPECT_EQ(Legend().GetColumnText(Rows - 1, 0), QStringLiteral("Fit 39"));
  EXPECT_GT(MarkInk(Chart, true), 5);
  EXPECT_EQ(MarkInk(Chart, false), 0);
  // An extra notch at the end is still taken by the legend and does not reach the axes.
  WheelAt(Chart, Inside, -120);  // at the end: the legend keeps the notch
  EXPECT_EQ(Legend().GetLastValue(), 39);
  EXPECT_EQ(Chart.GetLeftAxis()->GetMinimum(), Min);

  for (int Notch = 0; Notch < 20 && Legend().HasEntriesBefore(); ++Notch)
    WheelAt(Chart, Inside, 120);
  EXPECT_EQ(Legend().GetFirstValue(), 0);
  EXPECT_EQ(Chart.GetLeftAxis()->GetMinimum(), Min);
  // A point inside the plot rectangle goes to the axes, so the minimum moves.
  WheelAt(Chart, TPoint(100, 150), -120);  // over the chart rectangle
  EXPECT_NE(Chart.GetLeftAxis()->GetMinimum(), Min);
}

// A legend that shows all its entries keeps its width and lets the wheel
// scroll the axes; one scrolled to its end follows entries that become
// fewer instead of showing none.
TEST_F(TChartLegendTest, ScrolledLegendFollowsFewerEntriesAndAWholeOneHasNoMarks) {
  std::vector<TChartSeries*> All;
  for (int I = 0; I < 40; ++I) All.push_back(AddSeries(QStringLiteral("Fit %1").arg(I)));
  Chart.Draw();
  const int Rows = Legend().GetRows();
  while (Legend().ScrollRows(TChartLegend::WheelRows)) Chart.Draw();
  ASSERT_EQ(Legend().GetLastValue(), 39);
  // Turning off series 39 down to Rows - 2 leaves Rows - 2 series, fewer than the rows that fit.
  for (int I = 39; I >= Rows - 2; --I) All[static_cast<size_t>(I)]->SetActive(false);
  Chart.Draw();
  EXPECT_EQ(Legend().GetFirstValue(), 0);
  // The scrolled legend falls back to the first value and shows all the remaining entries, with no
  // arrows.
  EXPECT_EQ(Legend().GetLastValue(), Rows - 3);
  EXPECT_EQ(Legend().GetMoreMarkWidth(), 0);
  const double Min = Chart.GetLeftAxis()->GetMinimum();
  const TRect L = Legend().GetShapeBounds();
  WheelAt(Chart, TPoint((L.Left + L.Right) / 2, (L.Top + L.Bottom) / 2), -120);
  // A legend that shows every entry does not take the wheel, so the axes scroll.
  EXPECT_NE(Chart.GetLeftAxis()->GetMinimum(), Min);
}

}  // namespace
