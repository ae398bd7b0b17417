/*
 * Runs the folder chooser. Execute disables the owner form, builds a FolderBrowserDialog and
 * routes its events through BrowseProc, then reads the chosen folder back once the modal loop
 * ends. On initialisation BrowseProc places the window and preselects InitialFolder. On each
 * selection change, ShowSelectionStatus fits the selected path to the status line through
 * ShortenPathToWidth. BrowserPosition and ShortenPathToWidth are static and take plain sizes and a
 * width function instead of widgets.
 */
#include "app/BrowseForFolder.h"

#include "platform/FileSystemName.h"
#include "platform/ModalHooks.h"
#include "platform/WindowTitle.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QFontMetrics>
#include <QGuiApplication>
#include <QLabel>
#include <QLayout>
#include <QScreen>

namespace {

const QString Ellipsis = QStringLiteral("...");

// Largest n in [Low, High] for which Fits(n) holds, given Fits(Low); Fits
// must hold for every n below one that it holds for.
qsizetype LargestFitting(qsizetype Low, qsizetype High,
                         const std::function<bool(qsizetype)>& Fits) {
  // Invariant: Fits(Low) holds and every n above High fails. mid rounds up so that Low = mid
  // always moves; with Low 3 and High 4, a rounded-down mid of 3 would loop forever.
  while (Low < High) {
    const qsizetype mid = (Low + High + 1) / 2;
    if (Fits(mid))
      Low = mid;
    else
      High = mid - 1;
  }
  return Low;
}

// One coordinate of the top-left corner, moved inside [AreaStart, AreaEnd).
int KeepInside(int Start, int Length, int AreaStart, int AreaEnd) {
  // A start before AreaStart is moved there without checking the far end.
  if (Start < AreaStart) return AreaStart;
  if (Start + Length > AreaEnd) return AreaEnd - Length;
  return Start;
}

}  // namespace

TDirBrowser::TDirBrowser(TComponent* AOwner, QWidget* AOwnerForm)
    : TComponent(AOwner), FOwnerForm(AOwnerForm) {}

void TDirBrowser::SetInitialPath(const QString& Path) {
  QString path = Path;
  // Only paths longer than three characters are trimmed, so "/" keeps its delimiter, while
  // "/data/scans//" becomes "/data/scans".
  if (path.size() > 3)
    while (path.endsWith(u'/') || path.endsWith(QDir::separator())) path.chop(1);
  InitialFolder = path;
}

bool TDirBrowser::Execute() {
  return Execute(nullptr);
}

bool TDirBrowser::Execute(QWidget*) {
  // Disabled before the browser exists: a window created afterwards stays
  // enabled, while disabling a form also disables windows it already owns.
  QPointer<QWidget> owner = FOwnerForm;
  // QPointer turns null if the owner form is destroyed during the modal loop, so neither
  // setEnabled call reaches a freed widget.
  if (owner) owner->setEnabled(false);
  QCoreApplication::processEvents();
  // Cleared first, so a cancelled run or an unusable choice leaves both empty.
  SelectedFolder.clear();
  DisplayName.clear();
  bool result = false;
  {
    // The dialog lives in this block, so it is destroyed before the owner is re-enabled below.
    FolderBrowserDialog window(Prompt, owner);
    window.OnBrowse = [this](FolderBrowserDialog& w, FolderBrowserDialog::TBrowseEvent e) {
      BrowseProc(w, e);
    };
    window.layout()->activate();
    BrowseProc(window, FolderBrowserDialog::TBrowseEvent::beInitialized);
    if (ShowModal(window) == mrOk) {
      const QString folder = window.ChosenFolder();
      if (!folder.isEmpty()) {
        SelectedFolder = folder;
        // QFileInfo gives an empty name for the root "/", so the whole path is shown instead.
        const QString name = QFileInfo(folder).fileName();
        DisplayName = FileSystemName::ForDisplay(name.isEmpty() ? folder : name);
        result = true;
      }
    }
  }
  // With RetainSelection set, the next Execute opens at the folder chosen now.
  if (RetainSelection && result) SetInitialPath(SelectedFolder);
  if (owner) owner->setEnabled(true);
  return result;
}

