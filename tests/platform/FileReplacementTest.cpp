/*
 * Checks that writing a file by replacement either leaves the target holding the whole new
 * contents or leaves it exactly as it was, with an error message naming the path and the system's
 * cause. Most tests go through the Failure helper, which calls WriteFileReplacing and turns a
 * thrown EFileError into its message, so an empty string means success. Two tests drive
 * FileReplacement's Open, write and Commit directly. Full-disk cases need a FullFileSystem and are
 * skipped when it cannot be mounted, and permission cases run their writes inside an
 * AsUnprivilegedUser scope. After each failure the folder listing is compared to show that no
 * extra file was left beside the target.
 */
#include "platform/FileReplacement.h"

#include "platform/Exception.h"

#include <gtest/gtest.h>

#include <QFile>

#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "tests/support/FullFileSystem.h"
#include "tests/support/TestSupport.h"

namespace {

namespace fs = std::filesystem;

// Goes through the path's string form, so the QString holds the same characters the
// std::filesystem calls in these tests use.
QString Q(const fs::path& Path) {
  return QString::fromStdString(Path.string());
}

// What the program writes: small files (the configuration, a short report)
// and one larger than any buffer a stream library keeps.
const std::string Small = "[Directory]\nLastDirectory=/data/runs\n";
// 65,553 bytes, against 37 for Small; the full-disk test runs both sizes.
const std::string Large(64 * 1024 + 17, 'x');

class FileReplacementTest : public ::testing::Test {
 protected:
  // The message a user sees when writing Content over Target fails.
  static std::string Failure(const fs::path& Target, const std::string& Content,
                             bool Fallback = false) {
    // Only EFileError is caught: any other exception escapes and fails the test instead of being
    // read as a message.
    try {
      WriteFileReplacing(Q(Target), QByteArray::fromStdString(Content), Fallback);
    } catch (const EFileError& e) {
      return e.Message().toStdString();
    }
    return std::string();
  }

