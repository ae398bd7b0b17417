/*
 * Tests the chart export dialog: its picture, native and data pages, which buttons each page
 * enables, how the file type picked in the save dialog decides the format, extension and
 * delimiter, the question before replacing a file, and the folder a dialog opens in. It also
 * covers sending a file by mail through an xdg-email script placed on the search path, and the
 * routines that save and load panels. The fixture builds a 400 x 200 chart with one line series
 * and registers the bitmap and metafile formats. Each test then calls ShowForm to get a form bound
 * to that chart. ModalScript queues answers to file dialogs, messages and forms in the order the
 * code asks for them, and records what was asked.
 */
#include "chart/editor/TKorExportForm.h"

#include <gtest/gtest.h>

#include <QCheckBox>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QTabWidget>
#include <QTemporaryDir>

#include <utime.h>
#include <iterator>
#include <memory>

#include "chart/core/KorException.h"
#include "chart/core/TChart.h"
#include "chart/core/TChartTitle.h"
#include "chart/core/TComboFlat.h"
#include "chart/editor/KorEmail.h"
#include "chart/editor/KorExportRoutines.h"
#include "chart/editor/TBMPExportFormat.h"
#include "chart/editor/TChartEditor.h"
#include "chart/editor/TChartEditorPages.h"
#include "chart/editor/TEMFExportFormat.h"
#include "chart/series/TLineSeries.h"
#include "platform/TClipboard.h"
#include "platform/TEditUpDown.h"
#include "platform/TRadioGroup.h"
#include "tests/support/ModalScript.h"

namespace {

// Returns at most Count leading bytes, or an empty array when the file can't be opened, so a
// missing file never equals an expected header.
QByteArray FileHead(const QString& Name, int Count) {
  QFile File(Name);
  return File.open(QIODevice::ReadOnly) ? File.read(Count) : QByteArray();
}

// Decodes the whole file as UTF-8; a missing file gives an empty string, so contains and
// startsWith checks on it fail.
QString ReadAll(const QString& Name) {
  QFile File(Name);
  return File.open(QIODevice::ReadOnly) ? QString::fromUtf8(File.readAll()) : QString();
}

}  // namespace

// A chart with one labelled line series, an export form shown on it with
// the bitmap and metafile formats registered, and a folder for files.
class TKorExportFormTest : public ::testing::Test {
 protected:
  // The 400 x 200 bounds become the form's default export size, and the series title "Run 1"
  // becomes the second entry of the series combo.
  void SetUp() override {
    Chart.SetBounds(0, 0, 400, 200);
    Line = new TLineSeries(&Chart);
    Chart.AddSeries(Line);
    Line->SetTitle(QStringLiteral("Run 1"));
    Line->AddXY(1, 2, QStringLiteral("a,b"));
    Line->AddXY(2, 3, QStringLiteral("c"));
    // The bitmap format, registered first, is expected at row 0 of the format list.
    RegisterBMPExportFormat();
    RegisterEMFExportFormat();
  }

  void TearDown() override {
    // The form goes before the formats it lists are unregistered.
    Form.reset();
    UnRegisterEMFExportFormat();
    UnRegisterBMPExportFormat();
  }

  // Replaces any earlier form. The panel is set before show(), and the tests read the filled lists
  // and size edits right after this returns.
  TKorExportForm& ShowForm() {
    Form = std::make_unique<TKorExportForm>();
    Form->SetExportPanel(&Chart);
    Form->show();
    return *Form;
  }

  // Files go into the temporary folder, which is removed along with the fixture.
  QString Path(const QString& Name) const { return Dir.filePath(Name); }

  TChart Chart{nullptr};
  TLineSeries* Line = nullptr;
  // Declared after Chart, so member destruction frees the form before the chart it points at.
  std::unique_ptr<TKorExportForm> Form;
  QTemporaryDir Dir;
};

