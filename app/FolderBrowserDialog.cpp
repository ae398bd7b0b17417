/*
 * Shows a folder tree built on demand. The constructor adds only the root, and a folder's
 * subfolders are read the first time its item expands. Each item keeps its raw name and full path
 * in data roles, while its text shows the display form. SelectFolder walks a path down from the
 * root, listing folders as it goes. A selection change updates the edit box and raises OnBrowse,
 * and ChosenFolder resolves the box's text against the selection when the dialog closes.
 */
#include "app/FolderBrowserDialog.h"

#include "app/SubdirectoryWalk.h"
#include "platform/FileSystemName.h"
#include "platform/ModalHooks.h"
#include "platform/QtGuard.h"

#include <QDir>
#include <QFileInfo>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTreeWidget>
#include <QVBoxLayout>

#include <sys/stat.h>

#include <algorithm>

namespace {

// Paths and names are held as FileSystemName holds them; an item's text
// only shows its name.
constexpr int PathRole = Qt::UserRole;
// Set once an item's subfolders have been read, so each item is listed at most once.
constexpr int ListedRole = Qt::UserRole + 1;
// The raw name, which ChildNamed compares exactly; the item text may show it differently.
constexpr int NameRole = Qt::UserRole + 2;

QString ChildPath(const QString& Parent, const QString& Name) {
  // Avoids a doubled delimiter under the root: "/" and "usr" give "/usr".
  return Parent.endsWith(u'/') ? Parent + Name : Parent + u'/' + Name;
}

bool IsFolder(const QString& Path) {
  struct stat status {};
  // stat follows symbolic links, so a link to a folder counts as a folder.
  return ::stat(FileSystemName::ToBytes(Path).constData(), &status) == 0 && S_ISDIR(status.st_mode);
}

}  // namespace

FolderBrowserDialog::FolderBrowserDialog(const QString& Prompt, QWidget* Parent) : QDialog(Parent) {
  setWindowTitle(QStringLiteral("Browse for Folder"));
  resize(420, 460);
  PromptLabel = new QLabel(Prompt, this);
  PromptLabel->setWordWrap(true);
  FolderTree = new QTreeWidget(this);
  FolderTree->setHeaderHidden(true);
  FolderTree->setColumnCount(1);
  FolderEdit = new QLineEdit(this);
  StatusLabel = new QLabel(this);
  // The status line keeps the width the window gives it: the client fits
  // the text to it.
  StatusLabel->setMinimumWidth(1);
  StatusLabel->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
  ButtonOK = new QPushButton(QStringLiteral("OK"), this);
  ButtonCancel = new QPushButton(QStringLiteral("Cancel"), this);
  // Enter in the dialog presses OK.
  ButtonOK->setDefault(true);

  auto* buttons = new QHBoxLayout;
  buttons->addStretch(1);
  buttons->addWidget(ButtonOK);
  buttons->addWidget(ButtonCancel);
  auto* layout = new QVBoxLayout(this);
  layout->addWidget(PromptLabel);
  layout->addWidget(StatusLabel);
  layout->addWidget(FolderTree, 1);
  layout->addWidget(FolderEdit);
  layout->addLayout(buttons);

  // Only the root exists at first; every other item is added on expansion.
  AddFolderItem(nullptr, QDir::rootPath(), QDir::rootPath());
  QObject::connect(FolderTree, &QTreeWidget::itemExpanded, this,
                   [this](QTreeWidgetItem* item) { RunGuarded([&] { ListChildren(item); }); });
  QObject::connect(FolderTree, &QTreeWidget::currentItemChanged, this,
                   [this](QTreeWidgetItem* item) { RunGuarded([&] { FolderTreeChange(item); }); });
  QObject::connect(ButtonOK, &QPushButton::clicked, this,
                   [this] { RunGuarded([this] { ButtonOKClick(); }); });
  QObject::connect(ButtonCancel, &QPushButton::clicked, this,
                   [this] { RunGuarded([this] { ButtonCancelClick(); }); });
}

bool FolderBrowserDialog::SelectFolder(const QString& Folder) {
  // An empty path, or one naming no existing folder, leaves the selection unchanged.
  if (Folder.isEmpty() || !IsFolder(Folder)) return false;
  const QString path = QDir::cleanPath(QFileInfo(Folder).absoluteFilePath());
  QTreeWidgetItem* item = FolderTree->topLevelItem(0);
  for (const QString& name : path.split(u'/', Qt::SkipEmptyParts)) {
    // Expanding emits itemExpanded, which lists the children. ChildNamed's own ListChildren call
    // then finds ListedRole set and returns at once.
    item->setExpanded(true);
    // ChildNamed never returns nullptr, since a missing name is added, so the walk always reaches
    // an item.
    item = ChildNamed(item, name);
  }
  FolderTree->setCurrentItem(item);
  FolderTree->scrollToItem(item, QAbstractItemView::PositionAtCenter);
  return true;
}

