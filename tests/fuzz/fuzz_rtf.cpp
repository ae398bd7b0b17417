// Feeds arbitrary bytes to the report's RTF reader: it must either read the
// document within its limits or fail with an error text, never crash or
// grow without bound; a document it read must survive our own writer and
// reader with the same text, paragraphs, tables, number of pictures, kept
// pictures (byte for byte), paragraph spacing, page breaks and tab stops,
// lists, and the footnotes, fields, shapes and sections kept as read.
#include <QByteArray>
#include <QTextBlock>
#include <QTextBlockFormat>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextFrame>
#include <QTextList>
#include <QTextTable>

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>

#include "app/report/KeptGroup.h"
#include "app/report/KeptPicture.h"
#include "app/report/ReportParagraph.h"
#include "app/report/ReportPicture.h"
#include "app/report/RtfReader.h"
#include "app/report/RtfWriter.h"
#include "tests/fuzz/FuzzGuiApplication.h"

namespace {

// Names the property that failed, so that a finding says what it broke.
void Check(bool Condition, const char* What) {
  if (Condition) return;
  std::fprintf(stderr, "fuzz_rtf: %s\n", What);
  std::abort();
}

int PictureCount(const QTextDocument& Document) {
  int count = 0;
  for (QTextBlock block = Document.begin(); block.isValid(); block = block.next()) {
    for (auto it = block.begin(); !it.atEnd(); ++it) {
      if (it.fragment().charFormat().isImageFormat())
        count += static_cast<int>(it.fragment().text().size());
    }
  }
  return count;
}

// The kept pictures' bytes and words, in order.
QList<QByteArray> KeptPictures(const QTextDocument& Document) {
  QList<QByteArray> kept;
  for (QTextBlock block = Document.begin(); block.isValid(); block = block.next())
    for (auto it = block.begin(); !it.atEnd(); ++it)
      if (it.fragment().charFormat().isImageFormat())
        if (const auto picture =
                KeptPictureOf(Document, it.fragment().charFormat().toImageFormat()))
          kept.append(picture->Words + ' ' + picture->Bytes.toHex());
  return kept;
}

// Each paragraph's spacing, in whole twips as the file states it, and
// whether it keeps with the next.
QStringList Spacing(const QTextDocument& Document) {
  QStringList spacing;
  for (QTextBlock block = Document.begin(); block.isValid(); block = block.next()) {
    const QTextBlockFormat format = block.blockFormat();
    QString tabs;
    for (const QTextOption::Tab& tab : format.tabPositions())
      tabs += QStringLiteral(" %1@%2").arg(tab.type).arg(qRound(tab.position * 15));
    const QTextList* list = block.textList();
    spacing.append(QStringLiteral("%1 %2 %3 %4 %5 %6%7")
                       .arg(qRound(format.topMargin() * 15))
                       .arg(qRound(format.bottomMargin() * 15))
                       .arg(format.lineHeightType())
                       .arg(ReportParagraph::KeepsWithNext(format))
                       .arg(format.pageBreakPolicy())
                       .arg(list != nullptr ? list->itemText(block) : QStringLiteral("-"))
                       .arg(tabs));
  }
  return spacing;
}

// The paragraphs and tables of the document's top level: a paragraph's
// text, or a table's rows and columns.
QStringList Layout(const QTextDocument& Document) {
  QStringList items;
  for (auto it = Document.rootFrame()->begin(); !it.atEnd(); ++it) {
    if (const auto* table = qobject_cast<QTextTable*>(it.currentFrame()))
      items.append(QStringLiteral("table %1 x %2").arg(table->rows()).arg(table->columns()));
    else
      items.append(it.currentBlock().text());
  }
  return items;
}

// The groups kept as read: sections, footnotes and fields, shapes.
QList<QByteArray> KeptGroups(const QTextDocument& Document) {
  QList<QByteArray> kept;
  for (QTextBlock block = Document.begin(); block.isValid(); block = block.next()) {
    kept.append(KeptGroup::Section(block.blockFormat()));
    for (auto it = block.begin(); !it.atEnd(); ++it) {
      const QTextCharFormat format = it.fragment().charFormat();
      if (KeptGroup::IsInline(format)) kept.append(KeptGroup::InlineBytes(format));
      if (KeptGroup::HasShape(format))
        kept.append(KeptGroup::ShapeBefore(format) + '|' + KeptGroup::ShapeAfter(format));
    }
  }
  return kept;
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv) {
  StartGuiApplication(argc, argv);
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* Data, std::size_t Size) {
  const QByteArray bytes(reinterpret_cast<const char*>(Data), static_cast<qsizetype>(Size));
  QTextDocument document;
  QTextCursor cursor(&document);
  RtfReader reader;
  if (!reader.Read(bytes, cursor)) {
    Check(!reader.ErrorText().isEmpty(), "a refusal gives its reason");
    return 0;
  }
  Check(document.blockCount() <= RtfReader::MaxParagraphs + 1, "paragraphs within the limit");
  const QByteArray written = RtfWriter(document).Write();
  QTextDocument again;
  QTextCursor againCursor(&again);
  Check(reader.Read(written, againCursor), "our own file is read");
  Check(again.toPlainText() == document.toPlainText(), "text kept");
  Check(Layout(again) == Layout(document), "paragraphs and tables kept");
  Check(PictureCount(again) == PictureCount(document), "pictures kept");
  Check(KeptPictures(again) == KeptPictures(document), "kept pictures kept");
  Check(Spacing(again) == Spacing(document), "spacing, breaks, tabs and lists kept");
  Check(KeptGroups(again) == KeptGroups(document), "groups kept as read kept");
  return 0;
}
