#include "app/UnitSedDataView.h"

#include "analysis/Realtimegofs.h"
#include "analysis/Zoqutils.h"
#include "chart/core/TChart.h"
#include "chart/core/TChartPen.h"
#include "chart/editor/TChartEditForm.h"
#include "chart/editor/TChartListBox.h"
#include "chart/series/RegisterSeriesTypes.h"
#include "platform/ModalHooks.h"
#include "tests/app/SimulatedChannel.h"
#include "tests/support/TestSupport.h"

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QListWidget>
#include <QMouseEvent>

#include <functional>
#include <memory>

namespace fs = std::filesystem;

namespace {

// A viewer of a simulated run whose raw chart the user edits in the chart
// editor, opened by a double click on the chart.
class SedDataViewEditorTest : public ::testing::Test {
 protected:
  void SetUp() override {
    RegisterSeriesTypes();
    Dir = FreshTestDir("viewer-editor");
    View = std::make_unique<TSedDataView>(nullptr, &OpenWindows);
    RealTimeGofS& Analysis = View->GetAnalysis();
    Analysis.ChannelMask = "0*.RA1";
    Analysis.MeniscusRadius = 6.05;
    Analysis.CellBottom = 7.2;
    View->SetSettleMs(0);
    View->resize(900, 600);
    Previous = SetShowModalHook([this](QDialog& Dialog) {
      auto* Form = dynamic_cast<TChartEditForm*>(&Dialog);
      if (Form != nullptr && InEditor) InEditor(*Form);
      return int(mrOk);
    });
  }
  void TearDown() override {
    SetShowModalHook(Previous);
    View.reset();
    UnRegisterSeriesTypes();
  }

  static const SimulatedChannel& Run() { return SimulatedChannel::Absorbance(40); }
  ChannelDataStore& Raw() const { return *View->GetAnalysis().RawStore; }
  void Load() { View->LoadDataDirectory(QString::fromStdString(Dir.string())); }

  void DoubleClick(TChart& Chart) {
    const QPointF At(60, 60);
    for (QEvent::Type Type : {QEvent::MouseButtonPress, QEvent::MouseButtonRelease,
                              QEvent::MouseButtonDblClick, QEvent::MouseButtonRelease}) {
      const Qt::MouseButtons Held =
          Type == QEvent::MouseButtonRelease ? Qt::NoButton : Qt::MouseButtons(Qt::LeftButton);
      QMouseEvent E(Type, At, At, Qt::LeftButton, Held, Qt::NoModifier);
      QCoreApplication::sendEvent(Chart.GetWidget(), &E);
    }
  }
  // The raw scans the editor's series list names: each must be one drawn.
  void ExpectListIsWhatIsDrawn(const TChartEditForm& Form, const char* When) {
    const TChartListBox& List = *Form.LBSeries;
    int RawListed = 0;
    for (int Row = 0; Row < List.count(); ++Row) {
      const TChartSeries* S = List.GetSeries(Row);
      if (View->Chart1->IndexOfSeries(S) < TSedDataView::RawScanSeriesStart) continue;
      ++RawListed;
      EXPECT_TRUE(S->GetActive() && S->Count() > 0) << When << ": row " << Row;
    }
    EXPECT_EQ(RawListed, View->RawSeriesInUse()) << When;
  }
  // Draws only scans First, First + Step, ... as the selector would.
  void DrawEvery(int First, int Step) {
    for (int I = 0; I < Raw().GetNumberOfSets(); ++I)
      Raw().Selected[static_cast<size_t>(I)] = I >= First && (I - First) % Step == 0 ? 1 : 0;
    View->PlotRawScans();
  }

  fs::path Dir;
  QListWidget OpenWindows;
  std::unique_ptr<TSedDataView> View;
  std::function<void(TChartEditForm&)> InEditor;
  TShowModalHook Previous;
};

TEST_F(SedDataViewEditorTest, TheSeriesListShowsTheScansDrawnNowAfterPollsAndRecomputes) {
  Run().WriteRange(Dir, 0, 24);
  Load();
  DrawEvery(0, 1);
  DrawEvery(1, 6);  // most series freed
  Run().WriteRange(Dir, 24, 30);
  View->Timer1Timer();
  ASSERT_GT(View->Chart1->SeriesCount() - TSedDataView::RawScanSeriesStart,
            View->RawSeriesInUse());  // series are left over to reuse
  bool Opened = false;
  InEditor = [&](TChartEditForm& Form) {
    Opened = true;
    ExpectListIsWhatIsDrawn(Form, "at opening");
    // A recompute while the editor is open: the list follows.
    DrawEvery(0, 1);
    ExpectListIsWhatIsDrawn(Form, "after drawing all");
    DrawEvery(2, 10);
    ExpectListIsWhatIsDrawn(Form, "after thinning");
  };
  DoubleClick(*View->Chart1);
  EXPECT_TRUE(Opened);
}

// The user's looks are set before any recompute, or in an editor that a
// live run's poll recomputes under.
class SedDataViewEditorLooksTest : public SedDataViewEditorTest,
                                   public ::testing::WithParamInterface<bool> {};

TEST_P(SedDataViewEditorLooksTest, ColourAndWidthSetInTheEditorOutliveRecomputes) {
  const bool PollWhileOpen = GetParam();
  Run().WriteRange(Dir, 0, 24);
  Load();
  TChartSeries* Edited = View->Chart1->GetSeries(TSedDataView::RawScanSeriesStart);
  TChartSeries* Other = View->Chart1->GetSeries(TSedDataView::RawScanSeriesStart + 1);
  const QString Scan = Edited->GetTitle();
  ASSERT_NE(Edited->GetSeriesColor(), clYellow);
  InEditor = [&](TChartEditForm&) {
    // What the series page's colour and border buttons set.
    Edited->SetSeriesColor(clYellow);
    if (PollWhileOpen) {
      // The poll's recompute gives the curves the viewer's looks again
      // while the user goes on editing.
      Run().WriteRange(Dir, 24, 40);
      View->Timer1Timer();
    }
    Edited->GetPen().SetWidth(4);
  };
  DoubleClick(*View->Chart1);

  // A poll with new scans, then a full replot that deals out the colours
  // and takes the series in a new order.
  Run().WriteRange(Dir, 24, 30);
  View->Timer1Timer();
  DrawEvery(1, 2);
  DrawEvery(0, 1);
  View->show();
  View->Chart1->Invalidate();
  View->Chart1->GetWidget()->grab();  // drawn as the user sees it
  const TChartSeries* Now = nullptr;
  for (int I = TSedDataView::RawScanSeriesStart; I < View->Chart1->SeriesCount(); ++I)
    if (View->Chart1->GetSeries(I)->GetTitle() == Scan) Now = View->Chart1->GetSeries(I);
  ASSERT_NE(Now, nullptr);
  EXPECT_EQ(Now->GetSeriesColor(), clYellow);
  EXPECT_EQ(Now->GetPen().GetWidth(), 4);
  // The scans the user left alone keep the viewer's looks.
  for (int I = TSedDataView::RawScanSeriesStart; I < View->Chart1->SeriesCount(); ++I) {
    const TChartSeries* S = View->Chart1->GetSeries(I);
    if (S == Now || !S->GetActive()) continue;
    EXPECT_EQ(S->GetPen().GetWidth(), Other->GetPen().GetWidth()) << S->GetTitle().toStdString();
  }
}

INSTANTIATE_TEST_SUITE_P(Editing, SedDataViewEditorLooksTest, ::testing::Bool());

}  // namespace
