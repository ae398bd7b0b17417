#include "app/ScanIntake.h"

#include "app/IntakeSink.h"
#include "app/LocalScanFiles.h"
#include "app/ScanFileNames.h"

#include "analysis/BeckmanFile.h"
#include "analysis/Zoqutils.h"
#include "platform/FileSystemName.h"

#include <QSet>

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <cstdint>
#include <cstring>
#include <limits>
#include <new>
#include <numeric>

#include <sys/stat.h>

namespace {

QString MaskOf(const IntakeSink& Sink) {
  return QString::fromStdString(Sink.ChannelMask());
}

long long SteadyNow() {
  return std::chrono::duration_cast<std::chrono::milliseconds>(
             std::chrono::steady_clock::now().time_since_epoch())
      .count();
}

bool NameBefore(const QString& A, const QString& B) {
  return ScanFileNames::ListedBefore(A, B);
}

// Inserts Name into the list sorted by ListedBefore unless it holds it already.
void InsertSorted(QStringList& Names, const QString& Name) {
  const auto at = std::lower_bound(Names.begin(), Names.end(), Name, NameBefore);
  if (at == Names.end() || NameBefore(Name, *at)) Names.insert(at, Name);
}

void RemoveSorted(QStringList& Names, const QString& Name) {
  const auto at = std::lower_bound(Names.begin(), Names.end(), Name, NameBefore);
  if (at != Names.end() && !NameBefore(Name, *at)) Names.erase(at);
}

// Digests of the scan the reader holds: of its header lines and points,
// point by point, as far as Points and as far as two of its first points
// (Steady, Prefix). Two scans that differ are told apart with all but
// certainty; this is no defence against scans made to look alike.
struct TScanDigests {
  size_t All = 0;
  size_t Steady = 0;
  size_t Prefix = 0;
};

uint64_t Mixed(uint64_t Digest, uint64_t Word) {
  Digest = (Digest ^ Word) * 0x9E3779B97F4A7C15ULL;
  return Digest ^ (Digest >> 29);
}

uint64_t MixedBytes(uint64_t Digest, const std::string& Text) {
  for (size_t at = 0; at < Text.size(); at += 8) {
    uint64_t word = 0;
    std::memcpy(&word, Text.data() + at, std::min<size_t>(8, Text.size() - at));
    Digest = Mixed(Digest, word);
  }
  return Mixed(Digest, Text.size());
}

uint64_t Bits(double Value) {
  uint64_t bits = 0;
  std::memcpy(&bits, &Value, sizeof bits);
  return bits;
}

TScanDigests ScanDigests(const BeckmanFile& Reader, int Points, int Steady, int Prefix) {
  uint64_t digest =
      MixedBytes(MixedBytes(0x5CA9F11EULL, Reader.Header.TitleLine), Reader.Header.HeaderLine);
  const double* radius = Reader.Radius();
  const double* value = Reader.Value();
  const double* third = Reader.ThirdColumn();
  TScanDigests digests;
  for (int i = 0; i <= Points; ++i) {
    if (i == Steady) digests.Steady = digest;
    if (i == Prefix) digests.Prefix = digest;
    if (i == Points) break;
    digest = Mixed(Mixed(digest, Bits(radius[i])), Bits(value[i]));
    if (third != nullptr) digest = Mixed(digest, Bits(third[i]));
  }
  digests.All = digest;
  return digests;
}

// Why an entry under a scan's name is no file to read, for the user.
QString EntryProblem(unsigned Type, int Error) {
  switch (Error) {
    case 0: break;
    case ENOENT: return QStringLiteral("a link to a file that does not exist");
    case ELOOP: return QStringLiteral("a link that leads round in a circle");
    default:
      return QStringLiteral("cannot be examined (%1)")
          .arg(QString::fromLocal8Bit(std::strerror(Error)));
  }
  switch (Type) {
    case S_IFDIR: return QStringLiteral("a folder, not a scan file");
    case S_IFIFO: return QStringLiteral("a named pipe, not a scan file");
    case S_IFCHR:
    case S_IFBLK: return QStringLiteral("a device, not a scan file");
    case S_IFSOCK: return QStringLiteral("a socket, not a scan file");
    default: return QStringLiteral("not a regular file");
  }
}

}  // namespace

// What deciding the files of a pass in name order carries from one file to
// the next.
struct ScanIntake::TDeciding {
  explicit TDeciding(int Minimum) : Minimum(Minimum) {}
  int Minimum;
  long long HighestNumber = -1;   // of the files present
  long long HighestDecided = -1;  // of the files decided so far
  int PointsBefore = 0;           // of the readable scan before
  bool WholeScanSeen = false;
};

// The points and header of a scan as it was read in this pass, kept until
// the plan's answer appends it: every file is read once, though the plan
// is made only when all of them are read.
struct ScanIntake::TReadScan {
  TFileStamp Stamp;
  std::vector<double> Radius, Value;
  ScanHeader Header;
};

