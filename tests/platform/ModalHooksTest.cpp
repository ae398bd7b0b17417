/*
 * Tests the modal dialog hooks through a ModalScript, which queues answers that message, colour,
 * file, font and form requests consume in order, and records a line for each request. Beyond
 * scripted answers, it checks the per-kind memory of file dialog folders, and that a request
 * without an answer fails the test and cancels. It also checks that an unscripted modal on a
 * headless display ends the process or goes to a set handler, and the question asked before a save
 * replaces an existing file. A last test builds the input query dialog and checks its width
 * against its caption.
 */
#include "platform/ModalHooks.h"
#include "platform/WindowTitle.h"

#include <gtest/gtest-spi.h>
#include <gtest/gtest.h>

#include <QDialog>
#include <QDir>
#include <QFile>
#include <QInputDialog>
#include <QTemporaryDir>

#include <memory>
#include <vector>

#include "platform/TFont.h"
#include "tests/support/LayoutChecks.h"
#include "tests/support/ModalScript.h"
#include "tests/support/TestSupport.h"

namespace {

class ModalHooksTest : public ::testing::Test {};

// The two message answers are taken in order: mrYes by ConfirmYesNo, which yields true, then mrNo
// by MessageDlg.
TEST_F(ModalHooksTest, ScriptedAnswersReachTheCallers) {
  ModalScript script;
  script.AnswerMessage(mrYes);
  script.AnswerMessage(mrNo);
  script.AnswerColor(true, 0x00FF00);
  script.AnswerFile(true, "/tmp/chart.png", 2);
  script.AnswerFont([](TFont& f) {
    f.SetName("DejaVu Sans");
    return true;
  });
  // The form callback gets the dialog itself, so the title it sets is seen on the dialog after
  // ShowModal.
  script.AnswerForm([](QDialog& d) {
    d.setWindowTitle("touched");
    return int(mrOk);
  });

  EXPECT_TRUE(ConfirmYesNo("Delete Series1 ?"));
  EXPECT_EQ(MessageDlg("Save?", TMsgDlgType::mtConfirmation, mbYesNoCancel), mrNo);
  const TColorDialogAnswer colour = ExecuteColorDialog({0xFF, {}, nullptr});
  EXPECT_TRUE(colour.Accepted);
  EXPECT_EQ(colour.Color, 0x00FF00u);
  TFileDialogRequest save;
  save.Kind = TFileDialogKind::fdSave;
  save.Filter = "Bitmaps (*.bmp)|*.bmp|PNG files (*.png)|*.png";
  const TFileDialogAnswer file = ExecuteFileDialog(save);
  EXPECT_EQ(file.FileName, "/tmp/chart.png");
  EXPECT_EQ(file.FilterIndex, 2);
  TFont font;
  EXPECT_TRUE(ExecuteFontDialog(font));
  EXPECT_EQ(font.GetName(), "DejaVu Sans");
  QDialog dialog;
  dialog.setWindowTitle("Pen");
  EXPECT_EQ(ShowModal(dialog), mrOk);
  EXPECT_EQ(dialog.windowTitle(), "touched");

  // One record per request in call order: two messages, colour, file, font, form.
  ASSERT_EQ(script.Asked().size(), 6u);
  EXPECT_EQ(script.Asked()[0], "message: Delete Series1 ?");
  EXPECT_EQ(script.Asked()[5], "form: Pen");
}

TEST_F(ModalHooksTest, FileDialogsOfAKindStartWhereAFileOfThatKindWasLastChosen) {
  // Cleared first so that folders remembered by earlier tests do not change where these dialogs
  // start.
  ForgetFileDialogFolders();
  const QString data = QDir::tempPath();
  const QString chosen = QDir::homePath();
  SetDataFolder(data);
  ModalScript script;
  script.AnswerFile(true, chosen + "/report.rtf");
  // Cancelled answers for the other three dialogs. The second reports dialog is cancelled too, and
  // the remembered reports folder stays the chosen one.
  script.AnswerFile(false);
  script.AnswerFile(false);
  script.AnswerFile(false);
  TFileDialogRequest reports;
  reports.FolderKind = "reports";
  ExecuteFileDialog(reports);  // first time: the data folder
  ExecuteFileDialog(reports);  // then where the last report was
  TFileDialogRequest results;
  results.FolderKind = "results";
  results.InitialDir = "/viewer/folder";
  // Cancelled, this dialog records nothing for "results", as the empty folder below shows.
  ExecuteFileDialog(results);  // first time: the caller's folder
  TFileDialogRequest plain;
  plain.InitialDir = "/given";
  ExecuteFileDialog(plain);
  ASSERT_EQ(script.FileRequests().size(), 4u);
  EXPECT_EQ(script.FileRequests()[0].InitialDir, data);
  EXPECT_EQ(script.FileRequests()[1].InitialDir, chosen);
  EXPECT_EQ(script.FileRequests()[2].InitialDir, "/viewer/folder");
  EXPECT_EQ(script.FileRequests()[3].InitialDir, "/given");
  // The folder of the accepted file, not the file itself.
  EXPECT_EQ(LastFileDialogFolder("reports"), chosen);
  EXPECT_EQ(LastFileDialogFolder("results"), QString());
  // This also clears the data folder.
  ForgetFileDialogFolders();
  EXPECT_EQ(DataFolder(), QString());
}

TEST_F(ModalHooksTest, UnscriptedRequestFailsTheTestAndCancels) {
  // Each block includes the ModalScript's destruction, so a failure raised there counts too. The
  // first block expects "No scripted answer" and a cancelled folder dialog; the second expects a
  // report of an answer never used.
  EXPECT_NONFATAL_FAILURE(
      {
        ModalScript script;
        EXPECT_FALSE(ExecuteFolderDialog({"Choose", "/", nullptr}).Accepted);
      },
      "No scripted answer");
  EXPECT_NONFATAL_FAILURE(
      {
        ModalScript script;
        script.AnswerMessage(mrOk);
      },
      "unused");
}

TEST_F(ModalHooksTest, StrayModalFailsInsteadOfBlocking) {
  ASSERT_TRUE(IsHeadlessDisplay());
  // The threadsafe style runs the dying statement in a fresh run of the test binary instead of a
  // plain fork, which suits a process holding toolkit threads.
  GTEST_FLAG_SET(death_test_style, "threadsafe");
  // With no script and no handler, the stray message ends the process with output containing
  // "nobody can answer".
  EXPECT_DEATH(MessageDlg("Nobody answers", TMsgDlgType::mtError, mbOKOnly), "nobody can answer");
  // A handler that returns makes the dialog count as cancelled.
  QStringList seen;
  // Each stray request reaches the handler as its kind and its quoted title or text.
  SetStrayModalHandler([&](const QString& what) { seen << what; });
  QDialog dialog;
  dialog.setWindowTitle("Editor");
  EXPECT_EQ(ShowModal(dialog), mrCancel);
  EXPECT_FALSE(ConfirmYesNo("Sure?"));
  // Cleared so that later stray modals do not reach this lambda, which refers to a local list.
  SetStrayModalHandler(nullptr);
  EXPECT_EQ(seen, QStringList({"form \"Editor\"", "message \"Sure?\""}));
}

// The file dialogs of the cases below: saves asking before a file is
// replaced (one with the default extension "rtf", one whose caller writes
// the name with the extension "rtf"), a save that does not ask, an open.
enum class TDialog { Save, SaveRtfDefault, SaveWritingRtf, SaveUnasked, Open };

// Builds a request opening in Folder; only Open makes an open dialog, and only SaveUnasked turns
// the overwrite question off.
TFileDialogRequest RequestFor(TDialog Dialog, const QString& Folder) {
  TFileDialogRequest request;
  request.Kind = Dialog == TDialog::Open ? TFileDialogKind::fdOpen : TFileDialogKind::fdSave;
  request.OverwritePrompt = Dialog != TDialog::SaveUnasked;
  request.InitialDir = Folder;
  if (Dialog == TDialog::SaveRtfDefault) request.DefaultExt = "rtf";
  if (Dialog == TDialog::SaveWritingRtf)
    request.FileWritten = [](const TFileDialogAnswer& a) {
      // Drops the last dot and what follows, then adds ".rtf": choosing dir/old.kor makes the
      // question ask about dir/old.rtf, which exists, while the answer keeps the name chosen.
      return a.FileName.section(u'.', 0, -2) + ".rtf";
    };
  return request;
}

// A dialog answered in a folder holding the file "old.rtf" and the folder
// "sub": what is asked, and what is taken.
struct TReplaceCase {
  const char* Name;
  TDialog Dialog;
  // The user's answers in order: a name chosen in the dialog, "" to cancel
  // it, or "Yes", "No" or "Close" to the question.
  std::vector<const char*> Script;
  std::vector<const char*> Asked;  // "save"/"open", or the file asked about
  const char* Taken;               // the name accepted; "" when cancelled
};

std::ostream& operator<<(std::ostream& Out, const TReplaceCase& Case) {
  return Out << Case.Name;
}

class ReplaceQuestionTest : public ::testing::TestWithParam<TReplaceCase> {};

TEST_P(ReplaceQuestionTest, IsAskedExactlyWhenTheFileWrittenExistsAndNoAsksForAnotherName) {
  const TReplaceCase& Case = GetParam();
  QTemporaryDir dir;
  ASSERT_TRUE(dir.isValid());
  QFile old(dir.filePath("old.rtf"));
  ASSERT_TRUE(old.open(QIODevice::WriteOnly) && old.write("{\\rtf1 old}") > 0);
  old.close();
  ASSERT_TRUE(QDir(dir.path()).mkdir("sub"));
  ModalScript script;
  std::vector<QString> chosen;
  // Turns the steps into queued answers: "Yes", "No" and "Close" become mrYes, mrNo and mrCancel
  // for the question, and any other step a file answer, accepted unless empty. chosen keeps each
  // name given to the dialog for the re-show check.
  for (const QString step : Case.Script) {
    if (step == "Yes" || step == "No" || step == "Close") {
      script.AnswerMessage(step == "Yes" ? mrYes : step == "No" ? mrNo : mrCancel);
    } else {
      chosen.push_back(step.isEmpty() ? QString() : dir.filePath(step));
      script.AnswerFile(!step.isEmpty(), chosen.back());
    }
  }

  const TFileDialogAnswer answer = ExecuteFileDialog(RequestFor(Case.Dialog, dir.path()));

  std::vector<QString> asked;
  for (const QString& line : script.Asked())
    asked.push_back(line.startsWith("message: ") ? line.mid(9) : line.section(u':', 0, 0));
  std::vector<QString> expected;
  for (const QString item : Case.Asked)
    expected.push_back(item.contains(u'.') ? item + " already exists.\nDo you want to replace it?"
                                           : item);
  EXPECT_EQ(asked, expected);
  // A Taken of "" means cancelled: not accepted, and an empty name.
  EXPECT_EQ(answer.Accepted, *Case.Taken != 0);
  EXPECT_EQ(answer.FileName, *Case.Taken != 0 ? dir.filePath(Case.Taken) : QString());
  // Shown again, the dialog starts on the name refused.
  const std::vector<TFileDialogRequest>& shown = script.FileRequests();
  // Each showing after the first starts on the name chosen in the one before it, in the same
  // folder.
  for (size_t i = 1; i < shown.size(); ++i) {
    EXPECT_EQ(shown[i].FileName, chosen[i - 1]);
    EXPECT_EQ(shown[i].InitialDir, dir.path());
  }
  // Whatever was answered, the old file's bytes are untouched: the dialog asks but never writes.
  ASSERT_TRUE(old.open(QIODevice::ReadOnly));
  EXPECT_EQ(old.readAll(), QByteArray("{\\rtf1 old}"));
}

// Choosing the folder sub asks nothing and is taken. A bare "old" is checked as old.rtf through
// the default extension, yet taken as typed. A Close on the question cancels the whole dialog.
INSTANTIATE_TEST_SUITE_P(
    ModalHooks, ReplaceQuestionTest,
    ::testing::Values(
        TReplaceCase{"NewFile", TDialog::SaveRtfDefault, {"new.rtf"}, {"save"}, "new.rtf"},
        TReplaceCase{
            "YesTakesTheName", TDialog::Save, {"old.rtf", "Yes"}, {"save", "old.rtf"}, "old.rtf"},
        TReplaceCase{
            "NoThenCancel", TDialog::Save, {"old.rtf", "No", ""}, {"save", "old.rtf", "save"}, ""},
        TReplaceCase{"NoThenAnotherName",
                     TDialog::Save,
                     {"old.rtf", "No", "new.rtf"},
                     {"save", "old.rtf", "save"},
                     "new.rtf"},
        TReplaceCase{"NoTwiceThenYes",
                     TDialog::Save,
                     {"old.rtf", "No", "old.rtf", "No", "old.rtf", "Yes"},
                     {"save", "old.rtf", "save", "old.rtf", "save", "old.rtf"},
                     "old.rtf"},
        TReplaceCase{
            "ClosedQuestionCancels", TDialog::Save, {"old.rtf", "Close"}, {"save", "old.rtf"}, ""},
        TReplaceCase{"BareNameTakesTheDefaultExtension",
                     TDialog::SaveRtfDefault,
                     {"old", "No", "old", "Yes"},
                     {"save", "old.rtf", "save", "old.rtf"},
                     "old"},
        TReplaceCase{"TheFileTheCallerWrites",
                     TDialog::SaveWritingRtf,
                     {"old.kor", "No", "new.kor"},
                     {"save", "old.rtf", "save"},
                     "new.kor"},
        TReplaceCase{"AFolderIsNoFileToReplace", TDialog::Save, {"sub"}, {"save"}, "sub"},
        TReplaceCase{
            "WithoutPromptNothingIsAsked", TDialog::SaveUnasked, {"old.rtf"}, {"save"}, "old.rtf"},
        TReplaceCase{"OpeningAsksNothing", TDialog::Open, {"old.rtf"}, {"open"}, "old.rtf"}),
    [](const ::testing::TestParamInfo<TReplaceCase>& Info) {
      return std::string(Info.param.Name);
    });

}  // namespace

TEST(InputQueryDialog, IsWideEnoughForItsWholeCaptionAndHoldsTheValue) {
  const QString caption = QStringLiteral("Input a molecular Weight in Daltons");
  // Built but not shown, so the width is checked both before and after show.
  const std::unique_ptr<QInputDialog> dialog =
      MakeInputQueryDialog({caption, QStringLiteral("Weight in Daltons"), nullptr}, "25000");
  EXPECT_EQ(dialog->windowTitle(), caption);
  EXPECT_EQ(dialog->labelText(), QStringLiteral("Weight in Daltons"));
  EXPECT_EQ(dialog->textValue(), QStringLiteral("25000"));
  // At least the width the caption needs on the title bar, so the caption is not cut.
  EXPECT_GE(dialog->width(), TitleBarWidth(caption));
  EXPECT_GT(TitleBarWidth(caption), 200);  // the width the toolkit gave it
  dialog->show();
  EXPECT_GE(dialog->width(), TitleBarWidth(caption));
  SaveLook(*dialog, QStringLiteral("molar-mass-input"));
}
