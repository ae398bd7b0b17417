// The viewer's scan intake as instruments and the shares they write to
// treat it: a writer writes scans in pieces, pauses, sets file times,
// renames, rewrites and deletes while the viewer polls, and at the end the
// live viewer holds what a fresh viewer of the finished folder holds: the
// same raw scans in the same order, the same dc/dt pairs and averages and
// the same corrected sets, to the last bit. Most writers act on a folder
// held in memory between polls on the viewer's own clock; a few write real
// files from a thread of their own while the viewer polls, end to end.

#include "app/UnitSedDataView.h"

#include "analysis/Realtimegofs.h"
#include "chart/series/RegisterSeriesTypes.h"
#include "tests/app/FakeScanFiles.h"
#include "tests/app/SimulatedChannel.h"
#include "tests/support/TestSupport.h"

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QListWidget>
#include <QTimer>

#include <atomic>
#include <cerrno>
#include <chrono>
#include <cmath>
#include <cstring>
#include <fstream>
#include <functional>
#include <optional>
#include <sstream>
#include <thread>

#include <fcntl.h>
#include <sys/mount.h>
#include <sys/stat.h>
#include <unistd.h>

namespace fs = std::filesystem;

namespace {

using Clock = std::chrono::steady_clock;

// Sets a file's access and modification times to Seconds since 1970, as
// a copy that keeps times or another machine's clock gives them.
void SetFileTime(const fs::path& Path, time_t Seconds) {
  const timespec times[2] = {{Seconds, 0}, {Seconds, 0}};
  ::utimensat(AT_FDCWD, Path.c_str(), times, 0);
}

time_t HourAhead() {
  return ::time(nullptr) + 3600;
}

void Sleep(int Ms) {
  std::this_thread::sleep_for(std::chrono::milliseconds(Ms));
}

// Writes Text to Path (or appends it) in Pieces pieces PauseMs apart; after
// each piece the file's time is set to Time when one is given.
enum class TWriting { Anew, Appending };
void WriteFileInPieces(const fs::path& Path, const std::string& Text, int Pieces, int PauseMs,
                       std::optional<time_t> Time = std::nullopt,
                       TWriting Writing = TWriting::Anew) {
  std::ofstream out(
      Path, std::ios::binary | (Writing == TWriting::Anew ? std::ios::trunc : std::ios::app));
  const size_t piece = Text.size() / static_cast<size_t>(Pieces) + 1;
  for (size_t at = 0; at < Text.size(); at += piece) {
    out.write(Text.data() + at, static_cast<std::streamsize>(std::min(piece, Text.size() - at)));
    out.flush();
    if (Time) SetFileTime(Path, *Time);
    Sleep(PauseMs);
  }
}

// The two header lines of a scan file, and its data lines.
std::pair<std::string, std::string> HeaderAndData(const std::string& Text) {
  size_t cut = Text.find('\n');
  cut = Text.find('\n', cut + 1) + 1;
  return {Text.substr(0, cut), Text.substr(cut)};
}

// The scan with line 2 saying it ran at Rpm and had run Omega2t.
std::string AtSpeed(const std::string& Text, double Rpm, double Omega2t) {
  const size_t first = Text.find('\n') + 1;
  const size_t second = Text.find('\n', first);
  std::istringstream fields(Text.substr(first, second - first));
  std::string letter, cell, temperature, rpm, elapsed, omega2t, wavelength, count;
  fields >> letter >> cell >> temperature >> rpm >> elapsed >> omega2t >> wavelength >> count;
  std::ostringstream line;
  line.precision(10);
  line << letter << ' ' << cell << ' ' << temperature << ' ' << Rpm << ' ' << elapsed << ' '
       << Omega2t << ' ' << wavelength << ' ' << count << '\r';
  return Text.substr(0, first) + line.str() + Text.substr(second);
}

double ElapsedOf(const std::string& Text) {
  const size_t first = Text.find('\n') + 1;
  std::istringstream fields(Text.substr(first));
  std::string skip;
  double elapsed = 0;
  fields >> skip >> skip >> skip >> skip >> elapsed;
  return elapsed;
}

// The files of a run whose rotor ran at SpeedOf(scan) between each scan
// and the one before (and from the start to the first).
std::vector<std::pair<std::string, std::string>> WithSpeeds(
    const SimulatedChannel& Run, const std::function<double(size_t)>& SpeedOf) {
  std::vector<std::pair<std::string, std::string>> files = Run.Files;
  double omega2t = 0, before = 0;
  for (size_t i = 0; i < files.size(); ++i) {
    const double elapsed = ElapsedOf(files[i].second);
    const double rpm = SpeedOf(i);
    omega2t += rpm * rpm * 0.01096622711 * (elapsed - before);
    before = elapsed;
    files[i].second = AtSpeed(files[i].second, rpm, omega2t);
  }
  return files;
}

}  // namespace

