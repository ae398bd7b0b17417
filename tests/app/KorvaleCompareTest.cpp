/*
 * Tests the comparison form that overlays the kept corrected curves of several viewers on one
 * chart. The fixture builds viewers whose analysis holds a hand-made corrected curve on an s*
 * grid. It lists each viewer in the form's open-windows list, with the viewer as the item's user
 * data, then selects rows and calls RefreshComparison in the chosen mode. Series 0 stays hidden,
 * and the tests read the titles, colours, point counts and values of series 1 onward. Series types
 * and English format settings are set before each form is made and undone only after both the form
 * and the viewers are freed.
 */
#include "app/UnitKorvaleCompare.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QCheckBox>
#include <QClipboard>
#include <QImage>
#include <QLabel>
#include <QListWidget>
#include <QMouseEvent>
#include <QPushButton>

#include <cmath>
#include <functional>
#include <limits>
#include <memory>
#include <vector>

#include "analysis/Gofs2004.h"
#include "analysis/Realtimegofs.h"
#include "app/Configuration.h"
#include "app/UnitSedDataView.h"
#include "app/ViewerRegistry.h"
#include "app/report/FileReporter.h"
#include "chart/core/TChart.h"
#include "chart/core/TChartAxis.h"
#include "chart/core/TChartAxisTitle.h"
#include "chart/core/TChartLegend.h"
#include "chart/core/TChartSeries.h"
#include "chart/core/TChartValueList.h"
#include "chart/series/RegisterSeriesTypes.h"
#include "platform/FormatSettings.h"
#include "platform/TBitmap.h"
#include "platform/TElidedLabel.h"
#include "platform/TPen.h"
#include "tests/app/SimulatedChannel.h"
#include "tests/support/ModalScript.h"
#include "tests/support/TestSupport.h"

namespace {

// Marks a point outside the kept range: its error gets this value, while each kept point gets an
// error of 0.
constexpr double NoValue = -1e10;
// The radii go from 5.9 to 6.49 in steps of 0.01; the corrected grid's size comes from CreateX,
// not from this count.
constexpr int RadiusPoints = 60;

class KorvaleCompareTest : public ::testing::Test {
 protected:
  // The form is made last, after the series types are registered and the English settings are in
  // force.
  void SetUp() override {
    RegisterSeriesTypes();
    FSaved = CurrentFormatSettings();
    SetFormatSettings(FormatSettings::English());
    Form = std::make_unique<TKorvaleCompare>();
  }
  // The form goes before the viewers because its list items hold raw pointers to them; settings
  // and series types are restored only once both are gone.
  void TearDown() override {
    Form.reset();
    Viewers.clear();
    SetFormatSettings(FSaved);
    UnRegisterSeriesTypes();
  }

