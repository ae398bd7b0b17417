/*
 * Holds an INI file's lines in memory, reads and writes values by section and key (compared
 * without regard to case), and writes the lines back with the byte order marks, line ending and
 * encoding the file came with. The constructor reads the file's bytes and SetText counts the
 * leading marks, takes the first line end, picks UTF-8 or code page 1252 and splits the text into
 * lines; Text rebuilds bytes the other way round. Lookups go through FindSection, which gives the
 * lines from a section's header to the next header, and FindKey, which searches them. WriteString
 * edits single lines in place, so comments and blank lines survive, and UpdateFile writes Text to
 * disk.
 */
#include "app/TMemIniFile.h"

#include "platform/Exception.h"
#include "platform/FileErrorText.h"
#include "platform/FileReplacement.h"
#include "platform/ReadRegularFile.h"
#include "platform/Windows1252.h"

#include <QFileInfo>
#include <QStringDecoder>

#include <algorithm>
#include <optional>

namespace {

const QByteArray ByteOrderMark("\xEF\xBB\xBF");

bool SameName(const QString& A, const QString& B) {
  return A.compare(B, Qt::CaseInsensitive) == 0;
}

// "[Name]" (blanks allowed around the name and after the bracket).
bool IsSectionLine(const QString& Line, QString& Name) {
  // Text after the closing bracket is ignored: "[ Main ] x" gives "Main". Since t starts with "[",
  // closing below 1 only means there is no "]".
  const QString t = Line.trimmed();
  if (!t.startsWith(u'[')) return false;
  const qsizetype closing = t.indexOf(u']');
  if (closing < 1) return false;
  Name = t.mid(1, closing - 1).trimmed();
  return true;
}

QString Unquote(const QString& Value) {
  if (Value.size() >= 2 && Value.front() == u'"' && Value.back() == u'"')
    return Value.mid(1, Value.size() - 2);
  return Value;
}

// "Key=Value"; comments (";" or "#") and lines without a key are not pairs.
bool IsPairLine(const QString& Line, QString& Key, QString& Value) {
  const QString t = Line.trimmed();
  if (t.startsWith(u';') || t.startsWith(u'#') || t.startsWith(u'[')) return false;
  const qsizetype eq = t.indexOf(u'=');
  // No "=" gives -1 and a leading "=" gives 0; both mean the line has no key.
  if (eq < 1) return false;
  Key = t.left(eq).trimmed();
  if (Key.isEmpty()) return false;
  // Trimming comes before unquoting, so "x = \" a \"" gives the value " a " with its blanks.
  Value = Unquote(t.mid(eq + 1).trimmed());
  return true;
}

bool HasControl(const QString& Text) {
  return std::any_of(Text.begin(), Text.end(), [](QChar c) { return c.unicode() < 0x20; });
}

bool HasLineBreak(const QString& Text) {
  return Text.contains(u'\r') || Text.contains(u'\n');
}

void CheckName(const QString& Name, const QString& What) {
  // A name with blanks at its ends would read back trimmed, and a control character could break
  // the line, so neither is accepted.
  if (Name.isEmpty() || Name != Name.trimmed() || HasControl(Name))
    throw EConvertError(
        QStringLiteral("The %1 \"%2\" cannot be stored in an INI file").arg(What, Name));
}

void CheckWritable(const QString& Section, const QString& Key, const QString& Value) {
  CheckName(Section, QStringLiteral("section"));
  CheckName(Key, QStringLiteral("key"));
  if (Section.contains(u']'))
    throw EConvertError(QStringLiteral("The section \"%1\" cannot hold \"]\"").arg(Section));
  if (Key.contains(u'=') || Key.startsWith(u'[') || Key.startsWith(u';') || Key.startsWith(u'#'))
    throw EConvertError(QStringLiteral("The key \"%1\" cannot be stored in an INI file").arg(Key));
  if (HasLineBreak(Value))
    throw EConvertError(QStringLiteral("A value of \"%1\" cannot hold a line break").arg(Key));
}

// Blanks at the ends would be lost to trimming and a leading quote to
// unquoting: such values are written inside double quotes.
QString StoredValue(const QString& Value) {
  // " x" is stored as "\" x\"", and "\"a\"" as "\"\"a\"\"", which unquotes back to "\"a\"".
  const bool quote = !Value.isEmpty() &&
                     (Value.front().isSpace() || Value.back().isSpace() || Value.front() == u'"');
  return quote ? u'"' + Value + u'"' : Value;
}

// The five bytes code page 1252 leaves undefined are read as the control
// characters of the same number, so that they are written back unchanged.
QString FromEightBit(const QByteArray& Bytes) {
  QString text(Bytes.size(), Qt::Uninitialized);
  for (qsizetype i = 0; i < Bytes.size(); ++i) {
    const auto byte = static_cast<unsigned char>(Bytes[i]);
    const char16_t c = Windows1252::ToUnicode(byte);
    // ToUnicode gives 0 for an undefined byte, so byte 0x81 becomes U+0081 and byte 0 stays 0.
    text[i] = QChar(c != 0 || byte == 0 ? c : char16_t(byte));
  }
  return text;
}

bool EightBitByte(QChar C, unsigned char& Byte) {
  const char16_t u = C.unicode();
  // The inverse of FromEightBit: U+0081 maps back to byte 0x81, which keeps such files byte for
  // byte.
  if (u >= 0x80 && u < 0xA0 && Windows1252::ToUnicode(static_cast<unsigned char>(u)) == 0) {
    Byte = static_cast<unsigned char>(u);
    return true;
  }
  return Windows1252::FromUnicode(u, Byte);
}

// The text of valid UTF-8 (marks of byte order in it kept as characters).
std::optional<QString> Decoded(const QByteArray& Bytes) {
  QStringDecoder utf8(QStringConverter::Utf8, QStringConverter::Flag::Stateless |
                                                  QStringConverter::Flag::ConvertInitialBom);
  QString text = utf8.decode(Bytes);
  if (utf8.hasError()) return std::nullopt;
  return text;
}

bool Representable(const QStringList& Lines) {
  unsigned char byte = 0;
  return std::all_of(Lines.begin(), Lines.end(), [&](const QString& line) {
    return std::all_of(line.begin(), line.end(), [&](QChar c) { return EightBitByte(c, byte); });
  });
}

QByteArray EightBitBytes(const QString& Line) {
  QByteArray bytes(Line.size(), Qt::Uninitialized);
  unsigned char byte = 0;
  for (qsizetype i = 0; i < Line.size(); ++i) {
    EightBitByte(Line[i], byte);
    bytes[i] = static_cast<char>(byte);
  }
  return bytes;
}

}  // namespace