TEST_F(TKorExportFormTest, ShowingListsTheFormatsAndEveryPageEnablesItsButtons) {
  TKorExportForm& F = ShowForm();
  ASSERT_EQ(F.LBFormat->count(), 2);
  EXPECT_EQ(F.LBFormat->item(0)->text(), QStringLiteral("as Bitmap"));
  EXPECT_EQ(F.LBFormat->currentRow(), 0);
  EXPECT_EQ(F.EWidth->GetPosition(), 400);
  EXPECT_EQ(F.EHeight->GetPosition(), 200);
  EXPECT_EQ(F.CBSeries->itemText(0), QStringLiteral("(all)"));
  EXPECT_EQ(F.CBSeries->itemText(1), QStringLiteral("Run 1"));
  EXPECT_EQ(F.CBDelim->currentText(), QStringLiteral("Tab"));
  EXPECT_TRUE(F.PageOptions->isTabVisible(F.PageOptions->indexOf(F.TabOptions)));

  // Native format 0 is binary, so Copy is off; index 1 is text and can go to the clipboard.
  F.PageControl1->setCurrentWidget(F.TabNative);
  EXPECT_FALSE(F.BCopy->isEnabled());  // binary
  EXPECT_TRUE(F.BSave->isEnabled());
  F.CBNativeFormat->setCurrentIndex(1);
  EXPECT_TRUE(F.BCopy->isEnabled());

  // Excel output can only be saved, and it has no delimiter to choose; plain text turns Copy and
  // the delimiter back on.
  F.PageControl1->setCurrentWidget(F.TabData);
  F.RGText->Choose(TKorExportForm::dfExcel);
  EXPECT_FALSE(F.BCopy->isEnabled());
  EXPECT_TRUE(F.BSave->isEnabled());
  EXPECT_FALSE(F.CBDelim->isEnabled());
  F.RGText->Choose(TKorExportForm::dfText);
  EXPECT_TRUE(F.BCopy->isEnabled());
  EXPECT_TRUE(F.CBDelim->isEnabled());
}

// With no format registered, the options tab is hidden and the size tab is current instead.
TEST_F(TKorExportFormTest, WithoutFormatsThePictureListIsEmptyAndOptionsHidden) {
  UnRegisterEMFExportFormat();
  UnRegisterBMPExportFormat();
  TKorExportForm& F = ShowForm();
  EXPECT_EQ(F.LBFormat->count(), 0);
  EXPECT_FALSE(F.PageOptions->isTabVisible(F.PageOptions->indexOf(F.TabOptions)));
  EXPECT_EQ(F.PageOptions->currentWidget(), F.TabSize);
}

// The 400 x 200 chart has a 2 : 1 ratio. Width 200 gives height 100, and height 150 gives width
// 300. Once the box is unchecked, width 50 leaves the height at 150.
TEST_F(TKorExportFormTest, KeepingTheAspectRatioCouplesWidthAndHeight) {
  TKorExportForm& F = ShowForm();
  F.EWidth->SetPosition(200);
  EXPECT_EQ(F.EHeight->GetPosition(), 100);
  F.EHeight->SetPosition(150);
  EXPECT_EQ(F.EWidth->GetPosition(), 300);
  F.CBAspect->setChecked(false);
  F.EWidth->SetPosition(50);
  EXPECT_EQ(F.EHeight->GetPosition(), 150);
}

TEST_F(TKorExportFormTest, ThePickedFileTypeDecidesThePictureFormat) {
  // The filter holds five separators, so six parts, that is three description/pattern pairs for
  // the three file types listed.
  TKorExportForm& F = ShowForm();
  // Entries: 1 bitmap, 2 enhanced metafile, 3 placeable metafile.
  EXPECT_EQ(F.SaveDialogPicture.Filter.count(u'|'), 5);
  ModalScript Script;
  // Type 3 wins over the ".png" in the name, so the file gets the same header as the ".wmf" save
  // below.
  Script.AnswerFile(true, Path(QStringLiteral("picked.png")), 3);
  F.BSaveClick();
  EXPECT_EQ(FileHead(Path(QStringLiteral("picked.png")), 4), QByteArray("\xD7\xCD\xC6\x9A", 4));
  // The default extension still follows the selected list row, the bitmap.
  EXPECT_EQ(F.SaveDialogPicture.DefaultExt, QStringLiteral("bmp"));

  // No type of ours picked: the extension decides, the metafile format
  // takes both of its own; an unknown one gives the selected format.
  Script.AnswerFile(true, Path(QStringLiteral("guessed.wmf")), 0);
  // Type 0 means no type was picked, so the ".wmf" extension selects the metafile format.
  F.BSaveClick();
  EXPECT_EQ(FileHead(Path(QStringLiteral("guessed.wmf")), 4), QByteArray("\xD7\xCD\xC6\x9A", 4));
  // With row 0 current, the unknown extension ".xyz" falls back to the bitmap format, whose file
  // starts with "BM".
  F.LBFormat->setCurrentRow(0);
  Script.AnswerFile(true, Path(QStringLiteral("other.xyz")), 0);
  F.BSaveClick();
  EXPECT_EQ(FileHead(Path(QStringLiteral("other.xyz")), 2), QByteArray("BM"));
}

