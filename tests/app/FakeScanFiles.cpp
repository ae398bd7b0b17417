/*
 * Lets the scan intake see a shared FakeFileSystem through the ScanFileObserver calls. Listing
 * filters and sorts the names by the scan name rules. Reading hands the stored text to the reader,
 * and calls the system's WhileReading hook in between. Each view holds at most one watch at a
 * time, and a batch of changes counts as trusted only if both the system and this view trust it.
 */
#include "tests/app/FakeScanFiles.h"

#include "analysis/BeckmanFile.h"
#include "platform/FileSystemName.h"

#include <algorithm>
#include <cerrno>

FakeScanFiles::TFolderStatus FakeScanFiles::Folder(const QString& Directory) {
  return System->FolderStatus(Directory);
}

ScanFileNames::TListing FakeScanFiles::List(const QString& Directory, const QString& Pattern) {
  ScanFileNames::TListing listing;
  // A folder error comes back with an empty name list.
  listing.Error = System->FolderStatus(Directory).Error;
  if (listing.Error != 0) return listing;
  for (const QString& name : System->Names(Directory))
    if (ScanFileNames::IsScanName(name) && ScanFileNames::MatchesMask(name, Pattern))
      listing.Names.append(name);
  // The sort follows the intake's listing order instead of the map's QString order.
  std::sort(listing.Names.begin(), listing.Names.end(), ScanFileNames::ListedBefore);
  return listing;
}

FakeScanFiles::TFileStamp FakeScanFiles::Stamp(const QString& Directory, const QString& Name) {
  return System->Stamp(Directory, Name);
}

int FakeScanFiles::Read(const QString& Directory, const QString& Name, BeckmanFile& Reader,
                        int Mode) {
  // Built only so that the reader's messages name the folder and file.
  const std::string path = FileSystemName::Path(Directory, Name).toStdString();
  std::string text;
  // A file that is not there is read from where no file is, so that the
  // reader says why as it says it of a disk.
  if (!System->Contents(Directory, Name, text))
    return Reader.ReadScanFile("/nonexistent-fake-folder/" + Name.toStdString(), Mode, 0.0);
  // The text was already copied, so a writer acting here changes the next stamp but not this read.
  if (System->WhileReading) System->WhileReading(Name);
  return Reader.ReadScanText(path, text, Mode, 0.0);
}

bool FakeScanFiles::EndsWithLineEnd(const QString& Directory, const QString& Name, long long Size) {
  std::string text;
  if (Size <= 0 || !System->Contents(Directory, Name, text)) return false;
  // Byte Size-1 must be a line end. For example, with "ab\n" a Size of 3 checks '\n' and gives
  // true, while a Size of 2 checks 'b' and gives false. A Size beyond the text gives false.
  return static_cast<long long>(text.size()) >= Size && text[static_cast<size_t>(Size - 1)] == '\n';
}

int FakeScanFiles::StartWatch(const QString& Directory) {
  // Any earlier watch is ended first, and the call returns 0 every time.
  StopWatch();
  Watch = System->StartWatch(Directory);
  return 0;
}

void FakeScanFiles::StopWatch() {
  // With no watch (0) the call does nothing, so the destructor may call it again.
  if (Watch != 0) System->EndWatch(Watch);
  Watch = 0;
}

DirectoryWatch::TChanges FakeScanFiles::TakeChanges() {
  if (Watch == 0) return {};
  DirectoryWatch::TChanges changes = System->TakeChanges(Watch);
  // A batch is trusted only if both the system and this view trust it.
  changes.Trusted = changes.Trusted && Trusted;
  return changes;
}
