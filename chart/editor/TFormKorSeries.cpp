/*
 * A series editor page: a header (icon, caption, Persistent box, series chooser) above the tabs
 * Format, General, Marks and Data Source. The series type's registered editor form fills Format,
 * and InsertSeriesForm can add further tabs. A series chosen by SetSeries or CBSeries goes through
 * ShowSeries, which rebuilds the forms and tabs, and RefreshPage fills only the tab currently
 * shown. FChanging is shared by all fill code: each filler sets it and restores its earlier value
 * with a scope guard, so the handlers connected by Wire skip the signals it raises. The page
 * listens to its chart's events and free notifications, so a series or chart that is removed or
 * freed leaves the chooser.
 */
#include "chart/editor/TFormKorSeries.h"

#include "chart/editor/KorCursors.h"
#include "chart/editor/KorEditorForms.h"
#include "chart/editor/KorEditorHelpers.h"
#include "chart/editor/TButtonPen.h"
#include "chart/editor/TChartEditForm.h"
#include "chart/editor/TChartEditorPages.h"
#include "chart/editor/TChartGrid.h"
#include "chart/editor/TChartGridNavigator.h"
#include "chart/editor/TChartListBox.h"
#include "chart/editor/TFormKorShape.h"
#include "chart/editor/TSeriesPointerEditor.h"

#include "chart/core/KorEngine.h"
#include "chart/core/KorProcs.h"
#include "chart/core/Korconst.h"
#include "chart/core/TCallout.h"
#include "chart/core/TChartAxis.h"
#include "chart/core/TChartAxisTitle.h"
#include "chart/core/TChartCustomAxes.h"
#include "chart/core/TChartPen.h"
#include "chart/core/TChartSeries.h"
#include "chart/core/TCustomAxisPanel.h"
#include "chart/core/TKorEvent.h"
#include "chart/core/TKorSeriesSource.h"
#include "chart/core/TKorSeriesTypes.h"
#include "chart/core/TMarksCallout.h"
#include "chart/core/TSeriesMarks.h"
#include "chart/core/TSeriesMarksSymbol.h"

#include "platform/QtGuard.h"
#include "platform/ScopeGuard.h"
#include "platform/TBitmap.h"
#include "platform/TEditUpDown.h"
#include "platform/TFormBuilder.h"
#include "platform/TRadioGroup.h"
#include "platform/TUpDown.h"

#include <QCheckBox>
#include <QCloseEvent>
#include <QComboBox>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QPixmap>
#include <QPushButton>
#include <QTabWidget>
#include <QTimer>
#include <QVBoxLayout>

#include <algorithm>
#include <initializer_list>

namespace {

// The fixed choices of the data-source combo, in order.
enum TDataSourceStyle { dsManual, dsRandom, dsFunction };
// Where a data-source choice keeps the registered class it stands for.
constexpr int SourceClassRole = Qt::UserRole + 1;
// Item data of the Function row; CreateDataSourceForm reads it as the editor form class to create.
const QString FunctionEditorClass = QStringLiteral("TKorFuncEditor");
// Rows the data-source drop-down shows before it scrolls.
constexpr int DataSourceRows = 12;
// Upper limit of the Depth up-down.
constexpr int MaxDepth = 1200;
// The rows above it are the three fixed axis choices, whose index is cast directly to THorizAxis
// or TVertAxis.
constexpr int FirstCustomAxis = 3;  // combo row of the first custom axis

// Mark styles whose text has parts that can go on separate lines.
bool CanSpanLines(TSeriesMarksStyle Style) {
  switch (Style) {
    case smsLabelPercent:
    case smsLabelValue:
    case smsLabelPercentTotal:
    case smsXY:
    case smsPercentTotal: return true;
    default: return false;
  }
}

// The value list a series' Z date-time box edits, when it has one.
TChartValueList* ZList(const TChartSeries& Series) {
  // The first value list named "Z" wins; a series without one has no Z date-time box.
  for (const auto& List : Series.GetValuesList())
    if (List->GetName() == QStringLiteral("Z")) return List.get();
  return nullptr;
}

// The tab widget takes ownership of the new tab.
QWidget* AddPage(QTabWidget& Pages, const QString& Name, const QString& Caption) {
  auto* Tab = new QWidget;
  Tab->setObjectName(Name);
  Pages.addTab(Tab, Caption);
  return Tab;
}

// The buddy carries the caption's mnemonic, and ClearLabels reads it to find the control to move.
QLabel* AddLabel(QWidget& Parent, const QString& Name, const QString& Caption, int Left, int Top,
                 QWidget* Buddy) {
  auto* Label = TFormBuilder::AddTo<QLabel>(Parent, Name, Caption, Left, Top);
  Label->setBuddy(Buddy);
  return Label;
}

// Pixels between a label's text and the control it names.
constexpr int LabelGap = 4;

// A label is as wide as its text in the font shown, which may be more than
// the room the form's design leaves it. The controls the labels name stand
// in one column; they move right together until every label ends
// LabelGap pixels before its control. With KeepRight the column keeps its
// right edge instead (its controls get narrower), for a column that
// already reaches its box's edge.
void ClearLabels(std::initializer_list<QLabel*> Labels, bool KeepRight = false) {
  // Example: a label at x 8 with width 70 and a control at x 70 gives 8 + 70 + 4 - 70 = 12, so the
  // controls move 12 pixels right (and with KeepRight lose 12 pixels of width).
  int Shift = 0;
  for (const QLabel* Label : Labels)
    Shift = std::max(Shift, Label->x() + Label->width() + LabelGap - Label->buddy()->x());
  // When every label already ends at least LabelGap pixels before its control, nothing moves.
  if (Shift <= 0) return;
  for (const QLabel* Label : Labels) {
    QWidget& Control = *Label->buddy();
    Control.setGeometry(Control.x() + Shift, Control.y(), Control.width() - (KeepRight ? Shift : 0),
                        Control.height());
  }
}

// Unnamed up-down edit, 56 by 21 pixels, limited to Min..Max.
TEditUpDown* AddUpDown(QWidget& Parent, const QString& Name, int Left, int Top, int Min, int Max,
                       int Step = 1) {
  return AddUpDownEdit(Parent, Name, QString(), QRect(Left, Top, 56, 21), Min, Max, Step,
                       QString());
}

void SelectText(QComboBox& Combo, const QString& Text) {
  // A text not yet listed, such as a series' own format string, is added as a new row so it can be
  // selected.
  if (Combo.findText(Text) < 0) Combo.addItem(Text);
  Combo.setCurrentIndex(Combo.findText(Text));
}

// The series page a control sits in, or nullptr.
TFormKorSeries* SeriesPageOf(QWidget* Control) {
  // Walks up the parent chain, so a control nested at any depth finds its page.
  for (QWidget* W = Control; W != nullptr; W = W->parentWidget())
    if (auto* Page = dynamic_cast<TFormKorSeries*>(W)) return Page;
  return nullptr;
}

}  // namespace

// Gives an empty string when the series names an editor class that is not registered; callers test
// isEmpty.
QString SeriesEditorForm(const TChartSeries& Series) {
  const QString Class = Series.GetEditorClass();
  return IsEditorFormRegistered(Class) ? Class : QString();
}

void AddToTab(QWidget& Form, QWidget& Tab, TPersistent* Object) {
  // An existing layout on the tab is reused, such as the one BuildForm gives TheTabSheet.
  auto* Layout = Tab.layout() != nullptr ? Tab.layout() : new QVBoxLayout(&Tab);
  Layout->setContentsMargins(0, 0, 0, 0);
  AddObjectFormTo(Form, Tab, Object);
  Layout->addWidget(&Form);
  KorTranslateControl(&Form);
}

// Gives nullptr for an unregistered form class.
QWidget* InsertSeriesForm(QWidget& Owner, const QString& FormClass, const QString& Title,
                          TPersistent* Object, int PageIndex) {
  if (!IsEditorFormRegistered(FormClass)) return nullptr;
  TFormKorSeries* Page = SeriesPageOf(&Owner);
  // Outside a series page, the form becomes a child of Owner with Title as its window title and
  // gets no tab.
  if (Page == nullptr) {
    QWidget* Form = CreateEditorForm(FormClass, &Owner);
    Form->setWindowTitle(Title);
    AddObjectFormTo(*Form, Owner, Object);
    return Form;
  }
  auto* Tab = new QWidget;
  Tab->setObjectName(FormClass + QStringLiteral("Tab"));
  QTabWidget& Pages = *Page->PageSeries;
  // A negative or too large PageIndex appends: with 4 tabs, PageIndex 7 becomes 4.
  // DestroySeriesForms removes these tabs again.
  const int Index = PageIndex < 0 || PageIndex > Pages.count() ? Pages.count() : PageIndex;
  {
    // Inserting shifts the current index; that is no choice of the user.
    const QSignalBlocker Block(&Pages);
    Pages.insertTab(Index, Tab, Title);
  }
  QWidget* Form = CreateEditorForm(FormClass, Tab);
  AddToTab(*Form, *Tab, Object);
  return Form;
}