// The files of one pass in name order, what the plan is asked, and how far
// they are settled: decided on as they are now. A poll that learns from the
// kernel that only files after the settled ones changed goes on from there
// with what the pass before knew, instead of deciding every file again.
struct ScanIntake::TPass {
  explicit TPass(int Minimum) : Deciding(Minimum), SettledDeciding(Minimum) {}
  std::vector<TPassEntry> Entries;
  std::vector<IntakePlan::TEntry> PlanEntries;
  size_t Stop = 0;  // entries from here on are left for later
  bool Polling = false;
  TLoadResult Result;
  const TSetAdded* OnSetAdded = nullptr;
  TDeciding Deciding;
  // The entries before Settled are settled; SettledDeciding is what
  // deciding them left.
  size_t Settled = 0;
  TDeciding SettledDeciding;
  // The raw store holds what the plan takes.
  bool Reconciled = false;
};

// The data of a set taken before, for a file that can no longer be read as
// it was then (gone, or being written anew) when the sets are taken again.
struct ScanIntake::TKeptSet {
  TFileStamp Stamp;
  IntakeSink::TSetData Set;
};

QString ScanIntake::ChannelPattern(const QString& Mask) {
  const qsizetype dot = Mask.indexOf(u'.');
  return dot < 0 ? QStringLiteral("*") : QStringLiteral("*") + Mask.mid(dot, 4);
}

int ScanIntake::ReadMode(const QString& Mask) {
  if (Mask.contains(QStringLiteral("Ref"))) return 1;
  if (Mask.contains(QStringLiteral("Sam"))) return 2;
  return 0;
}

namespace {
int SettleMsOfNewIntakes = ScanIntake::DefaultSettleMs;
}  // namespace

void ScanIntake::SetSettleMsOfNewIntakes(int Ms) {
  SettleMsOfNewIntakes = Ms;
}

ScanIntake::ScanIntake()
    : SettleMs(SettleMsOfNewIntakes), Clock(SteadyNow), Files(std::make_unique<LocalScanFiles>()) {}

ScanIntake::~ScanIntake() = default;

BeckmanFile& ScanIntake::Reader() {
  if (!FReader) FReader = std::make_unique<BeckmanFile>(nullptr);
  return *FReader;
}

void ScanIntake::SetClock(TClock Value) {
  Clock = Value ? std::move(Value) : TClock(SteadyNow);
}

void ScanIntake::SetFiles(std::unique_ptr<ScanFileObserver> Value) {
  Files = Value ? std::move(Value) : std::make_unique<LocalScanFiles>();
  FolderKnown = false;
  ListingKept = false;
}

int ScanIntake::GetLeftOutTotal() const {
  return std::accumulate(LeftOut.begin(), LeftOut.end(), 0);
}

QStringList ScanIntake::GetGoneNames() const {
  QStringList gone;
  for (const TTakenSet& set : Taken)
    if (!set.Record->Present) gone.append(set.Name);
  return gone;
}

QStringList ScanIntake::GetTakenNames() const {
  QStringList names;
  names.reserve(static_cast<qsizetype>(Taken.size()));
  for (const TTakenSet& set : Taken) names.append(set.Name);
  return names;
}

// ------------------------------------------------------------ the two entries

ScanIntake::TLoadResult ScanIntake::LoadAll(const QString& ADirectory, IntakeSink Sink) {
  if (ADirectory != Directory) {
    Records.clear();
    RewrittenNames.clear();
    CompletedNames.clear();
    FolderKnown = false;
    FolderReplaced = false;
  }
  Directory = ADirectory;
  Loaded = true;
  Cache.reset();
  Taken.clear();
  // Room for every set at once: appending one never needs memory the store
  // had and this list had not.
  Taken.reserve(ChannelDataStore::MaxSets);
  ReaderHolds.clear();
  GridRefused.clear();
  OutOfMemory = false;
  ListingKept = false;
  TLoadResult result = RunPassWhileMemoryLasts(Sink, false, nullptr);
  OnlyMalformed = !ScanFilesNow.isEmpty() && Taken.empty() && WaitingCount == 0 &&
                  GetMalformedCount() == static_cast<int>(ScanFilesNow.size());
  return result;
}

ScanIntake::TLoadResult ScanIntake::Poll(IntakeSink Sink, const TSetAdded& OnSetAdded) {
  // Memory that ran out stays out: taking in more would only fail again.
  if (!Loaded || OutOfMemory) return {};
  return RunPassWhileMemoryLasts(Sink, true, &OnSetAdded);
}

ScanIntake::TLoadResult ScanIntake::RunPassWhileMemoryLasts(IntakeSink& Sink, bool Polling,
                                                            const TSetAdded* OnSetAdded) {
  // The sets taken before memory ran out stay, each with its file's entry.
  try {
    return RunPass(Sink, Polling, OnSetAdded);
  } catch (const std::bad_alloc&) {
    OutOfMemory = true;
    Kept.clear();
    ForgetReadScans();
    return {};
  }
}

