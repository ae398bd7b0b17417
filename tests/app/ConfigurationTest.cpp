/*
 * Checks a configuration store that keeps changes in memory and writes them at the next flush
 * timer tick, or when it closes. It leaves a user's comments, order, line ends and single-byte
 * characters as they are. A file it cannot read is reported once and never overwritten, and a
 * write error is reported once and retried. The tests also cover the default file name, the first
 * instance, and the editor dialog's OK and Cancel. Every user message goes through the fixture's
 * recorder, so the tests can count them.
 */
#include "app/Configuration.h"

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QFileInfo>
#include <QPlainTextEdit>
#include <QTimer>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "app/ConfigEdit.h"
#include "app/TMemIniFile.h"
#include "platform/Exception.h"
#include "tests/support/ModalScript.h"
#include "tests/support/TestSupport.h"

namespace fs = std::filesystem;

namespace {

// Reads in binary, so CR-LF line ends and bytes that are not UTF-8 are compared exactly as stored.
std::string ReadFile(const fs::path& Path) {
  std::ifstream in(Path, std::ios::binary);
  std::ostringstream text;
  text << in.rdbuf();
  return text.str();
}

class ConfigurationTest : public ::testing::Test {
 protected:
  // Each test gets an empty folder. File is where the store is expected to put the name passed to
  // Open, plus ".cfg".
  void SetUp() override {
    Dir = FreshTestDir("config");
    File = Dir / "korvale.cfg";
  }
  std::unique_ptr<Configuration> Open() {
    return std::make_unique<Configuration>(nullptr, "korvale",
                                           QString::fromStdString(Dir.string()));
  }

