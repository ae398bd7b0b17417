/*
 * Converts between the file system's byte names and QStrings so that the bytes come back exactly.
 * FromBytes walks the bytes left to right, copying each valid UTF-8 sequence as its characters and
 * holding any other byte, one at a time, as an unpaired surrogate. ToBytes walks the units back,
 * writing characters and surrogate pairs as UTF-8 and held bytes as themselves. ForDisplay and
 * Path work on these same held names.
 */
#include "platform/FileSystemName.h"

namespace FileSystemName {

namespace {

// Only bytes 0x80 to 0xFF are ever held, since every byte below 0x80 is a valid one-byte sequence,
// so held units lie in U+DC80..U+DCFF, the range IsHeldByte tests.
constexpr char16_t HeldByteBase = 0xDC00;
constexpr char16_t ReplacementCharacter = 0xFFFD;

bool IsContinuation(unsigned char Byte) {
  return (Byte & 0xC0) == 0x80;
}

// The length of the valid UTF-8 sequence that starts at Bytes[At], 0 when
// none does (a stray continuation byte, an overlong form, a surrogate, a
// code point above U+10FFFF or a sequence cut short).
int ValidSequenceLength(QByteArrayView Bytes, qsizetype At) {
  const auto byte = [&](qsizetype i) { return static_cast<unsigned char>(Bytes[At + i]); };
  const unsigned char lead = byte(0);
  if (lead < 0x80) return 1;
  int length = 0;
  unsigned char low = 0x80;  // the range of the second byte
  unsigned char high = 0xBF;
  if (lead >= 0xC2 && lead <= 0xDF) {
    length = 2;
  } else if (lead >= 0xE0 && lead <= 0xEF) {
    length = 3;
    if (lead == 0xE0) low = 0xA0;   // overlong below
    if (lead == 0xED) high = 0x9F;  // surrogates above
  } else if (lead >= 0xF0 && lead <= 0xF4) {
    length = 4;
    if (lead == 0xF0) low = 0x90;   // overlong below
    if (lead == 0xF4) high = 0x8F;  // beyond U+10FFFF above
  } else {
    return 0;
  }
  // A lead byte whose sequence would run past the end is held alone, and the bytes after it are
  // tried afresh.
  if (At + length > Bytes.size()) return 0;
  // Example: E0 80 80 is an overlong form because its second byte is below A0, so each of the
  // three bytes is held; ED A0 80 would encode a surrogate and is held the same way.
  if (byte(1) < low || byte(1) > high) return 0;
  for (int i = 2; i < length; ++i)
    if (!IsContinuation(byte(i))) return 0;
  return length;
}

bool IsHeldByte(char16_t Unit) {
  return Unit >= HeldByteBase + 0x80 && Unit <= HeldByteBase + 0xFF;
}

}  // namespace

QString FromBytes(QByteArrayView Bytes) {
  QString name;
  name.reserve(Bytes.size());
  qsizetype at = 0;
  while (at < Bytes.size()) {
    const int length = ValidSequenceLength(Bytes, at);
    if (length == 0) {
      name.append(
          QChar(static_cast<char16_t>(HeldByteBase + static_cast<unsigned char>(Bytes[at]))));
      ++at;
      continue;
    }
    name.append(QString::fromUtf8(Bytes.data() + at, length));
    at += length;
  }
  return name;
}

QByteArray ToBytes(const QString& Name) {
  QByteArray bytes;
  bytes.reserve(Name.size());
  qsizetype at = 0;
  while (at < Name.size()) {
    const char16_t unit = Name[at].unicode();
    const bool pair = QChar::isHighSurrogate(unit) && at + 1 < Name.size() &&
                      QChar::isLowSurrogate(Name[at + 1].unicode());
    if (pair) {
      bytes.append(Name.mid(at, 2).toUtf8());
      at += 2;
      continue;
    }
    // A held unit becomes its single byte again, so a name made by FromBytes turns back into the
    // bytes it came from.
    if (IsHeldByte(unit))
      bytes.append(static_cast<char>(unit - HeldByteBase));
    else
      bytes.append(QString(QChar(unit)).toUtf8());  // an unpaired surrogate of no name: "?"
    ++at;
  }
  return bytes;
}

QString ForDisplay(const QString& Name) {
  QString shown = Name;
  for (qsizetype at = 0; at < shown.size(); ++at) {
    const char16_t unit = shown[at].unicode();
    if (QChar::isHighSurrogate(unit) && at + 1 < shown.size() &&
        QChar::isLowSurrogate(shown[at + 1].unicode())) {
      ++at;
      continue;
    }
    // Held bytes and any other surrogate outside a pair are replaced; a valid pair is stepped over
    // whole.
    if (QChar::isSurrogate(unit)) shown[at] = QChar(ReplacementCharacter);
  }
  return shown;
}

QByteArray Path(const QString& Directory, const QString& Name) {
  QByteArray path = ToBytes(Directory);
  if (!path.isEmpty() && !path.endsWith('/')) path.append('/');
  path.append(ToBytes(Name));
  return path;
}

}  // namespace FileSystemName