// ---------------------------------------------------------------- looking

bool ScanIntake::CheckFolder() {
  const ScanFileObserver::TFolderStatus folder = Files->Folder(Directory);
  if (folder.Error != 0) {
    FolderError = folder.Error;
    FolderState = folder.Error == EACCES    ? TFolderState::Unreadable
                  : folder.Error == ENOTDIR ? TFolderState::NotAFolder
                                            : TFolderState::Missing;
    return false;
  }
  const bool another =
      FolderKnown && (folder.Device != FolderDevice || folder.Inode != FolderInode);
  if (another) FolderReplaced = true;
  // A watch set on the folder that was here reports on that folder only.
  if (!FolderKnown || another) {
    ListingKept = false;
    if (WatchAllowed)
      WatchError = Files->StartWatch(Directory);
    else
      Files->StopWatch();
  }
  FolderDevice = folder.Device;
  FolderInode = folder.Inode;
  FolderKnown = true;
  return true;
}

void ScanIntake::AddRecord(const QString& Name) {
  TRecord record;
  record.SeenSince = Now();
  record.Seen = StampOf(Name);
  record.Number = ScanFileNames::ScanNumber(Name);
  Records.emplace(Name, record);
}

void ScanIntake::Look(const QString& Name, TRecord& Record) {
  const TFileStamp stamp = StampOf(Name);
  Record.Present = true;
  if (stamp == Record.Seen) return;
  Record.Seen = stamp;
  Record.SeenSince = Now();
}

bool ScanIntake::Observe(const QString& Pattern, bool Polling, bool& Trusted,
                         std::vector<QString>& Changed) {
  if (!CheckFolder()) return false;
  DirectoryWatch::TChanges changes;
  if (Polling && WatchAllowed) changes = Files->TakeChanges();
  const bool trusted =
      Polling && changes.Trusted && ListingKept && Now() - ListedAt < ListAtLeastEveryMs;
  LastPollWatched = trusted;
  Trusted = trusted;
  if (trusted) {
    // In the order they happened: the last change of a name is how it is.
    for (const DirectoryWatch::TEntryChange& entry : changes.Entries) {
      if (!ScanFileNames::IsScanName(entry.Name) ||
          !ScanFileNames::MatchesMask(entry.Name, Pattern))
        continue;
      if (entry.Present) {
        InsertSorted(ScanFilesNow, entry.Name);
        if (Records.find(entry.Name) == Records.end()) AddRecord(entry.Name);
      } else {
        RemoveSorted(ScanFilesNow, entry.Name);
      }
      Changed.push_back(entry.Name);
    }
    for (const QString& name : changes.Touched) {
      if (const auto it = Records.find(name); it != Records.end()) {
        Look(name, it->second);
        Changed.push_back(name);
      }
    }
  } else {
    ScanFileNames::TListing listing = Files->List(Directory, Pattern);
    if (listing.Error != 0) {
      FolderError = listing.Error;
      FolderState = TFolderState::Unreadable;
      return false;
    }
    ScanFilesNow = std::move(listing.Names);
    ListedAt = Now();
    ListingKept = true;
  }
  FolderState = TFolderState::Readable;
  FolderError = 0;
  // The kernel names what changed; the files after those settled before may
  // still be coming to rest, and are looked at whatever it says.
  auto from = ScanFilesNow.begin();
  if (trusted && Cache && Cache->Settled > 0)
    from = std::upper_bound(ScanFilesNow.begin(), ScanFilesNow.end(),
                            Cache->Entries[Cache->Settled - 1].Name, NameBefore);
  for (auto name = from; name != ScanFilesNow.end(); ++name) {
    const auto it = Records.find(*name);
    if (it == Records.end()) {
      AddRecord(*name);
      Changed.push_back(*name);
    } else if (!trusted || !it->second.Present || !Settled(it->second)) {
      Look(*name, it->second);
    }
  }
  ForgetUnlisted();
  return true;
}

void ScanIntake::ForgetUnlisted() {
  // Every name listed has its record: equal counts mean nothing else is held.
  if (Records.size() == static_cast<size_t>(ScanFilesNow.size())) return;
  QSet<QString> taken;
  for (const TTakenSet& set : Taken) taken.insert(set.Name);
  for (auto it = Records.begin(); it != Records.end();) {
    if (std::binary_search(ScanFilesNow.begin(), ScanFilesNow.end(), it->first, NameBefore)) {
      ++it;
    } else if (taken.contains(it->first)) {
      it->second.Present = false;
      ++it;
    } else {
      it = Records.erase(it);
    }
  }
}

// ---------------------------------------------------------------- reading

