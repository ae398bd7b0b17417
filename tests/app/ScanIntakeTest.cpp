#include "app/ScanIntake.h"

#include "app/IntakeStatusText.h"

#include "analysis/Realtimegofs.h"
#include "platform/DirectoryWatch.h"
#include "tests/app/FakeScanFiles.h"
#include "tests/app/SimulatedChannel.h"
#include "tests/support/TestSupport.h"

#include <gtest/gtest.h>

#include <atomic>
#include <cerrno>
#include <chrono>
#include <fstream>
#include <functional>
#include <map>
#include <optional>
#include <sstream>
#include <thread>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace fs = std::filesystem;

class ScanIntakeTest : public ::testing::Test {
 protected:
  void SetUp() override {
    Dir = FreshTestDir("intake");
    Analysis.ChannelMask = "0*.RA1";
    Analysis.MeniscusRadius = 6.05;
    Analysis.CellBottom = 7.2;
    // Files rest at first sight unless a test says otherwise; the intake's
    // clock is the test's own.
    Intake.SetSettleMs(0);
    Intake.SetClock([this] { return ClockMs; });
  }

  static const SimulatedChannel& Run() { return SimulatedChannel::Absorbance(12); }
  QString DirText() const { return QString::fromStdString(Dir.string()); }
  int Sets() const { return Analysis.RawStore ? Analysis.RawStore->GetNumberOfSets() : 0; }
  std::string SetFile(int Set) const {
    return Analysis.RawStore->Headers[static_cast<size_t>(Set)].FileName;
  }
  int ValidPoints(int Set) const {
    int valid = 0;
    for (int j = 0; j < Analysis.RawStore->GetNumberOfPoints(); ++j)
      if (Analysis.RawStore->GetError(Set, j) >= 0) ++valid;
    return valid;
  }
  ScanIntake::TLoadResult Poll() { return Intake.Poll(Analysis, {}); }
  // The intake looks at a folder held in memory from now on.
  void UseFakeFiles() { Intake.SetFiles(std::make_unique<FakeScanFiles>(Fake)); }
  void FakeWrite(const std::string& Name, const std::string& Text) {
    Fake->Write(FakeFolder, QString::fromStdString(Name), Text);
  }
  // Ms pass on the intake's clock while it polls every 20 ms; the number
  // of polls that took sets in again.
  int PollFor(int Ms) {
    int rebuilt = 0;
    for (int passed = 0; passed < Ms; passed += 20) {
      ClockMs += 20;
      rebuilt += Poll().Rebuilt ? 1 : 0;
    }
    return rebuilt;
  }

  // Name order must be time order: every set's file is the next scan file.
  void ExpectScansInOrder(int Count) const {
    ASSERT_EQ(Sets(), Count);
    for (int i = 0; i < Count; ++i)
      EXPECT_EQ(SetFile(i), Run().Files[static_cast<size_t>(i)].first);
  }

  fs::path Dir;
  RealTimeGofS Analysis;
  ScanIntake Intake;
  long long ClockMs = 0;
  const QString FakeFolder = QStringLiteral("/fake/run");
  std::shared_ptr<FakeFileSystem> Fake = std::make_shared<FakeFileSystem>();
};

TEST_F(ScanIntakeTest, PatternsAndModesComeFromTheChannelMask) {
  EXPECT_EQ(ScanIntake::ChannelPattern(QStringLiteral("0*.RI1Sam")), QStringLiteral("*.RI1"));
  EXPECT_EQ(ScanIntake::ChannelPattern(QStringLiteral("Run*.RA1")), QStringLiteral("*.RA1"));
  EXPECT_EQ(ScanIntake::ReadMode(QStringLiteral("0*.RI1Ref")), 1);
  EXPECT_EQ(ScanIntake::ReadMode(QStringLiteral("0*.RI1Sam")), 2);
  EXPECT_EQ(ScanIntake::ReadMode(QStringLiteral("0*.IP2")), 0);
}

TEST_F(ScanIntakeTest, FirstLoadTakesEveryScanAndPollsTakeNewOnesOnce) {
  Run().WriteRange(Dir, 0, 6);
  EXPECT_EQ(Intake.LoadAll(DirText(), Analysis).SetsAdded, 6);
  ExpectScansInOrder(6);
  EXPECT_EQ(Poll().SetsAdded, 0);
  Run().WriteRange(Dir, 6, 9);
  std::vector<int> added;
  EXPECT_EQ(Intake.Poll(Analysis, [&](int Set) { added.push_back(Set); }).SetsAdded, 3);
  EXPECT_EQ(added, (std::vector<int>{6, 7, 8}));
  EXPECT_EQ(Poll().SetsAdded, 0);
  ExpectScansInOrder(9);
  EXPECT_EQ(Intake.GetFileNames().size(), 9);
}

TEST_F(ScanIntakeTest, LowerCaseExtensionsMatchTheUpperCaseMask) {
  for (size_t i = 0; i < 3; ++i) {
    const std::string lower = "0000" + std::to_string(i + 1) + ".ra1";
    WriteTextFile(Dir / lower, Run().Files[i].second);
    AgeFile(Dir / lower, 60);
  }
  EXPECT_EQ(Intake.LoadAll(DirText(), Analysis).SetsAdded, 3);
  WriteTextFile(Dir / "00004.ra1", Run().Files[3].second);
  AgeFile(Dir / "00004.ra1", 60);
  EXPECT_EQ(Poll().SetsAdded, 1);
}

TEST_F(ScanIntakeTest, HalfWrittenScanWaitsAndLaterScansDoNotOvertakeIt) {
  Run().WriteRange(Dir, 0, 4);
  Intake.LoadAll(DirText(), Analysis);
  // Scan 5 is half written and was just touched; scan 6 is complete.
  const std::string& text = Run().Files[4].second;
  WriteTextFile(Dir / Run().Files[4].first, text.substr(0, text.size() / 2));
  Run().Write(Dir, 5);
  Intake.SetSettleMs(ScanIntake::DefaultSettleMs);
  EXPECT_EQ(Poll().SetsAdded, 0);
  EXPECT_EQ(Sets(), 4);
  EXPECT_FALSE(Intake.GetFileNames().contains(QString::fromStdString(Run().Files[4].first)));
  // The writer finishes before the half rested: the whole scan is taken at
  // once, and the scan after it with it, in order.
  ClockMs = 1000;
  Run().Write(Dir, 4);
  EXPECT_EQ(Poll().SetsAdded, 2);
  ExpectScansInOrder(6);
}