  // A listed viewer whose kept corrected curve holds Y(ln s*) at the s*
  // grid points First .. First + Count - 1 and nothing elsewhere.
  TSedDataView& AddViewer(const QString& Text, int First, int Count,
                          const std::function<double(double)>& Y) {
    Viewers.push_back(std::make_unique<TSedDataView>(nullptr, nullptr));
    RealTimeGofS& analysis = Viewers.back()->GetAnalysis();
    std::vector<double> radius(RadiusPoints);
    for (int i = 0; i < RadiusPoints; ++i) radius[static_cast<size_t>(i)] = 5.9 + 0.01 * i;
    EXPECT_EQ(analysis.CreateX(radius.data(), RadiusPoints), 0);
    const ChannelDataStore& corrected = *analysis.CorrectedStore;
    // Every corrected point gets its x, but only indices First to First + Count - 1 get Y and an
    // error of 0. For example, First 100 and Count 50 keep points 100 to 149, which is why the
    // series counts below equal Count.
    for (int j = 0; j < corrected.GetNumberOfPoints(); ++j) {
      const auto k = static_cast<size_t>(j);
      const bool kept = j >= First && j < First + Count;
      analysis.LastCorrectedX[k] = corrected.GetX(j);
      analysis.LastCorrectedY[k] = kept ? Y(corrected.GetX(j)) : 0.0;
      analysis.LastCorrectedError[k] = kept ? 0.0 : NoValue;
    }
    // The list becomes the item's parent; the comparison finds the viewer again through the
    // QObject pointer in Qt::UserRole.
    auto* item = new QListWidgetItem(Text, Form->ListBoxOpenWindows);
    item->setData(Qt::UserRole, QVariant::fromValue(static_cast<QObject*>(Viewers.back().get())));
    return *Viewers.back();
  }
  void Select(const std::vector<int>& Rows) {
    // Clearing first keeps rows from an earlier call from staying selected; an empty Rows leaves
    // nothing selected.
    Form->ListBoxOpenWindows->clearSelection();
    for (int row : Rows) Form->ListBoxOpenWindows->item(row)->setSelected(true);
  }
  void Refresh(bool Normalized) {
    // The mode is set before RefreshComparison so that the refresh draws in that mode.
    Form->RadioButtonNormalized->setChecked(Normalized);
    Form->RefreshComparison();
  }
  // A click of the left button at At in Widget, as the window system sends it.
  static void ClickAt(QWidget& Widget, const QPoint& At, Qt::KeyboardModifiers Keys = {}) {
    // The press reports the left button held and the release reports no button, which is the state
    // after each event.
    QMouseEvent press(QEvent::MouseButtonPress, At, Widget.mapToGlobal(At), Qt::LeftButton,
                      Qt::LeftButton, Keys);
    QApplication::sendEvent(&Widget, &press);
    QMouseEvent release(QEvent::MouseButtonRelease, At, Widget.mapToGlobal(At), Qt::LeftButton,
                        Qt::NoButton, Keys);
    QApplication::sendEvent(&Widget, &release);
  }
  // Chooses Rows with the mouse (Ctrl adding to the first) and shows them
  // with "Refresh data".
  void ChooseWithTheMouse(const std::vector<int>& Rows) {
    QListWidget& list = *Form->ListBoxOpenWindows;
    // The first click replaces the selection and each later one adds to it with Ctrl; the Refresh
    // button then runs the form's own slot.
    for (size_t i = 0; i < Rows.size(); ++i)
      ClickAt(*list.viewport(), list.visualItemRect(list.item(Rows[i])).center(),
              i == 0 ? Qt::NoModifier : Qt::ControlModifier);
    ClickAt(*Form->ButtonRefresh, Form->ButtonRefresh->rect().center());
  }
  TChart& Chart() { return *Form->dcdtChart; }
  TChartSeries& Series(int I) { return *Chart().GetSeries(I); }
  // Counts only active series, because the chart keeps series from earlier refreshes and
  // SeriesCount can exceed the curves shown.
  int ActiveSeries() {
    int active = 0;
    for (int i = 0; i < Chart().SeriesCount(); ++i) active += Series(i).GetActive() ? 1 : 0;
    return active;
  }
  // Every AddViewer viewer gets the same radii, so the first viewer's grid stands for all of them.
  double GridStep() const { return Viewers.front()->GetAnalysis().CorrectedStore->GetStep(); }
  double LogS(int J) const { return Viewers.front()->GetAnalysis().CorrectedStore->GetX(J); }

