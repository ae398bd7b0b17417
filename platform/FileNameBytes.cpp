/*
 * Converts between file-name bytes and QString without loss. Decode walks the bytes, taking each
 * valid UTF-8 sequence as its character and every other byte alone as U+DC00 plus the byte. Encode
 * converts the text between such units as UTF-8 and turns each unit back into its byte. Path and
 * Shown build on the same test for a kept byte.
 */
#include "platform/FileNameBytes.h"

namespace FileNameBytes {

namespace {

constexpr char16_t KeptByteBase = 0xDC00;
constexpr char16_t ReplacementMark = 0xFFFD;

bool Continuation(unsigned char Byte) {
  return (Byte & 0xC0) == 0x80;
}

// The code point of the valid UTF-8 sequence at Bytes[At], and its length;
// length 0 when no valid sequence starts there (overlong forms, surrogates
// and values past U+10FFFF are not valid).
int SequenceAt(QByteArrayView Bytes, qsizetype At, char32_t& Code) {
  const auto byte = [&](qsizetype I) { return static_cast<unsigned char>(Bytes[At + I]); };
  const unsigned char lead = byte(0);
  int length = 0;
  char32_t least = 0;
  if (lead < 0x80) {
    Code = lead;
    return 1;
  }
  // C0 and C1 are refused because they only lead overlong two-byte forms, and F5 and above would
  // pass U+10FFFF.
  if (lead >= 0xC2 && lead <= 0xDF) {
    length = 2;
    Code = lead & 0x1F;
    least = 0x80;
  } else if (lead >= 0xE0 && lead <= 0xEF) {
    length = 3;
    Code = lead & 0x0F;
    least = 0x800;
  } else if (lead >= 0xF0 && lead <= 0xF4) {
    length = 4;
    Code = lead & 0x07;
    least = 0x10000;
  } else {
    return 0;
  }
  // A sequence cut off by the end of the bytes is invalid, so each of its bytes is kept alone.
  if (Bytes.size() - At < length) return 0;
  for (int i = 1; i < length; ++i) {
    if (!Continuation(byte(i))) return 0;
    Code = (Code << 6) | (byte(i) & 0x3F);
  }
  // Checked after assembly: E0 80 80 gives 0, below 0x800, so it is refused as overlong.
  if (Code < least || Code > 0x10FFFF || (Code >= 0xD800 && Code <= 0xDFFF)) return 0;
  return length;
}

// A kept byte: a low surrogate of the kept range with no high surrogate
// before it.
bool KeptByteAt(const QString& Name, qsizetype At) {
  const char16_t unit = Name[At].unicode();
  // Only U+DC80 to U+DCFF count, since bytes below 0x80 are always valid ASCII and never kept.
  if (unit < KeptByteBase + 0x80 || unit > KeptByteBase + 0xFF) return false;
  // A low surrogate after a high surrogate is half of a real character and stays text.
  return At == 0 || !Name[At - 1].isHighSurrogate();
}

}  // namespace

QString Decode(QByteArrayView Bytes) {
  QString name;
  name.reserve(Bytes.size());
  for (qsizetype at = 0; at < Bytes.size();) {
    char32_t code = 0;
    const int length = SequenceAt(Bytes, at, code);
    if (length == 0) {
      name.append(
          QChar(static_cast<char16_t>(KeptByteBase + static_cast<unsigned char>(Bytes[at]))));
      ++at;
      continue;
    }
    if (code < 0x10000) {
      name.append(QChar(static_cast<char16_t>(code)));
    } else {
      name.append(QChar(QChar::highSurrogate(code)));
      name.append(QChar(QChar::lowSurrogate(code)));
    }
    at += length;
  }
  return name;
}

QByteArray Encode(const QString& Name) {
  QByteArray bytes;
  bytes.reserve(Name.size());
  qsizetype from = 0;  // start of the text not yet encoded
  for (qsizetype at = 0; at < Name.size(); ++at) {
    if (!KeptByteAt(Name, at)) continue;
    // The text between kept bytes is converted as whole runs, so surrogate pairs inside them stay
    // together.
    bytes.append(QStringView(Name).mid(from, at - from).toUtf8());
    bytes.append(static_cast<char>(Name[at].unicode() - KeptByteBase));
    from = at + 1;
  }
  bytes.append(QStringView(Name).mid(from).toUtf8());
  return bytes;
}

QByteArray Path(const QString& Directory, const QString& Name) {
  QByteArray path = Encode(Directory);
  // An empty directory gives just the name, and one already ending in "/" gets no second slash.
  if (!path.isEmpty() && !path.endsWith('/')) path.append('/');
  path.append(Encode(Name));
  return path;
}

QString Shown(const QString& Name) {
  QString shown = Name;
  for (qsizetype at = 0; at < shown.size(); ++at)
    if (KeptByteAt(Name, at)) shown[at] = QChar(ReplacementMark);
  return shown;
}

}  // namespace FileNameBytes