TEST_F(ScanIntakeTest, ShortOrUnreadableFilesFollowedByLaterScansAreSettledAtOnce) {
  Run().WriteRange(Dir, 0, 3);
  Intake.LoadAll(DirText(), Analysis);
  // A stable short scan (5 points) and a stable file that is no scan, both
  // followed by a whole scan: the writer has moved on, they are final.
  const std::string& text = Run().Files[3].second;
  size_t cut = 0;
  for (int line = 0; line < 7; ++line) cut = text.find('\n', cut) + 1;
  WriteTextFile(Dir / Run().Files[3].first, text.substr(0, cut));
  AgeFile(Dir / Run().Files[3].first, 10);
  WriteTextFile(Dir / "00005.RA1", "not a scan\r\n");
  AgeFile(Dir / "00005.RA1", 10);
  Run().Write(Dir, 5);
  const ScanIntake::TLoadResult poll = Poll();
  EXPECT_EQ(poll.SetsAdded, 2);
  EXPECT_EQ(poll.Waiting, 0);
  EXPECT_EQ(Intake.GetLeftOutTotal(), 1);
  EXPECT_EQ(Intake.GetMalformedCount(), 1);
  EXPECT_EQ(ValidPoints(3), 5);
  EXPECT_EQ(Sets(), 5);
  EXPECT_EQ(SetFile(4), Run().Files[5].first);
  EXPECT_TRUE(Intake.GetFileNames().contains(QStringLiteral("00005.RA1")));
}

TEST_F(ScanIntakeTest, ScanWhoseTimeDoesNotRiseIsLeftOut) {
  Run().WriteRange(Dir, 0, 3);
  Intake.LoadAll(DirText(), Analysis);
  // The second scan again under a later name: its time is not later.
  WriteTextFile(Dir / "00004.RA1", Run().Files[1].second);
  Poll();
  EXPECT_EQ(Intake.GetLeftOut(ScanIntake::TLeftOut::TimeNotRising), 1);
  EXPECT_TRUE(Intake.GetFileNames().contains(QStringLiteral("00004.RA1")));
  Run().Write(Dir, 4);
  EXPECT_EQ(Poll().SetsAdded, 1);
}

TEST_F(ScanIntakeTest, GridComesFromTheFirstFullScanAndShortOnesBeforeItAreSkipped) {
  // Two short scans (fewer than 20 points) before the full ones.
  for (size_t i = 0; i < 2; ++i) {
    const std::string& text = Run().Files[i].second;
    size_t cut = 0;
    for (int line = 0; line < 12; ++line) cut = text.find('\n', cut) + 1;
    WriteTextFile(Dir / Run().Files[i].first, text.substr(0, cut));
    AgeFile(Dir / Run().Files[i].first, 60);
  }
  Run().WriteRange(Dir, 2, 5);
  const ScanIntake::TLoadResult result = Intake.LoadAll(DirText(), Analysis);
  EXPECT_EQ(result.SetsAdded, 3);
  EXPECT_EQ(Intake.GetLeftOut(ScanIntake::TLeftOut::Short), 2);
  EXPECT_EQ(SetFile(0), Run().Files[2].first);
  EXPECT_EQ(Poll().SetsAdded, 0);  // the skipped ones are not taken later either
}

TEST_F(ScanIntakeTest, FolderOfOnlyMalformedFilesIsReported) {
  for (const char* name : {"00001.RA1", "00002.RA1"}) {
    WriteTextFile(Dir / name, "garbage\r\nmore garbage\r\n1 2\r\n");
    AgeFile(Dir / name, 60);
  }
  EXPECT_EQ(Intake.LoadAll(DirText(), Analysis).Waiting, 1);  // the last may still be written
  EXPECT_FALSE(Intake.GetOnlyMalformed());
  ClockMs = ScanIntake::DefaultLongRestMs;
  const ScanIntake::TLoadResult result = Intake.LoadAll(DirText(), Analysis);
  EXPECT_EQ(result.SetsAdded, 0);
  EXPECT_TRUE(Intake.GetOnlyMalformed());
  Run().Write(Dir, 0);
  EXPECT_EQ(Intake.LoadAll(DirText(), Analysis).SetsAdded, 1);
  EXPECT_FALSE(Intake.GetOnlyMalformed());
}

TEST_F(ScanIntakeTest, PrefixOfOtherChannelsIsTakenByTheFirstLoadAndByPolls) {
  Run().WriteRange(Dir, 0, 3);
  WriteTextFile(Dir / "Run9.RA1", Run().Files[3].second);
  AgeFile(Dir / "Run9.RA1", 60);
  EXPECT_EQ(Intake.LoadAll(DirText(), Analysis).SetsAdded, 4);  // "*.RA1" takes Run9 too
  WriteTextFile(Dir / "Run99.RA1", Run().Files[4].second);
  AgeFile(Dir / "Run99.RA1", 60);
  EXPECT_EQ(Poll().SetsAdded, 1);  // polls list with the same pattern
  EXPECT_EQ(SetFile(4), "Run99.RA1");
}

// The first load stops at a file it must leave for later; the poll that
// takes it takes the files after it too, whatever their prefix.
TEST_F(ScanIntakeTest, FilesAfterTheFirstLoadsStopAreTakenByLaterPolls) {
  Run().WriteRange(Dir, 0, 3);
  const std::string& text = Run().Files[3].second;
  WriteTextFile(Dir / Run().Files[3].first, text.substr(0, text.size() / 2));  // being written
  WriteTextFile(Dir / "Run0005.RA1", Run().Files[4].second);
  Intake.SetSettleMs(ScanIntake::DefaultSettleMs);
  // The whole scans before it are taken at once.
  const ScanIntake::TLoadResult load = Intake.LoadAll(DirText(), Analysis);
  EXPECT_EQ(load.SetsAdded, 3);
  EXPECT_EQ(load.Waiting, 2);
  EXPECT_EQ(load.WaitMs, ScanIntake::DefaultSettleMs);
  ClockMs = ScanIntake::DefaultSettleMs / 2;
  Run().Write(Dir, 3);  // the writer finishes the fourth, seen at the next look
  EXPECT_EQ(Poll().SetsAdded, 2);
  EXPECT_EQ(SetFile(4), "Run0005.RA1");
}

TEST_F(ScanIntakeTest, LiveWriterLosesNoScan) {
  const SimulatedChannel& run = Run();
  run.WriteRange(Dir, 0, 3);
  Intake.LoadAll(DirText(), Analysis);
  // Generous against a loaded machine: a writer paused longer than this
  // between pieces would look finished.
  Intake.SetSettleMs(1000);
  Intake.SetClock({});
  // The writer writes each remaining scan in three pieces, cut mid-line,
  // 20 ms apart, while this thread polls every 5 ms.
  std::atomic<bool> done{false};
  std::thread writer([&] {
    for (size_t i = 3; i < run.Files.size(); ++i) {
      std::ofstream out(Dir / run.Files[i].first, std::ios::binary);
      const std::string& text = run.Files[i].second;
      const size_t piece = text.size() / 3 + 7;
      for (size_t at = 0; at < text.size(); at += piece) {
        out.write(text.data() + at,
                  static_cast<std::streamsize>(std::min(piece, text.size() - at)));
        out.flush();
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
      }
    }
    done = true;
  });
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(60);
  while ((!done || Sets() < static_cast<int>(run.Files.size())) &&
         std::chrono::steady_clock::now() < deadline) {
    Poll();
    std::this_thread::sleep_for(std::chrono::milliseconds(5));
  }
  writer.join();
  ExpectScansInOrder(static_cast<int>(run.Files.size()));
  // Every set is the whole scan, not a piece of it.
  for (int i = 1; i < Sets(); ++i) EXPECT_EQ(ValidPoints(i), ValidPoints(0)) << "set " << i;
}

