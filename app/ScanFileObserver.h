#pragma once

#include <QString>

#include "app/ScanFileNames.h"
#include "platform/DirectoryWatch.h"

class BeckmanFile;

// What the scan intake can learn of the folder it takes scans from
// (interaction role): the folder's identity, its scan entries, each entry's
// status, an entry read as a scan, and what changed since it last asked.
// The intake learns nothing of files in any other way, so that a folder
// held in memory, with writers acting on it between polls, can stand in.
class ScanFileObserver {
 public:
  // An entry's status: its size, times and inode tell a file written anew
  // (or renamed into place) from the one read, whatever time the writer
  // gave it; the change time is the kernel's own and cannot be set back.
  struct TFileStamp {
    long long Size = -1;  // -1: no such file
    long long ModifiedNs = 0;
    long long ChangedNs = 0;
    unsigned long long Inode = 0;
    bool Regular = true;
    unsigned Type = 0;  // the file type bits of the entry's mode
    // errno of the status query of an entry that is there but cannot be
    // examined (a link to nothing, a link that loops); 0 otherwise.
    int Error = 0;
    friend bool operator==(const TFileStamp&, const TFileStamp&) = default;
  };
  // The folder's identity; Error is errno when it cannot be examined, and
  // ENOTDIR when it is no folder.
  struct TFolderStatus {
    int Error = 0;
    unsigned long long Device = 0;
    unsigned long long Inode = 0;
  };

  ScanFileObserver() = default;
  virtual ~ScanFileObserver() = default;
  ScanFileObserver(const ScanFileObserver&) = delete;
  ScanFileObserver& operator=(const ScanFileObserver&) = delete;

  virtual TFolderStatus Folder(const QString& Directory) = 0;
  // The entries of Directory that match Pattern and may be scans, sorted
  // (as ScanFileNames::ListScanEntries gives them).
  virtual ScanFileNames::TListing List(const QString& Directory, const QString& Pattern) = 0;
  virtual TFileStamp Stamp(const QString& Directory, const QString& Name) = 0;
  // Reads the entry into Reader (mode as BeckmanFile takes it, no
  // reference speed); the reader's result, LastReadStatus telling why.
  virtual int Read(const QString& Directory, const QString& Name, BeckmanFile& Reader,
                   int Mode) = 0;
  // Whether the entry's first Size bytes end with a line end (LF).
  virtual bool EndsWithLineEnd(const QString& Directory, const QString& Name, long long Size) = 0;

  // Asks to be told of changes in Directory from now on (ending any
  // earlier watch); errno when the kernel could not be asked, else 0.
  virtual int StartWatch(const QString& Directory) = 0;
  virtual void StopWatch() = 0;
  // What changed since StartWatch or the last call; Trusted only where no
  // change can have gone unreported.
  virtual DirectoryWatch::TChanges TakeChanges() = 0;
};