  fs::path Dir;
  fs::path File;
  // Collects each message shown during the test. Most tests expect none, or exactly one.
  MessageRecorder Messages;
};

TEST_F(ConfigurationTest, AChangeReachesTheFileAtTheNextTimerTick) {
  auto config = Open();
  EXPECT_EQ(config->FileName(), QString::fromStdString(File.string()));
  EXPECT_FALSE(config->ValueExists("Directory", "LastDirectory"));
  // A tick every 5000 ms, running from construction.
  EXPECT_EQ(config->GetFlushTimer().interval(), 5000);
  EXPECT_TRUE(config->GetFlushTimer().isActive());

  config->WriteString("Directory", "LastDirectory", "/data/runs/");
  EXPECT_TRUE(config->GetDirty());
  // WriteString only marks the store dirty; nothing reaches the disk before a flush.
  EXPECT_FALSE(fs::exists(File));
  config->FlushIfDirty();
  EXPECT_FALSE(config->GetDirty());
  // A file the store creates itself uses "\n" line ends.
  EXPECT_EQ(ReadFile(File), "[Directory]\nLastDirectory=/data/runs/\n");
  EXPECT_TRUE(Messages.Messages().empty());
}

TEST_F(ConfigurationTest, ClosingWritesPendingChangesButNeverCreatesAnEmptyFile) {
  // Opening and closing with no change must not leave a file behind.
  Open().reset();
  EXPECT_FALSE(fs::exists(File));
  auto config = Open();
  config->WriteString("Directory", "LastDirectory", "/x");
  // Destroying the store writes the pending change with no timer tick.
  config.reset();
  EXPECT_EQ(ReadFile(File), "[Directory]\nLastDirectory=/x\n");
}

TEST_F(ConfigurationTest, UserFileKeepsItsCommentsAndOrderThroughAChange) {
  WriteTextFile(File, "; mine\r\n[Z]\r\nb=1\r\na=2\r\n[Directory]\r\nLastDirectory=/old\r\n");
  auto config = Open();
  EXPECT_EQ(config->ReadString("Directory", "LastDirectory", ""), "/old");
  config->WriteString("Directory", "LastDirectory", "/new");
  config->FlushNow();
  // Only the changed value is replaced. The comment, section order, key order and CR-LF ends stay
  // as they were.
  EXPECT_EQ(ReadFile(File), "; mine\r\n[Z]\r\nb=1\r\na=2\r\n[Directory]\r\nLastDirectory=/new\r\n");
}

TEST_F(ConfigurationTest, AWindowsProgramsFileKeepsItsCharactersThroughAChange) {
  // Latin-1 "\xFC" and the Windows euro sign "\x80": the file is not UTF-8.
  WriteTextFile(
      File, "; f\xFCr M\xFCller\r\n[Directory]\r\nLastDirectory=C:\\L\xE4ufe\r\nPrice=\x80\r\n");
  auto config = Open();
  // The file is read as single bytes, so 0xE4 reads back as U+00E4.
  EXPECT_EQ(config->ReadString("Directory", "LastDirectory", ""), "C:\\L\u00e4ufe");
  config->WriteString("Directory", "LastDirectory", "/data/M\u00fcller");
  config->FlushNow();
  EXPECT_EQ(ReadFile(File),
            "; f\xFCr M\xFCller\r\n[Directory]\r\nLastDirectory=/data/M\xFCller\r\nPrice=\x80\r\n");
}

TEST_F(ConfigurationTest, AFileThatCannotBeReadIsNamedWithWhyAtOnceAndNeverReplaced) {
  // Placeholders in the folder's name stay text in the message.
  Dir /= "runs %1 %2 100%";
  fs::create_directories(Dir);
  File = Dir / "korvale.cfg";
  // One byte over the limit is enough for the file to be refused when it is opened.
  const std::string content(TMemIniFile::MaxFileSize + 1, 'x');
  WriteTextFile(File, content);
  auto config = Open();
  ASSERT_EQ(Messages.Messages().size(), 1u) << "told when the file is opened";
  EXPECT_EQ(Messages.Messages()[0], "Cannot read \"" + File.string() +
                                        "\": it is larger than the 4 MB a configuration file may "
                                        "hold.\nKorvale uses its default settings and leaves the "
                                        "configuration file as it is.");
  config->WriteString("Directory", "LastDirectory", "/x");
  config->FlushIfDirty();
  config->FlushIfDirty();
  config.reset();
  // Neither the flushes nor closing may replace the refused file, and no further message follows
  // the first.
  EXPECT_EQ(ReadFile(File), content);
  EXPECT_EQ(Messages.Messages().size(), 1u);
}

TEST_F(ConfigurationTest, AWriteErrorIsReportedOnceAndRetriedLater) {
  // A file where the store's folder should be makes each write fail.
  const fs::path blocker = Dir / "blocker";  // a file where the folder should be
  WriteTextFile(blocker, "");
  Configuration config(nullptr, "korvale", QString::fromStdString(blocker.string()));
  config.WriteString("Directory", "LastDirectory", "/x");
  config.FlushIfDirty();
  config.FlushIfDirty();
  // After a failed write the change is still pending, and the second failure adds no message.
  EXPECT_TRUE(config.GetDirty());
  EXPECT_EQ(Messages.Messages().size(), 1u);

  fs::remove(blocker);
  config.FlushIfDirty();
  EXPECT_FALSE(config.GetDirty());
  // Once the blocker is gone, the next flush creates the folder and the file, still with no new
  // message.
  EXPECT_EQ(ReadFile(blocker / "korvale.cfg"), "[Directory]\nLastDirectory=/x\n");
  EXPECT_EQ(Messages.Messages().size(), 1u);
}

TEST_F(ConfigurationTest, WriteOfATextALineCannotHoldRaisesAndChangesNothing) {
  auto config = Open();
  // A value with a line break could not stay on one line, so WriteString throws before marking
  // anything dirty.
  EXPECT_THROW(config->WriteString("Directory", "LastDirectory", "a\nb"), EConvertError);
  EXPECT_FALSE(config->GetDirty());
}

TEST_F(ConfigurationTest, DefaultsNameTheExecutableAndTheFirstInstanceIsTheProgramOne) {
  // With "0" for both arguments, the file is named after the executable, with ".cfg", in the
  // executable's folder.
  Configuration first(nullptr, "0", "0");
  const QFileInfo exe(QCoreApplication::applicationFilePath());
  EXPECT_EQ(first.FileName(), exe.absolutePath() + "/" + exe.completeBaseName() + ".cfg");
  EXPECT_EQ(Configuration::Instance(), &first);
  {
    auto second = Open();
    // A later instance does not take the place of the first, and destroying it leaves the first in
    // place.
    EXPECT_EQ(Configuration::Instance(), &first);
  }
  EXPECT_EQ(Configuration::Instance(), &first);
}

TEST_F(ConfigurationTest, EditorOkWritesExactlyTheMemoLines) {
  WriteTextFile(File, "[Directory]\nLastDirectory=/old\n");
  auto config = Open();
  ModalScript script;
  script.AnswerForm([](QDialog& dialog) {
    auto& form = dynamic_cast<TConfigEdFrm&>(dialog);
    form.FormShow();
    // FormShow loads the file into the memo without its final line end.
    EXPECT_EQ(form.Memo1->toPlainText(), "[Directory]\nLastDirectory=/old");
    form.Memo1->setPlainText("; new\n[A]\nk=v\n");
    // BitBtn1Click is the OK button; the file then holds exactly the memo's text, and the store is
    // no longer dirty.
    form.BitBtn1Click();
    return form.result();
  });
  EXPECT_TRUE(config->EditFile());
  // The dialog is recognised by a title made from the file name alone.
  EXPECT_EQ(script.Asked().front(), "form: korvale.cfg");
  EXPECT_EQ(ReadFile(File), "; new\n[A]\nk=v\n");
  EXPECT_FALSE(config->GetDirty());
}

TEST_F(ConfigurationTest, EditorCancelLeavesTheFileAlone) {
  WriteTextFile(File, "[Directory]\nLastDirectory=/old\n");
  auto config = Open();
  ModalScript script;
  script.AnswerForm([](QDialog& dialog) {
    auto& form = dynamic_cast<TConfigEdFrm&>(dialog);
    form.Memo1->setPlainText("changed");
    // BitBtn2Click is Cancel: neither the file nor the values in memory take the memo's text.
    form.BitBtn2Click();
    return form.result();
  });
  EXPECT_FALSE(config->EditFile());
  EXPECT_EQ(ReadFile(File), "[Directory]\nLastDirectory=/old\n");
  EXPECT_EQ(config->ReadString("Directory", "LastDirectory", ""), "/old");
}

}  // namespace
