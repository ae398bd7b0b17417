/*
 * Tests the report builder form and the helpers that describe scan files. The fixture makes a
 * fresh directory and configuration, then shows the form while a ModalScript cancels the logo
 * question, so every report starts with an empty logo line and a time stamp. The tests then add
 * directory headings and clipboard charts and drive the save questions on leaving. Each
 * ModalScript answer has to be queued before the call that asks for it. The last test checks field
 * splitting, scan type text and path shortening on their own.
 */
#include "app/report/FileReporter.h"

#include <gtest/gtest.h>

#include <QClipboard>
#include <QGuiApplication>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>

#include <filesystem>
#include <functional>

#include "app/Configuration.h"
#include "app/report/ReportParagraph.h"
#include "app/report/ReportTextEdit.h"
#include "app/report/ScanDescription.h"
#include "app/report/TextEditor.h"
#include "platform/Exception.h"
#include "tests/app/report/ReportDocs.h"
#include "tests/support/ModalScript.h"
#include "tests/support/TestSupport.h"

namespace fs = std::filesystem;
using namespace reportdocs;

namespace {

QString Q(const fs::path& Path) {
  return QString::fromStdString(Path.string());
}

// Forty underscores: the separator line the report puts before each heading, description and
// chart.
const QString Rule(40, u'_');

class FileReporterTest : public ::testing::Test {
 protected:
  void SetUp() override {
    Dir = FreshTestDir("filereporter");
    Config = std::make_unique<Configuration>(nullptr, "k", Q(Dir));
    // The script has to exist before show(), because showing the form starts the report and asks
    // for a logo file; the one queued answer cancels that question.
    ModalScript script;
    script.AnswerFile(false);  // no logo beside the program: the question is cancelled
    Form = std::make_unique<TFileRptFrm>(nullptr);
    Form->show();
  }
  void TearDown() override {
    // Destroys the form and the configuration in the reverse of their creation order.
    Form.reset();
    Config.reset();
  }
  QStringList Lines() const {
    // Each text block is one entry, so an empty last block shows as a trailing empty string.
    return Form->Editor()->RichEdit1->document()->toPlainText().split(u'\n');
  }
  // The report's lines after the start (logo line and time stamp).
  QStringList BodyLines() const { return Lines().mid(2); }
  // Only the first scan file is written, so the description comes from 00001.RA3 whatever file
  // names a test reports.
  fs::path ScanDir(const std::string& Name, const std::string& FirstFile) {
    const fs::path dir = Dir / Name;
    fs::create_directories(dir);
    WriteTextFile(dir / "00001.RA3", FirstFile);
    return dir;
  }

