/*
 * Implements the report editor window: a rich-text edit above a panel with two logos and an OK
 * button, a context menu and a menu bar filled by the same routine, and the file, print, page,
 * search, format and logo commands. Loading and saving go through ReportFile, which also gives a
 * digest of the document. The window keeps the digest of the last loaded or saved state and the
 * list of items a save would drop, and QuerySaveChanges uses both before anything replaces, clears
 * or hides the report. Pasting pictures and inserting the logo need the OLE support object, which
 * only CreateOleSupport makes; without it those commands throw EOleError.
 */
#include "app/report/TextEditor.h"

#include "app/report/ReportFile.h"
#include "app/report/ReportPage.h"
#include "app/report/ReportPicture.h"
#include "app/report/ReportPrintJob.h"
#include "app/report/ReportTextEdit.h"
#include "app/report/Richeditole.h"
#include "app/report/SearchDialog.h"

#include "app/Configuration.h"

#include "platform/Exception.h"
#include "platform/MessageBox.h"
#include "platform/ModalHooks.h"
#include "platform/PrintDialogs.h"
#include "platform/QtGuard.h"
#include "platform/TBitmap.h"
#include "platform/TFont.h"
#include "platform/TJPEGImage.h"
#include "platform/TPrinter.h"

#include <QCheckBox>
#include <QCloseEvent>
#include <QFileInfo>
#include <QHBoxLayout>
#include <QLabel>
#include <QMenu>
#include <QMenuBar>
#include <QPageLayout>
#include <QPageSetupDialog>
#include <QPainter>
#include <QPrinter>
#include <QPushButton>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextList>
#include <QVBoxLayout>

namespace {

const QString ReadFailed = QStringLiteral("Read file failed!");
const QString WriteFailed = QStringLiteral("Write file failed!");
// Each filter is a description and its patterns, separated by '|'.
const QString ReportFilter =
    QStringLiteral("Rich Text Format (*.rtf)|*.rtf;*.RTF|All files (*.*)|*");

// The built-in logo: the program's name on a light band, as a JPEG picture.
std::unique_ptr<TJPEGImage> DefaultLogo() {
  // The image has the logo labels' fixed size, so ShowLogo shows it at that size.
  QImage image(TRTFfrm::LogoWidth, TRTFfrm::LogoHeight, QImage::Format_ARGB32);
  image.fill(QColor(0xE8, 0xEE, 0xF6));
  {
    QPainter painter(&image);
    painter.setPen(QColor(0x1F, 0x3A, 0x68));
    QFont font(QStringLiteral("DejaVu Sans"));
    font.setPixelSize(20);
    font.setBold(true);
    painter.setFont(font);
    painter.drawText(image.rect(), Qt::AlignCenter, QStringLiteral("Korvale"));
  }
  // The picture passes through a bitmap and a TPicture, so the built-in logo is held as a JPEG
  // like a user logo.
  TBitmap bitmap;
  bitmap.SetImage(image);
  TPicture picture;
  picture.Assign(bitmap);
  auto jpeg = std::make_unique<TJPEGImage>();
  jpeg->Assign(*picture.GetGraphic());
  return jpeg;
}

}  // namespace

TRTFfrm::TRTFfrm(QWidget* AOwner) : QWidget(AOwner) {
  setWindowTitle(QStringLiteral("Editor"));
  // This starts as a directory rather than a file, so ReportFileRequest sets no initial folder
  // until a report has been opened.
  CurrentFileName = Configuration::DefaultDirectory();
  // When no configuration exists yet, the editor makes one and owns it for as long as it lives.
  if (Configuration::Instance() == nullptr)
    FOwnConfiguration =
        std::make_unique<Configuration>(nullptr, QStringLiteral("0"), QStringLiteral("0"));
  // ZeltLogo keeps the built-in logo as the fallback that the logo commands restore. LogoImage
  // starts as a copy of it, so the panel shows a logo before any file is read.
  ZeltLogo.SetGraphic(DefaultLogo());
  LogoImage.Assign(ZeltLogo);
  // The controls come first, because the menus connect their actions to RichEdit1 and EditPopup.
  BuildControls();
  BuildMenus();
  RichEdit1->clear();
  ShowLogo();
}