ScanIntake::TReading ScanIntake::ReadFile(const QString& Name, const IntakeSink& Sink) {
  const TFileStamp before = StampOf(Name);
  BeckmanFile& reader = Reader();
  ReaderHolds.clear();
  // Nothing of the file read before may carry over into this one's header.
  reader.Header = ScanHeader();
  reader.Header.UseApparentTime = Sink.UseApparentTime();
  TReading reading;
  reading.Bytes = Files->Read(Directory, Name, reader, ReadMode(MaskOf(Sink)));
  // A file the reader had no memory for is no file without a scan.
  if (reader.LastReadStatus() == BeckmanFile::ReadStatus::OutOfMemory) {
    OutOfMemory = true;
    return {};
  }
  if (!(StampOf(Name) == before) || before.Size < 0) return {};  // changed while read
  reading.Stamp = before;
  reading.Points = reading.Bytes >= 1 ? reader.PointCount : 0;
  NoteProblem(reader, reading);
  if (reading.Readable()) {
    // Whether the writer ended the last line it wrote, asked before the
    // state is checked again below.
    reading.Whole = Files->EndsWithLineEnd(Directory, Name, before.Size);
    if (!(StampOf(Name) == before)) return {};
    const auto known = Records.find(Name);
    const bool grown = known != Records.end() && known->second.Decided.Readable() &&
                       known->second.Decided.Points < reading.Points;
    const TScanDigests digests = ScanDigests(reader, reading.Points, SteadyPoints(reading),
                                             grown ? SteadyPoints(known->second.Decided) : -1);
    reading.Digest = digests.All;
    reading.SteadyDigest = digests.Steady;
    reading.PrefixDigest = grown ? digests.Prefix : 0;
  }
  reading.Time = reader.Header.TimeUsed;
  reading.Rpm = reader.Header.Rpm;
  reading.Cell = reader.Header.Cell;
  const double* radius = reader.Radius();
  for (int i = 1; i < reading.Points && reading.RadiiRise; ++i)
    reading.RadiiRise = radius[i] > radius[i - 1];
  ReaderHolds = Name;
  ReaderStamp = before;
  if (reading.Readable()) KeepReadScan(Name, before);
  return reading;
}

void ScanIntake::KeepReadScan(const QString& Name, const TFileStamp& Stamp) {
  const BeckmanFile& reader = Reader();
  const auto points = static_cast<size_t>(reader.PointCount);
  // Past the budget a scan is read again when it is appended.
  if (ReadScanPoints + points > ReadScanBudget) return;
  // Keeping a scan only spares reading it again: memory that runs out
  // here is no reason to take in fewer scans.
  try {
    auto scan = std::make_unique<TReadScan>();
    scan->Stamp = Stamp;
    scan->Radius.assign(reader.Radius(), reader.Radius() + points);
    scan->Value.assign(reader.Value(), reader.Value() + points);
    scan->Header = reader.Header;
    auto& kept = ReadScans[Name];
    if (kept) ReadScanPoints -= kept->Radius.size();
    kept = std::move(scan);
    ReadScanPoints += points;
  } catch (const std::bad_alloc&) {
  }
}

void ScanIntake::ForgetReadScans() {
  ReadScans.clear();
  ReadScanPoints = 0;
}

void ScanIntake::NoteProblem(const BeckmanFile& Reader, TReading& Reading) {
  using S = BeckmanFile::ReadStatus;
  const S status = Reader.LastReadStatus();
  Reading.Final = status == S::CannotOpen || status == S::NotRegularFile || status == S::TooLarge ||
                  status == S::ReadFailed || status == S::UnknownKind;
  if (Reading.Stamp.Size == 0)
    Reading.Problem = QStringLiteral("empty");
  else if (Reading.Bytes < 0)
    Reading.Problem = QString::fromStdString(Reader.LastReadProblem());
  else if (Reading.Points < 1)
    Reading.Problem = QStringLiteral("a scan header without data points");
}

void ScanIntake::Restamp(TRecord& Record, const QString& Name) {
  const TFileStamp old = Record.Decided.Stamp;
  Record.Decided = Record.Latest;
  for (TTakenSet& set : Taken)
    if (set.Record == &Record) set.Stamp = Record.Decided.Stamp;
  if (const auto it = GridRefused.find(Name); it != GridRefused.end() && *it == old)
    *it = Record.Decided.Stamp;
}

bool ScanIntake::Incomplete(const TReading& Reading, int FullPoints, bool GridSeen,
                            int MinimumPoints) const {
  // Nothing before the first whole scan tells how long a scan should be.
  if (!GridSeen || !Reading.Readable() || Reading.Points < MinimumPoints) return true;
  return FullPoints > 0 && Reading.Points < ShortShare * FullPoints;
}

// ------------------------------------------------------------------ a pass

