/*
 * Implements the series editor's function page, where the user picks the function that computes a
 * series and the series that feed it. FormShow fills the function combo from the registered series
 * types and the candidate sources from the series' owner, then selects the present choices while
 * FChangingSeries is set so the change handlers stay quiet. Picking a function applies it to the
 * series at once through CheckFunction and docks its options form on the Options tab. Source
 * choices, either one series with a value list or several series in the two-list selector, are
 * written back in BApplyClick. The page listens to the series' chart so that added, removed or
 * swapped series refill the lists, and two one-shot timers switch tabs after the current event has
 * returned.
 */
#include "chart/editor/TKorFuncEditor.h"

#include "chart/editor/KorEditorForms.h"
#include "chart/editor/KorEditorHelpers.h"
#include "chart/editor/TAverageFuncEditor.h"
#include "chart/editor/TCustomFunctionEditor.h"
#include "chart/editor/TKorFunctionEditor.h"
#include "chart/editor/TSelectListForm.h"

#include "chart/core/KorEngine.h"
#include "chart/core/KorException.h"
#include "chart/core/KorProcs.h"
#include "chart/core/Korconst.h"
#include "chart/core/SeriesCreation.h"
#include "chart/core/TChartSeries.h"
#include "chart/core/TChartValueList.h"
#include "chart/core/TComboFlat.h"
#include "chart/core/TCustomAxisPanel.h"
#include "chart/core/TDataSourcesList.h"
#include "chart/core/TKorEvent.h"
#include "chart/core/TKorFunction.h"
#include "chart/core/TKorSeriesTypes.h"

#include "platform/FormatSettings.h"
#include "platform/QtGuard.h"
#include "platform/ScopeGuard.h"
#include "platform/TFormBuilder.h"

#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QTabWidget>
#include <QTimer>
#include <QVBoxLayout>

#include <algorithm>
#include <memory>
#include <utility>
#include <vector>

namespace {

// Item data holds a raw pointer as void*. ItemObject casts it back, so the reader must ask for the
// same type that was stored; a null pointer stores and reads back as null.
QVariant ItemData(const void* Pointer) {
  return QVariant::fromValue(const_cast<void*>(Pointer));
}

template <class T>
T* ItemObject(const QVariant& Data) {
  return static_cast<T*>(Data.value<void*>());
}

// The series pointer sits under Qt::UserRole, where ApplySeveralSources reads it back from ToList.
void AddSeriesItem(QListWidget& List, TChartSeries* Series) {
  auto* Item = new QListWidgetItem(SeriesTitleOrName(Series), &List);
  Item->setData(Qt::UserRole, ItemData(Series));
}

// What the page asks of a function kind, from a throw-away instance.
struct TFunctionTraits {
  QString EditorClass;
  bool NoSourceRequired = false;
  bool SingleSource = false;
  // No function of this library hides the choice of the value list; the
  // page still follows the answer so that one could.
  bool HideSourceList = false;
};

// The instance is made with no owner only to read its traits, and it is freed on return.
TFunctionTraits TraitsOf(TKorFunctionClass Class) {
  const std::unique_ptr<TKorFunction> Sample(Class.Create(nullptr));
  return {Sample->GetEditorClass(), Sample->GetNoSourceRequired(), Sample->GetSingleSource(),
          false};
}

}  // namespace

// This registers each editor form under a name, so CreateEditorForm can build one from the
// EditorClass string a function reports.
void RegisterFunctionEditors() {
  RegisterEditorForm(QStringLiteral("TKorFuncEditor"),
                     [](QWidget* Parent) { return new TKorFuncEditor(Parent); });
  RegisterEditorForm(QStringLiteral("TKorFunctionEditor"),
                     [](QWidget* Parent) { return new TKorFunctionEditor(Parent); });
  RegisterEditorForm(QStringLiteral("TAverageFuncEditor"),
                     [](QWidget* Parent) { return new TAverageFuncEditor(Parent); });
  RegisterEditorForm(QStringLiteral("TCustomFunctionEditor"),
                     [](QWidget* Parent) { return new TCustomFunctionEditor(Parent); });
}