TRTFfrm::~TRTFfrm() {
  // Drops the OLE support object, which was made on RichEdit1, while the edit still exists.
  FormDestroy();
}

void TRTFfrm::BuildControls() {
  RichEdit1 = new ReportTextEdit(this);
  RichEdit1->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
  RichEdit1->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
  RichEdit1->setTabChangesFocus(false);
  RichEdit1->setContextMenuPolicy(Qt::NoContextMenu);
  // Right clicks open EditPopup through RichEdit1MouseDown. The policy above keeps Qt's own
  // context menu from showing as well.
  RichEdit1->OnMouseDown = [this](QMouseEvent& Event) { RichEdit1MouseDown(Event.button()); };
  BotPanel = new QWidget(this);
  SpeedButton1 = new QPushButton(QStringLiteral("Clear"), BotPanel);
  SpeedButton1->setVisible(false);
  LogoLabel = new QLabel(BotPanel);
  ZeltLabel = new QLabel(BotPanel);
  // Fixed sizes give ShowLogo a stable size to scale both logos to.
  for (QLabel* label : {LogoLabel, ZeltLabel}) label->setFixedSize(LogoWidth, LogoHeight);
  BitBtn1 = new QPushButton(QStringLiteral("OK"), BotPanel);
  PauseCB = new QCheckBox(QStringLiteral("Pause"), BotPanel);
  PauseCB->setVisible(false);
  auto* bottom = new QHBoxLayout(BotPanel);
  bottom->addWidget(SpeedButton1);
  bottom->addWidget(LogoLabel);
  bottom->addWidget(ZeltLabel);
  bottom->addStretch(1);
  bottom->addWidget(PauseCB);
  bottom->addWidget(BitBtn1);
  MainMenu2 = new QMenuBar(this);
  EditPopup = new QMenu(this);
  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->setSpacing(0);
  layout->setMenuBar(MainMenu2);
  layout->addWidget(RichEdit1, 1);
  layout->addWidget(BotPanel);
  QObject::connect(BitBtn1, &QPushButton::clicked, this,
                   [this] { RunGuarded([this] { BitBtn1Click(); }); });
  QObject::connect(SpeedButton1, &QPushButton::clicked, this,
                   [this] { RunGuarded([this] { SpeedButton1Click(); }); });
}

void TRTFfrm::BuildMenus() {
  // The same builder fills the context menu (MainMenu false) and the menu bar (true). Only the bar
  // gets Paste image, Paste special and Select Font, and only the popup gets Options.
  FillMenu([this](const QString& Title) { return EditPopup->addMenu(Title); }, false);
  FillMenu([this](const QString& Title) { return MainMenu2->addMenu(Title); }, true);
}