namespace {

double OmegaSquared(double Rpm) {
  return Rpm * Rpm * 0.01096622711;
}

// Text of a small absorbance scan file of 25 points at Rpm, taken Seconds
// after the start, when the rotor has run Omega2t (rad^2/s).
std::string SmallScan(double Rpm, double Seconds, double Omega2t) {
  std::ostringstream text;
  text.precision(12);
  text << "small scan\r\nR 1 20.0 " << Rpm << " " << Seconds << " " << Omega2t << " 280 1\r\n";
  for (int i = 0; i < 25; ++i) text << "   " << 6.0 + 0.04 * i << "    0.5    0.01\r\n";
  return text.str();
}

// The scan with one digit of its last data line changed: the same scan
// written anew with other contents.
std::string Altered(std::string Text) {
  const size_t at = Text.find_last_of("0123456789", Text.rfind('\n', Text.size() - 3));
  Text[at] = Text[at] == '5' ? '6' : '5';
  return Text;
}

// The first third of a scan file: what a writer leaves while it pauses.
std::string FirstThird(const std::string& Text) {
  return Text.substr(0, Text.size() / 3);
}

}  // namespace

// A writer that pauses in the middle of a file (a network share, a busy
// instrument PC) leaves a clearly short scan that rests for seconds: it is
// taken only once a later scan file exists or it has rested the long time,
// and when the writer finishes it later its set is replaced.
TEST_F(ScanIntakeTest, ScanLeftHalfWrittenWaitsForALaterScanOrTheLongRest) {
  Run().WriteRange(Dir, 0, 5);
  Intake.LoadAll(DirText(), Analysis);
  Intake.SetSettleMs(ScanIntake::DefaultSettleMs);
  auto writePiece = [&](size_t Scan, bool Whole) {
    const std::string& text = Run().Files[Scan].second;
    WriteTextFile(Dir / Run().Files[Scan].first, Whole ? text : FirstThird(text));
    AgeFile(Dir / Run().Files[Scan].first, 3600);  // its time says nothing of its rest
  };
  const int whole = ValidPoints(0);
  const long long rest = ScanIntake::DefaultSettleMs;
  const long long longRest = ScanIntake::DefaultLongRestMs;

  writePiece(5, false);
  EXPECT_EQ(Poll().Waiting, 1);
  ClockMs += longRest - 5000;
  EXPECT_EQ(Poll().Waiting, 1);
  EXPECT_EQ(Sets(), 5);
  writePiece(5, true);
  EXPECT_EQ(Poll().SetsAdded, 1);  // whole: taken at once
  EXPECT_EQ(ValidPoints(5), whole);

  // Resting longer than the long time, the piece is taken as it is; the
  // writer finishes it after all, and the scan is taken again.
  writePiece(6, false);
  EXPECT_EQ(Poll().Waiting, 1);
  ClockMs += longRest;
  EXPECT_EQ(Poll().SetsAdded, 1);
  EXPECT_LT(ValidPoints(6), whole / 2);
  writePiece(6, true);
  const ScanIntake::TLoadResult replaced = Poll();
  EXPECT_TRUE(replaced.Rebuilt);
  EXPECT_EQ(replaced.SetsAdded, 0);
  EXPECT_EQ(Sets(), 7);
  EXPECT_EQ(ValidPoints(6), whole);
  EXPECT_FALSE(Poll().Rebuilt);  // once
  // It was finished, not written anew, and the status row says so.
  EXPECT_TRUE(Intake.GetRewrittenNames().isEmpty());
  EXPECT_EQ(Intake.GetCompletedNames(), QStringList{QString::fromStdString(Run().Files[6].first)});
  EXPECT_TRUE(JoinIntakeNotes(IntakeStatusText(Intake, DirText(), Sets()))
                  .contains(QStringLiteral("Completed after it was taken: 00007.RA1; the analysis "
                                           "takes the whole scan.")));

  // A later scan file means the writer has moved on: no long wait.
  writePiece(7, false);
  writePiece(8, true);
  EXPECT_EQ(Poll().Waiting, 2);
  ClockMs += rest;
  EXPECT_EQ(Poll().SetsAdded, 2);
  EXPECT_LT(ValidPoints(7), whole / 2);
  EXPECT_EQ(Intake.GetLeftOutTotal(), 0);
}

// Every file is read once, though what is taken is decided only when all
// are read: by the first load, by a poll that finds new scans, and when a
// low-speed check before them turns out not to be the run's speed.
TEST_F(ScanIntakeTest, EveryScanIsReadOnceThoughThePlanComesAfterAllAreRead) {
  UseFakeFiles();
  std::map<QString, int> reads;
  Fake->WhileReading = [&](const QString& Name) { ++reads[Name]; };
  auto expectOneReadEach = [&](const char* When, size_t Files) {
    SCOPED_TRACE(When);
    EXPECT_EQ(reads.size(), Files);
    for (const auto& [name, count] : reads) EXPECT_EQ(count, 1) << name.toStdString();
    reads.clear();
  };
  auto write = [&](int First, int Last, double Rpm) {
    for (int i = First; i < Last; ++i)
      FakeWrite("0000" + std::to_string(i) + ".RA1",
                SmallScan(Rpm, 600 + 120 * i, OmegaSquared(50000) * (600 + 120 * i)));
  };
  write(1, 3, 3000);
  write(3, 8, 50000);
  EXPECT_EQ(Intake.LoadAll(FakeFolder, Analysis).SetsAdded, 5);
  expectOneReadEach("first load", 7);
  write(8, 10, 50000);
  EXPECT_EQ(Poll().SetsAdded, 2);
  expectOneReadEach("poll", 2);
  EXPECT_EQ(Intake.GetLeftOut(ScanIntake::TLeftOut::SpeedChanged), 2);
}

// The instrument pauses 3 s in the middle of a scan file, longer than a
// file must rest, while the viewer polls all the time. The half is never
// taken; the whole scan is.
TEST_F(ScanIntakeTest, WriterPausingMidFileLongerThanTheRestGetsItsWholeScanTaken) {
  UseFakeFiles();
  for (size_t i = 0; i < 5; ++i) FakeWrite(Run().Files[i].first, Run().Files[i].second);
  Intake.LoadAll(FakeFolder, Analysis);
  Intake.SetSettleMs(ScanIntake::DefaultSettleMs);
  const auto& [name, text] = Run().Files[5];
  const size_t half = text.size() / 2;
  FakeWrite(name, text.substr(0, half));
  int replaced = PollFor(ScanIntake::DefaultSettleMs + 1000);
  EXPECT_EQ(Sets(), 5);
  Fake->Append(FakeFolder, QString::fromStdString(name), text.substr(half));
  replaced += PollFor(ScanIntake::DefaultSettleMs);
  ASSERT_EQ(Sets(), 6);
  EXPECT_EQ(ValidPoints(5), ValidPoints(0));
  EXPECT_EQ(replaced, 0);  // never taken as a half
}

