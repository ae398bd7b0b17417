/*
 * Builds in code an export dialog with Picture, Native and Data tabs, wires each control to a
 * handler run through RunGuarded, and resets its state whenever it is shown programmatically.
 * FormShow reads the panel's size, fills the picture formats, sets default choices, then enables
 * Copy, Save and Send for the active tab. Those three buttons act on the active tab: picture
 * export goes through TKorExportFormat objects kept in FFormats, row for row with the format list,
 * native export through a stream or a file, and data export through the TKorExportData made by
 * CreateData. The panel operations at the end are plain-panel versions that TKorExportForm
 * redefines for charts. FBusy keeps the width and height edits from feeding back into each other.
 */
#include "chart/editor/TKorExportFormBase.h"

#include "chart/editor/KorEditorHelpers.h"
#include "chart/editor/KorEmail.h"
#include "chart/editor/KorExportRoutines.h"
#include "chart/editor/TKorExportFormat.h"

#include "chart/core/KorProcs.h"
#include "chart/core/Korconst.h"
#include "chart/core/TComboFlat.h"
#include "chart/core/TCustomKorPanel.h"
#include "chart/core/TKorExportData.h"

#include "platform/Cursors.h"
#include "platform/FormatSettings.h"
#include "platform/QtGuard.h"
#include "platform/ScopeGuard.h"
#include "platform/TClipboard.h"
#include "platform/TEditUpDown.h"
#include "platform/TFormBuilder.h"
#include "platform/TRadioGroup.h"
#include "platform/TStream.h"
#include "platform/TUpDown.h"

#include <QCheckBox>
#include <QFileInfo>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QShowEvent>
#include <QTabWidget>

#include <algorithm>
#include <cmath>

namespace {

// Upper bound of the width and height spin edits, in the same units as the panel size FormShow
// copies into them.
constexpr int MaxPictureSize = 3000;

QWidget* AddPage(QTabWidget& Pages, const QString& Name, const QString& Caption) {
  auto* Page = new QWidget(&Pages);
  Page->setObjectName(Name);
  Pages.addTab(Page, Caption);
  return Page;
}

// The up-down part gets its own object name so it can be found by name, apart from the edit.
TEditUpDown* AddSizeEdit(QWidget& Page, const QString& Name, const QString& UpDownName, int Top) {
  auto* Edit = TFormBuilder::AddTo<TEditUpDown>(Page, Name, QStringLiteral("0"), 64, Top, 60, 21);
  Edit->GetUpDown()->setObjectName(UpDownName);
  Edit->SetMin(0);
  Edit->SetMax(MaxPictureSize);
  return Edit;
}

// Example: "&Bitmap" becomes "Bitmap", so the format list shows descriptions without accelerator
// marks.
QString WithoutAccelerators(QString Text) {
  return Text.remove(u'&');
}

// The name with its extension (if any) replaced by "." + Extension.
QString ChangeFileExt(const QString& FileName, const QString& Extension) {
  // Examples: ("out/chart.png", "kor") gives "out/chart.kor", and ("report", "kor") gives
  // "report.kor". Only the part after the last dot of the file name counts as the extension.
  const QFileInfo Info(FileName);
  const QString Suffix = Info.suffix();
  const QString Stem =
      Suffix.isEmpty() ? FileName : FileName.left(FileName.size() - Suffix.size() - 1);
  return Stem + u'.' + Extension;
}

// The name as the user gave it when it has an extension, else with
// "." + Extension. A suffix of digits alone ("run 1.5", "scan.003") is part
// of the name, not a file type.
QString WithExtension(const QString& FileName, const QString& Extension) {
  // Examples with "txt": "data.csv" is kept as it is, "run 1.5" becomes "run 1.5.txt", and "name."
  // becomes "name.txt" with no doubled dot.
  const QString Suffix = QFileInfo(FileName).suffix();
  if (std::any_of(Suffix.begin(), Suffix.end(), [](QChar C) { return C.isLetter(); }))
    return FileName;
  return FileName.endsWith(u'.') ? FileName + Extension : FileName + u'.' + Extension;
}

QString UpperExtension(const QString& FileName) {
  return QFileInfo(FileName).suffix().toUpper();
}

// The extensions of a "description|*.ext|..." filter, in entry order.
QStringList FilterExtensions(const QString& Filter) {
  // Pattern entries sit at the odd positions after a split on '|'. Only the first pattern of each
  // entry is kept: "Meta|*.emf;*.wmf" gives "EMF". An entry with no dot gives an empty string,
  // which still takes its place so entry positions stay aligned.
  QStringList Extensions;
  const QStringList Parts = Filter.split(u'|');
  for (int I = 1; I < Parts.size(); I += 2)
    Extensions << Parts[I].section(u'.', 1).section(u';', 0, 0).toUpper();
  return Extensions;
}

}  // namespace