  fs::path Dir;
  std::unique_ptr<Configuration> Config;
  std::unique_ptr<TFileRptFrm> Form;
};

TEST_F(FileReporterTest, ShowingTheTabStartsTheReportOnce) {
  ASSERT_TRUE(Form->GetEditorReady());
  ASSERT_NE(Form->Editor(), nullptr);
  EXPECT_TRUE(Form->Editor()->GetOleReady());
  EXPECT_FALSE(Form->Editor()->BotPanel->isVisible());
  const QStringList lines = Lines();
  ASSERT_GE(lines.size(), 2);
  EXPECT_EQ(lines[0], "");  // the logo line: no logo, the question was cancelled
  EXPECT_TRUE(lines[1].startsWith("Report generated ")) << lines[1].toStdString();
  // Hiding and showing again must not start a second report, so the text stays the same.
  Form->hide();
  Form->show();
  EXPECT_EQ(Lines(), lines);
}

TEST_F(FileReporterTest, SameDirectoryGetsOneHeadingAndADescriptionPerViewer) {
  const fs::path dir = ScanDir("run7", "Cell 3 sample\r\nR 3 20.0 42000 1234 5.67E10 280 2\r\n");
  const QStringList files{"00001.RA3", "00002.RA3"};
  ASSERT_TRUE(Form->ReportDataDirectory(Q(dir), files));
  ASSERT_TRUE(Form->ReportDataDirectory(Q(dir), files));
  // Built from the header line's fields: cell 3, start temperature 20.0, 42000 rpm, 280 nm and
  // averaging 2; the fields 1234 and 5.67E10 do not appear.
  const QString description = " " + QString(" Absorbance ") + " data " + "from cell " + "3" +
                              ", temperature at start " + "20.0" + " C" + ", " + "42000" + " rpm" +
                              ", " + "280" + " nm" + ", averaging " + "2";
  const QString heading = "Data from " + Q(dir).right(38).prepend("...") + " containing 2 files.";
  EXPECT_EQ(
      BodyLines(),
      QStringList({Rule, "",
                   Q(dir).size() > 43 ? heading : "Data from " + Q(dir) + " containing 2 files.",
                   Rule, description, "     Header: Cell 3 sample", Rule, description,
                   "     Header: Cell 3 sample", ""}));
  // The directory is listed once, although it was reported twice.
  EXPECT_EQ(Form->GetReportedDirectories(), QStringList{Q(dir)});
}

TEST_F(FileReporterTest, HeaderWithDoubleBlankOrOneLineFileIsNotDescribed) {
  // The doubled blank between "20.0" and "42000" gives an empty field, so no description line is
  // made, only the header.
  const fs::path doubled = ScanDir("doubled", "title\nR 3 20.0  42000 1234 5.67E10 280 2\n");
  ASSERT_TRUE(Form->ReportDataDirectory(Q(doubled), {"00001.RA3"}));
  EXPECT_EQ(BodyLines().mid(3), QStringList({Rule, "     Header: title", ""}));
  const fs::path single = ScanDir("single", "only a title\n");
  ASSERT_TRUE(Form->ReportDataDirectory(Q(single), {"00001.RA3"}));
  // mid(8) skips the first directory's five lines and the second one's rule, blank line and
  // heading, which leaves a rule with neither description nor header.
  EXPECT_EQ(BodyLines().mid(8), QStringList({Rule, ""}));
}

TEST_F(FileReporterTest, ChartPictureComesWithRuleAndCentredBoldTitle) {
  QGuiApplication::clipboard()->setImage(Solid(64, 48, Qt::magenta));
  ASSERT_TRUE(Form->AppendChartPicture("g(s*) of run 7"));
  EXPECT_EQ(BodyLines(), QStringList({"", Rule, "g(s*) of run 7", "", "\uFFFC", ""}));
  // The rule, the title and the line after it stay on the picture's page.
  QStringList kept;
  const QTextDocument& document = *Form->Editor()->RichEdit1->document();
  // Collects the text of every block whose format keeps it with the next one.
  for (QTextBlock block = document.begin(); block.isValid(); block = block.next())
    if (ReportParagraph::KeepsWithNext(block.blockFormat())) kept.append(block.text());
  EXPECT_EQ(kept, QStringList({Rule, "g(s*) of run 7", ""}));
  const auto pictures = Pictures(*Form->Editor()->RichEdit1->document());
  ASSERT_EQ(pictures.size(), 1);
  EXPECT_EQ(pictures[0].Image.size(), QSize(64, 48));
  QGuiApplication::clipboard()->setText("no picture");
  const QStringList before = BodyLines();
  // Text on the clipboard is no picture, so nothing is appended and false comes back.
  EXPECT_FALSE(Form->AppendChartPicture("nothing to paste"));
  EXPECT_EQ(BodyLines(), before);  // no heading without its picture
}

// "Copy graph to report" tells the user when the picture did not arrive,
// naming the chart and the cause, and leaves the report as it was.
TEST_F(FileReporterTest, ACopiedGraphThatDoesNotArriveIsToldWithTheChartAndTheCause) {
  struct TCase {
    const char* Name;
    std::function<void()> PutOnClipboard;
    QString Cause;  // empty: the picture arrives
  };
  const TCase cases[] = {
      {"picture", [] { QGuiApplication::clipboard()->setImage(Solid(64, 48, Qt::blue)); }, ""},
      {"clipboard taken by another program",
       [] { QGuiApplication::clipboard()->setText("text of another program"); },
       "The clipboard holds no picture."},
      {"chart that cannot be drawn",
       [] { throw EInvalidGraphic("The chart is too large to be drawn."); },
       "The chart is too large to be drawn."},
  };
  // CopyGraphToReport is static and works on the global FileRptFrm, so the global is pointed at
  // the fixture's form here and cleared after the loop.
  FileRptFrm = Form.get();
  for (const TCase& c : cases) {
    SCOPED_TRACE(c.Name);
    ModalScript script;
    // Only failing cases show a message, so an OK answer is queued only for them; a picture that
    // arrives must ask nothing.
    if (!c.Cause.isEmpty()) script.AnswerMessage(mrOk);
    const QStringList before = BodyLines();
    // The callable either fills the clipboard or throws EInvalidGraphic, and the exception's text
    // becomes the cause in the message.
    TFileRptFrm::CopyGraphToReport("run 7: dc/dt", c.PutOnClipboard);
    if (c.Cause.isEmpty()) {
      EXPECT_TRUE(script.Asked().empty());
      EXPECT_EQ(BodyLines(), before + QStringList({Rule, "run 7: dc/dt", "", "\uFFFC", ""}));
    } else {
      EXPECT_EQ(script.Asked(),
                std::vector<QString>{"message: The graph \"run 7: dc/dt\" could not be copied "
                                     "to the report:\n" +
                                     c.Cause});
      EXPECT_EQ(BodyLines(), before);
    }
  }
  FileRptFrm = nullptr;
}

TEST_F(FileReporterTest, LeavingAsksOnlyWhenTheReportDiffersFromItsStartOrItsLastSave) {
  ModalScript script;
  // Nothing typed or added since the start.
  EXPECT_TRUE(Form->QueryCloseReport());
  // A word typed and taken back again.
  TRTFfrm& editor = *Form->Editor();
  editor.MoveCaretToEnd();
  QTextCursor cursor = editor.RichEdit1->textCursor();
  cursor.insertText("x");
  // Typing and deleting leaves the modified flag set, but the text equals the report's start, so
  // leaving asks nothing.
  cursor.deletePreviousChar();
  EXPECT_TRUE(editor.RichEdit1->document()->isModified());
  EXPECT_TRUE(Form->QueryCloseReport());
  // Saved with Save As right after a change.
  cursor.insertText("Sample 4 was diluted.");
  // The Save As dialog is answered with a file, and the save makes the report match its last save.
  script.AnswerFile(true, Q(Dir / "saved.rtf"));
  ASSERT_TRUE(editor.SaveAs1Click());
  EXPECT_TRUE(Form->QueryCloseReport());
  // A report just opened.
  cursor.insertText(" Twice.");
  // Opening a changed report first asks whether to save it (No) and then for the file to open.
  script.AnswerMessage(mrNo);
  script.AnswerFile(true, Q(Dir / "saved.rtf"));
  editor.Open1Click();
  EXPECT_TRUE(Form->QueryCloseReport());
  EXPECT_EQ(script.Pending(), 0);
  // Three questions in all: Save As, the question on opening, and the file to open.
  EXPECT_EQ(script.Asked().size(), 3u);  // Save As, the open's question and its file
}

TEST_F(FileReporterTest, ClosingTheMainWindowAsksToSaveAnUnsavedReport) {
  ModalScript script;
  Form->Editor()->AppendStyledText("Sample 4 was diluted.", false, false, false, false);
  script.AnswerMessage(mrYes);
  // Yes to saving and then a cancelled file dialog keeps the program open, so false comes back.
  script.AnswerFile(false);
  EXPECT_FALSE(Form->QueryCloseReport());
  script.AnswerMessage(mrYes);
  script.AnswerFile(true, Q(Dir / "report.rtf"));
  EXPECT_TRUE(Form->QueryCloseReport());
  EXPECT_TRUE(fs::exists(Dir / "report.rtf"));
  // Four questions in all: two Yes answers and two file dialogs.
  EXPECT_TRUE(Form->QueryCloseReport());  // saved: no second question
  EXPECT_EQ(script.Asked().size(), 4u);
}

TEST_F(FileReporterTest, CancelWhenLeavingKeepsTheProgramAndTheReport) {
  ModalScript script;
  Form->Editor()->AppendStyledText("Sample 4 was diluted.", false, false, false, false);
  // Cancel keeps the program open and keeps the unsaved change.
  script.AnswerMessage(mrCancel);
  EXPECT_FALSE(Form->QueryCloseReport());
  EXPECT_TRUE(Form->Editor()->RichEdit1->document()->isModified());
  script.AnswerMessage(mrNo);
  EXPECT_TRUE(Form->QueryCloseReport());
}

TEST_F(FileReporterTest, WithoutAnEditorEveryOperationFailsQuietly) {
  // Never shown, so no editor exists: each operation returns false, leaving returns true, and the
  // button click only has to return.
  TFileRptFrm bare(nullptr);
  EXPECT_FALSE(bare.StartReport());
  EXPECT_FALSE(bare.AppendChartPicture("t"));
  EXPECT_FALSE(bare.ReportDataDirectory("/d", {"f"}));
  EXPECT_TRUE(bare.QueryCloseReport());
  bare.EditorBtnClick();
}

TEST(ScanDescriptionTest, SplitTextCountsSeparators) {
  QStringList fields;
  EXPECT_EQ(ScanDescription::SplitText("", u' ', fields), 0);
  EXPECT_TRUE(fields.isEmpty());
  // One field per separator: the doubled blank gives an empty field and the trailing blank adds
  // none, so "a b  c " gives four fields.
  EXPECT_EQ(ScanDescription::SplitText("a b  c ", u' ', fields), 4);
  EXPECT_EQ(fields, QStringList({"a", "b", "", "c"}));
  EXPECT_EQ(ScanDescription::ScanTypeText("I"), " Intensity  data ");
  // "X" is not "I" and gets the absorbance text.
  EXPECT_EQ(ScanDescription::ScanTypeText("X"), " Absorbance  data ");
  EXPECT_EQ(ScanDescription::ShortenPathForDisplay(QString(43, u'x'), 40), QString(43, u'x'));
  // A 47-character path becomes "..." plus its last 38 characters; 43 characters stay as they are.
  EXPECT_EQ(ScanDescription::ShortenPathForDisplay(QString(44, u'x') + "end", 40),
            "..." + QString(35, u'x') + "end");
  // Seven separators but a trailing blank: only seven fields, no description.
  EXPECT_EQ(ScanDescription::DescriptionLine("R 3 20.0 42000 1234 5.67E10 280 "), "");
}

}  // namespace