// A writer that goes on while a file is read: what was read is of a state
// the file no longer has, and is never taken; the file is read again.
TEST_F(ScanIntakeTest, AFileThatChangesWhileItIsReadIsReadAgain) {
  UseFakeFiles();
  for (size_t i = 0; i < 5; ++i) FakeWrite(Run().Files[i].first, Run().Files[i].second);
  Intake.LoadAll(FakeFolder, Analysis);
  const int whole = ValidPoints(0);
  const auto& [name, text] = Run().Files[5];
  // A third of the scan up to a line end, followed by a later scan: taken
  // at once as it is, were it not finished while it is read.
  const size_t third = text.find('\n', text.size() / 3) + 1;
  FakeWrite(name, text.substr(0, third));
  FakeWrite(Run().Files[6].first, Run().Files[6].second);
  bool finished = false;
  Fake->WhileReading = [&](const QString& Reading) {
    if (finished || Reading != QString::fromStdString(name)) return;
    finished = true;
    Fake->Append(FakeFolder, Reading, text.substr(third));
  };
  int replaced = 0;
  for (int poll = 0; poll < 3; ++poll) replaced += Poll().Rebuilt ? 1 : 0;
  ASSERT_TRUE(finished);
  ASSERT_EQ(Sets(), 7);
  EXPECT_EQ(ValidPoints(5), whole);
  EXPECT_EQ(replaced, 0);
  EXPECT_TRUE(Intake.GetCompletedNames().isEmpty());
}

// The first file of a young run says nothing of how long its scans are: it
// makes the grid only once a second file exists or it has long rested.
TEST_F(ScanIntakeTest, GridWaitsForASecondFileOrTheLongRest) {
  Run().Write(Dir, 0, 3);
  EXPECT_EQ(Intake.LoadAll(DirText(), Analysis).Waiting, 1);
  EXPECT_EQ(Sets(), 0);
  ClockMs = ScanIntake::DefaultLongRestMs;
  EXPECT_EQ(Intake.LoadAll(DirText(), Analysis).SetsAdded, 1);
  Run().Write(Dir, 1, 3);
  EXPECT_EQ(Intake.LoadAll(DirText(), Analysis).SetsAdded, 2);
}

// A run whose rotor speed changes: the first load and the polls refuse the
// scans at the new speed alike and count them, so no dc/dt pair spans the
// change and a live viewer ends where a reload does.
TEST_F(ScanIntakeTest, ScansAtAnotherRotorSpeedAreRefusedByLoadAndPollAlike) {
  auto writeRun = [&](const fs::path& Into, int First, int Last) {
    // 50000 rpm up to 1200 s, then 60000 rpm: omega^2 t goes on from the
    // first speed, so the apparent time at the new speed falls back at first.
    constexpr double change = 1200;
    for (int i = First; i < Last; ++i) {
      const std::string name = "0000" + std::to_string(i) + ".RA1";
      const double t = 600 + 120 * i;
      const double omega2t =
          t <= change ? OmegaSquared(50000) * t
                      : OmegaSquared(50000) * change + OmegaSquared(60000) * (t - change);
      WriteTextFile(Into / name, SmallScan(t <= change ? 50000 : 60000, t, omega2t));
      AgeFile(Into / name, 60);
    }
  };
  writeRun(Dir, 1, 10);
  EXPECT_EQ(Intake.LoadAll(DirText(), Analysis).SetsAdded, 5);
  EXPECT_EQ(Intake.GetLeftOut(ScanIntake::TLeftOut::SpeedChanged), 4);
  EXPECT_EQ(Intake.GetLeftOutTotal(), 4);

  const fs::path live = FreshTestDir("intake-live");
  RealTimeGofS analysis;
  analysis.ChannelMask = "0*.RA1";
  ScanIntake intake;
  intake.SetSettleMs(0);
  writeRun(live, 1, 6);
  intake.LoadAll(QString::fromStdString(live.string()), analysis);
  writeRun(live, 6, 10);
  const ScanIntake::TLoadResult poll = intake.Poll(analysis, {});
  EXPECT_EQ(poll.SetsAdded, 0);
  EXPECT_EQ(intake.GetLeftOut(ScanIntake::TLeftOut::SpeedChanged), 4);
  EXPECT_EQ(intake.GetRunRpm(), 50000);
  EXPECT_EQ(analysis.RawStore->GetNumberOfSets(), Sets());
}

// The store holds 999 scans: the rest are counted as left out for that
// reason, not dropped without a word.
TEST_F(ScanIntakeTest, ScansBeyondTheFullStoreAreCounted) {
  UseFakeFiles();
  for (int i = 1; i <= 1010; ++i)
    FakeWrite(QStringLiteral("%1.RA1").arg(i, 5, 10, QLatin1Char('0')).toStdString(),
              SmallScan(50000, 300 + 60 * i, OmegaSquared(50000) * (300 + 60 * i)));
  const ScanIntake::TLoadResult load = Intake.LoadAll(FakeFolder, Analysis);
  EXPECT_EQ(load.SetsAdded, 999);
  EXPECT_EQ(Intake.GetLeftOut(ScanIntake::TLeftOut::StoreFull), 11);
  EXPECT_EQ(Intake.GetFileNames().size(), 1010);
}

// Unreadable files wait like short ones while they may still be written,
// and are counted once they are refused.
TEST_F(ScanIntakeTest, UnreadableLastFileWaitsForTheLongRest) {
  Run().WriteRange(Dir, 0, 3);
  Intake.LoadAll(DirText(), Analysis);
  Intake.SetSettleMs(ScanIntake::DefaultSettleMs);
  WriteTextFile(Dir / "00004.RA1", "Cell 1 : BSA\r\n");  // the header line is yet to come
  AgeFile(Dir / "00004.RA1", -3600);                     // dated an hour ahead of this clock
  EXPECT_EQ(Poll().Waiting, 1);
  ClockMs = ScanIntake::DefaultLongRestMs;
  Poll();
  EXPECT_EQ(Intake.GetLeftOut(ScanIntake::TLeftOut::Unreadable), 1);
}

