/*
 * Tests for Recomposer, which rewrites the interference scan files of a data folder into another
 * folder, taking the start of each line from a paradigm file. Each test gets a fresh root holding
 * a "data" folder, an "out" folder and a four-line paradigm. The data folder is set on the
 * Recomposer, but the output folder is not, so each test sets it itself. A run needs both a
 * paradigm that was read and an output folder that was accepted. The tests cover the line merge, a
 * whole folder run, how the output folder is checked, runs that stop early, and file loading.
 */
#include "app/Recomposer.h"

#include <gtest/gtest.h>

#include <sys/stat.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "tests/support/FifoRescue.h"
#include "tests/support/TestSupport.h"

namespace fs = std::filesystem;

namespace {

std::string ReadFile(const fs::path& Path) {
  std::ifstream in(Path, std::ios::binary);
  std::ostringstream text;
  text << in.rdbuf();
  return text.str();
}

// Text() of the result joins lines with CR LF, so "\n" in the input comes back as "\r\n" in the
// expectations.
TStringList Lines(const QString& Text) {
  TStringList list;
  list.SetText(Text);
  return list;
}

class RecomposerTest : public ::testing::Test {
 protected:
  // The paradigm's first line carries the cm/pixel value 0.00077. Its last two lines each begin
  // with ten letters, so a merged line shows which paradigm line it came from.
  void SetUp() override {
    Root = FreshTestDir("recompose");
    Data = Root / "data";
    Out = Root / "out";
    fs::create_directories(Data);
    fs::create_directories(Out);
    WriteTextFile(
        Root / "paradigm.ip1",
        "cm/pixel:  0.00077, Paradigm\r\nP 1 20.0\r\nAAAAAAAAAA-rest\r\nBBBBBBBBBB-rest\r\n");
    R.SetDataDirectory(Q(Data));
  }
  static QString Q(const fs::path& Path) { return QString::fromStdString(Path.string()); }

