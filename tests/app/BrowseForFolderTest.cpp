/*
 * Tests the folder chooser TDirBrowser through its static layout helpers and through whole modal
 * runs. In a modal run, each Execute call is answered by a callback passed to
 * ModalScript::AnswerForm, in the order the callbacks were given, and that callback gets the open
 * dialog. Inside the callback the test drives the dialog and returns its result, and the test then
 * checks what Execute and the browser's getters report. Every test builds a fresh folder tree and
 * a visible owner window in SetUp.
 */
#include "app/BrowseForFolder.h"

#include <gtest/gtest.h>

#include <QLabel>
#include <QLineEdit>
#include <QTreeWidget>

#include <filesystem>
#include <string>

#include "platform/FileSystemName.h"
#include "platform/WindowTitle.h"
#include "tests/support/LayoutChecks.h"
#include "tests/support/ModalScript.h"
#include "tests/support/TestSupport.h"

namespace fs = std::filesystem;

namespace {

// Measures a width as a count of characters, so ShortenPathToWidth can be checked with exact
// strings that depend on no font.
int CharacterCount(const QString& Text) {
  return static_cast<int>(Text.size());
}

class BrowseForFolderTest : public ::testing::Test {
 protected:
  // The owner gets fixed geometry and is shown, so that the centring check has a known middle and
  // the test can see the owner disabled while the browser is open.
  void SetUp() override {
    Root = FreshTestDir("browse");
    Deep = Root / "a-rather-long-folder-name" / "another-long-folder-name" / "run7";
    fs::create_directories(Deep);
    Owner.setGeometry(100, 100, 400, 300);
    Owner.show();
  }
  // Converts through the path's narrow string; the test with non-UTF-8 names compares raw bytes
  // with FileSystemName::ToBytes instead.
  static QString Q(const fs::path& Path) { return QString::fromStdString(Path.string()); }