// Two intakes over one folder, one learning from the kernel what changed,
// the other listing the folder and querying every taken file at every poll:
// through new scans, a scan written in pieces, a taken scan written anew,
// files removed, moved in and of another channel, and the folder replaced,
// both take in, leave for later, replace and refuse alike, poll after poll.
TEST_F(ScanIntakeTest, PollsThatLearnFromTheKernelEqualPollsThatLookAtEveryFile) {
  RealTimeGofS swept;
  swept.ChannelMask = Analysis.ChannelMask;
  swept.MeniscusRadius = Analysis.MeniscusRadius;
  swept.CellBottom = Analysis.CellBottom;
  ScanIntake sweeping;
  sweeping.SetSettleMs(0);
  sweeping.SetWatchAllowed(false);
  const bool kernelReports = DirectoryWatch::ReportsEveryChange(DirText());
  Run().WriteRange(Dir, 0, 4);
  Intake.LoadAll(DirText(), Analysis);
  sweeping.LoadAll(DirText(), swept);

  // Both raw stores hold the same sets, to the bit.
  auto sameRaw = [&] {
    const ChannelDataStore& mine = *Analysis.RawStore;
    const ChannelDataStore& theirs = *swept.RawStore;
    if (mine.GetNumberOfSets() != theirs.GetNumberOfSets()) return false;
    for (int s = 0; s < mine.GetNumberOfSets(); ++s)
      for (int j = 0; j < mine.GetNumberOfPoints(); ++j)
        if (mine.GetY(s, j) != theirs.GetY(s, j) || mine.GetError(s, j) != theirs.GetError(s, j))
          return false;
    return true;
  };
  auto pollBoth = [&](const std::string& Step, bool Watched = true) -> ScanIntake::TLoadResult {
    SCOPED_TRACE(Step);
    const ScanIntake::TLoadResult a = Poll();
    const ScanIntake::TLoadResult b = sweeping.Poll(swept, {});
    EXPECT_EQ(Intake.GetLastPollWatched(), Watched && kernelReports);
    EXPECT_FALSE(sweeping.GetLastPollWatched());
    EXPECT_EQ(a.SetsAdded, b.SetsAdded);
    EXPECT_EQ(a.Rebuilt, b.Rebuilt);
    EXPECT_EQ(a.Waiting, b.Waiting);
    EXPECT_EQ(Intake.GetFileNames(), sweeping.GetFileNames());
    EXPECT_EQ(Intake.GetScanFilesNow(), sweeping.GetScanFilesNow());
    EXPECT_EQ(Intake.GetNewFileNames(), sweeping.GetNewFileNames());
    EXPECT_EQ(Intake.GetLeftOutTotal(), sweeping.GetLeftOutTotal());
    EXPECT_TRUE(sameRaw());
    return a;
  };

  Run().WriteRange(Dir, 4, 6);
  EXPECT_EQ(pollBoth("two new scans").SetsAdded, 2);
  pollBoth("nothing new");
  WriteTextFile(Dir / Run().Files[6].first, FirstThird(Run().Files[6].second));
  AgeFile(Dir / Run().Files[6].first, 3);
  EXPECT_EQ(pollBoth("a scan half written").Waiting, 1);
  Run().WriteRange(Dir, 6, 8);
  EXPECT_EQ(pollBoth("the scan finished, and one more").SetsAdded, 2);
  WriteTextFile(Dir / Run().Files[2].first, Altered(Run().Files[2].second));
  AgeFile(Dir / Run().Files[2].first, 30);
  EXPECT_TRUE(pollBoth("a taken scan written anew").Rebuilt);

  fs::remove(Dir / Run().Files[7].first);
  const fs::path staging = FreshTestDir("intake-staging");
  Run().Write(staging, 8);
  fs::rename(staging / Run().Files[8].first, Dir / Run().Files[8].first);
  WriteTextFile(Dir / "00009.RA2", Run().Files[9].second);
  AgeFile(Dir / "00009.RA2", 60);
  EXPECT_EQ(pollBoth("one removed, one moved in, one of another channel").SetsAdded, 1);

  // The folder replaced by a copy that holds one scan more: the watch was
  // on the folder now gone, so this poll looks at everything.
  const fs::path old = Dir.string() + "-old";
  fs::rename(Dir, old);
  fs::copy(old, Dir);
  for (const auto& entry : fs::directory_iterator(Dir)) AgeFile(entry.path(), 60);
  Run().Write(Dir, 9);
  // Every file of the copy is another file with the same contents: no scan
  // is taken again, the new one is added.
  const ScanIntake::TLoadResult replaced = pollBoth("the folder replaced", false);
  EXPECT_FALSE(replaced.Rebuilt);
  EXPECT_EQ(replaced.SetsAdded, 1);
  EXPECT_EQ(Sets(), 10);  // with the scan whose file was removed before
  EXPECT_TRUE(Intake.GetFolderReplaced());
  Run().Write(Dir, 10);
  EXPECT_EQ(pollBoth("a scan in the new folder").SetsAdded, 1);
  fs::remove_all(old);
}

// A taken scan that is written anew is replaced only once it has rested
// and is whole again, however many polls that takes and though nothing
// happens to the file meanwhile.
TEST_F(ScanIntakeTest, ATakenScanWrittenAnewIsLookedAtUntilItCanBeReplaced) {
  Run().WriteRange(Dir, 0, 6);
  Intake.LoadAll(DirText(), Analysis);
  const int whole = ValidPoints(3);
  Intake.SetSettleMs(ScanIntake::DefaultSettleMs);
  const auto& [name, text] = Run().Files[3];

  WriteTextFile(Dir / name, FirstThird(text));
  EXPECT_FALSE(Poll().Rebuilt);  // not at rest
  ClockMs += 5000;
  EXPECT_FALSE(Poll().Rebuilt);  // at rest, but short: it may go on
  EXPECT_EQ(ValidPoints(3), whole);
  // Every point, but no line end after the last: it may still be written.
  std::string unended = Altered(text);
  while (unended.back() == '\n' || unended.back() == '\r') unended.pop_back();
  WriteTextFile(Dir / name, unended);
  EXPECT_FALSE(Poll().Rebuilt);  // not whole, not at rest
  ClockMs += 5000;
  EXPECT_TRUE(Poll().Rebuilt);
  EXPECT_EQ(ValidPoints(3), whole);
  EXPECT_EQ(Sets(), 6);
  EXPECT_FALSE(Poll().Rebuilt);
  // A whole scan needs no rest.
  WriteTextFile(Dir / name, text);
  EXPECT_TRUE(Poll().Rebuilt);
  EXPECT_FALSE(Poll().Rebuilt);
}

// The kernel's report is not trusted for ever: once a minute the folder is
// listed whole, and every file looked at, whatever the watch says.
TEST_F(ScanIntakeTest, TheFolderIsListedWholeAtLeastOnceAMinute) {
  if (!DirectoryWatch::ReportsEveryChange(DirText())) GTEST_SKIP() << "no watch on this disk";
  Run().WriteRange(Dir, 0, 4);
  Intake.LoadAll(DirText(), Analysis);
  Poll();
  EXPECT_TRUE(Intake.GetLastPollWatched());
  ClockMs += ScanIntake::ListAtLeastEveryMs - 1;
  Poll();
  EXPECT_TRUE(Intake.GetLastPollWatched());
  ClockMs += 1;
  Poll();
  EXPECT_FALSE(Intake.GetLastPollWatched());
  Poll();
  EXPECT_TRUE(Intake.GetLastPollWatched());
}