TKorExportFormBase::TKorExportFormBase(QWidget* Owner) : QDialog(Owner) {
  setObjectName(QStringLiteral("KorExportFormBase"));
  setWindowTitle(QStringLiteral("Export Dialog"));
  FSubject = QStringLiteral("KorChart");
  // The three save requests share these settings. Filters, names and extensions are set each time
  // before a dialog opens.
  for (TFileDialogRequest* Request : {&SaveDialogPicture, &SaveDialogNative, &SaveDialogData}) {
    Request->Kind = TFileDialogKind::fdSave;
    Request->OverwritePrompt = true;
    Request->FolderKind = KorExportFolderKind;
    Request->Parent = this;
  }
  // Controls must exist before ConnectControls takes their pointers.
  BuildControls();
  ConnectControls();
  setFixedSize(378, 239);
}

TKorExportFormBase::~TKorExportFormBase() = default;

void TKorExportFormBase::BuildControls() {
  // Tabs are added in the order Picture, Native, Data. Their widgets, not their indexes, are
  // compared in ActivePage.
  PageControl1 = TFormBuilder::AddTo<QTabWidget>(*this, QStringLiteral("PageControl1"), QString(),
                                                 4, 4, 370, 196);
  TabPicture = AddPage(*PageControl1, QStringLiteral("TabPicture"), QStringLiteral("Picture"));
  TabNative = AddPage(*PageControl1, QStringLiteral("TabNative"), QStringLiteral("Native"));
  TabData = AddPage(*PageControl1, QStringLiteral("TabData"), QStringLiteral("Data"));
  BuildPicturePage();
  BuildNativePage();
  BuildDataPage();
  BuildButtons();
}

void TKorExportFormBase::BuildPicturePage() {
  GroupFormat = TFormBuilder::AddTo<QGroupBox>(*TabPicture, QStringLiteral("GroupFormat"),
                                               QStringLiteral("&Format"), 6, 4, 130, 160);
  LBFormat = TFormBuilder::AddTo<QListWidget>(*GroupFormat, QStringLiteral("LBFormat"), QString(),
                                              8, 20, 114, 132);
  PageOptions = TFormBuilder::AddTo<QTabWidget>(*TabPicture, QStringLiteral("PageOptions"),
                                                QString(), 142, 4, 216, 160);
  TabOptions = AddPage(*PageOptions, QStringLiteral("TabOptions"), QStringLiteral("Options"));
  TabSize = AddPage(*PageOptions, QStringLiteral("TabSize"), QStringLiteral("Size"));
  auto* LabelWidth = TFormBuilder::AddTo<QLabel>(*TabSize, QStringLiteral("Label1"),
                                                 QStringLiteral("&Width:"), 8, 14, 52, 13);
  EWidth = AddSizeEdit(*TabSize, QStringLiteral("EWidth"), QStringLiteral("UDWidth"), 10);
  UDWidth = EWidth->GetUpDown();
  auto* LabelHeight = TFormBuilder::AddTo<QLabel>(*TabSize, QStringLiteral("Label2"),
                                                  QStringLiteral("&Height:"), 8, 42, 52, 13);
  EHeight = AddSizeEdit(*TabSize, QStringLiteral("EHeight"), QStringLiteral("UDHeight"), 38);
  UDHeight = EHeight->GetUpDown();
  LabelWidth->setBuddy(EWidth);
  LabelHeight->setBuddy(EHeight);
  CBAspect = TFormBuilder::AddTo<QCheckBox>(*TabSize, QStringLiteral("CBAspect"),
                                            QStringLiteral("&Keep aspect ratio"), 8, 70, 190, 17);
  // Keeping the aspect ratio is on by default, so width and height change together (see
  // CouplesSize).
  CBAspect->setChecked(true);
}