// Registers the factory of the chart editor's series page.
void RegisterSeriesEditorPage() {
  ChartEditorPages().Register(
      QStringLiteral("TabSeries"),
      [](TChartEditForm& Editor, QWidget& Page) -> QWidget* {
        auto* Form = new TFormKorSeries(&Page);
        // The Data Source tab is offered only when the editor options include ceDataSource.
        Form->SetShowTabDataSource((Editor.GetOptions() & EditorOption(ceDataSource)) != 0);
        Form->SetChartListBox(Editor.LBSeries);
        Form->SetChart(Editor.GetChart());
        TChartSeries* Series = Editor.GetEditSeries();
        // Without an explicit series, the list box's selection is edited.
        if (Series == nullptr) Series = Editor.LBSeries->SelectedSeries();
        Form->SetSeries(Series);
        // Must follow SetSeries: OpenTab ignores tabs that are not visible, and ShowTabs sets that
        // visibility.
        Form->OpenTab(Editor.GetSeriesTab());
        return Form;
      },
      TPageSizing::psAhead);
}

// ------------------------------------------------------------------ build

TFormKorSeries::TFormKorSeries(QWidget* Parent) : QWidget(Parent), TComponent(nullptr) {
  setObjectName(QStringLiteral("FormKorSeries"));
  BuildForm();
  Connect();
  // Format and marks Style are selected first, and ShowNoSeries then hides everything until a
  // series arrives.
  PageSeries->setCurrentWidget(TheTabSheet);
  PageControlMarks->setCurrentWidget(TabMarksStyle);
  ShowNoSeries();
}

TFormKorSeries::~TFormKorSeries() {
  Destroying();
  // The timer is stopped first, so no timeout reaches a page being torn down.
  Timer1->stop();
  // The forms may still point at the series; they go first.
  DestroySeriesForms();
  // Both notification links are dropped, so neither the series nor the chart calls back into this
  // page after it is gone.
  if (FTheSeries != nullptr) FTheSeries->RemoveFreeNotification(this);
  if (FChart != nullptr) {
    FChart->RemoveListener(this);
    FChart->RemoveFreeNotification(this);
  }
}

// Header above the tab widget; the tabs take all the extra height (stretch 1).
void TFormKorSeries::BuildForm() {
  resize(440, 330);
  auto* Layout = new QVBoxLayout(this);
  Layout->setContentsMargins(0, 0, 0, 0);
  Layout->setSpacing(2);
  BuildHeader();
  Layout->addWidget(PanelTop);
  PageSeries = new QTabWidget(this);
  PageSeries->setObjectName(QStringLiteral("PageSeries"));
  TheTabSheet = AddPage(*PageSeries, QStringLiteral("TheTabSheet"), QStringLiteral("Format"));
  TabGeneral = AddPage(*PageSeries, QStringLiteral("TabGeneral"), QStringLiteral("General"));
  TabMarks = AddPage(*PageSeries, QStringLiteral("TabMarks"), QStringLiteral("Marks"));
  TabDataSource =
      AddPage(*PageSeries, QStringLiteral("TabDataSource"), QStringLiteral("Data Source"));
  (new QVBoxLayout(TheTabSheet))->setContentsMargins(0, 0, 0, 0);
  BuildGeneral();
  BuildMarks();
  BuildDataSource();
  Layout->addWidget(PageSeries, 1);
  // Single-shot, 1 ms: CreateDataSourceForm starts it so Timer1Timer can place a docked source
  // form once the tab has been laid out.
  Timer1 = new QTimer(this);
  Timer1->setObjectName(QStringLiteral("Timer1"));
  Timer1->setInterval(1);
  Timer1->setSingleShot(true);
}

// One row: icon, caption (stretching), colour swatch, Persistent box, series chooser.
void TFormKorSeries::BuildHeader() {
  PanelTop = new QWidget(this);
  PanelTop->setObjectName(QStringLiteral("PanelTop"));
  PanelTop->setFixedHeight(30);
  TFormBuilder B(*PanelTop);
  ImageSeries = B.Add<QLabel>(QStringLiteral("ImageSeries"), QString(), 0, 0, 24, 24);
  LabelSeriesClass = B.Add<QLabel>(QStringLiteral("LabelSeriesClass"), QString(), 0, 0);
  PaintBox1 = B.Add<QWidget>(QStringLiteral("PaintBox1"), QString(), 0, 0, 16, 16);
  PaintBox1->setFixedSize(16, 16);
  CBSeries = B.Add<QComboBox>(QStringLiteral("CBSeries"), QString(), 0, 0, 150, 22);
  CBSeries->setMinimumWidth(150);
  LabelSeriesClass->setBuddy(CBSeries);  // so that a doubled "&" shows as one
  CBPersistent =
      B.Add<QCheckBox>(QStringLiteral("CBPersistent"), QStringLiteral("Persistent"), 0, 0);
  auto* Row = new QHBoxLayout(PanelTop);
  Row->setContentsMargins(4, 2, 4, 2);
  Row->addWidget(ImageSeries);
  Row->addWidget(LabelSeriesClass, 1);
  Row->addWidget(PaintBox1);
  Row->addWidget(CBPersistent);
  Row->addWidget(CBSeries);
  // The swatch is drawn by eventFilter on this page, since PaintBox1 is a plain QWidget.
  PaintBox1->installEventFilter(this);
}

void TFormKorSeries::BuildGeneral() {
  using B = TFormBuilder;
  QWidget& T = *TabGeneral;
  CBShowInLegend = B::AddTo<QCheckBox>(T, QStringLiteral("CBShowInLegend"),
                                       QStringLiteral("&Show In Legend"), 8, 8, 150, 17);
  CBCursor = B::AddTo<QComboBox>(T, QStringLiteral("CBCursor"), QString(), 70, 30, 110, 22);
  AddLabel(T, QStringLiteral("LabelCursor"), QStringLiteral("&Cursor:"), 8, 34, CBCursor);
  // Depth runs from 0 to MaxDepth; the automatic depth -1 is shown through CBDepthAuto instead.
  SEDepth = AddUpDown(T, QStringLiteral("SEDepth"), 70, 58, 0, MaxDepth);
  AddLabel(T, QStringLiteral("LabelDepth"), QStringLiteral("&Depth:"), 8, 61, SEDepth);
  CBDepthAuto = B::AddTo<QCheckBox>(T, QStringLiteral("CBDepthAuto"), QStringLiteral("Auto"), 132,
                                    60, 60, 17);

  auto* Formats = B::AddTo<QGroupBox>(T, QStringLiteral("GBFormats"), QStringLiteral("Formats:"), 8,
                                      86, 190, 76);
  CBFormat = B::AddTo<QComboBox>(*Formats, QStringLiteral("CBFormat"), QString(), 72, 20, 110, 22);
  CBFormat->setEditable(true);
  QLabel* LabelFormat = AddLabel(*Formats, QStringLiteral("LabelFormat"),
                                 QStringLiteral("&Values:"), 8, 24, CBFormat);
  CBPercentFormat =
      B::AddTo<QComboBox>(*Formats, QStringLiteral("CBPercentFormat"), QString(), 72, 48, 110, 22);
  CBPercentFormat->setEditable(true);
  QLabel* LabelPercent = AddLabel(*Formats, QStringLiteral("LabelPercent"),
                                  QStringLiteral("&Percents:"), 8, 52, CBPercentFormat);
  // KeepRight because the format column reaches the group box's edge (72 + 110 of 190 pixels).
  ClearLabels({LabelFormat, LabelPercent}, true);

  CBShowInEditor = B::AddTo<QCheckBox>(T, QStringLiteral("CBShowInEditor"),
                                       QStringLiteral("Show in this editor"), 8, 170, 170, 17);
  CBSort = B::AddTo<QComboBox>(T, QStringLiteral("CBSort"), QString(), 70, 192, 110, 22);
  // Row order must match the Orders table in CBSortChange.
  CBSort->addItems(
      {QStringLiteral("Ascending"), QStringLiteral("Descending"), QStringLiteral("None")});
  LabelSort = AddLabel(T, QStringLiteral("LabelSort"), QStringLiteral("S&ort:"), 8, 196, CBSort);

  GBHorizAxis = B::AddTo<QGroupBox>(T, QStringLiteral("GBHorizAxis"),
                                    QStringLiteral("Horizontal Axis:"), 210, 4, 200, 72);
  CBHorizAxis =
      B::AddTo<QComboBox>(*GBHorizAxis, QStringLiteral("CBHorizAxis"), QString(), 8, 20, 130, 22);
  CBXDateTime = B::AddTo<QCheckBox>(*GBHorizAxis, QStringLiteral("CBXDateTime"),
                                    QStringLiteral("Dat&eTime"), 8, 48, 120, 17);
  GBVertAxis = B::AddTo<QGroupBox>(T, QStringLiteral("GBVertAxis"),
                                   QStringLiteral("Vertical Axis:"), 210, 82, 200, 72);
  CBVertAxis =
      B::AddTo<QComboBox>(*GBVertAxis, QStringLiteral("CBVertAxis"), QString(), 8, 20, 130, 22);
  CBYDateTime = B::AddTo<QCheckBox>(*GBVertAxis, QStringLiteral("CBYDateTime"),
                                    QStringLiteral("D&ateTime"), 8, 48, 120, 17);
  CBZDateTime = B::AddTo<QCheckBox>(T, QStringLiteral("CBZDateTime"), QStringLiteral("&Z DateTime"),
                                    218, 162, 120, 17);
}