ScanIntake::TLoadResult ScanIntake::RunPass(IntakeSink& Sink, bool Polling,
                                            const TSetAdded* OnSetAdded) {
  std::vector<QString> changed;
  bool trusted = false;
  if (!Observe(ChannelPattern(MaskOf(Sink)), Polling, trusted, changed)) return {};
  // Nothing changed since a pass that settled every file: all is as it was.
  if (trusted && changed.empty() && Cache && Cache->Reconciled &&
      Cache->Settled == Cache->Entries.size() &&
      Records.size() == static_cast<size_t>(ScanFilesNow.size()))
    return {};
  auto pass = std::make_unique<TPass>(Sink.MinimumPoints());
  const size_t first = trusted ? Resume(*pass, changed) : 0;
  if (first == 0) CollectEntries(*pass);
  pass->Polling = Polling;
  pass->OnSetAdded = OnSetAdded;
  DecideEntries(*pass, first, Sink);
  IntakePlan::TPlan plan;
  // A set the store refuses changes the plan: plan again, at most once per
  // file. What the pass knew of the store's refusals may not hold for the
  // grid made since then: the next pass decides everything anew.
  for (size_t round = 0; round <= pass->Entries.size(); ++round) {
    plan = IntakePlan::Make(pass->PlanEntries, Sink.MinimumPoints(), ChannelDataStore::MaxSets);
    if (Reconcile(*pass, plan, Sink)) break;
    pass->Settled = 0;
  }
  ForgetReadScans();
  if (pass->Result.Rebuilt) pass->Settled = 0;
  RunRpm = plan.RunRpm;
  WaitingCount = pass->Result.Waiting;
  RestingCount = pass->Result.Resting;
  NoteDecisions(*pass, plan);
  const TLoadResult result = pass->Result;
  Cache = std::move(pass);
  return result;
}

// Takes over from the pass before the files it settled, when every file
// that changed since sorts after them, and gives the first file to decide;
// 0 when everything must be decided anew.
size_t ScanIntake::Resume(TPass& Pass, const std::vector<QString>& Changed) {
  if (!Cache || Cache->Settled == 0 || OutOfMemory) return 0;
  // A taken scan whose file is gone keeps a place among the others.
  if (Records.size() != static_cast<size_t>(ScanFilesNow.size())) return 0;
  const QString last = Cache->Entries[Cache->Settled - 1].Name;
  for (const QString& name : Changed)
    if (!NameBefore(last, name)) return 0;
  // The pass before is replaced by this one: its lists are taken over.
  const size_t settled = Cache->Settled;
  Pass.Entries = std::move(Cache->Entries);
  Pass.Entries.resize(settled);
  Pass.PlanEntries = std::move(Cache->PlanEntries);
  Pass.PlanEntries.resize(settled);
  Pass.Deciding = Cache->SettledDeciding;
  Cache.reset();
  auto it = std::upper_bound(ScanFilesNow.begin(), ScanFilesNow.end(), last, NameBefore);
  for (; it != ScanFilesNow.end(); ++it) Pass.Entries.push_back({*it, &Records.at(*it)});
  return settled;
}

void ScanIntake::CollectEntries(TPass& Pass) {
  QStringList names = ScanFilesNow;
  // Taken scans whose files are gone keep their place.
  const QStringList gone = GetGoneNames();
  if (!gone.isEmpty()) {
    names.append(gone);
    std::sort(names.begin(), names.end(), NameBefore);
  }
  Pass.Entries.reserve(static_cast<size_t>(names.size()));
  for (const QString& name : names) Pass.Entries.push_back({name, &Records.at(name)});
}

bool ScanIntake::LaterScanExists(const TPass& Pass, size_t Index, long long HighestNumber) const {
  const TRecord& record = *Pass.Entries[Index].Record;
  if (record.Number >= 0) return record.Number < HighestNumber;
  // A name without a number is followed by whatever sorts after it.
  for (size_t i = Index + 1; i < Pass.Entries.size(); ++i)
    if (Pass.Entries[i].Record->Present) return true;
  return false;
}

