/*
 * Routes every modal interaction (message boxes, colour, font, file, folder, printer set-up and
 * input dialogs, and forms shown modally) through a replaceable function held in one Slot per
 * kind. Each public Execute, MessageDlg or ShowModal call runs its slot's current function, and
 * each Set...Hook call swaps that function and returns the previous one. The default functions
 * show Qt dialogs, but first ask Stray, which on a headless display hands a description to the
 * stray handler (aborting by default) and returns a neutral answer. ExecuteFileDialog wraps the
 * file hook in a loop that picks a start folder, asks before replacing a file through MessageDlg,
 * and remembers the chosen folder per kind. ShowModal keeps a list of forms in a modal run,
 * refuses a form already listed, and with a hook installed shows the form and lets the hook answer
 * on it.
 */
#include "platform/ModalHooks.h"

#include "platform/ApplicationTitle.h"
#include "platform/ScopeGuard.h"
#include "platform/TFont.h"
#include "platform/TPrinter.h"
#include "platform/WindowTitle.h"

#include <QColorDialog>
#include <QDialog>
#include <QFileDialog>
#include <QFileInfo>
#include <QFontDialog>
#include <QGuiApplication>
#include <QHash>
#include <QInputDialog>
#include <QLineEdit>
#include <QMessageBox>
#include <QPageSetupDialog>
#include <QPointer>
#include <QPushButton>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <memory>