void TRTFfrm::FillMenu(const std::function<QMenu*(const QString&)>& AddMenu, bool MainMenu) {
  // Binds a member function of the window to a new action. The call runs inside RunGuarded and the
  // action gets the shortcut key when one is given.
  auto add = [this](QMenu* menu, const QString& text, auto handler, QKeySequence key = {}) {
    QAction* action = menu->addAction(text);
    action->setShortcut(key);
    QObject::connect(action, &QAction::triggered, this,
                     [this, handler] { RunGuarded([this, handler] { (this->*handler)(); }); });
    return action;
  };
  // Connects straight to the receiver's slot, with no RunGuarded around it.
  auto slot = [](QMenu* menu, const QString& text, auto receiver, auto member) {
    QObject::connect(menu->addAction(text), &QAction::triggered, receiver, member);
  };
  // Docked on the main window's "Report" tab, this menu bar is shown below
  // the main window's, whose "&File" keeps Alt+F.
  QMenu* file = AddMenu(QStringLiteral("F&ile"));
  add(file, QStringLiteral("&Open..."), &TRTFfrm::Open1Click,
      QKeySequence(QStringLiteral("Ctrl+O")));
  add(file, QStringLiteral("Save &As..."), &TRTFfrm::SaveAs1Click);
  add(file, QStringLiteral("&Print..."), &TRTFfrm::Print2Click,
      QKeySequence(QStringLiteral("Ctrl+P")));
  add(file, QStringLiteral("Print Set&up..."), &TRTFfrm::PrintSetup2Click);
  add(file, QStringLiteral("Page setup"), &TRTFfrm::Pagesetup1Click);
  QMenu* edit = AddMenu(QStringLiteral("&Edit"));
  slot(edit, QStringLiteral("&Undo"), RichEdit1, &QTextEdit::undo);
  slot(edit, QStringLiteral("Cu&t"), RichEdit1, &QTextEdit::cut);
  slot(edit, QStringLiteral("&Copy"), RichEdit1, &QTextEdit::copy);
  slot(edit, QStringLiteral("&Paste"), RichEdit1, &QTextEdit::paste);
  if (MainMenu) {
    add(edit, QStringLiteral("Paste &image"), &TRTFfrm::Pasteimage1Click,
        QKeySequence(QStringLiteral("Ctrl+I")));
    add(edit, QStringLiteral("Paste s&pecial"), &TRTFfrm::Pastespecial1Click);
  }
  add(edit, QStringLiteral("&Find..."), &TRTFfrm::SearchFind1Execute);
  add(edit, QStringLiteral("Find first"), &TRTFfrm::SearchFindFirst1Execute);
  add(edit, QStringLiteral("Find &Next"), &TRTFfrm::SearchFindNext1Execute);
  add(edit, QStringLiteral("&Replace"), &TRTFfrm::SearchReplace1Execute);
  slot(edit, QStringLiteral("Select &All"), RichEdit1, &QTextEdit::selectAll);
  QMenu* format = AddMenu(QStringLiteral("F&ormat"));
  const std::pair<const char*, Qt::Alignment> aligns[] = {{"Align &Left", Qt::AlignLeft},
                                                          {"Align &Right", Qt::AlignRight},
                                                          {"&Center", Qt::AlignHCenter}};
  for (const auto& [text, align] : aligns) {
    // Each action copies its alignment and sets it on the paragraphs under the caret or selection.
    QObject::connect(format->addAction(QString::fromLatin1(text)), &QAction::triggered, this,
                     [this, a = align] { RichEdit1->setAlignment(a); });
  }
  const char* const styles[] = {"&Bold", "&Italic", "&Underline", "&Strikeout"};
  // Indexes styles by the style value itself, which holds only while fsBold is 0 and the four
  // styles follow in this order.
  for (int style = fsBold; style <= fsStrikeOut; ++style) {
    QAction* action = format->addAction(QString::fromLatin1(styles[style]));
    action->setCheckable(true);
    // The action's new checked state is passed as On, so checking sets the style and unchecking
    // clears it.
    QObject::connect(action, &QAction::triggered, this, [this, style](bool on) {
      RunGuarded([this, style, on] { ApplyCharStyle(style, on); });
    });
  }
  QObject::connect(format->addAction(QStringLiteral("&Bullets")), &QAction::triggered, this,
                   [this] {
                     RunGuarded([this] {
                       QTextCursor cursor = RichEdit1->textCursor();
                       // Toggles bullets: a paragraph already in a list is taken out of it, and
                       // any other paragraph starts a new disc list.
                       if (QTextList* list = cursor.currentList())
                         list->remove(cursor.block());
                       else
                         cursor.createList(QTextListFormat::ListDisc);
                     });
                   });
  if (MainMenu) add(format, QStringLiteral("Select &Font..."), &TRTFfrm::MenuItem14Click);
  if (!MainMenu) {
    QMenu* options = AddMenu(QStringLiteral("Options..."));
    add(options, QStringLiteral("Edit configuration file"), &TRTFfrm::Editconfigurationfile1Click);
    add(options, QStringLiteral("Set report logo file"), &TRTFfrm::Setreportlogofile1Click);
  }
}

bool TRTFfrm::CreateOleSupport() {
  // If construction throws, the object is dropped and OleReady is false, so the paste and logo
  // commands then fail with EOleError.
  try {
    OleSupport = std::make_unique<RichEditOleSupport>(*RichEdit1);
    OleReady = true;
  } catch (const std::exception&) {
    OleSupport.reset();
    OleReady = false;
  }
  return OleReady;
}