// Without a handle left for the kernel's watch the viewer says so (and
// that it cannot read the folder either, as it cannot open it).
TEST_F(ScanIntakeTest, AWatchThatCannotBeSetIsSaidSo) {
  if (!DirectoryWatch::ReportsEveryChange(DirText())) GTEST_SKIP() << "no watch on this disk";
  Run().WriteRange(Dir, 0, 2);
  EXPECT_EXIT(
      {
        AllowNoMoreFileDescriptors();
        Intake.LoadAll(DirText(), Analysis);
        const QString text = JoinIntakeNotes(IntakeStatusText(Intake, DirText(), 0));
        std::_Exit(Intake.GetWatchError() == EMFILE &&
                           text.contains(QStringLiteral(
                               "Korvale cannot be told of changes in this folder (the limit of "
                               "open watches is reached); it lists the folder at every poll."))
                       ? 0
                       : 1);
      },
      ::testing::ExitedWithCode(0), "");
  Intake.LoadAll(DirText(), Analysis);
  EXPECT_EQ(Intake.GetWatchError(), 0);
  EXPECT_TRUE(IntakeStatusText(Intake, DirText(), 2).empty());
}

// ------------------------------------------- entries that are no scan file

namespace {

// An entry under the name of scan 4 (or, for a name that is not UTF-8,
// beside it) among twenty scans, and what the intake must make of it.
struct OddEntry {
  const char* Case;
  std::string Name;
  std::function<void(const fs::path& Path, const std::string& Scan)> Make;
  const char* Problem;  // nullptr: the file is a scan and is taken
  bool AsUnprivileged = false;
};

std::ostream& operator<<(std::ostream& Out, const OddEntry& Entry) {
  return Out << Entry.Case;
}

}  // namespace

class ScanIntakeOddEntryTest : public ScanIntakeTest,
                               public ::testing::WithParamInterface<OddEntry> {
 protected:
  static const SimulatedChannel& Twenty() { return SimulatedChannel::Absorbance(20); }
};

// The entry is left out at once with its name and reason, and every other
// scan is taken: nothing waits for a file that cannot be examined.
TEST_P(ScanIntakeOddEntryTest, IsLeftOutWithItsReasonAndTheOtherScansAreTaken) {
  const OddEntry& odd = GetParam();
  for (size_t i = 0; i < 20; ++i)
    if (i != 3) Twenty().Write(Dir, i);
  odd.Make(Dir / odd.Name, Twenty().Files[3].second);
  ScanIntake::TLoadResult load;
  {
    std::optional<AsUnprivilegedUser> user;
    if (odd.AsUnprivileged) user.emplace();
    load = Intake.LoadAll(DirText(), Analysis);
  }
  EXPECT_EQ(load.Waiting, 0);
  const QString name = QString::fromStdString(odd.Name);
  if (odd.Problem == nullptr) {
    EXPECT_EQ(Sets(), 20);
    EXPECT_EQ(SetFile(3), odd.Name);
    EXPECT_EQ(Intake.GetLeftOutTotal(), 0);
    return;
  }
  EXPECT_EQ(Sets(), 19);
  ASSERT_EQ(Intake.GetLeftOutFiles().size(), 1u);
  EXPECT_EQ(Intake.GetLeftOutFiles()[0].Name, name);
  EXPECT_EQ(Intake.GetLeftOutFiles()[0].Problem, QString::fromUtf8(odd.Problem));
  const QString text = JoinIntakeNotes(IntakeStatusText(Intake, DirText(), Sets()));
  EXPECT_EQ(text, QStringLiteral("1 scan file(s) left out: ") + name + QStringLiteral(": ") +
                      QString::fromUtf8(odd.Problem) + QStringLiteral("."));
}

INSTANTIATE_TEST_SUITE_P(
    Entries, ScanIntakeOddEntryTest,
    ::testing::Values(OddEntry{"DanglingLink", "00004.RA1",
                               [](const fs::path& Path, const std::string&) {
                                 fs::create_symlink(Path.parent_path() / "gone.RA1", Path);
                               },
                               "a link to a file that does not exist"},
                      OddEntry{"LinkToItself", "00004.RA1",
                               [](const fs::path& Path, const std::string&) {
                                 fs::create_symlink(Path.filename(), Path);
                               },
                               "a link that leads round in a circle"},
                      OddEntry{"NamedPipe", "00004.RA1",
                               [](const fs::path& Path, const std::string&) {
                                 ASSERT_EQ(::mkfifo(Path.c_str(), 0666), 0);
                               },
                               "a named pipe, not a scan file"},
                      OddEntry{"Folder", "00004.RA1",
                               [](const fs::path& Path, const std::string&) {
                                 fs::create_directory(Path);
                               },
                               "a folder, not a scan file"},
                      OddEntry{"SparseGigabyte", "00004.RA1",
                               [](const fs::path& Path, const std::string& Scan) {
                                 WriteTextFile(Path, Scan);
                                 fs::resize_file(Path, 1ULL << 30);
                               },
                               "larger than the 1 MiB a scan file may hold"},
                      OddEntry{"NotPermitted", "00004.RA1",
                               [](const fs::path& Path, const std::string& Scan) {
                                 WriteTextFile(Path, Scan);
                                 fs::permissions(Path, fs::perms::none);
                               },
                               "cannot be opened (Permission denied)", true},
                      OddEntry{"NameNotUtf8", "00004\xFF.RA1",
                               [](const fs::path& Path, const std::string& Scan) {
                                 WriteTextFile(Path, Scan);
                                 AgeFile(Path, 60);
                               },
                               nullptr}),
    [](const ::testing::TestParamInfo<OddEntry>& Info) { return std::string(Info.param.Case); });

// ------------------------------------------------------------ status notes

// Every file left out that holds no scan is named with its reason, and the
// files left out for other reasons are named under theirs.
TEST_F(ScanIntakeTest, TheStatusRowNamesEveryFileLeftOutWithItsReason) {
  Run().WriteRange(Dir, 0, 5);
  WriteTextFile(Dir / "00006.RA1", "not a scan\r\nnor this\r\n1 2 3\r\n");
  WriteTextFile(Dir / "00007.RA1", Run().Files[6].second);
  fs::resize_file(Dir / "00007.RA1", 1ULL << 30);
  WriteTextFile(Dir / "00008.RA1", Run().Files[1].second);  // the second scan's time again
  Run().WriteRange(Dir, 8, 10);
  Intake.LoadAll(DirText(), Analysis);
  const TStatusNotes notes = IntakeStatusText(Intake, DirText(), Sets());
  ASSERT_EQ(notes.size(), 1u);
  EXPECT_EQ(notes[0].Severity, TNoteSeverity::ScansLost);
  EXPECT_EQ(notes[0].Text,
            QStringLiteral("3 scan file(s) left out: 00006.RA1: not a scan file; 00007.RA1: larger "
                           "than the 1 MiB a scan file may hold; 1 with a time not later than the "
                           "scan before (00008.RA1)."));
}