// What every live viewer test needs: a viewer over the folder, polls, and
// a fresh viewer of the finished folder to compare with.
class LiveIntakeFixture : public ::testing::Test {
 protected:
  // Short rests keep the tests quick; the rules are those of the defaults.
  static constexpr int RestMs = 250;
  static constexpr int LongRestMs = 1500;
  // How often the viewer looks while a writer writes, in ms.
  static constexpr int PollEveryMs = 20;

  void SetUp() override { RegisterSeriesTypes(); }
  void TearDown() override {
    Live.reset();
    UnRegisterSeriesTypes();
  }

  // The folder the viewers show, and what a test's viewers need besides.
  virtual QString Folder() const = 0;
  virtual void Prepare(TSedDataView& Viewer) = 0;
  // Lets Ms pass for the viewer's intake.
  virtual void LetTimePass(int Ms) = 0;

  static const SimulatedChannel& Run() { return SimulatedChannel::Absorbance(24); }

  std::unique_ptr<TSedDataView> NewViewer(int SettleMs, int LongMs) {
    auto viewer = std::make_unique<TSedDataView>(nullptr, &OpenWindows);
    RealTimeGofS& analysis = viewer->GetAnalysis();
    analysis.ChannelMask = Mask;
    analysis.MeniscusRadius = 6.05;
    analysis.CellBottom = 7.2;
    viewer->SetSettleMs(SettleMs);
    viewer->SetLongRestMs(LongMs);
    Prepare(*viewer);
    return viewer;
  }
  void StartLive(const QString& Path = {}) {
    Live = NewViewer(RestMs, LongRestMs);
    Live->LoadDataDirectory(Path.isEmpty() ? Folder() : Path);
  }
  ChannelDataStore& Raw() const { return *Live->GetAnalysis().RawStore; }
  int Sets() const {
    const auto& raw = Live->GetAnalysis().RawStore;
    return raw ? raw->GetNumberOfSets() : 0;
  }
  const ScanIntake& Intake() const { return Live->GetIntake(); }
  // What the timers would do: a poll, or a load while nothing is loaded.
  void Poll() {
    Live->Timer1Timer();
    if (AfterEachPoll) AfterEachPoll();
  }
  // Polls until no file waits (at most 30 s of the intake's time).
  void PollUntilSettled() {
    int polls = 0;
    do {
      LetTimePass(PollEveryMs);
      Poll();
    } while (Intake().GetWaitingCount() > 0 && ++polls < 30000 / PollEveryMs);
    ASSERT_EQ(Intake().GetWaitingCount(), 0);
  }

  // A viewer opened on the finished folder: every file has long rested.
  std::unique_ptr<TSedDataView> Fresh(const QString& Path = {}) {
    auto fresh = NewViewer(0, 0);
    fresh->LoadDataDirectory(Path.isEmpty() ? Folder() : Path);
    return fresh;
  }

