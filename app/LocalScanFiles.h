#pragma once

#include "app/ScanFileObserver.h"

// The scan intake's view of a folder on this machine's file systems
// (interaction role): status queries, a listing, the reader, and the
// kernel's report of changes.
class LocalScanFiles : public ScanFileObserver {
 public:
  TFolderStatus Folder(const QString& Directory) override;
  ScanFileNames::TListing List(const QString& Directory, const QString& Pattern) override;
  // An entry that is there but whose status cannot be had (a link to
  // nothing or to itself) is no regular file, with the reason.
  TFileStamp Stamp(const QString& Directory, const QString& Name) override;
  int Read(const QString& Directory, const QString& Name, BeckmanFile& Reader, int Mode) override;
  bool EndsWithLineEnd(const QString& Directory, const QString& Name, long long Size) override;
  int StartWatch(const QString& Directory) override;
  void StopWatch() override;
  DirectoryWatch::TChanges TakeChanges() override;

 private:
  DirectoryWatch Watch;
};