void ScanIntake::DecideEntries(TPass& Pass, size_t First, IntakeSink& Sink) {
  TDeciding& deciding = Pass.Deciding;
  deciding.HighestNumber = deciding.HighestDecided;
  for (size_t i = First; i < Pass.Entries.size(); ++i)
    if (Pass.Entries[i].Record->Present)
      deciding.HighestNumber = std::max(deciding.HighestNumber, Pass.Entries[i].Record->Number);
  Pass.Stop = Pass.Entries.size();
  Pass.Settled = First;
  Pass.SettledDeciding = deciding;
  bool settling = true;
  Pass.PlanEntries.reserve(Pass.Entries.size());
  for (size_t i = First; i < Pass.Entries.size(); ++i) {
    const QString& name = Pass.Entries[i].Name;
    TRecord& record = *Pass.Entries[i].Record;
    IntakePlan::TEntry entry;
    if (record.Present && !record.Seen.Regular) {
      entry.Regular = false;
      Pass.PlanEntries.push_back(entry);
      settling = false;
      continue;
    }
    if (record.Present && !Decide(Pass, i, deciding, Sink)) {
      Pass.Stop = i;  // taking in stops here: no later scan overtakes it
      break;
    }
    const TReading& reading = record.Decided;
    entry.Readable = reading.Readable();
    entry.Points = reading.Points;
    entry.Time = reading.Time;
    entry.Rpm = reading.Rpm;
    entry.StoreRefused = RefusedOnGrid(name, reading.Stamp);
    // Measured against the scan just before: one long scan (a speed step
    // that widens the radial range) must not make every later one look
    // unfinished.
    if (entry.Readable) deciding.PointsBefore = reading.Points;
    if (entry.Readable && reading.Points >= deciding.Minimum) deciding.WholeScanSeen = true;
    if (record.Present) deciding.HighestDecided = std::max(deciding.HighestDecided, record.Number);
    Pass.PlanEntries.push_back(entry);
    settling = settling && record.Present && Settled(record);
    if (settling) {
      Pass.Settled = i + 1;
      Pass.SettledDeciding = deciding;
    }
  }
  CountWaiting(Pass);
}

// Reads the file of entry Index when it is at rest and not read yet, and
// decides on what it read when it looks whole, a later scan shows that the
// writer moved on from a new file, or it has rested the long time. False
// when the file was never decided on: it is left for later.
bool ScanIntake::Decide(TPass& Pass, size_t Index, const TDeciding& Deciding, IntakeSink& Sink) {
  const QString& name = Pass.Entries[Index].Name;
  TRecord& record = *Pass.Entries[Index].Record;
  if (!(record.Latest.Stamp == record.Seen)) {
    record.Latest = ReadFile(name, Sink);
    if (!record.Latest.Valid()) Look(name, record);  // changed while read
  }
  // A file written anew is whole once it is as long as the scan before it;
  // a later scan says nothing of a file its writer went back to.
  const bool first = !record.Decided.Valid();
  if (!record.Latest.Valid() || !(record.Latest.Stamp == record.Seen) || Settled(record))
    return record.Decided.Valid();
  if (!first && record.Latest.SameContents(record.Decided)) {
    Restamp(record, name);
    return true;
  }
  const bool complete = !Incomplete(record.Latest, Deciding.PointsBefore,
                                    Deciding.WholeScanSeen || !first, Deciding.Minimum);
  if (!first && IsTaken(name) && !(complete && record.Latest.RadiiRise)) {
    // A taken scan keeps its data until a whole scan replaces it, as the
    // scan of a file gone does; that it does is said once the file is
    // unreadable for good, or has rested: the long rest for a file that
    // holds no scan, which may be written anew.
    if (record.Latest.Final ||
        (Rested(record, SettleMs) && (record.Latest.Readable() || Rested(record, LongRestMs))))
      record.KeptOver = record.Seen;
    return true;
  }
  const bool followed = first && LaterScanExists(Pass, Index, Deciding.HighestNumber);
  // A whole scan needs no rest: should it change later, it is read again
  // and taken anew as a fresh load would take it.
  const bool atOnce = record.Latest.Final || (record.Latest.Whole && (complete || followed));
  const bool atRest =
      Rested(record, SettleMs) && (complete || followed || Rested(record, LongRestMs));
  if (atOnce || atRest) {
    if (!first && IsTaken(name)) NoteReplaced(record, name);
    record.Decided = record.Latest;
  }
  return record.Decided.Valid();
}

void ScanIntake::NoteReplaced(const TRecord& Record, const QString& Name) {
  // A file that only grew was finished after its scan was taken.
  const bool grew = Record.Latest.Points > Record.Decided.Points &&
                    Record.Latest.PrefixDigest != 0 &&
                    Record.Latest.PrefixDigest == Record.Decided.SteadyDigest;
  QStringList& names = grew ? CompletedNames : RewrittenNames;
  if (!names.contains(Name)) names.append(Name);
}

// The files whose present state is not decided on yet, and how soon the
// first of them may be: a viewer looks again then, not a whole poll later.
void ScanIntake::CountWaiting(TPass& Pass) const {
  long long soonest = -1;
  // Files at rest that wait for one before them have no time of their own.
  auto consider = [&](long long Ms) {
    if (Ms > 0 && (soonest < 0 || Ms < soonest)) soonest = Ms;
  };
  int waiting = 0;
  // The files settled wait for nothing.
  for (size_t i = Pass.Settled; i < Pass.Entries.size(); ++i) {
    const TRecord& record = *Pass.Entries[i].Record;
    if (!record.Present || !record.Seen.Regular || Settled(record)) continue;
    ++waiting;
    const long long rested = Now() - record.SeenSince;
    if (rested < SettleMs) ++Pass.Result.Resting;
    consider(SettleMs - rested);
    if (record.Latest.Stamp == record.Seen) consider(LongRestMs - rested);
  }
  Pass.Result.Waiting = waiting;
  Pass.Result.WaitMs = soonest;
}