  // The tests compare the full listing of this folder, so they rely on it starting empty.
  const fs::path Dir = FreshTestDir("replacement");
};

TEST_F(FileReplacementTest, AFullDiskKeepsTheOldFileByteForByteAndSaysWhy) {
  FullFileSystem disk("full");
  if (!disk.Mounted()) GTEST_SKIP() << disk.Why();
  const fs::path target = disk.Path() / "korvale.cfg";
  WriteTextFile(target, "old contents\n");
  // Filled only after the old file is written, so the target exists with its contents while no
  // room is left.
  disk.Fill();
  for (const std::string* content : {&Small, &Large}) {
    // Tags each failure with 37 or 65553, telling the two sizes apart.
    SCOPED_TRACE(content->size());
    const std::string message = Failure(target, *content);
    EXPECT_EQ(message, "Cannot write \"" + target.string() + "\": No space left on device.");
    EXPECT_EQ(ReadTextFile(target), "old contents\n");
    // The listing holds only the target, so whatever the write created beside it was removed on
    // failure.
    EXPECT_EQ(FileNamesIn(disk.Path()), std::vector<std::string>{"korvale.cfg"})
        << "nothing left over";
  }
  // With room again the same write goes through.
  disk.Free();
  // After Free the same 65,553 bytes fit, showing that the earlier failures came from the full
  // disk alone.
  EXPECT_EQ(Failure(target, Large), "");
  EXPECT_EQ(ReadTextFile(target), Large);
}

// A write whose result nobody checks still cannot empty the file: the
// failure it met is kept until the commit.
TEST_F(FileReplacementTest, AnUncheckedWriteThatFailedIsNotCommitted) {
  FullFileSystem disk("unchecked");
  if (!disk.Mounted()) GTEST_SKIP() << disk.Why();
  const fs::path target = disk.Path() / "chart.kor";
  WriteTextFile(target, "old");
  disk.Fill();
  FileReplacement file(Q(target));
  ASSERT_TRUE(file.Open());
  // The return value is not read here; the failure surfaces only through Commit's false result and
  // Cause.
  file.write("new");
  EXPECT_FALSE(file.Commit());
  // Cause is the bare system text; the message Failure returns wraps it with the quoted path and a
  // final period.
  EXPECT_EQ(file.Cause(), "No space left on device");
  EXPECT_EQ(ReadTextFile(target), "old");
}

TEST_F(FileReplacementTest, WhatCannotBeReplacedIsRefusedAndStaysAsItWas) {
  const fs::path fifo = Dir / "pipe.txt";
  ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
  EXPECT_EQ(Failure(fifo, Small),
            "Cannot write \"" + fifo.string() + "\": it is a FIFO, not a regular file.");
  // The refusal left the FIFO in place rather than putting a regular file at its name.
  EXPECT_TRUE(fs::is_fifo(fifo));

  const fs::path folder = Dir / "folder.txt";
  fs::create_directory(folder);
  EXPECT_NE(Failure(folder, Small).find("it is a folder, not a regular file"), std::string::npos);

  // The parent folder does not exist, so the message carries the system's text for a missing path.
  const fs::path missing = Dir / "no such folder" / "a.txt";
  EXPECT_EQ(Failure(missing, Small),
            "Cannot write \"" + missing.string() + "\": No such file or directory.");

  const fs::path loop = Dir / "loop";
  // The link names itself, so resolving it loops; the check after it shows the link itself was not
  // replaced either.
  fs::create_symlink("loop", loop);
  EXPECT_NE(Failure(loop, Small).find("Too many levels of symbolic links"), std::string::npos);
  EXPECT_TRUE(fs::is_symlink(loop));
  // None of the four refusals left a temporary file behind.
  EXPECT_EQ(FileNamesIn(Dir), (std::vector<std::string>{"folder.txt", "loop", "pipe.txt"}));
}

TEST_F(FileReplacementTest, AReplacedFileKeepsItsPermissionsAndItsLinks) {
  const fs::path real = Dir / "real.rtf";
  WriteTextFile(real, "old");
  // Mode 0640, which must survive the replacement.
  fs::permissions(real, fs::perms::owner_read | fs::perms::owner_write | fs::perms::group_read);
  const fs::path link = Dir / "report.rtf";
  fs::create_symlink("real.rtf", link);
  // Written through the link, the new contents land in real.rtf, which is where the read below
  // looks.
  EXPECT_EQ(Failure(link, Small), "");
  EXPECT_TRUE(fs::is_symlink(link)) << "the link stays a link";
  EXPECT_EQ(ReadTextFile(real), Small);
  // Masking with perms::all drops the bits that are not permissions before comparing with 0640.
  EXPECT_EQ(fs::status(real).permissions() & fs::perms::all,
            fs::perms::owner_read | fs::perms::owner_write | fs::perms::group_read);
  EXPECT_EQ(FileNamesIn(Dir), (std::vector<std::string>{"real.rtf", "report.rtf"}));
}

// Permissions are checked as a user meets them (root passes every check).
TEST_F(FileReplacementTest, AFolderTheUserMayNotWriteInIsSaidWithTheFile) {
  const fs::path target = Dir / "result.txt";
  WriteTextFile(target, "old");
  // The folder becomes 0755 and the file 0777, so an unprivileged user may rewrite the file but
  // may not create anything beside it.
  fs::permissions(Dir, fs::perms::owner_all | fs::perms::group_read | fs::perms::group_exec |
                           fs::perms::others_read | fs::perms::others_exec);
  fs::permissions(target, fs::perms::all);
  std::string refused, inPlace;
  {
    // The scope holds only the two writes; the reads and permission changes after it run as the
    // test's usual user.
    AsUnprivilegedUser user;
    refused = Failure(target, Small);
    // The configuration may still rewrite its file where it may not create
    // one beside it.
    inPlace = Failure(target, Small, true);
  }
  EXPECT_EQ(refused, "Cannot write \"" + target.string() + "\": Permission denied.");
  EXPECT_EQ(inPlace, "");
  EXPECT_EQ(ReadTextFile(target), Small);

  // Now the reverse: a read-only file (0444) in a folder open to all. Being able to create files
  // beside it does not let the write replace it.
  fs::permissions(target, fs::perms::owner_read | fs::perms::group_read | fs::perms::others_read);
  fs::permissions(Dir, fs::perms::all);
  std::string protectedFile;
  {
    AsUnprivilegedUser user;
    protectedFile = Failure(target, "new");
  }
  EXPECT_EQ(protectedFile, "Cannot write \"" + target.string() + "\": Permission denied.");
  EXPECT_EQ(ReadTextFile(target), Small);
}

// Rewritten in place, the room for the new contents is claimed first: a
// full disk without it keeps the old contents whole.
TEST_F(FileReplacementTest, ARewriteInPlaceOnAFullDiskKeepsTheOldContents) {
  FullFileSystem disk("inplace");
  if (!disk.Mounted()) GTEST_SKIP() << disk.Why();
  const fs::path target = disk.Path() / "korvale.cfg";
  WriteTextFile(target, Small);
  // 0777 on the file and 0755 on its folder below leave only the in-place route open to the
  // unprivileged user.
  fs::permissions(target, fs::perms::all);
  disk.Fill();
  fs::permissions(disk.Path(), fs::perms::owner_all | fs::perms::group_read |
                                   fs::perms::group_exec | fs::perms::others_read |
                                   fs::perms::others_exec);
  std::string grown, shrunk;
  {
    AsUnprivilegedUser user;
    grown = Failure(target, Large, true);
    shrunk = Failure(target, "[Directory]\n", true);  // fits in the room it has
  }
  EXPECT_EQ(grown, "Cannot write \"" + target.string() + "\": No space left on device.");
  EXPECT_EQ(shrunk, "");
  // The shrunk write replaced all 37 bytes with 12, so nothing of the longer old contents is left
  // past the new end.
  EXPECT_EQ(ReadTextFile(target), "[Directory]\n");
}

TEST_F(FileReplacementTest, ACancelledOrFailedWriterLeavesNothingBehind) {
  const fs::path target = Dir / "export.csv";
  WriteTextFile(target, "old");
  {
    // Destroyed at the end of the block without Commit, the writer must discard its half-written
    // data.
    FileReplacement file(Q(target));
    ASSERT_TRUE(file.Open());
    file.write("half");
  }  // never committed
  // The overload taking a writer callable: the EFileError thrown inside it escapes
  // WriteFileReplacing, and nothing is committed.
  EXPECT_THROW(WriteFileReplacing(Q(target),
                                  [](QIODevice& File) {
                                    File.write("half");
                                    throw EFileError(QStringLiteral("the writer gave up"));
                                  }),
               EFileError);
  EXPECT_EQ(ReadTextFile(target), "old");
  EXPECT_EQ(FileNamesIn(Dir), std::vector<std::string>{"export.csv"});
}

}  // namespace