TEST_F(TKorExportFormTest, ExportsStartInTheDataFolderAndThenWhereTheLastExportWent) {
  // Clears the remembered folders so the first dialog opens in the data folder; the call at the
  // end keeps later tests from starting in this test's folder.
  ForgetFileDialogFolders();
  QTemporaryDir Data;
  SetDataFolder(Data.path());
  TKorExportForm& F = ShowForm();
  ModalScript Script;
  Script.AnswerFile(true, Path(QStringLiteral("first.bmp")), 1);
  F.BSaveClick();
  F.PageControl1->setCurrentWidget(F.TabData);  // the data page starts there too
  // A cancelled dialog writes nothing, but its request is still recorded with its initial folder.
  Script.AnswerFile(false);
  F.BSaveClick();
  // The second request, from the data page, opens where first.bmp was written.
  ASSERT_EQ(Script.FileRequests().size(), 2u);
  EXPECT_EQ(Script.FileRequests()[0].InitialDir, Data.path());
  EXPECT_EQ(Script.FileRequests()[1].InitialDir, Dir.path());
  ForgetFileDialogFolders();
}

TEST_F(TKorExportFormTest, NativeSavesTakeTheNativeExtensionAndAskBeforeReplacing) {
  TKorExportForm& F = ShowForm();
  F.PageControl1->setCurrentWidget(F.TabNative);
  ModalScript Script;
  Script.AnswerFile(true, Path(QStringLiteral("x.txt")));
  // A native save replaces the typed extension, so x.txt is written as x.kor and no x.txt appears.
  F.BSaveClick();
  const QString Native = Path(QStringLiteral("x.kor"));
  ASSERT_TRUE(QFileInfo::exists(Native));
  EXPECT_FALSE(QFileInfo::exists(Path(QStringLiteral("x.txt"))));
  // A snapshot of the binary file, compared after the refused replacement.
  const QByteArray Saved = FileHead(Native, 1 << 20);

  // The text format with the same name leads to x.kor again, which now exists. The queued answers
  // are: the name, "No" to the question, then cancel on the dialog shown again.
  F.CBNativeFormat->setCurrentIndex(1);
  Script.AnswerFile(true, Path(QStringLiteral("x.txt")));
  Script.AnswerMessage(mrNo);
  Script.AnswerFile(false);  // shown again: cancelled
  F.BSaveClick();
  EXPECT_EQ(FileHead(Native, 1 << 20), Saved);
  // Answering "Yes" overwrites the file with the text form, which starts with "object".
  Script.AnswerFile(true, Path(QStringLiteral("x.txt")));
  Script.AnswerMessage(mrYes);
  F.BSaveClick();
  EXPECT_TRUE(ReadAll(Native).startsWith(QStringLiteral("object")));

  // Checking the box computes and shows the size in bytes; unchecking it puts "?" back.
  F.CBFileSize->click();
  EXPECT_TRUE(F.LabelSize->text().endsWith(QStringLiteral(" bytes")));
  F.CBFileSize->click();
  EXPECT_EQ(F.LabelSize->text(), QStringLiteral("?"));
}

