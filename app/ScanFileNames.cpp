/*
 * Case-insensitive comparison underlies every sort, search and match here. ListedBefore breaks
 * ties between names equal but for case with the case-sensitive order, so a listing's order does
 * not depend on the directory. ListScanEntries reads a directory once, keeping only names that
 * pass IsScanName and the mask.
 */
#include "app/ScanFileNames.h"

#include "platform/FileSystemName.h"

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <memory>

#include <dirent.h>

namespace ScanFileNames {

int Compare(const QString& A, const QString& B) {
  return QString::compare(A, B, Qt::CaseInsensitive);
}

namespace {

// Iterative wildcard match with one back-track point: linear in practice and
// without recursion, whatever a file name holds.
bool MatchFrom(const QString& Name, const QString& Mask) {
  // On a mismatch, the last "*" takes one more name character and matching starts again just after
  // it. For "00021.IP2" against "*.IP?", the star takes "00021", then "." "I" "P" match ignoring
  // case and "?" takes "2".
  qsizetype n = 0, m = 0, starMask = -1, starName = 0;
  while (n < Name.size()) {
    if (m < Mask.size() && Mask[m] == u'*') {
      starMask = m++;
      starName = n;
    } else if (m < Mask.size() &&
               (Mask[m] == u'?' || Mask[m].toCaseFolded() == Name[n].toCaseFolded())) {
      ++m;
      ++n;
    } else if (starMask >= 0) {
      m = starMask + 1;
      n = ++starName;
    } else {
      return false;
    }
  }
  while (m < Mask.size() && Mask[m] == u'*') ++m;
  return m == Mask.size();
}

}  // namespace

bool ListedBefore(const QString& A, const QString& B) {
  const int order = Compare(A, B);
  return order != 0 ? order < 0 : A < B;
}

bool MatchesMask(const QString& Name, const QString& Mask) {
  return MatchFrom(Name, Mask);
}

void Sort(QStringList& Names) {
  // A stable sort keeps names equal by Compare in the order they came in.
  std::stable_sort(Names.begin(), Names.end(),
                   [](const QString& A, const QString& B) { return Compare(A, B) < 0; });
}

bool SortedContains(const QStringList& Names, const QString& Name) {
  // Names must already be sorted by Compare, as Sort leaves them; a name differing only in case
  // counts as found.
  const auto it =
      std::lower_bound(Names.begin(), Names.end(), Name,
                       [](const QString& A, const QString& B) { return Compare(A, B) < 0; });
  return it != Names.end() && Compare(*it, Name) == 0;
}

bool IsScanName(const QString& Name) {
  if (Name.isEmpty() || Name.startsWith(u'.') || Name.startsWith(u'~') || Name.endsWith(u'~'))
    return false;
  return !Name.endsWith(QStringLiteral(".tmp"), Qt::CaseInsensitive) &&
         !Name.endsWith(QStringLiteral(".part"), Qt::CaseInsensitive);
}

long long ScanNumber(const QString& Name) {
  const qsizetype dot = Name.lastIndexOf(u'.');
  qsizetype end = dot < 0 ? Name.size() : dot;
  while (end > 0 && !Name[end - 1].isDigit()) --end;
  qsizetype start = end;
  while (start > 0 && Name[start - 1].isDigit()) --start;
  // More digits than a 64-bit number holds are no scan number of a run.
  if (start == end || end - start > 18) return -1;
  return Name.mid(start, end - start).toLongLong();
}

int CellOfName(const QString& Name) {
  const qsizetype dot = Name.lastIndexOf(u'.');
  // At least three characters must follow the dot: "00021.IP2" has its dot at 5 and length 9, so
  // Name[8], "2", is read.
  if (dot < 0 || Name.size() < dot + 4) return -1;
  const QChar cell = Name[dot + 3];
  return cell >= u'0' && cell <= u'9' ? cell.unicode() - u'0' : -1;
}

TListing ListScanEntries(const QString& Directory, const QString& Mask) {
  TListing listing;
  // A blank directory name is reported as missing and never opened.
  if (Directory.trimmed().isEmpty()) {
    listing.Error = ENOENT;
    return listing;
  }
  // One read of the directory and no status query per entry: polls list
  // folders of a thousand scans every few seconds.
  const std::unique_ptr<DIR, int (*)(DIR*)> dir(
      ::opendir(FileSystemName::ToBytes(Directory).constData()), ::closedir);
  if (!dir) {
    // A failed open that leaves errno 0 is reported as EIO, so Error is never 0 for a directory
    // that could not be opened.
    listing.Error = errno != 0 ? errno : EIO;
    return listing;
  }
  while (const dirent* entry = ::readdir(dir.get())) {
    if (std::strcmp(entry->d_name, ".") == 0 || std::strcmp(entry->d_name, "..") == 0) continue;
    const QString name = FileSystemName::FromBytes(entry->d_name);
    if (IsScanName(name) && MatchesMask(name, Mask)) listing.Names.append(name);
  }
  // Sorted here because readdir gives entries in no fixed order.
  std::sort(listing.Names.begin(), listing.Names.end(), ListedBefore);
  return listing;
}

QStringList ListMatching(const QString& Directory, const QString& Mask) {
  return ListScanEntries(Directory, Mask).Names;
}

}  // namespace ScanFileNames