namespace {

// ------------------------------------------------------------ stray modals

void AbortOnStrayModal(const QString& what) {
  std::fprintf(stderr,
               "Korvale: a modal dialog was opened where nobody can answer it: %s\n"
               "(install answers with the modal hooks)\n",
               what.toUtf8().constData());
  // Flushed before abort, because abort need not flush stdio buffers and the message would be
  // lost.
  std::fflush(stderr);
  std::abort();
}

TStrayModalHandler& StrayHandler() {
  // Replaced by SetStrayModalHandler; it starts as AbortOnStrayModal.
  static TStrayModalHandler handler = &AbortOnStrayModal;
  return handler;
}

// True (after telling the stray handler) when the dialog must not be shown.
bool Stray(const QString& what) {
  // Only a headless display counts as stray, so on a real display the defaults show their dialogs.
  // If an installed handler returns instead of aborting, the caller gets its neutral answer.
  if (!IsHeadlessDisplay()) return false;
  StrayHandler()(what);
  return true;
}

// ------------------------------------------------------------ messages

QMessageBox::StandardButton QtButton(TMsgDlgBtn b) {
  switch (b) {
    case mbYes: return QMessageBox::Yes;
    case mbNo: return QMessageBox::No;
    case mbOK: return QMessageBox::Ok;
    case mbCancel: return QMessageBox::Cancel;
    case mbAbort: return QMessageBox::Abort;
    case mbRetry: return QMessageBox::Retry;
    case mbIgnore: return QMessageBox::Ignore;
    // mbAll and mbYesToAll both become YesToAll, so ModalResultOf reports mrYesToAll for either.
    case mbAll: return QMessageBox::YesToAll;  // Qt has no plain "All"
    case mbNoToAll: return QMessageBox::NoToAll;
    case mbYesToAll: return QMessageBox::YesToAll;
  }
  // Reached only for a value outside the enumerators.
  return QMessageBox::Ok;
}

int ModalResultOf(QMessageBox::StandardButton b) {
  switch (b) {
    case QMessageBox::Yes: return mrYes;
    case QMessageBox::No: return mrNo;
    case QMessageBox::Ok: return mrOk;
    case QMessageBox::Abort: return mrAbort;
    case QMessageBox::Retry: return mrRetry;
    case QMessageBox::Ignore: return mrIgnore;
    case QMessageBox::YesToAll: return mrYesToAll;
    case QMessageBox::NoToAll: return mrNoToAll;
    // Cancel and any unmapped button land here, including NoButton when the box is closed without
    // a click.
    default: return mrCancel;
  }
}

QMessageBox::Icon QtIcon(TMsgDlgType type) {
  switch (type) {
    case TMsgDlgType::mtWarning: return QMessageBox::Warning;
    case TMsgDlgType::mtError: return QMessageBox::Critical;
    case TMsgDlgType::mtInformation: return QMessageBox::Information;
    case TMsgDlgType::mtConfirmation: return QMessageBox::Question;
    case TMsgDlgType::mtCustom: return QMessageBox::NoIcon;
  }
  // Reached only for a value outside the enumerators.
  return QMessageBox::NoIcon;
}

int DefaultMessageDialog(const TMessageDialogRequest& r) {
  // Headless: mrCancel, and no box is built.
  if (Stray(QStringLiteral("message \"%1\"").arg(r.Text))) return mrCancel;
  QMessageBox box(QtIcon(r.DlgType), r.Caption.isEmpty() ? ApplicationTitle() : r.Caption, r.Text,
                  QMessageBox::NoButton, r.Parent);
  // Buttons is a bit set indexed by TMsgDlgBtn, so each set bit from mbYes to mbYesToAll adds that
  // button, in enumerator order.
  for (int b = mbYes; b <= mbYesToAll; ++b)
    if (r.Buttons & (1u << b)) box.addButton(QtButton(static_cast<TMsgDlgBtn>(b)));
  // An empty set would leave the box with no button to close it, so Ok is added.
  if (r.Buttons == 0) box.addButton(QMessageBox::Ok);
  // The default is applied only if that button was added, since button() gives null for one the
  // box lacks.
  if (QAbstractButton* d = box.button(QtButton(r.DefaultButton)))
    box.setDefaultButton(qobject_cast<QPushButton*>(d));
  if (r.Position) box.move(*r.Position);
  box.exec();
  return ModalResultOf(box.standardButton(box.clickedButton()));
}

// --------------------------------------------------------------- colour

TColorDialogAnswer DefaultColorDialog(const TColorDialogRequest& r) {
  // The answer starts as the request's colour and not accepted, so a headless or cancelled run
  // gives the caller its own colour back.
  TColorDialogAnswer answer;
  answer.Color = r.Color;
  if (Stray(QStringLiteral("colour dialog"))) return answer;
  const int slotCount = QColorDialog::customCount();
  // Qt's custom slots are process-wide; they are loaded from the request and padded with white,
  // and colours beyond the slot count are ignored.
  for (int i = 0; i < slotCount; ++i)
    QColorDialog::setCustomColor(i, i < static_cast<int>(r.CustomColors.size())
                                        ? ColorToQColor(r.CustomColors[static_cast<size_t>(i)])
                                        : QColor(Qt::white));
  const QColor chosen = QColorDialog::getColor(ColorToQColor(r.Color), r.Parent);
  // An invalid colour means the dialog was cancelled.
  if (!chosen.isValid()) return answer;
  answer.Accepted = true;
  answer.Color = QColorToColor(chosen);
  // All slots are read back, and only on accept.
  for (int i = 0; i < slotCount; ++i)
    answer.CustomColors.push_back(QColorToColor(QColorDialog::customColor(i)));
  return answer;
}

// ----------------------------------------------------------------- font

bool DefaultFontDialog(TFont& font, QWidget* parent) {
  if (Stray(QStringLiteral("font dialog"))) return false;
  bool ok = false;
  QFont initial = font.ToQFont();
  // A size of zero or below is raised to 1 before it reaches QFont.
  initial.setPointSize(std::max(1, font.GetSize()));
  const QFont chosen = QFontDialog::getFont(&ok, initial, parent);
  if (!ok) return false;
  font.SetName(chosen.family());
  // pointSize is -1 for a font sized in pixels, and then the old size is kept.
  font.SetSize(chosen.pointSize() > 0 ? chosen.pointSize() : font.GetSize());
  // The style is built afresh from the chosen font, so it replaces the old style as a whole.
  TFontStyles style;
  if (chosen.bold()) style.Include(fsBold);
  if (chosen.italic()) style.Include(fsItalic);
  if (chosen.underline()) style.Include(fsUnderline);
  if (chosen.strikeOut()) style.Include(fsStrikeOut);
  font.SetStyle(style);
  return true;
}

// ---------------------------------------------------------------- files

// "desc|*.a;*.b|desc2|*.c" as Qt's "desc (*.a *.b);;desc2 (*.c)".
QStringList QtFilters(const QString& filter) {
  QStringList out;
  const QStringList parts = filter.split(u'|');
  // Parts are taken in pairs, so an unpaired last description is dropped. Example:
  // "Text|*.txt;*.log|All|*" gives "Text (*.txt *.log)" and "All (*)".
  for (int i = 0; i + 1 < parts.size(); i += 2) {
    QString patterns = parts[i + 1];
    patterns.replace(u';', u' ');
    out << parts[i] + QStringLiteral(" (") + patterns + u')';
  }
  return out;
}

// The extension of a Qt filter's first pattern ("Bitmaps (*.bmp)" gives
// "bmp"); empty for a pattern such as "*" or "*.*".
QString FilterExtension(const QString& filter) {
  // Text after the last '(' and up to ')', then its first space-separated pattern: "Images (*.png
  // *.jpg)" gives "*.png", which becomes "png".
  const QString pattern = filter.section(u'(', -1).section(u')', 0, 0).section(u' ', 0, 0);
  const QString ext = pattern.startsWith(QStringLiteral("*.")) ? pattern.mid(2) : QString();
  // "*.*" leaves "*", which is rejected here, so such filters give no extension.
  return ext.contains(u'*') || ext.contains(u'?') ? QString() : ext;
}

TFileDialogAnswer DefaultFileDialog(const TFileDialogRequest& r) {
  TFileDialogAnswer answer;
  answer.FilterIndex = r.FilterIndex;
  const bool save = r.Kind == TFileDialogKind::fdSave;
  if (Stray(QStringLiteral("%1 dialog \"%2\"").arg(save ? "save" : "open", r.Title))) return answer;
  QFileDialog dialog(r.Parent, r.Title, r.InitialDir);
  dialog.setAcceptMode(save ? QFileDialog::AcceptSave : QFileDialog::AcceptOpen);
  // Every kind other than fdSave asks for an existing file.
  dialog.setFileMode(save ? QFileDialog::AnyFile : QFileDialog::ExistingFile);
  // ExecuteFileDialog asks before a file is replaced, for every dialog alike.
  dialog.setOption(QFileDialog::DontConfirmOverwrite);
  const QStringList filters = QtFilters(r.Filter);
  if (!filters.isEmpty()) {
    dialog.setNameFilters(filters);
    // FilterIndex is 1-based, and 0 or below selects the first filter; an index past the end gives
    // an empty string.
    dialog.selectNameFilter(filters.value(std::max(0, r.FilterIndex - 1)));
  }
  if (!r.DefaultExt.isEmpty()) {
    dialog.setDefaultSuffix(r.DefaultExt);
    // A name typed without extension takes the extension of the file type
    // picked, so the name and the type written agree.
    QObject::connect(&dialog, &QFileDialog::filterSelected, &dialog, [&dialog](const QString& f) {
      const QString ext = FilterExtension(f);
      if (!ext.isEmpty()) dialog.setDefaultSuffix(ext);
    });
  }
  if (!r.FileName.isEmpty()) dialog.selectFile(r.FileName);
  // Not accepted; FilterIndex stays the requested one.
  if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty()) return answer;
  answer.Accepted = true;
  answer.FileName = dialog.selectedFiles().front();
  // indexOf is 0-based and -1 when not found; only a found filter changes the 1-based index.
  const int index = static_cast<int>(filters.indexOf(dialog.selectedNameFilter()));
  if (index >= 0) answer.FilterIndex = index + 1;
  return answer;
}

