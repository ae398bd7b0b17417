/*
 * Gives every graphic kind drawing and file reading and writing, built on the virtual ToImage and
 * stream methods.
 */
#include "platform/TGraphic.h"

#include "platform/Exception.h"
#include "platform/FileErrorText.h"
#include "platform/FileReplacement.h"
#include "platform/ReadRegularFile.h"
#include "platform/TCanvas.h"

#include <QFile>

void TGraphic::Draw(TCanvas& Canvas, const TRect& Rect) const {
  // An empty graphic draws nothing.
  if (GetEmpty()) return;
  Canvas.DrawImage(Rect, ToImage());
}

void TGraphic::LoadFromFile(const QString& FileName) {
  QFile file;
  QString cause;
  // The file is opened before any reading, so a failure raises EFileError with its cause.
  if (!OpenRegularFile(FileName, file, cause)) throw EFileError(CannotReadText(FileName, cause));
  LoadFromStream(file);
}

void TGraphic::SaveToFile(const QString& FileName) const {
  // WriteFileReplacing supplies the device; the callback streams into it.
  WriteFileReplacing(FileName, [this](QIODevice& File) { SaveToStream(File); });
}