TEST_F(TKorExportFormTest, TheDataFileTypePickedSetsFormatAndDelimiter) {
  TKorExportForm& F = ShowForm();
  F.PageControl1->setCurrentWidget(F.TabData);
  ModalScript Script;
  Script.AnswerFile(true, Path(QStringLiteral("d.csv")), 3);  // comma delimited
  F.BSaveClick();
  // File type 3 is the comma-delimited type.
  EXPECT_EQ(F.SaveDialogData.FilterIndex, 2);  // tab, as the dialog opened
  // The picked type switched the delimiter combo to comma, and the point (2, 3) is then written as
  // ",3".
  EXPECT_EQ(F.CBDelim->currentIndex(), TKorExportForm::dlComma);
  EXPECT_TRUE(ReadAll(Path(QStringLiteral("d.csv"))).contains(QStringLiteral(",3")));

  // File type 6 selects the XML format, and DataFilterIndex now reports the type last used.
  Script.AnswerFile(true, Path(QStringLiteral("d.xml")), 6);
  F.BSaveClick();
  EXPECT_EQ(F.RGText->GetItemIndex(), TKorExportForm::dfXML);
  EXPECT_EQ(F.DataFilterIndex(), 6);
  EXPECT_TRUE(ReadAll(Path(QStringLiteral("d.xml"))).contains(QStringLiteral("<chart>")));

  // An empty custom delimiter separates with a blank.
  F.RGText->Choose(TKorExportForm::dfText);
  // With no header or labels, the first text line holds only the first point's x and y, 1 and 2,
  // separated by a blank.
  F.CBDelim->setCurrentIndex(TKorExportForm::dlCustom);
  F.CBHeader->setChecked(false);
  F.CBLabels->setChecked(false);
  F.BCopyClick();
  EXPECT_TRUE(Clipboard().GetAsText().startsWith(QStringLiteral("1 2")))
      << Clipboard().GetAsText().toStdString();
}

// The user types one bare name for every format and picks the format in
// the dialog's file types, pressing "Save..." each time.
TEST_F(TKorExportFormTest, DataExportsOfOneNameTakeTheirFormatsExtensionsAndKeepApart) {
  // Each case pairs a data file type with the extension it adds to the bare name and the leading
  // bytes of that format's file.
  TKorExportForm& F = ShowForm();
  F.PageControl1->setCurrentWidget(F.TabData);
  ModalScript Script;
  // No extension and no dot, so each format appends its own extension.
  const QString Bare = Path(QStringLiteral("scans"));
  struct TCase {
    int Filter;
    const char* File;
    QByteArray Start;
  };
  const TCase Cases[] = {{8, "scans.xls", QByteArray("\x09\x08\x08\x00", 4)},
                         {2, "scans.txt", "Text\t"},
                         {3, "scans.csv", "Text,"},
                         {6, "scans.xml", "<?xml"},
                         {7, "scans.htm", "<table"}};
  // Clicking the button goes through the same path as BSaveClick, with one queued name per save.
  for (const TCase& Case : Cases) {
    Script.AnswerFile(true, Bare, Case.Filter);
    F.BSave->click();
    const QString File = Path(QString::fromLatin1(Case.File));
    EXPECT_EQ(FileHead(File, static_cast<int>(Case.Start.size())), Case.Start) << Case.File;
  }
  // The bare name itself is never written.
  EXPECT_FALSE(QFileInfo::exists(Bare));
  // No file was replaced, so nothing was asked but the file names.
  EXPECT_EQ(Script.Asked().size(), std::size(Cases));
  // The dialog is told the extension of the format chosen, for a name typed
  // into it (the last export was the HTML table).
  Script.AnswerFile(false);
  // Cancelled, so only the request's DefaultExt is checked.
  F.BSave->click();
  EXPECT_EQ(Script.FileRequests().back().DefaultExt, QStringLiteral("htm"));

  // A name with its extension stays as it is, also when it is not the
  // format's; one whose suffix is only digits is still a bare name.
  F.RGText->Choose(TKorExportForm::dfExcel);
  // Excel is chosen with type 8, and the name already ends in ".xls", so nothing is appended.
  // "notes.dat" keeps its foreign extension under type 2.
  Script.AnswerFile(true, Path(QStringLiteral("kept.xls")), 8);
  F.BSave->click();
  Script.AnswerFile(true, Path(QStringLiteral("notes.dat")), 2);
  F.BSave->click();
  // "5" is only digits, so "run 1.5" counts as bare and becomes "run 1.5.txt".
  Script.AnswerFile(true, Path(QStringLiteral("run 1.5")), 2);
  F.BSave->click();
  for (const char* File : {"kept.xls", "notes.dat", "run 1.5.txt"})
    EXPECT_TRUE(QFileInfo::exists(Path(QString::fromLatin1(File)))) << File;
  EXPECT_FALSE(QFileInfo::exists(Path(QStringLiteral("kept.xls.xls"))));

  // Replacing the file with the extension is asked about, not the bare
  // name; "No" leaves it and shows the dialog again.
  const QByteArray Text = FileHead(Path(QStringLiteral("scans.txt")), 1 << 16);
  // With the header off, the rewritten text differs from the snapshot taken with it.
  F.CBHeader->setChecked(false);
  Script.AnswerFile(true, Bare, 2);
  Script.AnswerMessage(mrNo);
  Script.AnswerFile(false);
  F.BSave->click();
  // The asked list ends with the question and then the cancelled dialog, so the question is second
  // from last.
  const QString Question = Script.Asked()[Script.Asked().size() - 2];
  EXPECT_TRUE(Question.contains(QStringLiteral("scans.txt already exists")))
      << Question.toStdString();
  EXPECT_EQ(FileHead(Path(QStringLiteral("scans.txt")), 1 << 16), Text);
  // "Yes" replaces scans.txt with the headerless text.
  Script.AnswerFile(true, Bare, 2);
  Script.AnswerMessage(mrYes);
  F.BSave->click();
  EXPECT_NE(FileHead(Path(QStringLiteral("scans.txt")), 1 << 16), Text);
}

