/*
 * Runs the export dialog for charts. It redefines the base dialog's panel operations so the data
 * page builds series exporters (XML, HTML table, Excel, or delimited text) for the chosen series
 * or all of them, and the native page saves the chart as binary or text, with or without series
 * data. PrepareOnShow refills the series list each time the dialog is shown. KorExport shows the
 * form modally for one panel, and RegisterExportEditorPage embeds it as a page of the chart
 * editor. ExportChart is null when the panel is not a TCustomChart; the save, stream and
 * data-check overrides then write nothing or report no data.
 */
#include "chart/editor/TKorExportForm.h"

#include "chart/editor/ChartEditorTypes.h"
#include "chart/editor/KorEditorHelpers.h"
#include "chart/editor/NativeChartStream.h"
#include "chart/editor/TChartEditForm.h"
#include "chart/editor/TChartEditorPages.h"
#include "chart/editor/TSeriesDataHTML.h"
#include "chart/editor/TSeriesDataText.h"
#include "chart/editor/TSeriesDataXLS.h"
#include "chart/editor/TSeriesDataXML.h"

#include "chart/core/KorEngine.h"
#include "chart/core/TChartSeries.h"
#include "chart/core/TComboFlat.h"
#include "chart/core/TCustomChart.h"

#include "platform/ModalHooks.h"
#include "platform/TRadioGroup.h"
#include "platform/TStream.h"

#include <QCheckBox>
#include <QLineEdit>
#include <QPushButton>
#include <QTabWidget>

namespace {

// Pixels the series combo keeps from the page's right edge.
constexpr int SeriesComboMargin = 8;

// Series titles can span several lines, so newlines become spaces to keep each combo item on a
// single line.
QString SeriesCaption(const TChartSeries* Series) {
  return SeriesTitleOrName(Series).replace(u'\n', u' ');
}

}  // namespace

TKorExportForm::TKorExportForm(QWidget* Owner) : TKorExportFormBase(Owner) {
  setObjectName(QStringLiteral("KorExportForm"));
}

// Null when no panel is set or when the panel is not a TCustomChart.
TCustomChart* TKorExportForm::ExportChart() const {
  return dynamic_cast<TCustomChart*>(GetExportPanel());
}

// "Colon" exports with semicolons, the separator spreadsheets read as
// columns; an empty custom delimiter gives a blank.
QChar TKorExportForm::Delimiter() const {
  // Indexes not named here, including Tab and -1 when nothing is selected, give a tab.
  switch (CBDelim->currentIndex()) {
    case dlSpace: return u' ';
    case dlComma: return u',';
    case dlColon: return u';';
    case dlCustom: return ECustom->text().isEmpty() ? QChar(u' ') : ECustom->text().at(0);
    default: return u'\t';
  }
}

// Series comes from the combo item's data, so it is null for item 0, "(all)", which PrepareOnShow
// fills with nullptr.
std::unique_ptr<TKorExportData> TKorExportForm::CreateDataOfFormat() {
  TCustomChart* Chart = ExportChart();
  // "(all)" carries no series.
  auto* Series = static_cast<TChartSeries*>(CBSeries->currentData().value<void*>());
  // Any radio index other than XML, HTML or Excel falls through to text, including -1 when no item
  // is set.
  switch (RGText->GetItemIndex()) {
    case dfXML: return std::make_unique<TSeriesDataXML>(Chart, Series);
    case dfHTML: return std::make_unique<TSeriesDataHTML>(Chart, Series);
    case dfExcel: return std::make_unique<TSeriesDataXLS>(Chart, Series);
    default: {
      auto Text = std::make_unique<TSeriesDataText>(Chart, Series);
      Text->SetTextDelimiter(Delimiter());
      // EQuotes holds at most one character and may be empty.
      Text->SetTextQuotes(EQuotes->text());
      return Text;
    }
  }
}

// The static_cast assumes every exporter made by CreateDataOfFormat derives from TSeriesData. The
// four include options apply the same way to every format.
std::unique_ptr<TKorExportData> TKorExportForm::CreateData() {
  std::unique_ptr<TKorExportData> Data = CreateDataOfFormat();
  auto& SeriesData = static_cast<TSeriesData&>(*Data);
  SeriesData.SetIncludeLabels(CBLabels->isChecked());
  SeriesData.SetIncludeIndex(CBIndex->isChecked());
  SeriesData.SetIncludeHeader(CBHeader->isChecked());
  SeriesData.SetIncludeColors(CBColors->isChecked());
  return Data;
}

// IncludeData comes from the Native page's "Include Series data" box, through SaveNative in the
// base class.
void TKorExportForm::DoSaveNativeToFile(const QString& FileName, bool IncludeData) {
  if (TCustomChart* Chart = ExportChart())
    SaveChartToFile(*Chart, FileName, IncludeData, NativeAsText());
}

// Makes EnableButtons allow Copy on the data page only when the chart has at least one series.
bool TKorExportForm::ExistData() const {
  const TCustomChart* Chart = ExportChart();
  return Chart != nullptr && Chart->SeriesCount() > 0;
}

// Writes the same native output as DoSaveNativeToFile, but into memory. It feeds the text
// clipboard copy and the file-size label, and the stream is empty when there is no chart.
std::unique_ptr<TMemoryStream> TKorExportForm::CreateNativeStream() {
  auto Stream = std::make_unique<TMemoryStream>();
  if (TCustomChart* Chart = ExportChart())
    SaveChartToStream(*Chart, *Stream, CBNativeData->isChecked(), NativeAsText());
  return Stream;
}

// FormShow calls this on every programmatic show, before FillFormats. Rebuilding the list picks up
// series added or removed since the last show, and index 0 always selects "(all)".
void TKorExportForm::PrepareOnShow() {
  CBSeries->clear();
  CBSeries->addItem(QStringLiteral("(all)"), QVariant::fromValue<void*>(nullptr));
  if (const TCustomChart* Chart = ExportChart())
    for (int I = 0; I < Chart->SeriesCount(); ++I) {
      TChartSeries* Series = Chart->GetSeries(I);
      CBSeries->addItem(SeriesCaption(Series), QVariant::fromValue<void*>(Series));
    }
  CBSeries->setCurrentIndex(0);
  // Titles show whole as far as the page reaches.
  KorFitComboWidth(*CBSeries, CBSeries->parentWidget()->width() - SeriesComboMargin);
}

// The form is owned by the unique_ptr and is destroyed when ShowModal returns.
void KorExport(QWidget* Owner, TCustomKorPanel* Panel) {
  const std::unique_ptr<TKorExportForm> Form = KorCreateForm<TKorExportForm>(Owner);
  Form->SetExportPanel(Panel);
  ShowModal(*Form);
}

// The factory builds the form as a child of the editor page. Qt::Widget makes it embed in the page
// rather than open as its own window, and Close is hidden because the editor owns the page. File
// size starts unchecked, so no native stream is built until the user asks. The Native tab is
// hidden when the editor hides the native export tab.
void RegisterExportEditorPage() {
  ChartEditorPages().Register(
      QStringLiteral("TabExport"),
      [](TChartEditForm& Editor, QWidget& Page) -> QWidget* {
        auto* Form = new TKorExportForm(&Page);
        Form->setWindowFlags(Qt::Widget);
        Form->BClose->hide();
        Form->CBFileSize->setChecked(false);
        Form->SetExportPanel(Editor.GetChart());
        if (Editor.GetHiddenTabs() & EditorTab(cetExportNative))
          Form->PageControl1->setTabVisible(Form->PageControl1->indexOf(Form->TabNative), false);
        return Form;
      },
      TPageSizing::psAhead);
}