TMemIniFile::TMemIniFile(const QString& AFileName) : FFileName(AFileName) {
  const QFileInfo info(AFileName);
  // A missing name leaves the file empty; a link, even one leading nowhere, is passed on to be
  // read, so its failure is reported.
  if (!info.exists() && !info.isSymLink()) return;
  QString cause;
  const std::optional<QByteArray> bytes =
      ReadRegularFile(AFileName, MaxFileSize, QStringLiteral("a configuration file"), cause);
  if (!bytes) throw EFileError(CannotReadText(AFileName, cause));
  SetText(*bytes);
}

bool TMemIniFile::SectionExists(const QString& Section) const {
  return FindSection(Section).First >= 0;
}

bool TMemIniFile::ValueExists(const QString& Section, const QString& Key) const {
  const Range range = FindSection(Section);
  return range.First >= 0 && FindKey(range, Key) >= 0;
}

QString TMemIniFile::ReadString(const QString& Section, const QString& Key,
                                const QString& Default) const {
  const Range range = FindSection(Section);
  const int line = range.First >= 0 ? FindKey(range, Key) : -1;
  if (line < 0) return Default;
  QString key, value;
  IsPairLine(FLines[line], key, value);
  return value;
}

void TMemIniFile::WriteString(const QString& Section, const QString& Key, const QString& Value) {
  CheckWritable(Section, Key, Value);
  const Range range = FindSection(Section);
  if (range.First < 0) {
    // A blank line separates the new section from text above it unless the last line is already
    // blank.
    if (!FLines.isEmpty() && !FLines.back().trimmed().isEmpty()) FLines.append(QString());
    FLines.append(u'[' + Section + u']');
    FLines.append(Key + u'=' + StoredValue(Value));
    FFinalLineEnd = true;  // the lines added end as lines do
    return;
  }
  const int line = FindKey(range, Key);
  if (line >= 0) {
    // Keep the user's spelling of the key.
    QString key, old;
    IsPairLine(FLines[line], key, old);
    FLines[line] = key + u'=' + StoredValue(Value);
    return;
  }
  const int point = InsertionPoint(range);
  // The new line becomes the last one, so it is given a line end just as the former last line now
  // gets one between them.
  if (point == FLines.size()) FFinalLineEnd = true;
  FLines.insert(point, Key + u'=' + StoredValue(Value));
}