void TRTFfrm::MoveCaretToEnd() {
  QTextCursor cursor = RichEdit1->textCursor();
  cursor.movePosition(QTextCursor::End);
  RichEdit1->setTextCursor(cursor);
}

void TRTFfrm::AppendLineBreaks(int N) {
  // The caret goes back to the end before each break, so every new paragraph is added after the
  // last one.
  for (int i = 0; i < N; ++i) {
    MoveCaretToEnd();
    RichEdit1->textCursor().insertBlock();
  }
}

void TRTFfrm::AppendStyledText(const QString& Text, bool Italic, bool Bold, bool Underline,
                               bool Centred) {
  try {
    // The alignment is merged into the last paragraph, so it applies to the text added here.
    MoveCaretToEnd();
    QTextCursor cursor = RichEdit1->textCursor();
    QTextBlockFormat block;
    block.setAlignment(Centred ? Qt::AlignHCenter : Qt::AlignLeft);
    cursor.mergeBlockFormat(block);
    // Starts from the caret's format, so family, size and strikeout carry over and only weight,
    // underline and italic are set.
    QTextCharFormat format = cursor.charFormat();
    format.setFontWeight(Bold ? QFont::Bold : QFont::Normal);
    format.setFontUnderline(Underline);
    format.setFontItalic(Italic);
    cursor.insertText(Text, format);
    // The closing paragraph break makes the next append start on a fresh line.
    cursor.insertBlock();
    RichEdit1->setTextCursor(cursor);
  } catch (const std::exception& error) {
    const QString text = QString::fromUtf8(error.what());
    TMessageDialogRequest request;
    request.Caption = text;
    request.Text = text;
    request.DlgType = TMsgDlgType::mtError;
    MessageDlg(request);
  }
}

QString TRTFfrm::LogoFilePath() {
  try {
    const Configuration* config = Configuration::Instance();
    // The logo file lies beside the configuration file, or in the default directory when there is
    // none.
    const QString folder = config != nullptr ? QFileInfo(config->FileName()).absolutePath()
                                             : Configuration::DefaultDirectory();
    return folder + QStringLiteral("/ReportLogo.jpg");
  } catch (...) {
    // An empty path makes InsertReportLogo give up at once.
    return QString();
  }
}

bool TRTFfrm::InsertReportLogo() {
  try {
    const QString path = LogoFilePath();
    if (path.isEmpty()) return false;
    // A missing logo makes the user choose one. ChooseLogoFile also returns true on cancel, so the
    // file is checked again below.
    if (!QFileInfo::exists(path) && !ChooseLogoFile()) return false;
    // The user who cancelled the question starts the report without a logo.
    if (!QFileInfo::exists(path) && !QFileInfo(path).isSymLink()) return false;
    auto jpeg = std::make_unique<TJPEGImage>();
    try {
      jpeg->LoadFromFile(path);
    } catch (const Exception& error) {
      // A report goes on without its logo, but the user learns which file
      // could not be read and why (a FIFO under the name is never waited on).
      ShowErrorText(QStringLiteral("Unable to load image") + u'\n' + error.Message());
      return false;
    }
    // LogoImage is replaced only after the file has loaded.
    LogoImage.SetGraphic(std::move(jpeg));
    ShowLogo();
    // The logo goes straight into the report: the user's clipboard is left alone.
    if (!OleSupport) throw EOleError(QStringLiteral("RichEdit OLE interface is not valid."));
    OleSupport->InsertPicture(LogoImage.GetGraphic()->ToImage());
    return true;
  } catch (const std::exception&) {
    return false;
  }
}