  static void ExpectSameStore(const ChannelDataStore* A, const ChannelDataStore* B,
                              const char* What) {
    SCOPED_TRACE(What);
    ASSERT_EQ(A == nullptr, B == nullptr);
    if (A == nullptr) return;
    ASSERT_EQ(A->GetNumberOfSets(), B->GetNumberOfSets());
    for (int s = 0; s < A->GetNumberOfSets(); ++s) {
      const ScanHeader& a = A->Headers[static_cast<size_t>(s)];
      const ScanHeader& b = B->Headers[static_cast<size_t>(s)];
      ASSERT_EQ(a.FileName, b.FileName) << "set " << s;
      ASSERT_EQ(a.TimeUsed, b.TimeUsed) << "set " << s;
      ASSERT_EQ(a.FirstSourceSet, b.FirstSourceSet) << "set " << s;
      ASSERT_EQ(a.LastSourceSet, b.LastSourceSet) << "set " << s;
      for (int j = 0; j < A->GetNumberOfPoints(); ++j) {
        ASSERT_EQ(A->GetY(s, j), B->GetY(s, j)) << "set " << s << " point " << j;
        ASSERT_EQ(A->GetError(s, j), B->GetError(s, j)) << "set " << s << " point " << j;
      }
    }
  }
  // The live viewer and a fresh viewer of the finished folder hold the
  // same analysis and leave out the same files for the same reasons.
  void ExpectLiveEqualsFresh(const QString& Path = {}) {
    const std::unique_ptr<TSedDataView> fresh = Fresh(Path);
    const RealTimeGofS& live = Live->GetAnalysis();
    const RealTimeGofS& reload = fresh->GetAnalysis();
    ExpectSameStore(live.RawStore.get(), reload.RawStore.get(), "raw");
    ExpectSameStore(live.DcdtStore.get(), reload.DcdtStore.get(), "dc/dt");
    ExpectSameStore(live.AveragedStore.get(), reload.AveragedStore.get(), "averaged");
    ExpectSameStore(live.CorrectedStore.get(), reload.CorrectedStore.get(), "corrected");
    EXPECT_EQ(live.LastCorrectedY, reload.LastCorrectedY);
    const ScanIntake& theirs = fresh->GetIntake();
    for (size_t r = 0; r < IntakeDecisions; ++r) {
      const auto reason = static_cast<ScanIntake::TLeftOut>(r);
      EXPECT_EQ(Intake().GetLeftOut(reason), theirs.GetLeftOut(reason)) << "reason " << r;
    }
    EXPECT_EQ(Intake().GetRunRpm(), theirs.GetRunRpm());
  }

  std::string Mask = "0*.RA1";
  QListWidget OpenWindows;
  std::unique_ptr<TSedDataView> Live;
  // Told after every poll.
  std::function<void()> AfterEachPoll;
};

// Live viewers of a folder held in memory, on a clock of the test's own:
// writers act between polls as they would between the ticks of a viewer's
// timers, and resting takes no time.
class LiveIntakeTest : public LiveIntakeFixture {
 protected:
  // Times as seconds since 1970 on the files' clock: an hour ahead of it,
  // and as unpacked from an old archive.
  static constexpr long long HourAhead = 1'700'000'000LL + 3600;
  static constexpr long long In1980 = 315532800;

  QString Folder() const override { return QStringLiteral("/fake/run"); }
  void Prepare(TSedDataView& Viewer) override {
    Viewer.SetIntakeFiles(std::make_unique<FakeScanFiles>(Files));
    Viewer.SetIntakeClock([this] { return ClockMs; });
  }
  void LetTimePass(int Ms) override { ClockMs += Ms; }

  QString Name(const std::string& File) const { return QString::fromStdString(File); }
  void Write(const std::string& File, const std::string& Text) {
    Files->Write(Folder(), Name(File), Text);
  }
  void WriteRange(size_t First, size_t Last) {
    for (size_t i = First; i < Last; ++i) Write(Run().Files[i].first, Run().Files[i].second);
  }
  void WriteAll(const std::vector<std::pair<std::string, std::string>>& Scans, size_t First,
                size_t Last) {
    for (size_t i = First; i < Last; ++i) Write(Scans[i].first, Scans[i].second);
  }
  // Ms pass while the viewer polls every PollEveryMs.
  void PollFor(int Ms) {
    for (int passed = 0; passed < Ms; passed += PollEveryMs) {
      LetTimePass(PollEveryMs);
      Poll();
    }
  }
  // Writes Text to File (or appends it) in Pieces pieces PauseMs apart,
  // the viewer polling meanwhile; after each piece the file's time is set
  // to Time when one is given.
  void WriteInPieces(const std::string& File, const std::string& Text, int Pieces, int PauseMs,
                     std::optional<long long> Time = std::nullopt,
                     TWriting Writing = TWriting::Anew) {
    const size_t piece = Text.size() / static_cast<size_t>(Pieces) + 1;
    for (size_t at = 0; at < Text.size(); at += piece) {
      const std::string part = Text.substr(at, piece);
      if (at == 0 && Writing == TWriting::Anew)
        Write(File, part);
      else
        Files->Append(Folder(), Name(File), part);
      if (Time) Files->SetModified(Folder(), Name(File), *Time);
      PollFor(PauseMs);
    }
  }

  std::shared_ptr<FakeFileSystem> Files = std::make_shared<FakeFileSystem>();
  long long ClockMs = 0;
};