// Native text format 1 can be copied, and the clipboard text starts like the saved text file.
TEST_F(TKorExportFormTest, CopyPutsNativeTextOnTheClipboard) {
  TKorExportForm& F = ShowForm();
  F.PageControl1->setCurrentWidget(F.TabNative);
  F.CBNativeFormat->setCurrentIndex(1);
  F.BCopyClick();
  EXPECT_TRUE(Clipboard().GetAsText().startsWith(QStringLiteral("object")));
}

TEST_F(TKorExportFormTest, TheEditorShowsTheFormAsItsExportPage) {
  // Adds the export page to the editor. The editor opens on it with the native tab hidden, and the
  // registration is removed at the end so later editors don't show it.
  RegisterExportEditorPage();
  TChartEditor Editor{nullptr};
  Editor.SetChart(&Chart);
  Editor.SetDefaultTab(cetExport);
  Editor.SetHideTabs(EditorTab(cetExportNative));
  ModalScript Script;
  // Runs when the editor's dialog is shown modally and checks the embedded form. Inside the editor
  // the form has no Close button and no native tab, and it still lists both formats. Returning
  // mrOk closes the editor.
  Script.AnswerForm([](QDialog& Dialog) {
    // Our forms have no meta-object of their own: find the page by name.
    auto* Page = static_cast<TKorExportForm*>(Dialog.findChild<QDialog*>("KorExportForm"));
    EXPECT_NE(Page, nullptr);
    if (Page != nullptr) {
      EXPECT_FALSE(Page->BClose->isVisible());
      EXPECT_FALSE(Page->PageControl1->isTabVisible(Page->PageControl1->indexOf(Page->TabNative)));
      EXPECT_EQ(Page->LBFormat->count(), 2);
    }
    return static_cast<int>(mrOk);
  });
  Editor.Execute();
  ChartEditorPages().Unregister(QStringLiteral("TabExport"));
}

// A stand-in mail program on the search path that records its arguments
// and exits with a chosen code.
class TKorEmailTest : public TKorExportFormTest {
 protected:
  // Dir is put ahead of the old PATH so the script there answers for xdg-email. The cached
  // availability is cleared because KorMailAvailable keeps its first answer.
  void SetUp() override {
    TKorExportFormTest::SetUp();
    OldPath = qgetenv("PATH");
    Log = Path(QStringLiteral("mail.log"));
    WriteProgram(0);
    qputenv("PATH", Dir.path().toUtf8() + ":" + OldPath);
    KorForgetMailAvailability();
  }

  // PATH and the cache are reset so later tests see neither the script nor its availability.
  void TearDown() override {
    qputenv("PATH", OldPath);
    KorForgetMailAvailability();
    TKorExportFormTest::TearDown();
  }

  // The script writes each argument on its own line into Log and exits with ExitCode. With the
  // arguments --subject, the subject, --attach and the file, the fourth line is the attachment. It
  // is executable by the owner only.
  void WriteProgram(int ExitCode) {
    QFile Program(Path(QStringLiteral("xdg-email")));
    ASSERT_TRUE(Program.open(QIODevice::WriteOnly));
    Program.write(QStringLiteral("#!/bin/sh\nprintf '%s\\n' \"$@\" > '%1'\nexit %2\n")
                      .arg(Log)
                      .arg(ExitCode)
                      .toUtf8());
    Program.close();
    Program.setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner |
                           QFileDevice::ExeOwner);
  }

  // The attachment the last send handed over.
  QString Attachment() const { return ReadAll(Log).split(u'\n').value(3); }

  QByteArray OldPath;
  QString Log;
};