// Shared by every file dialog: Data is set by SetDataFolder, and LastUsed maps a FolderKind to the
// folder last taken.
struct TFileDialogFolders {
  QString Data;
  QHash<QString, QString> LastUsed;  // by kind
};

TFileDialogFolders& Folders() {
  static TFileDialogFolders folders;
  return folders;
}

// The folder a dialog of Request's kind starts in.
QString StartFolder(const TFileDialogRequest& Request) {
  // A request without a kind starts where it asks, and nothing is remembered for it.
  if (Request.FolderKind.isEmpty()) return Request.InitialDir;
  const QString last = Folders().LastUsed.value(Request.FolderKind);
  // A folder removed since is no place to start.
  if (!last.isEmpty() && QFileInfo(last).isDir()) return last;
  // The order is the last folder used for the kind if it still exists, then the request's folder,
  // then the data folder.
  return Request.InitialDir.isEmpty() ? Folders().Data : Request.InitialDir;
}

// The file the caller writes for Answer.
QString FileWritten(const TFileDialogRequest& Request, const TFileDialogAnswer& Answer) {
  if (Request.FileWritten) return Request.FileWritten(Answer);
  // As the toolkit's dialog does for a name typed without extension.
  if (Request.DefaultExt.isEmpty() || !QFileInfo(Answer.FileName).suffix().isEmpty())
    return Answer.FileName;
  return Answer.FileName + u'.' + Request.DefaultExt;
}

