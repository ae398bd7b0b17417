/*
 * Streams rich-text bytes through, leaving out each group that begins with one of the listed
 * prefixes. Removed bytes are counted in FLeftOut, and kept bytes are appended to FKept. Chunks
 * arrive through Add. Bytes that cannot be decided yet, such as a brace without enough lookahead,
 * a trailing backslash or an unfinished \bin count, stay in FPending until more arrive or Finish
 * processes them as final. The skip state in FSkipDepth and FBinaryLeft carries across chunks.
 * Both calls return false once FKept exceeds FLimit.
 */
#include "app/report/RtfFallbackFilter.h"

#include <algorithm>
#include <cstring>

namespace {

// The groups left out, as they begin.
constexpr const char* SkippedGroups[] = {"{\\nonshppict", "{\\sp{\\sn fillBlip}"};
// The lookahead is longer than either prefix together with the letter after it that Skippable
// checks.
constexpr qsizetype Lookahead = 32;  // bytes: longer than any of them
// Ten digits at most keeps the \bin count well inside qint64.
constexpr int MaxBinaryDigits = 10;

bool IsLetter(char C) {
  return (C >= 'a' && C <= 'z') || (C >= 'A' && C <= 'Z');
}

}  // namespace

bool RtfFallbackFilter::Add(QByteArrayView Chunk) {
  FPending.append(Chunk.data(), Chunk.size());
  Process(false);
  return FKept.size() <= FLimit;
}

bool RtfFallbackFilter::Finish() {
  Process(true);
  FKept.append(FPending);
  FPending.clear();
  return FKept.size() <= FLimit;
}

int RtfFallbackFilter::Skippable(qsizetype At, bool Final) const {
  const qsizetype left = FPending.size() - At;
  // A result of -1 means wait for more bytes; at the end of input, a shorter tail is judged as it
  // stands.
  if (left < Lookahead && !Final) return -1;
  for (const char* group : SkippedGroups) {
    const qsizetype length = static_cast<qsizetype>(std::strlen(group));
    if (left < length || std::memcmp(FPending.constData() + At, group, length) != 0) continue;
    // "{\nonshppictx" would be another word.
    if (group[length - 1] != '}' && left > length && IsLetter(FPending[At + length])) continue;
    return 1;
  }
  return 0;
}

void RtfFallbackFilter::Process(bool Final) {
  const char* data = FPending.constData();
  const qsizetype size = FPending.size();
  qsizetype at = 0;
  qsizetype keptFrom = 0;  // start of the stretch of bytes kept, not yet copied
  auto keepUpTo = [&](qsizetype End) {
    if (End > keptFrom) FKept.append(data + keptFrom, End - keptFrom);
    keptFrom = End;
  };
  while (at < size) {
    if (FSkipDepth > 0) {
      if (FBinaryLeft > 0) {
        // Binary bytes are consumed by their count, which may run on into later chunks.
        const qint64 n = std::min<qint64>(FBinaryLeft, size - at);
        FBinaryLeft -= n;
        at += n;
        continue;
      }
      const char c = data[at];
      if (c == '\\') {
        if (at + 1 >= size && !Final) break;
        // Binary data may hold braces: it is left out by its count.
        if (at + 1 < size && data[at + 1] == 'b' && at + 4 >= size && !Final) break;
        if (at + 4 < size && std::memcmp(data + at + 1, "bin", 3) == 0) {
          qsizetype digits = at + 4;
          qint64 count = 0;
          while (digits < size && digits - (at + 4) < MaxBinaryDigits && data[digits] >= '0' &&
                 data[digits] <= '9')
            count = count * 10 + (data[digits++] - '0');
          // The digits reached the buffer's end and may go on in the next chunk. For "\bin12"
          // followed by "34 ", the break leaves at on the backslash, and the whole word is read
          // again.
          if (digits >= size && !Final) break;
          if (digits < size && data[digits] == ' ') ++digits;
          FBinaryLeft = count;
          at = digits;
          continue;
        }
        at += 2;  // an escaped brace or backslash is no group's
        continue;
      }
      ++at;
      if (c == '{') ++FSkipDepth;
      // Closing the outermost group ends the skip, and its bytes, closing brace included, are
      // counted as left out.
      if (c == '}' && --FSkipDepth == 0) {
        FLeftOut += at - keptFrom;
        keptFrom = at;
      }
      continue;
    }
    const char c = data[at];
    if (c == '\\') {
      if (at + 1 >= size && !Final) break;
      // Outside skipped groups, an escaped character is passed over so that "\{" never opens a
      // group.
      at += 2;
      continue;
    }
    if (c == '{') {
      const int skippable = Skippable(at, Final);
      if (skippable < 0) break;
      if (skippable > 0) {
        // Bytes before the group are copied to FKept before the skip begins.
        keepUpTo(at);
        FSkipDepth = 1;
        ++at;
        continue;
      }
    }
    ++at;
  }
  // A final backslash at the very end moves at past size, and this clamps it.
  at = std::min(at, size);
  if (FSkipDepth == 0) {
    keepUpTo(at);
  } else {
    FLeftOut += at - keptFrom;
  }
  // Only consumed bytes are removed; the rest is examined again on the next call.
  FPending.remove(0, at);
}