// Returns false only when the dialog could not run, and true when the user cancels or picks a
// file. A file that fails to load brings back the built-in logo, and whichever logo results is
// saved under LogoFilePath.
bool TRTFfrm::ChooseLogoFile() {
  TFileDialogAnswer answer;
  try {
    TFileDialogRequest request;
    request.Kind = TFileDialogKind::fdOpen;
    request.Title = QStringLiteral("Select a Bitmap Logo File for the Report ");
    // Linux file names are case-sensitive: lower-case extensions count too.
    request.Filter = QStringLiteral("JPEG (*.JPG)|*.JPG;*.jpg;*.jpeg;*.JPEG");
    request.DefaultExt = QStringLiteral("bmp");
    request.Parent = this;
    answer = ExecuteFileDialog(request);
  } catch (...) {
    return false;
  }
  if (!answer.Accepted) return true;
  if (!LoadLogoFile(answer.FileName)) LogoImage.Assign(ZeltLogo);
  ShowLogo();
  try {
    LogoImage.SaveToFile(LogoFilePath());
  } catch (const std::exception& error) {
    ShowMessageBox(std::string("Unable to load image\n") + error.what());
  }
  return true;
}

bool TRTFfrm::LoadLogoFile(const QString& FileName) {
  try {
    auto jpeg = std::make_unique<TJPEGImage>();
    jpeg->LoadFromFile(FileName);
    LogoImage.SetGraphic(std::move(jpeg));
    return true;
  } catch (const std::exception&) {
    return false;
  }
}

void TRTFfrm::Setreportlogofile1Click() {
  // Falls back to the built-in logo only when ChooseLogoFile returned false, that is, when the
  // dialog could not run.
  if (ChooseLogoFile()) return;
  ShowMessageBox("Unable to set new logo- will use default");
  LogoImage.Assign(ZeltLogo);
  ShowLogo();
}

void TRTFfrm::ShowLogo() {
  // Both labels are refreshed. A missing graphic or a null image clears the label's pixmap.
  for (auto [label, picture] :
       {std::pair{LogoLabel, &LogoImage}, std::pair{ZeltLabel, &ZeltLogo}}) {
    const TGraphic* graphic = picture->GetGraphic();
    const QImage image = graphic != nullptr ? graphic->ToImage() : QImage();
    label->setPixmap(image.isNull()
                         ? QPixmap()
                         : QPixmap::fromImage(image.scaled(label->size(), Qt::KeepAspectRatio,
                                                           Qt::SmoothTransformation)));
  }
}

bool TRTFfrm::LoadRtfFile(const QString& FileName) {
  // Errors from ReportFile and exceptions both end up in FLoadError, which Open1Click shows.
  FLoadError.clear();
  try {
    ReportFile file;
    if (file.Load(FileName, *RichEdit1->document())) {
      // On success the loaded state becomes the one HasChanges compares with, and FLostOnSave gets
      // what a later save would drop.
      MarkUnchanged();
      FLostOnSave = file.LostItems();
      return true;
    }
    FLoadError = file.ErrorText();
  } catch (const std::exception& error) {
    FLoadError = QString::fromUtf8(error.what());
  }
  return false;
}

bool TRTFfrm::SaveRtfFile(const QString& FileName) {
  FSaveError.clear();
  try {
    ReportFile file;
    if (!file.Save(FileName, *RichEdit1->document())) {
      FSaveError = file.ErrorText();
      return false;
    }
    // The saved digest becomes the reference, so HasChanges is false until the next edit.
    FUnchangedDigest = file.SavedDigest();
    RichEdit1->document()->setModified(false);
    return true;
  } catch (const std::exception& error) {
    FSaveError = QString::fromUtf8(error.what());
    return false;
  }
}

TFileDialogRequest TRTFfrm::ReportFileRequest(TFileDialogKind Kind) {
  TFileDialogRequest request;
  request.Kind = Kind;
  request.Filter = ReportFilter;
  request.DefaultExt = QStringLiteral("rtf");
  request.FolderKind = QStringLiteral("reports");
  // Until a report was opened the program's folder is no place for one:
  // the dialog starts in the data folder then.
  if (QFileInfo(CurrentFileName).isFile())
    request.InitialDir = QFileInfo(CurrentFileName).absolutePath();
  request.Parent = this;
  return request;
}