  // Declared before Form, so the form would be destroyed first even without the explicit reset in
  // TearDown.
  std::vector<std::unique_ptr<TSedDataView>> Viewers;  // freed after the form
  std::unique_ptr<TKorvaleCompare> Form;
  FormatSettings FSaved;
};

TEST_F(KorvaleCompareTest, SelectedViewersGetSeriesFromOneInTheCycleColours) {
  AddViewer(QStringLiteral("Run 7 cell 1 RA1"), 100, 50, [](double) { return 1.0; });
  AddViewer(QStringLiteral("Run 7 cell 2 IP2"), 120, 40, [](double) { return 2.0; });
  AddViewer(QStringLiteral("Run 7 cell 3 FI3"), 140, 30, [](double) { return 3.0; });
  Select({0, 1, 2});
  Refresh(false);

  ASSERT_EQ(Chart().SeriesCount(), 4);
  EXPECT_FALSE(Series(0).GetActive()) << "the pattern stays hidden";
  const TColor colours[] = {0x000000, 0x0000FF, 0xFF0000};  // black, red, blue
  const int counts[] = {50, 40, 30};
  const char* titles[] = {"RA1", "IP2", "FI3"};
  for (int k = 1; k <= 3; ++k) {
    SCOPED_TRACE(k);
    EXPECT_TRUE(Series(k).GetActive());
    EXPECT_EQ(Series(k).GetSeriesColor(), colours[k - 1]);
    EXPECT_EQ(Series(k).GetPen().GetWidth(), 3);
    // With these item texts, the title expected is a space, then the text's last two words.
    EXPECT_EQ(Series(k).GetTitle(), QStringLiteral(" %1 %2").arg(k).arg(titles[k - 1]));
    ASSERT_EQ(Series(k).Count(), counts[k - 1]);
    // The first kept index is 80 + 20k, which gives 100, 120 and 140. X is exp(ln s*) scaled by
    // 1e13.
    EXPECT_DOUBLE_EQ(Series(k).GetXValues()[0], std::exp(LogS(80 + 20 * k)) * 1e13);
    // Unnormalised, each flat curve shows its own height, 1, 2 or 3.
    EXPECT_DOUBLE_EQ(Series(k).GetYValues()[0], k);
  }

  // A later choice reuses the series from the first one on.
  Select({2});
  Refresh(false);
  // Only one curve is active now: series 1 takes the third viewer's 30 points in the first colour,
  // and no series is added.
  EXPECT_EQ(ActiveSeries(), 1);
  EXPECT_EQ(Series(1).GetSeriesColor(), clBlack);
  EXPECT_EQ(Series(1).Count(), 30);
  EXPECT_EQ(Chart().SeriesCount(), 4);
}

TEST_F(KorvaleCompareTest, ClosingASelectedViewerRebuildsTheOverlayWithoutIt) {
  AddViewer(QStringLiteral("cell 1 RA1"), 100, 50, [](double) { return 1.0; });
  const TSedDataView& closing =
      AddViewer(QStringLiteral("cell 2 RA2"), 100, 40, [](double) { return 2.0; });
  AddViewer(QStringLiteral("cell 3 RA3"), 100, 30, [](double) { return 3.0; });
  Select({0, 1, 2});
  Refresh(false);
  ASSERT_EQ(ActiveSeries(), 3);

  // Returns true while the viewer is listed; the second call below gets false because it is gone.
  EXPECT_TRUE(Form->RemoveViewer(&closing));
  ASSERT_EQ(Form->ListBoxOpenWindows->count(), 2);
  EXPECT_EQ(ActiveSeries(), 2);
  // The third viewer now fills the second slot and takes the second colour, red, while keeping its
  // title.
  EXPECT_EQ(Series(2).GetTitle(), " 3 RA3");
  EXPECT_EQ(Series(2).GetSeriesColor(), clRed);
  EXPECT_EQ(Series(2).Count(), 30);
  EXPECT_FALSE(Form->RemoveViewer(&closing));
}

// One run chosen or several, the legend lists the runs (one curve alone
// would otherwise list its values).
TEST_F(KorvaleCompareTest, TheLegendNamesTheChosenRunsAlsoWhenOnlyOneIsChosen) {
  AddViewer(QStringLiteral("Run 7 cell 1 RA1"), 100, 50, [](double) { return 1.0; });
  AddViewer(QStringLiteral("Run 7 cell 2 IP2"), 120, 40, [](double) { return 2.0; });
  Form->resize(1000, 500);
  Form->show();
  QApplication::processEvents();
  // Runs first with row 1 alone, then with rows 0 and 1.
  for (const std::vector<int>& rows : {std::vector<int>{1}, std::vector<int>{0, 1}}) {
    SCOPED_TRACE(rows.size());
    ChooseWithTheMouse(rows);
    ASSERT_EQ(ActiveSeries(), static_cast<int>(rows.size()));
    // Painting fills the legend the way the screen would before its items are read.
    Chart().GetWidget()->grab();  // painted as on the screen
    TChartLegend& legend = Chart().GetLegend();
    ASSERT_EQ(legend.GetTotalLegendItems(), static_cast<int>(rows.size()));
    for (int k = 0; k < legend.GetTotalLegendItems(); ++k)
      EXPECT_EQ(legend.FormattedLegend(k), Series(k + 1).GetTitle());
  }
}

// A viewer that closes says so through the registry the comparison
// follows; it knows nothing of the comparison itself.
TEST_F(KorvaleCompareTest, AViewerClosingThroughTheRegistryLeavesTheOverlay) {
  ViewerRegistry registry;
  Form->FollowViewers(registry);
  AddViewer(QStringLiteral("cell 1 RA1"), 100, 50, [](double) { return 1.0; });
  // Only this viewer is made with the registry, so only its FormClose reaches the form through
  // FollowViewers.
  Viewers.push_back(std::make_unique<TSedDataView>(nullptr, nullptr, &registry));
  TSedDataView& closing = *Viewers.back();
  auto* item = new QListWidgetItem(QStringLiteral("cell 2 RA2"), Form->ListBoxOpenWindows);
  item->setData(Qt::UserRole, QVariant::fromValue(static_cast<QObject*>(&closing)));
  Select({0, 1});
  Refresh(false);
  ASSERT_EQ(ActiveSeries(), 2);
  closing.FormClose();
  ASSERT_EQ(Form->ListBoxOpenWindows->count(), 1);
  // The viewer left in the list is the first one, which had no registry.
  EXPECT_EQ(TKorvaleCompare::ViewerOf(Form->ListBoxOpenWindows->item(0)), Viewers.front().get());
  EXPECT_EQ(ActiveSeries(), 1);
}

TEST_F(KorvaleCompareTest, NothingSelectedLeavesAnEmptyChartTitledForTheMode) {
  AddViewer(QStringLiteral("cell 1 RA1"), 100, 50, [](double) { return 1.0; });
  Select({0});
  Refresh(false);
  ASSERT_EQ(ActiveSeries(), 1);
  Select({});
  // With nothing selected, normalised mode still sets the left axis title.
  Refresh(true);
  EXPECT_EQ(ActiveSeries(), 0);
  EXPECT_EQ(Chart().GetLeftAxis()->GetTitle().GetCaption(), "(t dc/dt)/Co corrected");
  Refresh(false);
  EXPECT_EQ(Chart().GetLeftAxis()->GetTitle().GetCaption(), "t dc/dt corrected");
}

TEST_F(KorvaleCompareTest, TotalWeighsTheEndsByHalfAndStopsAtTheSecondLastPoint) {
  // y = 1, 2, 3, 4 at ln s* = 0, 1, 2, 4: 0.5*1*1 + 2*1 + 0.5*3*1.
  const TKorvaleCompare::KeptCurve curve{{0.0, 1.0, 2.0, 4.0}, {1.0, 2.0, 3.0, 4.0}};
  ASSERT_TRUE(TKorvaleCompare::NormalisationTotal(curve).has_value());
  EXPECT_DOUBLE_EQ(*TKorvaleCompare::NormalisationTotal(curve), 4.0);
  // Here the total is 0.5·2·0.5 + 0.5·4·0.5 = 1.5; the last point, y = 8, adds nothing.
  const TKorvaleCompare::KeptCurve three{{0.0, 0.5, 1.5}, {2.0, 4.0, 8.0}};
  EXPECT_DOUBLE_EQ(*TKorvaleCompare::NormalisationTotal(three), 0.5 * 2 * 0.5 + 0.5 * 4 * 0.5);
}

TEST_F(KorvaleCompareTest, NormalisedOverlayDividesEachCurveByItsOwnTotal) {
  // A flat curve of height c over m points spaced h has the total c h (m - 2).
  const int m = 50;
  AddViewer(QStringLiteral("cell 1 RA1"), 100, m, [](double) { return 0.8; });
  AddViewer(QStringLiteral("cell 2 IP2"), 200, m, [](double) { return 3.2; });
  Select({0, 1});
  Refresh(true);
  // Dividing c by c·h·(m - 2) leaves 1/(48h), whatever the height, so the 0.8 and 3.2 curves must
  // match.
  const double flat = 1.0 / (GridStep() * (m - 2));
  for (int k = 1; k <= 2; ++k) {
    ASSERT_EQ(Series(k).Count(), m);
    // The tolerance is relative: 1e-12 of the expected height.
    for (int i = 0; i < m; ++i) EXPECT_NEAR(Series(k).GetYValues()[i], flat, 1e-12 * flat);
  }
}

TEST_F(KorvaleCompareTest, CurveWithoutAUsableTotalStaysEmptyButTitled) {
  // The two-point, all-zero and infinite curves have no usable total when normalised; the fourth
  // viewer is an ordinary flat curve.
  AddViewer(QStringLiteral("cell 1 RA1"), 100, 2, [](double) { return 1.0; });
  AddViewer(QStringLiteral("cell 2 RA2"), 100, 30, [](double) { return 0.0; });
  AddViewer(QStringLiteral("cell 3 RA3"), 100, 30,
            [](double) { return std::numeric_limits<double>::infinity(); });
  AddViewer(QStringLiteral("cell 4 RA4"), 100, 30, [](double) { return 1.0; });
  Select({0, 1, 2, 3});
  Refresh(true);
  for (int k = 1; k <= 3; ++k) {
    SCOPED_TRACE(k);
    EXPECT_TRUE(Series(k).GetActive());
    EXPECT_EQ(Series(k).Count(), 0);
    EXPECT_EQ(Series(k).GetTitle(), QStringLiteral(" %1 RA%1").arg(k));
  }
  EXPECT_EQ(Series(4).Count(), 30) << "the others are still drawn";

  Refresh(false);
  // Unnormalised, the two-point curve is drawn without a total.
  EXPECT_EQ(Series(1).Count(), 2) << "unnormalised, the two points are shown";
}

TEST_F(KorvaleCompareTest, PointerReadoutCopyAndZoomOut) {
  AddViewer(QStringLiteral("cell 1 RA1"), 100, 300,
            [](double LogS) { return std::exp(-std::pow(LogS - std::log(4.5e-13), 2) / 0.1); });
  Select({0});
  Refresh(false);
  Form->resize(1000, 500);
  Form->show();
  QApplication::processEvents();
  // Drawing sets the axis scales that CalcXPosValue and CalcPosPoint read.
  Chart().Draw();

  const TChartAxis& bottom = *Chart().GetBottomAxis();
  // The pixel column where the axis reads 10, which is 1e-12 in s* units.
  const int x = bottom.CalcXPosValue(10.0);
  const QPointF at(x, Chart().GetHeight() / 2);
  QMouseEvent move(QEvent::MouseMove, at, Chart().GetWidget()->mapToGlobal(at), Qt::NoButton,
                   Qt::NoButton, Qt::NoModifier);
  QApplication::sendEvent(Chart().GetWidget(), &move);
  const QString prefix = QStringLiteral("X: s* in Svedburg Units plotted on a log scale ");
  ASSERT_TRUE(Form->PosXTxt->text().startsWith(prefix)) << Form->PosXTxt->text().toStdString();
  double shown = 0;
  ASSERT_TRUE(TryStrToFloat(Form->PosXTxt->text().mid(prefix.size()), shown));
  // The mouse position is whole pixels, so the readout may differ from 10 by the width of one
  // pixel in axis units.
  const double pixel = bottom.CalcPosPoint(x + 1) - bottom.CalcPosPoint(x);
  EXPECT_NEAR(shown, 10.0, std::fabs(pixel));
  EXPECT_TRUE(Form->PosYTxt->text().startsWith(QStringLiteral("Y: t dc/dt corrected ")));
  // The panel is narrower than the caption: the caption is shortened, the
  // number is shown whole.
  const auto& readOut = dynamic_cast<const TElidedLabel&>(*Form->PosXTxt);
  const QString number = Form->PosXTxt->text().mid(prefix.size());
  EXPECT_TRUE(readOut.IsElided());
  EXPECT_TRUE(readOut.ShownText().startsWith(QStringLiteral("X: ")));
  EXPECT_TRUE(readOut.ShownText().endsWith(QStringLiteral("\u2026 ") + number))
      << readOut.ShownText().toStdString();
  QEvent leave(QEvent::Leave);
  // Leaving the chart sets both readouts to a single space.
  QApplication::sendEvent(Chart().GetWidget(), &leave);
  EXPECT_EQ(Form->PosXTxt->text(), " ");
  EXPECT_EQ(Form->PosYTxt->text(), " ");

  Form->RadioButtonNormalized->setChecked(true);
  // The title is the mode's caption followed by each chosen item's text and a space.
  EXPECT_EQ(Form->ReportTitle(), "Compare normalized data for: cell 1 RA1 ");
  QApplication::clipboard()->clear();
  Form->BitBtn2Click();  // no report builder: the picture still reaches the clipboard
  const QImage copied = QApplication::clipboard()->image();
  EXPECT_EQ(copied.width(), Chart().GetWidth());
  EXPECT_EQ(copied.height(), Chart().GetHeight());

  // With the chart gone, undoing the zoom must return without touching it.
  Form->dcdtChart.reset();
  Form->SBUndoZoomCorClick();  // no chart: nothing happens
}

// "Copy graph to report" that the report cannot take is told, naming the
// comparison's chart by its title and the cause.
TEST_F(KorvaleCompareTest, ACopyToTheReportThatFailsIsToldWithTheChartAndTheCause) {
  AddViewer(QStringLiteral("cell 1 RA1"), 100, 50, [](double) { return 1.0; });
  Select({0});
  Refresh(false);
  // A configuration in a fresh directory, in force while the copy runs.
  const Configuration config(nullptr, QStringLiteral("k"),
                             QString::fromStdString(FreshTestDir("compare").string()));
  TFileRptFrm report(nullptr);  // its editor was never opened
  // FileRptFrm is a global pointer; it is set to nothing again before report leaves scope, so no
  // later test sees a freed report.
  FileRptFrm = &report;
  ModalScript script;
  // The script answers the message box with OK and records the text it was shown.
  script.AnswerMessage(mrOk);
  Form->BitBtn2Click();
  FileRptFrm = nullptr;
  EXPECT_EQ(script.Asked(), std::vector<QString>{QStringLiteral(
                                "message: The graph \"Compare unnormalized data for: cell 1 RA1 \" "
                                "could not be copied to the report:\nThere is no report editor")});
}

TEST_F(KorvaleCompareTest, CurvesWhoseItemsEndAlikeGetLegendTitlesThatTellThemApart) {
  // The main window's item texts end in the channel; the viewers' names
  // hold the whole directory.
  AddViewer(QStringLiteral("...nA/cell2/0*.IP1"), 100, 50, [](double) {
    return 1.0;
  }).setWindowTitle(QStringLiteral("/data/2026/runA/cell2/0*.IP1"));
  AddViewer(QStringLiteral("...nB/cell2/0*.IP1"), 100, 50, [](double) {
    return 2.0;
  }).setWindowTitle(QStringLiteral("/data/2026/runB/cell2/0*.IP1"));
  AddViewer(QStringLiteral("...runA/cell3/0*.RA3"), 100, 50, [](double) {
    return 3.0;
  }).setWindowTitle(QStringLiteral("/data/2026/runA/cell3/0*.RA3"));
  Select({0, 1, 2});
  Refresh(false);
  EXPECT_EQ(Series(1).GetTitle(), "runA/cell2/0*.IP1");
  EXPECT_EQ(Series(2).GetTitle(), "runB/cell2/0*.IP1");
  EXPECT_EQ(Series(3).GetTitle(), "0*.RA3") << "a title of its own stays six characters";
  // Chosen alone, a curve keeps the short title.
  Select({1});
  Refresh(false);
  EXPECT_EQ(Series(1).GetTitle(), "0*.IP1");

  // Names that share the ending 0*.IP1 get the part of the window title that tells them apart.
  EXPECT_EQ(TKorvaleCompare::LegendTitles({"x/0*.IP1", "y/0*.IP1"}, {"/r/x/0*.IP1", "/r/y/0*.IP1"}),
            QStringList({"x/0*.IP1", "y/0*.IP1"}));
  // A name that is the other's end, and two equal names.
  EXPECT_EQ(TKorvaleCompare::LegendTitles({"a0*.IP1", "a0*.IP1"}, {"/a0*.IP1", "a0*.IP1"}),
            QStringList({"/a0*.IP1", "0*.IP1 (2)"}));
  // Equal names with equal window titles are numbered in list order.
  EXPECT_EQ(TKorvaleCompare::LegendTitles({"0*.IP1", "0*.IP1"}, {"same", "same"}),
            QStringList({"0*.IP1 (1)", "0*.IP1 (2)"}));
}

TEST_F(KorvaleCompareTest, TwoCurvesAreDrawnInTheirColours) {
  const auto peak = [](double Centre) {
    // A peak centred at ln(Centre) whose curve is narrower than the one in the readout test.
    return [Centre](double LogS) { return std::exp(-std::pow(LogS - std::log(Centre), 2) / 0.05); };
  };
  AddViewer(QStringLiteral("cell 1 RA1"), 150, 250, peak(4.5e-13));
  AddViewer(QStringLiteral("cell 2 IP2"), 150, 250, peak(7e-13));
  Select({0, 1});
  Refresh(true);
  // The bitmap is drawn at this fixed size so the plot rectangle has a known scale.
  Chart().SetBounds(0, 0, 800, 400);
  const std::unique_ptr<TBitmap> picture = Chart().KorCreateBitmap();
  int black = 0;
  int red = 0;
  const TRect plot = Chart().GetPlotRect();
  // The loops skip a one-pixel border inside the plot rectangle, so the frame's pixels are not
  // counted.
  for (int y = plot.Top + 1; y < plot.Bottom - 1; ++y)
    for (int x = plot.Left + 1; x < plot.Right - 1; ++x) {
      black += picture->GetPixel(x, y) == clBlack ? 1 : 0;
      red += picture->GetPixel(x, y) == clRed ? 1 : 0;
    }
  // Each peak rises over most of the plot's height with a 3-pixel pen.
  EXPECT_GT(black, plot.Bottom - plot.Top);
  EXPECT_GT(red, plot.Bottom - plot.Top);
}

}  // namespace