// The notes come most serious first: scans left out before a folder that
// is another than the one first loaded and scans whose files went.
TEST_F(ScanIntakeTest, TheMostSeriousNotesComeFirst) {
  Run().WriteRange(Dir, 0, 6);
  Intake.LoadAll(DirText(), Analysis);
  const fs::path old = Dir.string() + "-old";
  fs::remove_all(old);
  fs::rename(Dir, old);
  fs::copy(old, Dir);
  fs::remove(Dir / Run().Files[2].first);
  WriteTextFile(Dir / "00007.RA1", "no scan\r\n");
  Run().Write(Dir, 7);
  Poll();
  const TStatusNotes notes = IntakeStatusText(Intake, DirText(), Sets());
  ASSERT_GE(notes.size(), 3u);
  EXPECT_EQ(notes[0].Severity, TNoteSeverity::ScansLost);
  EXPECT_TRUE(notes[0].Text.startsWith(QStringLiteral("1 scan file(s) left out: 00007.RA1")));
  QString changed;
  for (size_t i = 1; i < notes.size(); ++i) {
    EXPECT_EQ(notes[i].Severity, TNoteSeverity::Warning) << i;
    changed += notes[i].Text;
  }
  EXPECT_TRUE(changed.contains(QStringLiteral("is not the one first loaded")));
  EXPECT_TRUE(changed.contains(QStringLiteral("is gone (00003.RA1)")));
  fs::remove_all(old);
}

// A folder whose only file holds no scan never says it waits for the file
// to stay unchanged once it has: it says what it waits for, and then that
// nothing could be read, which is then the only note.
TEST_F(ScanIntakeTest, AFolderOfOneFileThatHoldsNoScanSaysWhatItWaitsForAndThenWhy) {
  Intake.SetSettleMs(ScanIntake::DefaultSettleMs);
  WriteTextFile(Dir / "00001.RA1", "Cell 1 : BSA\r\n");
  auto notes = [&] { return JoinIntakeNotes(IntakeStatusText(Intake, DirText(), Sets())); };
  Intake.LoadAll(DirText(), Analysis);
  EXPECT_EQ(notes(), QStringLiteral("Waiting for 1 scan file(s) to stay unchanged for 2 s before "
                                    "reading them."));
  ClockMs = ScanIntake::DefaultSettleMs;
  Intake.LoadAll(DirText(), Analysis);
  EXPECT_EQ(notes(), QStringLiteral("1 scan file(s) at rest but not whole: Korvale takes them as "
                                    "they are once a later scan exists or they stay unchanged "
                                    "for 30 s."));
  ClockMs = ScanIntake::DefaultLongRestMs;
  Intake.LoadAll(DirText(), Analysis);
  EXPECT_EQ(notes(), QStringLiteral("None of the files of this channel could be read as a scan; "
                                    "Korvale keeps looking for readable scans."));
}

// A file the user may not read is decided on as soon as it rests: the
// folder says at once that nothing could be read, and no waiting note.
TEST_F(ScanIntakeTest, AFolderOfOneFileThatMayNotBeReadSaysSoOnceItRests) {
  Intake.SetSettleMs(ScanIntake::DefaultSettleMs);
  Run().Write(Dir, 0);
  fs::permissions(Dir / Run().Files[0].first, fs::perms::none);
  ClockMs = ScanIntake::DefaultSettleMs;
  {
    AsUnprivilegedUser user;
    Intake.LoadAll(DirText(), Analysis);
    ClockMs += ScanIntake::DefaultSettleMs;
    Intake.LoadAll(DirText(), Analysis);
  }
  const TStatusNotes notes = IntakeStatusText(Intake, DirText(), Sets());
  ASSERT_EQ(notes.size(), 1u);
  EXPECT_EQ(notes[0].Text, QStringLiteral("None of the files of this channel could be read as a "
                                          "scan; Korvale keeps looking for readable scans."));
}

// ------------------------------------------------ metadata is no rewrite

namespace {

struct MetadataChange {
  const char* Case;
  std::function<void(const fs::path& File)> Apply;
  bool Rewrite;  // the contents changed
};

std::ostream& operator<<(std::ostream& Out, const MetadataChange& Change) {
  return Out << Change.Case;
}

void SetTimes(const fs::path& File, timespec Access, timespec Modified) {
  const timespec times[2] = {Access, Modified};
  ASSERT_EQ(::utimensat(AT_FDCWD, File.c_str(), times, 0), 0);
}

}  // namespace

class ScanIntakeMetadataTest : public ScanIntakeTest,
                               public ::testing::WithParamInterface<MetadataChange> {};

// Every taken file changed as backup tools, shares and users change them:
// only a change of contents takes scans in again and is said to be one.
TEST_P(ScanIntakeMetadataTest, OnlyAChangeOfContentsIsARewrite) {
  Run().WriteRange(Dir, 0, 8);
  Intake.LoadAll(DirText(), Analysis);
  Intake.SetSettleMs(ScanIntake::DefaultSettleMs);
  ASSERT_EQ(Sets(), 8);
  for (size_t i = 0; i < 8; ++i) GetParam().Apply(Dir / Run().Files[i].first);
  bool rebuilt = false;
  for (int poll = 0; poll < 3; ++poll) {
    ClockMs += ScanIntake::DefaultSettleMs;
    const ScanIntake::TLoadResult result = Poll();
    rebuilt = rebuilt || result.Rebuilt;
    EXPECT_EQ(result.SetsAdded, 0);
  }
  EXPECT_EQ(rebuilt, GetParam().Rewrite);
  EXPECT_EQ(Intake.GetRewrittenNames().isEmpty(), !GetParam().Rewrite);
  EXPECT_EQ(Sets(), 8);
  EXPECT_EQ(Intake.GetWaitingCount(), 0);
  EXPECT_FALSE(Poll().Rebuilt);
}

INSTANTIATE_TEST_SUITE_P(
    Changes, ScanIntakeMetadataTest,
    ::testing::Values(MetadataChange{"Mode",
                                     [](const fs::path& File) {
                                       fs::permissions(
                                           File, fs::perms::owner_read | fs::perms::owner_write);
                                     },
                                     false},
                      MetadataChange{"Owner",
                                     [](const fs::path& File) {
                                       ASSERT_EQ(::chown(File.c_str(), 65534, 65534), 0);
                                     },
                                     false},
                      MetadataChange{"AccessTime",
                                     [](const fs::path& File) {
                                       SetTimes(File, {0, UTIME_NOW}, {0, UTIME_OMIT});
                                     },
                                     false},
                      MetadataChange{"ModificationTimeOnly",
                                     [](const fs::path& File) {
                                       SetTimes(File, {0, UTIME_OMIT}, {0, UTIME_NOW});
                                     },
                                     false},
                      MetadataChange{"CopiedOverWithTheSameContents",
                                     [](const fs::path& File) {
                                       const fs::path copy = File.string() + ".part";
                                       fs::copy_file(File, copy);
                                       fs::rename(copy, File);
                                     },
                                     false},
                      MetadataChange{"SameSizeOtherContents",
                                     [](const fs::path& File) {
                                       std::string text = ReadTextFile(File);
                                       const size_t at = text.rfind('5');
                                       text[at] = '6';
                                       WriteTextFile(File, text);
                                     },
                                     true}),
    [](const ::testing::TestParamInfo<MetadataChange>& Info) {
      return std::string(Info.param.Case);
    });

// ------------------------------------------ what becomes of a taken scan

namespace {

struct TakenFileChange {
  const char* Case;
  std::function<void(const fs::path& File, const std::string& Scan)> Apply;
  const char* Problem;
  bool AsUnprivileged = false;
};

std::ostream& operator<<(std::ostream& Out, const TakenFileChange& Change) {
  return Out << Change.Case;
}

}  // namespace

