/*
 * Overlays the corrected t dc/dt curves of the viewers selected in a list on one chart, each
 * optionally divided by its own area. RefreshComparison reads each selected item's viewer from its
 * user data and keeps only the points with a non-negative error. It fills series k+1 for the k-th
 * selected item, cloning series 0 when the chart has too few series. Legend titles are the items'
 * texts, widened where they clash. FollowViewers drops the items of a closing viewer. BuildForm
 * must run before WireHandlers, which connects the widgets and chart it creates.
 */
#include "app/UnitKorvaleCompare.h"

#include "app/OpenChartEditor.h"
#include "app/UnitSedDataView.h"
#include "app/ViewerRegistry.h"
#include "app/report/FileReporter.h"

#include "analysis/Gofs2004.h"
#include "analysis/Realtimegofs.h"
#include "analysis/Zoqborlandutils.h"
#include "chart/core/SeriesCreation.h"
#include "chart/core/TChart.h"
#include "chart/core/TChartAxis.h"
#include "chart/core/TChartAxisTitle.h"
#include "chart/core/TChartLegend.h"
#include "chart/core/TChartTitle.h"
#include "chart/editor/TChartEditor.h"
#include "chart/series/TFastLineSeries.h"
#include "platform/FormatSettings.h"
#include "platform/QtGuard.h"
#include "platform/TElidedLabel.h"

#include <QCheckBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QSizePolicy>
#include <QVBoxLayout>
#include <QVariant>

#include <algorithm>
#include <cmath>

// Being a QPointer, it reads null once the form is deleted.
QPointer<TKorvaleCompare> KorvaleCompare;

namespace {

// One svedberg is 1e-13 s. A kept LogS of -29.93 plots at exp(-29.93) * 1e13, about 1 S.
constexpr double SvedbergPerSecond = 1e13;

// RefreshComparison puts one of these two on the left axis, following the normalise check box.
const QString NormalizedTitle = QStringLiteral("(t dc/dt)/Co corrected");
const QString UnnormalizedTitle = QStringLiteral("t dc/dt corrected");

// The window stays disabled while the overlay is rebuilt, and is enabled
// again however the rebuild ends.
class DisabledWhile {
 public:
  explicit DisabledWhile(QWidget& Widget) : FWidget(Widget) { FWidget.setEnabled(false); }
  ~DisabledWhile() { FWidget.setEnabled(true); }
  // Copying is barred so the widget is enabled only once for each time it is disabled.
  DisabledWhile(const DisabledWhile&) = delete;
  DisabledWhile& operator=(const DisabledWhile&) = delete;

 private:
  QWidget& FWidget;
};

}  // namespace

// BuildForm creates the widgets and the chart that WireHandlers then connects, so this order is
// required.
TKorvaleCompare::TKorvaleCompare(QWidget* AParent) : QWidget(AParent) {
  setWindowTitle(QStringLiteral("Comparison Form"));
  BuildForm();
  WireHandlers();
}

// The chart is a component, not a Qt child: it goes before the widgets.
TKorvaleCompare::~TKorvaleCompare() {
  dcdtChart.reset();
}

// Null for a null item, and null when the stored object is not a TSedDataView.
TSedDataView* TKorvaleCompare::ViewerOf(const QListWidgetItem* Item) {
  if (Item == nullptr) return nullptr;
  return dynamic_cast<TSedDataView*>(Item->data(Qt::UserRole).value<QObject*>());
}

TKorvaleCompare::KeptCurve TKorvaleCompare::CorrectedCurveOf(const RealTimeGofS& Analysis) {
  KeptCurve curve;
  if (Analysis.CorrectedStore == nullptr) return curve;
  // Taking the shortest of the four lengths means every index used is within all three arrays.
  const size_t n = std::min({static_cast<size_t>(Analysis.CorrectedStore->GetNumberOfPoints()),
                             Analysis.LastCorrectedX.size(), Analysis.LastCorrectedY.size(),
                             Analysis.LastCorrectedError.size()});
  for (size_t j = 0; j < n; ++j) {
    // Written as a negation so that NaN errors are dropped along with negative ones.
    if (!(Analysis.LastCorrectedError[j] >= 0.0)) continue;
    curve.LogS.push_back(Analysis.LastCorrectedX[j]);
    curve.Y.push_back(Analysis.LastCorrectedY[j]);
  }
  return curve;
}