void TKorExportFormBase::BuildNativePage() {
  TFormBuilder B(*TabNative);
  CBNativeData = B.Add<QCheckBox>(QStringLiteral("CBNativeData"),
                                  QStringLiteral("&Include Series data"), 12, 12, 200, 17);
  // The base PrepareOnShow hides this box, because the base native save ignores it.
  CBNativeData->setChecked(true);
  CBFileSize = B.Add<QCheckBox>(QStringLiteral("CBFileSize"), QStringLiteral("&File size:"), 12, 40,
                                100, 17);
  // "?" stands until RefreshFileSize measures a stream.
  LabelSize = B.Add<QLabel>(QStringLiteral("LabelSize"), QStringLiteral("?"), 116, 42, 200, 13);
  CBNativeFormat = B.Add<TComboFlat>(QStringLiteral("CBNativeFormat"), QString(), 12, 70, 120, 21);
  // NativeAsText tests for index 1, so "Text" must stay second.
  CBNativeFormat->addItems({QStringLiteral("Binary"), QStringLiteral("Text")});
  CBNativeFormat->setCurrentIndex(0);
}

void TKorExportFormBase::BuildDataPage() {
  TFormBuilder B(*TabData);
  auto* LabelSeries =
      B.Add<QLabel>(QStringLiteral("Label3"), QStringLiteral("Se&ries:"), 8, 10, 56, 13);
  CBSeries = B.Add<TComboFlat>(QStringLiteral("CBSeries"), QString(), 68, 6, 150, 21);
  LabelSeries->setBuddy(CBSeries);
  // The radio items are ordered to match the df values used by the form: text, XML, HTML, Excel.
  RGText = new TRadioGroup(QStringLiteral("&Format:"), TabData);
  RGText->setObjectName(QStringLiteral("RGText"));
  RGText->setGeometry(8, 34, 114, 98);
  RGText->SetItems({QStringLiteral("Text"), QStringLiteral("XML"), QStringLiteral("HTML Table"),
                    QStringLiteral("Excel")});
  auto* LabelDelim =
      B.Add<QLabel>(QStringLiteral("Label4"), QStringLiteral("&Delimiter:"), 130, 40, 70, 13);
  CBDelim = B.Add<TComboFlat>(QStringLiteral("CBDelim"), QString(), 210, 36, 80, 21);
  // Delimiter() in the chart form and DataFilterIndex both read this index, so the items' order
  // matters.
  CBDelim->addItems({QStringLiteral("Space"), QStringLiteral("Tab"), QStringLiteral("Comma"),
                     QStringLiteral("Colon"), QStringLiteral("Custom")});
  LabelDelim->setBuddy(CBDelim);
  ECustom = B.Add<QLineEdit>(QStringLiteral("ECustom"), QString(), 296, 36, 24, 21);
  // Only the first character is ever used as the custom delimiter.
  ECustom->setMaxLength(1);
  auto* LabelQuotes =
      B.Add<QLabel>(QStringLiteral("Label5"), QStringLiteral("Text &Quotes:"), 130, 68, 78, 13);
  EQuotes = B.Add<QLineEdit>(QStringLiteral("EQuotes"), QString(), 210, 64, 24, 21);
  EQuotes->setMaxLength(1);
  LabelQuotes->setBuddy(EQuotes);
  auto* Include = B.Add<QGroupBox>(QStringLiteral("GroupInclude"), QStringLiteral("&Include:"), 130,
                                   92, 228, 70);
  // Two columns that share the group's width in any font.
  auto* Columns = new QGridLayout(Include);
  const auto AddCheck = [Include, Columns](const QString& Name, const QString& Caption, int Column,
                                           int Row) {
    auto* Check = new QCheckBox(Caption, Include);
    Check->setObjectName(Name);
    Columns->addWidget(Check, Row, Column);
    return Check;
  };
  CBLabels = AddCheck(QStringLiteral("CBLabels"), QStringLiteral("Point &Labels"), 0, 0);
  CBIndex = AddCheck(QStringLiteral("CBIndex"), QStringLiteral("Point &Index"), 0, 1);
  CBHeader = AddCheck(QStringLiteral("CBHeader"), QStringLiteral("&Header"), 1, 0);
  CBColors = AddCheck(QStringLiteral("CBColors"), QStringLiteral("Point &Colors"), 1, 1);
  // By default labels and a header are included, while indexes and colours are not.
  CBLabels->setChecked(true);
  CBHeader->setChecked(true);
}