// The walk starts at Form's parent, not at Form itself, and returns the nearest enclosing function
// page, or null when there is none. This lets an options form docked in the page find the page.
TKorFuncEditor* KorFuncEditorOf(const QWidget& Form) {
  for (QWidget* W = Form.parentWidget(); W != nullptr; W = W->parentWidget())
    if (auto* Page = dynamic_cast<TKorFuncEditor*>(W)) return Page;
  return nullptr;
}

TKorFuncEditor::TKorFuncEditor(QWidget* Parent) : TBaseSourceEditor(Parent) {
  setObjectName(QStringLiteral("KorFuncEditor"));
  BuildControls();
}

TKorFuncEditor::~TKorFuncEditor() {
  // The page stops listening before it goes away, so the chart can no longer call back into a
  // destroyed page.
  Destroying();
  ListenTo(nullptr);
}

void TKorFuncEditor::BuildControls() {
  LLabel->setText(QStringLiteral("&Functions:"));
  PageControl1 = TFormBuilder(*this).Add<QTabWidget>(QStringLiteral("PageControl1"), QString(), 0,
                                                     38, 440, 292);
  // The pages fill the form below the source bar, so a form docked lower
  // than it was drawn shows their frame whole, and the room they need
  // reaches the page the form is docked in.
  auto* Layout = new QVBoxLayout(this);
  // The top margin equals the tab control's y (38), so the layout keeps the tabs below the source
  // bar.
  Layout->setContentsMargins(0, PageControl1->y(), 0, 0);
  Layout->addWidget(PageControl1);
  TabSource = new QWidget;
  TabSource->setObjectName(QStringLiteral("TabSource"));
  TabOptions = new QWidget;
  TabOptions->setObjectName(QStringLiteral("TabOptions"));
  PageControl1->addTab(TabSource, QStringLiteral("Source Series"));
  PageControl1->addTab(TabOptions, QStringLiteral("Options"));

  PanSingle = TFormBuilder::AddTo<QWidget>(*TabSource, QStringLiteral("PanSingle"), QString(), 0, 0,
                                           436, 72);
  TFormBuilder S(*PanSingle);
  LSeries = S.Add<QLabel>(QStringLiteral("LSeries"), QStringLiteral("&Series:"), 8, 12, 60, 13);
  CBSingle = S.Add<TComboFlat>(QStringLiteral("CBSingle"), QString(), 72, 8, 200, 21);
  BNone = S.Add<QPushButton>(QStringLiteral("BNone"), QStringLiteral("&None"), 284, 6, 75, 25);
  LValues = S.Add<QLabel>(QStringLiteral("LValues"), QStringLiteral("&Values:"), 8, 44, 60, 13);
  CBValues = S.Add<TComboFlat>(QStringLiteral("CBValues"), QString(), 72, 40, 120, 21);
  LSeries->setBuddy(CBSingle);
  LValues->setBuddy(CBValues);
  // The panel stays hidden until ShowFunctionOptions picks single-source mode.
  PanSingle->hide();

  // A 1 ms single shot defers each tab switch until the handler that started it has returned.
  for (QTimer** Timer : {&Timer1, &Timer2}) {
    *Timer = new QTimer(this);
    (*Timer)->setSingleShot(true);
    (*Timer)->setInterval(1);
  }
  connect(Timer1, &QTimer::timeout, this, [this] { RunGuarded([this] { Timer1Timer(); }); });
  connect(Timer2, &QTimer::timeout, this, [this] { RunGuarded([this] { Timer2Timer(); }); });
  connect(CBSingle, &QComboBox::currentIndexChanged, this,
          [this] { RunGuarded([this] { CBSingleChange(); }); });
  connect(CBValues, &QComboBox::currentIndexChanged, this,
          [this] { RunGuarded([this] { CBValuesChange(); }); });
  connect(BNone, &QPushButton::clicked, this, [this] { RunGuarded([this] { BNoneClick(); }); });
}

// ------------------------------------------------------------------ show