// Half weights at both ends; the last interval counted is the one before
// the second-last point, the last point adding nothing.
std::optional<double> TKorvaleCompare::NormalisationTotal(const KeptCurve& Curve) {
  const std::vector<double>& x = Curve.LogS;
  const std::vector<double>& y = Curve.Y;
  const size_t m = std::min(x.size(), y.size());
  if (m < 3) return std::nullopt;
  // For x = 0,1,2,3 and y = a,b,c,d, this adds 0.5a, the loop adds b, and the closing step adds
  // 0.5c, for a total of 0.5a + b + 0.5c.
  double total = 0.5 * y[0] * (x[1] - x[0]);
  for (size_t r = 1; r + 3 <= m; ++r) total += y[r] * (x[r] - x[r - 1]);
  total += 0.5 * y[m - 2] * (x[m - 2] - x[m - 3]);
  // A zero or non-finite total gives no divisor, so PlotViewer leaves that series empty rather
  // than dividing by it.
  if (total == 0.0 || !std::isfinite(total)) return std::nullopt;
  return total;
}

bool TKorvaleCompare::GetNormalized() const {
  return RadioButtonNormalized->isChecked();
}

// Selected item texts in list order, each followed by a space, e.g. "Compare normalized data for:
// A B ".
QString TKorvaleCompare::ReportTitle() const {
  QString title =
      QStringLiteral("Compare ") +
      (GetNormalized() ? QStringLiteral("normalized ") : QStringLiteral("unnormalized ")) +
      QStringLiteral("data for: ");
  for (int i = 0; i < ListBoxOpenWindows->count(); ++i) {
    const QListWidgetItem* item = ListBoxOpenWindows->item(i);
    if (item->isSelected()) title += item->text() + u' ';
  }
  return title;
}

void TKorvaleCompare::RefreshComparison() {
  SeriesColourCycler cycle;
  cycle.Range.SetUpperLimit(LastColour);
  // Every series goes inactive, so overlays left from a larger earlier selection disappear. Series
  // 0 is never reactivated here.
  for (int i = 0; i < dcdtChart->SeriesCount(); ++i) dcdtChart->GetSeries(i)->SetActive(false);
  dcdtChart->GetLeftAxis()->GetTitle().SetCaption(GetNormalized() ? NormalizedTitle
                                                                  : UnnormalizedTitle);
  std::vector<const QListWidgetItem*> selected;
  QStringList texts;
  QStringList names;
  for (int i = 0; i < ListBoxOpenWindows->count(); ++i) {
    const QListWidgetItem* item = ListBoxOpenWindows->item(i);
    if (!item->isSelected()) continue;
    selected.push_back(item);
    texts.append(item->text());
    const TSedDataView* viewer = ViewerOf(item);
    // An item without a viewer falls back to its own text as the name used to tell clashing titles
    // apart.
    names.append(viewer != nullptr ? viewer->windowTitle() : item->text());
  }
  const QStringList titles = LegendTitles(texts, names);
  for (size_t k = 0; k < selected.size(); ++k) {
    // Index k+1 keeps series 0 as the pattern that OverlaySeries clones.
    TChartSeries& series = OverlaySeries(static_cast<int>(k) + 1);
    PlotViewer(series, *selected[k], cycle.CurrentColour());
    series.SetTitle(titles[static_cast<qsizetype>(k)]);
    cycle.Range.Advance();
  }
  dcdtChart->Invalidate();
}

QStringList TKorvaleCompare::LegendTitles(const QStringList& ItemTexts, const QStringList& Names) {
  QStringList titles;
  for (const QString& text : ItemTexts) titles.append(text.right(TitleLength));
  for (qsizetype i = 0; i < titles.size(); ++i) {
    // How far from the end the name must be shown to differ from every
    // other curve of the same title.
    qsizetype needed = 0;
    bool clash = false;
    for (qsizetype j = 0; j < titles.size(); ++j) {
      // Clashes are judged on the truncated item texts, not on titles, so a title already widened
      // for an earlier index does not change which pairs clash.
      if (j == i || ItemTexts[j].right(TitleLength) != ItemTexts[i].right(TitleLength)) continue;
      clash = true;
      needed = std::max(needed, CommonSuffixLength(Names[i], Names[j]) + 1);
    }
    if (!clash) continue;
    const QString& name = Names[i];
    if (needed > name.size()) {
      // Identical names share their whole length, so needed exceeds the size and the title is
      // numbered by its place in the selection instead.
      titles[i] += QStringLiteral(" (%1)").arg(i + 1);  // the same name twice
      continue;
    }
    // From the start of the folder name that makes the difference.
    const qsizetype at = name.size() - needed;
    // For "x/r1/c1" against "x/r2/c1", the common suffix is 3, so needed is 4 and at is 3. The
    // last '/' before that is at 1, giving the title "r1/c1".
    const qsizetype from = at <= 0 ? 0 : name.lastIndexOf(u'/', at - 1) + 1;
    titles[i] = name.mid(from);
  }
  return titles;
}

