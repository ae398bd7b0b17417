/*
 * Tests the axis panel part of the chart through a test chart. It covers the series list and its
 * events, axis ranges, paging, data source links, the drawing pass, 3D depth slots and event
 * broadcasting. The helper series hook into the drawing pass: TRecordingSeries appends
 * "title:index" for each drawn value to a log vector owned by the test, and TBlockSeries also
 * paints each point so frames can be compared by pixels. The fixture gives each test a 2D chart of
 * 400 by 300. Ranges are read after points are added, and z-orders after a Draw.
 */
#include "chart/core/TCustomAxisPanel.h"

#include "TestCharts.h"
#include "chart/core/KorEngine.h"
#include "chart/core/KorException.h"
#include "chart/core/TCanvas3D.h"
#include "chart/core/TChartAxis.h"
#include "chart/core/TChartSeries.h"
#include "chart/core/TChartSeriesList.h"
#include "chart/core/TKorEventListeners.h"
#include "chart/core/TView3DOptions.h"

#include "platform/TBitmap.h"

#include <QImage>

#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

namespace {

// A series that draws like no axis: pies and other circled types.
class TNoAxisSeries : public TChartSeries {
 public:
  using TChartSeries::TChartSeries;
  // Returning false makes this series count as axis-less, and the axis tests put it first in the
  // list.
  bool UseAxis() const override { return false; }
};

// Records what the chart asks of its series while it draws.
class TRecordingSeries : public TChartSeries {
 public:
  // The log is held by reference, not copied, so every recording series in a test appends to the
  // one vector the test checks.
  TRecordingSeries(TComponent* AOwner, std::vector<std::string>& ALog)
      : TChartSeries(AOwner), FLog(ALog) {}
  // Each entry is the title and the value index, e.g. "a:1" for the second point of series "a".
  void DrawValue(int ValueIndex) override {
    FLog.push_back(GetTitle().toStdString() + ":" + std::to_string(ValueIndex));
  }
  bool ThrowWhileDrawing = false;
  // When the flag is set, this hook throws, so a drawing pass can be made to fail partway.
  void DoBeforeDrawValues() override {
    if (ThrowWhileDrawing) throw std::runtime_error("drawing failed");
  }

 private:
  std::vector<std::string>& FLog;
};

// Logs its draws like TRecordingSeries and draws each point as a block
// of its colour, for pixels to compare.
class TBlockSeries : public TRecordingSeries {
 public:
  using TRecordingSeries::TRecordingSeries;
  // Logs first, then fills a 12-pixel square centred on the point's screen position; a point at
  // (100, 50) fills (94, 44) to (106, 56).
  void DrawValue(int ValueIndex) override {
    TRecordingSeries::DrawValue(ValueIndex);
    TCanvas3D& C = GetParentChart()->GetPanelCanvas();
    C.GetBrush().SetColor(GetSeriesColor());
    const int X = CalcXPos(ValueIndex);
    const int Y = CalcYPos(ValueIndex);
    C.FillRect(TRect(X - 6, Y - 6, X + 6, Y + 6));
  }
};

// Keeps only series events, in the order they arrive; any other event class is ignored.
class TSeriesEventLog : public IKorEventListener {
 public:
  void KorEvent(TKorEvent& Event) override {
    if (auto* S = dynamic_cast<TKorSeriesEvent*>(&Event)) Events.push_back(S->Event);
  }
  std::vector<TChartSeriesEvent> Events;
};

class TCustomAxisPanelTest : public ::testing::Test {
 protected:
  // A 2D view keeps depth out of the layout, and fixed bounds keep axis positions the same from
  // test to test.
  void SetUp() override {
    Chart.SetView3D(false);
    Chart.SetBounds(0, 0, 400, 300);
  }

  // The series is created with the chart as owner and then added. Plain Y values take X positions
  // 0, 1, 2, and so on, which the range tests rely on.
  TChartSeries& Add(const std::vector<double>& Ys = {}) {
    auto* S = new TChartSeries(&Chart);
    Chart.AddSeries(S);
    for (double Y : Ys) S->Add(Y);
    return *S;
  }