// The subject "KorChart" names the attachment, and the page and its options pick the extension:
// comma-delimited text gives ".csv".
TEST_F(TKorEmailTest, EachPageSendsItsFileUnderTheSubjectName) {
  TKorExportForm& F = ShowForm();
  EXPECT_TRUE(F.BSend->isEnabled());
  F.PageControl1->setCurrentWidget(F.TabData);
  F.CBDelim->setCurrentIndex(TKorExportForm::dlComma);
  F.BSendClick();
  EXPECT_EQ(ReadAll(Log).split(u'\n').mid(0, 3),
            QStringList({"--subject", "KorChart", "--attach"}));
  const QFileInfo Csv(Attachment());
  EXPECT_EQ(Csv.fileName(), QStringLiteral("KorChart.csv"));
  EXPECT_TRUE(Csv.exists());                                   // the mail program reads it later
  // 0x0077 masks the group and other bits of Qt's permission flags, so none of them may be set on
  // the attachment's folder.
  EXPECT_EQ(QFileInfo(Csv.path()).permissions() & 0x0077, 0);  // nobody else's

  F.RGText->Choose(TKorExportForm::dfExcel);
  F.BSendClick();
  EXPECT_EQ(QFileInfo(Attachment()).fileName(), QStringLiteral("KorChart.xls"));
  // Each send writes into a new folder.
  EXPECT_NE(QFileInfo(Attachment()).path(), Csv.path());  // a folder per send
  F.PageControl1->setCurrentWidget(F.TabNative);
  // The native page attaches the ".kor" file.
  F.BSendClick();
  EXPECT_EQ(QFileInfo(Attachment()).fileName(), QStringLiteral("KorChart.kor"));
}

TEST_F(TKorEmailTest, AFailedSendReportsTheCodeAndAvailabilityIsAskedOnce) {
  // The script exits with 3. KorEmailFile throws a ChartException whose text ends in that code.
  WriteProgram(3);
  const QString Name = Path(QStringLiteral("chart.bmp"));
  TBMPExportFormat Format;
  Format.SetPanel(&Chart);
  Format.SaveToFile(Name);
  try {
    KorEmailFile(Name, QStringLiteral("KorChart"));
    ADD_FAILURE() << "a failed send passed";
  } catch (const ChartException& E) {
    EXPECT_EQ(QString::fromUtf8(E.what()), QStringLiteral("Can not email KorChart. Mapi Error: 3"));
  }
  // The first query runs a search and is cached for the run, so pointing PATH nowhere changes
  // nothing until the cache is cleared.
  EXPECT_TRUE(KorMailAvailable());
  qputenv("PATH", "/nonexistent");
  EXPECT_TRUE(KorMailAvailable());  // kept for the run
  KorForgetMailAvailability();
  EXPECT_FALSE(KorMailAvailable());
}

TEST_F(TKorEmailTest, FoldersOfEarlierSendsOlderThanADayAreRemoved) {
  const QString Old = QDir(QDir::tempPath()).filePath(QStringLiteral("korvale-mail-old123"));
  ASSERT_TRUE(QDir().mkpath(Old));
  // 86400 seconds is a day. Access and modification times are both set two days back.
  const utimbuf TwoDaysAgo{time(nullptr) - 2 * 86400, time(nullptr) - 2 * 86400};
  ASSERT_EQ(utime(Old.toLocal8Bit().constData(), &TwoDaysAgo), 0);
  // Asking for a new attachment folder removes earlier "korvale-mail-" folders in the temp folder
  // that are older than a day.
  const QString Fresh = KorMailAttachmentFolder();
  EXPECT_FALSE(QFileInfo::exists(Old));
  EXPECT_TRUE(QFileInfo(Fresh).isDir());
  // The new folder is removed so the temp folder doesn't keep it.
  QDir(Fresh).removeRecursively();
}