qsizetype TKorvaleCompare::CommonSuffixLength(const QString& A, const QString& B) {
  // Counts equal characters from both ends: "abc" and "xbc" give 2, and equal strings give their
  // full length.
  qsizetype n = 0;
  while (n < A.size() && n < B.size() && A[A.size() - 1 - n] == B[B.size() - 1 - n]) ++n;
  return n;
}

void TKorvaleCompare::FollowViewers(ViewerRegistry& Registry) {
  // Each closing viewer's items are removed and the overlay is redrawn, so the list stops offering
  // a viewer that is going away.
  connect(&Registry, &ViewerRegistry::Closing, this,
          [this](TSedDataView* Viewer) { RunGuarded([&] { RemoveViewer(Viewer); }); });
}

bool TKorvaleCompare::RemoveViewer(const QObject* Viewer) {
  bool listed = false;
  // Walking backwards keeps the indices still to visit valid after takeItem. Every item holding
  // the viewer is removed, not just the first.
  for (int i = ListBoxOpenWindows->count() - 1; i >= 0; --i)
    if (ListBoxOpenWindows->item(i)->data(Qt::UserRole).value<QObject*>() == Viewer) {
      delete ListBoxOpenWindows->takeItem(i);
      listed = true;
    }
  // The chart is redrawn only when something was actually removed.
  if (listed) RefreshComparison();
  return listed;
}

TChartSeries& TKorvaleCompare::OverlaySeries(int K) {
  while (dcdtChart->SeriesCount() <= K) CloneChartSeries(*dcdtChart->GetSeries(0));
  return *dcdtChart->GetSeries(K);
}

// A viewer whose curve cannot be normalised keeps an empty series, titled
// by the caller, so the legend still tells which runs were chosen.
void TKorvaleCompare::PlotViewer(TChartSeries& Series, const QListWidgetItem& Item, int Colour) {
  Series.Clear();
  const auto colour = static_cast<TColor>(Colour);
  const TSedDataView* viewer = ViewerOf(&Item);
  const KeptCurve curve = viewer != nullptr ? CorrectedCurveOf(viewer->GetAnalysis()) : KeptCurve();
  // Without normalising, the divisor stays 1. With it, a missing total leaves the series without
  // points.
  std::optional<double> divisor = 1.0;
  if (GetNormalized()) divisor = NormalisationTotal(curve);
  if (divisor.has_value())
    for (size_t r = 0; r < curve.LogS.size(); ++r)
      Series.AddXY(std::exp(curve.LogS[r]) * SvedbergPerSecond, curve.Y[r] / *divisor, QString(),
                   colour);
  // Activated even when empty, so the run still appears in the legend.
  Series.SetActive(true);
  Series.SetSeriesColor(colour);
  Series.GetPen().SetWidth(PenWidth);
}

void TKorvaleCompare::ButtonRefreshClick() {
  const DisabledWhile disabled(*this);
  RefreshComparison();
}

void TKorvaleCompare::SBUndoZoomCorClick() {
  if (dcdtChart != nullptr) dcdtChart->UndoZoom();
}

void TKorvaleCompare::dcdtChartDblClick() {
  // ChartEditor1 is created in WireHandlers, which therefore must have run before any double
  // click.
  OpenChartEditor(*ChartEditor1, *dcdtChart);
}

void TKorvaleCompare::dcdtChartMouseMove(int X, int Y) {
  const TChartAxis& bottom = *dcdtChart->GetBottomAxis();
  const TChartAxis& left = *dcdtChart->GetLeftAxis();
  // CalcPosPoint turns the mouse pixel into an axis value, shown after the axis caption.
  PosXTxt->setText(QStringLiteral("X: ") + bottom.GetTitle().GetCaption() + u' ' +
                   FormatFloat(QStringLiteral("###.#####"), bottom.CalcPosPoint(X)));
  PosYTxt->setText(QStringLiteral("Y: ") + left.GetTitle().GetCaption() + u' ' +
                   FormatFloat(QStringLiteral("######.####"), left.CalcPosPoint(Y)));
}

void TKorvaleCompare::dcdtChartMouseLeave() {
  PosXTxt->setText(QStringLiteral(" "));
  PosYTxt->setText(QStringLiteral(" "));
}

void TKorvaleCompare::BitBtn2Click() {
  // The callback puts the chart's bitmap on the clipboard. The title lists the selected runs.
  TFileRptFrm::CopyGraphToReport(ReportTitle(), [this] { dcdtChart->CopyToClipboardBitmap(); });
}