void TKorFuncEditor::FormShow() {
  PageControl1->setCurrentWidget(TabSource);
  TBaseSourceEditor::FormShow();
  // The page follows the edited series' chart, or stops listening when there is no series.
  ListenTo(TheSeries != nullptr ? TheSeries->GetParentChart() : nullptr);
  CreateSelectList();
  {
    // While filling, programmatic selections must not count as user choices. The guard restores
    // the previous flag even when a fill throws.
    const TScopeGuard Restore([this, Was = FChangingSeries] { FChangingSeries = Was; });
    FChangingSeries = true;
    FillFunctions();
    FillSourceSeries();
    SelectFunctionOfSeries();
  }
  // This runs after the guard, so the selected function's options are shown once with the flag
  // cleared.
  CBSourcesChange();
  // A series with neither a function nor a data source starts with Apply on; any other series
  // waits for a change.
  BApply->setEnabled(TheSeries != nullptr && TheSeries->GetFunction() == nullptr &&
                     TheSeries->GetDataSource() == nullptr);
}

// Asking for the same chart does nothing, which avoids a second registration. The old chart loses
// both the listener and the free notification before the new chart gets them.
void TKorFuncEditor::ListenTo(TCustomAxisPanel* Chart) {
  if (Chart == FListened) return;
  if (FListened != nullptr) {
    FListened->RemoveListener(this);
    FListened->RemoveFreeNotification(this);
  }
  FListened = Chart;
  if (FListened != nullptr) {
    FListened->GetListeners().Add(this);
    FListened->FreeNotification(this);
  }
}

void TKorFuncEditor::Notification(TComponent* AComponent, TOperation Operation) {
  TBaseSourceEditor::Notification(AComponent, Operation);
  // The chart is in its last destructor: it drops its listeners itself.
  if (Operation == TOperation::opRemove && AComponent == FListened) FListened = nullptr;
}

void TKorFuncEditor::CreateSelectList() {
  // The selector is built once and reused on later shows. Each list loses 5 pixels of height and
  // the form loses 8.
  if (FSelectList != nullptr) return;
  FSelectList = new TSelectListForm(TabSource);
  for (QListWidget* List : {FSelectList->FromList, FSelectList->ToList})
    List->resize(List->width(), List->height() - 5);
  FSelectList->setFixedSize(FSelectList->width(), FSelectList->height() - 8);
  KorTranslateControl(FSelectList);
  // Any move between the lists makes the sources unapplied.
  FSelectList->OnChange = [this](TSelectListForm*) { BApply->setEnabled(true); };
  AddFormTo(*FSelectList, *TabSource);
  // The lists keep their height: the tab asks for their room, with the
  // margin the form is docked at (4 pixels) on every side.
  constexpr int DockMargin = 4;
  TabSource->setMinimumSize(FSelectList->width() + 2 * DockMargin,
                            FSelectList->height() + 2 * DockMargin);
}

// Only series types that name a function class and no series class are offered. When several types
// share a function class, the first description is kept. Line breaks in descriptions become
// spaces, and the entries are sorted in locale order. Item 0 is always "none", with null data.
void TKorFuncEditor::FillFunctions() {
  std::vector<std::pair<QString, const TClassInfo*>> Kinds;
  const TKorSeriesTypes& Types = KorSeriesTypes();
  for (int I = 0; I < Types.Count(); ++I) {
    const TKorSeriesType* Type = Types.Get(I);
    if (!Type->FunctionClassRef || Type->SeriesClassRef) continue;
    const TClassInfo* Info = Type->FunctionClassRef.Info();
    if (std::any_of(Kinds.begin(), Kinds.end(), [Info](const auto& K) { return K.second == Info; }))
      continue;
    QString Text = Type->Description();
    Text.replace(KorLineSeparator, u' ');
    Kinds.emplace_back(Text, Info);
  }
  std::stable_sort(Kinds.begin(), Kinds.end(), [](const auto& A, const auto& B) {
    return QString::localeAwareCompare(A.first, B.first) < 0;
  });
  CBSources->clear();
  CBSources->addItem(Korconst::KorMsg_FunctionNone, ItemData(nullptr));
  for (const auto& [Text, Info] : Kinds) CBSources->addItem(Text, ItemData(Info));
}