// Marks has three fixed sub-tabs (Style, Arrows, Symbol); RefreshMarks appends the shape editor
// tabs after them and DestroyMarksEditors deletes everything from index 3 on.
void TFormKorSeries::BuildMarks() {
  using B = TFormBuilder;
  auto* Layout = new QVBoxLayout(TabMarks);
  Layout->setContentsMargins(0, 0, 0, 0);
  PageControlMarks = new QTabWidget(TabMarks);
  PageControlMarks->setObjectName(QStringLiteral("PageControlMarks"));
  PageControlMarks->setDocumentMode(true);
  Layout->addWidget(PageControlMarks);
  TabMarksStyle =
      AddPage(*PageControlMarks, QStringLiteral("TabMarksStyle"), QStringLiteral("Style"));
  TabMarksArrows =
      AddPage(*PageControlMarks, QStringLiteral("TabMarksArrows"), QStringLiteral("Arrows"));
  TabMarksSymbol =
      AddPage(*PageControlMarks, QStringLiteral("TabMarksSymbol"), QStringLiteral("Symbol"));

  QWidget& S = *TabMarksStyle;
  CBMarksVisible = B::AddTo<QCheckBox>(S, QStringLiteral("CBMarksVisible"),
                                       QStringLiteral("&Visible"), 8, 8, 120, 17);
  CBMarksClip = B::AddTo<QCheckBox>(S, QStringLiteral("CBMarksClip"), QStringLiteral("Cl&ipped"), 8,
                                    30, 120, 17);
  CBMultiLine = B::AddTo<QCheckBox>(S, QStringLiteral("CBMultiLine"), QStringLiteral("&Multi line"),
                                    8, 52, 120, 17);
  CBAllVisible = B::AddTo<QCheckBox>(S, QStringLiteral("CBAllVisible"),
                                     QStringLiteral("All Series Visi&ble"), 8, 74, 140, 17);
  // Angle runs 0..360 in steps of 5 degrees; Draw every runs 1..5000.
  SEMarksAngle = AddUpDown(S, QStringLiteral("SEMarksAngle"), 240, 6, 0, 360, 5);
  QLabel* LabelAngle =
      AddLabel(S, QStringLiteral("LabelAngle"), QStringLiteral("&Angle:"), 160, 9, SEMarksAngle);
  SEDrawEvery = AddUpDown(S, QStringLiteral("SEDrawEvery"), 240, 32, 1, 5000);
  QLabel* LabelDrawEvery = AddLabel(S, QStringLiteral("LabelDrawEvery"),
                                    QStringLiteral("Draw &every:"), 160, 35, SEDrawEvery);
  ClearLabels({LabelAngle, LabelDrawEvery});
  RGMarksStyle = new TRadioGroup(QStringLiteral("&Style:"), &S);
  RGMarksStyle->setObjectName(QStringLiteral("RGMarksStyle"));
  RGMarksStyle->setGeometry(8, 96, 400, 124);
  RGMarksStyle->SetColumns(2);
  // Item order must follow TSeriesMarksStyle, since the item index is cast to it both ways.
  RGMarksStyle->SetItems({QStringLiteral("Value"), QStringLiteral("Percent"),
                          QStringLiteral("Label"), QStringLiteral("Label and Percent"),
                          QStringLiteral("Label and Value"), QStringLiteral("Legend"),
                          QStringLiteral("Percent Total"),
                          QStringLiteral("Label and Percent Total"), QStringLiteral("X value"),
                          QStringLiteral("X and Y values")});

  QWidget& A = *TabMarksArrows;
  BMarksArrowPen = B::AddTo<TButtonPen>(A, QStringLiteral("BMarksArrowPen"),
                                        QStringLiteral("&Border..."), 8, 8, 110, 25);
  SEArrowLength = AddUpDown(A, QStringLiteral("SEArrowLength"), 80, 42, -1000, 1000);
  AddLabel(A, QStringLiteral("LabelLength"), QStringLiteral("&Length:"), 8, 45, SEArrowLength);
  SEArrowDistance = AddUpDown(A, QStringLiteral("SEArrowDistance"), 80, 68, -1000, 1000);
  AddLabel(A, QStringLiteral("LabelDistance"), QStringLiteral("&Distance:"), 8, 71,
           SEArrowDistance);
  BPointer = B::AddTo<QPushButton>(A, QStringLiteral("BPointer"), QStringLiteral("&Pointer..."), 8,
                                   100, 110, 25);
  CBArrowHead = B::AddTo<QComboBox>(A, QStringLiteral("CBArrowHead"), QString(), 240, 8, 90, 22);
  // Row order must follow TArrowHeadStyle, since the row index is cast to it.
  CBArrowHead->addItems({QStringLiteral("None"), QStringLiteral("Line"), QStringLiteral("Solid")});
  QLabel* LabelArrowHead = AddLabel(A, QStringLiteral("LabelArrowHead"),
                                    QStringLiteral("&Arrow head:"), 160, 12, CBArrowHead);
  SEArrowHeadSize = AddUpDown(A, QStringLiteral("SEArrowHeadSize"), 240, 42, -1000, 1000);
  QLabel* LabelHeadSize = AddLabel(A, QStringLiteral("LabelHeadSize"), QStringLiteral("&Size:"),
                                   160, 45, SEArrowHeadSize);
  ClearLabels({LabelArrowHead, LabelHeadSize});

  auto* Symbol = new QVBoxLayout(TabMarksSymbol);
  Symbol->setContentsMargins(4, 4, 4, 0);
  // The symbol starts hidden: without this box its editor could never
  // make it appear.
  CBSymbolVisible = new QCheckBox(QStringLiteral("&Visible"), TabMarksSymbol);
  CBSymbolVisible->setObjectName(QStringLiteral("CBSymbolVisible"));
  Symbol->addWidget(CBSymbolVisible);
  PageControlSymbol = new QTabWidget(TabMarksSymbol);
  PageControlSymbol->setObjectName(QStringLiteral("PageControlSymbol"));
  PageControlSymbol->setDocumentMode(true);
  Symbol->addWidget(PageControlSymbol, 1);
}

// The top row holds the source chooser and three hidden buttons; PanelData below holds either the
// grid and navigator, PanelRandom, or a source editor form.
void TFormKorSeries::BuildDataSource() {
  auto* Layout = new QVBoxLayout(TabDataSource);
  Layout->setContentsMargins(4, 4, 4, 4);
  auto* Top = new QHBoxLayout;
  Layout->addLayout(Top);
  CBDataSourcestyle = new QComboBox(TabDataSource);
  CBDataSourcestyle->setObjectName(QStringLiteral("CBDataSourcestyle"));
  CBDataSourcestyle->setMaxVisibleItems(DataSourceRows);
  // The first three rows are the fixed TDataSourceStyle choices; FillDataSourceChoices appends
  // registered sources after them.
  CBDataSourcestyle->addItem(QStringLiteral("Manual"));
  CBDataSourcestyle->addItem(QStringLiteral("Random"));
  CBDataSourcestyle->addItem(QStringLiteral("Function"), FunctionEditorClass);
  CBDataSourcestyle->setMinimumWidth(140);
  Top->addWidget(CBDataSourcestyle);
  auto AddButton = [this, Top](const QString& Name, const QString& Caption) {
    auto* Button = new QPushButton(Caption, TabDataSource);
    Button->setObjectName(Name);
    Button->setVisible(false);  // only sources that manage several data sets
    Top->addWidget(Button);
    return Button;
  };
  BNew = AddButton(QStringLiteral("BNew"), QStringLiteral("&New..."));
  BEdit = AddButton(QStringLiteral("BEdit"), QStringLiteral("&Edit..."));
  BDelete = AddButton(QStringLiteral("BDelete"), QStringLiteral("&Delete"));
  Top->addStretch(1);

  PanelData = new QWidget(TabDataSource);
  PanelData->setObjectName(QStringLiteral("PanelData"));
  auto* Data = new QVBoxLayout(PanelData);
  Data->setContentsMargins(0, 0, 0, 0);
  Layout->addWidget(PanelData, 1);

  PanelRandom = new QWidget(PanelData);
  PanelRandom->setObjectName(QStringLiteral("PanelRandom"));
  TFormBuilder R(*PanelRandom);
  ESamples = R.Add<QLineEdit>(QStringLiteral("ESamples"), QString(), 190, 8, 70, 21);
  AddLabel(*PanelRandom, QStringLiteral("LabelSamples"),
           QStringLiteral("&Number of sample values:"), 8, 11, ESamples);
  // Beside the edit, above the "Clear" button.
  CBDefault =
      R.Add<QCheckBox>(QStringLiteral("CBDefault"), QStringLiteral("&Default"), 270, 10, 90, 17);
  BApplyRandom =
      R.Add<QPushButton>(QStringLiteral("BApplyRandom"), QStringLiteral("&Apply"), 190, 40, 75, 25);
  BClear = R.Add<QPushButton>(QStringLiteral("BClear"), QStringLiteral("&Clear"), 270, 40, 75, 25);
  // Hidden until the Random source is chosen; DestroySourceEditor hides it again.
  PanelRandom->setMinimumHeight(72);
  PanelRandom->setVisible(false);
  Data->addWidget(PanelRandom, 0, Qt::AlignTop);
}