void TRTFfrm::Open1Click() {
  // Unsaved changes are settled first; cancelling that question cancels the open.
  if (!QuerySaveChanges()) return;
  const TFileDialogAnswer answer = ExecuteFileDialog(ReportFileRequest(TFileDialogKind::fdOpen));
  if (!answer.Accepted) return;
  if (!LoadRtfFile(answer.FileName)) {
    ShowErrorText(ReadFailed + u'\n' + answer.FileName + u'\n' + FLoadError);
    return;
  }
  // Set only after a load succeeds, so a failed open keeps the earlier name.
  CurrentFileName = answer.FileName;
  // Said at once, so that nobody edits a report expecting all of it back.
  if (!FLostOnSave.isEmpty())
    ShowErrorText(QStringLiteral("This report holds what the editor cannot keep. Saving it will "
                                 "leave out:\n- ") +
                  FLostOnSave.join(QStringLiteral("\n- ")));
}

bool TRTFfrm::MayLeaveOut() {
  // With nothing to lose there is no question, and the save goes ahead.
  if (FLostOnSave.isEmpty()) return true;
  return ConfirmYesNo(QStringLiteral("The report was opened with what the editor cannot keep. "
                                     "Saving it leaves out:\n- ") +
                          FLostOnSave.join(QStringLiteral("\n- ")) +
                          QStringLiteral("\nSave it all the same?"),
                      QStringLiteral("Report changed"), std::nullopt, this);
}

bool TRTFfrm::SaveAs1Click() {
  TFileDialogRequest request = ReportFileRequest(TFileDialogKind::fdSave);
  request.OverwritePrompt = true;
  const TFileDialogAnswer answer = ExecuteFileDialog(request);
  if (!answer.Accepted) return false;
  QString name = answer.FileName;
  // A name without a suffix gets ".rtf": "notes" becomes "notes.rtf", while "notes.txt" is kept as
  // it is.
  if (QFileInfo(name).suffix().isEmpty()) name += QStringLiteral(".rtf");
  // Asked after the file is chosen; "No" returns false without writing anything.
  if (!MayLeaveOut()) return false;
  if (SaveRtfFile(name)) {
    // What is left out is gone from the report: saving again loses nothing.
    FLostOnSave.clear();
    return true;
  }
  ShowErrorText(WriteFailed + u'\n' + FSaveError);
  return false;
}

void TRTFfrm::MarkUnchanged() {
  // The digest of the document as it is now becomes the reference for HasChanges.
  FUnchangedDigest = ReportFile::Digest(*RichEdit1->document());
  RichEdit1->document()->setModified(false);
}

bool TRTFfrm::HasChanges() const {
  // Writing the report out costs time: only a report marked modified is.
  return RichEdit1->document()->isModified() &&
         ReportFile::Digest(*RichEdit1->document()) != FUnchangedDigest;
}

bool TRTFfrm::QuerySaveChanges() {
  if (!HasChanges()) {
    // Clearing the flag spares the next check the digest.
    RichEdit1->document()->setModified(false);
    return true;
  }
  TMessageDialogRequest question;
  question.Caption = QStringLiteral("Report changed");
  question.Text = QStringLiteral("Do you want to save the changes?");
  question.DlgType = TMsgDlgType::mtConfirmation;
  question.Buttons = mbYesNoCancel;
  question.DefaultButton = mbYes;
  question.Parent = this;
  const int answer = MessageDlg(question);
  // "No" discards the changes. Cancel, a closed dialog, or a Save As that is cancelled or fails
  // all return false, so the caller keeps the report.
  if (answer == mrNo) return true;
  if (answer != mrYes || !SaveAs1Click()) return false;
  RichEdit1->document()->setModified(false);
  return true;
}

void TRTFfrm::Print2Click() {
  TPrinter& printer = Printer();
  // The dialog proposes the paper the report was laid out on.
  const QPageLayout page = ReportPage::Of(*RichEdit1->document()).ToPageLayout();
  // The paper is set before PageCount, so the page range offered in the dialog matches the
  // report's own paper.
  printer.QtPrinter()->setPageSize(page.pageSize());
  printer.QtPrinter()->setPageOrientation(page.orientation());
  ReportPrintJob job(*RichEdit1->document());
  if (!ExecutePrintDialog(printer, 1, job.PageCount(*printer.QtPrinter()), this)) return;
  // An empty title is passed for the job.
  printer.SetTitle(QString());
  try {
    job.Print(printer);
  } catch (const EPrinter& error) {
    ShowErrorText(QStringLiteral("The report could not be printed: ") + error.Message());
  }
}

