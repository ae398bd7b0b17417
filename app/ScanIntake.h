#pragma once

#include <QHash>
#include <QString>
#include <QStringList>

#include <array>
#include <cstddef>
#include <functional>
#include <map>
#include <memory>
#include <unordered_map>
#include <vector>

#include "app/IntakePlan.h"
#include "app/IntakeSink.h"
#include "app/ScanFileObserver.h"

class BeckmanFile;

// Takes the scan files of one channel into a viewer's raw store (data role):
// the first load of the whole directory, then polls for scans that the
// running instrument adds, completes or writes anew.
//
// A file is read once in every state it is seen in, and counts only when
// it did not change while it was read. A whole scan file (a scan read
// with a line end after its last point, not clearly shorter than the scan
// before) is taken at once; so is a whole file that
// a later scan follows. Any other file is decided only at rest: once this
// intake has seen the same size and time for the rest period, counted by
// its own clock from the first time it saw that state, never from the
// file's time (another machine's clock, or a copy that kept old times,
// says nothing of whether it is still being written). One that reads
// clearly shorter than the scans before it, or not at all, is then decided
// only once a later scan of the channel exists or it has rested the long
// time. Taking in stops at the first file left for later, so later scans
// never overtake it. Nothing learnt is forgotten between load attempts, and
// a file decided on is looked at again whenever its status changes; a
// taken file whose scan is the same as when it was taken is no rewrite.
//
// Which files make the analysis is one answer for one folder: the answer a
// fresh load gives (IntakePlan), also for a live viewer. A scan that arrives
// after the sets taken is appended; any other change (a scan completed or
// rewritten after later ones were taken, a file arriving under an earlier
// name, the run's speed decided anew) takes the sets in again from the
// first one it changes, as a reload would. A file gone after its scan was
// taken keeps its scan in the analysis.
class ScanIntake {
 public:
  // What a set that was just appended needs from the viewer before its
  // dc/dt pair is made (drawing it).
  using TSetAdded = std::function<void(int Set)>;
  // Milliseconds on a clock that only goes forward; tests replace it to
  // let files rest without waiting.
  using TClock = std::function<long long()>;

  // Milliseconds without change after which a scan file counts as written.
  static constexpr int DefaultSettleMs = 2000;
  // Milliseconds a short or unreadable file with no later scan of its
  // channel must rest before it is decided as it is: a writer on a network
  // share or a busy instrument PC pauses for seconds in the middle of a file.
  static constexpr int DefaultLongRestMs = 30000;
  // Even while the kernel reports every change, the folder is listed at
  // least this often: a notice it should have sent may be missing.
  static constexpr int ListAtLeastEveryMs = 60000;
  // A scan with fewer points than this share of the scan before it is
  // clearly short (scans that differ by a point or two are not).
  static constexpr double ShortShare = 0.9;

  // Why a file is left out of the analysis (never Take).
  using TLeftOut = TIntakeDecision;

  // What became of the folder the viewer shows.
  enum class TFolderState { Readable, Missing, NotAFolder, Unreadable };

  // A file left out of the analysis, why, and in words for the user ("not
  // a scan file"); the words are empty where the reason says it all.
  struct TLeftOutFile {
    QString Name;
    TLeftOut Reason = TLeftOut::Unreadable;
    QString Problem;
  };

  struct TLoadResult {
    int SetsAdded = 0;     // sets appended after those held before
    bool Rebuilt = false;  // sets taken in again from one on: derive everything anew
    int Waiting = 0;       // files left for a later pass
    int Resting = 0;       // of them, files not yet at rest
    // Milliseconds until a file left for later may be decided, -1 when none
    // waits for time to pass.
    long long WaitMs = -1;
  };

  // "*" and the four characters from the mask's first "." on: every file of
  // that type and cell whatever its prefix, for the first load and polls.
  static QString ChannelPattern(const QString& Mask);
  // Reader mode: 1 for the reference sector ("Ref"), 2 for the sample
  // sector ("Sam"), else 0.
  static int ReadMode(const QString& Mask);

  // The rest period intakes made from now on start with (DefaultSettleMs
  // unless changed): tests of windows that make viewers themselves set it.
  static void SetSettleMsOfNewIntakes(int Ms);

  ScanIntake();
  ~ScanIntake();
  ScanIntake(const ScanIntake&) = delete;
  ScanIntake& operator=(const ScanIntake&) = delete;

