/*
 * Implements TStream's exact-size block reads and writes and its little-endian value encoding on
 * top of a subclass's Read and Write, plus TMemoryStream, which keeps its bytes in a QByteArray.
 * Every typed read goes through ReadBuffer, which refuses before reading when too few bytes
 * remain, so a failed read leaves the position unmoved. Values are stored little-endian whatever
 * the host order; doubles travel as their raw 64-bit pattern.
 */
#include "platform/TStream.h"

#include "platform/Exception.h"
#include "platform/FileErrorText.h"
#include "platform/ReadRegularFile.h"

#include <QtEndian>

#include <algorithm>
#include <cstring>

EReadError::EReadError() : Exception(QStringLiteral("Stream read error")) {}

void TStream::ReadBuffer(void* Buffer, qint64 Count) {
  if (Count <= 0) return;
  // Checked before reading, so that a short stream never leaves a value
  // half filled with bytes of the next one.
  if (Remaining() < Count) throw EReadError();
  if (Read(Buffer, Count) != Count) throw EReadError();
}

void TStream::WriteBuffer(const void* Buffer, qint64 Count) {
  if (Count <= 0) return;
  // A write that takes fewer bytes than asked raises rather than returning a short count.
  if (Write(Buffer, Count) != Count) throw EFileError(QStringLiteral("Stream write error"));
}

std::int32_t TStream::ReadInt32() {
  std::int32_t Value = 0;
  ReadBuffer(&Value, sizeof Value);
  return qFromLittleEndian(Value);
}

std::uint8_t TStream::ReadUInt8() {
  std::uint8_t Value = 0;
  ReadBuffer(&Value, sizeof Value);
  return Value;
}

double TStream::ReadDouble() {
  quint64 Bits = 0;
  ReadBuffer(&Bits, sizeof Bits);
  // The bytes are swapped as an integer and only then copied into the double, so the double's bit
  // pattern is never reinterpreted through a pointer cast.
  Bits = qFromLittleEndian(Bits);
  double Value = 0;
  std::memcpy(&Value, &Bits, sizeof Value);
  return Value;
}

TColor TStream::ReadColor() {
  quint32 Value = 0;
  ReadBuffer(&Value, sizeof Value);
  return qFromLittleEndian(Value);
}

void TStream::WriteInt32(std::int32_t Value) {
  const std::int32_t Little = qToLittleEndian(Value);
  WriteBuffer(&Little, sizeof Little);
}

void TStream::WriteUInt8(std::uint8_t Value) {
  WriteBuffer(&Value, sizeof Value);
}

void TStream::WriteDouble(double Value) {
  quint64 Bits = 0;
  std::memcpy(&Bits, &Value, sizeof Bits);
  Bits = qToLittleEndian(Bits);
  WriteBuffer(&Bits, sizeof Bits);
}

void TStream::WriteColor(TColor Value) {
  const quint32 Little = qToLittleEndian(static_cast<quint32>(Value));
  WriteBuffer(&Little, sizeof Little);
}

// -- TMemoryStream

qint64 TMemoryStream::Read(void* Buffer, qint64 Count) {
  // Clamping handles a negative Count and a read at the end alike: both take zero bytes.
  const qint64 Taken = std::clamp<qint64>(Count, 0, Remaining());
  if (Taken == 0) return 0;
  std::memcpy(Buffer, FBytes.constData() + FPosition, static_cast<size_t>(Taken));
  FPosition += Taken;
  return Taken;
}

qint64 TMemoryStream::Write(const void* Buffer, qint64 Count) {
  if (Count <= 0) return 0;
  // Writing past the end grows the array; with size 4 and position 2, writing 5 bytes makes the
  // size 7 and the position 7.
  const qint64 End = FPosition + Count;
  if (End > FBytes.size()) FBytes.resize(End);
  std::memcpy(FBytes.data() + FPosition, Buffer, static_cast<size_t>(Count));
  FPosition = End;
  return Count;
}

void TMemoryStream::Seek(qint64 Offset) {
  // The position always stays within 0 .. Size, so Write never starts beyond the end.
  FPosition = std::clamp<qint64>(Offset, 0, Size());
}

TMemoryStream TMemoryStream::LoadFromFile(const QString& FileName) {
  QString Cause;
  const std::optional<QByteArray> Bytes =
      ReadRegularFile(FileName, MaxFileSize, QStringLiteral("a stream"), Cause);
  if (!Bytes) throw EFileError(CannotReadText(FileName, Cause));
  return TMemoryStream(*Bytes);
}