// Live viewers of real folders written by a thread of their own while the
// viewer polls on the real clock: the end-to-end check of what the kernel
// and the disk do, and of the folder itself moved, relinked or replaced.
class LiveIntakeOnDiskTest : public LiveIntakeFixture {
 protected:
  void SetUp() override {
    LiveIntakeFixture::SetUp();
    Dir = FreshTestDir("live");
  }
  QString Folder() const override { return QString::fromStdString(Dir.string()); }
  void Prepare(TSedDataView&) override {}
  void LetTimePass(int Ms) override { Sleep(Ms); }
  QString DirText() const { return Folder(); }
  static void Write(const fs::path& Path, const std::string& Text) { WriteTextFile(Path, Text); }

  // Polls the live viewer every PollEveryMs while Writer writes on a thread
  // of its own, then until no file waits.
  void PollWhile(const std::function<void()>& Writer) {
    std::atomic<bool> done{false};
    std::thread writer([&] {
      Writer();
      done = true;
    });
    const auto deadline = Clock::now() + std::chrono::seconds(30);
    while (!done && Clock::now() < deadline) {
      Poll();
      Sleep(PollEveryMs);
    }
    writer.join();
    PollUntilSettled();
  }

  fs::path Dir;
};

// ---------------------------------------------------------------- rest

// Files dated an hour ahead of the viewer's clock (a share whose clock runs
// ahead): a finished folder of whole scans is taken at once, though the
// viewer has not seen its files rest, with nothing to wait for.
TEST_F(LiveIntakeTest, AFinishedFolderDatedAnHourAheadIsTakenAtOnce) {
  WriteRange(0, Run().Files.size());
  for (const auto& file : Run().Files) Files->SetModified(Folder(), Name(file.first), HourAhead);
  StartLive();
  EXPECT_EQ(Sets(), 24);
  EXPECT_TRUE(Live->GetDataLoaded());
  EXPECT_EQ(Live->GetLoadAttempts(), 1);
  EXPECT_TRUE(Live->DataProblemText().isEmpty()) << Live->DataProblemText().toStdString();
  EXPECT_FALSE(Live->RestTimer->isActive());
  EXPECT_EQ(Intake().GetWaitingCount(), 0);
  ExpectLiveEqualsFresh();
}

// The same while the run is recorded: every scan arrives in pieces dated an
// hour ahead, and every one is taken as it comes to rest; real files
// written by a thread of their own.
TEST_F(LiveIntakeOnDiskTest, ScansArrivingDatedAnHourAheadAreAllTaken) {
  Run().WriteRange(Dir, 0, 5);
  StartLive();
  PollUntilSettled();
  ASSERT_EQ(Sets(), 5);
  PollWhile([&] {
    for (size_t i = 5; i < Run().Files.size(); ++i)
      WriteFileInPieces(Dir / Run().Files[i].first, Run().Files[i].second, 3, 15, HourAhead());
  });
  EXPECT_EQ(Sets(), 24);
  ExpectLiveEqualsFresh();
}

// Files dated 1980 (unpacked from an archive, or copied with their times)
// look long at rest by their times in every state, the header alone too;
// the viewer waits for what it sees.
TEST_F(LiveIntakeTest, ScansArrivingDated1980LoseNothing) {
  WriteRange(0, 3);
  StartLive();
  PollUntilSettled();
  for (size_t i = 3; i < 12; ++i) {
    const auto [header, data] = HeaderAndData(Run().Files[i].second);
    const std::string& name = Run().Files[i].first;
    WriteInPieces(name, header, 1, 2 * RestMs, In1980);  // the writer pauses after the header
    WriteInPieces(name, data, 2, 15, In1980, TWriting::Appending);
  }
  PollUntilSettled();
  EXPECT_EQ(Sets(), 12);
  EXPECT_EQ(Intake().GetLeftOutTotal(), 0);
  ExpectLiveEqualsFresh();
}

// ------------------------------------------------- decided, then changed

// A writer creates the next scan with its header only and pauses longer
// than the long rest while the scans after it are written: the file is
// decided on as it is (no scan) and the later scans are taken. When the
// writer finishes it, the viewer takes it in its place and every set after
// it anew, as a reload would, and the count of scans left out drops.
TEST_F(LiveIntakeTest, AScanFinishedAfterLaterScansWereTakenTakesItsPlace) {
  WriteRange(0, 5);
  StartLive();
  PollUntilSettled();
  int mostLeftOut = 0;
  AfterEachPoll = [&] { mostLeftOut = std::max(mostLeftOut, Intake().GetLeftOutTotal()); };
  const auto [header, data] = HeaderAndData(Run().Files[5].second);
  Write(Run().Files[5].first, header);
  WriteRange(6, 9);
  PollFor(LongRestMs + 4 * RestMs);
  WriteInPieces(Run().Files[5].first, data, 3, 15, std::nullopt, TWriting::Appending);
  WriteRange(9, 12);
  PollUntilSettled();
  EXPECT_EQ(mostLeftOut, 1);
  EXPECT_EQ(Sets(), 12);
  EXPECT_EQ(Intake().GetLeftOutTotal(), 0);
  EXPECT_EQ(Raw().Headers[5].FileName, Run().Files[5].first);
  ExpectLiveEqualsFresh();
}