TEST_F(TKorExportFormTest, PanelsRoundTripAsComponentStreamsAndSaveInOneFormat) {
  Chart.SetVisible(false);
  Chart.GetTitle().SetCaption(QStringLiteral("Stored"));
  const QString Name = Path(QStringLiteral("panel.kor"));
  // The chart is hidden while it is saved, and the save leaves it hidden.
  SaveKorToFile(Chart, Name);
  EXPECT_FALSE(Chart.GetVisible());  // as it was before the save
  // The loaded copy keeps the caption and is visible, because the stream is written as visible.
  TChart Copy{nullptr};
  LoadKorFromFile(Copy, Name);
  EXPECT_EQ(Copy.GetTitle().GetCaption(), QStringLiteral("Stored"));
  EXPECT_TRUE(Copy.GetVisible());  // written as visible

  // KorSavePanel asks for a name and a type; type 2, the placeable entry, gives the same header as
  // the earlier ".wmf" saves.
  ModalScript Script;
  Script.AnswerFile(true, Path(QStringLiteral("one.wmf")), 2);  // the placeable entry
  KorSavePanel(&TEMFExportFormat::Create, Chart);
  EXPECT_EQ(FileHead(Path(QStringLiteral("one.wmf")), 4), QByteArray("\xD7\xCD\xC6\x9A", 4));
}

// Every save of the export dialog and the panel's own save, onto a file
// there already: "No" keeps it byte for byte and shows the dialog again,
// "Yes" replaces it.
TEST_F(TKorExportFormTest, EverySaveAsksBeforeReplacingAFile) {
  // Page is a pointer to the form member holding the tab. Chosen is the name answered, Filter the
  // file type, and Written the file that ends up on disk.
  struct TCase {
    const char* Name;
    QWidget* TKorExportForm::*Page;  // null: the panel's own save
    const char* Chosen;
    int Filter;
    const char* Written;
  };
  // Native saves replace ".txt" with ".kor", and the bare name "data" under type 3 gets ".csv".
  // The panel case uses KorExportSavePanel with the bitmap format.
  const TCase Cases[] = {
      {"picture", &TKorExportForm::TabPicture, "chart.bmp", 1, "chart.bmp"},
      {"native", &TKorExportForm::TabNative, "chart.txt", 1, "chart.kor"},
      {"data", &TKorExportForm::TabData, "data", 3, "data.csv"},
      {"panel", nullptr, "panel.bmp", 1, "panel.bmp"},
  };
  TKorExportForm& F = ShowForm();
  const QByteArray Old("kept, not replaced");
  for (const TCase& Case : Cases) {
    const QString Written = Path(QString::fromLatin1(Case.Written));
    QFile File(Written);
    // The target exists before each save, so each save reaches the question.
    ASSERT_TRUE(File.open(QIODevice::WriteOnly) && File.write(Old) == Old.size());
    File.close();
    // Picks the page and saves, or saves the panel directly when Page is null.
    const auto Save = [&] {
      if (Case.Page == nullptr) return KorExportSavePanel(&TBMPExportFormat::Create, Chart);
      F.PageControl1->setCurrentWidget(F.*Case.Page);
      F.BSaveClick();
    };
    // Queued: the name, "No" to the question, then cancel on the dialog shown again.
    ModalScript Script;
    Script.AnswerFile(true, Path(QString::fromLatin1(Case.Chosen)), Case.Filter);
    Script.AnswerMessage(mrNo);
    Script.AnswerFile(false);
    Save();
    // Three entries: the first dialog, the question naming the written file, and the second
    // dialog.
    ASSERT_EQ(Script.Asked().size(), 3u) << Case.Name;
    EXPECT_EQ(Script.Asked()[1], QStringLiteral("message: ") + QString::fromLatin1(Case.Written) +
                                     QStringLiteral(" already exists.\nDo you want to replace it?"))
        << Case.Name;
    // The dialog shown again offers the name as it was typed, not the one with the extension
    // added.
    EXPECT_EQ(Script.FileRequests()[1].FileName, Path(QString::fromLatin1(Case.Chosen)))
        << Case.Name;
    EXPECT_EQ(FileHead(Written, 1 << 20), Old) << Case.Name;

    // The same answers with "Yes" overwrite the file with the format's output.
    Script.AnswerFile(true, Path(QString::fromLatin1(Case.Chosen)), Case.Filter);
    Script.AnswerMessage(mrYes);
    Save();
    const QByteArray Now = FileHead(Written, 1 << 20);
    EXPECT_TRUE(!Now.isEmpty() && Now != Old) << Case.Name;
  }
}
