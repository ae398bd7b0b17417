/*
 * Exercises the report editor form TRTFfrm through its handlers, LoadRtfFile, SaveRtfFile and OLE
 * support, and checks the results against its QTextDocument, files in a fresh test folder and the
 * messages shown. Each test gets a new folder, a Configuration pointing at it and a new form;
 * tear-down destroys the form and then the configuration, and gives the folder back normal
 * permissions. Dialogs are answered in order from a ModalScript queue filled before the call that
 * opens them, and a MessageRecorder collects message texts for exact comparison. A derived fixture
 * builds a two-page report of charts and fills in the print dialog to write PDF files.
 */
#include "app/report/TextEditor.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QBuffer>
#include <QCheckBox>
#include <QClipboard>
#include <QComboBox>
#include <QDropEvent>
#include <QElapsedTimer>
#include <QLineEdit>
#include <QListWidget>
#include <QMimeData>
#include <QPageSetupDialog>
#include <QPrintDialog>
#include <QPrinter>
#include <QRadioButton>
#include <QSpinBox>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextLayout>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iterator>

#include <sys/stat.h>
#include <unistd.h>

#include "app/Configuration.h"
#include "app/report/KeptPicture.h"
#include "app/report/PasteSpecialDialog.h"
#include "app/report/ReportFile.h"
#include "app/report/ReportPage.h"
#include "app/report/ReportPicture.h"
#include "app/report/ReportTextEdit.h"
#include "app/report/Richeditole.h"
#include "app/report/SearchDialog.h"
#include "platform/ModalHooks.h"
#include "platform/ScopeGuard.h"
#include "platform/TBitmap.h"
#include "platform/TJPEGImage.h"
#include "platform/TPrinter.h"
#include "tests/app/report/ReportDocs.h"
#include "tests/support/ModalScript.h"
#include "tests/support/OutsideProgram.h"
#include "tests/support/TestSupport.h"

namespace fs = std::filesystem;
using namespace reportdocs;

namespace {

// Goes through the path's native string; dialogs, the form and the script all take paths as
// QString.
QString Q(const fs::path& Path) {
  return QString::fromStdString(Path.string());
}

// Fixture shared by every test below; its members are rebuilt for each test, so no state carries
// from one test to the next.
class TextEditorTest : public ::testing::Test {
 protected:
  // The form is built after the configuration, so it exists while the folder-based configuration
  // is already in place.
  void SetUp() override {
    Dir = FreshTestDir("texteditor");
    Config = std::make_unique<Configuration>(nullptr, "k", Q(Dir));
    Form = std::make_unique<TRTFfrm>(nullptr);
  }
  // Destroys in reverse order of creation, then restores rwx for the owner and read/execute for
  // others, undoing the read-only mode that FailedSaveKeepsThePreviousReportAndSaysSo puts on the
  // folder.
  void TearDown() override {
    Form.reset();
    Config.reset();
    fs::permissions(Dir, fs::perms::owner_all | fs::perms::group_read | fs::perms::group_exec |
                             fs::perms::others_read | fs::perms::others_exec);
  }
  // The form's own document, so its modified flag, undo stack and layout can be inspected
  // directly.
  QTextDocument& Doc() { return *Form->RichEdit1->document(); }
  // A report of one line, saved by the editor, at Name in the test folder.
  fs::path SavedReport(const std::string& Name, const QString& Text) {
    // Replaces whatever the editor held, so the saved file holds exactly Text.
    Form->RichEdit1->setPlainText(Text);
    // EXPECT rather than ASSERT: the path is still returned, and a failed save shows up in the
    // later checks.
    EXPECT_TRUE(Form->SaveRtfFile(Q(Dir / Name)));
    return Dir / Name;
  }
  // A 40 by 10 dark red JPEG, converted bitmap to TPicture to TJPEGImage, used as a logo file the
  // editor can read.
  static void WriteLogo(const fs::path& Path) {
    TBitmap bitmap;
    bitmap.SetImage(Solid(40, 10, Qt::darkRed));
    TPicture picture;
    picture.Assign(bitmap);
    TJPEGImage jpeg;
    jpeg.Assign(*picture.GetGraphic());
    jpeg.SaveToFile(Q(Path));
  }