// The same with the last file: it waits for the long rest, is left out as
// it is, and is taken when the writer finishes it at last.
TEST_F(LiveIntakeTest, AnEmptyFileLeftOutIsTakenWhenItsWriterFinishesIt) {
  WriteRange(0, 5);
  StartLive();
  PollUntilSettled();
  Write(Run().Files[5].first, "");
  PollUntilSettled();
  EXPECT_EQ(Intake().GetLeftOut(ScanIntake::TLeftOut::Unreadable), 1);
  EXPECT_EQ(Live->DataProblemText(), QStringLiteral("1 scan file(s) left out: 00006.RA1: empty."));
  WriteInPieces(Run().Files[5].first, Run().Files[5].second, 4, 15);
  PollUntilSettled();
  EXPECT_EQ(Sets(), 6);
  EXPECT_EQ(Intake().GetLeftOutTotal(), 0);
  EXPECT_TRUE(Live->DataProblemText().isEmpty());
  ExpectLiveEqualsFresh();
}

// A writer that writes each scan under a hidden name (and leaves a backup
// beside it) and renames it into place when done: the half-written file,
// resting between pieces, is never taken for a scan.
TEST_F(LiveIntakeTest, AScanWrittenUnderAHiddenNameIsTakenOnlyOnceRenamed) {
  WriteRange(0, 4);
  StartLive();
  PollUntilSettled();
  for (size_t i = 4; i < 9; ++i) {
    const std::string& name = Run().Files[i].first;
    WriteInPieces("." + name, Run().Files[i].second, 2, RestMs + 100);  // each piece rests
    Write("~" + name, Run().Files[i].second.substr(0, 500));
    Files->Rename(Folder(), Name("." + name), Name(name));
  }
  PollUntilSettled();
  EXPECT_EQ(Sets(), 9);
  EXPECT_EQ(Intake().GetLeftOutTotal(), 0);
  for (const QString& name : Intake().GetFileNames())
    EXPECT_TRUE(name.startsWith(u'0')) << name.toStdString();
  ExpectLiveEqualsFresh();
}

// A taken scan written anew with another scan's contents, whose time no
// longer fits between its neighbours: the live viewer gives the fresh
// load's answer and says which scan was rewritten. A scan whose file is
// deleted afterwards stays in the analysis, and the status row says so.
TEST_F(LiveIntakeTest, AScanRewrittenWithATimeThatNoLongerFitsGivesTheFreshLoadsAnswer) {
  WriteRange(0, 20);
  StartLive();
  PollUntilSettled();
  ASSERT_EQ(Sets(), 20);
  WriteInPieces(Run().Files[8].first, Run().Files[14].second, 3, 15);
  PollUntilSettled();
  EXPECT_EQ(Intake().GetLeftOut(ScanIntake::TLeftOut::TimeNotRising), 6);
  EXPECT_EQ(Sets(), 14);
  EXPECT_TRUE(Live->DataProblemText().contains(
      QStringLiteral("Written anew after it was taken: 00009.RA1")))
      << Live->DataProblemText().toStdString();
  ExpectLiveEqualsFresh();

  Files->Remove(Folder(), Name(Run().Files[17].first));
  PollUntilSettled();
  EXPECT_EQ(Sets(), 14);
  EXPECT_EQ(Raw().Headers[11].FileName, Run().Files[17].first);
  EXPECT_TRUE(Live->DataProblemText().contains(QStringLiteral(
      "The file of 1 taken scan(s) is gone (00018.RA1); the scans stay in the analysis.")))
      << Live->DataProblemText().toStdString();
}

// --------------------------------------------------------------- speeds