void TKorExportFormBase::BuildButtons() {
  TFormBuilder B(*this);
  BCopy = B.Add<QPushButton>(QStringLiteral("BCopy"), QStringLiteral("&Copy"), 4, 208, 75, 25);
  BSave = B.Add<QPushButton>(QStringLiteral("BSave"), QStringLiteral("&Save..."), 84, 208, 75, 25);
  BSend = B.Add<QPushButton>(QStringLiteral("BSend"), QStringLiteral("S&end..."), 164, 208, 75, 25);
  BClose = B.Add<QPushButton>(QStringLiteral("BClose"), QStringLiteral("Close"), 299, 208, 75, 25);
  // Close is the default button, so Enter closes the dialog rather than exporting.
  BClose->setDefault(true);
}

void TKorExportFormBase::ConnectControls() {
  // Wraps a member handler in a slot that runs it through RunGuarded, so every handler connected
  // here goes the same route.
  const auto Guarded = [this](void (TKorExportFormBase::*Handler)()) {
    return [this, Handler] { RunGuarded([this, Handler] { (this->*Handler)(); }); };
  };
  connect(LBFormat, &QListWidget::currentRowChanged, this,
          Guarded(&TKorExportFormBase::LBFormatClick));
  connect(EWidth, &QLineEdit::textChanged, this, Guarded(&TKorExportFormBase::EWidthChange));
  connect(EHeight, &QLineEdit::textChanged, this, Guarded(&TKorExportFormBase::EHeightChange));
  connect(PageControl1, &QTabWidget::currentChanged, this,
          Guarded(&TKorExportFormBase::EnableButtons));
  // Both steps are needed: Copy on the Native tab depends on text format, and binary and text
  // streams differ in size.
  connect(CBNativeFormat, &QComboBox::currentIndexChanged, this, [this] {
    RunGuarded([this] {
      EnableButtons();
      RefreshFileSize();
    });
  });
  // clicked is emitted only for user clicks, so setChecked calls made in code, as the editor page
  // does with CBFileSize, build no stream.
  connect(CBNativeData, &QCheckBox::clicked, this, Guarded(&TKorExportFormBase::RefreshFileSize));
  connect(CBFileSize, &QCheckBox::clicked, this, Guarded(&TKorExportFormBase::RefreshFileSize));
  RGText->OnClick = [this](TRadioGroup*) { RunGuarded([this] { RGTextClick(); }); };
  // activated is emitted only for user choices. Code that sets the index (FormShow, BSaveClick)
  // calls RGTextClick instead to update ECustom.
  connect(CBDelim, &QComboBox::activated, this, Guarded(&TKorExportFormBase::CBDelimChange));
  connect(BCopy, &QPushButton::clicked, this, Guarded(&TKorExportFormBase::BCopyClick));
  connect(BSave, &QPushButton::clicked, this, Guarded(&TKorExportFormBase::BSaveClick));
  connect(BSend, &QPushButton::clicked, this, Guarded(&TKorExportFormBase::BSendClick));
  // Closing returns mrCancel as the dialog result.
  connect(BClose, &QPushButton::clicked, this, [this] { done(mrCancel); });
}

void TKorExportFormBase::showEvent(QShowEvent* Event) {
  QDialog::showEvent(Event);
  // Shows that come from the window system, such as restoring a minimised window, leave the user's
  // choices as they are. Only programmatic shows reset the form.
  if (!Event->spontaneous()) RunGuarded([this] { FormShow(); });
}

