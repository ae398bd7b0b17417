#include "app/SubdirectoryWalk.h"

#include <gtest/gtest.h>

#include <dirent.h>
#include <fcntl.h>
#include <limits.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <functional>
#include <map>
#include <string>

#include "platform/FileSystemName.h"
#include "tests/support/TestSupport.h"

namespace fs = std::filesystem;
using SubdirectoryWalk::CollectSubdirectories;
using SubdirectoryWalk::TEntries;
using SubdirectoryWalk::TListing;

namespace {

// Removes the folder Name below the folder open as Parent, and all in it,
// by descriptors: a path past the system's limit cannot be named whole.
void RemoveTreeAt(int Parent, const char* Name) {
  const int descriptor = ::openat(Parent, Name, O_RDONLY | O_DIRECTORY | O_NOFOLLOW);
  if (descriptor >= 0) {
    DIR* dir = ::fdopendir(descriptor);
    while (const dirent* entry = ::readdir(dir)) {
      const std::string name = entry->d_name;
      if (name == "." || name == "..") continue;
      if (entry->d_type == DT_DIR)
        RemoveTreeAt(::dirfd(dir), name.c_str());
      else
        ::unlinkat(::dirfd(dir), name.c_str(), 0);
    }
    ::closedir(dir);
  }
  ::unlinkat(Parent, Name, AT_REMOVEDIR);
}

// Folders of 250-byte names nested Depth deep below Base, made with the
// *at calls, so their paths can pass the limit of what the system opens;
// removed with the object.
class DeepFolders {
 public:
  DeepFolders(const fs::path& Base, int Depth) : FBase(Base) {
    int descriptor = ::open(Base.c_str(), O_RDONLY | O_DIRECTORY);
    std::string path = Base.string();
    for (int level = 0; level < Depth; ++level) {
      const std::string name(250, static_cast<char>('a' + level % 26));
      EXPECT_EQ(::mkdirat(descriptor, name.c_str(), 0755), 0);
      const int inner = ::openat(descriptor, name.c_str(), O_RDONLY | O_DIRECTORY);
      ::close(descriptor);
      descriptor = inner;
      path += "/" + name;
      Paths.push_back(path + "/");
    }
    ::close(descriptor);
  }
  ~DeepFolders() {
    const int base = ::open(FBase.c_str(), O_RDONLY | O_DIRECTORY);
    RemoveTreeAt(base, std::string(250, 'a').c_str());
    ::close(base);
  }
  DeepFolders(const DeepFolders&) = delete;
  DeepFolders& operator=(const DeepFolders&) = delete;

  std::vector<std::string> Paths;  // each level's, with a trailing "/"

 private:
  fs::path FBase;
};

class SubdirectoryWalkTest : public ::testing::Test {
 protected:
  void SetUp() override { Root = FreshTestDir("walk"); }
  void TearDown() override {
    // A folder made unreadable must be readable again for the next clean-up.
    std::error_code error;
    for (const fs::path& p : Locked) fs::permissions(p, fs::perms::owner_all, error);
  }
  QString R() const { return QString::fromStdString(Root.string()) + "/"; }
  // A path of the file system, held as the walk holds paths.
  static QString Held(const std::string& Bytes) {
    return FileSystemName::FromBytes(QByteArray::fromStdString(Bytes));
  }
  static std::string Bytes(const QString& Path) {
    return FileSystemName::ToBytes(Path).toStdString();
  }
  // A file system made of Tree (directory -> entries); a directory not in
  // it cannot be read.
  static SubdirectoryWalk::TReadDirectory StandIn(const std::map<QString, TEntries>& Tree) {
    return [Tree](const QString& Dir) {
      TListing listing;
      const auto it = Tree.find(Dir);
      if (it == Tree.end()) {
        listing.Cause = "Permission denied";
        return listing;
      }
      listing.Read = true;
      listing.Entries = it->second;
      return listing;
    };
  }
  static bool IsRa1(const QString& Name) { return Name.endsWith(QStringLiteral(".RA1")); }