// mrYes when Answer may be taken: nothing is replaced, or the user agreed.
// mrNo asks for another name; anything else (a closed box) cancels.
int ReplaceAnswer(const TFileDialogRequest& Request, const TFileDialogAnswer& Answer) {
  // Only save dialogs that ask for the prompt are checked.
  if (Request.Kind != TFileDialogKind::fdSave || !Request.OverwritePrompt) return mrYes;
  const QFileInfo written(FileWritten(Request, Answer));
  // A directory of that name does not count as a file replaced.
  if (!written.exists() || written.isDir()) return mrYes;
  TMessageDialogRequest question;
  question.Text =
      QStringLiteral("%1 already exists.\nDo you want to replace it?").arg(written.fileName());
  question.DlgType = TMsgDlgType::mtConfirmation;
  question.Buttons = mbYesNo;
  question.DefaultButton = mbNo;  // lost work is the worse mistake
  question.Parent = Request.Parent;
  // Sent through MessageDlg, so an installed message hook answers this question too.
  return MessageDlg(question);
}

TFolderDialogAnswer DefaultFolderDialog(const TFolderDialogRequest& r) {
  TFolderDialogAnswer answer;
  if (Stray(QStringLiteral("folder dialog \"%1\"").arg(r.Title))) return answer;
  answer.Folder = QFileDialog::getExistingDirectory(r.Parent, r.Title, r.InitialDir);
  // getExistingDirectory gives an empty string on cancel.
  answer.Accepted = !answer.Folder.isEmpty();
  return answer;
}

bool DefaultPrinterSetup(TPrinter& printer, QWidget* parent) {
  if (Stray(QStringLiteral("printer set-up dialog"))) return false;
  QPrinter* qt = printer.QtPrinter();
  // Without a Qt printer no dialog is shown.
  if (qt == nullptr) return false;
  // Paper, orientation and margins; choosing the printer is the caller's list.
  QPageSetupDialog dialog(qt, parent);
  return dialog.exec() == QDialog::Accepted;
}

bool DefaultInputQuery(const TInputQueryRequest& r, QString& value) {
  if (Stray(QStringLiteral("input query \"%1\"").arg(r.Caption))) return false;
  // Built by MakeInputQueryDialog, the same construction that function gives its other callers.
  const std::unique_ptr<QInputDialog> dialog = MakeInputQueryDialog(r, value);
  // On cancel the caller's value is left untouched.
  if (dialog->exec() != QDialog::Accepted) return false;
  value = dialog->textValue();
  return true;
}

// Forms currently in a modal run, oldest first; ShowModal checks it and OpenModalForms copies it.
std::vector<QDialog*>& OpenForms() {
  static std::vector<QDialog*> forms;
  return forms;
}

int DefaultShowModal(QDialog& dialog) {
  if (Stray(QStringLiteral("form \"%1\"").arg(dialog.windowTitle()))) return mrCancel;
  // Listed while exec runs, so ShowModal refuses to run this form again meanwhile.
  OpenForms().push_back(&dialog);
  TScopeGuard close(
      [&] { OpenForms().erase(std::find(OpenForms().begin(), OpenForms().end(), &dialog)); });
  return dialog.exec();
}

// The show sequence a user's exec would run, then the hook on the live
// form. The form is listed as open meanwhile, so forms opened by the
// hook's actions stack above it.
int HookedShowModal(QDialog& dialog, const TShowModalHook& hook) {
  // The hook may delete the form; the QPointer turns null then, and the form is not touched
  // afterwards.
  QPointer<QDialog> alive(&dialog);
  OpenForms().push_back(&dialog);
  TScopeGuard close([&] {
    OpenForms().erase(std::find(OpenForms().begin(), OpenForms().end(), &dialog));
    // Hidden at the end, as exec leaves a finished dialog.
    if (alive) alive->hide();
  });
  // Cleared first, so a result left from an earlier showing is not read while the hook runs.
  dialog.setResult(mrNone);
  // Shown application-modal without a nested exec loop; the hook drives the form and decides the
  // result.
  dialog.setWindowModality(Qt::ApplicationModal);
  dialog.show();
  const int result = hook(dialog);
  // The hook's value is the result, stored on the form too if the form still exists.
  if (alive) alive->setResult(result);
  return result;
}