// ------------------------------------------------------------------ show

void TKorExportFormBase::FormShow() {
  RGText->SetItemIndex(dfText);
  // A panel stored as the form's tag overrides one set through SetExportPanel.
  if (void* Tag = KorFormTag(*this)) FExportPanel = static_cast<TCustomKorPanel*>(Tag);
  if (FExportPanel != nullptr) {
    // FBusy is raised while the size edits are filled, so EWidthChange and EHeightChange do not
    // rescale one from the other. The guard clears it even if a later step throws.
    FBusy = true;
    TScopeGuard NotBusy([this] { FBusy = false; });
    EWidth->SetPosition(FExportPanel->GetWidth());
    EHeight->SetPosition(FExportPanel->GetHeight());
    // Example: a 400 by 300 panel gives 1.333. A height of 0 gives 0, which turns off aspect
    // coupling.
    FAspect = FExportPanel->GetHeight() != 0
                  ? static_cast<double>(FExportPanel->GetWidth()) / FExportPanel->GetHeight()
                  : 0;
    PrepareOnShow();
    FillFormats();
    // Tab is the delimiter selected each time the dialog is shown.
    CBDelim->setCurrentIndex(dlTab);
    KorFitComboWidth(*CBDelim);
    // Run after the delimiter is set, so ECustom's state and the buttons match it.
    RGTextClick();
    if (LBFormat->count() > 0) LBFormat->setCurrentRow(0);
    // Called directly because an empty format list emits no row change, and the Options tab must
    // still be reset.
    LBFormatClick();
    EnableButtons();
  }
  // Translation runs even when there is no panel.
  KorTranslateControl(this);
}

void TKorExportFormBase::FillFormats() {
  LBFormat->clear();
  // FFormats and the list's rows are rebuilt together, so row i is always FFormats[i]. The filter
  // is cleared so entries are not added twice.
  FFormats.clear();
  SaveDialogPicture.Filter.clear();
  KorFillPictureDialog(SaveDialogPicture, FExportPanel, &FFormats);
  for (const auto& Format : FFormats) LBFormat->addItem(WithoutAccelerators(Format->Description()));
}

TKorExportFormat* TKorExportFormBase::SelectedFormat() const {
  const int Row = LBFormat->currentRow();
  // Null when no row is selected or the row is out of range.
  return Row >= 0 && Row < static_cast<int>(FFormats.size()) ? FFormats[Row].get() : nullptr;
}

void TKorExportFormBase::LBFormatClick() {
  // The options widgets of the previously selected format are hidden before the current format's
  // options are added.
  for (QWidget* Child : TabOptions->findChildren<QWidget*>(QString(), Qt::FindDirectChildrenOnly))
    Child->hide();
  TKorExportFormat* Format = SelectedFormat();
  QWidget* Options = Format != nullptr ? Format->Options(true) : nullptr;
  // A format counts as having options only when its options widget has at least one child widget.
  // Without options the Options tab is hidden and Size is shown instead.
  const bool HasOptions = Options != nullptr && !Options->findChildren<QWidget*>().isEmpty();
  PageOptions->setTabVisible(PageOptions->indexOf(TabOptions), HasOptions);
  if (HasOptions) {
    PageOptions->setCurrentWidget(TabOptions);
    AddFormTo(*Options, *TabOptions);
    KorTranslateControl(Options);
  } else {
    PageOptions->setCurrentWidget(TabSize);
  }
}

// --------------------------------------------------------- picture size

bool TKorExportFormBase::CouplesSize() const {
  // Width and height are coupled only while the form is visible, not already adjusting, with the
  // aspect box checked and a known aspect.
  return isVisible() && !FBusy && CBAspect->isChecked() && FAspect != 0;
}

void TKorExportFormBase::EWidthChange() {
  if (!CouplesSize()) return;
  FBusy = true;
  TScopeGuard NotBusy([this] { FBusy = false; });
  // Example: aspect 1.5 and width 600 set the height to 400. FBusy stops EHeightChange from then
  // recomputing the width, which rounding could change.
  EHeight->SetPosition(static_cast<int>(std::lround(EWidth->GetPosition() / FAspect)));
}