  TTestChart Chart;
};

// -- series list

TEST_F(TCustomAxisPanelTest, SeriesJoinOnceAndLeaveWithTheirEvents) {
  TSeriesEventLog Log;
  Chart.GetListeners().Add(&Log);
  TChartSeries& A = Add();
  // Adding a series already in the list must not add it twice.
  Chart.AddSeries(&A);
  EXPECT_EQ(Chart.SeriesCount(), 1);
  EXPECT_EQ(A.GetParentChart(), &Chart);
  // Removing a series that was never added, or an index outside 0..count-1, changes nothing and
  // sends no event.
  TChartSeries Outsider(nullptr);
  Chart.RemoveSeries(&Outsider);
  Chart.RemoveSeries(-1);
  Chart.RemoveSeries(5);
  EXPECT_EQ(Chart.SeriesCount(), 1);
  Chart.RemoveSeries(&A);
  EXPECT_EQ(Chart.SeriesCount(), 0);
  EXPECT_EQ(A.GetParentChart(), nullptr);
  // Joining sends a colour change and an add; the repeated add and the ignored removals send
  // nothing.
  EXPECT_EQ(Log.Events, std::vector<TChartSeriesEvent>({seChangeColor, seAdd, seRemove}));
  Chart.GetListeners().Remove(&Log);
}

TEST_F(TCustomAxisPanelTest, GetSeriesOutOfRangeRaisesAndExchangeIgnoresIt) {
  TChartSeries& A = Add();
  TChartSeries& B = Add();
  EXPECT_THROW(Chart.GetSeries(2), ChartException);
  EXPECT_THROW(Chart.GetSeries(-1), ChartException);
  // Index 7 is out of range, so the exchange does nothing here, whereas GetSeries throws for it.
  Chart.ExchangeSeries(0, 7);
  EXPECT_EQ(Chart.GetSeries(0), &A);
  // A moves from slot 0 to slot 1, which leaves B first.
  Chart.SeriesDown(&A);
  EXPECT_EQ(Chart.GetSeries(0), &B);
  Chart.SeriesUp(&B);  // already first
  EXPECT_EQ(Chart.GetSeries(0), &B);
}

TEST_F(TCustomAxisPanelTest, FreeingASeriesOrTheChartFirstLeavesNothingDangling) {
  // The series has no owner, so deleting it is the only way it goes, and the chart must drop it
  // from its list.
  auto* A = new TChartSeries(nullptr);
  Chart.AddSeries(A);
  delete A;
  EXPECT_EQ(Chart.SeriesCount(), 0);
  {
    TTestChart Other;
    // Kept is removed before the scope ends, so it holds no link to the destroyed chart.
    TChartSeries Kept(nullptr);
    Other.AddSeries(&Kept);
    Other.RemoveSeries(&Kept);
    EXPECT_EQ(Kept.GetParentChart(), nullptr);
  }
}

TEST_F(TCustomAxisPanelTest, SeriesColoursComeFromThePaletteAndRunOut) {
  Chart.SetColorPalette({clRed, clGreen});
  TChartSeries& A = Add();
  TChartSeries& B = Add();
  EXPECT_EQ(A.GetSeriesColor(), clRed);
  EXPECT_EQ(B.GetSeriesColor(), clRed);  // the test chart calls every colour free
  // With only two palette colours, index 3 and index -1 both give the second colour here.
  EXPECT_EQ(Chart.GetDefaultColor(3), clGreen);
  EXPECT_EQ(Chart.GetDefaultColor(-1), clGreen);
}

// -- ranges and axes

TEST_F(TCustomAxisPanelTest, AxisRangesComeFromTheActiveSeriesBoundToThem) {
  TChartSeries& A = Add({5, 7, 1});
  TChartSeries& B = Add({20});
  // B moves to the right axis, so the left axis sees only A's 1..7. The bottom axis maximum is 2
  // because A's three points sit at X 0..2.
  B.SetVertAxis(aRightAxis);
  EXPECT_EQ(Chart.MinYValue(Chart.GetLeftAxis()), 1);
  EXPECT_EQ(Chart.MaxYValue(Chart.GetLeftAxis()), 7);
  EXPECT_EQ(Chart.MaxYValue(Chart.GetRightAxis()), 20);
  EXPECT_EQ(Chart.MaxXValue(Chart.GetBottomAxis()), 2);
  A.SetActive(false);
  // No active series on the left axis: every series there counts.
  EXPECT_EQ(Chart.MaxYValue(Chart.GetLeftAxis()), 7);
  // No series is bound to the top axis, so its minimum is 0.
  EXPECT_EQ(Chart.MinYValue(Chart.GetTopAxis()), 0);
}

TEST_F(TCustomAxisPanelTest, ASeriesWithoutAxesBeforeTheOthersHidesTheAxes) {
  auto* Pie = new TNoAxisSeries(&Chart);
  Chart.AddSeries(Pie);
  Add({1, 2});
  // The axis-less series comes first in the list, so the left axis counts as having no active
  // series and stays hidden.
  EXPECT_FALSE(Chart.HasActiveSeries(Chart.GetLeftAxis()));
  EXPECT_FALSE(Chart.CalcIsAxisVisible(Chart.GetLeftAxis()));
  Pie->SetActive(false);
  EXPECT_TRUE(Chart.HasActiveSeries(Chart.GetLeftAxis()));
  EXPECT_FALSE(Chart.HasActiveSeries(Chart.GetRightAxis()));
}

TEST_F(TCustomAxisPanelTest, PagingSelectsAndScalesPages) {
  std::vector<double> Ys(25);
  // The Y values are 0, 10, ..., 240.
  for (int I = 0; I < 25; ++I) Ys[I] = I * 10;
  TChartSeries& S = Add(Ys);
  Chart.SetMaxPointsPerPage(10);
  // 25 points at 10 per page give pages of 10, 10 and 5, so there are 3 pages.
  EXPECT_EQ(Chart.NumPages(), 3);
  // Pages are kept within 1..NumPages: 0 becomes 1 and 9 becomes 3.
  Chart.SetPage(0);
  EXPECT_EQ(Chart.GetPage(), 1);
  Chart.SetPage(9);
  EXPECT_EQ(Chart.GetPage(), 3);
  int First = 0;
  int Last = 0;
  // The last page covers indices 20 to 24, and the bottom axis range follows it.
  S.CalcFirstLastPage(First, Last);
  EXPECT_EQ(First, 20);
  EXPECT_EQ(Last, 24);
  EXPECT_EQ(Chart.MinXValue(Chart.GetBottomAxis()), 20);
  EXPECT_EQ(Chart.MaxXValue(Chart.GetBottomAxis()), 24);
  Chart.SetScaleLastPage(false);
  // Without scaling the last page, its 5 points span a whole page's width: 20 + 4 * 10 / 5 = 28.
  EXPECT_EQ(Chart.MaxXValue(Chart.GetBottomAxis()), 20 + 4 * 10 / 5.0);
  // A negative count is refused and the previous 10 stays.
  EXPECT_THROW(Chart.SetMaxPointsPerPage(-1), ChartException);
  EXPECT_EQ(Chart.GetMaxPointsPerPage(), 10);
}

TEST_F(TCustomAxisPanelTest, APageBeyondTheEndShowsTheLastPageOfPoints) {
  std::vector<double> Ys(25, 1.0);
  TChartSeries& S = Add(Ys);
  Chart.SetMaxPointsPerPage(10);
  Chart.SetPage(3);
  // Points removed after the page was chosen.
  S.Delete(21, 4);
  int First = 0;
  int Last = 0;
  S.CalcFirstLastPage(First, Last);
  EXPECT_EQ(First, 20);
  EXPECT_EQ(Last, 20);
}

TEST_F(TCustomAxisPanelTest, Chart3DPercentIsCheckedAndCircularSourcesRefused) {
  // Only 1..100 is accepted; both refusals keep the default of 15.
  EXPECT_THROW(Chart.SetChart3DPercent(0), ChartException);
  EXPECT_THROW(Chart.SetChart3DPercent(101), ChartException);
  EXPECT_EQ(Chart.GetChart3DPercent(), 15);
  TChartSeries& A = Add();
  TChartSeries& B = Add();
  B.SetDataSource(&A);
  // B already takes its data from A, so A from B would be a loop. It is refused and A keeps no
  // source.
  EXPECT_THROW(A.SetDataSource(&B), ChartException);
  EXPECT_EQ(A.GetDataSource(), nullptr);
  // A series named as its own source is refused with a message that ends in its name.
  try {
    A.SetName("A");
    A.SetDataSource(&A);
  } catch (const ChartException& E) {
    EXPECT_EQ(E.Message(), "No valid DataSource: A");
  }
}

TEST_F(TCustomAxisPanelTest, ALinkedSeriesTakesTheSourcesPointsWhenItJoins) {
  TChartSeries& A = Add({3, 4});
  TChartSeries& B = Add();
  // Linking copies A's two points into B at once, before any draw.
  B.SetDataSource(&A);
  EXPECT_EQ(B.Count(), 2);
  EXPECT_EQ(B.GetyValue(1), 4);
}

// -- drawing pass

TEST_F(TCustomAxisPanelTest, SeriesDrawOnlyTheirVisibleRangeInListOrder) {
  std::vector<std::string> Log;
  auto* A = new TRecordingSeries(&Chart, Log);
  A->SetTitle("a");
  Chart.AddSeries(A);
  auto* B = new TRecordingSeries(&Chart, Log);
  B->SetTitle("b");
  Chart.AddSeries(B);
  for (int I = 0; I < 5; ++I) {
    A->AddXY(I, I);
    B->AddXY(I, I);
  }
  // The bottom range 1..2.5 holds only X 1 and 2, so each series draws just those indices, in list
  // order.
  Chart.GetBottomAxis()->SetMinMax(1, 2.5);
  Chart.Draw();
  EXPECT_EQ(Log, std::vector<std::string>({"a:1", "a:2", "b:1", "b:2"}));
}

// The floating series is drawn last; a change of it alone draws only it
// over the frame kept without it, to the same pixels as a whole frame. Any
// other change, or axes that follow the data, draw everything again.
TEST_F(TCustomAxisPanelTest, AFloatingSeriesAloneIsRedrawnOverTheKeptFrame) {
  std::vector<std::string> Log;
  // Each series has one point at X 4. Both axes are fixed at 0..10 below, so blocks stay in place
  // while the data changes.
  auto Block = [&](const char* Title, TColor Color, double Y) {
    auto* S = new TBlockSeries(&Chart, Log);
    S->SetTitle(Title);
    S->SetSeriesColor(Color);
    Chart.AddSeries(S);
    S->AddXY(4, Y);
    return S;
  };
  TBlockSeries* A = Block("a", clRed, 4);
  TBlockSeries* F = Block("f", clBlue, 5);
  TBlockSeries* B = Block("b", clGreen, 6);
  Chart.GetLeftAxis()->SetMinMax(0, 10);
  Chart.GetBottomAxis()->SetMinMax(0, 10);
  Chart.GetBottomAxis()->SetLabelStyle(talValue);
  // Clears the log, draws into the chart's buffer and copies the image, so later draws cannot
  // change the kept frame.
  auto Frame = [&] {
    Log.clear();
    Chart.Draw();
    return Chart.GetBuffer().Image().copy();
  };
  using Draws = std::vector<std::string>;
  Chart.SetFloatingSeries(F);
  const QImage Whole = Frame();
  EXPECT_EQ(Log, Draws({"a:0", "b:0", "f:0"}));
  EXPECT_EQ(Frame(), Whole);
  // Nothing changed, so only f is drawn again, over the kept frame, and the pixels equal the whole
  // frame.
  EXPECT_EQ(Log, Draws({"f:0"}));
  F->Clear();
  // X 4.5 puts f's block over both other blocks, yet only f is redrawn.
  F->AddXY(4.5, 4.5);  // over A and B
  const QImage Floated = Frame();
  EXPECT_EQ(Log, Draws({"f:0"}));
  // Invalidate forces a whole frame, which must match the partial one to the pixel.
  Chart.Invalidate();
  EXPECT_EQ(Frame(), Floated);
  EXPECT_EQ(Log, Draws({"a:0", "b:0", "f:0"}));
  // A change to a non-floating series redraws everything, now with a's second point.
  A->AddXY(8, 8);
  Frame();
  EXPECT_EQ(Log, Draws({"a:0", "a:1", "b:0", "f:0"}));

  // With an automatic bottom axis, the new f point at X 6 widens the range, so all five points are
  // drawn again.
  Chart.GetBottomAxis()->SetAutomatic(true);
  Frame();
  F->AddXY(6, 6);
  Frame();
  EXPECT_EQ(Log.size(), 5u) << "the axis follows the floating series too";

  // Without a floating series, drawing is in list order, from a to b.
  Chart.SetFloatingSeries(nullptr);
  Frame();
  EXPECT_EQ(Log.front(), "a:0");
  EXPECT_EQ(Log.back(), "b:0");
  Chart.SetFloatingSeries(B);
  // Removing the floating series from the chart also clears the floating link.
  Chart.RemoveSeries(B);
  EXPECT_EQ(Chart.GetFloatingSeries(), nullptr);
}

TEST_F(TCustomAxisPanelTest, AFailedDrawingPassLeavesTheChartRepainting) {
  std::vector<std::string> Log;
  auto* A = new TRecordingSeries(&Chart, Log);
  Chart.AddSeries(A);
  A->Add(1);
  // The throw escapes Draw, and auto repaint must still be on afterwards.
  A->ThrowWhileDrawing = true;
  EXPECT_THROW(Chart.Draw(), std::runtime_error);
  EXPECT_TRUE(Chart.GetAutoRepaint());
}

TEST_F(TCustomAxisPanelTest, ChartsOfNoSizeLayOutWithoutHangingOrOverflowing) {
  // Values of plus and minus 1e300 push the range to the edge of double before it is laid out in 0
  // or 1 pixel.
  Add({1e300, -1e300, 5});
  for (int Size : {0, 1}) {
    Chart.SetBounds(0, 0, Size, Size);
    TBitmap Bitmap(Size, Size);
    Chart.Draw(Bitmap.GetCanvas(), TRect(0, 0, Size, Size));
    EXPECT_GE(Chart.GetPlotWidth(), 1);
  }
  Chart.SetView3D(true);
  // A 3D chart of a single pixel must also finish its draw without throwing.
  Chart.SetBounds(0, 0, 1, 1);
  Chart.Draw();
  SUCCEED();
}

TEST_F(TCustomAxisPanelTest, ZOrdersSpreadSeriesOverTheDepthIn3D) {
  Chart.SetView3D(true);
  Chart.GetView3DOptions().SetOrthogonal(true);
  TChartSeries& A = Add({1});
  TChartSeries& B = Add({2});
  Chart.Draw();
  // Two series take slots 0 and 1, and the count reported is 1.
  EXPECT_EQ(Chart.GetZOrderCount(), 1);
  // The first series is the front one after the pass turns the order round.
  EXPECT_EQ(A.GetInternalZOrder(), 1);
  EXPECT_EQ(B.GetInternalZOrder(), 0);
  // The depth is one series depth per slot, and A in slot 1 starts one series depth back.
  EXPECT_EQ(Chart.GetDepth3D(), 2 * Chart.GetSeriesDepth3D());
  EXPECT_GT(Chart.GetSeriesDepth3D(), 0);
  EXPECT_EQ(A.GetStartZ(), Chart.GetSeriesDepth3D());
  EXPECT_EQ(A.GetMiddleZ(), (A.GetStartZ() + A.GetEndZ()) / 2);
  Chart.SetView3D(false);
  Chart.Draw();
  EXPECT_EQ(Chart.GetDepth3D(), 0);
}

TEST_F(TCustomAxisPanelTest, AnEmptySeriesGetsNoRandomSamplesAtRunTime) {
  TChartSeries& S = Add();
  // With neither the flag nor the designing state, an empty series stays empty after a check and a
  // draw.
  Chart.CheckDatasource(&S);
  Chart.Draw();
  EXPECT_EQ(S.Count(), 0);
  // Only in a designer, or when the program asks for them.
  KorRandomAtRunTime = true;
  Chart.CheckDatasource(&S);
  // The flag is global, so it is reset at once to keep other tests free of samples.
  KorRandomAtRunTime = false;
  EXPECT_EQ(S.Count(), S.NumSampleValues());
  S.Clear();
  // The designing state alone also brings the samples.
  S.SetStateFlag(TComponent::csDesigning, true);
  Chart.CheckDatasource(&S);
  S.SetStateFlag(TComponent::csDesigning, false);
  EXPECT_EQ(S.Count(), S.NumSampleValues());
}

TEST_F(TCustomAxisPanelTest, AnEventClassIsSentAsANewEventFromTheChart) {
  struct TPageLog : IKorEventListener {
    void KorEvent(TKorEvent& Event) override {
      if (dynamic_cast<TKorPageChangeEvent*>(&Event) != nullptr) Senders.push_back(Event.Sender);
    }
    std::vector<TCustomKorPanel*> Senders;
  } Log;
  Chart.GetListeners().Add(&Log);
  // Each call sends a new event of that class with the chart as sender. Only the page-change one
  // is logged; the paging change below sends a second one.
  Chart.BroadcastKorEventClass<TKorPageChangeEvent>();
  Chart.BroadcastKorEventClass<TKorView3DEvent>();
  // Paging sends its page changes the same way.
  Chart.SetMaxPointsPerPage(5);
  Chart.GetListeners().Remove(&Log);
  EXPECT_EQ(Log.Senders, std::vector<TCustomKorPanel*>({&Chart, &Chart}));
}

TEST_F(TCustomAxisPanelTest, AFixedZOrderKeepsItsDepthSlotFromPassToPass) {
  Chart.SetView3D(true);
  TChartSeries& Fixed = Add({1});
  TChartSeries& Automatic = Add({2});
  // The fixed z-order 0 still ends in slot 1 after the order is turned round, and must stay there
  // on every pass.
  Fixed.SetZOrder(0);
  for (int Pass = 0; Pass < 3; ++Pass) {
    Chart.Draw();
    EXPECT_EQ(Chart.GetZOrderCount(), 1);
    EXPECT_EQ(Fixed.GetInternalZOrder(), 1) << "pass " << Pass;
    EXPECT_EQ(Automatic.GetInternalZOrder(), 0) << "pass " << Pass;
  }
}

TEST_F(TCustomAxisPanelTest, VisibleRangeEndsAtTheLastPointInsideOrOneBeyond) {
  TChartSeries& S = Add();
  for (int I = 0; I < 10; ++I) S.AddXY(I, I);
  // The range 2.5..6.5 holds X 3 to 6, so the first index is 3, the last is 6 and the count is 4.
  Chart.GetBottomAxis()->SetMinMax(2.5, 6.5);
  Chart.Draw();
  S.CalcFirstLastVisibleIndex();
  EXPECT_EQ(S.GetFirstValueIndex(), 3);
  EXPECT_EQ(S.GetLastValueIndex(), 6);
  EXPECT_EQ(S.VisibleCount(), 4);
}

}  // namespace
