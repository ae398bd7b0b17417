#pragma once

#include <memory>

#include "app/ScanFileObserver.h"
#include "tests/app/FakeFileSystem.h"

// The scan intake's view of a FakeFileSystem (test support), each with a
// watch of its own; the watch's report is trusted unless told otherwise.
class FakeScanFiles : public ScanFileObserver {
 public:
  explicit FakeScanFiles(std::shared_ptr<FakeFileSystem> System, bool Trusted = true)
      : System(std::move(System)), Trusted(Trusted) {}
  ~FakeScanFiles() override { StopWatch(); }

  TFolderStatus Folder(const QString& Directory) override;
  ScanFileNames::TListing List(const QString& Directory, const QString& Pattern) override;
  TFileStamp Stamp(const QString& Directory, const QString& Name) override;
  int Read(const QString& Directory, const QString& Name, BeckmanFile& Reader, int Mode) override;
  bool EndsWithLineEnd(const QString& Directory, const QString& Name, long long Size) override;
  int StartWatch(const QString& Directory) override;
  void StopWatch() override;
  DirectoryWatch::TChanges TakeChanges() override;

 private:
  std::shared_ptr<FakeFileSystem> System;
  bool Trusted;
  int Watch = 0;
};