void TKorvaleCompare::BuildForm() {
  auto* panel = new QWidget(this);
  auto* side = new QVBoxLayout(panel);
  ListBoxOpenWindows = new QListWidget(panel);
  ListBoxOpenWindows->setSelectionMode(QAbstractItemView::ExtendedSelection);
  Memo1 = new QPlainTextEdit(panel);
  ButtonRefresh = new QPushButton(QStringLiteral("Refresh data"), panel);
  // A long read-out must not widen the panel and push the chart aside: its
  // caption is shortened to the panel's width, its number always shows.
  for (QLabel** label : {&PosXTxt, &PosYTxt}) {
    auto* readOut = new TElidedLabel(QStringLiteral(" "), panel);
    readOut->SetKeepLastWord(true);
    readOut->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
    *label = readOut;
  }
  BitBtn1 = new QPushButton(QStringLiteral("Zoom out"), panel);
  // The list gets twice the spare height the memo gets.
  side->addWidget(ListBoxOpenWindows, 2);
  side->addWidget(Memo1, 1);
  side->addWidget(ButtonRefresh);
  side->addWidget(PosXTxt);
  side->addWidget(PosYTxt);
  side->addWidget(BitBtn1);

  // The chart must exist before its widget is placed in the chart column below.
  SetupChart();
  BitBtn2 = new QPushButton(QStringLiteral("Copy graph to report"), this);
  RadioButtonNormalized = new QCheckBox(QStringLiteral("Normalize data"), this);
  auto* below = new QHBoxLayout;
  below->addWidget(BitBtn2);
  below->addWidget(RadioButtonNormalized);
  below->addStretch();
  auto* chartColumn = new QVBoxLayout;
  chartColumn->addWidget(dcdtChart->GetWidget(), 1);
  chartColumn->addLayout(below);

  auto* layout = new QHBoxLayout(this);
  layout->addWidget(panel);
  // The stretch of 1 gives the chart column all spare width beside the panel.
  layout->addLayout(chartColumn, 1);
}

void TKorvaleCompare::SetupChart() {
  dcdtChart = std::make_unique<TChart>(nullptr);
  dcdtChart->SetName("dcdtChart");
  dcdtChart->SetView3D(false);
  dcdtChart->SetColor(clWhite);
  dcdtChart->GetTitle().SetVisible(false);
  // The legend names the runs compared, also when only one is chosen (a
  // legend left to choose would list that one curve's values).
  dcdtChart->GetLegend().SetLegendStyle(lsSeries);
  TChartAxis& bottom = *dcdtChart->GetBottomAxis();
  // A natural-log axis, whose positive values come from exp() in PlotViewer.
  bottom.SetLogarithmicBase(std::exp(1.0));
  bottom.SetLogarithmic(true);
  bottom.GetTitle().SetCaption(QStringLiteral("s* in Svedburg Units plotted on a log scale"));
  dcdtChart->GetLeftAxis()->GetTitle().SetCaption(UnnormalizedTitle);
  // These series are patterns: RefreshComparison deactivates them, and overlays are cloned from
  // series 0.
  for (int i = 0; i < TemplateSeries; ++i) {
    auto* pattern = new TFastLineSeries(dcdtChart.get());
    pattern->SetTitle(QStringLiteral("template"));
    // The overlays are the viewers' results: data, never samples.
    pattern->SetManualData(true);
    dcdtChart->AddSeries(pattern);
  }
  dcdtChart->SetParentWidget(this);
  dcdtChart->GetWidget()->setToolTip(QStringLiteral("Double click to edit chart properties"));
}

void TKorvaleCompare::WireHandlers() {
  connect(ButtonRefresh, &QPushButton::clicked, this,
          [this] { RunGuarded([this] { ButtonRefreshClick(); }); });
  connect(RadioButtonNormalized, &QCheckBox::clicked, this,
          [this] { RunGuarded([this] { RadioButtonNormalizedClick(); }); });
  connect(BitBtn1, &QPushButton::clicked, this,
          [this] { RunGuarded([this] { SBUndoZoomCorClick(); }); });
  connect(BitBtn2, &QPushButton::clicked, this, [this] { BitBtn2Click(); });
  // The control already runs its event handlers guarded.
  dcdtChart->OnDblClick = [this](TCustomControl*) { dcdtChartDblClick(); };
  // Created only after the chart exists, because the editor is bound to it at once.
  ChartEditor1 = std::make_unique<TChartEditor>(nullptr);
  ChartEditor1->SetChart(dcdtChart.get());
  dcdtChart->OnMouseMove = [this](TCustomControl*, TShiftState, int X, int Y) {
    dcdtChartMouseMove(X, Y);
  };
  dcdtChart->OnMouseLeave = [this](TCustomControl*) { dcdtChartMouseLeave(); };
}