  fs::path Root;
  std::vector<fs::path> Locked;
};

TEST_F(SubdirectoryWalkTest, DirectoryComesBeforeItsSubdirectoriesAndEveryPathEndsWithADelimiter) {
  fs::create_directories(Root / "run1" / "Cell1" / "Absorbance");
  fs::create_directories(Root / "run2");
  WriteTextFile(Root / "run2" / "00001.RA1", "");
  QStringList list;
  ASSERT_TRUE(CollectSubdirectories(R(), list));
  ASSERT_EQ(list.size(), 4);
  const qsizetype run1 = list.indexOf(R() + "run1/");
  const qsizetype cell = list.indexOf(R() + "run1/Cell1/");
  const qsizetype absorbance = list.indexOf(R() + "run1/Cell1/Absorbance/");
  ASSERT_GE(run1, 0);
  EXPECT_EQ(cell, run1 + 1);
  EXPECT_EQ(absorbance, run1 + 2);
  EXPECT_TRUE(list.contains(R() + "run2/"));
}

TEST_F(SubdirectoryWalkTest, ALinkIsListedButNeverEnteredSoALoopEnds) {
  fs::create_directories(Root / "a" / "b");
  fs::create_directory_symlink(Root, Root / "a" / "b" / "up");
  fs::create_directory_symlink(Root / "a", Root / "again");
  QStringList list;
  ASSERT_TRUE(CollectSubdirectories(R(), list));
  list.sort();
  EXPECT_EQ(list, QStringList({R() + "a/", R() + "a/b/", R() + "a/b/up/", R() + "again/"}));
}

TEST_F(SubdirectoryWalkTest, AnUnreadableSubdirectoryIsLeftOutAndItsSiblingsAreWalked) {
  // A stand-in file system: root holds locked/ (unreadable) and open/ with
  // inner/; works whatever the user's rights (root reads every folder).
  const auto read = StandIn({{"/r/", {{"locked", true}, {"open", true}, {"file.RA1"}}},
                             {"/r/open/", {{"inner", true}}},
                             {"/r/open/inner/", {}}});
  QStringList list = {"/earlier/"};
  std::vector<SubdirectoryWalk::TLeftOut> leftOut;
  ASSERT_TRUE(CollectSubdirectories("/r/", list, read, &leftOut));
  EXPECT_EQ(list, QStringList({"/earlier/", "/r/open/", "/r/open/inner/"}));
  ASSERT_EQ(leftOut.size(), 1u);
  EXPECT_EQ(leftOut[0].Path, "/r/locked/");
  EXPECT_EQ(leftOut[0].Cause, "Permission denied");
  EXPECT_FALSE(CollectSubdirectories("/r/missing/", list, read));
  EXPECT_EQ(list.size(), 3);
}

TEST_F(SubdirectoryWalkTest, RealUnreadableFolderIsSkipped) {
  fs::create_directories(Root / "locked" / "hidden");
  fs::create_directories(Root / "open");
  fs::permissions(Root / "locked", fs::perms::none);
  Locked.push_back(Root / "locked");
  QStringList list;
  {
    AsUnprivilegedUser user;
    ASSERT_TRUE(CollectSubdirectories(R(), list));
  }
  EXPECT_EQ(list, QStringList({R() + "open/"}));
}

// Folders and files named on another system may hold bytes that are no
// UTF-8: they are walked, their scan files seen, and their paths give the
// same bytes back to open them.
TEST_F(SubdirectoryWalkTest, NamesThatAreNotUtf8AreWalkedAndKeptAsTheirBytes) {
  const std::string run = Root.string() + "/run\xFF";
  const std::string cell = run + "/Cell\xC3\x28";
  fs::create_directories(cell);
  WriteTextFile(run + "/00004\xFE.RA1", "");
  WriteTextFile(cell + "/notes.txt", "");
  SubdirectoryWalk::TWalk walk(Held(Root.string() + "/"), IsRa1);
  while (walk.Step(1)) {
  }
  ASSERT_TRUE(walk.RootRead());
  EXPECT_TRUE(walk.LeftOut().empty());
  ASSERT_EQ(walk.Found().size(), 2u);
  EXPECT_EQ(Bytes(walk.Found()[0].Path), run + "/");
  EXPECT_TRUE(walk.Found()[0].HoldsScanFiles);
  EXPECT_EQ(Bytes(walk.Found()[1].Path), cell + "/");
  EXPECT_FALSE(walk.Found()[1].HoldsScanFiles);

  const TListing listing = SubdirectoryWalk::ReadDirectory(walk.Found()[0].Path);
  ASSERT_TRUE(listing.Read);
  std::map<std::string, bool> regular;
  for (const SubdirectoryWalk::TEntry& entry : listing.Entries)
    regular[Bytes(entry.Name)] = entry.IsRegularFile;
  EXPECT_EQ(regular,
            (std::map<std::string, bool>{{"00004\xFE.RA1", true}, {"Cell\xC3\x28", false}}));
}

// What the walk cannot enter is named with the reason, whatever the
// reason, and the walk goes on beside it.
TEST_F(SubdirectoryWalkTest, WhatCannotBeEnteredIsNamedWithItsCauseAndTheWalkGoesOn) {
  fs::create_directories(Root / "locked" / "inside");
  fs::create_directories(Root / "open" / "inner");
  fs::permissions(Root / "locked", fs::perms::none);
  Locked.push_back(Root / "locked");
  const DeepFolders deep(Root, 18);
  // The first level whose path, with its trailing "/", the system cannot open.
  size_t tooLong = 0;
  while (deep.Paths[tooLong].size() < PATH_MAX) ++tooLong;
  ASSERT_LT(tooLong + 1, deep.Paths.size());

  SubdirectoryWalk::TWalk walk(R());
  {
    AsUnprivilegedUser user;
    while (walk.Step(4)) {
    }
  }
  std::map<std::string, QString> leftOut;
  for (const SubdirectoryWalk::TLeftOut& folder : walk.LeftOut())
    leftOut[Bytes(folder.Path)] = folder.Cause;
  const std::string longPath = deep.Paths[tooLong];
  EXPECT_EQ(leftOut, (std::map<std::string, QString>{
                         {R().toStdString() + "locked/", "Permission denied"},
                         {longPath, QStringLiteral("its path is %1 bytes long, more than the "
                                                   "4095 bytes a path may have")
                                        .arg(longPath.size())}}));
  std::vector<std::string> found;
  for (const SubdirectoryWalk::TWalk::TFound& folder : walk.Found())
    found.push_back(Bytes(folder.Path));
  std::vector<std::string> expected(deep.Paths.begin(), deep.Paths.begin() + tooLong);
  expected.push_back(R().toStdString() + "open/");
  expected.push_back(R().toStdString() + "open/inner/");
  std::sort(found.begin(), found.end());
  std::sort(expected.begin(), expected.end());
  EXPECT_EQ(found, expected);
}

// The walk done a few directories at a time ends as the walk done at once:
// a step reads no more directories than asked (a link, never read, costs
// none), and the order stays depth first.
TEST_F(SubdirectoryWalkTest, StepsReadAtMostWhatIsAskedAndEndAsAWholeWalk) {
  const auto read = StandIn({{"/r/", {{"a", true}, {"b", true}, {"up", true, true}, {"x.RA1"}}},
                             {"/r/a/", {{"a1", true}, {"a2", true}, {"00001.RA1"}}},
                             {"/r/a/a1/", {{"00002.RA1"}}},
                             {"/r/a/a2/", {{"notes.txt"}}},
                             {"/r/b/", {}}});
  QStringList whole;
  ASSERT_TRUE(CollectSubdirectories("/r/", whole, read));

  SubdirectoryWalk::TWalk walk("/r/", IsRa1, read);
  EXPECT_EQ(walk.DirectoriesRead(), 0);
  const std::vector<int> readAfterEachStep = {2, 4, 5};
  for (const int expected : readAfterEachStep) {
    walk.Step(2);
    EXPECT_EQ(walk.DirectoriesRead(), expected);
  }
  EXPECT_TRUE(walk.Done());
  EXPECT_FALSE(walk.Step(2));
  EXPECT_TRUE(walk.RootHoldsScanFiles());
  QStringList stepped;
  QStringList holding;
  for (const SubdirectoryWalk::TWalk::TFound& found : walk.Found()) {
    stepped.append(found.Path);
    if (found.HoldsScanFiles) holding.append(found.Path);
  }
  EXPECT_EQ(stepped, whole);
  EXPECT_EQ(stepped, QStringList({"/r/a/", "/r/a/a1/", "/r/a/a2/", "/r/b/", "/r/up/"}));
  EXPECT_EQ(holding, QStringList({"/r/a/", "/r/a/a1/"}));
}

}  // namespace
