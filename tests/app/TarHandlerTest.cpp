/*
 * Drives the tar.gz extraction form through its open button, with file dialogs answered by a
 * ModalScript, and checks the lines the form appends to its memo and the files left on disk. Each
 * test owns a fresh form and folder, and each click takes the next queued answer, so the clicks
 * must match the answers.
 */
#include "app/TarHandler.h"

#include <gtest/gtest.h>

#include <QPlainTextEdit>

#include <filesystem>

#include "platform/FileSystemName.h"
#include "tests/app/ArchiveBuilder.h"
#include "tests/support/ModalScript.h"
#include "tests/support/TestSupport.h"

namespace fs = std::filesystem;

namespace {

class TarHandlerTest : public ::testing::Test {
 protected:
  // Splits the whole memo on newlines, so each appended log line is one entry; an empty memo gives
  // a single empty entry.
  QStringList LogLines() const { return Form.Memo1->toPlainText().split(u'\n'); }

  TTarFrm Form{nullptr};
};

TEST_F(TarHandlerTest, OpenFileUnpacksTheChosenArchiveAndLogsEachOne) {
  const fs::path dir = FreshTestDir("tarfrm");
  const QString good = QString::fromStdString((dir / "run7.tar.gz").string());
  const QString bad = QString::fromStdString((dir / "bad.tar.gz").string());
  // The member's scan text decides where it lands: unpacking run7.tar.gz puts a.RA2 under
  // run7/Cell2/Absorbance/280, as checked at the end.
  WriteTextFile(
      dir / "run7.tar.gz",
      archive::Gzip(archive::Member("a.RA2", archive::ScanText('R', 2, 280, 3)) + archive::End()));
  WriteTextFile(dir / "bad.tar.gz", "not gzip");
  EXPECT_EQ(Form.windowTitle(), "Extract files from Beckman tar.gz");
  EXPECT_TRUE(Form.Memo1->toPlainText().isEmpty());

  // Three answers for three clicks: the cancelled dialog in the middle adds no log line, while the
  // file that is not gzip adds two.
  ModalScript script;
  script.AnswerFile(true, good);
  script.AnswerFile(false);
  script.AnswerFile(true, bad);
  Form.BitBtn1Click();
  Form.BitBtn1Click();
  Form.BitBtn1Click();
  EXPECT_EQ(LogLines(), QStringList({"Expanded 1 files from " + good, bad + " is not a tar.gz file",
                                     "Failed handle tar.gz file"}));
  EXPECT_TRUE(fs::exists(dir / "run7/Cell2/Absorbance/280/a.RA2"));
}

TEST_F(TarHandlerTest, MembersThatAreNotWrittenAreNamedBeforeTheFailure) {
  const fs::path dir = FreshTestDir("tarfrm");
  const QString path = QString::fromStdString((dir / "run8.tar.gz").string());
  WriteTextFile(dir / "run8.tar.gz", archive::Gzip(archive::Member("a.txt", "a") +
                                                   archive::Member("b.txt", "b") + archive::End()));
  fs::create_directories(dir / "run8");
  // b.txt already exists as a link to a file outside run8, so unpacking must refuse it rather than
  // write through it; a.txt is still written, hence "only 1 files".
  fs::create_symlink(dir / "elsewhere.txt", dir / "run8/b.txt");

  ModalScript script;
  script.AnswerFile(true, path);
  Form.BitBtn1Click();
  const QString link = QString::fromStdString((dir / "run8/b.txt").string());
  EXPECT_EQ(LogLines(),
            QStringList({link + " is a symbolic link; b.txt was not written",
                         "Unpacked only 1 files from " + path, "Failed handle tar.gz file"}));
  // Writing through the link would have created this file.
  EXPECT_FALSE(fs::exists(dir / "elsewhere.txt"));
}

// An archive named on another system, with a byte in its name that is no
// UTF-8, is opened by its own bytes and unpacked into a folder of the same
// bytes; the log shows the byte as U+FFFD.
TEST_F(TarHandlerTest, AnArchiveNamedInBytesThatAreNotUtf8IsUnpackedBesideItself) {
  const fs::path dir = FreshTestDir("tarfrm");
  const std::string archive = dir.string() + "/run\xFF.tar.gz";
  WriteTextFile(archive, archive::Gzip(archive::Member("a.RA2", archive::ScanText('R', 2, 280, 3)) +
                                       archive::End()));
  ModalScript script;
  script.AnswerFile(true, FileSystemName::FromBytes(QByteArray::fromStdString(archive)));
  Form.BitBtn1Click();
  EXPECT_EQ(LogLines(),
            QStringList({"Expanded 1 files from " + QString::fromStdString(dir.string()) + "/run" +
                         QChar(0xFFFD) + ".tar.gz"}));
  EXPECT_TRUE(fs::exists(dir.string() + "/run\xFF/Cell2/Absorbance/280/a.RA2"));
}

}  // namespace
