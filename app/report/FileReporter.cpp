/*
 * A panel that hosts the program's report editor and writes into it. The editor is built, and the
 * report started with a logo and a timestamp, the first time the panel is shown; other windows
 * then append chart pictures and data-directory descriptions. Every writing step goes through
 * CheckedEditor, which throws when there is no editor, and the public entry points turn any
 * exception into false or an error message. Pictures arrive through the clipboard:
 * CopyGraphToReport has the caller fill it, then pastes a rule, a heading and the picture, keeping
 * the heading with the picture. QueryCloseReport lets the editor ask about saving before the
 * program ends.
 */
#include "app/report/FileReporter.h"

#include "app/report/ReportParagraph.h"
#include "app/report/ReportTextEdit.h"
#include "app/report/Richeditole.h"
#include "app/report/ScanDescription.h"
#include "app/report/TextEditor.h"

#include "app/Configuration.h"

#include "platform/ModalHooks.h"
#include "platform/QtGuard.h"
#include "platform/TDateTime.h"

#include <QClipboard>
#include <QCursor>
#include <QDir>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QMenu>
#include <QPushButton>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>
#include <QVBoxLayout>

QPointer<TFileRptFrm> FileRptFrm;

TFileRptFrm::TFileRptFrm(QWidget* AOwner) : QWidget(AOwner) {
  // A Configuration is made only when none exists yet; the panel owns it through FOwnConfiguration
  // and frees it with itself.
  if (Configuration::Instance() == nullptr)
    FOwnConfiguration =
        std::make_unique<Configuration>(nullptr, QStringLiteral("0"), QStringLiteral("0"));
  Panel2 = new QWidget(this);
  Image1 = new QLabel(Panel2);
  Image1->setVisible(false);
  auto* client = new QVBoxLayout(Panel2);
  client->setContentsMargins(0, 0, 0, 0);
  Panel4 = new QWidget(this);
  ReportBtn = new QPushButton(QStringLiteral("Report options..."), Panel4);
  EditorBtn = new QPushButton(QStringLiteral("Editor options..."), Panel4);
  auto* bottom = new QHBoxLayout(Panel4);
  bottom->addWidget(ReportBtn);
  bottom->addWidget(EditorBtn);
  bottom->addStretch(1);
  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->setSpacing(0);
  layout->addWidget(Panel2, 1);
  layout->addWidget(Panel4);
  ReportPopup = new QMenu(this);
  HeaderMi = ReportPopup->addAction(QStringLiteral("Include header information"));
  HeaderMi->setCheckable(true);
  HeaderMi->setChecked(true);
  Editconfigfile1 = ReportPopup->addAction(QStringLiteral("Edit configuration file"));
  QObject::connect(ReportBtn, &QPushButton::clicked, this,
                   [this] { RunGuarded([this] { ReportBtnClick(); }); });
  QObject::connect(EditorBtn, &QPushButton::clicked, this,
                   [this] { RunGuarded([this] { EditorBtnClick(); }); });
  QObject::connect(Editconfigfile1, &QAction::triggered, this,
                   [this] { RunGuarded([this] { Editconfigfile1Click(); }); });
}

TFileRptFrm::~TFileRptFrm() = default;

TRTFfrm* TFileRptFrm::Editor() const {
  return FEditor;
}

void TFileRptFrm::showEvent(QShowEvent* Event) {
  QWidget::showEvent(Event);
  RunGuarded([this] { FormShow(); });
}

void TFileRptFrm::FormShow() {
  // EditorReady is set only on success, so a failed opening is tried again the next time the panel
  // is shown.
  if (!EditorReady) EditorReady = OpenReportEditor();
}

bool TFileRptFrm::OpenReportEditor() {
  try {
    // Created once and kept across tries; Qt::Widget makes it a child embedded in Panel2 rather
    // than a window of its own.
    if (!FEditor) FEditor = new TRTFfrm(Panel2);
    FEditor->setWindowFlags(Qt::Widget);
    Panel2->layout()->addWidget(FEditor);
    FEditor->BotPanel->hide();
    // On failure the editor stays created but hidden, and the next showing tries again.
    if (!FEditor->CreateOleSupport() || !StartReport()) return false;
    FEditor->show();
    FEditor->raise();
    return true;
  } catch (const std::exception&) {
    return false;
  }
}

// A missing editor becomes an exception, so that each writing method shares the callers' one catch
// for failures.
TRTFfrm& TFileRptFrm::CheckedEditor() const {
  if (!FEditor) throw EOleError(QStringLiteral("There is no report editor"));
  return *FEditor;
}

bool TFileRptFrm::StartReport() {
  try {
    TRTFfrm& editor = CheckedEditor();
    editor.InsertReportLogo();
    editor.AppendLineBreaks(1);
    const TDateTime now = Now();
    editor.AppendStyledText(
        QStringLiteral("Report generated ") + DateToStr(now) + u' ' + TimeToStr(now), false, false,
        false, false);
    // A report nobody added to is not worth a question when the program ends.
    editor.MarkUnchanged();
    return true;
  } catch (const std::exception&) {
    return false;
  }
}