QString FolderBrowserDialog::SelectedFolder() const {
  const QTreeWidgetItem* item = FolderTree->currentItem();
  return item != nullptr ? item->data(0, PathRole).toString() : QString();
}

QString FolderBrowserDialog::ChosenFolder() const {
  const QString text = FolderEdit->text().trimmed();
  const QString selected = SelectedFolder();
  // The box shows the selected folder as it is shown; left so, it names it.
  if (text.isEmpty() || text == FileSystemName::ForDisplay(selected)) return selected;
  // A relative name needs a selected folder to resolve against.
  if (!QDir::isAbsolutePath(text) && selected.isEmpty()) return QString();
  const QString path = QDir::isAbsolutePath(text) ? text : ChildPath(selected, text);
  // Text naming no existing folder yields an empty string, which Execute treats as no choice;
  // "/data/./scans/" comes back as "/data/scans".
  return IsFolder(path) ? QDir::cleanPath(QFileInfo(path).absoluteFilePath()) : QString();
}

void FolderBrowserDialog::SetStatusText(const QString& Text) {
  StatusLabel->setText(Text);
}

void FolderBrowserDialog::ButtonOKClick() {
  done(mrOk);
}

void FolderBrowserDialog::ButtonCancelClick() {
  done(mrCancel);
}

void FolderBrowserDialog::reject() {
  // Escape and closing the window end with mrCancel, just as the Cancel button does.
  done(mrCancel);
}

void FolderBrowserDialog::FolderTreeChange(QTreeWidgetItem* Item) {
  // currentItemChanged can report no current item, for instance when the tree is emptied.
  if (Item == nullptr) return;
  FolderEdit->setText(FileSystemName::ForDisplay(Item->data(0, PathRole).toString()));
  if (OnBrowse) OnBrowse(*this, TBrowseEvent::beSelChanged);
}

void FolderBrowserDialog::ListChildren(QTreeWidgetItem* Item) {
  if (Item->data(0, ListedRole).toBool()) return;
  Item->setData(0, ListedRole, true);
  const QString path = Item->data(0, PathRole).toString();
  // Listed by the file system's bytes: a folder whose name is not UTF-8 is
  // offered as any other. Hidden folders are not.
  QStringList names;
  for (const SubdirectoryWalk::TEntry& entry : SubdirectoryWalk::ReadDirectory(path).Entries)
    if (entry.IsDirectory && !entry.Name.startsWith(u'.')) names.append(entry.Name);
  std::sort(names.begin(), names.end(), [](const QString& A, const QString& B) {
    // Sorted without regard to case before the items are added, so the tree order does not depend
    // on the listing order.
    return QString::compare(A, B, Qt::CaseInsensitive) < 0;
  });
  for (const QString& name : names) AddFolderItem(Item, name, ChildPath(path, name));
  // A folder found to have no subfolders drops the indicator that every item gets when it is
  // created.
  if (names.isEmpty())
    Item->setChildIndicatorPolicy(QTreeWidgetItem::DontShowIndicatorWhenChildless);
}

QTreeWidgetItem* FolderBrowserDialog::ChildNamed(QTreeWidgetItem* Item, const QString& Name) {
  ListChildren(Item);
  for (int i = 0; i < Item->childCount(); ++i)
    if (Item->child(i)->data(0, NameRole).toString() == Name) return Item->child(i);
  // A hidden folder is not listed, but the path leads through it.
  return AddFolderItem(Item, Name, ChildPath(Item->data(0, PathRole).toString(), Name));
}

QTreeWidgetItem* FolderBrowserDialog::AddFolderItem(QTreeWidgetItem* Parent, const QString& Name,
                                                    const QString& Path) {
  auto* item = Parent != nullptr ? new QTreeWidgetItem(Parent) : new QTreeWidgetItem(FolderTree);
  item->setText(0, FileSystemName::ForDisplay(Name));
  item->setData(0, NameRole, Name);
  item->setData(0, PathRole, Path);
  // The indicator lets an item be expanded, and so listed, before its children are known.
  item->setChildIndicatorPolicy(QTreeWidgetItem::ShowIndicator);
  return item;
}
