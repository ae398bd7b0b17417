/*
 * Implements the behaviour shared by every export format and the single registry of format
 * classes. Each export first checks that a panel is set, lets Options() apply the format's
 * settings, replaces a zero width or height with the panel's, and then hands off to the format's
 * own clipboard or stream writer. A caller numbers formats for a save dialog by passing one
 * counter through IncFileFilterIndex on each format in turn. The first registration installs
 * WithFileExtension as GraphicFileExtension, so a file extension can be mapped back to a graphic
 * class by trying each registered format in turn.
 */
#include "chart/editor/TKorExportFormat.h"

#include "chart/core/KorEngine.h"
#include "chart/core/KorException.h"
#include "chart/core/Korconst.h"
#include "chart/core/Korhtml.h"
#include "chart/core/TCustomKorPanel.h"

#include "platform/Exception.h"
#include "platform/TGraphic.h"
#include "platform/FileReplacement.h"

#include <QWidget>

#include <algorithm>

TKorExportFormat::TKorExportFormat() = default;

TKorExportFormat::~TKorExportFormat() = default;

void TKorExportFormat::CheckPanel() const {
  if (FPanel == nullptr) throw ChartException(Korconst::KorMsg_ExportPanelNotSet);
}

// Only a zero side is replaced. For example, width 0 and height 300 on a 640x480 panel gives
// 640x300.
void TKorExportFormat::CheckSize() {
  CheckPanel();
  if (FWidth == 0) FWidth = FPanel->GetWidth();
  if (FHeight == 0) FHeight = FPanel->GetHeight();
}

void TKorExportFormat::CopyToClipboard() {
  CheckPanel();
  Options();  // so its settings apply
  CheckSize();
  DoCopyToClipboard();
}

void TKorExportFormat::SaveToFile(const QString& FileName) {
  CheckPanel();
  Options();
  CheckSize();
  // The format's SaveToStream is the writer that WriteFileReplacing calls with the open file.
  WriteFileReplacing(FileName, [this](QIODevice& File) { SaveToStream(File); });
}

// This builds a throw-away instance of the class and binds the panel to it. The unique_ptr frees
// that instance on return, and also when SaveToFile throws.
void TKorExportFormat::SaveToFile(TKorExportFormatClass FormatClass, TCustomKorPanel* Panel,
                                  const QString& FileName) {
  const std::unique_ptr<TKorExportFormat> Format = FormatClass();
  Format->SetPanel(Panel);
  Format->SaveToFile(FileName);
}

int TKorExportFormat::FileFilterIndex() const {
  return FFilterIndex;
}

// The caller's counter is advanced first and its new value becomes this format's index. A counter
// that starts at 0 gives the formats 1, 2, 3 in call order.
void TKorExportFormat::IncFileFilterIndex(int& Index) {
  ++Index;
  FFilterIndex = Index;
}

bool TKorExportFormat::WantsFilterIndex(int Index) {
  return Index == FileFilterIndex();
}

// By default a format has no options widget, and the flag is ignored.
QWidget* TKorExportFormat::Options(bool) {
  return nullptr;
}

// The index is range-checked against Count() before the list is read.
TKorExportFormatClass TKorExportFormats::Get(int Index) const {
  KorCheckListIndex(Index, Count());
  return FItems[static_cast<size_t>(Index)];
}

int TKorExportFormats::IndexOf(TKorExportFormatClass FormatClass) const {
  const auto It = std::find(FItems.begin(), FItems.end(), FormatClass);
  return It == FItems.end() ? -1 : static_cast<int>(It - FItems.begin());
}

// Duplicates are not checked. Remove erases only the first match, so a class added twice stays
// listed once after one Remove.
void TKorExportFormats::Add(TKorExportFormatClass FormatClass) {
  FItems.push_back(FormatClass);
}

void TKorExportFormats::Remove(TKorExportFormatClass FormatClass) {
  const auto It = std::find(FItems.begin(), FItems.end(), FormatClass);
  if (It != FItems.end()) FItems.erase(It);
}

// A function-local static is built on first use, so registration can happen before any other code
// asks for the list.
TKorExportFormats& KorExportFormats() {
  static TKorExportFormats Formats;
  return Formats;
}

void RegisterKorExportFormat(TKorExportFormatClass FormatClass) {
  // This is set only when empty, so a handler installed earlier is kept.
  if (!GraphicFileExtension) GraphicFileExtension = WithFileExtension;
  KorExportFormats().Add(FormatClass);
}

void UnRegisterKorExportFormat(TKorExportFormatClass FormatClass) {
  KorExportFormats().Remove(FormatClass);
}

// A fresh instance of each registered format is created just to read its extension. Extension must
// include the dot, and case is ignored, so a format whose extension is "png" matches ".PNG". The
// first match decides: if its GraphicClass is null, the result is null even when a later format
// shares the extension.
std::unique_ptr<TGraphic> WithFileExtension(const QString& Extension) {
  const TKorExportFormats& Formats = KorExportFormats();
  for (int I = 0; I < Formats.Count(); ++I) {
    const std::unique_ptr<TKorExportFormat> Format = Formats.Get(I)();
    if (QLatin1Char('.') + Format->FileExtension().toUpper() != Extension.toUpper()) continue;
    const TKorGraphicClass Graphic = Format->GraphicClass();
    return Graphic != nullptr ? Graphic() : nullptr;
  }
  return nullptr;
}
