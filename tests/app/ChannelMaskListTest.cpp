/*
 * Checks the fixed list of channel masks and how it is used. The list's order fixes which presence
 * flag belongs to which mask, so the first test pins that order. The other tests cover matching a
 * file name to a scan extension and finding scan files in a folder, including names that are not
 * UTF-8. They also cover building the channel choices from a folder's entries: these set the
 * presence flags and the selected mask, and a remembered item picks the chosen entry. The last
 * tests cover spotting a channel that has no flag yet and mapping an item back to its mask.
 */
#include "app/ChannelMaskList.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <utility>

#include "platform/FileSystemName.h"
#include "tests/support/TestSupport.h"

namespace fs = std::filesystem;

namespace {

class ChannelMaskListTest : public ::testing::Test {
 protected:
  // All flags start at 0, with one more entry than there are masks, so each test begins with no
  // channel seen.
  ChannelMaskList::TPresence NonePresent() const {
    return ChannelMaskList::TPresence(Masks.size() + 1, 0);
  }
  // Goes through the narrow path string, so a test path reaches the code as a QString and not as a
  // std::filesystem path.
  static QString Q(const fs::path& Path) { return QString::fromStdString(Path.string()); }

  // Read once per fixture; every index used below is a position in this list.
  const QStringList Masks = ChannelMaskList::AllChannelMasks();
};

// The flags are indexed by mask position, so the order is part of the
// contract: types IP, RA, RI, FI, cells 1..8, prefixes 0 A B C D Run.
TEST_F(ChannelMaskListTest, MasksComeInTypeCellPrefixOrderFollowedByTheSectorMasks) {
  // Six prefixes per cell and eight cells per type make 48 masks per type. The four types use
  // indices 0 to 191, and the five sector masks follow, so the list holds 197 masks.
  ASSERT_EQ(Masks.size(), ChannelMaskList::MaskCount);
  EXPECT_EQ(Masks.mid(0, 7),
            QStringList({"0*.IP1", "A*.IP1", "B*.IP1", "C*.IP1", "D*.IP1", "Run*.IP1", "0*.IP2"}));
  EXPECT_EQ(Masks[48], "0*.RA1");
  // The RI type starts at 2 * 48 = 96. Cell 2 is block 1 of six masks, and prefix A is offset 1,
  // so 96 + 6 + 1 = 103 is "A*.RI2".
  EXPECT_EQ(Masks[96 + 6 * 1 + 1], "A*.RI2");
  // Index 191 is the last of 4 * 48 masks: the Run prefix of cell 8 of the FI type.
  EXPECT_EQ(Masks[191], "Run*.FI8");
  EXPECT_EQ(Masks.mid(192), QStringList({"0*.IPS", "A*.IPS", "B*.IPS", "C*.IPS", "D*.IPS"}));
}

TEST_F(ChannelMaskListTest, AFileIsAScanFileByItsExtensionInAnyCase) {
  // "a.b.fi3" passes because only the text after the last dot is matched.
  for (const char* name : {"x.ra1", "X.RA1", "anything.Ip8", "s.ips", "a.b.fi3", "Run1.RI2"})
    EXPECT_TRUE(ChannelMaskList::IsScanFileName(Masks, name)) << name;
  // Cells 9 and 0 fall outside 1..8. "ra1" has no extension, "x.ra" has no cell digit, ".bak"
  // hides the scan extension, and "rb" is no type.
  for (const char* name : {"x.ra9", "x.ra0", "x.txt", "ra1", "x.ra", "x.ra1.bak", "x.rb1"})
    EXPECT_FALSE(ChannelMaskList::IsScanFileName(Masks, name)) << name;
}

TEST_F(ChannelMaskListTest, DirectoryHoldsDataOnlyWithAScanFileAmongItsFiles) {
  const fs::path root = FreshTestDir("masks");
  fs::create_directories(root / "yes");
  WriteTextFile(root / "yes" / "x.ra1", "");
  fs::create_directories(root / "nine");
  WriteTextFile(root / "nine" / "x.ra9", "");
  WriteTextFile(root / "nine" / "x.txt", "");
  // A folder named like a scan file is not a scan file.
  fs::create_directories(root / "folder" / "cell.RA1");
  // A folder counts as holding data only if at least one regular file in it has a scan name.
  EXPECT_TRUE(ChannelMaskList::DirectoryHasScanData(Masks, Q(root / "yes")));
  EXPECT_FALSE(ChannelMaskList::DirectoryHasScanData(Masks, Q(root / "nine")));
  EXPECT_FALSE(ChannelMaskList::DirectoryHasScanData(Masks, Q(root / "folder")));
  // A missing folder and a blank name both give false instead of an error.
  EXPECT_FALSE(ChannelMaskList::DirectoryHasScanData(Masks, Q(root / "missing")));
  EXPECT_FALSE(ChannelMaskList::DirectoryHasScanData(Masks, " "));
}

// A run folder named on another system, with bytes that are no UTF-8 in
// its name and in its scan files' names, holds data as any other.
TEST_F(ChannelMaskListTest, AFolderWhoseNamesAreNotUtf8HoldsDataByItsScanFiles) {
  const fs::path root = FreshTestDir("masks");
  // The raw bytes 0xFF and 0xFE go straight into the std::string path, so they reach the disk
  // without any conversion.
  const std::string run = root.string() + "/run\xFF";
  fs::create_directories(run);
  WriteTextFile(run + "/00004\xFE.RA1", "");
  // FromBytes carries the folder's raw bytes, so the listing can be made for a name that has no
  // UTF-8 text form.
  EXPECT_TRUE(ChannelMaskList::DirectoryHasScanData(
      Masks, FileSystemName::FromBytes(QByteArray::fromStdString(run))));
}

// An RI channel becomes two items, Ref and Sam, of which Sam is chosen. Only the matching mask's
// flag is set, and a lowercase file name maps to the uppercase mask.
TEST_F(ChannelMaskListTest, IntensityChannelOffersReferenceAndSampleWithTheSampleChosen) {
  for (const auto& [file, mask] :
       {std::pair{"A0001.RI2", "A*.RI2"}, {"Run1.RI2", "Run*.RI2"}, {"a0001.ri2", "A*.RI2"}}) {
    ChannelMaskList::TPresence present = NonePresent();
    int selected = -1;
    const auto choices =
        ChannelMaskList::RebuildChannelChoices(Masks, present, {file}, selected, QString());
    EXPECT_EQ(choices.Items, QStringList({QString(mask) + "Ref", QString(mask) + "Sam"})) << file;
    EXPECT_EQ(choices.ItemIndex, 1);
    EXPECT_EQ(selected, Masks.indexOf(mask));
    EXPECT_EQ(present[selected], 1);
    EXPECT_EQ(std::count(present.begin(), present.end(), 1), 1);
  }
}

TEST_F(ChannelMaskListTest, RebuildKeepsTheRememberedChannelAndItsSector) {
  const QStringList entries = {"00001.RA1", "00001.ri1", "00001.IP2"};
  ChannelMaskList::TPresence present = NonePresent();
  int selected = Masks.indexOf("0*.RI1");
  auto choices =
      ChannelMaskList::RebuildChannelChoices(Masks, present, entries, selected, "0*.RI1Ref");
  // The items follow mask order: IP2 comes before RA1 because the IP type block comes first, and
  // RI1 is split into Ref and Sam.
  EXPECT_EQ(choices.Items, QStringList({"0*.IP2", "0*.RA1", "0*.RI1Ref", "0*.RI1Sam"}));
  // The remembered item "0*.RI1Ref" picks index 2, although Sam is the default for an RI channel.
  EXPECT_EQ(choices.ItemIndex, 2);
  EXPECT_EQ(selected, Masks.indexOf("0*.RI1"));
  // Nothing remembered: the first present channel.
  selected = -1;
  choices = ChannelMaskList::RebuildChannelChoices(Masks, present, entries, selected, QString());
  EXPECT_EQ(choices.ItemIndex, 0);
  EXPECT_EQ(selected, Masks.indexOf("0*.IP2"));
}

// Gives true only for a matching file whose mask flag is still 0. Non-scan files and flagged
// channels give false.
TEST_F(ChannelMaskListTest, QuickTestSeesOnlyChannelsWithoutAFlag) {
  ChannelMaskList::TPresence present = NonePresent();
  EXPECT_FALSE(ChannelMaskList::NewChannelAppeared(Masks, present, {"notes.txt"}));
  EXPECT_TRUE(ChannelMaskList::NewChannelAppeared(Masks, present, {"00001.ra1"}));
  present[Masks.indexOf("0*.RA1")] = 1;
  EXPECT_FALSE(ChannelMaskList::NewChannelAppeared(Masks, present, {"00001.ra1", "00002.RA1"}));
  // A channel that disappeared is no news either.
  EXPECT_FALSE(ChannelMaskList::NewChannelAppeared(Masks, present, {}));
  // "B7.fi3" maps to "B*.FI3", which has no flag, so it counts as new although RA1 does not.
  EXPECT_TRUE(ChannelMaskList::NewChannelAppeared(Masks, present, {"00001.ra1", "B7.fi3"}));
}

TEST_F(ChannelMaskListTest, ItemsLeadBackToTheirMask) {
  EXPECT_EQ(ChannelMaskList::MaskIndexOfItem(Masks, "B*.RA3"), Masks.indexOf("B*.RA3"));
  EXPECT_EQ(ChannelMaskList::MaskIndexOfItem(Masks, "B*.RI3Sam"), Masks.indexOf("B*.RI3"));
  // Only RI items carry the Ref or Sam suffix, so an RA item with "Sam" maps to no mask.
  EXPECT_EQ(ChannelMaskList::MaskIndexOfItem(Masks, "B*.RA3Sam"), -1);
  // The type letters are taken from the extension, so the sector mask of the Run prefix gives
  // "IP".
  EXPECT_EQ(ChannelMaskList::TypeLetters("Run*.IPS"), "IP");
}

}  // namespace