  int GetSettleMs() const { return SettleMs; }
  void SetSettleMs(int Value) { SettleMs = Value; }
  int GetLongRestMs() const { return LongRestMs; }
  void SetLongRestMs(int Value) { LongRestMs = Value; }
  void SetClock(TClock Value);
  // What the intake learns of files through (this machine's file systems
  // unless changed): tests give it a folder held in memory. Set before the
  // first load.
  void SetFiles(std::unique_ptr<ScanFileObserver> Value);
  // Whether polls may learn what changed from the kernel (on by default);
  // off, every poll lists the folder and queries every taken file.
  void SetWatchAllowed(bool Value) { WatchAllowed = Value; }
  // Whether the latest poll could trust what the kernel reported.
  bool GetLastPollWatched() const { return LastPollWatched; }

  // The first load: takes the files of Directory as a fresh load does,
  // making the grid from the first scan taken. OnSetAdded is not called
  // and no correction is made (the viewer runs the full passes afterwards).
  TLoadResult LoadAll(const QString& Directory, IntakeSink Sink);
  // A poll: looks at what changed and takes the files as a fresh load of
  // the folder now would. For every set appended after those held its
  // corrections run, then OnSetAdded, then the sink makes its dc/dt pair;
  // when sets were taken in again (Rebuilt) the corrections of those sets
  // ran and the dc/dt pairs are left to the caller, which must recompute
  // them all.
  // Does nothing before a first load took a scan.
  TLoadResult Poll(IntakeSink Sink, const TSetAdded& OnSetAdded);

  const QString& GetDirectory() const { return Directory; }
  // Names (without path) decided on: taken in or left out, sorted.
  const QStringList& GetFileNames() const { return FileNames; }
  // Names the folder held at the latest look, and those of them not
  // decided on yet.
  const QStringList& GetScanFilesNow() const { return ScanFilesNow; }
  const QStringList& GetNewFileNames() const { return NewFileNames; }
  // Files left out of the analysis now, by reason and in all, and the names
  // of those that are not regular files.
  int GetLeftOut(TLeftOut Reason) const { return LeftOut[IndexOf(Reason)]; }
  int GetLeftOutTotal() const;
  const QStringList& GetNotRegularNames() const { return NotRegularNames; }
  // Every file left out now, in name order.
  const std::vector<TLeftOutFile>& GetLeftOutFiles() const { return LeftOutFiles; }
  // Files that could not be read as scans, and whether the first load found
  // files of the channel but could read none of them.
  int GetMalformedCount() const { return GetLeftOut(TLeftOut::Unreadable); }
  bool GetOnlyMalformed() const { return OnlyMalformed; }
  // The rotor speed the analysis uses (rpm); 0 before a scan was read.
  double GetRunRpm() const { return RunRpm; }
  // Taken scans whose files were written anew since (in the order it was
  // seen), those whose files were only completed (they grew), and taken
  // scans whose files are gone (they stay in the analysis).
  const QStringList& GetRewrittenNames() const { return RewrittenNames; }
  const QStringList& GetCompletedNames() const { return CompletedNames; }
  // Taken scans whose files hold no whole scan now (emptied, unreadable,
  // or their radii no longer rise), each with why; they stay as taken.
  const std::vector<TLeftOutFile>& GetKeptOverFiles() const { return KeptOverFiles; }
  // Taken scans whose header names another cell than the file name, as
  // "00012.RA1 (cell 2)".
  const QStringList& GetOtherCellNames() const { return OtherCellNames; }
  QStringList GetGoneNames() const;
  // The file name of every set of the raw store, in set order.
  QStringList GetTakenNames() const;
  // Files left for later at the latest pass.
  int GetWaitingCount() const { return WaitingCount; }
  // Of them, the files that have not yet stayed unchanged for the rest
  // period; the others are at rest but not whole, and wait for a later scan
  // or the long rest.
  int GetRestingCount() const { return RestingCount; }
  TFolderState GetFolderState() const { return FolderState; }
  // The system's reason the folder cannot be read (errno), 0 when none.
  int GetFolderError() const { return FolderError; }
  // The path names another folder than the one first loaded (moved,
  // re-linked or mounted over since).
  bool GetFolderReplaced() const { return FolderReplaced; }
  // The kernel could not be asked to report changes although the folder
  // lies on a disk it watches: errno, or 0.
  int GetWatchError() const { return WatchError; }
  // Memory ran out while scans were taken in: the sets taken stay, no more
  // are taken until the folder is loaded anew.
  bool GetOutOfMemory() const { return OutOfMemory; }