void TRTFfrm::PrintSetup2Click() {
  ExecutePrinterSetupDialog(Printer(), this);
}

void TRTFfrm::Pagesetup1Click() {
  // The report's page (paper and margins), on a printer of its own so the
  // program's printer keeps its settings.
  QTextDocument& document = *RichEdit1->document();
  QPrinter pageSetup;
  // A full-page printer measures the layout from the paper's edge, matching the layout taken from
  // the report.
  pageSetup.setFullPage(true);
  pageSetup.setPageLayout(ReportPage::Of(document).ToPageLayout());
  QPageSetupDialog dialog(&pageSetup, this);
  if (ShowModal(dialog) != mrOk) return;
  const ReportPage page = ReportPage::FromPageLayout(pageSetup.pageLayout());
  if (!page.IsUsable()) {
    ShowErrorText(QStringLiteral("These margins leave no room for the report's text."));
    return;
  }
  // An unchanged page leaves the document and its modified flag alone.
  if (page == ReportPage::Of(document)) return;
  page.SetOn(document);
  // Pictures are fitted after the new page is set on the document.
  FitReportPictures(document);
  // Marks the report modified so HasChanges goes on to compare digests.
  document.setModified(true);
}

void TRTFfrm::Pasteimage1Click() {
  if (!OleSupport) throw EOleError(QStringLiteral("RichEdit OLE interface is not valid."));
  OleSupport->PastePicture();
}

void TRTFfrm::Pastespecial1Click() {
  if (!OleSupport) throw EOleError(QStringLiteral("RichEdit OLE interface is not valid."));
  OleSupport->PasteSpecial();
}

bool TRTFfrm::FindText(const QString& Text, bool MatchCase, bool FromStart) {
  // The text and case are kept even when empty, so Find first and Find Next repeat the last search
  // from the dialog.
  FLastSearch = Text;
  FLastMatchCase = MatchCase;
  if (Text.isEmpty()) return false;
  const QTextDocument::FindFlags flags =
      MatchCase ? QTextDocument::FindCaseSensitively : QTextDocument::FindFlags();
  QTextDocument& document = *RichEdit1->document();
  QTextCursor found =
      document.find(Text, FromStart ? QTextCursor(&document) : RichEdit1->textCursor(), flags);
  if (found.isNull() && !FromStart) found = document.find(Text, QTextCursor(&document), flags);
  if (found.isNull()) return false;
  RichEdit1->setTextCursor(found);
  return true;
}

int TRTFfrm::ReplaceAll(const QString& Text, const QString& Replacement, bool MatchCase) {
  if (Text.isEmpty()) return 0;
  const QTextDocument::FindFlags flags =
      MatchCase ? QTextDocument::FindCaseSensitively : QTextDocument::FindFlags();
  QTextDocument& document = *RichEdit1->document();
  // The edit block makes the whole replacement one undo step.
  QTextCursor edit(&document);
  edit.beginEditBlock();
  int count = 0;
  // After insertText the found cursor sits at the end of the new text, so the next search starts
  // there. Replacing "a" with "aa" in "aa" gives "aaaa" and a count of 2, with no endless loop.
  for (QTextCursor found = document.find(Text, 0, flags); !found.isNull();
       found = document.find(Text, found, flags)) {
    found.insertText(Replacement);
    ++count;
  }
  edit.endEditBlock();
  return count;
}

void TRTFfrm::SearchFind1BeforeExecute() {
  RichEdit1->setFocus();
}

void TRTFfrm::SearchFind1Execute() {
  SearchFind1BeforeExecute();
  // The dialog's find requests go to FindText, starting at the caret.
  TSearchDlg dialog(this, [this](const QString& Text, bool MatchCase) {
    return FindText(Text, MatchCase, false);
  });
  ShowModal(dialog);
}