void TKorFuncEditor::SelectFunctionOfSeries() {
  int Index = 0;
  // The search starts after "none". If several items match, the last one wins; with no function or
  // no match, "none" stays selected.
  if (TheSeries != nullptr && TheSeries->GetFunction() != nullptr)
    for (int I = 1; I < CBSources->count(); ++I)
      if (TKorFunctionClass(ItemObject<const TClassInfo>(CBSources->itemData(I)))
              .IsClassOf(TheSeries->GetFunction()))
        Index = I;
  CBSources->setCurrentIndex(Index);
}

// Leaving is a series being removed: it is skipped in both lists even though its owner may still
// list it. Both lists are cleared first, so a missing series leaves them empty.
void TKorFuncEditor::FillSourceSeries(const TChartSeries* Leaving) {
  const TScopeGuard Restore([this, Was = FChangingSeries] { FChangingSeries = Was; });
  FChangingSeries = true;
  CBSingle->clear();
  if (FSelectList != nullptr) {
    FSelectList->FromList->clear();
    FSelectList->ToList->clear();
  }
  if (TheSeries == nullptr) return;
  TCustomAxisPanel* Chart = TheSeries->GetParentChart();
  const TDataSourcesList& Sources = TheSeries->GetDataSources();
  // The series' own owner holds the candidates: the program's main window
  // is no frame of child windows that could hold others.
  if (const TComponent* Owner = TheSeries->GetOwner();
      Owner != nullptr && !Owner->InState(csDestroying) && Chart != nullptr)
    for (int I = 0; I < Owner->GetComponentCount(); ++I) {
      TComponent* C = Owner->GetComponent(I);
      // Components already being destroyed are never offered.
      if (C == Leaving || C->InState(csDestroying)) continue;
      auto* S = dynamic_cast<TChartSeries*>(C);
      if (S == nullptr || !Chart->IsValidDataSource(TheSeries, S)) continue;
      CBSingle->addItem(SeriesTitleOrName(S), ItemData(S));
      // FromList gets only candidates that are not yet sources. ToList below gets the present
      // sources in their stored order, even sources the owner does not hold.
      if (FSelectList != nullptr && Sources.IndexOf(S) < 0)
        AddSeriesItem(*FSelectList->FromList, S);
    }
  if (FSelectList != nullptr) {
    for (int I = 0; I < Sources.Count(); ++I)
      if (auto* S = dynamic_cast<TChartSeries*>(Sources.Get(I)); S != nullptr && S != Leaving)
        AddSeriesItem(*FSelectList->ToList, S);
    FSelectList->EnableButtons();
  }
  // This still runs inside the guard, so the selections it makes do not enable Apply.
  SelectSourceOfSeries();
}

void TKorFuncEditor::SelectSourceOfSeries() {
  // A data source that is null or not a listed candidate gives -1, which leaves the combo empty.
  // CBSingleChange is called directly because setCurrentIndex emits no signal when the index does
  // not change.
  CBSingle->setCurrentIndex(CBSingle->findData(ItemData(TheSeries->GetDataSource())));
  CBSingleChange();
  // The value list name is matched without regard to case, and an unknown name falls back to the
  // first entry.
  const int Index =
      CBValues->findText(TheSeries->GetMandatory().GetValueSource(), Qt::MatchFixedString);
  CBValues->setCurrentIndex(Index >= 0 ? Index : 0);
}

// ------------------------------------------------------- function choice

TKorFunctionClass TKorFuncEditor::SelectedFunctionClass() const {
  return TKorFunctionClass(ItemObject<const TClassInfo>(CBSources->currentData()));
}

void TKorFuncEditor::CBSourcesChange() {
  // Changes are ignored while filling; FormShow calls this itself once the fill is done.
  if (FChangingSeries || TheSeries == nullptr) return;
  TBaseSourceEditor::CBSourcesChange();
  const TKorFunctionClass Class = SelectedFunctionClass();
  FreeOptionsForm();
  // The Options tab is shown for any chosen function. ShowFunctionOptions hides it again when the
  // function has no options form.
  PageControl1->setTabVisible(PageControl1->indexOf(TabOptions), Class.Assigned());
  if (Class) {
    ShowFunctionOptions(Class);
  } else {
    PageControl1->setTabVisible(PageControl1->indexOf(TabSource), true);
    PanSingle->hide();
    FSingleMode = false;
  }
  // In single mode PanSingle replaces the two-list selector.
  if (FSelectList != nullptr) FSelectList->setHidden(FSingleMode);
  // In multi-source mode the Source tab is brought forward after the event.
  if (!FSingleMode) Timer2->start();
}

