#pragma once

#include <QString>

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "app/ScanFileObserver.h"

// Folders of scan files held in memory, changed by writers between polls
// (test support). Sizes, times and inodes move as a disk's do: writing
// keeps a file's inode, renaming moves it, every change sets the change
// time; each change is told to every watch on that folder, as the kernel
// tells it, and no watch hears of a folder that took another's place.
class FakeFileSystem {
 public:
  using TFileStamp = ScanFileObserver::TFileStamp;
  using TFolderStatus = ScanFileObserver::TFolderStatus;

  // The contents of Name made Text (a new file where there is none).
  void Write(const QString& Folder, const QString& Name, const std::string& Text);
  void Append(const QString& Folder, const QString& Name, const std::string& Text);
  void Remove(const QString& Folder, const QString& Name);
  // Within one folder, replacing what To names.
  void Rename(const QString& Folder, const QString& From, const QString& To);
  // The modification time a writer gives a file (seconds since 1970).
  void SetModified(const QString& Folder, const QString& Name, long long Seconds);
  // Mode or owner changed: only the change time moves.
  void ChangeStatus(const QString& Folder, const QString& Name);
  // An entry that is no regular file: Type is S_IFIFO, S_IFDIR, ...; Error
  // the errno its status query fails with (a link to nothing: ENOENT).
  void MakeSpecial(const QString& Folder, const QString& Name, unsigned Type, int Error = 0);
  // The folder made anew (another identity) with the files it holds.
  void ReplaceFolder(const QString& Folder);
  // The folder cannot be examined (ENOENT gone, EACCES unreadable, ENOTDIR
  // a file in its place) until set to 0 again.
  void SetFolderError(const QString& Folder, int Error);
  std::string Text(const QString& Folder, const QString& Name) const;

  // Called while a file is read, after its contents were taken: a writer
  // that acts in the middle of a read.
  std::function<void(const QString& Name)> WhileReading;

  // What an observer asks.
  TFolderStatus FolderStatus(const QString& Folder) const;
  std::vector<QString> Names(const QString& Folder) const;
  TFileStamp Stamp(const QString& Folder, const QString& Name) const;
  // The contents, or false when there is no regular file.
  bool Contents(const QString& Folder, const QString& Name, std::string& Text) const;

  // A watch on the folder as it is now; its changes until it is ended.
  int StartWatch(const QString& Folder);
  void EndWatch(int Watch);
  DirectoryWatch::TChanges TakeChanges(int Watch);

 private:
  struct TEntry {
    std::string Text;
    TFileStamp Stamp;
  };
  struct TFolder {
    unsigned long long Inode = 0;
    int Error = 0;
    std::map<QString, TEntry> Entries;
  };
  struct TWatch {
    QString Folder;
    unsigned long long Inode = 0;
    DirectoryWatch::TChanges Changes;
  };

  TFolder& FolderOf(const QString& Folder);
  TEntry& EntryOf(const QString& Folder, const QString& Name);
  long long Tick() { return Now += 1000; }
  void Touched(const QString& Folder, const QString& Name);
  void Listed(const QString& Folder, const QString& Name, bool Present);

  std::map<QString, TFolder> Folders;
  std::map<int, TWatch> Watches;
  int NextWatch = 1;
  unsigned long long NextInode = 100;
  long long Now = 1'700'000'000'000'000'000LL;  // ns on the files' clock
};