void TFormKorSeries::Connect() {
  // Each handler is skipped while FChanging is set and otherwise runs through Guarded.
  // currentIndexChanged and textChanged also fire on changes made by code, so fill code must set
  // FChanging.
  auto Wire = [this](auto* Control, auto Signal, void (TFormKorSeries::*Handler)()) {
    connect(Control, Signal, this, [this, Handler] {
      if (!FChanging) Guarded([this, Handler] { (this->*Handler)(); });
    });
  };
  Wire(CBSeries, &QComboBox::currentIndexChanged, &TFormKorSeries::CBSeriesChange);
  Wire(PageSeries, &QTabWidget::currentChanged, &TFormKorSeries::PageSeriesChange);
  Wire(PageControlMarks, &QTabWidget::currentChanged, &TFormKorSeries::PageControlMarksChange);
  Wire(CBPersistent, &QCheckBox::clicked, &TFormKorSeries::CBPersistentClick);
  Wire(CBDataSourcestyle, &QComboBox::currentIndexChanged,
       &TFormKorSeries::CBDataSourcestyleChange);
  Wire(ESamples, &QLineEdit::textChanged, &TFormKorSeries::ESamplesChange);
  Wire(CBDefault, &QCheckBox::clicked, &TFormKorSeries::CBDefaultClick);
  Wire(BApplyRandom, &QPushButton::clicked, &TFormKorSeries::BApplyRandomClick);
  Wire(BClear, &QPushButton::clicked, &TFormKorSeries::BClearClick);
  // The timer is not gated by FChanging; its handler only lays out the source form.
  connect(Timer1, &QTimer::timeout, this, [this] { RunGuarded([this] { Timer1Timer(); }); });
  ConnectGeneral();
  ConnectMarks();
}

void TFormKorSeries::ConnectGeneral() {
  auto Wire = [this](auto* Control, auto Signal, void (TFormKorSeries::*Handler)()) {
    connect(Control, Signal, this, [this, Handler] {
      if (!FChanging) Guarded([this, Handler] { (this->*Handler)(); });
    });
  };
  using F = TFormKorSeries;
  Wire(CBShowInLegend, &QCheckBox::clicked, &F::CBShowInLegendClick);
  Wire(CBCursor, &QComboBox::currentIndexChanged, &F::CBCursorChange);
  Wire(SEDepth, &QLineEdit::textChanged, &F::SEDepthChange);
  Wire(CBDepthAuto, &QCheckBox::clicked, &F::CBDepthAutoClick);
  Wire(CBFormat, &QComboBox::currentTextChanged, &F::CBFormatChange);
  Wire(CBPercentFormat, &QComboBox::currentTextChanged, &F::CBPercentFormatChange);
  Wire(CBHorizAxis, &QComboBox::currentIndexChanged, &F::CBHorizAxisChange);
  Wire(CBVertAxis, &QComboBox::currentIndexChanged, &F::CBVertAxisChange);
  Wire(CBXDateTime, &QCheckBox::clicked, &F::CBXDateTimeClick);
  Wire(CBYDateTime, &QCheckBox::clicked, &F::CBYDateTimeClick);
  Wire(CBZDateTime, &QCheckBox::clicked, &F::CBZDateTimeClick);
  Wire(CBSort, &QComboBox::currentIndexChanged, &F::CBSortChange);
  Wire(CBShowInEditor, &QCheckBox::clicked, &F::CBShowInEditorClick);
}

void TFormKorSeries::ConnectMarks() {
  auto Wire = [this](auto* Control, auto Signal, void (TFormKorSeries::*Handler)()) {
    connect(Control, Signal, this, [this, Handler] {
      if (!FChanging) Guarded([this, Handler] { (this->*Handler)(); });
    });
  };
  using F = TFormKorSeries;
  Wire(CBMarksVisible, &QCheckBox::clicked, &F::CBMarksVisibleClick);
  Wire(CBMarksClip, &QCheckBox::clicked, &F::CBMarksClipClick);
  Wire(SEMarksAngle, &QLineEdit::textChanged, &F::SEMarksAngleChange);
  Wire(SEDrawEvery, &QLineEdit::textChanged, &F::SEDrawEveryChange);
  Wire(CBMultiLine, &QCheckBox::clicked, &F::CBMultiLineClick);
  Wire(CBAllVisible, &QCheckBox::clicked, &F::CBAllVisibleClick);
  RGMarksStyle->OnClick = [this](TRadioGroup*) {
    if (!FChanging) Guarded([this] { RGMarksStyleClick(); });
  };
  Wire(SEArrowLength, &QLineEdit::textChanged, &F::SEArrowLengthChange);
  Wire(SEArrowDistance, &QLineEdit::textChanged, &F::SEArrowDistanceChange);
  Wire(BPointer, &QPushButton::clicked, &F::BPointerClick);
  Wire(CBArrowHead, &QComboBox::currentIndexChanged, &F::CBArrowHeadChange);
  Wire(SEArrowHeadSize, &QLineEdit::textChanged, &F::SEArrowHeadSizeChange);
  Wire(CBSymbolVisible, &QCheckBox::clicked, &F::CBSymbolVisibleClick);
  BMarksArrowPen->OnClick = [this](TKorButton*) {
    if (!FChanging) Guarded([this] { BMarksArrowPenClick(); });
  };
}

// ---------------------------------------------------------------- helpers

void TFormKorSeries::Guarded(const std::function<void()>& Body) {
  if (!RunGuarded(Body)) RunGuarded([this] { RefreshPage(); });
}

// Without a series, edits are dropped.
void TFormKorSeries::Edit(const std::function<void(TChartSeries&)>& Body) {
  if (FTheSeries != nullptr) Body(*FTheSeries);
}

bool TFormKorSeries::IsTabShownFor(const QWidget* Tab) const {
  // indexOf gives -1 for a widget that is not one of the tabs, which counts as not shown.
  const int Index = PageSeries->indexOf(const_cast<QWidget*>(Tab));
  return Index >= 0 && PageSeries->isTabVisible(Index);
}

QWidget* TFormKorSeries::GetFormatForm() const {
  // The series type's form, which AddToTab placed as a direct child of the Format tab.
  return TheTabSheet->findChild<QWidget*>(QString(), Qt::FindDirectChildrenOnly);
}

bool TFormKorSeries::eventFilter(QObject* Watched, QEvent* Event) {
  if (Watched == PaintBox1 && Event->type() == QEvent::Paint)
    RunGuarded([this] { PaintBox1Paint(); });
  // The base result is returned, so PaintBox1 still receives its own paint event.
  return QWidget::eventFilter(Watched, Event);
}

// The series colour as a swatch beside the type's name.
void TFormKorSeries::PaintBox1Paint() {
  if (FTheSeries == nullptr) return;
  QPainter Painter(PaintBox1);
  Painter.setPen(Qt::black);
  Painter.setBrush(ColorToQColor(FTheSeries->GetSeriesColor()));
  // Shrunk by one pixel so the outline stays inside the 16 by 16 box.
  Painter.drawRect(PaintBox1->rect().adjusted(0, 0, -1, -1));
}

// ------------------------------------------------------------ the series

void TFormKorSeries::SetChart(TCustomAxisPanel* Value) {
  // Setting the same chart again does nothing, not even a refill of the chooser.
  if (Value == FChart) return;
  if (FChart != nullptr) {
    FChart->RemoveListener(this);
    FChart->RemoveFreeNotification(this);
  }
  FChart = Value;
  // The page gets both free notifications and chart events (KorEvent) from the new chart.
  if (FChart != nullptr) {
    FChart->FreeNotification(this);
    FChart->GetListeners().Add(this);
  }
  SetCBSeries();
}

void TFormKorSeries::SetSeries(TChartSeries* Series) {
  // The chart switches first, so the chooser lists the series' own chart.
  if (Series != nullptr && Series->GetParentChart() != nullptr) SetChart(Series->GetParentChart());
  if (FTheSeries != nullptr) FTheSeries->RemoveFreeNotification(this);
  FTheSeries = Series;
  if (FTheSeries != nullptr) FTheSeries->FreeNotification(this);
  SetCBSeries();
  // Shows the series unless it is already the one shown (FOldSeries).
  CBSeriesChange();
}