void TKorFuncEditor::ShowFunctionOptions(TKorFunctionClass Class) {
  // The function must exist on the series before its options form is bound to
  // TheSeries->GetFunction() below.
  CheckFunction(Class);
  const TFunctionTraits Traits = TraitsOf(Class);
  // Single mode is used only for single-source functions that still need a source.
  FSingleMode = Traits.SingleSource && !Traits.NoSourceRequired;
  PanSingle->setVisible(FSingleMode);
  ShowControls(!Traits.HideSourceList, {LValues, CBValues});
  if (!Traits.EditorClass.isEmpty())
    FOptionsForm = CreateEditorForm(Traits.EditorClass, TabOptions);
  if (FOptionsForm != nullptr) {
    KorTranslateControl(FOptionsForm);
    AddObjectFormTo(*FOptionsForm, *TabOptions, TheSeries->GetFunction());
  } else {
    PageControl1->setTabVisible(PageControl1->indexOf(TabOptions), false);
  }
  PageControl1->setTabVisible(PageControl1->indexOf(TabSource), !Traits.NoSourceRequired);
  if (Traits.NoSourceRequired && FOptionsForm != nullptr)
    PageControl1->setCurrentWidget(TabOptions);
  // The options come forward when there is nothing to pick first: either the function needs no
  // source, or the series already has one.
  if ((Traits.NoSourceRequired || TheSeries->GetDataSource() != nullptr) && FOptionsForm != nullptr)
    Timer1->start();
}

void TKorFuncEditor::FreeOptionsForm() {
  delete FOptionsForm;
  FOptionsForm = nullptr;
}

// A null class removes any function. The same class keeps the present instance and its settings.
// Any other class replaces the function, and Apply goes off because the series already holds the
// new function.
void TKorFuncEditor::CheckFunction(TKorFunctionClass Class) {
  TKorFunction* Present = TheSeries->GetFunction();
  if (!Class) {
    if (Present != nullptr) TheSeries->SetFunction(nullptr);
    return;
  }
  if (Class.IsClassOf(Present)) return;
  if (Present != nullptr) TheSeries->SetFunction(nullptr);
  CreateNewKorFunction(*TheSeries, Class);
  BApply->setEnabled(false);
}

void TKorFuncEditor::Timer1Timer() {
  // The tab may have been hidden between start() and the timeout.
  if (!PageControl1->isTabVisible(PageControl1->indexOf(TabOptions))) return;
  PageControl1->setCurrentWidget(TabOptions);
}

void TKorFuncEditor::Timer2Timer() {
  if (!PageControl1->isTabVisible(PageControl1->indexOf(TabSource))) return;
  PageControl1->setCurrentWidget(TabSource);
}

// --------------------------------------------------------- single source

TChartSeries* TKorFuncEditor::SelectedSourceSeries() const {
  return ItemObject<TChartSeries>(CBSingle->currentData());
}

void TKorFuncEditor::CBSingleChange() {
  // Only user changes make the choice unapplied.
  if (!FChangingSeries) BApply->setEnabled(true);
  const TChartSeries* Source = SelectedSourceSeries();
  CBValues->setEnabled(Source != nullptr);
  BNone->setEnabled(Source != nullptr);
  const TScopeGuard Restore([this, Was = FChangingSeries] { FChangingSeries = Was; });
  FChangingSeries = true;
  CBValues->clear();
  if (Source == nullptr) return;
  const TChartValueLists& Lists = Source->GetValuesList();
  // Value lists are offered from index 1; list 0 is never listed. Selecting the first entry
  // happens under the guard, so CBValuesChange does not enable Apply.
  for (int I = 1; I < Lists.Count(); ++I) CBValues->addItem(Lists.Get(I)->GetName());
  CBValues->setCurrentIndex(0);
}

void TKorFuncEditor::CBValuesChange() {
  if (!FChangingSeries) BApply->setEnabled(true);
}