  fs::path Root;
  fs::path Deep;
  QWidget Owner;
};

// Trailing delimiters are stripped, but a bare root keeps its own, because stripping it would name
// a different path or an empty one.
TEST_F(BrowseForFolderTest, InitialPathLosesTrailingDelimitersButARootKeepsItsOwn) {
  TDirBrowser browser(nullptr, &Owner);
  browser.SetInitialPath("/data/run7//");
  EXPECT_EQ(browser.GetInitialFolder(), "/data/run7");
  browser.SetInitialPath("C:\\");
  EXPECT_EQ(browser.GetInitialFolder(), "C:\\");
  browser.SetInitialPath("/");
  EXPECT_EQ(browser.GetInitialFolder(), "/");
}

TEST_F(BrowseForFolderTest, BrowserIsCentredOverItsOwnerAndKeptOnTheWorkArea) {
  // The position is the owner's middle minus half the browser's size, clamped to the work area:
  // 299-100 and 249-50 give 199,199. In the second case 899-210 and 649-230 give 689,419, whose
  // edges at 1109 and 879 overrun, so the browser moves back to 604,308.
  const QRect work(0, 0, 1024, 768);
  // Owner 100..499 x 100..399: middle 299, 249.
  EXPECT_EQ(TDirBrowser::BrowserPosition(QRect(100, 100, 400, 300), QSize(200, 100), work),
            QPoint(199, 199));
  // Larger than the room right of and below the owner: its right and bottom
  // edges meet the work area's.
  EXPECT_EQ(TDirBrowser::BrowserPosition(QRect(800, 600, 200, 100), QSize(420, 460), work),
            QPoint(1024 - 420, 768 - 460));
  // Would start above and left of the screen: starts at 0.
  EXPECT_EQ(TDirBrowser::BrowserPosition(QRect(0, 0, 100, 60), QSize(420, 460), work),
            QPoint(0, 0));
}

TEST_F(BrowseForFolderTest, LongPathIsShortenedInItsMiddleToFit) {
  const QString path = "/home/user/data/2024/march/run7";
  EXPECT_EQ(TDirBrowser::ShortenPathToWidth(path, 100, CharacterCount), path);
  EXPECT_EQ(TDirBrowser::ShortenPathToWidth(path, 20, CharacterCount), "/home/user/d.../run7");
  // For every width below the path's 31 characters, the result fits and carries an ellipsis; at
  // width 6 there is no room for a head, so only the end survives.
  for (int width = 4; width < path.size(); ++width) {
    const QString shown = TDirBrowser::ShortenPathToWidth(path, width, CharacterCount);
    EXPECT_LE(shown.size(), width) << shown.toStdString();
    EXPECT_TRUE(shown.contains("...")) << shown.toStdString();
  }
  EXPECT_EQ(TDirBrowser::ShortenPathToWidth(path, 6, CharacterCount), "...un7");
}

TEST_F(BrowseForFolderTest, TheBrowserIsWideEnoughForItsWholeCaption) {
  TDirBrowser browser(nullptr, &Owner);
  const QString caption = QStringLiteral("Select folder where AUC files may be found");
  browser.SetCaption(caption);
  ModalScript script;
  script.AnswerForm([&](QDialog& dialog) {
    // The dialog is widened so that the title bar can show the whole caption.
    EXPECT_GE(dialog.width(), TitleBarWidth(caption));
    // Still centred over its owner at that width.
    EXPECT_NEAR(dialog.geometry().center().x(), Owner.geometry().center().x(), 2);
    SaveLook(dialog, QStringLiteral("folder-chooser"));
    return int(mrCancel);
  });
  EXPECT_FALSE(browser.Execute());
}

// The initial path's trailing "/" still resolves to Deep. Without SetRetainSelection, the chosen
// parent does not become the next initial folder.
TEST_F(BrowseForFolderTest, ExecuteReturnsTheFolderChosenInTheBrowser) {
  TDirBrowser browser(nullptr, &Owner);
  browser.SetCaption("Select folder where AUC files may be found");
  browser.SetPrompt("Choose a root");
  browser.SetInitialPath(Q(Deep) + "/");
  ModalScript script;
  script.AnswerForm([&](QDialog& dialog) {
    auto& window = dynamic_cast<FolderBrowserDialog&>(dialog);
    EXPECT_FALSE(Owner.isEnabled());
    EXPECT_TRUE(window.isEnabled());
    EXPECT_EQ(window.windowTitle(), "Select folder where AUC files may be found");
    EXPECT_EQ(window.SelectedFolder(), Q(Deep));
    // The status line shows the selection shortened to the line's width.
    const QString status = window.StatusLabel->text();
    EXPECT_TRUE(status.endsWith("/run7"));
    EXPECT_LE(window.StatusLabel->fontMetrics().horizontalAdvance(status),
              window.StatusLabel->contentsRect().width());
    EXPECT_TRUE(window.SelectFolder(Q(Deep.parent_path())));
    window.ButtonOKClick();
    return window.result();
  });
  EXPECT_TRUE(browser.Execute());
  EXPECT_TRUE(Owner.isEnabled());
  EXPECT_EQ(browser.GetSelectedFolder(), Q(Deep.parent_path()));
  // The display name is the last component of the chosen folder.
  EXPECT_EQ(browser.GetDisplayName(), "another-long-folder-name");
  EXPECT_EQ(browser.GetInitialFolder(), Q(Deep));  // not retained
}

// With retention on, an accepted folder becomes the next initial folder. A typed path that names
// no folder ends the run with false and an empty selection.
TEST_F(BrowseForFolderTest, ATypedPathIsChosenOnlyWhenItIsAFolder) {
  TDirBrowser browser(nullptr, &Owner);
  browser.SetRetainSelection(true);
  ModalScript script;
  script.AnswerForm([&](QDialog& dialog) {
    auto& window = dynamic_cast<FolderBrowserDialog&>(dialog);
    window.FolderEdit->setText(Q(Root / "a-rather-long-folder-name"));
    window.ButtonOKClick();
    return window.result();
  });
  script.AnswerForm([&](QDialog& dialog) {
    auto& window = dynamic_cast<FolderBrowserDialog&>(dialog);
    EXPECT_EQ(window.SelectedFolder(), Q(Root / "a-rather-long-folder-name"));
    window.FolderEdit->setText(Q(Root / "no-such-folder"));
    window.ButtonOKClick();
    return window.result();
  });
  EXPECT_TRUE(browser.Execute());
  EXPECT_EQ(browser.GetInitialFolder(), Q(Root / "a-rather-long-folder-name"));
  EXPECT_FALSE(browser.Execute());
  EXPECT_TRUE(browser.GetSelectedFolder().isEmpty());
}

// A plain reject must still re-enable the owner.
TEST_F(BrowseForFolderTest, CancelGivesFalseAndNoFolder) {
  TDirBrowser browser(nullptr, &Owner);
  ModalScript script;
  script.AnswerForm([](QDialog& dialog) {
    dialog.reject();
    return dialog.result();
  });
  EXPECT_FALSE(browser.Execute());
  EXPECT_TRUE(browser.GetSelectedFolder().isEmpty());
  EXPECT_TRUE(Owner.isEnabled());
}

// A folder named on another system, with a byte that is no UTF-8: the
// tree lists it, shown with U+FFFD, and choosing it gives its own bytes,
// by which a browser opened later selects it again.
TEST_F(BrowseForFolderTest, AFolderNamedInBytesThatAreNotUtf8IsListedAndChosenByItsBytes) {
  const std::string odd = Root.string() + "/run\xFF";
  fs::create_directories(odd + "/Cell1");
  const QString shown = "run" + QString(QChar(0xFFFD));
  TDirBrowser browser(nullptr, &Owner);
  browser.SetInitialPath(Q(Root));
  ModalScript script;
  script.AnswerForm([&](QDialog& dialog) {
    auto& window = dynamic_cast<FolderBrowserDialog&>(dialog);
    QTreeWidgetItem* root = window.FolderTree->currentItem();
    root->setExpanded(true);
    QStringList children;
    for (int i = 0; i < root->childCount(); ++i) children.append(root->child(i)->text(0));
    EXPECT_EQ(children, QStringList({"a-rather-long-folder-name", shown}));
    // The second child is the non-UTF-8 folder, as the listing checked above shows.
    window.FolderTree->setCurrentItem(root->child(1));
    EXPECT_EQ(window.FolderEdit->text(), Q(Root) + "/" + shown);
    EXPECT_TRUE(window.StatusLabel->text().endsWith(shown));
    window.ButtonOKClick();
    return window.result();
  });
  ASSERT_TRUE(browser.Execute());
  // Mapping back to bytes proves the returned name holds the folder's own bytes and not the U+FFFD
  // it displays.
  EXPECT_EQ(FileSystemName::ToBytes(browser.GetSelectedFolder()).toStdString(), odd);
  EXPECT_EQ(browser.GetDisplayName(), shown);

  // Feeding the returned name back in shows that the bytes survive a round trip: the new browser
  // finds and selects the same folder.
  browser.SetInitialPath(browser.GetSelectedFolder());
  script.AnswerForm([&](QDialog& dialog) {
    auto& window = dynamic_cast<FolderBrowserDialog&>(dialog);
    EXPECT_EQ(FileSystemName::ToBytes(window.SelectedFolder()).toStdString(), odd);
    window.ButtonOKClick();
    return window.result();
  });
  ASSERT_TRUE(browser.Execute());
  EXPECT_EQ(FileSystemName::ToBytes(browser.GetSelectedFolder()).toStdString(), odd);
}

}  // namespace
