/*
 * Holds at most one owned TGraphic, forwards its changes as the picture's own, and keeps a
 * process-wide registry that maps lower-case file extensions to graphic factories. LoadFromFile
 * picks a graphic by the file's extension, loads it and then adopts it. Assign and SetGraphic
 * clone other graphics, while GetBitmap switches the picture to a bitmap graphic on demand.
 * FileFilter builds a dialog filter string from the registry.
 */
#include "platform/TPicture.h"

#include "platform/Exception.h"
#include "platform/TBitmapGraphic.h"
#include "platform/TJPEGImage.h"
#include "platform/TMetafile.h"
#include "platform/TPngImage.h"

#include <QFileInfo>

#include <vector>

namespace {

struct FileFormat {
  QString Extension;  // lower case, no dot
  QString Description;
  TGraphicFactory Factory;
};

template <class T>
std::unique_ptr<TGraphic> Make() {
  return std::make_unique<T>();
}

std::vector<FileFormat>& Formats() {
  // Initialised on first use; registrations change it for the rest of the process.
  static std::vector<FileFormat> formats = {
      {"bmp", "Bitmaps", &Make<TBitmapGraphic>},       {"jpg", "JPEG images", &Make<TJPEGImage>},
      {"jpeg", "JPEG images", &Make<TJPEGImage>},      {"png", "PNG images", &Make<TPngImage>},
      {"emf", "Enhanced metafiles", &Make<TMetafile>}, {"wmf", "Metafiles", &Make<TMetafile>},
  };
  return formats;
}

QString Normalised(const QString& extension) {
  // For example, ".PNG" and "png" both become "png".
  QString e = extension.toLower();
  if (e.startsWith(u'.')) e.remove(0, 1);
  return e;
}

}  // namespace

TPicture::TPicture() = default;

TPicture::~TPicture() = default;

void TPicture::Adopt(std::unique_ptr<TGraphic> Value) {
  FGraphic = std::move(Value);
  // Each adopted graphic reports its changes through the picture; Changed below fires once per
  // adoption, including when Value is null.
  if (FGraphic) FGraphic->OnChange = [this](TPersistent*) { Changed(); };
  Changed();
}

void TPicture::Assign(const TPersistent& Source) {
  // Order matters: pictures and graphics are cloned, a plain TBitmap is copied into a new bitmap
  // graphic, and anything else goes to the base, which throws when neither side knows the other.
  if (const auto* picture = dynamic_cast<const TPicture*>(&Source)) {
    if (picture != this) SetGraphic(picture->GetGraphic());
  } else if (const auto* graphic = dynamic_cast<const TGraphic*>(&Source)) {
    SetGraphic(graphic);
  } else if (const auto* bitmap = dynamic_cast<const TBitmap*>(&Source)) {
    auto copy = std::make_unique<TBitmapGraphic>();
    copy->Bitmap().Assign(*bitmap);
    Adopt(std::move(copy));
  } else {
    TPersistent::Assign(Source);
  }
}

void TPicture::SetGraphic(const TGraphic* Value) {
  // Passing the graphic already held keeps it; a null pointer clears the picture and still
  // notifies.
  if (Value == FGraphic.get() && Value != nullptr) return;
  Adopt(Value != nullptr ? Value->Clone() : nullptr);
}

void TPicture::SetGraphic(std::unique_ptr<TGraphic> Value) {
  Adopt(std::move(Value));
}

bool TPicture::HasBitmap() const {
  return dynamic_cast<const TBitmapGraphic*>(FGraphic.get()) != nullptr;
}

TBitmap& TPicture::GetBitmap() {
  // Any graphic that is not a bitmap is discarded and replaced with an empty bitmap graphic.
  if (!HasBitmap()) Adopt(std::make_unique<TBitmapGraphic>());
  return static_cast<TBitmapGraphic&>(*FGraphic).Bitmap();
}

int TPicture::GetWidth() const {
  return FGraphic ? FGraphic->GetWidth() : 0;
}

int TPicture::GetHeight() const {
  return FGraphic ? FGraphic->GetHeight() : 0;
}

bool TPicture::GetEmpty() const {
  return !FGraphic || FGraphic->GetEmpty();
}

void TPicture::LoadFromFile(const QString& FileName) {
  const QString extension = QFileInfo(FileName).suffix();
  std::unique_ptr<TGraphic> graphic = GraphicForExtension(extension);
  if (!graphic)
    throw EInvalidGraphic(QStringLiteral("Unknown picture file extension (.%1)").arg(extension));
  // Loaded before adoption, so if loading throws, the current graphic stays.
  graphic->LoadFromFile(FileName);
  Adopt(std::move(graphic));
}

void TPicture::SaveToFile(const QString& FileName) const {
  if (!FGraphic) throw EInvalidGraphic(QStringLiteral("There is no picture to save"));
  FGraphic->SaveToFile(FileName);
}

void TPicture::RegisterFileFormat(const QString& Extension, const QString& Description,
                                  TGraphicFactory Factory) {
  // Registering an extension again replaces its entry and moves it to the end; a null factory only
  // removes it.
  UnregisterFileFormat(Extension);
  if (Factory != nullptr) Formats().push_back({Normalised(Extension), Description, Factory});
}

void TPicture::UnregisterFileFormat(const QString& Extension) {
  const QString e = Normalised(Extension);
  std::erase_if(Formats(), [&](const FileFormat& f) { return f.Extension == e; });
}

std::unique_ptr<TGraphic> TPicture::GraphicForExtension(const QString& Extension) {
  const QString e = Normalised(Extension);
  for (const FileFormat& f : Formats())
    if (f.Extension == e) return f.Factory();
  return nullptr;
}

QString TPicture::FileFilter() {
  QStringList all, entries;
  for (const FileFormat& f : Formats()) {
    // Creates a throwaway graphic of each format just to ask CanLoad, and leaves out formats that
    // cannot load. A result looks like "All pictures|*.bmp;*.png|Bitmaps (*.bmp)|*.bmp|PNG images
    // (*.png)|*.png".
    if (!f.Factory()->CanLoad()) continue;
    all << QStringLiteral("*.") + f.Extension;
    entries << QStringLiteral("%1 (*.%2)|*.%2").arg(f.Description, f.Extension);
  }
  return QStringLiteral("All pictures|") + all.join(u';') + u'|' + entries.join(u'|');
}