// A run that starts with two scans of a low-speed check: the run's speed is
// the speed most scans have, found anew as the scans arrive, and the status
// row says which speed the analysis uses.
TEST_F(LiveIntakeTest, ARunStartedWithALowSpeedCheckIsAnalysedAtTheRunsSpeed) {
  const auto files = WithSpeeds(Run(), [](size_t i) { return i < 2 ? 3000.0 : 50000.0; });
  WriteAll(files, 0, 1);
  StartLive();
  PollUntilSettled();
  for (size_t i = 1; i < files.size(); ++i) {
    WriteInPieces(files[i].first, files[i].second, 2, 15);
    if (i < 5) PollFor(2 * RestMs);  // the speed is found anew at each of these
  }
  PollUntilSettled();
  EXPECT_EQ(Intake().GetRunRpm(), 50000);
  EXPECT_EQ(Sets(), 22);
  EXPECT_EQ(Raw().Headers[0].FileName, files[2].first);
  EXPECT_EQ(Live->DataProblemText(),
            QStringLiteral("2 scan file(s) left out: 2 at another rotor speed than the 50000 rpm "
                           "the analysis uses (00001.RA1, 00002.RA1)."));
  ExpectLiveEqualsFresh();
}

// A run that changes from 35,000 to 40,000 rpm: while the scans at the new
// speed are no more than those at the first, the live analysis stays at
// the first speed, as a fresh load of the folder then does.
TEST_F(LiveIntakeTest, OnATieOfSpeedsTheEarlierSpeedStays) {
  const auto files = WithSpeeds(Run(), [](size_t i) { return i < 5 ? 35000.0 : 40000.0; });
  WriteAll(files, 0, 5);
  StartLive();
  PollUntilSettled();
  for (size_t i = 5; i < 10; ++i) {
    WriteAll(files, i, i + 1);
    PollUntilSettled();
    EXPECT_EQ(Intake().GetRunRpm(), 35000) << "after scan " << i + 1;
    EXPECT_EQ(Sets(), 5) << "after scan " << i + 1;
  }
  ExpectLiveEqualsFresh();
  WriteAll(files, 10, 11);
  PollUntilSettled();
  EXPECT_EQ(Intake().GetRunRpm(), 40000);
  ExpectLiveEqualsFresh();
}

// A run at 35,000 rpm with an excursion to 40,000: the scans of the
// excursion are left out, and so are those on the shorter side of it, so
// no dc/dt pair and no average spans it.
TEST_F(LiveIntakeTest, NoPairOrAverageSpansAnExcursionOfSpeed) {
  const auto files =
      WithSpeeds(Run(), [](size_t i) { return i >= 6 && i < 10 ? 40000.0 : 35000.0; });
  WriteAll(files, 0, 4);
  StartLive();
  PollUntilSettled();
  for (size_t i = 4; i < files.size(); ++i) {
    WriteInPieces(files[i].first, files[i].second, 2, 10);
    PollFor(RestMs);
  }
  PollUntilSettled();
  EXPECT_EQ(Intake().GetLeftOut(ScanIntake::TLeftOut::SpeedChanged), 4);
  EXPECT_EQ(Intake().GetLeftOut(ScanIntake::TLeftOut::SpeedBreak), 6);
  ASSERT_EQ(Sets(), 14);
  EXPECT_EQ(Raw().Headers[0].FileName, files[10].first);
  const ChannelDataStore& dcdt = *Live->GetAnalysis().DcdtStore;
  ASSERT_GT(dcdt.GetNumberOfSets(), 0);
  for (int s = 0; s < dcdt.GetNumberOfSets(); ++s) {
    const ScanHeader& pair = dcdt.Headers[static_cast<size_t>(s)];
    // Both scans of every pair are of the analysed stretch, and their
    // times lie as close as the scans of one speed do.
    const double span = Raw().Headers[static_cast<size_t>(pair.LastSourceSet)].TimeUsed -
                        Raw().Headers[static_cast<size_t>(pair.FirstSourceSet)].TimeUsed;
    EXPECT_LT(span, 20 * 120.0) << "pair " << s;
  }
  EXPECT_TRUE(Live->DataProblemText().contains(
      QStringLiteral("6 at 35000 rpm but parted from the analysed scans by another speed")))
      << Live->DataProblemText().toStdString();
  ExpectLiveEqualsFresh();
}

// -------------------------------------------------------------- folders