QByteArray TMemIniFile::Text() const {
  // The 8-bit encoding is kept only when every character has a byte in it and the result would not
  // read as UTF-8; otherwise the file becomes UTF-8.
  if (FEightBit && Representable(FLines)) {
    const QByteArray eightBit = Body(EightBitBytes);
    // Bytes that read as UTF-8 ("\xC3\xBC" once the only other 8-bit
    // character is gone) would read as other characters.
    if (!Decoded(eightBit)) return Marks() + eightBit;
  }
  return Marks() + Body([](const QString& Line) { return Line.toUtf8(); });
}

QByteArray TMemIniFile::Marks() const {
  return ByteOrderMark.repeated(FByteOrderMarks);
}

QByteArray TMemIniFile::Body(const std::function<QByteArray(const QString&)>& Encode) const {
  QByteArray bytes;
  for (qsizetype i = 0; i < FLines.size(); ++i) {
    bytes += Encode(FLines[i]);
    // A line end goes between lines, and after the last only when the file ended with one.
    if (i + 1 < FLines.size() || FFinalLineEnd) bytes += FLineEnd;
  }
  return bytes;
}

void TMemIniFile::SetText(const QByteArray& Bytes) {
  // Every mark is kept, so a file with several reads the same after it was
  // written back.
  qsizetype start = 0;
  FByteOrderMarks = 0;
  // With two marks in front, FByteOrderMarks is 2 and the body starts at byte 6.
  while (Bytes.mid(start, ByteOrderMark.size()) == ByteOrderMark) {
    start += ByteOrderMark.size();
    ++FByteOrderMarks;
  }
  const QByteArray body = Bytes.mid(start);
  const qsizetype firstBreak = body.indexOf('\n');
  // Only the first line break decides: "a\r\nb\nc" is written back with "\r\n" throughout, and a
  // file broken only by "\r" gets "\n".
  FLineEnd = firstBreak > 0 && body[firstBreak - 1] == '\r' ? "\r\n" : "\n";
  // An empty file counts as ending in a line end, so lines written into it end with one.
  FFinalLineEnd = body.isEmpty() || body.endsWith('\n') || body.endsWith('\r');
  // A file that is not UTF-8 was written by a program of the 8-bit world.
  const std::optional<QString> utf8 = Decoded(body);
  FEightBit = !utf8;
  const QString text = FEightBit ? FromEightBit(body) : *utf8;
  FLines.clear();
  start = 0;
  // Each "\r", "\n" or "\r\n" ends a line: "a\r\nb\n" gives "a" and "b", "a\n\nb" gives "a", ""
  // and "b".
  for (qsizetype i = 0; i < text.size(); ++i) {
    if (text[i] != u'\r' && text[i] != u'\n') continue;
    FLines.append(text.mid(start, i - start));
    if (text[i] == u'\r' && i + 1 < text.size() && text[i + 1] == u'\n') ++i;
    start = i + 1;
  }
  // A last line without a line end is still kept; a final break adds no empty line.
  if (start < text.size()) FLines.append(text.mid(start));
}

void TMemIniFile::UpdateFile() const {
  // A folder we may not create files in still lets us rewrite a file in it.
  WriteFileReplacing(FFileName, Text(), true);
}

TMemIniFile::Range TMemIniFile::FindSection(const QString& Section) const {
  Range range;
  QString name;
  for (int i = 0; i < FLines.size(); ++i) {
    if (!IsSectionLine(FLines[i], name)) continue;
    // Headers before the match are passed by; the first header after it ends the range, so with a
    // section named twice only the first is found.
    if (range.First >= 0) {
      range.End = i;
      return range;
    }
    if (SameName(name, Section)) range.First = i;
  }
  // The last section in the file runs to its end.
  if (range.First >= 0) range.End = static_cast<int>(FLines.size());
  return range;
}

int TMemIniFile::FindKey(const Range& Section, const QString& Key) const {
  QString key, value;
  for (int i = Section.First + 1; i < Section.End; ++i)
    if (IsPairLine(FLines[i], key, value) && SameName(key, Key)) return i;
  return -1;
}

int TMemIniFile::InsertionPoint(const Range& Section) const {
  int point = Section.End;
  while (point > Section.First + 1 && FLines[point - 1].trimmed().isEmpty()) --point;
  return point;
}