class ScanIntakeTakenFileTest : public ScanIntakeTest,
                                public ::testing::WithParamInterface<TakenFileChange> {};

// A taken scan whose file no longer holds a whole scan keeps its data, and
// the status row says why, until a whole scan replaces it; that is then a
// rewrite, said as one.
TEST_P(ScanIntakeTakenFileTest, KeepsItsDataUntilAWholeScanReplacesIt) {
  const TakenFileChange& change = GetParam();
  Run().WriteRange(Dir, 0, 8);
  Intake.LoadAll(DirText(), Analysis);
  Intake.SetSettleMs(ScanIntake::DefaultSettleMs);
  const auto& [name, text] = Run().Files[4];
  const std::vector<double> before(Analysis.RawStore->GetYArray(4),
                                   Analysis.RawStore->GetYArray(4) + ValidPoints(4));
  change.Apply(Dir / name, text);
  auto poll = [&] {
    std::optional<AsUnprivilegedUser> user;
    if (change.AsUnprivileged) user.emplace();
    return Poll();
  };
  for (long long step :
       {0LL, 1LL * ScanIntake::DefaultSettleMs, 1LL * ScanIntake::DefaultLongRestMs}) {
    ClockMs += step;
    const ScanIntake::TLoadResult result = poll();
    EXPECT_FALSE(result.Rebuilt) << step;
    EXPECT_EQ(Sets(), 8);
    EXPECT_EQ(std::vector<double>(Analysis.RawStore->GetYArray(4),
                                  Analysis.RawStore->GetYArray(4) + before.size()),
              before);
  }
  EXPECT_EQ(Intake.GetLeftOutTotal(), 0);
  EXPECT_TRUE(Intake.GetRewrittenNames().isEmpty());
  ASSERT_EQ(Intake.GetKeptOverFiles().size(), 1u);
  // The reader may add where in the file it found the fault.
  const QString problem = Intake.GetKeptOverFiles()[0].Problem;
  EXPECT_TRUE(problem.startsWith(QString::fromUtf8(change.Problem))) << problem.toStdString();
  EXPECT_EQ(Intake.GetWaitingCount(), 0);
  const TStatusNotes notes = IntakeStatusText(Intake, DirText(), Sets());
  ASSERT_EQ(notes.size(), 1u);
  EXPECT_EQ(notes[0].Text, QStringLiteral("The file of 1 taken scan(s) holds no whole scan now "
                                          "(00005.RA1: ") +
                               problem +
                               QStringLiteral("); the scans stay in the analysis as they were "
                                              "taken."));

  fs::remove(Dir / name);
  WriteTextFile(Dir / name, Altered(text));
  ClockMs += ScanIntake::DefaultSettleMs;
  poll();
  ClockMs += ScanIntake::DefaultSettleMs;
  EXPECT_TRUE(poll().Rebuilt || Intake.GetRewrittenNames().size() == 1);
  EXPECT_EQ(Intake.GetRewrittenNames(), QStringList{QString::fromStdString(name)});
  EXPECT_TRUE(Intake.GetKeptOverFiles().empty());
}

INSTANTIATE_TEST_SUITE_P(
    Changes, ScanIntakeTakenFileTest,
    ::testing::Values(TakenFileChange{"Emptied",
                                      [](const fs::path& File, const std::string&) {
                                        WriteTextFile(File, "");
                                      },
                                      "empty"},
                      TakenFileChange{"NoLongerPermitted",
                                      [](const fs::path& File, const std::string&) {
                                        fs::permissions(File, fs::perms::none);
                                      },
                                      "cannot be opened (Permission denied)", true},
                      TakenFileChange{"SecondCopyAppended",
                                      [](const fs::path& File, const std::string& Scan) {
                                        WriteTextFile(File, Scan + Scan);
                                      },
                                      "its radii do not rise"},
                      TakenFileChange{"CutShort",
                                      [](const fs::path& File, const std::string& Scan) {
                                        WriteTextFile(File, FirstThird(Scan));
                                      },
                                      "a scan clearly shorter than the scan before"}),
    [](const ::testing::TestParamInfo<TakenFileChange>& Info) {
      return std::string(Info.param.Case);
    });

// A scan whose header names another cell than its file name is taken, and
// the status row says which.
TEST_F(ScanIntakeTest, AScanWhoseHeaderNamesAnotherCellIsTakenAndSaidSo) {
  Run().WriteRange(Dir, 0, 6);
  std::string text = Run().Files[6].second;
  const size_t line2 = text.find('\n') + 1;
  ASSERT_EQ(text.substr(line2, 4), "R 1 ");
  text[line2 + 2] = '2';
  WriteTextFile(Dir / Run().Files[6].first, text);
  AgeFile(Dir / Run().Files[6].first, 60);
  Run().Write(Dir, 7);
  Intake.LoadAll(DirText(), Analysis);
  EXPECT_EQ(Sets(), 8);
  const TStatusNotes notes = IntakeStatusText(Intake, DirText(), Sets());
  ASSERT_EQ(notes.size(), 1u);
  EXPECT_EQ(notes[0].Text, QStringLiteral("Taken although the header names another cell than the "
                                          "file name: 00007.RA1 (cell 2)."));
}

// A taken scan kept over a file that holds no scan now, which then leaves
// the analysis (a scan with a later time came before it) and would come
// back (that file is gone): it has no data left to keep, so its file is
// decided on as it is. Every file stays a set or a file left out.
TEST_F(ScanIntakeTest, AKeptScanThatLeftTheAnalysisIsDecidedOnAsItsFileIsNow) {
  Run().WriteRange(Dir, 0, 6);
  Intake.LoadAll(DirText(), Analysis);
  auto accounted = [&] {
    return Intake.GetFileNames().size() == Sets() + Intake.GetLeftOutTotal();
  };
  WriteTextFile(Dir / "00003.RA1", "not a scan\r\n");
  Poll();
  ClockMs += ScanIntake::DefaultLongRestMs;
  Poll();
  ASSERT_EQ(Intake.GetKeptOverFiles().size(), 1u);
  WriteTextFile(Dir / "000025.RA1", Run().Files[3].second);  // the time of scan 4
  AgeFile(Dir / "000025.RA1", 60);
  Poll();
  EXPECT_TRUE(accounted());
  EXPECT_TRUE(Intake.GetKeptOverFiles().empty());
  fs::remove(Dir / "000025.RA1");
  for (int poll = 0; poll < 2; ++poll) {
    ClockMs += ScanIntake::DefaultLongRestMs;
    Poll();
    EXPECT_TRUE(accounted()) << poll;
  }
  // The scan of the file gone stays, so the fourth's time does not rise.
  EXPECT_EQ(Sets(), 5);
  EXPECT_EQ(JoinIntakeNotes(IntakeStatusText(Intake, DirText(), Sets())),
            QStringLiteral("2 scan file(s) left out: 00003.RA1: not a scan file; 1 with a time not "
                           "later than the scan before (00004.RA1). The file of 1 taken scan(s) "
                           "is gone (000025.RA1); the scans stay in the analysis."));
}