// A viewer of a "current run" folder reached through a symbolic link: the
// link is pointed at another run, which sends the kernel's watch no word.
// The viewer notices at its next poll, lists the folder now there, takes
// its scans as a fresh load of the path would and says what happened.
TEST_F(LiveIntakeOnDiskTest, ALinkToTheRunPointedElsewhereIsFollowedAndSaidSo) {
  const fs::path first = Dir / "first", second = Dir / "second", current = Dir / "current";
  Run().WriteRange(first, 0, 6);
  const SimulatedChannel& other = SimulatedChannel::Absorbance(12, 0.004);
  other.WriteRange(second, 0, 4);
  fs::create_directory_symlink(first, current);
  const QString path = QString::fromStdString(current.string());
  StartLive(path);
  PollUntilSettled();
  ASSERT_EQ(Sets(), 6);
  const fs::path relinked = Dir / "relinked";
  fs::create_directory_symlink(second, relinked);
  fs::rename(relinked, current);
  PollWhile([&] { other.WriteRange(second, 4, 8); });
  EXPECT_EQ(Sets(), 8);
  EXPECT_TRUE(Intake().GetFolderReplaced());
  EXPECT_TRUE(Live->DataProblemText().contains(QStringLiteral("is not the one first loaded")))
      << Live->DataProblemText().toStdString();
  ExpectLiveEqualsFresh(path);
}

// The run's parent folder renamed away and back: the viewer says the folder
// is gone while it is, keeps its scans, and goes on when it comes back.
TEST_F(LiveIntakeOnDiskTest, AFolderRenamedAwayIsSaidToBeGoneAndFoundAgain) {
  const fs::path run = Dir / "parent" / "run";
  Run().WriteRange(run, 0, 6);
  const QString path = QString::fromStdString(run.string());
  StartLive(path);
  PollUntilSettled();
  fs::rename(Dir / "parent", Dir / "moved");
  Poll();
  EXPECT_EQ(Intake().GetFolderState(), ScanIntake::TFolderState::Missing);
  EXPECT_TRUE(Live->DataProblemText().startsWith(QStringLiteral("The folder ") + path +
                                                 QStringLiteral(" is gone")))
      << Live->DataProblemText().toStdString();
  EXPECT_EQ(Sets(), 6);
  fs::rename(Dir / "moved", Dir / "parent");
  PollWhile([&] { Run().WriteRange(run, 6, 9); });
  EXPECT_EQ(Sets(), 9);
  EXPECT_FALSE(Intake().GetFolderReplaced());  // the same folder came back
  EXPECT_TRUE(Live->DataProblemText().isEmpty()) << Live->DataProblemText().toStdString();
  ExpectLiveEqualsFresh(path);
}

// A file system mounted over the run's folder (a share mounted late) hides
// the folder the watch was set on; the viewer takes the scans found there.
TEST_F(LiveIntakeOnDiskTest, AFileSystemMountedOverTheFolderIsListed) {
  Run().WriteRange(Dir, 0, 4);
  StartLive();
  PollUntilSettled();
  if (::mount("none", Dir.c_str(), "tmpfs", 0, nullptr) != 0)
    GTEST_SKIP() << "cannot mount here: " << std::strerror(errno);
  struct TUnmount {
    const fs::path& Path;
    ~TUnmount() { ::umount(Path.c_str()); }
  } unmount{Dir};
  Run().WriteRange(Dir, 0, 8);
  PollUntilSettled();
  EXPECT_TRUE(Intake().GetFolderReplaced());
  EXPECT_EQ(Sets(), 8);
  ExpectLiveEqualsFresh();
}

// The folder removed, replaced by a file, or made unreadable: the status
// row says which, the scans taken stay, and the viewer recovers.
TEST_F(LiveIntakeOnDiskTest, AFolderRemovedReplacedByAFileOrUnreadableIsSaidSo) {
  const fs::path run = Dir / "run";
  Run().WriteRange(run, 0, 5);
  const QString path = QString::fromStdString(run.string());
  StartLive(path);
  PollUntilSettled();
  fs::rename(run, Dir / "kept");
  Write(run, "not a folder");
  Poll();
  EXPECT_EQ(Live->DataProblemText(),
            path + QStringLiteral(" is no longer a folder; Korvale keeps looking for the folder."));
  fs::remove(run);
  Poll();
  EXPECT_TRUE(Live->DataProblemText().contains(QStringLiteral("is gone")));
  fs::rename(Dir / "kept", run);
  fs::permissions(run, fs::perms::none);
  {
    AsUnprivilegedUser user;
    Poll();
  }
  fs::permissions(run, fs::perms::owner_all | fs::perms::group_read | fs::perms::group_exec |
                           fs::perms::others_read | fs::perms::others_exec);
  EXPECT_EQ(
      Live->DataProblemText(),
      QStringLiteral("The folder %1 cannot be read (Permission denied); Korvale keeps trying.")
          .arg(path));
  EXPECT_EQ(Sets(), 5);
  PollWhile([&] { Run().WriteRange(run, 5, 7); });
  EXPECT_EQ(Sets(), 7);
  EXPECT_TRUE(Live->DataProblemText().isEmpty()) << Live->DataProblemText().toStdString();
}