void TFormKorSeries::SetCBSeries() {
  // Clearing and refilling would otherwise raise CBSeriesChange for each row.
  const TScopeGuard Restore([this, Was = FChanging] { FChanging = Was; });
  FChanging = true;
  CBSeries->clear();
  if (FChart == nullptr) return;
  const bool Names = FChartListBox != nullptr && FChartListBox->GetNames();
  for (int I = 0; I < FChart->SeriesCount(); ++I) {
    TChartSeries* S = FChart->GetSeries(I);
    // The series being removed is skipped, and so are series hidden from the editor, unless that
    // series is the one being edited.
    if (S == FRemoving || (!S->GetShowInEditor() && S != FTheSeries)) continue;
    // With the list box showing names, the component name is used; otherwise the title, or the
    // name when there is no title.
    const QString Text = Names ? QString::fromStdString(S->GetName()) : SeriesTitleOrName(S);
    CBSeries->addItem(Text, QVariant::fromValue(static_cast<void*>(S)));
  }
  // Each row holds its series as a raw pointer; the row matching FTheSeries is selected.
  for (int I = 0; I < CBSeries->count(); ++I)
    if (CBSeries->itemData(I).value<void*>() == FTheSeries) CBSeries->setCurrentIndex(I);
  if (FTheSeries == nullptr) CBSeries->setCurrentIndex(-1);
}

void TFormKorSeries::CBSeriesChange() {
  const int Index = CBSeries->currentIndex();
  // No row selected means no series.
  auto* Chosen =
      Index < 0 ? nullptr : static_cast<TChartSeries*>(CBSeries->itemData(Index).value<void*>());
  if (Chosen == nullptr) {
    ForgetSeries();
    ShowNoSeries();
    return;
  }
  if (Chosen != FTheSeries) {
    if (FTheSeries != nullptr) FTheSeries->RemoveFreeNotification(this);
    FTheSeries = Chosen;
    FTheSeries->FreeNotification(this);
  }
  // The same series as the one shown keeps its forms; only a different one is rebuilt.
  if (Chosen == FOldSeries) return;
  ShowSeries(Chosen);
}

void TFormKorSeries::ShowSeries(TChartSeries* Series) {
  FOldSeries = Series;
  SetChart(Series->GetParentChart());
  FillDataSourceChoices();
  // The active tab's caption is saved before the extra tabs are destroyed and recreated, because
  // their indexes may shift; ReopenTab finds it again by caption.
  const QString Active = PageSeries->tabText(PageSeries->currentIndex());
  ShowHeader();
  ShowTabs();
  DestroySeriesForms();
  const QString FormClass = SeriesEditorForm(*Series);
  if (!FormClass.isEmpty())
    if (QWidget* Form = CreateEditorForm(FormClass, TheTabSheet))
      AddToTab(*Form, *TheTabSheet, Series);
  ReopenTab(Active);
  {
    const TScopeGuard Restore([this, Was = FChanging] { FChanging = Was; });
    FChanging = true;
    // No source row is selected yet; SetTabDataSource picks one when the Data Source tab is shown.
    CBDataSourcestyle->setCurrentIndex(-1);
  }
  RefreshPage();
  PaintBox1->update();
}

void TFormKorSeries::ShowHeader() {
  TBitmap Bitmap;
  KorGetBitmapEditor(FTheSeries->ClassName(), QString(), Bitmap);
  ImageSeries->setPixmap(Bitmap.GetEmpty() ? QPixmap() : QPixmap::fromImage(Bitmap.ShownImage()));
  QString Text =
      SeriesTitleOrName(FTheSeries) + QStringLiteral(": ") + GetGallerySeriesName(*FTheSeries);
  // Doubling "&" keeps the label from reading it as a mnemonic.
  LabelSeriesClass->setText(Text.replace(QStringLiteral("&"), QStringLiteral("&&")));
  // No series type of this program colours its points from a palette of
  // its own, so the swatch stays hidden.
  PaintBox1->setVisible(false);
  PanelTop->setVisible(true);
  PageSeries->setVisible(true);
}

void TFormKorSeries::ShowTabs() {
  const TChartSeriesStyle Flags = FTheSeries->GetStyle();
  // Visibility changes here must not run PageSeriesChange.
  const QSignalBlocker Block(PageSeries);
  PageSeries->setTabVisible(PageSeries->indexOf(TabGeneral), FShowTabGeneral);
  PageSeries->setTabVisible(PageSeries->indexOf(TabMarks), FShowTabMarks);
  // Data Source needs both the editor option and a series style that does not hide it.
  PageSeries->setTabVisible(PageSeries->indexOf(TabDataSource),
                            FShowTabDataSource && !Flags.Contains(tssHideDataSource));
  GBHorizAxis->setVisible(FTheSeries->UseAxis());
  GBVertAxis->setVisible(FTheSeries->UseAxis());
  const TScopeGuard Restore([this, Was = FChanging] { FChanging = Was; });
  FChanging = true;
  // The Persistent box appears only when enabled for the page and when the series may be deleted.
  CBPersistent->setVisible(FShowPersistent && !Flags.Contains(tssDenyDelete));
  CBPersistent->setChecked(Flags.Contains(tssIsPersistent));
}

void TFormKorSeries::ReopenTab(const QString& Caption) {
  int Found = -1;
  // The first visible tab with the saved caption wins.
  for (int I = 0; I < PageSeries->count() && Found < 0; ++I)
    if (PageSeries->tabText(I) == Caption && PageSeries->isTabVisible(I)) Found = I;
  // Falls back to the Format tab when it is visible, otherwise to General.
  if (Found < 0) Found = PageSeries->isTabVisible(0) ? 0 : PageSeries->indexOf(TabGeneral);
  const QSignalBlocker Block(PageSeries);
  PageSeries->setCurrentIndex(Found);
  // Set by hand because the blocked signal leaves PageSeriesChange unrun.
  FLastPage = Found;
}

void TFormKorSeries::ShowNoSeries() {
  DestroySeriesForms();
  PanelTop->setVisible(false);
  PageSeries->setVisible(false);
  DestroyMarksEditors();
  // Unlinking keeps the pen button from pointing at a series that is no longer shown.
  BMarksArrowPen->LinkPen(nullptr);
}

void TFormKorSeries::ForgetSeries() {
  if (FTheSeries != nullptr) FTheSeries->RemoveFreeNotification(this);
  FTheSeries = nullptr;
  // FOldSeries is cleared as well, so choosing the same series again rebuilds its page.
  FOldSeries = nullptr;
}

void TFormKorSeries::OpenTab(TEditorSeriesTab Tab) {
  QWidget* Page = TheTabSheet;
  switch (Tab) {
    case TEditorSeriesTab::estFormat: break;
    case TEditorSeriesTab::estGeneral: Page = TabGeneral; break;
    // The Symbol sub-tab lives inside Marks, so estMarksSymbol opens Marks and then selects
    // Symbol.
    case TEditorSeriesTab::estMarks:
    case TEditorSeriesTab::estMarksSymbol: Page = TabMarks; break;
    case TEditorSeriesTab::estDataSource: Page = TabDataSource; break;
  }
  // A hidden tab is not opened.
  if (!IsTabShownFor(Page)) return;
  PageSeries->setCurrentWidget(Page);
  if (Tab == TEditorSeriesTab::estMarksSymbol) PageControlMarks->setCurrentWidget(TabMarksSymbol);
}

void TFormKorSeries::DestroySeriesForms() {
  // Removes the series type's form from the Format tab.
  for (QWidget* Form : TheTabSheet->findChildren<QWidget*>(QString(), Qt::FindDirectChildrenOnly))
    delete Form;
  const QSignalBlocker Block(PageSeries);
  // Walks from the end so removals don't shift the indexes still to visit. Index 0 (Format) and
  // the three fixed tabs stay; every other tab came from InsertSeriesForm.
  for (int I = PageSeries->count() - 1; I > 0; --I) {
    QWidget* Tab = PageSeries->widget(I);
    if (Tab == TabGeneral || Tab == TabMarks || Tab == TabDataSource) continue;
    PageSeries->removeTab(I);
    delete Tab;
  }
  // If the current tab was removed, the first tab becomes current.
  if (PageSeries->currentIndex() < 0 && PageSeries->count() > 0) PageSeries->setCurrentIndex(0);
  DestroySourceEditor();
}

void TFormKorSeries::DestroySourceEditor() {
  // The timer is stopped before FSourceForm is deleted, because Timer1Timer uses that form.
  Timer1->stop();
  delete FSourceForm;
  FSourceForm = nullptr;
  delete FNavigator;
  FNavigator = nullptr;
  delete FGrid;
  FGrid = nullptr;
  PanelRandom->setVisible(false);
  // -1 matches no row, so the next SetTabDataSource always builds a fresh source editor.
  FDataSourceStyle = -1;
}

bool TFormKorSeries::CheckCanClose() {
  // With no source form there is nothing to confirm; otherwise the form's own close query decides.
  return FSourceForm == nullptr || KorFormCloseQuery(*FSourceForm);
}

void TFormKorSeries::closeEvent(QCloseEvent* Event) {
  bool May = true;
  // May starts true, so a check that fails before assigning it lets the close go ahead.
  RunGuarded([this, &May] { May = CheckCanClose(); });
  Event->setAccepted(May);
}

// ----------------------------------------------------- chart and series