// First and Last are block numbers, both included; merging adds keep-with-next and leaves each
// block's other properties as they are.
void TFileRptFrm::KeepWithNext(int First, int Last) {
  // Set once the paragraphs after them exist, which would otherwise have
  // taken the property over.
  QTextDocument& document = *CheckedEditor().RichEdit1->document();
  for (int number = First; number <= Last; ++number) {
    QTextCursor cursor(document.findBlockByNumber(number));
    QTextBlockFormat format;
    ReportParagraph::SetKeepWithNext(format, true);
    cursor.mergeBlockFormat(format);
  }
}

void TFileRptFrm::AppendRule() {
  // A line of RuleLength underscores.
  CheckedEditor().AppendStyledText(QString(RuleLength, u'_'), false, false, false, false);
}

// For callers that want a result rather than an exception.
bool TFileRptFrm::AppendChartPicture(const QString& Title) {
  try {
    PasteChartPicture(Title);
    return true;
  } catch (const std::exception&) {
    return false;
  }
}

void TFileRptFrm::PasteChartPicture(const QString& Title) {
  TRTFfrm& editor = CheckedEditor();
  if (editor.GetOleSupport() == nullptr)
    throw EOleError(QStringLiteral("RichEdit OLE interface is not valid."));
  // Looked at before anything is written, so that a failed copy leaves no
  // heading without its picture in the report.
  if (QGuiApplication::clipboard()->image().isNull())
    throw EOleError(QStringLiteral("The clipboard holds no picture."));
  editor.AppendLineBreaks(1);
  // The number of the block the line break just opened: with 10 blocks, heading is 9, and the rule
  // and title follow in it.
  const int heading = editor.RichEdit1->document()->blockCount() - 1;
  AppendRule();
  editor.AppendStyledText(Title, false, true, false, true);
  editor.AppendLineBreaks(1);
  editor.MoveCaretToEnd();
  // KeepWithNext(heading, picture - 1) binds every block from the heading up to the one before the
  // picture to its next, so the chain ends on the picture.
  const int picture = editor.RichEdit1->document()->blockCount() - 1;
  editor.GetOleSupport()->PastePicture();
  editor.AppendLineBreaks(1);
  KeepWithNext(heading, picture - 1);
}

void TFileRptFrm::CopyGraphToReport(const QString& Title,
                                    const std::function<void()>& PutOnClipboard) {
  try {
    PutOnClipboard();
    // The picture goes into the program's one panel; with no panel the clipboard is filled and
    // nothing is pasted, without a message.
    if (FileRptFrm) FileRptFrm->PasteChartPicture(Title);
  } catch (const std::exception& e) {
    // A failure in either filling the clipboard or pasting gives one message naming the graph.
    MessageDlg(QStringLiteral("The graph \"%1\" could not be copied to the report:\n%2")
                   .arg(Title, QString::fromUtf8(e.what())),
               TMsgDlgType::mtError, mbOKOnly);
  }
}

bool TFileRptFrm::ReportDataDirectory(const QString& Directory, const QStringList& Files) {
  try {
    TRTFfrm& editor = CheckedEditor();
    // The heading is written once per directory: reporting the same directory twice gives one
    // heading, and each report gets its own rule and description.
    if (!ReportedDirectories.contains(Directory)) {
      ReportedDirectories.append(Directory);
      AppendRule();
      editor.AppendLineBreaks(1);
      // The count shown is that of the first report of the directory.
      editor.AppendStyledText(
          ScanDescription::DirectoryHeading(Directory, static_cast<int>(Files.size())), false, true,
          false, false);
    }
    AppendRule();
    AppendScanDescription(Directory, Files);
    return true;
  } catch (const std::exception&) {
    return false;
  }
}

void TFileRptFrm::AppendScanDescription(const QString& Directory, const QStringList& Files) {
  QString title;
  QString header;
  // Only the first file is read; its title and header stand for the whole directory.
  if (Files.isEmpty() ||
      !ScanDescription::ReadTitleAndHeader(QDir(Directory).filePath(Files.front()), title, header))
    return;  // an unreadable first file leaves the description out
  TRTFfrm& editor = CheckedEditor();
  const QString description = ScanDescription::DescriptionLine(header);
  // The description line is added only when the header yields one; the header line always follows.
  if (!description.isEmpty()) editor.AppendStyledText(description, false, false, false, false);
  editor.AppendStyledText(ScanDescription::HeaderLine(title), false, false, false, false);
}

bool TFileRptFrm::QueryCloseReport() {
  // No editor means nothing to save.
  if (!FEditor) return true;
  bool mayClose = false;
  // A failure while saving keeps the program open with the report.
  RunGuarded([&] { mayClose = FEditor->QuerySaveChanges(); });
  return mayClose;
}

void TFileRptFrm::ReportBtnClick() {
  ReportPopup->popup(QCursor::pos());
}

void TFileRptFrm::EditorBtnClick() {
  // Before the editor exists, the button does nothing.
  if (FEditor) FEditor->EditPopup->popup(QCursor::pos());
}

void TFileRptFrm::Editconfigfile1Click() {
  // Without a configuration instance, the menu item does nothing.
  if (Configuration* config = Configuration::Instance()) config->EditFile(this);
}