void TRTFfrm::SearchFindFirst1Execute() {
  FindText(FLastSearch, FLastMatchCase, true);
}

void TRTFfrm::SearchFindNext1Execute() {
  FindText(FLastSearch, FLastMatchCase, false);
}

void TRTFfrm::SearchReplace1Execute() {
  // The dialog gets one callback for find and one for replacing all matches.
  TSearchDlg dialog(
      this,
      [this](const QString& Text, bool MatchCase) { return FindText(Text, MatchCase, false); },
      [this](const QString& Text, const QString& Replacement, bool MatchCase) {
        return ReplaceAll(Text, Replacement, MatchCase);
      });
  ShowModal(dialog);
}

void TRTFfrm::MenuItem14Click() {
  const QTextCharFormat current = RichEdit1->currentCharFormat();
  TFont font;
  const QFont shown = current.font();
  font.SetName(shown.family());
  // A font sized in pixels reports a point size of -1, and then the dialog keeps its own size.
  if (shown.pointSize() > 0) font.SetSize(shown.pointSize());
  // The colour is passed on only when the text has one of its own.
  if (current.hasProperty(QTextFormat::ForegroundBrush))
    font.SetColor(QColorToColor(current.foreground().color()));
  if (!ExecuteFontDialog(font, this)) return;
  // Only the properties set here are merged. The dialog's four styles overwrite the selection's,
  // so clearing Bold in the dialog removes bold from the text.
  QTextCharFormat format;
  format.setFontFamilies(QStringList{font.GetName()});
  format.setFontPointSize(font.GetSize());
  format.setForeground(ColorToQColor(font.GetColor()));
  const TFontStyles styles = font.GetStyle();
  format.setFontWeight(styles.Contains(fsBold) ? QFont::Bold : QFont::Normal);
  format.setFontItalic(styles.Contains(fsItalic));
  format.setFontUnderline(styles.Contains(fsUnderline));
  format.setFontStrikeOut(styles.Contains(fsStrikeOut));
  RichEdit1->mergeCurrentCharFormat(format);
}

void TRTFfrm::ApplyCharStyle(int Style, bool On) {
  QTextCharFormat format;
  switch (Style) {
    case fsBold: format.setFontWeight(On ? QFont::Bold : QFont::Normal); break;
    case fsItalic: format.setFontItalic(On); break;
    case fsUnderline: format.setFontUnderline(On); break;
    // The default case covers fsStrikeOut and any other value.
    default: format.setFontStrikeOut(On);
  }
  RichEdit1->mergeCurrentCharFormat(format);
}

void TRTFfrm::Editconfigurationfile1Click() {
  // Does nothing when no configuration exists.
  if (Configuration* config = Configuration::Instance()) config->EditFile(this);
}

bool TRTFfrm::FormClose() {
  return QuerySaveChanges();
}

void TRTFfrm::FormDestroy() {
  OleSupport.reset();
  OleReady = false;
}

void TRTFfrm::BitBtn1Click() {
  // OK only hides the window once the changes are saved or discarded; the editor and its report
  // stay.
  if (QuerySaveChanges()) hide();
}

void TRTFfrm::SpeedButton1Click() {
  if (!QuerySaveChanges()) return;
  // Nothing is left of the report, so nothing remains that a save would drop.
  RichEdit1->clear();
  FLostOnSave.clear();
}

void TRTFfrm::RichEdit1MouseDown(Qt::MouseButton Button) {
  // The popup opens at the mouse's screen position.
  if (Button == Qt::RightButton) EditPopup->popup(QCursor::pos());
}

void TRTFfrm::closeEvent(QCloseEvent* Event) {
  // If FormClose does not complete, mayClose keeps its initial true and the window closes.
  bool mayClose = true;
  RunGuarded([&] { mayClose = FormClose(); });
  if (mayClose)
    Event->accept();
  else
    Event->ignore();
}

void TRTFfrm::ShowErrorText(const QString& Text) {
  // The text goes on as a UTF-8 std::string.
  ShowMessageBox(Text.toStdString());
}