void TFormKorSeries::KorEvent(TKorEvent& Event) {
  // Events during destruction are ignored.
  if (InState(csDestroying)) return;
  auto* SeriesEvent = dynamic_cast<TKorSeriesEvent*>(&Event);
  if (SeriesEvent == nullptr) return;
  if (SeriesEvent->Event == seChangeColor) {
    PaintBox1->update();
  } else if (SeriesEvent->Event == seRemove && SeriesEvent->Series != nullptr) {
    // FRemoving makes SetCBSeries leave out the series being removed; the guard restores the
    // earlier value afterwards.
    const TScopeGuard Restore([this, Was = FRemoving] { FRemoving = Was; });
    FRemoving = SeriesEvent->Series;
    if (SeriesEvent->Series == FTheSeries) {
      ForgetSeries();
      ShowNoSeries();
    }
    SetCBSeries();
  }
}

void TFormKorSeries::Notification(TComponent* AComponent, TOperation Operation) {
  TComponent::Notification(AComponent, Operation);
  // Only removals matter.
  if (Operation != TOperation::opRemove) return;
  if (AComponent == FTheSeries || AComponent == FOldSeries) {
    // Freed without its chart telling (a chart in its own destructor).
    FTheSeries = nullptr;
    FOldSeries = nullptr;
    if (!InState(csDestroying)) {
      ShowNoSeries();
      const TScopeGuard Restore([this, Was = FChanging] { FChanging = Was; });
      FChanging = true;
      // Walks from the end so removals keep the indexes still to visit valid; FChanging keeps
      // CBSeriesChange from running on each removal.
      for (int I = CBSeries->count() - 1; I >= 0; --I)
        if (static_cast<TComponent*>(
                static_cast<TChartSeries*>(CBSeries->itemData(I).value<void*>())) == AComponent)
          CBSeries->removeItem(I);
      CBSeries->setCurrentIndex(-1);
    }
  }
  if (AComponent == FChart) {
    // The chart is in its last destructor: it takes its listeners along.
    FChart = nullptr;
    // With FChart null, SetCBSeries leaves the chooser empty.
    if (!InState(csDestroying)) SetCBSeries();
  }
}

void TFormKorSeries::CBPersistentClick() {
  Edit([this](TChartSeries& S) {
    // The style is a set of flags: if tssIsPersistent is flag n, Bit is 1 << n and the box sets or
    // clears only that bit in the mask.
    const int Bit = 1 << tssIsPersistent;
    const int Mask = S.GetStyle().Mask();
    S.SetStyle(TChartSeriesStyle::FromMask(CBPersistent->isChecked() ? Mask | Bit : Mask & ~Bit));
  });
}

void TFormKorSeries::PageSeriesChange() {
  const int Now = PageSeries->currentIndex();
  // A source editor whose data is not valid keeps the user on its tab.
  if (FLastPage == PageSeries->indexOf(TabDataSource) && Now != FLastPage && !CheckCanClose()) {
    // The blocker keeps the reverting change from re-entering this handler.
    const QSignalBlocker Block(PageSeries);
    PageSeries->setCurrentIndex(FLastPage);
    return;
  }
  // The new tab is filled from the series; other tabs are filled only when they become current.
  FLastPage = Now;
  RefreshPage();
}

void TFormKorSeries::PageControlMarksChange() {
  RefreshMarks();
}

void TFormKorSeries::Timer1Timer() {
  Timer1->stop();
  if (FSourceForm == nullptr) return;
  // The docked form has its place only once the tab has been laid out.
  PanelData->layout()->activate();
  FSourceForm->updateGeometry();
}

void TFormKorSeries::RefreshPage() {
  // Format has its own form and is not refilled here.
  if (FTheSeries == nullptr) return;
  QWidget* Current = PageSeries->currentWidget();
  if (Current == TabGeneral)
    RefreshGeneral();
  else if (Current == TabMarks)
    RefreshMarks();
  else if (Current == TabDataSource)
    SetTabDataSource();
  PaintBox1->update();
}

// ---------------------------------------------------------------- general

void TFormKorSeries::FillAxes() {
  const TScopeGuard Restore([this, Was = FChanging] { FChanging = Was; });
  FChanging = true;
  // Each axis combo is refilled as three standard rows followed by the custom axes.
  CBHorizAxis->clear();
  CBHorizAxis->addItems(
      {QStringLiteral("Top"), QStringLiteral("Bottom"), QStringLiteral("Top and Bottom")});
  CBVertAxis->clear();
  CBVertAxis->addItems(
      {QStringLiteral("Left"), QStringLiteral("Right"), QStringLiteral("Left and Right")});
  if (FChart == nullptr) return;
  // The chart's own axes, after the standard ones, for series drawn on them.
  const TChartCustomAxes& Custom = FChart->GetCustomAxes();
  for (int I = 0; I < Custom.Count(); ++I) {
    TChartAxis* Axis = Custom.Get(I);
    // A custom axis without a title caption is named by its index in the custom list: the first
    // one is "Custom 0".
    const QString Text = Axis->GetTitle().GetCaption().isEmpty()
                             ? QStringLiteral("Custom %1").arg(I)
                             : Axis->GetTitle().GetCaption();
    // The axis goes into the horizontal or vertical combo according to its orientation, with its
    // pointer as row data.
    QComboBox* Combo = Axis->GetHorizontal() ? CBHorizAxis : CBVertAxis;
    Combo->addItem(Text, QVariant::fromValue(static_cast<void*>(Axis)));
  }
}

void TFormKorSeries::RefreshGeneral() {
  const TScopeGuard Restore([this, Was = FChanging] { FChanging = Was; });
  FChanging = true;
  TChartSeries& S = *FTheSeries;
  CBShowInLegend->setChecked(S.GetShowInLegend());
  CBShowInEditor->setChecked(S.GetShowInEditor());
  // Depth -1 means automatic; the edit then shows 0.
  CBDepthAuto->setChecked(S.GetDepth() == -1);
  SEDepth->SetPosition(S.GetDepth() == -1 ? 0 : S.GetDepth());
  QStringList Formats;
  AddDefaultValueFormats(Formats);
  CBFormat->clear();
  // Formats are shown in local notation, and LocalToDelphiFormat turns a chosen text back before
  // it is stored.
  for (const QString& F : Formats) CBFormat->addItem(DelphiToLocalFormat(F));
  SelectText(*CBFormat, DelphiToLocalFormat(S.GetValueFormat()));
  CBPercentFormat->clear();
  CBPercentFormat->addItem(DelphiToLocalFormat(Korconst::KorMsg_DefPercentFormat));
  SelectText(*CBPercentFormat, DelphiToLocalFormat(S.GetPercentFormat()));
  RefreshAxes();
  // Sorting is offered only to series with fewer than 3 value lists: X and Y show it, and a Z list
  // hides it.
  const bool Sorts = S.GetValuesList().Count() < 3;
  LabelSort->setVisible(Sorts);
  CBSort->setVisible(Sorts);
  switch (S.GetNotMandatory().GetOrder()) {
    case loAscending: CBSort->setCurrentIndex(0); break;
    case loDescending: CBSort->setCurrentIndex(1); break;
    case loNone: CBSort->setCurrentIndex(2); break;
  }
  KorFillCursors(*CBCursor, S.GetCursor());
}

void TFormKorSeries::RefreshAxes() {
  TChartSeries& S = *FTheSeries;
  FillAxes();
  // A standard axis is selected by its enum index. A custom axis is found by pointer among the
  // rows from FirstCustomAxis; if it is not found, the current row is left as it is.
  auto Select = [](QComboBox& Combo, int Standard, const TChartAxis* Custom, bool IsCustom) {
    if (!IsCustom) {
      Combo.setCurrentIndex(Standard);
      return;
    }
    for (int I = FirstCustomAxis; I < Combo.count(); ++I)
      if (Combo.itemData(I).value<void*>() == Custom) Combo.setCurrentIndex(I);
  };
  Select(*CBHorizAxis, S.GetHorizAxis(), S.GetCustomHorizAxis(),
         S.GetHorizAxis() == aCustomHorizAxis);
  Select(*CBVertAxis, S.GetVertAxis(), S.GetCustomVertAxis(), S.GetVertAxis() == aCustomVertAxis);
  CBXDateTime->setChecked(S.GetXValues().GetDateTime());
  CBYDateTime->setChecked(S.GetYValues().GetDateTime());
  TChartValueList* Z = ZList(S);
  CBZDateTime->setVisible(Z != nullptr);
  // The Z box is visible only when the series has a Z list, and is checked only then.
  CBZDateTime->setChecked(Z != nullptr && Z->GetDateTime());
}

void TFormKorSeries::CBShowInLegendClick() {
  Edit([this](TChartSeries& S) { S.SetShowInLegend(CBShowInLegend->isChecked()); });
}

void TFormKorSeries::CBShowInEditorClick() {
  Edit([this](TChartSeries& S) { S.SetShowInEditor(CBShowInEditor->isChecked()); });
}

void TFormKorSeries::CBCursorChange() {
  Edit([this](TChartSeries& S) {
    S.SetCursor(KorSetCursor(S.GetCursor(), CBCursor->currentText()));
  });
}

void TFormKorSeries::SEDepthChange() {
  Edit([this](TChartSeries& S) {
    // While depth is automatic, typed numbers are not stored.
    if (!CBDepthAuto->isChecked()) S.SetDepth(SEDepth->GetPosition());
  });
}