void TKorFuncEditor::BNoneClick() {
  // Index -1 means no source. The resulting signal runs CBSingleChange, which enables Apply and
  // disables CBValues and BNone.
  CBSingle->setCurrentIndex(-1);
}

// ----------------------------------------------------------------- apply

void TKorFuncEditor::BApplyClick() {
  // Applying writes the source choices, then brings the series' function in line with the selected
  // class.
  if (TheSeries == nullptr) return;
  // Unapplied options first; an options form that refuses (an entry that
  // is not a number) keeps the page as it is.
  if (FOptionsForm != nullptr && FOptionsForm->isWindowModified() &&
      !KorFormCloseQuery(*FOptionsForm))
    return;
  {
    TheSeries->BeginUpdate();
    // The guard ends the update even when ApplySeveralSources throws.
    const TScopeGuard End([this] { TheSeries->EndUpdate(); });
    if (FSingleMode)
      ApplySingleSource();
    else
      ApplySeveralSources();
    CheckFunction(SelectedFunctionClass());
  }
  // The data source is checked only after the update has ended.
  TheSeries->CheckDataSource();
  BApply->setEnabled(false);
}

void TKorFuncEditor::ApplySingleSource() {
  TChartSeries* Source = SelectedSourceSeries();
  TDataSourcesList& Sources = TheSeries->GetDataSources();
  // No series selected clears both the source and the value list name.
  if (Source == nullptr) {
    TheSeries->SetDataSource(nullptr);
    TheSeries->GetMandatory().SetValueSource(QString());
    return;
  }
  // A series that is one of several sources becomes the only one.
  if (Sources.IndexOf(Source) >= 0 && Sources.Count() > 1) Sources.Clear();
  TheSeries->SetDataSource(Source);
  // An empty name is stored when no value list is selected.
  TheSeries->GetMandatory().SetValueSource(CBValues->currentIndex() >= 0 ? CBValues->currentText()
                                                                         : QString());
}

void TKorFuncEditor::ApplySeveralSources() {
  std::vector<TChartSeries*> Chosen;
  for (int I = 0; I < FSelectList->ToList->count(); ++I)
    Chosen.push_back(ItemObject<TChartSeries>(FSelectList->ToList->item(I)->data(Qt::UserRole)));
  // An empty ToList means no data source.
  if (Chosen.empty()) {
    TheSeries->SetDataSource(nullptr);
    return;
  }
  // Every choice is checked before the present sources are dropped, so a
  // refused one leaves the series as it was.
  TCustomAxisPanel* Chart = TheSeries->GetParentChart();
  for (TChartSeries* Source : Chosen) {
    if (Chart == nullptr || !Chart->IsValidDataSource(TheSeries, Source))
      throw ChartException(Format(Korconst::KorMsg_SeriesInvDataSource,
                                  {QString::fromStdString(Source->GetName())}));
    Chart->CheckOtherSeries(TheSeries, Source);
  }
  TDataSourcesList& Sources = TheSeries->GetDataSources();
  Sources.Clear();
  for (TChartSeries* Source : Chosen) Sources.Add(Source);
}

// ---------------------------------------------------------------- events

void TKorFuncEditor::KorEvent(TKorEvent& Event) {
  // Only series events matter to this page.
  const auto* SeriesEvent = dynamic_cast<const TKorSeriesEvent*>(&Event);
  // A chart being freed removes its series one by one: nothing to list.
  if (SeriesEvent == nullptr || TheSeries == nullptr || FListened == nullptr ||
      FListened->InState(csDestroying))
    return;
  const TChartSeriesEvent What = SeriesEvent->Event;
  // Only add, remove and swap change which series can be listed.
  if (What != seAdd && What != seRemove && What != seSwap) return;
  // A change to the edited series itself turns Apply off without a refill.
  if (SeriesEvent->Series != nullptr && SeriesEvent->Series == TheSeries) {
    BApply->setEnabled(false);
    return;
  }
  // A removed series is passed as Leaving, since its owner may still list it while the event runs.
  RunGuarded([&] { FillSourceSeries(What == seRemove ? SeriesEvent->Series : nullptr); });
}