void TKorExportFormBase::EHeightChange() {
  if (!CouplesSize()) return;
  FBusy = true;
  TScopeGuard NotBusy([this] { FBusy = false; });
  EWidth->SetPosition(static_cast<int>(std::lround(EHeight->GetPosition() * FAspect)));
}

// --------------------------------------------------------------- buttons

TKorExportFormBase::TExportPage TKorExportFormBase::ActivePage() const {
  const QWidget* Page = PageControl1->currentWidget();
  if (Page == TabNative) return TExportPage::epNative;
  if (Page == TabData) return TExportPage::epData;
  // Any tab that is neither Native nor Data counts as Picture.
  return TExportPage::epPicture;
}

bool TKorExportFormBase::NativeAsText() const {
  return CBNativeFormat->currentIndex() == 1;
}

// Copy is on for a picture, for data when ExistData holds, and for native only in text format.
// Save adds binary native. The Excel check comes after Save is computed, so Excel still saves but
// cannot be copied. Send also requires mail to be available.
void TKorExportFormBase::EnableButtons() {
  const TExportPage Page = ActivePage();
  bool Copy = Page == TExportPage::epPicture;
  if (Page == TExportPage::epData) Copy = ExistData();
  if (Page == TExportPage::epNative) Copy = NativeAsText();
  const bool Save = Copy || Page == TExportPage::epNative;
  // The spreadsheet is binary: nothing to copy as text.
  if (Page == TExportPage::epData && RGText->GetItemIndex() == dfExcel) Copy = false;
  BCopy->setEnabled(Copy);
  BSave->setEnabled(Save);
  BSend->setEnabled(Save && KorMailAvailable());
}

void TKorExportFormBase::BCopyClick() {
  switch (ActivePage()) {
    case TExportPage::epPicture:
      // The picture is copied at the size in the edits, not the panel's own size.
      if (TKorExportFormat* Format = SelectedFormat()) {
        Format->SetWidth(EWidth->GetPosition());
        Format->SetHeight(EHeight->GetPosition());
        Format->CopyToClipboard();
      }
      break;
    case TExportPage::epData: {
      TScreenCursorScope HourGlass(crHourGlass);
      if (std::unique_ptr<TKorExportData> Data = CreateData()) Data->CopyToClipboard();
      break;
    }
    case TExportPage::epNative:
      // The text native stream is decoded as UTF-8 for the clipboard. Binary native output is
      // never copied.
      if (NativeAsText()) Clipboard().SetAsText(QString::fromUtf8(CreateNativeStream()->Bytes()));
      break;
  }
}

TKorExportFormat* TKorExportFormBase::FormatForFile(const QString& FileName,
                                                    int FilterIndex) const {
  for (const auto& Format : FFormats)
    if (Format->WantsFilterIndex(FilterIndex)) return Format.get();
  // No filter of ours was picked: the first format that knows the name's
  // extension, in any of its entries (the metafile format has two). The
  // list's entries are the formats' entries in order, from 1.
  const QString Extension = UpperExtension(FileName);
  int FirstEntry = 1;
  for (const auto& Format : FFormats) {
    const QStringList Extensions = FilterExtensions(Format->FileFilter());
    const int Entry = static_cast<int>(Extensions.indexOf(Extension));
    // An empty extension never matches, because an entry pattern without a dot also yields an
    // empty string. Example: if a format's entries are EMF then WMF starting at entry 2, "x.wmf"
    // asks it about entry 3.
    if (!Extension.isEmpty() && Entry >= 0 && Format->WantsFilterIndex(FirstEntry + Entry))
      return Format.get();
    // FirstEntry follows the overall filter numbering across formats.
    FirstEntry += static_cast<int>(Extensions.size());
  }
  return SelectedFormat();
}

void TKorExportFormBase::SavePicture(TKorExportFormat& Format, const QString& FileName) {
  TScreenCursorScope HourGlass(crHourGlass);
  // The size must be set before saving, because each format writes at its own set width and
  // height.
  Format.SetWidth(EWidth->GetPosition());
  Format.SetHeight(EHeight->GetPosition());
  Format.SaveToFile(FileName);
}