// One slot per hook kind: the installed function, or the default.
template <class Hook>
struct Slot {
  explicit Slot(Hook d) : Default(std::move(d)), Current(Default) {}
  Hook Install(Hook h) {
    Hook previous = Current;
    // Installed is true only for a non-empty function; an empty one restores the default and
    // clears the flag.
    Installed = static_cast<bool>(h);
    Current = h ? std::move(h) : Default;
    // Returns the previous function, possibly the default, so passing it back restores the earlier
    // state.
    return previous;
  }
  Hook Default;
  Hook Current;
  bool Installed = false;  // Current is not the default
};

Slot<TMessageDialogHook>& MessageSlot() {
  static Slot<TMessageDialogHook> slot(&DefaultMessageDialog);
  return slot;
}
Slot<TColorDialogHook>& ColorSlot() {
  static Slot<TColorDialogHook> slot(&DefaultColorDialog);
  return slot;
}
Slot<TFontDialogHook>& FontSlot() {
  static Slot<TFontDialogHook> slot(&DefaultFontDialog);
  return slot;
}
Slot<TFileDialogHook>& FileSlot() {
  static Slot<TFileDialogHook> slot(&DefaultFileDialog);
  return slot;
}
Slot<TFolderDialogHook>& FolderSlot() {
  static Slot<TFolderDialogHook> slot(&DefaultFolderDialog);
  return slot;
}
Slot<TPrinterSetupHook>& PrinterSetupSlot() {
  static Slot<TPrinterSetupHook> slot(&DefaultPrinterSetup);
  return slot;
}
Slot<TInputQueryHook>& InputQuerySlot() {
  static Slot<TInputQueryHook> slot(&DefaultInputQuery);
  return slot;
}

Slot<TShowModalHook>& ShowModalSlot() {
  static Slot<TShowModalHook> slot(&DefaultShowModal);
  return slot;
}

}  // namespace

std::unique_ptr<QInputDialog> MakeInputQueryDialog(const TInputQueryRequest& Request,
                                                   const QString& Value) {
  auto dialog = std::make_unique<QInputDialog>(Request.Parent);
  dialog->setWindowTitle(Request.Caption);
  dialog->setLabelText(Request.Prompt);
  dialog->setInputMode(QInputDialog::TextInput);
  dialog->setTextValue(Value);
  // Narrow as the toolkit makes it, its caption would show cut.
  dialog->resize(dialog->sizeHint());
  FitWindowToTitle(*dialog);
  return dialog;
}

bool IsHeadlessDisplay() {
  // Without a QGuiApplication no window can be shown at all.
  if (qobject_cast<QGuiApplication*>(QCoreApplication::instance()) == nullptr) return true;
  const QString platform = QGuiApplication::platformName();
  // These platform plugins have no screen a user could answer on.
  return platform == QLatin1String("offscreen") || platform == QLatin1String("minimal");
}

TStrayModalHandler SetStrayModalHandler(TStrayModalHandler Handler) {
  TStrayModalHandler previous = StrayHandler();
  // An empty handler restores the aborting default.
  StrayHandler() = Handler ? std::move(Handler) : TStrayModalHandler(&AbortOnStrayModal);
  return previous;
}

TMessageDialogHook SetMessageDialogHook(TMessageDialogHook Hook) {
  return MessageSlot().Install(std::move(Hook));
}

int MessageDlg(const TMessageDialogRequest& Request) {
  return MessageSlot().Current(Request);
}

int MessageDlg(const QString& Text, TMsgDlgType DlgType, TMsgDlgButtons Buttons,
               TMsgDlgBtn DefaultButton) {
  // No caption, position or parent is set, so the message box falls back to the application title
  // and opens unparented.
  TMessageDialogRequest request;
  request.Text = Text;
  request.DlgType = DlgType;
  request.Buttons = Buttons;
  request.DefaultButton = DefaultButton;
  return MessageDlg(request);
}

bool ConfirmYesNo(const QString& Text, const QString& Caption, std::optional<QPoint> Position,
                  QWidget* Parent) {
  TMessageDialogRequest request;
  request.Caption = Caption;
  request.Text = Text;
  request.DlgType = TMsgDlgType::mtConfirmation;
  request.Buttons = mbYesNo;
  request.DefaultButton = mbYes;
  request.Position = Position;
  request.Parent = Parent;
  // Only mrYes counts as agreement; No or a closed box gives false.
  return MessageDlg(request) == mrYes;
}

TColorDialogHook SetColorDialogHook(TColorDialogHook Hook) {
  return ColorSlot().Install(std::move(Hook));
}