int TDirBrowser::BrowseProc(FolderBrowserDialog& Window, FolderBrowserDialog::TBrowseEvent Event) {
  switch (Event) {
    case FolderBrowserDialog::TBrowseEvent::beInitialized:
      if (!Caption.isEmpty()) Window.setWindowTitle(Caption);
      // Wide enough for the whole caption, then centred at that width.
      FitWindowToTitle(Window);
      PlaceWindow(Window);
      if (!InitialFolder.isEmpty()) Window.SelectFolder(InitialFolder);
      break;
    case FolderBrowserDialog::TBrowseEvent::beSelChanged: ShowSelectionStatus(Window); break;
  }
  return 0;
}

QPoint TDirBrowser::BrowserPosition(const QRect& Owner, const QSize& BrowserSize,
                                    const QRect& WorkArea) {
  const int w = BrowserSize.width();
  const int h = BrowserSize.height();
  // Example: an owner spanning x 100 to 500 and a 200-wide browser give 100 + 200 - 100 = 200.
  const int x = Owner.left() + (Owner.right() - Owner.left()) / 2 - w / 2;
  const int y = Owner.top() + (Owner.bottom() - Owner.top()) / 2 - h / 2;
  return {KeepInside(x, w, WorkArea.left(), WorkArea.left() + WorkArea.width()),
          KeepInside(y, h, WorkArea.top(), WorkArea.top() + WorkArea.height())};
}

QString TDirBrowser::ShortenPathToWidth(const QString& Path, int Width,
                                        const std::function<int(const QString&)>& TextWidth) {
  if (TextWidth(Path) <= Width) return Path;
  const qsizetype separator = Path.lastIndexOf(u'/');
  const QString tail = separator >= 0 ? Path.mid(separator) : Path;
  const QString head = separator >= 0 ? Path.left(separator) : QString();
  // Example with one unit per character and Width 12: "/home/user/data/scan" splits into head
  // "/home/user/data" and tail "/scan". headFits(n) needs n + 3 + 5 <= 12, so n is 4 and the
  // result is "/hom.../scan".
  auto headFits = [&](qsizetype n) { return TextWidth(head.left(n) + Ellipsis + tail) <= Width; };
  // headFits(0) establishes LargestFitting's precondition. The search also relies on a longer head
  // prefix never measuring narrower.
  if (separator >= 0 && headFits(0))
    return head.left(LargestFitting(0, head.size(), headFits)) + Ellipsis + tail;
  // Not even the last component fits: keep as much of its end as does.
  auto tailFits = [&](qsizetype n) { return TextWidth(Ellipsis + tail.right(n)) <= Width; };
  // A path without '/' ends here too, with the whole path as its tail.
  return Ellipsis + tail.right(LargestFitting(0, tail.size(), tailFits));
}

void TDirBrowser::PlaceWindow(FolderBrowserDialog& Window) const {
  QWidget* owner = FOwnerForm ? FOwnerForm->window() : nullptr;
  // Without an owner form, the browser is centred on the primary screen's work area.
  QScreen* screen = owner != nullptr ? owner->screen() : QGuiApplication::primaryScreen();
  const QRect workArea = screen != nullptr ? screen->availableGeometry() : QRect();
  // With no screen or an empty work area, the window is left where Qt put it.
  if (workArea.isEmpty()) return;
  const QRect ownerRect = owner != nullptr ? owner->frameGeometry() : workArea;
  Window.move(BrowserPosition(ownerRect, Window.frameGeometry().size(), workArea));
}

void TDirBrowser::ShowSelectionStatus(FolderBrowserDialog& Window) const {
  const QString path = FileSystemName::ForDisplay(Window.SelectedFolder());
  // An empty selection leaves the previous status text in place.
  if (path.isEmpty()) return;
  const QFontMetrics metrics(Window.StatusLabel->font());
  // The label's width is set by the window, since its horizontal size policy is Ignored.
  const int width = Window.StatusLabel->contentsRect().width();
  Window.SetStatusText(ShortenPathToWidth(
      path, width, [&](const QString& text) { return metrics.horizontalAdvance(text); }));
}