  fs::path Root, Data, Out;
  Recomposer R;
};

// The first line takes the paradigm's text before the comma ("Para") and the data's text from the
// comma on (", title"). The short data line "short" has no tenth character, so only the paradigm's
// ten characters remain.
TEST_F(RecomposerTest, LinesTakeTheParadigmStartAndTheDataRest) {
  const TStringList paradigm = Lines("Para title, x\nline2\n0123456789abc\nABCDEFGHIJKLMN\n");
  TStringList data = Lines("Data, title\nkept\nxxxxxxxxxYyyy\nshort\n");
  ASSERT_TRUE(Recomposer::RecomposeLines(paradigm, data));
  // Character 10 of a data line appears after the paradigm's ten.
  EXPECT_EQ(data.Text(), "Para, title\r\nkept\r\n0123456789Yyyy\r\nABCDEFGHIJ\r\n");

  // A first line of 300 characters with no comma is cut to 255.
  TStringList noComma = Lines(QString(300, u'z') + "\n");
  ASSERT_TRUE(Recomposer::RecomposeLines(paradigm, noComma));
  EXPECT_EQ(noComma[0], QString(255, u'z'));

  // Five data lines against a four-line paradigm fail, and the data list is left as it was. An
  // empty paradigm fails too.
  TStringList longer = Lines("a\nb\nc\nd\ne\n");
  EXPECT_FALSE(Recomposer::RecomposeLines(paradigm, longer));
  EXPECT_EQ(longer[2], "c");
  EXPECT_FALSE(Recomposer::RecomposeLines(TStringList(), data));
}

// Only files whose extension starts with IP, in either case, are rewritten, and they are handled
// in name order. For 00001.IP3 the count is 25 + 7 = 32 bytes. Its data line "123456789-2nd" keeps
// "-2nd" behind "AAAAAAAAAA". The source files stay untouched.
TEST_F(RecomposerTest, EveryInterferenceFileIsRewrittenUnderItsNameElsewhere) {
  WriteTextFile(Data / "00002.ip1", "cm/pixel:  0.00099, two\r\nP 1 x\r\n123456789-2nd\r\n");
  WriteTextFile(Data / "00001.IP3", "cm/pixel:  0.00099, one\r\nP 3 x\r\n");
  WriteTextFile(Data / "00001.RA1", "not interference\r\n");
  ASSERT_TRUE(R.ReadParadigm(Q(Root / "paradigm.ip1")));
  ASSERT_TRUE(R.SetOutputDirectory(Q(Out)));
  QStringList shown;
  EXPECT_EQ(R.Recompose([&](const QString& s) { shown << s; }), "2 files processed.");
  EXPECT_EQ(shown, QStringList({"32 bytes read and being processed for file 1",
                                "47 bytes read and being processed for file 2"}));
  EXPECT_EQ(ReadFile(Out / "00001.IP3"), "cm/pixel:  0.00077, one\r\nP 3 x\r\n");
  EXPECT_EQ(ReadFile(Out / "00002.ip1"), "cm/pixel:  0.00077, two\r\nP 1 x\r\nAAAAAAAAAA-2nd\r\n");
  EXPECT_FALSE(fs::exists(Out / "00001.RA1"));
  EXPECT_EQ(ReadFile(Data / "00002.ip1"), "cm/pixel:  0.00099, two\r\nP 1 x\r\n123456789-2nd\r\n");
}

// Each form names the data folder itself: a trailing slash, "/.", or a detour through "out/..".
// Each is refused, and the output stays empty, which disables recomposing. A symlink to the data
// folder is refused as well.
TEST_F(RecomposerTest, OutputMustBeAnotherFolderHoweverItIsWritten) {
  ASSERT_TRUE(R.ReadParadigm(Q(Root / "paradigm.ip1")));
  for (const fs::path& same :
       {Data, fs::path(Data.string() + "/"), Data / ".", Out / ".." / "data"}) {
    EXPECT_FALSE(R.SetOutputDirectory(Q(same))) << same;
    EXPECT_FALSE(R.RecomposeEnabled());
    EXPECT_TRUE(R.GetOutputDirectory().isEmpty());
  }
  fs::create_directory_symlink(Data, Root / "link");
  EXPECT_FALSE(R.SetOutputDirectory(Q(Root / "link")));
  EXPECT_TRUE(R.SetOutputDirectory(Q(Out)));
  EXPECT_TRUE(R.RecomposeEnabled());
}

// 00002 has five data lines against the paradigm's four, so the run writes 00001, then stops and
// names 00002. Nothing after it is written.
TEST_F(RecomposerTest, ARunStopsAtAFileItCannotHandleAndNamesIt) {
  WriteTextFile(Data / "00001.IP1", "Data, a\r\nP\r\n1234567890\r\n");
  WriteTextFile(Data / "00002.IP1", "Data, b\r\nP\r\n1\r\n2\r\n3\r\n");
  WriteTextFile(Data / "00003.IP1", "Data, c\r\n");
  ASSERT_TRUE(R.ReadParadigm(Q(Root / "paradigm.ip1")));
  ASSERT_TRUE(R.SetOutputDirectory(Q(Out)));
  EXPECT_EQ(R.Recompose(nullptr),
            Q(Data / "00002.IP1") + " has more lines than the paradigm; stopped there");
  EXPECT_TRUE(fs::exists(Out / "00001.IP1"));
  EXPECT_FALSE(fs::exists(Out / "00002.IP1"));
  EXPECT_FALSE(fs::exists(Out / "00003.IP1"));

  fs::remove(Data / "00002.IP1");
  fs::create_directory(Out / "00003.IP1");  // nothing can be written there
  // Once 00002 is removed, the run reaches 00003. A folder under that name in the output cannot be
  // replaced, so the run stops there too.
  EXPECT_EQ(R.Recompose(nullptr), "Cannot write \"" + Q(Out / "00003.IP1") +
                                      "\": it is a folder, not a regular file. Stopped there.");

  // An empty paradigm is refused, which disables recomposing, and the reason is kept for
  // GetParadigmProblem.
  WriteTextFile(Root / "empty", "");
  EXPECT_FALSE(R.ReadParadigm(Q(Root / "empty")));
  EXPECT_FALSE(R.RecomposeEnabled());
  EXPECT_EQ(R.GetParadigmProblem(), "Cannot read \"" + Q(Root / "empty") + "\": it is empty.");
}

// On failure the call returns -1, puts the system's error text into the optional cause, and leaves
// the list unchanged.
TEST_F(RecomposerTest, LoadTextFileToListReportsUnreadableFilesAndKeepsTheList) {
  TStringList list = Lines("old\n");
  QString cause;
  EXPECT_EQ(Recomposer::LoadTextFileToList(Q(Root / "absent"), list, &cause), -1);
  EXPECT_EQ(cause, "No such file or directory");
  // A FIFO as the paradigm or a data file is refused at once, never waited on.
  ASSERT_EQ(::mkfifo((Root / "pipe.ip1").c_str(), 0600), 0);
  const FifoRescue rescue(Root / "pipe.ip1");
  EXPECT_EQ(Recomposer::LoadTextFileToList(Q(Root / "pipe.ip1"), list, &cause), -1);
  EXPECT_EQ(cause, "it is a FIFO, not a regular file");
  EXPECT_EQ(list.Text(), "old\r\n");
  // The five bytes include 0xE9, which comes back unchanged through toLatin1. The last line, which
  // had no line end, gains CR LF.
  WriteTextFile(Root / "bytes", std::string("a\xE9\r\nb", 5));
  EXPECT_EQ(Recomposer::LoadTextFileToList(Q(Root / "bytes"), list), 5);
  EXPECT_EQ(list.Text().toLatin1(), QByteArray("a\xE9\r\nb\r\n"));
}

}  // namespace
