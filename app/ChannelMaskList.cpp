/*
 * Builds and queries the channel mask list. A mask pairs a file prefix pattern with two type
 * letters and a cell number, and one mask can stand for several list items. IsScanFileName and
 * DirectoryHasScanData test names and folders against the masks. NewChannelAppeared and
 * RebuildChannelChoices compare a directory listing with the masks, keeping one presence flag per
 * mask in Present and carrying the selected mask and item across rebuilds.
 */
#include "app/ChannelMaskList.h"

#include "app/ScanFileNames.h"
#include "app/SubdirectoryWalk.h"

#include <algorithm>

namespace ChannelMaskList {

namespace {

const QStringList& Prefixes() {
  static const QStringList prefixes = {"0*.", "A*.", "B*.", "C*.", "D*.", "Run*."};
  return prefixes;
}

// The five prefixes a file's extension is tried with; "Run*." adds no
// extension of its own.
const QStringList& ExtensionPrefixes() {
  static const QStringList prefixes = {"0*", "A*", "B*", "C*", "D*"};
  return prefixes;
}

const QString IntensityType = QStringLiteral("RI");
const QString ReferenceSuffix = QStringLiteral("Ref");
const QString SampleSuffix = QStringLiteral("Sam");

bool ContainsIgnoringCase(const QStringList& Masks, const QString& Mask) {
  return std::any_of(Masks.begin(), Masks.end(),
                     [&](const QString& m) { return ScanFileNames::Compare(m, Mask) == 0; });
}

bool AnyEntryMatches(const QStringList& Entries, const QString& Mask) {
  return std::any_of(Entries.begin(), Entries.end(),
                     [&](const QString& name) { return ScanFileNames::MatchesMask(name, Mask); });
}

}  // namespace

void AddChannelMasks(QStringList& Masks, const QString& TypeLetters) {
  // Cell-major order: for "IP" the masks run "0*.IP1", "A*.IP1" … "Run*.IP1", then "0*.IP2",
  // giving 48 in all.
  for (int cell = 1; cell <= 8; ++cell)
    for (const QString& prefix : Prefixes())
      Masks.append(prefix + TypeLetters + QString::number(cell));
}

void AddSectorMasks(QStringList& Masks) {
  for (const QString& prefix : ExtensionPrefixes()) Masks.append(prefix + QStringLiteral(".IPS"));
}

QStringList AllChannelMasks() {
  QStringList masks;
  // Four types of 48 masks plus five sector masks give 197.
  for (const char* type : {"IP", "RA", "RI", "FI"})
    AddChannelMasks(masks, QString::fromLatin1(type));
  AddSectorMasks(masks);
  return masks;
}

QString TypeLetters(const QString& Mask) {
  const qsizetype dot = Mask.indexOf(u'.');
  // The two letters after the first dot: "Run*.RI3" gives "RI", and a mask without a dot gives an
  // empty string.
  return dot < 0 ? QString() : Mask.mid(dot + 1, 2);
}

QStringList ChannelItems(const QString& Mask) {
  // "A*.RI3" yields the two items "A*.RI3Ref" and "A*.RI3Sam"; any other mask is its own single
  // item.
  if (TypeLetters(Mask) == IntensityType) return {Mask + ReferenceSuffix, Mask + SampleSuffix};
  return {Mask};
}

int MaskIndexOfItem(const QStringList& Masks, const QString& Item) {
  // The first mask whose items contain Item wins; the result is -1 when none does.
  for (int j = 0; j < Masks.size(); ++j)
    if (ChannelItems(Masks[j]).contains(Item)) return j;
  return -1;
}

bool IsScanFileName(const QStringList& Masks, const QString& FileName) {
  // The extension runs from the last dot, so "x.IP3" is tried as "0*.IP3" through "D*.IP3" against
  // Masks via ScanFileNames::Compare.
  const qsizetype dot = FileName.lastIndexOf(u'.');
  if (dot < 0 || !ScanFileNames::IsScanName(FileName)) return false;
  const QString extension = FileName.mid(dot);
  return std::any_of(
      ExtensionPrefixes().begin(), ExtensionPrefixes().end(),
      [&](const QString& prefix) { return ContainsIgnoringCase(Masks, prefix + extension); });
}

bool DirectoryHasScanData(const QStringList& Masks, const QString& Directory) {
  if (Directory.trimmed().isEmpty()) return false;
  // Listed by the file system's bytes: a scan file whose name is not UTF-8
  // counts as any other.
  const SubdirectoryWalk::TListing listing = SubdirectoryWalk::ReadDirectory(Directory);
  return listing.Read &&
         SubdirectoryWalk::HoldsScanFiles(
             listing.Entries, [&](const QString& Name) { return IsScanFileName(Masks, Name); });
}

bool NewChannelAppeared(const QStringList& Masks, const TPresence& Present,
                        const QStringList& Entries) {
  // Masks beyond Present's length are skipped, and so are masks already flagged present.
  for (int j = 0; j < Masks.size(); ++j)
    if (j < static_cast<int>(Present.size()) && Present[j] == 0 &&
        AnyEntryMatches(Entries, Masks[j]))
      return true;
  return false;
}

TChannelChoices RebuildChannelChoices(const QStringList& Masks, TPresence& Present,
                                      const QStringList& Entries, int& SelectedMaskIndex,
                                      const QString& SelectedItem) {
  TChannelChoices choices;
  for (int j = 0; j < Masks.size() && j < static_cast<int>(Present.size()); ++j) {
    // Every mask that Present has room for is overwritten, so afterwards Present reflects Entries
    // alone.
    Present[j] = AnyEntryMatches(Entries, Masks[j]) ? 1 : 0;
    if (Present[j] == 0) continue;
    const QStringList items = ChannelItems(Masks[j]);
    const int first = static_cast<int>(choices.Items.size());
    choices.Items.append(items);
    // With -1, the first present mask takes the selection and fixes SelectedMaskIndex, so later
    // masks no longer match.
    if (SelectedMaskIndex == j || SelectedMaskIndex == -1) {
      const qsizetype kept = items.indexOf(SelectedItem);
      // The earlier item is kept if this mask still offers it, otherwise the mask's last item is
      // chosen. A selected mask that is absent leaves ItemIndex as TChannelChoices starts it.
      choices.ItemIndex = first + static_cast<int>(kept >= 0 ? kept : items.size() - 1);
      SelectedMaskIndex = j;
    }
  }
  return choices;
}

}  // namespace ChannelMaskList
