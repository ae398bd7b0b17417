// Timings of the data viewer on a long absorbance run of 999 scans of 2048
// points: the first load of the whole directory with every plot, and one
// poll that finds one new scan (reading, analysis and every plot update),
// each with the raw-scan chart drawn as the user sees it: the viewer is
// shown (offscreen) and the chart's widget painted. The ratios set each
// against what it cannot do without, timed in turns in the same run: the
// load against the reading floor (ScanReadFloor) of its 999 files (and
// against that reading, the floor of storing what it stores and its
// analysis made again in memory already written), a poll
// against reading its one new scan and drawing one frame, and polls of a
// viewer holding many scans against those of one holding fewer.
#include <benchmark/benchmark.h>

#include <sys/mman.h>
#include <unistd.h>

#include <QApplication>
#include <QListWidget>
#include <QMouseEvent>
#include <QPoint>
#include <QTabWidget>
#include <QTimer>
#include <QWidget>

#include <algorithm>
#include <chrono>
#include <cstddef>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <system_error>
#include <vector>

#include "analysis/BeckmanFile.h"
#include "analysis/MappedRegion.h"
#include "analysis/Realtimegofs.h"
#include "app/UnitSedDataView.h"
#include "bench/BenchRatio.h"
#include "bench/BenchSupport.h"
#include "bench/ScanReadFloor.h"
#include "chart/core/TChart.h"
#include "chart/core/TChartAxis.h"
#include "chart/core/TKorCanvas3D.h"
#include "tools/runsim/RunSimulator.h"
#include "tools/runsim/ScanFileWriter.h"

namespace fs = std::filesystem;

namespace {

constexpr int kScans = 999;
constexpr int kPoints = 2048;
// Scans that arrive one poll at a time after the first load.
constexpr int kPolledScans = 9;

// A 4.5 S protein at 50000 rpm scanned every 10 s; the 6 um radial step
// gives 2048 points from 5.96 cm.
RunParameters LongRun() {
  RunParameters p;
  p.SpeciesList = {{4.5e-13, 6e-7, 0.5}};
  p.Meniscus = 6.0;
  p.AirGap = 0.04;
  p.RadialStep = 0.0006;
  p.BottomGap = 7.2 - (5.96 + (kPoints - 1) * 0.0006);
  p.ScanInterval = 10;
  p.ScanCount = kScans;
  p.GridCells = 2000;
  return p;
}

// The rendered scan files, and a folder that the benchmarks fill; removed
// at exit.
class LongRunFiles {
 public:
  LongRunFiles() {
    const SimulatedRun run = SimulateRun(LongRun());
    Error = run.Error;
    if (!Error.empty()) return;
    ChannelOptions options;
    options.Noise = 0.002;
    Writer = std::make_unique<ScanFileWriter>(options);
    if (!Writer->Render(run, Error)) return;
    Root = fs::temp_directory_path() / ("korvale-bench-viewer-" + std::to_string(::getpid()));
  }
  ~LongRunFiles() {
    std::error_code ignored;
    fs::remove_all(Root, ignored);
  }

  // A fresh folder holding Count scans from scan First on, each at rest.
  fs::path Folder(const std::string& Name, int Count, int First = 0) const {
    const fs::path folder = Root / Name;
    std::error_code ignored;
    fs::remove_all(folder, ignored);
    fs::create_directories(folder);
    for (int i = First; i < First + Count; ++i) WriteScan(folder, i);
    return folder;
  }
  fs::path ScanPath(const fs::path& Folder, int Index) const {
    return Folder / Writer->Files()[static_cast<size_t>(Index)].first;
  }
  void WriteScan(const fs::path& Folder, int Index) const {
    const auto& [name, text] = Writer->Files()[static_cast<size_t>(Index)];
    const fs::path path = Folder / name;
    FILE* file = std::fopen(path.c_str(), "wb");
    std::fwrite(text.data(), 1, text.size(), file);
    std::fclose(file);
    fs::last_write_time(path, fs::file_time_type::clock::now() - std::chrono::minutes(1));
  }