  fs::path Dir;
  std::unique_ptr<Configuration> Config;
  std::unique_ptr<TRTFfrm> Form;
  // Collects every message the form shows during the test; tests compare its list against exact
  // texts.
  MessageRecorder Messages;
};

TEST_F(TextEditorTest, ReadOnlyReportOpens) {
  const fs::path report = SavedReport("readonly.rtf", "Kept for the record");
  // Read-only for everyone, so opening must not need write access.
  fs::permissions(report, fs::perms::owner_read | fs::perms::group_read | fs::perms::others_read);
  // Cleared so the text checked below can only have come from the file.
  Form->RichEdit1->clear();
  bool opened = false;
  {
    // Permission bits do not bind a privileged process, so the read runs as an ordinary user,
    // within this block only.
    AsUnprivilegedUser user;
    opened = Form->LoadRtfFile(Q(report));
  }
  EXPECT_TRUE(opened);
  EXPECT_EQ(Text(Doc()), "Kept for the record");
  // A freshly loaded report counts as unchanged.
  EXPECT_FALSE(Doc().isModified());
}

TEST_F(TextEditorTest, FailedSaveKeepsThePreviousReportAndSaysSo) {
  const fs::path report = SavedReport("report.rtf", "First version");
  const auto before = fs::file_size(report);
  // Owner write removed from the folder, so the existing report cannot be replaced.
  fs::permissions(Dir, fs::perms::owner_read | fs::perms::owner_exec | fs::perms::group_read |
                           fs::perms::group_exec | fs::perms::others_read | fs::perms::others_exec);
  Form->RichEdit1->setPlainText("Second version, which cannot be written");
  ModalScript script;
  // The file dialog is answered with the existing report's name, then the replace question with
  // Yes.
  script.AnswerFile(true, Q(report));
  script.AnswerMessage(mrYes);  // replace it
  bool saved = true;
  {
    AsUnprivilegedUser user;
    saved = Form->SaveAs1Click();
  }
  // The save reports failure, names the path and the system's reason, and leaves the old file at
  // its old size and content.
  EXPECT_FALSE(saved);
  EXPECT_EQ(Messages.Messages(),
            std::vector<std::string>{"Write file failed!\nCannot write \"" + report.string() +
                                     "\": Permission denied."});
  EXPECT_EQ(fs::file_size(report), before);
  Form->RichEdit1->clear();
  ASSERT_TRUE(Form->LoadRtfFile(Q(report)));
  EXPECT_EQ(Text(Doc()), "First version");
}

TEST_F(TextEditorTest, SaveAsOverAnotherFileAsksFirstAndNoKeepsItByteForByte) {
  const fs::path other = SavedReport("other.rtf", "Another report");
  // Reads the whole file as raw bytes so a No can be checked byte for byte.
  const auto bytes = [&other] {
    std::ifstream in(other, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
  };
  const std::string before = bytes();
  Form->RichEdit1->setPlainText("This report");
  ModalScript script;
  // Typed without extension: the question names the file written.
  script.AnswerFile(true, Q(Dir / "other"));
  // No to replacing: the file dialog is shown again, still holding the typed name without
  // extension, and cancelled.
  script.AnswerMessage(mrNo);
  script.AnswerFile(false);  // shown again on that name: cancelled
  EXPECT_FALSE(Form->SaveAs1Click());
  EXPECT_EQ(bytes(), before);
  // Three questions in order: file dialog, replace message, file dialog again.
  ASSERT_EQ(script.Asked().size(), 3u);
  EXPECT_EQ(script.Asked()[1], "message: other.rtf already exists.\nDo you want to replace it?");
  EXPECT_EQ(script.FileRequests()[1].FileName, Q(Dir / "other"));
  script.AnswerFile(true, Q(Dir / "other"));
  script.AnswerMessage(mrYes);
  // Yes on a second try overwrites other.rtf, and no error message is shown.
  EXPECT_TRUE(Form->SaveAs1Click());
  Form->RichEdit1->clear();
  ASSERT_TRUE(Form->LoadRtfFile(Q(other)));
  EXPECT_EQ(Text(Doc()), "This report");
  EXPECT_TRUE(Messages.Messages().empty());
}

// QuerySaveChanges returns whether the window may close; the flag must drop only when a file was
// really written.
TEST_F(TextEditorTest, YesToSaveChangesClearsTheFlagOnlyAfterASuccessfulSave) {
  Form->RichEdit1->insertPlainText("changed");
  ASSERT_TRUE(Doc().isModified());
  ModalScript script;
  // No: the window may close, the report stays modified.
  script.AnswerMessage(mrNo);
  EXPECT_TRUE(Form->QuerySaveChanges());
  EXPECT_TRUE(Doc().isModified());
  // Yes, then the file dialog is cancelled: flag and window stay.
  script.AnswerMessage(mrYes);
  script.AnswerFile(false);
  EXPECT_FALSE(Form->QuerySaveChanges());
  EXPECT_TRUE(Doc().isModified());
  // Yes, and the write fails (the name is a folder).
  script.AnswerMessage(mrYes);
  // Naming the test folder itself makes the write fail.
  script.AnswerFile(true, Q(Dir));
  EXPECT_FALSE(Form->QuerySaveChanges());
  EXPECT_TRUE(Doc().isModified());
  EXPECT_EQ(Messages.Messages(),
            std::vector<std::string>{"Write file failed!\nCannot write \"" + Dir.string() +
                                     "\": it is a folder, not a regular file."});
  // Yes, and the save succeeds.
  script.AnswerMessage(mrYes);
  script.AnswerFile(true, Q(Dir / "saved.rtf"));
  EXPECT_TRUE(Form->QuerySaveChanges());
  EXPECT_FALSE(Doc().isModified());
  EXPECT_TRUE(fs::exists(Dir / "saved.rtf"));
  // Unmodified: no question at all.
  EXPECT_TRUE(Form->QuerySaveChanges());
  EXPECT_EQ(script.Asked().front(), "message: Do you want to save the changes?");
}

// Both closing and the OK button (BitBtn1Click) go through the save question; cancelling the save
// dialog keeps the window open.
TEST_F(TextEditorTest, ClosingAndOkAskFirstAndStayWhenTheSaveIsCancelled) {
  Form->show();
  Form->RichEdit1->insertPlainText("changed");
  ModalScript script;
  script.AnswerMessage(mrYes);
  script.AnswerFile(false);
  // close() returns false because the close was refused.
  EXPECT_FALSE(Form->close());
  EXPECT_TRUE(Form->isVisible());
  script.AnswerMessage(mrYes);
  script.AnswerFile(false);
  Form->BitBtn1Click();
  EXPECT_TRUE(Form->isVisible());
  // No discards the changes, so OK hides the window.
  script.AnswerMessage(mrNo);
  Form->BitBtn1Click();
  EXPECT_FALSE(Form->isVisible());
}

TEST_F(TextEditorTest, OpeningAFileThatIsNotRtfFailsAndKeepsTheReport) {
  const fs::path report = SavedReport("good.rtf", "good");
  WriteTextFile(Dir / "notes.txt", "just text\n");
  ModalScript script;
  script.AnswerFile(true, Q(report));
  // A good report opens first, so there is a current name that a failed open must not replace.
  Form->Open1Click();
  EXPECT_EQ(Form->GetCurrentFileName(), Q(report));
  script.AnswerFile(true, Q(Dir / "notes.txt"));
  Form->Open1Click();
  // The message says which file failed and why.
  EXPECT_EQ(Messages.Messages(),
            std::vector<std::string>{"Read file failed!\n" + (Dir / "notes.txt").string() +
                                     "\nThe file is not rich text"});
  // The current name and the text are both those of good.rtf.
  EXPECT_EQ(Form->GetCurrentFileName(), Q(report));
  EXPECT_EQ(Text(Doc()), "good");
}

TEST_F(TextEditorTest, AFileRefusedPartWayLeavesTheReportItsChangesAndItsUndo) {
  Form->RichEdit1->setPlainText("first");
  QTextCursor cursor(&Doc());
  cursor.movePosition(QTextCursor::End);
  // The text and the picture go into one edit block, so a single undo removes both, which is how
  // the undo check below proves the stack is intact.
  cursor.beginEditBlock();
  cursor.insertText(" edit");
  InsertReportPicture(cursor, Solid(5, 4, Qt::green));
  cursor.endEditBlock();
  ASSERT_TRUE(Doc().isModified());
  // Text and a picture are read before the fault.
  const QByteArray picture = [] {
    QByteArray png;
    QBuffer buffer(&png);
    buffer.open(QIODevice::WriteOnly);
    Solid(6, 6, Qt::red).save(&buffer, "PNG");
    // Hex of a 6 by 6 red PNG, the form a pngblip group holds.
    return png.toHex();
  }();
  WriteTextFile(
      Dir / "deep.rtf",
      ("{\\rtf1 read {\\pict\\pngblip " + picture + "}" + QByteArray(300, '{')).toStdString());
  ModalScript script;
  // Answers the save question first, since the report is modified.
  script.AnswerMessage(mrNo);  // not saved first
  script.AnswerFile(true, Q(Dir / "deep.rtf"));
  Form->Open1Click();
  EXPECT_EQ(Messages.Messages(),
            std::vector<std::string>{"Read file failed!\n" + (Dir / "deep.rtf").string() +
                                     "\nGroups are nested too deeply"});
  // The document is the one from before: "first edit" plus the replacement character standing for
  // its green picture.
  EXPECT_EQ(Doc().toPlainText(), "first edit\uFFFC");
  const auto pictures = Pictures(Doc());
  ASSERT_EQ(pictures.size(), 1);
  EXPECT_EQ(pictures[0].Image.pixelColor(0, 0), QColor(Qt::green));
  EXPECT_TRUE(Doc().isModified());
  // No redo means the failed read did not undo the edit block.
  EXPECT_FALSE(Doc().isRedoAvailable());
  Doc().undo();
  EXPECT_EQ(Doc().toPlainText(), "first");
}

TEST_F(TextEditorTest, ALongReportShowsItsFirstPageAndIsLaidOutAfterwardsAPartAtATime) {
  // Laid out whole before the editor shows anything, a long report kept
  // the window waiting many times longer than reading it took.
  QByteArray rtf = "{\\rtf1 ";
  // 5000 paragraphs, the last being "paragraph 4999".
  for (int i = 0; i < 5000; ++i) rtf += "paragraph " + QByteArray::number(i) + "\\par\n";
  WriteTextFile(Dir / "long.rtf", (rtf + "}").toStdString());
  Form->resize(600, 400);
  Form->show();
  // Lets the shown window lay out so the document gets a real page size before loading.
  QApplication::processEvents();
  const QSizeF page = Doc().pageSize();
  ASSERT_GT(page.width(), 0);
  ASSERT_TRUE(Form->LoadRtfFile(Q(Dir / "long.rtf")));
  // Loading keeps the page size the view set.
  EXPECT_EQ(Doc().pageSize(), page);
  Form->RichEdit1->viewport()->repaint();
  EXPECT_GT(Doc().firstBlock().layout()->lineCount(), 0);
  // After one repaint only the start is laid out; the last block has no lines yet.
  EXPECT_EQ(Doc().lastBlock().layout()->lineCount(), 0);
  QElapsedTimer waited;
  waited.start();
  // Polls events in 50 ms slices, for at most 20 seconds, until the last block has been laid out.
  while (Doc().lastBlock().layout()->lineCount() == 0 && waited.elapsed() < 20'000)
    QApplication::processEvents(QEventLoop::AllEvents, 50);
  EXPECT_EQ(Doc().lastBlock().text(), "paragraph 4999");
  EXPECT_GT(Doc().lastBlock().layout()->lineCount(), 0);
}

TEST_F(TextEditorTest, AppendedStyledTextAndLineBreaksGoToTheEnd) {
  Form->RichEdit1->setPlainText("start");
  // The caret is at the start, yet the appended text still lands at the end ("startTitle").
  Form->RichEdit1->moveCursor(QTextCursor::Start);
  Form->AppendStyledText("Title", false, true, false, true);
  Form->AppendLineBreaks(2);
  // Zero breaks adds nothing.
  Form->AppendLineBreaks(0);
  Form->AppendStyledText("plain", true, false, true, false);
  // Each styled text ends its paragraph, so "Title" plus two breaks gives three newlines: blocks
  // "startTitle", two empty ones, then "plain" as block 3.
  EXPECT_EQ(Doc().toPlainText(), "startTitle\n\n\nplain\n");
  const QTextBlock title = Doc().findBlockByNumber(0);
  EXPECT_EQ(title.blockFormat().alignment() & Qt::AlignHorizontal_Mask, Qt::AlignHCenter);
  QTextCursor cursor(title);
  // Position 7 in "startTitle" lies inside "Title", so the character format there is the title's:
  // bold and centred with these flags.
  cursor.setPosition(title.position() + 7);
  EXPECT_EQ(cursor.charFormat().fontWeight(), QFont::Bold);
  const QTextBlock plain = Doc().findBlockByNumber(3);
  EXPECT_EQ(plain.blockFormat().alignment() & Qt::AlignHorizontal_Mask, Qt::AlignLeft);
  cursor = QTextCursor(plain);
  // Position 2 of block 3 lies inside "plain", which with the opposite flags is italic,
  // underlined, left and not bold.
  cursor.setPosition(plain.position() + 2);
  EXPECT_TRUE(cursor.charFormat().fontItalic() && cursor.charFormat().fontUnderline());
  EXPECT_NE(cursor.charFormat().fontWeight(), QFont::Bold);
}

TEST_F(TextEditorTest, MissingLogoAsksAndAnUnreadableChoiceStoresTheDefaultLogo) {
  // The OLE support must exist before logos or pictures can be inserted.
  ASSERT_TRUE(Form->CreateOleSupport());
  WriteTextFile(Dir / "broken.jpg", "not a picture");
  ModalScript script;
  script.AnswerFile(true, Q(Dir / "broken.jpg"));
  EXPECT_TRUE(Form->InsertReportLogo());
  // The logo question is an open dialog filtered to JPEG names in both cases.
  EXPECT_EQ(script.Asked().front(), "open: JPEG (*.JPG)|*.JPG;*.jpg;*.jpeg;*.JPEG");
  // Even an unreadable choice leaves ReportLogo.jpg in the test folder, and the picture inserted
  // has the default logo's size.
  ASSERT_TRUE(fs::exists(Dir / "ReportLogo.jpg"));
  const auto pictures = Pictures(Doc());
  ASSERT_EQ(pictures.size(), 1);
  EXPECT_EQ(pictures[0].Image.size(), QSize(TRTFfrm::LogoWidth, TRTFfrm::LogoHeight));
  // Next time the stored logo is used without a question.
  EXPECT_TRUE(Form->InsertReportLogo());
  EXPECT_EQ(Pictures(Doc()).size(), 2);
}

TEST_F(TextEditorTest, CancelledLogoQuestionStartsWithoutLogoAndAGoodLogoIsUsed) {
  ASSERT_TRUE(Form->CreateOleSupport());
  ModalScript script;
  script.AnswerFile(false);
  // A cancelled question inserts nothing, writes no logo file and shows no message.
  EXPECT_FALSE(Form->InsertReportLogo());
  EXPECT_TRUE(Pictures(Doc()).isEmpty());
  EXPECT_FALSE(fs::exists(Dir / "ReportLogo.jpg"));
  EXPECT_TRUE(Messages.Messages().empty()) << "a logo not wanted is no failure";
  WriteLogo(Dir / "mine.jpg");
  script.AnswerFile(true, Q(Dir / "mine.jpg"));
  Form->Setreportlogofile1Click();
  // The stored logo has the chosen file's exact size.
  EXPECT_TRUE(fs::exists(Dir / "ReportLogo.jpg"));
  EXPECT_EQ(fs::file_size(Dir / "ReportLogo.jpg"), fs::file_size(Dir / "mine.jpg"));
  EXPECT_TRUE(Form->InsertReportLogo());
  EXPECT_EQ(Pictures(Doc()).size(), 1);
}

TEST_F(TextEditorTest, PastedBitmapBecomesAPictureThatSurvivesSaveAndReopen) {
  ASSERT_TRUE(Form->CreateOleSupport());
  QGuiApplication::clipboard()->setImage(Solid(12, 8, Qt::darkGreen));
  // Both the editor's own paste and the Paste image command turn the clipboard bitmap into a
  // picture, giving two.
  Form->RichEdit1->paste();
  Form->Pasteimage1Click();
  ASSERT_EQ(Pictures(Doc()).size(), 2);
  const fs::path report = Dir / "pictures.rtf";
  ASSERT_TRUE(Form->SaveRtfFile(Q(report)));
  Form->RichEdit1->clear();
  ASSERT_TRUE(Form->LoadRtfFile(Q(report)));
  const auto pictures = Pictures(Doc());
  ASSERT_EQ(pictures.size(), 2);
  // After save and reopen the second picture still has its 12 by 8 size and colour.
  EXPECT_EQ(pictures[1].Image.size(), QSize(12, 8));
  EXPECT_EQ(pictures[1].Image.pixelColor(3, 3), QColor(Qt::darkGreen));
  // No picture on the clipboard: the paste is refused with the OLE error.
  QGuiApplication::clipboard()->setText("words");
  // With only text on the clipboard, Paste image throws EOleError rather than inserting nothing.
  EXPECT_THROW(Form->Pasteimage1Click(), EOleError);
}

TEST_F(TextEditorTest, AChartNarrowerThanItsBitmapIsShownSmoothlyScaled) {
  // One-pixel black and white columns, 800 wide, shown 624 wide: scaled
  // without smoothing its columns stay black or white and letters break up;
  // smoothed, neighbouring columns blend into greys.
  QImage stripes(800, 400, QImage::Format_RGB32);
  for (int x = 0; x < stripes.width(); ++x)
    for (int y = 0; y < stripes.height(); ++y)
      stripes.setPixel(x, y, x % 2 == 0 ? qRgb(0, 0, 0) : qRgb(255, 255, 255));
  QTextCursor cursor(&Doc());
  // 800 pixels wide, shown 624 wide: 624 is 6.5 inches at 96 pixels an inch, the width the print
  // test also bounds.
  ASSERT_TRUE(InsertReportPicture(cursor, stripes));
  Form->resize(900, 700);
  Form->show();
  const QImage shown = Form->RichEdit1->viewport()->grab().toImage();
  const QRect picture = InkBounds(shown);
  EXPECT_NEAR(picture.width(), 624, 2);
  int grey = 0;
  int pure = 0;
  // Trimmed by 4 pixels so edge antialiasing is not counted; every seventh row is sampled.
  const QRect inside = picture.adjusted(4, 4, -4, -4);
  for (int y = inside.top(); y <= inside.bottom(); y += 7)
    for (int x = inside.left(); x <= inside.right(); ++x) {
      // Grey means a level strictly between 40 and 215; anything else counts as black or white.
      const int level = qGray(shown.pixel(x, y));
      (level > 40 && level < 215 ? grey : pure) += 1;
    }
  EXPECT_GT(grey, 9 * pure) << grey << " grey, " << pure << " black or white";
}

TEST_F(TextEditorTest, AMetafilePictureShowsAsAFrameOfItsSizeThatSaysWhatItIs) {
  const fs::path report = Dir / "metafile.rtf";
  // A metafile picture whose goal size is 3000 by 1500 twips; at 15 twips a pixel that is 200 by
  // 100 pixels.
  WriteTextFile(report,
                "{\\rtf1 {\\pict\\emfblip\\picw100\\pich50\\picwgoal3000\\pichgoal1500 "
                "0100000070000000}}");
  ASSERT_TRUE(Form->LoadRtfFile(Q(report)));
  Form->resize(900, 700);
  Form->show();
  const QImage shown = Form->RichEdit1->viewport()->grab().toImage();
  // 3000 x 1500 twips: 200 x 100 pixels, framed.
  const QRect frame = InkBounds(shown);
  EXPECT_NEAR(frame.width(), 200, 1);
  EXPECT_NEAR(frame.height(), 100, 1);
  int fill = 0;
  int letters = 0;
  for (int y = frame.top() + 2; y < frame.bottom() - 1; ++y)
    for (int x = frame.left() + 2; x < frame.right() - 1; ++x) {
      const QRgb pixel = shown.pixel(x, y);
      // Counts the frame's light grey fill and, separately, dark pixels that make up its text.
      if (pixel == qRgb(0xF4, 0xF4, 0xF4)) ++fill;
      if (qGray(pixel) < 128) ++letters;
    }
  // More than half of the roughly 196 by 96 interior must be fill.
  EXPECT_GT(fill, 196 * 96 / 2);
  EXPECT_GT(letters, 100);  // its text: "EMF metafile picture ..."
  const auto kept =
      KeptPictureOf(Doc(), Doc().begin().begin().fragment().charFormat().toImageFormat());
  ASSERT_TRUE(kept.has_value());
  EXPECT_EQ(kept->KindName(), "EMF metafile");
}

TEST_F(TextEditorTest, DroppedDataInsertsNothing) {
  ASSERT_TRUE(Form->CreateOleSupport());
  Form->show();
  QMimeData data;
  // File URLs and plain text together, so neither kind of drop is let through.
  data.setUrls({QUrl::fromLocalFile(Q(Dir / "some.png"))});
  data.setText("dropped");
  QDropEvent drop(QPointF(10, 10), Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
  QApplication::sendEvent(Form->RichEdit1->viewport(), &drop);
  // The drop is neither accepted nor inserted.
  EXPECT_FALSE(drop.isAccepted());
  EXPECT_TRUE(Doc().isEmpty());
}

TEST_F(TextEditorTest, PasteSpecialOffersTheClipboardsFormsAndPastesTheChosenOne) {
  ASSERT_TRUE(Form->CreateOleSupport());
  auto* data = new QMimeData;
  data->setText("plain words");
  data->setData("text/rtf", "{\\rtf1 {\\b bold words}}");
  // The clipboard takes ownership of the mime data.
  QGuiApplication::clipboard()->setMimeData(data);
  ModalScript script;
  QStringList offered;
  script.AnswerForm([&](QDialog& dialog) {
    auto& paste = dynamic_cast<TPasteSpecialDlg&>(dialog);
    // Records the offered formats, then chooses index 1, the RTF entry.
    for (const TPasteEntry& entry : paste.Entries()) offered.append(entry.Name);
    paste.Select(1);
    paste.OkClick();
    return paste.result();
  });
  Form->Pastespecial1Click();
  EXPECT_EQ(offered, QStringList({"Unformatted Text", "Formatted Text (RTF)"}));
  // Only the RTF's text is inserted, not the plain form.
  EXPECT_EQ(Doc().toPlainText(), "bold words");
  script.AnswerForm([](QDialog&) { return int(mrCancel); });
  // Cancelling the dialog makes PasteSpecial return false and leaves the text as it was.
  EXPECT_FALSE(Form->GetOleSupport()->PasteSpecial());
  EXPECT_EQ(Doc().toPlainText(), "bold words");
}

TEST_F(TextEditorTest, FindWrapsAndReplaceAllReplacesEveryOccurrence) {
  Form->RichEdit1->setPlainText("cell 2, Cell 3, cell 4");
  ModalScript script;
  script.AnswerForm([](QDialog& dialog) {
    auto& search = dynamic_cast<TSearchDlg&>(dialog);
    search.FindEdit->setText("Cell");
    // With match case only "Cell" matches; "cell 2, " is 8 characters, so the match starts at 8.
    search.MatchCaseCB->setChecked(true);
    search.FindNextClick();
    return int(mrCancel);
  });
  Form->SearchFind1Execute();
  EXPECT_EQ(Form->RichEdit1->textCursor().selectionStart(), 8);
  Form->SearchFindNext1Execute();  // wraps to the only match again
  EXPECT_EQ(Form->RichEdit1->textCursor().selectionStart(), 8);
  // Case-insensitive replace-all finds all three and returns the count.
  EXPECT_EQ(Form->ReplaceAll("cell", "Zelle", false), 3);
  EXPECT_EQ(Doc().toPlainText(), "Zelle 2, Zelle 3, Zelle 4");
}

TEST_F(TextEditorTest, OleSupportGoneWithTheControlReportsAnInvalidInterface) {
  ASSERT_TRUE(Form->CreateOleSupport());
  RichEditOleSupport& support = *Form->GetOleSupport();
  // Closing objects works while the control exists.
  EXPECT_TRUE(support.CloseObjects(true));
  delete Form->RichEdit1;
  // Once RichEdit1 is deleted, every call on the support throws EOleError.
  EXPECT_THROW(support.CloseObjects(false), EOleError);
  EXPECT_THROW(support.InsertPicture(Solid(2, 2, Qt::red)), EOleError);
}

TEST_F(TextEditorTest, OpenAndClearAskToSaveFirstAndCancelKeepsEverything) {
  const fs::path other = SavedReport("other.rtf", "another report");
  Form->RichEdit1->setPlainText("");
  Form->RichEdit1->insertPlainText("unsaved work");
  ASSERT_TRUE(Doc().isModified());
  TMessageDialogRequest asked;
  ModalScript script;
  // Installs an empty hook to get back the script's hook, which the wrapper below forwards to.
  const TMessageDialogHook scripted = SetMessageDialogHook({});
  // Put back however the test ends: the hook refers to this test's locals.
  const TScopeGuard restore([&] { SetMessageDialogHook(scripted); });
  // Records each request before the script answers it, so text, caption and buttons can be
  // checked.
  SetMessageDialogHook([&](const TMessageDialogRequest& Request) {
    asked = Request;
    return scripted(Request);
  });
  // Cancel: no file dialog, nothing replaced.
  script.AnswerMessage(mrCancel);
  Form->Open1Click();
  EXPECT_EQ(asked.Text, "Do you want to save the changes?");
  EXPECT_EQ(asked.Caption, "Report changed");
  EXPECT_EQ(asked.Buttons, mbYesNoCancel);
  EXPECT_EQ(Text(Doc()), "unsaved work");
  script.AnswerMessage(mrCancel);
  Form->SpeedButton1Click();
  EXPECT_EQ(Text(Doc()), "unsaved work");
  // Yes, and the save is cancelled: still nothing replaced.
  script.AnswerMessage(mrYes);
  script.AnswerFile(false);
  Form->Open1Click();
  EXPECT_EQ(Text(Doc()), "unsaved work");
  // Yes and saved: then the other report opens.
  script.AnswerMessage(mrYes);
  // The save dialog gets "kept" and writes kept.rtf, then the open dialog gets the other report.
  script.AnswerFile(true, Q(Dir / "kept"));
  script.AnswerFile(true, Q(other));
  Form->Open1Click();
  EXPECT_EQ(Text(Doc()), "another report");
  ASSERT_TRUE(Form->LoadRtfFile(Q(Dir / "kept.rtf")));
  EXPECT_EQ(Text(Doc()), "unsaved work");
  // No: the changes go.
  Form->RichEdit1->insertPlainText(" and more");
  // No discards the added text and SpeedButton1Click empties the document.
  script.AnswerMessage(mrNo);
  Form->SpeedButton1Click();
  EXPECT_TRUE(Doc().isEmpty());
}

TEST_F(TextEditorTest, ReportDialogsOfferRtfAndStartInTheFolderLastUsedForReports) {
  // Forgets remembered folders at the start and end, so no earlier test's folder leaks into the
  // start folders checked here.
  ForgetFileDialogFolders();
  const fs::path data = Dir / "run7";
  const fs::path elsewhere = Dir / "reports";
  fs::create_directories(data);
  fs::create_directories(elsewhere);
  SetDataFolder(Q(data));
  Form->RichEdit1->setPlainText("a report");
  ModalScript script;
  // A name without extension is saved with ".rtf" added.
  script.AnswerFile(true, Q(elsewhere / "week 12"));
  ASSERT_TRUE(Form->SaveAs1Click());
  EXPECT_TRUE(fs::exists(elsewhere / "week 12.rtf"));
  script.AnswerFile(false);
  Form->Open1Click();
  ASSERT_EQ(script.FileRequests().size(), 2u);
  const TFileDialogRequest& save = script.FileRequests()[0];
  EXPECT_EQ(save.Kind, TFileDialogKind::fdSave);
  EXPECT_TRUE(save.Filter.startsWith("Rich Text Format (*.rtf)|"));
  EXPECT_EQ(save.DefaultExt, "rtf");
  // The first time: the data folder, not the program's own.
  EXPECT_EQ(save.InitialDir, Q(data));
  const TFileDialogRequest& open = script.FileRequests()[1];
  EXPECT_EQ(open.Kind, TFileDialogKind::fdOpen);
  // Four parts: two name and pattern pairs, one of them for all files.
  EXPECT_EQ(open.Filter.split(u'|').size(), 4) << open.Filter.toStdString();
  EXPECT_TRUE(open.Filter.contains("All files"));
  // The open dialog starts where the last report was saved.
  EXPECT_EQ(open.InitialDir, Q(elsewhere));
  ForgetFileDialogFolders();
}

TEST_F(TextEditorTest, PageSetupLaysTheReportOutOnTheChosenPage) {
  ASSERT_TRUE(Form->CreateOleSupport());
  Form->GetOleSupport()->InsertPicture(Solid(800, 400, Qt::blue));
  // On the default page an 800-wide picture is shown at 624.
  ASSERT_DOUBLE_EQ(Pictures(Doc())[0].Width, 624.0);
  Doc().setModified(false);
  ReportPage landscape;
  // Paper sizes in twips for a landscape page.
  landscape.PaperWidth = 16840;
  landscape.PaperHeight = 11900;
  ModalScript script;
  script.AnswerForm([](QDialog&) { return int(mrCancel); });
  Form->Pagesetup1Click();
  // Cancel leaves the document's page as the default.
  EXPECT_EQ(ReportPage::Of(Doc()), ReportPage());
  script.AnswerForm([&](QDialog& dialog) {
    auto& setup = dynamic_cast<QPageSetupDialog&>(dialog);
    // What the dialog shows is the report's page.
    EXPECT_EQ(ReportPage::FromPageLayout(setup.printer()->pageLayout()), ReportPage());
    setup.printer()->setPageLayout(landscape.ToPageLayout());
    return int(mrOk);
  });
  Form->Pagesetup1Click();
  EXPECT_EQ(ReportPage::Of(Doc()), landscape);
  // The wider landscape page fits the picture at its full 800, and the change marks the report
  // modified.
  EXPECT_DOUBLE_EQ(Pictures(Doc())[0].Width, 800.0);
  EXPECT_TRUE(Doc().isModified());
  // Margins that leave no text are refused with a word.
  script.AnswerForm([&](QDialog& dialog) {
    ReportPage none = landscape;
    // 8400 twips on each side leave 40 of 16840, so the layout is refused, the page stays
    // landscape and a message explains why.
    none.MarginLeft = none.MarginRight = 8400;
    dynamic_cast<QPageSetupDialog&>(dialog).printer()->setPageLayout(none.ToPageLayout());
    return int(mrOk);
  });
  Form->Pagesetup1Click();
  EXPECT_EQ(ReportPage::Of(Doc()), landscape);
  EXPECT_EQ(Messages.Messages(),
            std::vector<std::string>{"These margins leave no room for the report's text."});
}

class TextEditorPrintTest : public TextEditorTest {
 protected:
  // The heading and three 800 by 400 charts, each shown 624 by 312, fill two pages.
  void SetUp() override {
    TextEditorTest::SetUp();
    ASSERT_TRUE(Form->CreateOleSupport());
    // Two pages: a heading and three charts, each a third of a page.
    Form->AppendStyledText("Report generated today", false, true, false, true);
    for (int i = 0; i < 3; ++i) {
      Form->AppendStyledText(QString("Chart %1").arg(i + 1), false, true, false, true);
      // Pictures go in at the caret, so it is moved after each heading.
      Form->MoveCaretToEnd();
      Form->GetOleSupport()->InsertPicture(Solid(800, 400, QColor(0, 0, 255)));
      Form->AppendLineBreaks(1);
    }
  }
  void TearDown() override {
    // Empties the PDF printer list on the shared Printer() before the base tear-down.
    Printer().SetPdfPrinters({});
    TextEditorTest::TearDown();
  }
  // Fills in the print dialog as a user does: the PDF file, its name,
  // copies and perhaps a range of pages.
  static int FillPrintDialog(QDialog& Dialog, const QString& File, int Copies, int From = 0,
                             int To = 0) {
    // Controls are found by object name; if any is missing the test fails and the dialog is
    // cancelled instead of printing with defaults.
    auto* printers = Dialog.findChild<QComboBox*>("printers");
    auto* name = Dialog.findChild<QLineEdit*>("filename");
    auto* copies = Dialog.findChild<QSpinBox*>("copies");
    auto* range = Dialog.findChild<QRadioButton*>("printRange");
    auto* from = Dialog.findChild<QSpinBox*>("from");
    auto* to = Dialog.findChild<QSpinBox*>("to");
    EXPECT_TRUE(printers && name && copies && range && from && to);
    if (!(printers && name && copies && range && from && to)) return int(mrCancel);
    // Offered also where a printer is installed; without one it is the choice.
    const int pdf = printers->findText("Print to File (PDF)");
    EXPECT_GE(pdf, 0);
    if (Printer().Printers().isEmpty()) {
      EXPECT_EQ(printers->currentIndex(), pdf);
    }
    printers->setCurrentIndex(pdf);
    // The dialog's page range ends at 2, the report's page count.
    EXPECT_EQ(from->maximum(), 2);
    name->setText(File);
    copies->setValue(Copies);
    // A range is set only when From is positive; otherwise the whole report prints.
    if (From > 0) {
      range->setChecked(true);
      from->setValue(From);
      to->setValue(To);
    }
    Dialog.accept();
    return Dialog.result();
  }
};

TEST_F(TextEditorPrintTest, TheReportPrintsWholeIntoAPdfFileThroughThePrintDialog) {
  const QString file = Q(Dir / "report.pdf");
  ModalScript script;
  script.AnswerForm([&](QDialog& dialog) { return FillPrintDialog(dialog, file, 1); });
  Form->Print2Click();
  // The whole report prints into two pages.
  ASSERT_EQ(PdfPageCount(file), 2);
  // Every picture keeps its pixels and lies inside the inch margins.
  const QVector<PdfPicture> pictures = PdfPictures(file);
  ASSERT_EQ(pictures.size(), 3);
  for (const PdfPicture& picture : pictures) {
    EXPECT_EQ(picture.Width, 800);
    // Each picture keeps all 800 pixels, and its printed width, pixels over pixels per inch, stays
    // within 6.5 inches plus a small tolerance.
    EXPECT_LE(picture.Width / picture.XPpi, 6.5 + 0.02);
  }
  // At 40 pixels an inch the one-inch margins are 40 pixels; one pixel of slack is allowed on the
  // left and top.
  constexpr int Dpi = 40;
  for (int page = 1; page <= 2; ++page) {
    QString why;
    const QImage image = RenderPdfPage(file, page, Dpi, Q(Dir / "render"), &why);
    ASSERT_FALSE(image.isNull()) << why.toStdString();
    const QRect ink = InkBounds(image);
    EXPECT_GE(ink.left(), Dpi - 1) << "page " << page;
    EXPECT_LE(ink.right(), image.width() - Dpi) << "page " << page;
    EXPECT_GE(ink.top(), Dpi - 1) << "page " << page;
    EXPECT_LE(ink.bottom(), image.height() - Dpi) << "page " << page;
  }
  // Printing leaves the report as it was, pictures still at 624.
  EXPECT_EQ(Text(Doc()).count("Chart"), 3);  // the report itself is as it was
  EXPECT_DOUBLE_EQ(Pictures(Doc())[0].Width, 624.0);
}

TEST_F(TextEditorPrintTest, CopiesAndAPageRangeArePrinted) {
  const QString copies = Q(Dir / "copies.pdf");
  const QString second = Q(Dir / "second.pdf");
  ModalScript script;
  script.AnswerForm([&](QDialog& dialog) { return FillPrintDialog(dialog, copies, 2); });
  Form->Print2Click();
  // Two copies of two pages give four.
  EXPECT_EQ(PdfPageCount(copies), 4);
  script.AnswerForm([&](QDialog& dialog) { return FillPrintDialog(dialog, second, 1, 2, 2); });
  Form->Print2Click();
  // Page 2 alone holds one chart.
  EXPECT_EQ(PdfPageCount(second), 1);
  EXPECT_EQ(PdfPictures(second).size(), 1);
  script.AnswerForm([](QDialog&) { return int(mrCancel); });
  Form->Print2Click();
  // A cancelled print shows no message.
  EXPECT_TRUE(Messages.Messages().empty());
}

TEST_F(TextEditorPrintTest, APrintThatCannotStartSaysSo) {
  const QString missing = Q(Dir / "gone" / "report.pdf");
  ModalScript script;
  script.AnswerForm([&](QDialog& dialog) {
    // The folder went away after the dialog checked it.
    auto& print = dynamic_cast<QPrintDialog&>(dialog);
    print.printer()->setOutputFormat(QPrinter::PdfFormat);
    // The output file is set directly, in a folder that does not exist, so the print cannot start.
    print.printer()->setOutputFileName(missing);
    return int(mrOk);
  });
  Form->Print2Click();
  ASSERT_EQ(Messages.Messages().size(), 1u);
  // rfind at position 0 tests that the message starts with this prefix.
  EXPECT_EQ(Messages.Messages()[0].rfind("The report could not be printed: ", 0), 0u)
      << Messages.Messages()[0];
  EXPECT_FALSE(fs::exists(Dir / "gone" / "report.pdf"));
}

}  // namespace

namespace {

// A report holding what the editor cannot keep is named on opening, and
// saving asks before leaving it out: No writes nothing, Yes writes the
// report, after which saving asks no more.
TEST_F(TextEditorTest, OpeningNamesWhatCannotBeKeptAndSaveAsksBeforeLeavingItOut) {
  // A comment and a table-of-contents field, two kinds of content the editor cannot keep.
  WriteTextFile(Dir / "comment.rtf",
                "{\\rtf1 text{\\*\\annotation\\pard a remark\\par} and "
                "{\\field{\\*\\fldinst TOC}{\\fldrslt a\\par b}}\\par}");
  ModalScript script;
  script.AnswerFile(true, Q(Dir / "comment.rtf"));
  Form->Open1Click();
  ASSERT_EQ(Messages.Messages().size(), 1u);
  const std::string said = Messages.Messages()[0];
  EXPECT_NE(said.find("cannot keep"), std::string::npos) << said;
  EXPECT_NE(said.find("\n- comments"), std::string::npos) << said;
  EXPECT_NE(said.find("\n- fields"), std::string::npos) << said;
  // The lost kinds are remembered for the save question.
  EXPECT_EQ(Form->LostOnSave().size(), 2);

  script.AnswerFile(true, Q(Dir / "saved.rtf"));
  // No to saving without them writes nothing.
  script.AnswerMessage(mrNo);
  EXPECT_FALSE(Form->SaveAs1Click());
  EXPECT_FALSE(fs::exists(Dir / "saved.rtf"));
  script.AnswerFile(true, Q(Dir / "saved.rtf"));
  script.AnswerMessage(mrYes);
  EXPECT_TRUE(Form->SaveAs1Click());
  EXPECT_TRUE(fs::exists(Dir / "saved.rtf"));
  script.AnswerFile(true, Q(Dir / "again.rtf"));
  // After one Yes, saving again asks nothing; only a file answer is queued and none remains
  // pending.
  EXPECT_TRUE(Form->SaveAs1Click());
  EXPECT_EQ(script.Pending(), 0);
  // Only the first message was one to read; the questions were answered.
  EXPECT_EQ(Messages.Messages().size(), 1u);
}

// A report with nothing lost opens and saves without a word.
TEST_F(TextEditorTest, AReportWhoseContentIsAllKeptOpensAndSavesWithoutAWord) {
  // A header, a footnote mark and its footnote: content that is kept, so nothing is said.
  WriteTextFile(Dir / "kept.rtf",
                "{\\rtf1\\sectd{\\header\\pard Head\\par}\\pard body{\\super\\chftn}"
                "{\\footnote\\pard note\\par}\\par}");
  ModalScript script;
  script.AnswerFile(true, Q(Dir / "kept.rtf"));
  Form->Open1Click();
  script.AnswerFile(true, Q(Dir / "saved.rtf"));
  EXPECT_TRUE(Form->SaveAs1Click());
  EXPECT_EQ(script.Pending(), 0);
  EXPECT_TRUE(Messages.Messages().empty());
}

}  // namespace

namespace {

// A report as a word processor writes one with a 12-megapixel photo: the
// photo's shape holds its JPEG and again as its fill, and a fallback holds
// it uncompressed, 149 MB in all. Written at run time, a piece at a time.
void WritePhotoReport(const fs::path& Path, qint64 FallbackBytes) {
  // 4000 by 3000, each row's red level cycling through 0 to 255, so the JPEG is not trivially
  // small.
  QImage photo(4000, 3000, QImage::Format_RGB32);
  for (int y = 0; y < photo.height(); ++y)
    std::fill_n(reinterpret_cast<QRgb*>(photo.scanLine(y)), photo.width(), qRgb(y % 256, 128, 64));
  QByteArray jpeg;
  QBuffer buffer(&jpeg);
  buffer.open(QIODevice::WriteOnly);
  photo.save(&buffer, "JPG");
  const QByteArray hex = jpeg.toHex();
  std::ofstream out(Path, std::ios::binary);
  // The same JPEG hex goes in twice, as the shape's picture and as its fill, followed by the
  // fallback group.
  out << "{\\rtf1\\ansi{\\fonttbl{\\f0 Arial;}}\\pard Before the photo{\\*\\shppict{\\shp{\\*"
         "\\shpinst\\shpleft0\\shptop0\\shpright6000\\shpbottom4500{\\sp{\\sn pib}{\\sv "
         "{\\pict\\jpegblip\\picw4000\\pich3000\\picwgoal6000\\pichgoal4500\n"
      << hex.constData() << "}}}{\\sp{\\sn fillBlip}{\\sv {\\pict\\jpegblip\n"
      << hex.constData() << "}}}}}}{\\nonshppict{\\pict\\wmetafile8\n";
  const std::string line(128, 'f');
  // Lines of 128 characters plus a newline, 129 bytes each, until at least FallbackBytes are
  // written, so the file never has to be held in memory at once.
  for (qint64 written = 0; written < FallbackBytes; written += 129) out << line << '\n';
  out << "}} after it.\\par}";
}

// The fallback and the fill do not count against the size limit and are
// never held: the report opens with its photo, shown at the shape's size.
TEST_F(TextEditorTest, AWordProcessorsReportWithAPhotoOfAHundredAndFiftyMegabytesOpens) {
  WritePhotoReport(Dir / "photo.rtf", 149'500'000);
  // The file really is over 149 million bytes.
  ASSERT_GT(fs::file_size(Dir / "photo.rtf"), 149'000'000u);
  ASSERT_TRUE(Form->LoadRtfFile(Q(Dir / "photo.rtf")));
  // Text before and after the photo joins into one paragraph.
  EXPECT_EQ(Text(Doc()), "Before the photo after it.");
  const auto pictures = Pictures(Doc());
  ASSERT_EQ(pictures.size(), 1);
  EXPECT_EQ(pictures[0].Image.size(), QSize(4000, 3000));
  // Full 4000 by 3000 pixels, shown 400 wide: the shape's 6000 twips at 15 twips a pixel.
  EXPECT_DOUBLE_EQ(pictures[0].Width, 400);
  // Saved, the photo is kept once, in its shape, without the copies.
  ASSERT_TRUE(Form->SaveRtfFile(Q(Dir / "saved.rtf")));
  // Saved without the fill and fallback copies, the file stays under 60 million bytes.
  EXPECT_LT(fs::file_size(Dir / "saved.rtf"), 60'000'000u);
}

}  // namespace
