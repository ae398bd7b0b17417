/*
 * Keeps folders of files in memory, stored in maps keyed by folder and file name, so Names lists
 * them in QString order. Each change moves a fake nanosecond clock on by 1000 and tells the
 * watches of that folder about the change, through Listed for entries that appear or disappear and
 * through Touched for any change. A watch is bound to the folder's inode when it starts. After
 * ReplaceFolder gives the folder a new inode, older watches hear nothing more. The const queries
 * answer an observer, and an unknown folder or a folder error makes them fail instead of creating
 * anything.
 */
#include "tests/app/FakeFileSystem.h"

#include <algorithm>
#include <cerrno>

#include <sys/stat.h>

// operator[] creates the folder on first use, and inode 0 marks one with no identity yet. So every
// changing call brings its folder into being.
FakeFileSystem::TFolder& FakeFileSystem::FolderOf(const QString& Folder) {
  TFolder& folder = Folders[Folder];
  if (folder.Inode == 0) folder.Inode = ++NextInode;
  return folder;
}

// A new entry is an empty regular file with a new inode. Its creation is reported as an
// appearance.
FakeFileSystem::TEntry& FakeFileSystem::EntryOf(const QString& Folder, const QString& Name) {
  TFolder& folder = FolderOf(Folder);
  auto it = folder.Entries.find(Name);
  if (it == folder.Entries.end()) {
    TEntry entry;
    entry.Stamp.Size = 0;
    entry.Stamp.Inode = ++NextInode;
    entry.Stamp.Type = S_IFREG;
    entry.Stamp.ModifiedNs = entry.Stamp.ChangedNs = Tick();
    it = folder.Entries.emplace(Name, entry).first;
    Listed(Folder, Name, true);
  }
  return it->second;
}

// The inode is kept. A new file gets two ticks: one when it is created and one when it is written.
void FakeFileSystem::Write(const QString& Folder, const QString& Name, const std::string& Text) {
  TEntry& entry = EntryOf(Folder, Name);
  entry.Text = Text;
  entry.Stamp.Size = static_cast<long long>(Text.size());
  entry.Stamp.ModifiedNs = entry.Stamp.ChangedNs = Tick();
  Touched(Folder, Name);
}

void FakeFileSystem::Append(const QString& Folder, const QString& Name, const std::string& Text) {
  // EntryOf runs first, so appending to a missing file writes just Text.
  Write(Folder, Name, EntryOf(Folder, Name).Text + Text);
}

void FakeFileSystem::Remove(const QString& Folder, const QString& Name) {
  // Only an entry that existed is reported as gone, but the folder is created either way.
  if (FolderOf(Folder).Entries.erase(Name) > 0) Listed(Folder, Name, false);
}

// The moved entry keeps its inode, size and modification time, and only its change time ticks.
// Watches hear From gone, then any old To gone, then To present. A missing From changes no entry.
void FakeFileSystem::Rename(const QString& Folder, const QString& From, const QString& To) {
  TFolder& folder = FolderOf(Folder);
  const auto it = folder.Entries.find(From);
  if (it == folder.Entries.end()) return;
  TEntry moved = it->second;
  moved.Stamp.ChangedNs = Tick();
  folder.Entries.erase(it);
  Listed(Folder, From, false);
  Remove(Folder, To);
  folder.Entries[To] = moved;
  Listed(Folder, To, true);
}

void FakeFileSystem::SetModified(const QString& Folder, const QString& Name, long long Seconds) {
  TEntry& entry = EntryOf(Folder, Name);
  // Seconds become nanoseconds (1 s is 1,000,000,000 ns). The change time still ticks, so it rises
  // even when a writer moves the modification time back.
  entry.Stamp.ModifiedNs = Seconds * 1'000'000'000LL;
  entry.Stamp.ChangedNs = Tick();
  Touched(Folder, Name);
}

void FakeFileSystem::ChangeStatus(const QString& Folder, const QString& Name) {
  EntryOf(Folder, Name).Stamp.ChangedNs = Tick();
  Touched(Folder, Name);
}

void FakeFileSystem::MakeSpecial(const QString& Folder, const QString& Name, unsigned Type,
                                 int Error) {
  TEntry& entry = EntryOf(Folder, Name);
  // With no text and Regular false, Contents refuses the entry. Error is what a status query on it
  // reports.
  entry.Text.clear();
  entry.Stamp.Size = 0;
  entry.Stamp.Type = Type;
  entry.Stamp.Error = Error;
  entry.Stamp.Regular = false;
  entry.Stamp.ChangedNs = Tick();
  Touched(Folder, Name);
}