 private:
  using TFileStamp = ScanFileObserver::TFileStamp;
  // What a file said when it was read.
  struct TReading {
    TFileStamp Stamp;  // Size -1: not read, or changed while it was read
    int Bytes = -1;
    int Points = 0;
    double Time = 0.0;
    double Rpm = 0.0;
    // Why no scan was read, for the user; and whether more of the file
    // could not mend it (too large, not permitted, not a regular file), so
    // that it is decided on at once rather than waited for.
    QString Problem;
    bool Final = false;
    // Of a readable scan: its header lines and points, hashed, so that a
    // file given another status, time or inode with the same scan is no
    // rewrite.
    size_t Digest = 0;
    // A scan read with a line end after its last point: the writer has not
    // stopped in a line.
    bool Whole = false;
    // The digest of its points but a last one the writer may have cut off
    // (all when Whole), and of as many first points as the reading decided
    // on before had so: equal to that one's when the file only grew.
    size_t SteadyDigest = 0;
    size_t PrefixDigest = 0;
    bool RadiiRise = true;
    int Cell = 0;  // as its header names it
    bool SameContents(const TReading& Other) const {
      return Readable() && Other.Readable() && Points == Other.Points && Digest == Other.Digest;
    }
    bool Valid() const { return Stamp.Size >= 0; }
    bool Readable() const { return Bytes >= 1 && Points >= 1; }
  };
  // What the intake knows of one file of the channel.
  struct TRecord {
    TFileStamp Seen;          // at the latest look
    long long SeenSince = 0;  // clock ms when Seen was first seen
    long long Number = -1;    // the scan number its name carries
    bool Present = true;      // false: gone, kept while its scan is taken
    TReading Latest;          // of the state Seen, once read
    TReading Decided;         // the reading the analysis is decided on
    // The state of a taken scan's file whose reading holds no whole scan:
    // the scan stays as it was taken until a whole one replaces it.
    TFileStamp KeptOver;
  };
  // One set of the raw store: whose file, read when it looked how.
  struct TTakenSet {
    QString Name;
    TFileStamp Stamp;
    const TRecord* Record = nullptr;  // kept while the set is taken
  };
  struct TPassEntry {
    QString Name;
    TRecord* Record;
  };
  struct TPass;
  struct TKeptSet;
  struct TReadScan;

  long long Now() const { return Clock(); }
  bool Rested(const TRecord& Record, int Ms) const { return Now() - Record.SeenSince >= Ms; }
  // Decided on as the file is now: taken or left out, or a taken scan kept
  // over a state that holds no whole scan.
  static bool Settled(const TRecord& Record) {
    return Record.Decided.Stamp == Record.Seen ||
           (Record.KeptOver.Size >= 0 && Record.KeptOver == Record.Seen);
  }
  TFileStamp StampOf(const QString& Name) const { return Files->Stamp(Directory, Name); }
  // The folder's state and identity; false when it cannot be listed.
  bool CheckFolder();
  // Lists the folder (or follows the kernel's report) and looks at every
  // file whose state may have changed. False when the folder could not be
  // read: then nothing known changes.
  bool Observe(const QString& Pattern, bool Polling, bool& Trusted, std::vector<QString>& Changed);
  void AddRecord(const QString& Name);
  void Look(const QString& Name, TRecord& Record);
  void ForgetUnlisted();
  // Reads Name into the reader: the reading, or one not Valid when the
  // file changed while it was read.
  TReading ReadFile(const QString& Name, const IntakeSink& Sink);
  // Keeps what the reader holds of Name as read in the state Stamp, for the
  // append that may follow; ForgetReadScans at the end of every pass.
  void KeepReadScan(const QString& Name, const TFileStamp& Stamp);
  void ForgetReadScans();
  // True when the reading gives no scan, or one clearly shorter than the
  // scan before it (FullPoints): the rest of the file may still come.
  static void NoteProblem(const BeckmanFile& Reader, TReading& Reading);
  static int SteadyPoints(const TReading& Reading) {
    return Reading.Whole ? Reading.Points : Reading.Points - 1;
  }
  // The file of Record was read with the contents it was decided on, in a
  // new state (its mode, owner, times or inode changed): the decision and
  // the sets taken from it hold for the new state.
  void Restamp(TRecord& Record, const QString& Name);
  bool Incomplete(const TReading& Reading, int FullPoints, bool GridSeen, int MinimumPoints) const;
  TLoadResult RunPass(IntakeSink& Sink, bool Polling, const TSetAdded* OnSetAdded);
  TLoadResult RunPassWhileMemoryLasts(IntakeSink& Sink, bool Polling, const TSetAdded* OnSetAdded);
  void CollectEntries(TPass& Pass);
  struct TDeciding;
  size_t Resume(TPass& Pass, const std::vector<QString>& Changed);
  void DecideEntries(TPass& Pass, size_t First, IntakeSink& Sink);
  bool Decide(TPass& Pass, size_t Index, const TDeciding& Deciding, IntakeSink& Sink);
  void NoteReplaced(const TRecord& Record, const QString& Name);
  bool LaterScanExists(const TPass& Pass, size_t Index, long long HighestNumber) const;
  void CountWaiting(TPass& Pass) const;
  bool IsTaken(const QString& Name) const;
  bool RefusedOnGrid(const QString& Name, const TFileStamp& Stamp) const;
  bool Reconcile(TPass& Pass, const IntakePlan::TPlan& Plan, IntakeSink& Sink);
  // Forgets the sets from Count on, keeping the data of those whose files
  // can no longer be read as they were taken.
  void KeepTakenSets(TPass& Pass, size_t Count, IntakeSink& Sink);
  // Appends the scan of Name as decided on; false when it could not be had
  // as it was read or the store refused it (then RefusedOnGrid), or memory
  // ran out.
  bool AppendSet(TPass& Pass, const QString& Name, const TReading& Reading, IntakeSink& Sink);
  bool AppendSetFrom(TPass& Pass, const QString& Name, const TReading& Reading, IntakeSink& Sink);
  bool MakeGrid(const QString& Name, const TReading& Reading, const double* Radius, int Points,
                IntakeSink& Sink);
  void NoteDecisions(TPass& Pass, const IntakePlan::TPlan& Plan);
  QString ProblemOf(const TRecord& Record, TLeftOut Reason) const;
  void NoteTaken(const TRecord& Record, const QString& Name);
  // One reader for every file, so that its buffers are made once.
  BeckmanFile& Reader();