void TKorExportFormBase::SaveNative(const QString& FileName) {
  TScreenCursorScope HourGlass(crHourGlass);
  DoSaveNativeToFile(FileName, CBNativeData->isChecked());
}

void TKorExportFormBase::SaveData(const QString& FileName) {
  TScreenCursorScope HourGlass(crHourGlass);
  if (std::unique_ptr<TKorExportData> Data = CreateData()) Data->SaveToFile(FileName);
}

void TKorExportFormBase::BSaveClick() {
  switch (ActivePage()) {
    case TExportPage::epPicture: {
      TKorExportFormat* Selected = SelectedFormat();
      if (Selected == nullptr) return;
      // The dialog opens on the selected format's filter and extension. The answer's filter and
      // name can still pick another format.
      SaveDialogPicture.DefaultExt = Selected->FileExtension();
      SaveDialogPicture.FilterIndex = Selected->FileFilterIndex();
      SaveDialogPicture.FileName.clear();
      const TFileDialogAnswer Answer = ExecuteFileDialog(SaveDialogPicture);
      if (!Answer.Accepted) return;
      if (TKorExportFormat* Format = FormatForFile(Answer.FileName, Answer.FilterIndex))
        SavePicture(*Format, Answer.FileName);
      break;
    }
    case TExportPage::epNative: {
      SaveDialogNative.FileName.clear();
      SaveDialogNative.DefaultExt = Korconst::KorMsg_KorExtension;
      SaveDialogNative.Filter = Korconst::KorMsg_NativeFilter;
      // The dialog asks about the file written, not the name typed.
      SaveDialogNative.FileWritten = [](const TFileDialogAnswer& Answer) {
        return ChangeFileExt(Answer.FileName, Korconst::KorMsg_KorExtension);
      };
      const TFileDialogAnswer Answer = ExecuteFileDialog(SaveDialogNative);
      if (!Answer.Accepted) return;
      // The file saved is the one the dialog asked about, with the native extension forced.
      SaveNative(SaveDialogNative.FileWritten(Answer));
      break;
    }
    case TExportPage::epData: {
      SaveDialogData.FileName.clear();
      // Data filter entries are numbered from 1. Entries 1 to dlCustom+1 are text with delimiter
      // index entry-1, and the entries after them are the other formats in radio order.
      // DataFilterIndex and this branch convert in opposite directions.
      SaveDialogData.Filter = KorDataFilter();
      SaveDialogData.FilterIndex = DataFilterIndex();
      SaveDialogData.DefaultExt = KorDataFilterExtension(SaveDialogData.FilterIndex);
      SaveDialogData.FileWritten = [this](const TFileDialogAnswer& Answer) {
        return DataFileFor(Answer);
      };
      const TFileDialogAnswer Answer = ExecuteFileDialog(SaveDialogData);
      if (!Answer.Accepted) return;
      // The filter picked decides the format, and for text its delimiter.
      if (Answer.FilterIndex > dlCustom + 1) {
        RGText->SetItemIndex(Answer.FilterIndex - dlCustom - 1);
      } else if (Answer.FilterIndex >= 1) {
        RGText->SetItemIndex(dfText);
        CBDelim->setCurrentIndex(Answer.FilterIndex - 1);
      }
      // The indexes were set in code, so no handler ran. This brings ECustom and the buttons up to
      // date before the export is built.
      RGTextClick();
      SaveData(DataFileFor(Answer));
      break;
    }
  }
}

QString TKorExportFormBase::DataFileFor(const TFileDialogAnswer& Answer) const {
  // Exports of one name in two formats must not replace each other: the
  // extension is that of the format the filter picked.
  const bool Picked = Answer.FilterIndex >= 1 && Answer.FilterIndex <= dlCustom + 1 + dfExcel;
  const int Entry = Picked ? Answer.FilterIndex : DataFilterIndex();
  return WithExtension(Answer.FileName, KorDataFilterExtension(Entry));
}