  std::string Error;

 private:
  std::unique_ptr<ScanFileWriter> Writer;
  fs::path Root;
};

const LongRunFiles& Files() {
  static const LongRunFiles files;
  return files;
}

std::unique_ptr<TSedDataView> NewViewer(QListWidget& List) {
  auto viewer = std::make_unique<TSedDataView>(nullptr, &List);
  viewer->SetSettleMs(0);  // the files are written before timing starts
  viewer->resize(1000, 700);
  RealTimeGofS& analysis = viewer->GetAnalysis();
  analysis.ChannelMask = "0*.RA1";
  analysis.MeniscusRadius = 6.0;
  analysis.CellBottom = 7.2;
  viewer->show();
  QApplication::processEvents();
  return viewer;
}

// Paints the raw-scan chart's widget now, as a paint event from the window
// system would; false when no frame was drawn and shown.
bool PaintRawChart(TSedDataView& Viewer) {
  Viewer.Chart1->Repaint();
  const auto* surface = dynamic_cast<const TKorCanvas3D*>(&Viewer.Chart1->GetPanelCanvas());
  return Viewer.Chart1->GetWidget()->isVisible() && surface != nullptr && !surface->GetDirty();
}

// From the click that opens the finished run to the first frame of the raw
// chart with every scan; SettleMs, when given, is the rest the viewer gives
// files it has not seen before.
void TimeFirstPlot(benchmark::State& State, std::optional<int> SettleMs) {
  if (!Files().Error.empty()) return State.SkipWithError(Files().Error.c_str());
  const fs::path folder = Files().Folder("first-load", kScans);
  const QString path = QString::fromStdString(folder.string());
  QListWidget list;
  for (auto _ : State) {
    State.PauseTiming();
    auto viewer = NewViewer(list);
    if (SettleMs) viewer->SetSettleMs(*SettleMs);
    State.ResumeTiming();
    viewer->LoadDataDirectory(path);
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(30);
    while (!viewer->GetDataLoaded() && std::chrono::steady_clock::now() < deadline) {
      QApplication::processEvents(QEventLoop::WaitForMoreEvents, 5);
    }
    // The raw chart as the user first sees it.
    const bool painted = PaintRawChart(*viewer);
    State.PauseTiming();
    const auto& raw = viewer->GetAnalysis().RawStore;
    const int sets = raw ? raw->GetNumberOfSets() : 0;
    const std::string failure = sets != kScans
                                    ? "only " + std::to_string(sets) + " scans were loaded"
                                : !painted ? "the raw chart was not drawn"
                                           : std::string();
    viewer.reset();
    // A benchmark that failed ends its loop at once.
    if (!failure.empty()) return State.SkipWithError(failure.c_str());
    State.ResumeTiming();
  }
}

// Thread seconds from the click that opens the finished run in Viewer to
// the first frame of its raw chart; negative when not every scan was
// loaded and drawn.
double TimedLoad(TSedDataView& Viewer, const QString& Path) {
  const double start = BenchRatio::ThreadSeconds();
  Viewer.LoadDataDirectory(Path);
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(30);
  while (!Viewer.GetDataLoaded() && std::chrono::steady_clock::now() < deadline)
    QApplication::processEvents(QEventLoop::WaitForMoreEvents, 5);
  const bool painted = PaintRawChart(Viewer);
  const double seconds = BenchRatio::ThreadSeconds() - start;
  const auto& raw = Viewer.GetAnalysis().RawStore;
  return raw && raw->GetNumberOfSets() == kScans && painted ? seconds : -1.0;
}

// The first load of the process beside the loads after it: a second viewer
// opened while the first stays open, and a third once both are closed.
// Every load does the same work, so a later one that takes longer pays for
// something the earlier ones left behind (a processor state, memory).
// Registered first, so that its first load is the process' first.
void BM_SecondLoadBesideFirst(benchmark::State& State) {
  if (!Files().Error.empty()) return State.SkipWithError(Files().Error.c_str());
  const fs::path folder = Files().Folder("second-load", kScans);
  const QString path = QString::fromStdString(folder.string());
  QListWidget list;
  for (auto _ : State) {
    auto first = NewViewer(list);
    const double firstSeconds = TimedLoad(*first, path);
    auto second = NewViewer(list);
    const double secondSeconds = TimedLoad(*second, path);
    second.reset();
    first.reset();
    auto third = NewViewer(list);
    const double thirdSeconds = TimedLoad(*third, path);
    third.reset();
    if (firstSeconds < 0 || secondSeconds < 0 || thirdSeconds < 0)
      return State.SkipWithError("not every scan was loaded and drawn");
    State.counters["first_ms"] = firstSeconds * 1e3;
    State.counters["second_ms"] = secondSeconds * 1e3;
    State.counters["third_ms"] = thirdSeconds * 1e3;
    State.counters["second_over_first"] = secondSeconds / firstSeconds;
  }
}
BENCHMARK(BM_SecondLoadBesideFirst)->Iterations(1)->Unit(benchmark::kMillisecond);

void BM_FirstLoad999Scans(benchmark::State& State) {
  TimeFirstPlot(State, std::nullopt);
}
BENCHMARK(BM_FirstLoad999Scans)->Unit(benchmark::kMillisecond)->Iterations(3);

// A finished run opened as the user opens it, with the rest the viewer
// gives files it has not seen before, however long it waits on its own.
// No later than BM_FirstLoad999Scans when complete scans are taken at once.
void BM_ClickToFirstPlotOfAFinishedRun(benchmark::State& State) {
  TimeFirstPlot(State, ScanIntake::DefaultSettleMs);
}
BENCHMARK(BM_ClickToFirstPlotOfAFinishedRun)->Unit(benchmark::kMillisecond)->Iterations(3);

// A viewer made and shown: its window's first frames, every chart still
// empty, as the user sees a new viewer open.
void BM_NewViewerShown(benchmark::State& State) {
  QListWidget list;
  for (auto _ : State) {
    auto viewer = NewViewer(list);
    State.PauseTiming();
    viewer.reset();
    State.ResumeTiming();
  }
}
BENCHMARK(BM_NewViewerShown)->Iterations(20)->Unit(benchmark::kMillisecond);

// The first frame of the raw chart of a viewer just made and loaded with
// the given number of scans: what the user waits for after the load, with
// nothing a frame keeps for the next one set up yet.
void BM_NewViewerFirstFrame(benchmark::State& State) {
  if (!Files().Error.empty()) return State.SkipWithError(Files().Error.c_str());
  const int scans = static_cast<int>(State.range(0));
  const fs::path folder = Files().Folder("first-frame-" + std::to_string(scans), scans);
  const QString path = QString::fromStdString(folder.string());
  QListWidget list;
  for (auto _ : State) {
    State.PauseTiming();
    auto viewer = NewViewer(list);
    viewer->LoadDataDirectory(path);
    State.ResumeTiming();
    const bool painted = PaintRawChart(*viewer);
    State.PauseTiming();
    if (!painted) State.SkipWithError("the raw chart was not drawn");
    viewer.reset();
    State.ResumeTiming();
  }
}
BENCHMARK(BM_NewViewerFirstFrame)
    ->Arg(1)
    ->Arg(100)
    ->Arg(999)
    ->Iterations(10)
    ->Unit(benchmark::kMillisecond);

void BM_PollOneNewScanAt999(benchmark::State& State) {
  if (!Files().Error.empty()) return State.SkipWithError(Files().Error.c_str());
  const fs::path folder = Files().Folder("poll", kScans - kPolledScans);
  QListWidget list;
  auto viewer = NewViewer(list);
  viewer->LoadDataDirectory(QString::fromStdString(folder.string()));
  int next = kScans - kPolledScans;
  for (auto _ : State) {
    State.PauseTiming();
    Files().WriteScan(folder, next++);
    State.ResumeTiming();
    viewer->Timer1Timer();
    if (!PaintRawChart(*viewer)) State.SkipWithError("the raw chart was not drawn");
  }
  if (viewer->GetAnalysis().RawStore->GetNumberOfSets() != next)
    State.SkipWithError("a polled scan was not taken in");
}
BENCHMARK(BM_PollOneNewScanAt999)->Unit(benchmark::kMillisecond)->Iterations(kPolledScans);

// Reports the median of Samples times Scale as the counter Name, and with
// Spread their lowest and highest as Name_lowest and Name_highest.
void ReportMedian(benchmark::State& State, const std::string& Name, std::vector<double> Samples,
                  double Scale, bool Spread) {
  if (Samples.empty()) return;
  std::sort(Samples.begin(), Samples.end());
  State.counters[Name] = BenchRatio::Median(Samples) * Scale;
  if (!Spread) return;
  State.counters[Name + "_lowest"] = Samples.front() * Scale;
  State.counters[Name + "_highest"] = Samples.back() * Scale;
}

// Writes Bytes into freshly mapped pages with a plain loop, offering huge
// pages from the first MiB on and having the kernel map the pages before
// they are written, as the store does; false when there is no memory for it.
bool TouchFreshPages(std::size_t Bytes) {
  const std::size_t page = static_cast<std::size_t>(::sysconf(_SC_PAGESIZE));
  const std::size_t mapped = (Bytes + page - 1) / page * page;
  void* block = ::mmap(nullptr, mapped, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
  if (block == MAP_FAILED) return false;
  constexpr std::size_t largeFrom = std::size_t{1} << 20;
  if (mapped > largeFrom)
    ::madvise(static_cast<char*>(block) + largeFrom, mapped - largeFrom, MADV_HUGEPAGE);
  MappedRegion(block, mapped).Reach(mapped);
  auto* values = static_cast<double*>(block);
  for (std::size_t i = 0; i < Bytes / sizeof(double); ++i) values[i] = double(i);
  benchmark::DoNotOptimize(values[Bytes / sizeof(double) / 2]);
  ::munmap(block, mapped);
  return true;
}

// The floor of storing what a first load of kScans scans stores: the
// memory its stores write for the first time, mapped ahead and written with
// a plain loop.
// The raw store writes the values of every scan (its errors, all 0 for a
// scan that fills the grid, stay unwritten); the dc/dt, averaged,
// corrected and smoothed stores write values and errors of about one set
// per scan on the 501-point s* grid.
bool TouchStoreFloor() {
  constexpr std::size_t sGrid = 501;
  bool ok = TouchFreshPages(std::size_t{kScans} * kPoints * sizeof(double));
  for (int store = 0; store < 4; ++store)
    for (int array = 0; array < 2; ++array)
      ok = TouchFreshPages(std::size_t{kScans} * sGrid * sizeof(double)) && ok;
  return ok;
}

// Thread seconds of the loaded viewer's analysis made once more: the same
// pairs, averages and corrected sets, in stores whose memory is written
// already.
double AnalysisAgain(TSedDataView& Viewer) {
  RealTimeGofS& analysis = Viewer.GetAnalysis();
  const double start = BenchRatio::ThreadSeconds();
  analysis.Refreshdcdtvss();
  analysis.MakeAllAvgdcdt();
  analysis.MakeAllCorrecteddCdT();
  return BenchRatio::ThreadSeconds() - start;
}

// The first load in turns with the reading floor of each of its files, the
// reading itself (ReadScanFile), the floor of storing what it stores and
// its analysis made again in memory already written.
void BM_FirstLoadOverReadingFloor(benchmark::State& State) {
  if (!Files().Error.empty()) return State.SkipWithError(Files().Error.c_str());
  const fs::path folder = Files().Folder("first-load-floor", kScans);
  const QString path = QString::fromStdString(folder.string());
  std::vector<std::string> paths;
  for (int i = 0; i < kScans; ++i) paths.push_back(Files().ScanPath(folder, i).string());
  QListWidget list;
  ScanReadFloor floor;
  BeckmanFile reader(nullptr);
  std::vector<double> ratios;
  std::vector<double> loads;
  std::vector<double> floors;
  std::vector<double> reads;
  std::vector<double> touches;
  std::vector<double> overReadAndTouch;
  std::vector<double> analyses;
  std::vector<double> overFloors;
  for (auto _ : State) {
    for (int turn = 0; turn < 7; ++turn) {
      auto viewer = NewViewer(list);
      const double start = BenchRatio::ThreadSeconds();
      viewer->LoadDataDirectory(path);
      const bool painted = PaintRawChart(*viewer);
      const double load = BenchRatio::ThreadSeconds() - start;
      if (viewer->GetAnalysis().RawStore->GetNumberOfSets() != kScans || !painted)
        return State.SkipWithError("not every scan was loaded and drawn");
      const double analysis = AnalysisAgain(*viewer);
      viewer.reset();
      const double floorStart = BenchRatio::ThreadSeconds();
      for (const std::string& file : paths)
        if (floor.Read(file) != kPoints) return State.SkipWithError("floor read failed");
      const double floorTime = BenchRatio::ThreadSeconds() - floorStart;
      const double readStart = BenchRatio::ThreadSeconds();
      for (const std::string& file : paths)
        if (reader.ReadScanFile(file, 0, 0.0) < 1) return State.SkipWithError("read failed");
      const double readTime = BenchRatio::ThreadSeconds() - readStart;
      const double touchStart = BenchRatio::ThreadSeconds();
      if (!TouchStoreFloor()) return State.SkipWithError("no memory for the touch floor");
      const double touchTime = BenchRatio::ThreadSeconds() - touchStart;
      ratios.push_back(load / floorTime);
      loads.push_back(load);
      floors.push_back(floorTime);
      reads.push_back(readTime);
      touches.push_back(touchTime);
      overReadAndTouch.push_back(load / (readTime + touchTime));
      analyses.push_back(analysis);
      overFloors.push_back(load / (readTime + touchTime + analysis));
    }
  }
  ReportMedian(State, "load_over_floor", ratios, 1, true);
  ReportMedian(State, "load_over_read_and_touch", overReadAndTouch, 1, true);
  ReportMedian(State, "load_over_read_touch_and_analysis", overFloors, 1, true);
  ReportMedian(State, "analysis_ms", analyses, 1e3, false);
  ReportMedian(State, "load_ms", loads, 1e3, false);
  ReportMedian(State, "floor_ms", floors, 1e3, false);
  ReportMedian(State, "read_ms", reads, 1e3, false);
  ReportMedian(State, "touch_ms", touches, 1e3, false);
}
BENCHMARK(BM_FirstLoadOverReadingFloor)->Iterations(1)->Unit(benchmark::kMillisecond);

// A viewer loaded with the Held scans before scan First, polled for scans
// First, First + 1, ... one at a time.
class PolledViewer {
 public:
  PolledViewer(QListWidget& List, const std::string& Name, int Held, int First)
      : Folder(Files().Folder(Name, Held, First - Held)), Next(First), Viewer(NewViewer(List)) {
    Viewer->LoadDataDirectory(QString::fromStdString(Folder.string()));
  }
  int Held() const { return Viewer->GetAnalysis().RawStore->GetNumberOfSets(); }
  // Thread seconds of a poll that takes in the next scan and of the frame
  // it draws; negative when the scan was not taken in or nothing was drawn.
  double Poll() {
    Files().WriteScan(Folder, Next);
    const int before = Held();
    const double start = BenchRatio::ThreadSeconds();
    Viewer->Timer1Timer();
    const bool painted = PaintRawChart(*Viewer);
    const double seconds = BenchRatio::ThreadSeconds() - start;
    return Held() == before + 1 && painted ? seconds : -1.0;
  }
  // Thread seconds of reading the scan the last poll took in and of
  // drawing the raw chart's frame once more as it stands.
  double ReadAndDraw() {
    const std::string path = Files().ScanPath(Folder, Next++).string();
    const double start = BenchRatio::ThreadSeconds();
    const int bytes = Reader.ReadScanFile(path, 0, 0.0);
    Viewer->Chart1->Invalidate();
    const bool painted = PaintRawChart(*Viewer);
    const double seconds = BenchRatio::ThreadSeconds() - start;
    return bytes > 0 && painted ? seconds : -1.0;
  }

 private:
  fs::path Folder;
  int Next;
  std::unique_ptr<TSedDataView> Viewer;
  BeckmanFile Reader{nullptr};
};

// Polls of a viewer that holds nearly 999 scans, in turns with polls of
// one that holds 300 (the same new scans, so that the same analysis
// follows): the slope per scan held, and the ratio of a poll to reading
// its scan and drawing one frame.
void BM_PollOverReadAndFrame(benchmark::State& State) {
  if (!Files().Error.empty()) return State.SkipWithError(Files().Error.c_str());
  constexpr int kFirst = kScans - kPolledScans;  // the first scan polled
  constexpr int kFew = 300;
  constexpr int kMany = kFirst - 1;
  constexpr int kWarmPolls = 2;
  QListWidget list;
  std::vector<double> slopes;
  std::vector<double> ratios;
  std::vector<double> polls;
  for (auto _ : State) {
    for (int round = 0; round < 5; ++round) {
      PolledViewer few(list, "poll-few", kFew, kFirst);
      PolledViewer many(list, "poll-many", kMany, kFirst);
      // The first polls and frames of a viewer set up what later ones
      // reuse (the chart's kept pixels, first touched then): not timed.
      for (int p = 0; p < kWarmPolls; ++p) {
        few.Poll();
        many.Poll();
        many.ReadAndDraw();
        few.ReadAndDraw();
      }
      double fewSeconds = 0;
      double manySeconds = 0;
      double referenceSeconds = 0;
      for (int p = kWarmPolls; p < kPolledScans; ++p) {
        const double a = few.Poll();
        const double b = many.Poll();
        const double r = many.ReadAndDraw();
        few.ReadAndDraw();
        if (a < 0 || b < 0 || r < 0) return State.SkipWithError("a poll took in no scan");
        fewSeconds += a;
        manySeconds += b;
        referenceSeconds += r;
      }
      constexpr int timed = kPolledScans - kWarmPolls;
      slopes.push_back((manySeconds - fewSeconds) / timed / (kMany - kFew));
      ratios.push_back(manySeconds / referenceSeconds);
      polls.push_back(manySeconds / timed);
    }
  }
  ReportMedian(State, "poll_ms_at_999", polls, 1e3, false);
  ReportMedian(State, "slope_us_per_held_scan", slopes, 1e6, true);
  ReportMedian(State, "poll_over_read_and_frame", ratios, 1, true);
}
BENCHMARK(BM_PollOverReadAndFrame)->Iterations(1)->Unit(benchmark::kMillisecond);

// A viewer holding the whole long run with every scan drawn on the raw
// chart, and the pointer moved over that chart's widget as the window
// system moves it: each move is followed by the frame it asks for.
class PointerOverRawChart {
 public:
  explicit PointerOverRawChart(QListWidget& List)
      : Folder(Files().Folder("pointer", kScans)), Viewer(NewViewer(List)) {
    Viewer->Timer1->stop();  // no poll may land inside a timed move
    Viewer->GetGui().DrawAllSetsCutoff = kScans + 1;
    Viewer->LoadDataDirectory(QString::fromStdString(Folder.string()));
    Viewer->PC->setCurrentWidget(Viewer->TabRawData);
    QApplication::processEvents();
    PaintRawChart(*Viewer);
  }
  int ScansShown() const { return Viewer->RawSeriesInUse(); }
  TSedDataView& View() const { return *Viewer; }
  // Where the meniscus bar stands on the widget, halfway up the plot.
  QPoint MeniscusBar() const {
    const TRect plot = Viewer->Chart1->GetPlotRect();
    return {Viewer->Chart1->GetBottomAxis()->CalcXPosValue(Viewer->GetAnalysis().MeniscusRadius),
            (plot.Top + plot.Bottom) / 2};
  }
  void Send(QEvent::Type Type, QPoint At, Qt::MouseButton Button, Qt::MouseButtons Held) {
    QWidget& host = *Viewer->Chart1->GetWidget();
    QMouseEvent event(Type, QPointF(At), host.mapToGlobal(QPointF(At)), Button, Held,
                      Qt::NoModifier);
    QApplication::sendEvent(&host, &event);
  }
  // Thread seconds of a move to At with Held and of the frame it asks for;
  // negative when the chart was left without a frame shown.
  double Move(QPoint At, Qt::MouseButtons Held) {
    const double start = BenchRatio::ThreadSeconds();
    Send(QEvent::MouseMove, At, Qt::NoButton, Held);
    QApplication::processEvents();
    const double seconds = BenchRatio::ThreadSeconds() - start;
    const auto* surface = dynamic_cast<const TKorCanvas3D*>(&Viewer->Chart1->GetPanelCanvas());
    return surface != nullptr && !surface->GetDirty() ? seconds : -1.0;
  }

 private:
  fs::path Folder;
  std::unique_ptr<TSedDataView> Viewer;
};

// Four passes to and fro across the plot at half its height, no button
// held: the seconds of each move with its frame, or nothing when a move left
// the chart undrawn.
std::optional<std::vector<double>> HoverPasses(PointerOverRawChart& pointer) {
  const TRect plot = pointer.View().Chart1->GetPlotRect();
  const int y = (plot.Top + plot.Bottom) / 2;
  std::vector<double> moves;
  for (int turn = 0; turn < 4; ++turn)
    for (int x = plot.Left + 5; x < plot.Right - 5; x += 9) {
      const double seconds = pointer.Move({turn % 2 == 0 ? x : plot.Right - x + plot.Left, y}, {});
      if (seconds < 0) return std::nullopt;
      moves.push_back(seconds);
    }
  return moves;
}

// The pointer passing over the raw chart of 999 drawn scans, no button
// held, to and fro across the plot: the median move with its frame.
void BM_HoverOverRawChartAt999(benchmark::State& State) {
  if (!Files().Error.empty()) return State.SkipWithError(Files().Error.c_str());
  QListWidget list;
  PointerOverRawChart pointer(list);
  if (pointer.ScansShown() != kScans) return State.SkipWithError("not every scan is drawn");
  std::vector<double> moves;
  for (auto _ : State) {
    const auto passes = HoverPasses(pointer);
    if (!passes) return State.SkipWithError("a move left the chart undrawn");
    moves.insert(moves.end(), passes->begin(), passes->end());
  }
  ReportMedian(State, "hover_ms", moves, 1e3, true);
}
BENCHMARK(BM_HoverOverRawChartAt999)->Iterations(1)->Unit(benchmark::kMillisecond);

// The same passes with the viewer on a page of a tab widget, as the main
// window holds it: what a move costs the window around the chart (its
// layout, the pages behind the read-outs) as well.
void BM_HoverOverRawChartInATabAt999(benchmark::State& State) {
  if (!Files().Error.empty()) return State.SkipWithError(Files().Error.c_str());
  QListWidget list;
  QTabWidget tabs;
  PointerOverRawChart pointer(list);
  if (pointer.ScansShown() != kScans) return State.SkipWithError("not every scan is drawn");
  tabs.addTab(&pointer.View(), QStringLiteral("run"));
  tabs.resize(1000, 740);
  tabs.show();
  QApplication::processEvents();
  PaintRawChart(pointer.View());
  std::vector<double> moves;
  for (auto _ : State) {
    const auto passes = HoverPasses(pointer);
    if (!passes) return State.SkipWithError("a move left the chart undrawn");
    moves.insert(moves.end(), passes->begin(), passes->end());
  }
  // The viewer goes before the tab widget that holds it.
  tabs.removeTab(0);
  ReportMedian(State, "hover_ms", moves, 1e3, true);
}
BENCHMARK(BM_HoverOverRawChartInATabAt999)->Iterations(1)->Unit(benchmark::kMillisecond);

// The meniscus bar dragged over the raw chart of 999 drawn scans, a few
// pixels a move: the median move with the frame that shows the bar there.
// The release that recomputes the analysis is not timed.
void BM_BarDragFrameAt999(benchmark::State& State) {
  if (!Files().Error.empty()) return State.SkipWithError(Files().Error.c_str());
  QListWidget list;
  PointerOverRawChart pointer(list);
  if (pointer.ScansShown() != kScans) return State.SkipWithError("not every scan is drawn");
  constexpr int kSteps = 40;
  constexpr int kStep = 4;  // pixels
  std::vector<double> frames;
  for (auto _ : State) {
    for (int turn = 0; turn < 4; ++turn) {
      const QPoint from = pointer.MeniscusBar();
      pointer.Send(QEvent::MouseButtonPress, from, Qt::LeftButton, Qt::LeftButton);
      QApplication::processEvents();
      if (pointer.View().GetDraggedBar() != 1)
        return State.SkipWithError("the press did not take the meniscus bar");
      // Right on even turns, back on odd ones: the bar stays near the data's start.
      const int direction = turn % 2 == 0 ? 1 : -1;
      QPoint at = from;
      for (int step = 0; step < kSteps; ++step) {
        at.rx() += direction * kStep;
        const double seconds = pointer.Move(at, Qt::LeftButton);
        if (seconds < 0) return State.SkipWithError("a drag step left the chart undrawn");
        frames.push_back(seconds);
      }
      pointer.Send(QEvent::MouseButtonRelease, at, Qt::LeftButton, Qt::NoButton);
      QApplication::processEvents();
    }
  }
  ReportMedian(State, "drag_frame_ms", frames, 1e3, true);
}
BENCHMARK(BM_BarDragFrameAt999)->Iterations(1)->Unit(benchmark::kMillisecond);

// The release that ends a drag of the meniscus bar over the raw chart of
// 999 drawn scans: the analysis recomputed from the new position and the
// raw and average plots with their frames, the median of a few releases.
void BM_BarDragReleaseAt999(benchmark::State& State) {
  if (!Files().Error.empty()) return State.SkipWithError(Files().Error.c_str());
  QListWidget list;
  PointerOverRawChart pointer(list);
  if (pointer.ScansShown() != kScans) return State.SkipWithError("not every scan is drawn");
  constexpr int kStep = 4;  // pixels
  std::vector<double> releases;
  for (auto _ : State) {
    for (int turn = 0; turn < 5; ++turn) {
      const QPoint from = pointer.MeniscusBar();
      pointer.Send(QEvent::MouseButtonPress, from, Qt::LeftButton, Qt::LeftButton);
      QApplication::processEvents();
      if (pointer.View().GetDraggedBar() != 1)
        return State.SkipWithError("the press did not take the meniscus bar");
      // Right on even turns, back on odd ones.
      const QPoint to = from + QPoint(turn % 2 == 0 ? kStep : -kStep, 0);
      if (pointer.Move(to, Qt::LeftButton) < 0)
        return State.SkipWithError("a drag step left the chart undrawn");
      const double start = BenchRatio::ThreadSeconds();
      pointer.Send(QEvent::MouseButtonRelease, to, Qt::LeftButton, Qt::NoButton);
      QApplication::processEvents();
      PaintRawChart(pointer.View());
      releases.push_back(BenchRatio::ThreadSeconds() - start);
      if (pointer.View().GetDraggedBar() != -1)
        return State.SkipWithError("the release did not end the drag");
    }
  }
  ReportMedian(State, "release_ms", releases, 1e3, true);
}
BENCHMARK(BM_BarDragReleaseAt999)->Iterations(1)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
  return RunBenchmarksWithApplication(argc, argv, true);
}