bool ScanIntake::IsTaken(const QString& Name) const {
  return std::any_of(Taken.begin(), Taken.end(),
                     [&](const TTakenSet& Set) { return Set.Name == Name; });
}

bool ScanIntake::RefusedOnGrid(const QString& Name, const TFileStamp& Stamp) const {
  const auto it = GridRefused.constFind(Name);
  return it != GridRefused.constEnd() && *it == Stamp;
}

// --------------------------------------------------------- keeping the sets

// Makes the raw store hold the sets the plan takes. Sets that come after
// those held are appended; when the plan differs from the sets held, they
// are taken in again from the first that differs, once the plan reaches
// past every set held (a file left for later before them may still change
// the answer). False when a set was refused: the caller plans again.
bool ScanIntake::Reconcile(TPass& Pass, const IntakePlan::TPlan& Plan, IntakeSink& Sink) {
  Pass.Reconciled = false;
  size_t same = 0;
  while (same < Taken.size() && same < Plan.Taken.size()) {
    const TPassEntry& entry = Pass.Entries[static_cast<size_t>(Plan.Taken[same])];
    if (!(Taken[same].Record == entry.Record && Taken[same].Stamp == entry.Record->Decided.Stamp))
      break;
    ++same;
  }
  if (same < Taken.size()) {
    const bool planReachesPastTaken = Pass.Stop == Pass.Entries.size() ||
                                      NameBefore(Taken.back().Name, Pass.Entries[Pass.Stop].Name);
    if (!planReachesPastTaken) return true;
    KeepTakenSets(Pass, same, Sink);
  }
  for (size_t next = Taken.size(); next < Plan.Taken.size(); ++next) {
    const auto index = static_cast<size_t>(Plan.Taken[next]);
    const TPassEntry& entry = Pass.Entries[index];
    if (AppendSet(Pass, entry.Name, entry.Record->Decided, Sink)) continue;
    if (OutOfMemory || !RefusedOnGrid(entry.Name, entry.Record->Decided.Stamp)) return true;
    Pass.PlanEntries[index].StoreRefused = true;
    return false;
  }
  Pass.Reconciled = true;
  return true;
}

void ScanIntake::KeepTakenSets(TPass& Pass, size_t Count, IntakeSink& Sink) {
  // Files that can no longer be read as they were taken give their sets
  // from the store, as they were.
  Kept.clear();
  for (size_t set = Count; set < Taken.size() && Sink.HasStore(); ++set) {
    const TRecord& record = Records.at(Taken[set].Name);
    if (record.Present && record.Seen == Taken[set].Stamp) continue;
    auto kept = std::make_unique<TKeptSet>();
    kept->Stamp = Taken[set].Stamp;
    kept->Set = Sink.SetData(static_cast<int>(set));
    Kept[Taken[set].Name] = std::move(kept);
  }
  Sink.KeepSets(static_cast<int>(Count));
  Taken.resize(Count);
  Pass.Result.Rebuilt = true;
}

bool ScanIntake::AppendSet(TPass& Pass, const QString& Name, const TReading& Reading,
                           IntakeSink& Sink) {
  if (OutOfMemory) return false;
  try {
    return AppendSetFrom(Pass, Name, Reading, Sink);
  } catch (const std::bad_alloc&) {
    OutOfMemory = true;
    return false;
  }
}

bool ScanIntake::AppendSetFrom(TPass& Pass, const QString& Name, const TReading& Reading,
                               IntakeSink& Sink) {
  // A scan read in this pass is appended as it was read, and so is the file
  // the reader holds; any other is read again as it was decided on, or,
  // when it can no longer be, given from the set kept.
  const TKeptSet* kept = nullptr;
  const auto read = ReadScans.find(Name);
  const TReadScan* readScan = read != ReadScans.end() && read->second->Stamp == Reading.Stamp
                                  ? read->second.get()
                                  : nullptr;
  if (readScan == nullptr && !(ReaderHolds == Name && ReaderStamp == Reading.Stamp)) {
    TRecord& record = Records.at(Name);
    const bool asDecided = record.Present && record.Seen == Reading.Stamp &&
                           ReadFile(Name, Sink).Stamp == Reading.Stamp;
    if (!asDecided) {
      if (record.Present) Look(Name, record);
      const auto it = Kept.find(Name);
      if (it == Kept.end() || !(it->second->Stamp == Reading.Stamp)) return false;
      kept = it->second.get();
    }
  }
  BeckmanFile& reader = Reader();
  const double* x = kept != nullptr       ? kept->Set.X.data()
                    : readScan != nullptr ? readScan->Radius.data()
                                          : reader.Radius();
  const int points = kept != nullptr       ? static_cast<int>(kept->Set.X.size())
                     : readScan != nullptr ? static_cast<int>(readScan->Radius.size())
                                           : reader.PointCount;
  if (Taken.empty() && !MakeGrid(Name, Reading, x, points, Sink)) return false;
  const int set = kept != nullptr ? Sink.AddSet(kept->Set)
                  : readScan != nullptr
                      ? Sink.AddSet(x, readScan->Value.data(), points, readScan->Header)
                      : Sink.AddSet(x, reader.Value(), points, reader.Header);
  // A scan whose radii miss the grid altogether holds nothing to analyse.
  if (set < 0) {
    GridRefused.insert(Name, Reading.Stamp);
    return false;
  }
  Taken.push_back({Name, Reading.Stamp, &Records.at(Name)});
  if (readScan != nullptr) {
    ReadScanPoints -= readScan->Radius.size();
    ReadScans.erase(read);
  }
  if (Pass.Polling) {
    // Exactly the corrections a first load gives it, in set order.
    Sink.Correct(set);
    if (!Pass.Result.Rebuilt && set > 0) {
      if (Pass.OnSetAdded != nullptr && *Pass.OnSetAdded) (*Pass.OnSetAdded)(set);
      Sink.AddPair(set);
    }
  }
  if (!Pass.Result.Rebuilt) ++Pass.Result.SetsAdded;
  return true;
}