  int SettleMs = DefaultSettleMs;
  int LongRestMs = DefaultLongRestMs;
  TClock Clock;
  bool WatchAllowed = true;
  bool LastPollWatched = false;
  QString Directory;
  bool Loaded = false;
  QStringList FileNames;
  QStringList ScanFilesNow;
  QStringList NewFileNames;
  std::array<int, IntakeDecisions> LeftOut{};
  QStringList NotRegularNames;
  std::vector<TLeftOutFile> LeftOutFiles;
  bool OnlyMalformed = false;
  double RunRpm = 0.0;
  QStringList RewrittenNames;
  QStringList CompletedNames;
  std::vector<TLeftOutFile> KeptOverFiles;
  QStringList OtherCellNames;
  int WaitingCount = 0;
  int RestingCount = 0;
  TFolderState FolderState = TFolderState::Readable;
  int FolderError = 0;
  bool FolderReplaced = false;
  int WatchError = 0;
  bool OutOfMemory = false;
  // caches: what is known of every file listed (and of taken files gone;
  // the map keeps its elements in place, as a pass points at them), the
  // sets of the raw store in order, and which file's data the reader holds.
  std::unordered_map<QString, TRecord> Records;
  std::vector<TTakenSet> Taken;
  std::unique_ptr<BeckmanFile> FReader;
  QString ReaderHolds;
  TFileStamp ReaderStamp;
  // The files whose scans the store refused on the grid it holds, as they
  // were then.
  QHash<QString, TFileStamp> GridRefused;
  // Scans read in this pass, not appended yet, and their points in all: at
  // most ReadScanBudget (two doubles each), the points of a long run.
  std::unordered_map<QString, std::unique_ptr<TReadScan>> ReadScans;
  size_t ReadScanPoints = 0;
  static constexpr size_t ReadScanBudget = 4'000'000;
  // Sets kept from the store while they are taken in again.
  std::map<QString, std::unique_ptr<TKeptSet>> Kept;
  // The pass before, for the next poll to go on from.
  std::unique_ptr<TPass> Cache;
  std::unique_ptr<ScanFileObserver> Files;
  // The folder's identity at the latest look, and when it was last listed
  // whole (clock ms).
  unsigned long long FolderDevice = 0;
  unsigned long long FolderInode = 0;
  bool FolderKnown = false;
  long long ListedAt = 0;
  bool ListingKept = false;
};