void FakeFileSystem::ReplaceFolder(const QString& Folder) {
  // The entries stay, but watches started before this no longer match the inode and hear no more
  // changes.
  FolderOf(Folder).Inode = ++NextInode;
}

void FakeFileSystem::SetFolderError(const QString& Folder, int Error) {
  // Stamp and Contents then fail and FolderStatus reports Error. The entries are kept for when the
  // error is set back to 0.
  FolderOf(Folder).Error = Error;
}

std::string FakeFileSystem::Text(const QString& Folder, const QString& Name) const {
  std::string text;
  // Gives an empty string when there is no regular file to read.
  Contents(Folder, Name, text);
  return text;
}

FakeFileSystem::TFolderStatus FakeFileSystem::FolderStatus(const QString& Folder) const {
  const auto it = Folders.find(Folder);
  // An unknown folder reports ENOENT and inode 0. A known one reports its stored error, even 0,
  // with its inode.
  if (it == Folders.end()) return {ENOENT, 0, 0};
  return {it->second.Error, 1, it->second.Inode};
}

std::vector<QString> FakeFileSystem::Names(const QString& Folder) const {
  std::vector<QString> names;
  // Lists entries even when the folder has an error; callers check FolderStatus first.
  if (const auto it = Folders.find(Folder); it != Folders.end())
    for (const auto& entry : it->second.Entries) names.push_back(entry.first);
  return names;
}

FakeFileSystem::TFileStamp FakeFileSystem::Stamp(const QString& Folder, const QString& Name) const {
  const auto folder = Folders.find(Folder);
  // A default stamp stands for any of three failures: unknown folder, folder error or missing
  // entry.
  if (folder == Folders.end() || folder->second.Error != 0) return {};
  const auto it = folder->second.Entries.find(Name);
  return it == folder->second.Entries.end() ? TFileStamp() : it->second.Stamp;
}

bool FakeFileSystem::Contents(const QString& Folder, const QString& Name, std::string& Text) const {
  const auto folder = Folders.find(Folder);
  if (folder == Folders.end() || folder->second.Error != 0) return false;
  const auto it = folder->second.Entries.find(Name);
  // On false, Text is left unchanged.
  if (it == folder->second.Entries.end() || !it->second.Stamp.Regular) return false;
  Text = it->second.Text;
  return true;
}

int FakeFileSystem::StartWatch(const QString& Folder) {
  TWatch watch;
  watch.Folder = Folder;
  // The inode is kept so that a later ReplaceFolder cuts this watch off.
  watch.Inode = FolderOf(Folder).Inode;
  watch.Changes.Trusted = true;
  Watches[NextWatch] = watch;
  // Ids start at 1, so 0 never names a watch.
  return NextWatch++;
}

void FakeFileSystem::EndWatch(int Watch) {
  Watches.erase(Watch);
}

DirectoryWatch::TChanges FakeFileSystem::TakeChanges(int Watch) {
  const auto it = Watches.find(Watch);
  if (it == Watches.end()) return {};
  // The batch is moved out and reset, and Trusted is set again so that the next batch starts
  // trusted too. An unknown id gives a default batch.
  DirectoryWatch::TChanges changes = std::move(it->second.Changes);
  it->second.Changes = {};
  it->second.Changes.Trusted = true;
  return changes;
}

void FakeFileSystem::Touched(const QString& Folder, const QString& Name) {
  const unsigned long long inode = FolderOf(Folder).Inode;
  for (auto& [id, watch] : Watches) {
    // A watch matches only by both folder name and inode.
    if (watch.Folder != Folder || watch.Inode != inode) continue;
    std::vector<QString>& touched = watch.Changes.Touched;
    // Each name appears at most once per batch, kept in the order it was first touched.
    if (std::find(touched.begin(), touched.end(), Name) == touched.end()) touched.push_back(Name);
  }
}

void FakeFileSystem::Listed(const QString& Folder, const QString& Name, bool Present) {
  const unsigned long long inode = FolderOf(Folder).Inode;
  for (auto& [id, watch] : Watches)
    if (watch.Folder == Folder && watch.Inode == inode)
      watch.Changes.Entries.push_back({Name, Present});
  Touched(Folder, Name);
}
