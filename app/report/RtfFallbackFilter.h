#pragma once

#include <QByteArray>
#include <QByteArrayView>

#include <utility>

// Leaves out of a rich-text file, as it streams in, the copies of pictures
// that are kept only for other readers and that the report's reader skips
// anyway (data role): a picture's fallback ("\nonshppict") and a picture
// shape's fill, which repeats its picture. A report from a word processor
// stores an uncompressed fallback of every photo, many times the size of
// the photo itself; only what is kept counts against the limit, and what is
// left out is never held in memory.
class RtfFallbackFilter {
 public:
  explicit RtfFallbackFilter(qsizetype ALimit) : FLimit(ALimit) {}

  // Takes the next bytes of the file; false once more than the limit is kept.
  bool Add(QByteArrayView Chunk);
  // The file has ended; false when more than the limit is kept.
  bool Finish();
  // What is kept, once the file has ended.
  QByteArray Take() { return std::move(FKept); }
  // Bytes left out so far.
  qint64 LeftOut() const { return FLeftOut; }

 private:
  // Works through FPending as far as it can be decided; the rest waits for
  // more bytes unless the file has ended.
  void Process(bool Final);
  // At a group's brace: 1 when the group is one that is left out, 0 when
  // not, -1 when too few bytes are there yet to tell.
  int Skippable(qsizetype At, bool Final) const;

  const qsizetype FLimit;
  QByteArray FKept;
  QByteArray FPending;
  int FSkipDepth = 0;      // braces open in the group being left out; 0: none
  qint64 FBinaryLeft = 0;  // bytes of binary data still to leave out
  qint64 FLeftOut = 0;
};
