/*
 * Builds helpers for the report tests: solid-colour images, the pictures a QTextDocument holds,
 * its text without picture markers, and a landscape A4 page. Pictures and KeptPictures walk every
 * block and fragment in document order and look only at image-format fragments.
 */
#include "tests/app/report/ReportDocs.h"

#include <QColor>
#include <QTextBlock>
#include <QTextDocument>
#include <QTextImageFormat>

#include "app/report/ReportPicture.h"

namespace reportdocs {

QImage Solid(int W, int H, QColor Color) {
  QImage image(W, H, QImage::Format_ARGB32);
  image.fill(Color);
  return image;
}

std::vector<KeptPicture> KeptPictures(const QTextDocument& Document) {
  std::vector<KeptPicture> pictures;
  for (QTextBlock block = Document.begin(); block.isValid(); block = block.next())
    for (auto it = block.begin(); !it.atEnd(); ++it)
      if (it.fragment().charFormat().isImageFormat())
        if (auto kept = KeptPictureOf(Document, it.fragment().charFormat().toImageFormat()))
          pictures.push_back(*kept);
  return pictures;
}

QVector<PictureInfo> Pictures(const QTextDocument& Document) {
  QVector<PictureInfo> pictures;
  for (QTextBlock block = Document.begin(); block.isValid(); block = block.next()) {
    for (auto it = block.begin(); !it.atEnd(); ++it) {
      const QTextCharFormat format = it.fragment().charFormat();
      if (!format.isImageFormat()) continue;
      const QTextImageFormat image = format.toImageFormat();
      // Adjacent pictures with the same format merge into one fragment whose text holds one object
      // character per picture, so each character yields its own entry.
      for (qsizetype n = 0; n < it.fragment().text().size(); ++n)
        pictures.append({ReportPictureImage(Document, image), image.width(), image.height()});
    }
  }
  return pictures;
}

QString Text(const QTextDocument& Document) {
  // Each picture takes one U+FFFC object replacement character in the plain text.
  return Document.toPlainText().remove(QChar(0xFFFC));
}

ReportPage A4Landscape() {
  ReportPage page;
  // Twips: the width exceeds the height, which makes the page landscape.
  page.PaperWidth = 16838;
  page.PaperHeight = 11906;
  page.MarginLeft = page.MarginRight = 720;
  page.MarginTop = page.MarginBottom = 567;
  return page;
}

}  // namespace reportdocs