int TKorExportFormBase::DataFilterIndex() const {
  const int Format = RGText->GetItemIndex();
  if (Format > dfText) return Format + dlCustom + 1;
  // With no delimiter selected, the index -1 is treated as 0 and gives entry 1.
  return std::max(0, CBDelim->currentIndex()) + 1;
}

// ------------------------------------------------------------ data page

void TKorExportFormBase::RGTextClick() {
  // Delimiter choices apply only to text. ECustom is enabled only when "Custom" is selected.
  const bool Text = RGText->GetItemIndex() == dfText;
  CBDelim->setEnabled(Text);
  ECustom->setEnabled(Text && CBDelim->currentIndex() == dlCustom);
  EnableButtons();
}

void TKorExportFormBase::CBDelimChange() {
  const bool Custom = CBDelim->currentIndex() == dlCustom;
  ECustom->setEnabled(CBDelim->isEnabled() && Custom);
  // Focus moves only to an edit the user can reach.
  if (Custom && ECustom->isEnabled() && ECustom->isVisible()) ECustom->setFocus();
}

// ---------------------------------------------------------- native page

void TKorExportFormBase::RefreshFileSize() {
  // Unchecked, the label shows "?" and no stream is built. Checked, the whole native output is
  // built in memory on each refresh just to measure it.
  if (!CBFileSize->isChecked()) {
    LabelSize->setText(QStringLiteral("?"));
    return;
  }
  const std::unique_ptr<TMemoryStream> Stream = CreateNativeStream();
  LabelSize->setText(Format(Korconst::KorMsg_FileSize, {static_cast<qint64>(Stream->Size())}));
}

// ------------------------------------------------------------------ mail

QString TKorExportFormBase::SaveForSending(const QString& FileName) {
  switch (ActivePage()) {
    case TExportPage::epPicture: {
      TKorExportFormat* Selected = SelectedFormat();
      if (Selected == nullptr) return QString();
      const QString Name = ChangeFileExt(FileName, Selected->FileExtension());
      if (TKorExportFormat* Format = FormatForFile(Name, 0)) SavePicture(*Format, Name);
      return Name;
    }
    case TExportPage::epNative: {
      const QString Name = ChangeFileExt(FileName, Korconst::KorMsg_KorExtension);
      SaveNative(Name);
      return Name;
    }
    case TExportPage::epData: {
      const QString Name = ChangeFileExt(FileName, KorDataFilterExtension(DataFilterIndex()));
      SaveData(Name);
      return Name;
    }
  }
  return QString();
}

void TKorExportFormBase::BSendClick() {
  const QString Folder = KorMailAttachmentFolder();
  // The attachment is named after the subject ("KorChart" by default) inside the mail folder.
  // Nothing is sent when no file was named.
  const QString Name = SaveForSending(Folder + u'/' + FSubject);
  if (!Name.isEmpty()) KorEmailFile(Name, FSubject);
}

// ---------------------------------------------------- panel operations

std::unique_ptr<TKorExportData> TKorExportFormBase::CreateData() {
  // Plain panels have no data export. BCopyClick and SaveData both skip a null result.
  return nullptr;
}

void TKorExportFormBase::DoSaveNativeToFile(const QString& FileName, bool) {
  // FExportPanel must be set, because it is dereferenced. IncludeData is ignored, since the whole
  // panel is saved.
  SaveKorToFile(*FExportPanel, FileName);
}

bool TKorExportFormBase::ExistData() const {
  // With no data, EnableButtons keeps Copy and Save off on the Data tab.
  return false;
}

std::unique_ptr<TMemoryStream> TKorExportFormBase::CreateNativeStream() {
  auto Stream = std::make_unique<TMemoryStream>();
  // The stream is empty when there is no panel.
  if (FExportPanel != nullptr) SaveKorToStream(*FExportPanel, *Stream);
  return Stream;
}

void TKorExportFormBase::PrepareOnShow() {
  // Plain panels show no Data tab and no include-data box, because their native save ignores that
  // option.
  PageControl1->setTabVisible(PageControl1->indexOf(TabData), false);
  CBNativeData->hide();
}
