/*
 * Exercises the recompose form with scripted dialogs: the data folder is set up front, then a
 * paradigm file and an output are chosen, which together enable the recompose button, and
 * recomposing writes each interference file into the output folder.
 */
#include "app/Unitrecompose.h"

#include <gtest/gtest.h>

#include <QLineEdit>
#include <QPushButton>

#include <filesystem>

#include "tests/support/ModalScript.h"
#include "tests/support/TestSupport.h"

namespace fs = std::filesystem;

namespace {

class UnitrecomposeTest : public ::testing::Test {
 protected:
  // Each test gets a fresh tree: a paradigm, one interference file in data, and an older log
  // already in out that choosing the output must not trip over.
  void SetUp() override {
    Root = FreshTestDir("recomposefrm");
    fs::create_directories(Root / "data");
    fs::create_directories(Root / "out");
    WriteTextFile(Root / "paradigm", "Para, p\r\nP\r\n");
    WriteTextFile(Root / "data/00001.IP1", "Data, d\r\nP\r\n");
    WriteTextFile(Root / "out/Recompose.log", "an older log\n");
    Form.EditDataDir->setText(Q(Root / "data"));
  }
  static QString Q(const fs::path& Path) { return QString::fromStdString(Path.string()); }

  fs::path Root;
  Trecompose Form{nullptr};
};

TEST_F(UnitrecomposeTest, RecomposeIsEnabledOnceParadigmAndAnotherOutputAreChosen) {
  EXPECT_EQ(Form.windowTitle(), "recompose");
  EXPECT_EQ(Form.Editupdate->text(), "status = idle");
  EXPECT_FALSE(Form.ButtonRecompose->isEnabled());
  ModalScript script;
  // Answers follow the order of the dialogs: first an output inside the data folder, which is
  // refused with a message, then the paradigm, then a valid output.
  script.AnswerFile(true, Q(Root / "data/Recompose.log"));
  script.AnswerMessage(mrOk);
  script.AnswerFile(true, Q(Root / "paradigm"));
  script.AnswerFile(true, Q(Root / "out/Recompose.log"));

  Form.ButtonSetOutputClick();
  EXPECT_EQ(script.Asked()[1], "message: Input and Output Directories must be different");
  EXPECT_TRUE(Form.EditOutput->text().isEmpty());
  Form.ButtonReadParadigmClick();
  EXPECT_EQ(Form.EditParadigmFileName->text(), Q(Root / "paradigm"));
  // A paradigm alone is not enough; the button also waits for an output.
  EXPECT_FALSE(Form.ButtonRecompose->isEnabled());
  Form.ButtonSetOutputClick();
  EXPECT_EQ(Form.EditOutput->text(), Q(Root / "out"));
  ASSERT_TRUE(Form.ButtonRecompose->isEnabled());

  Form.ButtonRecomposeClick();
  EXPECT_EQ(Form.Editupdate->text(), "1 files processed.");
  EXPECT_TRUE(fs::exists(Root / "out/00001.IP1"));
  EXPECT_EQ(script.Asked()[3], "save: ");
  // Only the folder is taken: a log of the name proposed, there already,
  // is no file the tool replaces, so nothing is asked about it.
  EXPECT_EQ(script.Asked().size(), 4u);
}

TEST_F(UnitrecomposeTest, ADirectoryWithoutInterferenceFilesProcessesNone) {
  fs::remove(Root / "data/00001.IP1");
  ModalScript script;
  script.AnswerFile(true, Q(Root / "paradigm"));
  script.AnswerFile(true, Q(Root / "out/Recompose.log"));
  Form.ButtonReadParadigmClick();
  Form.ButtonSetOutputClick();
  Form.ButtonRecomposeClick();
  EXPECT_EQ(Form.Editupdate->text(), "0 files processed.");
  // Closing resets the form, so the button goes back to disabled.
  Form.ButtonCloseClick();
  EXPECT_FALSE(Form.ButtonRecompose->isEnabled());
}

}  // namespace