// A FIFO named like a scan would block a reader that opens it for good:
// the viewer reads only regular files and names what it left out.
TEST_F(LiveIntakeOnDiskTest, AFifoNamedLikeAScanNeverBlocksAndIsNamed) {
  Run().WriteRange(Dir, 0, 4);
  ASSERT_EQ(::mkfifo((Dir / "00005.RA1").c_str(), 0666), 0);
  StartLive();
  PollUntilSettled();
  PollWhile([&] { Run().WriteRange(Dir, 5, 8); });
  EXPECT_EQ(Sets(), 7);
  EXPECT_EQ(Live->DataProblemText(),
            QStringLiteral("1 scan file(s) left out: 00005.RA1: a named pipe, not a scan file."));
  ExpectLiveEqualsFresh();
}

// A run holding one of each entry that holds no scan (a link to nothing, a
// file the user may not read, a 1 GB sparse file, a pipe) and a scan whose
// name is not UTF-8, among whole scans, opened with the usual rest: the
// viewer shows the other scans at once and names every file left out, in
// the most serious note, which comes first.
TEST_F(LiveIntakeOnDiskTest, ARunWithOneOfEachFileThatHoldsNoScanShowsTheRestAtOnceAndNamesThem) {
  Run().WriteRange(Dir, 0, 12);
  fs::remove(Dir / "00003.RA1");
  fs::create_symlink(Dir / "gone.RA1", Dir / "00003.RA1");
  fs::rename(Dir / "00005.RA1", Dir / "00005\xFF.RA1");
  fs::permissions(Dir / "00007.RA1", fs::perms::none);
  fs::resize_file(Dir / "00009.RA1", 1ULL << 30);
  fs::remove(Dir / "00011.RA1");
  ASSERT_EQ(::mkfifo((Dir / "00011.RA1").c_str(), 0666), 0);
  Live = NewViewer(ScanIntake::DefaultSettleMs, ScanIntake::DefaultLongRestMs);
  {
    AsUnprivilegedUser user;
    Live->LoadDataDirectory(DirText());
  }
  ASSERT_EQ(Sets(), 8);
  EXPECT_EQ(Raw().Headers[3].FileName, "00005\xFF.RA1");
  EXPECT_EQ(Live->RawSeriesInUse(), 8);
  EXPECT_EQ(Intake().GetWaitingCount(), 0);
  const TStatusNotes& notes = Live->DataProblemNotes();
  ASSERT_EQ(notes.size(), 1u);
  EXPECT_EQ(notes[0].Severity, TNoteSeverity::ScansLost);
  EXPECT_EQ(notes[0].Text,
            QStringLiteral("4 scan file(s) left out: 00003.RA1: a link to a file that does not "
                           "exist; 00007.RA1: cannot be opened (Permission denied); 00009.RA1: "
                           "larger than the 1 MiB a scan file may hold; 00011.RA1: a named pipe, "
                           "not a scan file."));
}

// --------------------------------------------------------------- timers

// Looking again when files are due is neither a load attempt nor a poll of
// the timer: a load that keeps failing goes on at its slow interval.
TEST_F(LiveIntakeOnDiskTest, LookingAgainLeavesTheSlowPollTimerAndTheAttemptsAlone) {
  StartLive();
  for (int attempt = 0; attempt < 11; ++attempt) Poll();
  ASSERT_EQ(Live->Timer1->interval(), TSedDataView::SlowPollIntervalMs);
  ASSERT_EQ(Live->GetLoadAttempts(), TSedDataView::FastLoadAttempts);
  Live->Timer1->start();
  Sleep(100);
  Write(Dir / "00001.RA1", "no scan\r\n");
  const int before = Live->Timer1->remainingTime();
  for (int look = 0; look < 5; ++look) {
    Sleep(RestMs);
    Live->RestTimerTimer();
  }
  EXPECT_LE(Live->Timer1->remainingTime(), before);
  EXPECT_EQ(Live->GetLoadAttempts(), TSedDataView::FastLoadAttempts);
  Poll();  // a timer tick: the interval stays, the timer is not set again
  EXPECT_LE(Live->Timer1->remainingTime(), before);
}