void TFormKorSeries::CBDepthAutoClick() {
  Edit([this](TChartSeries& S) {
    // Checking stores -1 (automatic); unchecking stores the edit's number.
    S.SetDepth(CBDepthAuto->isChecked() ? -1 : SEDepth->GetPosition());
  });
}

void TFormKorSeries::CBFormatChange() {
  Edit([this](TChartSeries& S) { S.SetValueFormat(LocalToDelphiFormat(CBFormat->currentText())); });
}

void TFormKorSeries::CBPercentFormatChange() {
  Edit([this](TChartSeries& S) {
    S.SetPercentFormat(LocalToDelphiFormat(CBPercentFormat->currentText()));
  });
}

void TFormKorSeries::CBHorizAxisChange() {
  Edit([this](TChartSeries& S) {
    const int Index = CBHorizAxis->currentIndex();
    // Rows from FirstCustomAxis hold custom axes; rows 0 to 2 cast to the standard enum; -1 is
    // ignored.
    if (Index >= FirstCustomAxis)
      S.SetCustomHorizAxis(static_cast<TChartAxis*>(CBHorizAxis->itemData(Index).value<void*>()));
    else if (Index >= 0)
      S.SetHorizAxis(static_cast<THorizAxis>(Index));
  });
}

void TFormKorSeries::CBVertAxisChange() {
  Edit([this](TChartSeries& S) {
    const int Index = CBVertAxis->currentIndex();
    if (Index >= FirstCustomAxis)
      S.SetCustomVertAxis(static_cast<TChartAxis*>(CBVertAxis->itemData(Index).value<void*>()));
    else if (Index >= 0)
      S.SetVertAxis(static_cast<TVertAxis>(Index));
  });
}

void TFormKorSeries::CBXDateTimeClick() {
  Edit([this](TChartSeries& S) {
    S.GetXValues().SetDateTime(CBXDateTime->isChecked());
    S.Repaint();
  });
}

void TFormKorSeries::CBYDateTimeClick() {
  Edit([this](TChartSeries& S) {
    S.GetYValues().SetDateTime(CBYDateTime->isChecked());
    S.Repaint();
  });
}

void TFormKorSeries::CBZDateTimeClick() {
  Edit([this](TChartSeries& S) {
    if (TChartValueList* Z = ZList(S)) Z->SetDateTime(CBZDateTime->isChecked());
    S.Repaint();
  });
}

void TFormKorSeries::CBSortChange() {
  Edit([this](TChartSeries& S) {
    // Indexed by the CBSort row, in the order of BuildGeneral's items.
    static const TChartListOrder Orders[] = {loAscending, loDescending, loNone};
    const int Index = CBSort->currentIndex();
    if (Index < 0) return;
    S.GetNotMandatory().SetOrder(Orders[Index]);
    // Sorting follows the new order before the repaint.
    S.CheckOrder();
    S.Repaint();
  });
}

// ------------------------------------------------------------------ marks

void TFormKorSeries::RefreshMarks() {
  if (FTheSeries == nullptr) return;
  TSeriesMarks& Marks = FTheSeries->GetMarks();
  const TScopeGuard Restore([this, Was = FChanging] { FChanging = Was; });
  FChanging = true;
  // The shape editors keep links into the shapes they were made for, so
  // other shapes get new editors.
  TKorCustomShape* Symbol = Marks.ExistingSymbol() != nullptr ? Marks.GetSymbol() : nullptr;
  if (FMarksShapeForm != nullptr &&
      (FMarksShapeForm->GetShape() != &Marks || FSymbolShapeForm->GetShape() != Symbol))
    DestroyMarksEditors();
  if (FMarksShapeForm == nullptr) {
    const int Current = PageControlMarks->currentIndex();
    FMarksShapeForm = InsertKorObjectForm(*PageControlMarks, &Marks);
    FSymbolShapeForm = InsertKorObjectForm(*PageControlSymbol, Symbol);
    // Inserting the editor tabs can move the selection, so the current sub-tab is restored.
    PageControlMarks->setCurrentIndex(Current);
  }
  // Looking must not create the callout or the symbol: series draw and
  // store marks differently once they exist.
  const TMarksCallout Defaults(nullptr);
  const TMarksCallout& Callout =
      Marks.ExistingCallout() != nullptr ? *Marks.ExistingCallout() : Defaults;
  RGMarksStyle->SetItemIndex(Marks.GetStyle());
  SEArrowLength->SetPosition(Marks.GetArrowLength());
  SEArrowDistance->SetPosition(Callout.GetDistance());
  SEMarksAngle->SetPosition(Marks.GetAngle());
  CBMarksClip->setChecked(Marks.GetClip());
  SEDrawEvery->SetPosition(Marks.GetDrawEvery());
  CBMultiLine->setChecked(Marks.GetMultiLine());
  CBMultiLine->setEnabled(CanSpanLines(Marks.GetStyle()));
  CBMarksVisible->setChecked(Marks.GetVisible());
  // The pen button stays unlinked when there is no callout; BMarksArrowPenClick handles that case.
  BMarksArrowPen->LinkPen(Marks.ExistingCallout() != nullptr ? &Marks.GetArrow() : nullptr);
  CBArrowHead->setCurrentIndex(Callout.GetArrowHead());
  SEArrowHeadSize->SetPosition(Callout.GetArrowHeadSize());
  // Checked only when there is a chart and every series shows its marks; the loop stops at the
  // first series that hides them.
  bool All = FChart != nullptr;
  for (int I = 0; All && I < FChart->SeriesCount(); ++I)
    All = FChart->GetSeries(I)->GetMarks().GetVisible();
  CBAllVisible->setChecked(All);
  CBSymbolVisible->setChecked(Symbol != nullptr && Symbol->GetVisible());
  // The symbol's editor pages are disabled when the marks have no symbol.
  PageControlSymbol->setEnabled(Symbol != nullptr);
  FMarksShapeForm->RefreshControls(&Marks);
  FSymbolShapeForm->RefreshControls(Symbol);
}

void TFormKorSeries::DestroyMarksEditors() {
  if (FMarksShapeForm == nullptr) return;
  // Deleting tabs must not raise PageControlMarksChange, which would rebuild the editors.
  const QSignalBlocker Block(PageControlMarks);
  // The editors' tabs live in the host page controls.
  while (PageControlMarks->count() > 3) delete PageControlMarks->widget(3);
  while (PageControlSymbol->count() > 0) delete PageControlSymbol->widget(0);
  delete FMarksShapeForm;
  delete FSymbolShapeForm;
  FMarksShapeForm = nullptr;
  FSymbolShapeForm = nullptr;
}

// The pen button edits the callout's arrow; an unlinked button means the
// marks have no callout yet, which the user's click now makes.
void TFormKorSeries::BMarksArrowPenClick() {
  if (FTheSeries == nullptr || BMarksArrowPen->GetPen() != nullptr) return;
  BMarksArrowPen->LinkPen(&FTheSeries->GetMarks().GetArrow());
  // click() runs the button again, now with a linked pen; this handler then returns at its first
  // test.
  BMarksArrowPen->click();
}

void TFormKorSeries::CBMarksVisibleClick() {
  Edit([this](TChartSeries& S) { S.GetMarks().SetVisible(CBMarksVisible->isChecked()); });
}

void TFormKorSeries::CBMarksClipClick() {
  Edit([this](TChartSeries& S) { S.GetMarks().SetClip(CBMarksClip->isChecked()); });
}

void TFormKorSeries::SEMarksAngleChange() {
  Edit([this](TChartSeries& S) { S.GetMarks().SetAngle(SEMarksAngle->GetPosition()); });
}

void TFormKorSeries::SEDrawEveryChange() {
  Edit([this](TChartSeries& S) { S.GetMarks().SetDrawEvery(SEDrawEvery->GetPosition()); });
}

void TFormKorSeries::CBMultiLineClick() {
  Edit([this](TChartSeries& S) { S.GetMarks().SetMultiLine(CBMultiLine->isChecked()); });
}

void TFormKorSeries::CBAllVisibleClick() {
  // Acts on every series of the chart, not only the one edited, so it runs even without a series.
  if (FChart == nullptr) return;
  for (int I = 0; I < FChart->SeriesCount(); ++I)
    FChart->GetSeries(I)->GetMarks().SetVisible(CBAllVisible->isChecked());
  RefreshMarks();
}

void TFormKorSeries::RGMarksStyleClick() {
  Edit([this](TChartSeries& S) {
    const auto Style = static_cast<TSeriesMarksStyle>(RGMarksStyle->GetItemIndex());
    S.GetMarks().SetStyle(Style);
    // Multi line is enabled only for styles that CanSpanLines accepts.
    CBMultiLine->setEnabled(CanSpanLines(Style));
  });
}

void TFormKorSeries::SEArrowLengthChange() {
  Edit([this](TChartSeries& S) { S.GetMarks().SetArrowLength(SEArrowLength->GetPosition()); });
}

void TFormKorSeries::SEArrowDistanceChange() {
  Edit([this](TChartSeries& S) {
    S.GetMarks().GetCallout()->SetDistance(SEArrowDistance->GetPosition());
  });
}