namespace {

// Two viewers that loaded simulated runs: the overlay shows each engine's
// kept corrected curve, normalised by its own total.
TEST_F(KorvaleCompareTest, OverlayOfLoadedViewersFollowsTheirEngines) {
  const SimulatedChannel& run = SimulatedChannel::Absorbance(25);
  const std::filesystem::path dir = FreshTestDir("compare-loaded");
  run.WriteRange(dir, 0, 25);
  for (int v = 0; v < 2; ++v) {
    Viewers.push_back(std::make_unique<TSedDataView>(nullptr, nullptr));
    // A settle time of 0 lets LoadDataDirectory take the scans just written without waiting.
    Viewers.back()->SetSettleMs(0);
    RealTimeGofS& analysis = Viewers.back()->GetAnalysis();
    analysis.ChannelMask = "0*.RA1";
    // The meniscus differs by 0.01 between the two viewers, so each engine gives its own curve.
    analysis.MeniscusRadius = 6.05 + 0.01 * v;
    analysis.CellBottom = 7.2;
    Viewers.back()->LoadDataDirectory(QString::fromStdString(dir.string()));
    auto* item = new QListWidgetItem(QStringLiteral("viewer %1").arg(v), Form->ListBoxOpenWindows);
    item->setData(Qt::UserRole, QVariant::fromValue(static_cast<QObject*>(Viewers.back().get())));
  }
  Select({0, 1});
  for (const bool normalized : {false, true}) {
    Refresh(normalized);
    for (int v = 0; v < 2; ++v) {
      const RealTimeGofS& analysis = Viewers[static_cast<size_t>(v)]->GetAnalysis();
      // The same kept curve the form reads, taken straight from the engine.
      const TKorvaleCompare::KeptCurve curve = TKorvaleCompare::CorrectedCurveOf(analysis);
      // Unnormalised, co is 1, so the Y values are compared as they are.
      const double co = normalized ? TKorvaleCompare::NormalisationTotal(curve).value_or(0.0) : 1.0;
      ASSERT_GT(co, 0.0);
      const TChartSeries& series = Series(v + 1);
      ASSERT_EQ(series.Count(), static_cast<int>(curve.Y.size()));
      // Every 37th point is checked, from 0 on.
      for (int i = 0; i < series.Count(); i += 37) {
        EXPECT_DOUBLE_EQ(series.GetXValues().GetValue(i),
                         std::exp(curve.LogS[static_cast<size_t>(i)]) * 1e13);
        EXPECT_DOUBLE_EQ(series.GetYValues().GetValue(i), curve.Y[static_cast<size_t>(i)] / co);
      }
    }
  }
}

}  // namespace