bool ScanIntake::MakeGrid(const QString& Name, const TReading& Reading, const double* Radius,
                          int Points, IntakeSink& Sink) {
  const IntakeSink::TGrid grid = Sink.MakeGrid(Radius, Points);
  if (grid == IntakeSink::TGrid::Made) {
    GridRefused.clear();
    return true;
  }
  if (grid == IntakeSink::TGrid::OutOfMemory)
    OutOfMemory = true;
  else
    GridRefused.insert(Name, Reading.Stamp);
  return false;
}

// ------------------------------------------------------------- what is told

void ScanIntake::NoteTaken(const TRecord& Record, const QString& Name) {
  if (Record.Present && Record.KeptOver.Size >= 0 && Record.KeptOver == Record.Seen) {
    const TReading& now = Record.Latest;
    KeptOverFiles.push_back({Name, TLeftOut::Unreadable,
                             !now.Problem.isEmpty() ? now.Problem
                             : !now.RadiiRise
                                 ? QStringLiteral("its radii do not rise")
                                 : QStringLiteral("a scan clearly shorter than the scan before")});
  }
  const int cell = ScanFileNames::CellOfName(Name);
  if (cell >= 0 && Record.Decided.Cell != cell)
    OtherCellNames.append(
        QStringLiteral("%1 (cell %2)")
            .arg(FileSystemName::ForDisplay(Name), QString::number(Record.Decided.Cell)));
}

QString ScanIntake::ProblemOf(const TRecord& Record, TLeftOut Reason) const {
  if (Reason == TLeftOut::NotRegular) return EntryProblem(Record.Seen.Type, Record.Seen.Error);
  if (Reason != TLeftOut::Unreadable) return {};
  // A readable scan left out as unreadable is one the store refused.
  if (!Record.Decided.Readable()) return Record.Decided.Problem;
  return Record.Decided.RadiiRise ? QStringLiteral("its radii lie outside those of the first scan")
                                  : QStringLiteral("its radii do not rise");
  return {};
}

void ScanIntake::NoteDecisions(TPass& Pass, const IntakePlan::TPlan& Plan) {
  LeftOut.fill(0);
  NotRegularNames.clear();
  LeftOutFiles.clear();
  KeptOverFiles.clear();
  OtherCellNames.clear();
  FileNames.clear();
  NewFileNames.clear();
  for (size_t i = 0; i < Pass.Entries.size(); ++i) {
    const QString& name = Pass.Entries[i].Name;
    if (i >= Pass.Stop || i >= Plan.Decisions.size()) {
      if (Pass.Entries[i].Record->Present) NewFileNames.append(name);
      continue;
    }
    FileNames.append(name);
    const IntakePlan::TDecision decision = Plan.Decisions[i];
    if (decision == IntakePlan::TDecision::Take) {
      NoteTaken(*Pass.Entries[i].Record, name);
      continue;
    }
    // A scan kept over its file's present state that the analysis no
    // longer takes has no data left to keep: its file is decided on anew,
    // as it is now, at the next pass.
    TRecord& record = *Pass.Entries[i].Record;
    if (record.KeptOver.Size >= 0) {
      record.KeptOver = TFileStamp();
      Pass.Settled = std::min(Pass.Settled, i);
    }
    const TLeftOut reason = decision;
    ++LeftOut[IndexOf(reason)];
    if (reason == TLeftOut::NotRegular) NotRegularNames.append(name);
    LeftOutFiles.push_back({name, reason, ProblemOf(*Pass.Entries[i].Record, reason)});
  }
  Kept.clear();
}