TColorDialogAnswer ExecuteColorDialog(const TColorDialogRequest& Request) {
  return ColorSlot().Current(Request);
}

TFontDialogHook SetFontDialogHook(TFontDialogHook Hook) {
  return FontSlot().Install(std::move(Hook));
}

bool ExecuteFontDialog(TFont& Font, QWidget* Parent) {
  return FontSlot().Current(Font, Parent);
}

TFileDialogHook SetFileDialogHook(TFileDialogHook Hook) {
  return FileSlot().Install(std::move(Hook));
}

TFileDialogAnswer ExecuteFileDialog(const TFileDialogRequest& Request) {
  // A copy, because the start folder and each retry change it while the caller's request stays as
  // given.
  TFileDialogRequest request = Request;
  request.InitialDir = StartFolder(Request);
  // Each round shows one dialog; the loop ends on cancel, on an answer that may be taken, or on a
  // closed replace question.
  for (;;) {
    const TFileDialogAnswer answer = FileSlot().Current(request);
    if (!answer.Accepted) return answer;
    const int replace = ReplaceAnswer(request, answer);
    if (replace == mrYes) {
      // Only answers that are taken update the remembered folder.
      RememberFileDialogFolder(request.FolderKind, answer.FileName);
      return answer;
    }
    // A closed replace question cancels the whole dialog: not accepted, no name, filter index
    // kept.
    if (replace != mrNo) return TFileDialogAnswer{false, QString(), answer.FilterIndex};
    // Shown again where the user was, so another name can be typed.
    request.FileName = answer.FileName;
    // Example: a refused "/tmp/a.txt" reopens in "/tmp" with "/tmp/a.txt" filled in.
    request.InitialDir = QFileInfo(answer.FileName).absolutePath();
    request.FilterIndex = answer.FilterIndex;
  }
}

void RememberFileDialogFolder(const QString& Kind, const QString& FileName) {
  // An empty kind or name is ignored; the folder of the file is stored, not the file.
  if (!Kind.isEmpty() && !FileName.isEmpty())
    Folders().LastUsed[Kind] = QFileInfo(FileName).absolutePath();
}

void SetDataFolder(const QString& Folder) {
  Folders().Data = Folder;
}

QString DataFolder() {
  return Folders().Data;
}

QString LastFileDialogFolder(const QString& Kind) {
  return Folders().LastUsed.value(Kind);
}

void ForgetFileDialogFolders() {
  // Clears the data folder and every remembered folder.
  Folders() = TFileDialogFolders();
}

TFolderDialogHook SetFolderDialogHook(TFolderDialogHook Hook) {
  return FolderSlot().Install(std::move(Hook));
}

TFolderDialogAnswer ExecuteFolderDialog(const TFolderDialogRequest& Request) {
  return FolderSlot().Current(Request);
}

TPrinterSetupHook SetPrinterSetupHook(TPrinterSetupHook Hook) {
  return PrinterSetupSlot().Install(std::move(Hook));
}

bool ExecutePrinterSetupDialog(TPrinter& Printer, QWidget* Parent) {
  return PrinterSetupSlot().Current(Printer, Parent);
}

TInputQueryHook SetInputQueryHook(TInputQueryHook Hook) {
  return InputQuerySlot().Install(std::move(Hook));
}

bool InputQuery(const TInputQueryRequest& Request, QString& Value) {
  return InputQuerySlot().Current(Request, Value);
}

TShowModalHook SetShowModalHook(TShowModalHook Hook) {
  return ShowModalSlot().Install(std::move(Hook));
}

int ShowModal(QDialog& Dialog) {
  const std::vector<QDialog*>& open = OpenForms();
  // A form already in a modal run gets mrCancel instead of a second run.
  if (std::find(open.begin(), open.end(), &Dialog) != open.end()) return mrCancel;
  const Slot<TShowModalHook>& slot = ShowModalSlot();
  // With no hook installed, the default runs, and it still checks Stray; hooked runs skip that
  // check, so a hook works on a headless display.
  if (!slot.Installed) return DefaultShowModal(Dialog);
  // A copy: an answer may install another hook while this one runs.
  const TShowModalHook hook = slot.Current;
  return HookedShowModal(Dialog, hook);
}

std::vector<QDialog*> OpenModalForms() {
  // A copy, so the caller's list does not change as forms close.
  return OpenForms();
}