void TFormKorSeries::CBArrowHeadChange() {
  Edit([this](TChartSeries& S) {
    if (CBArrowHead->currentIndex() >= 0)
      S.GetMarks().GetCallout()->SetArrowHead(
          static_cast<TArrowHeadStyle>(CBArrowHead->currentIndex()));
  });
}

void TFormKorSeries::SEArrowHeadSizeChange() {
  Edit([this](TChartSeries& S) {
    S.GetMarks().GetCallout()->SetArrowHeadSize(SEArrowHeadSize->GetPosition());
  });
}

// The callout's pointer (drawn at the start of a plain arrow).
void TFormKorSeries::BPointerClick() {
  Edit([this](TChartSeries& S) { EditSeriesPointer(this, *S.GetMarks().GetCallout()); });
}

void TFormKorSeries::CBSymbolVisibleClick() {
  Edit([this](TChartSeries& S) {
    S.GetMarks().GetSymbol()->SetVisible(CBSymbolVisible->isChecked());
    // RefreshMarks compares the symbol with the one its editors were made for and rebuilds them
    // when it differs.
    RefreshMarks();
  });
}

// ------------------------------------------------------------ data source

void TFormKorSeries::FillDataSourceChoices() {
  const TScopeGuard Restore([this, Was = FChanging] { FChanging = Was; });
  FChanging = true;
  // Only the three fixed rows are kept; registered sources are listed again for the current chart.
  while (CBDataSourcestyle->count() > dsFunction + 1)
    CBDataSourcestyle->removeItem(CBDataSourcestyle->count() - 1);
  for (const TKorSeriesSourceClass& Class : KorSources()) {
    // A throwaway instance of each class answers whether it applies to this chart; unique_ptr
    // frees it at the end of each pass.
    const std::unique_ptr<TKorSeriesSource> Sample(Class.Create(nullptr));
    if (!Sample->Available(FChart)) continue;
    // The row's default data is the source's editor form class, and SourceClassRole holds its
    // class info for SourceChoiceOf.
    CBDataSourcestyle->addItem(Sample->Description(), Sample->Editor());
    CBDataSourcestyle->setItemData(CBDataSourcestyle->count() - 1,
                                   QVariant::fromValue(static_cast<const void*>(Class.Info())),
                                   SourceClassRole);
  }
}

int TFormKorSeries::SourceChoiceOf(const TChartSeries& Series) const {
  // Only the registered rows after Function are searched; the first source claiming the series
  // gives its row.
  for (int I = dsFunction + 1; I < CBDataSourcestyle->count(); ++I) {
    const TKorSeriesSourceClass Class(static_cast<const TClassInfo*>(
        CBDataSourcestyle->itemData(I, SourceClassRole).value<const void*>()));
    const std::unique_ptr<TKorSeriesSource> Sample(Class.Create(nullptr));
    if (Sample->HasSeries(&Series)) return I;
  }
  // A source that no listed class claims shows as Manual.
  return dsManual;
}

void TFormKorSeries::SetTabDataSource() {
  TChartSeries& S = *FTheSeries;
  TComponent* Source = S.GetDataSource();
  int Style = dsManual;
  // A function, or another series as source, means Function. Without a source, a series with
  // points whose data was not entered by hand counts as Random (10 generated points give Random).
  // Any other source is looked up by SourceChoiceOf.
  if (S.GetFunction() != nullptr || dynamic_cast<TChartSeries*>(Source) != nullptr)
    Style = dsFunction;
  else if (Source == nullptr)
    Style = S.Count() > 0 && !S.GetManualData() ? dsRandom : dsManual;
  else
    Style = SourceChoiceOf(S);
  {
    const TScopeGuard Restore([this, Was = FChanging] { FChanging = Was; });
    FChanging = true;
    CBDataSourcestyle->setCurrentIndex(Style);
  }
  // The editor is rebuilt only when the style changed; FDataSourceStyle is -1 after
  // DestroySourceEditor, which forces the build. An unchanged Random style only refreshes its
  // sample count.
  if (Style != FDataSourceStyle)
    CreateDataSourceForm();
  else if (Style == dsRandom)
    RefreshRandom();
}

void TFormKorSeries::CBDataSourcestyleChange() {
  // Choosing the row already shown does nothing.
  if (CBDataSourcestyle->currentIndex() == FDataSourceStyle) return;
  // A source form that refuses to close keeps its row; the revert runs under FChanging so it does
  // not re-enter.
  if (!CheckCanClose()) {
    const TScopeGuard Restore([this, Was = FChanging] { FChanging = Was; });
    FChanging = true;
    CBDataSourcestyle->setCurrentIndex(FDataSourceStyle);
    return;
  }
  CreateDataSourceForm();
}

void TFormKorSeries::CreateDataSourceForm() {
  // The old editor always goes first, even when the new choice builds nothing.
  DestroySourceEditor();
  const int Style = CBDataSourcestyle->currentIndex();
  if (FTheSeries == nullptr || Style < 0) return;
  FDataSourceStyle = Style;
  ShowControls(false, {BNew, BEdit, BDelete});
  if (Style == dsManual) {
    FGrid = new TChartGrid(this);
    FGrid->SetParentWidget(PanelData);
    FGrid->GetWidget()->setObjectName(QStringLiteral("ChartGrid1"));
    FGrid->GetWidget()->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
    FGrid->SetSeries(FTheSeries);
    FNavigator = new TChartGridNavigator(this);
    FNavigator->SetParentWidget(PanelData);
    FNavigator->SetGrid(FGrid);
    QWidget* Bar = FNavigator->GetWidget();
    Bar->setObjectName(QStringLiteral("ChartGridNavigator1"));
    Bar->setFixedSize(FNavigator->GetWidth(), FNavigator->GetHeight());
    // The navigator goes above the grid, left-aligned at its own fixed size; the grid takes the
    // remaining height.
    auto* Layout = static_cast<QVBoxLayout*>(PanelData->layout());
    Layout->insertWidget(0, Bar, 0, Qt::AlignLeft);
    Layout->insertWidget(1, FGrid->GetWidget(), 1);
    Bar->show();
    FGrid->GetWidget()->show();
    Layout->activate();
  } else if (Style == dsRandom) {
    PanelRandom->setVisible(true);
    RefreshRandom();
  } else {
    // For Function this is FunctionEditorClass; for registered rows it is the source's Editor().
    const QString FormClass = CBDataSourcestyle->itemData(Style).toString();
    FSourceForm = CreateEditorForm(FormClass, PanelData);
    if (FSourceForm != nullptr) {
      auto* Layout = static_cast<QVBoxLayout*>(PanelData->layout());
      AddObjectFormTo(*FSourceForm, *PanelData, FTheSeries);
      Layout->insertWidget(0, FSourceForm, 1);
      KorTranslateControl(FSourceForm);
      Layout->activate();
      // Finishes placing the docked form once the tab has been laid out.
      Timer1->start();
    }
  }
}

int TFormKorSeries::SampleCount() const {
  const int Stored = FTheSeries->GetDefaultSampleCount();
  // A stored count of 0 means the series' own sample number: stored 0 and 25 natural samples give
  // 25.
  return Stored == 0 ? FTheSeries->NumSampleValues() : Stored;
}

void TFormKorSeries::RefreshRandom() {
  const TScopeGuard Restore([this, Was = FChanging] { FChanging = Was; });
  FChanging = true;
  const int Stored = FTheSeries->GetDefaultSampleCount();
  // Default means nothing stored or a stored count equal to the natural one.
  const bool IsDefault = Stored == 0 || Stored == FTheSeries->NumSampleValues();
  // The edit is rewritten only when its number differs from the count or when it is empty.
  if (ESamples->text().toInt() != SampleCount() || ESamples->text().isEmpty())
    ESamples->setText(QString::number(SampleCount()));
  CBDefault->setChecked(IsDefault);
  // The Default box can only be used to return to the default, so it is disabled while already
  // default.
  CBDefault->setEnabled(!IsDefault);
}

void TFormKorSeries::ESamplesChange() {
  Edit([this](TChartSeries& S) {
    bool Ok = false;
    const int Count = ESamples->text().trimmed().toInt(&Ok);
    // Text that isn't a whole number stores 0, the default.
    S.SetDefaultSampleCount(Ok ? Count : 0);
    BApplyRandom->setEnabled(true);
    const bool IsDefault =
        S.GetDefaultSampleCount() == 0 || S.GetDefaultSampleCount() == S.NumSampleValues();
    CBDefault->setChecked(IsDefault);
    CBDefault->setEnabled(!IsDefault);
  });
}

void TFormKorSeries::CBDefaultClick() {
  Edit([this](TChartSeries& S) {
    // Unchecking does nothing; checking drops the stored count and shows the natural one.
    if (!CBDefault->isChecked()) return;
    S.SetDefaultSampleCount(0);
    ESamples->setText(QString::number(S.NumSampleValues()));
    RefreshRandom();
  });
}

void TFormKorSeries::BApplyRandomClick() {
  // Replaces the series' points with SampleCount() random values.
  Edit([this](TChartSeries& S) { S.FillSampleValues(SampleCount()); });
}

void TFormKorSeries::BClearClick() {
  Edit([](TChartSeries& S) { S.Clear(); });
}
