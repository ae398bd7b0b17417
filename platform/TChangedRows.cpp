/*
 * Records, for each row of a bitmap, the leftmost and rightmost device column that may differ from
 * a kept copy, and copies only those spans back. Start sets every row to an empty span. Mark and
 * MarkSegments widen spans or switch to all-changed. CopyMarked restores the marked spans.
 */
#include "platform/TChangedRows.h"

#include <climits>
#include <cstring>

void TChangedRows::Start(const QRect& Image, qint64 KeptKey) {
  FImage = Image;
  FOn = true;
  FKept = KeptKey;
  FAll = false;
  FPoints = 0;
  FFirst.assign(std::size_t(Image.height()), INT_MAX);
  FLast.assign(std::size_t(Image.height()), INT_MIN);
}

void TChangedRows::Mark(const QRect& R) {
  if (!Marking()) return;
  const QRect Part = R.intersected(FImage);
  if (Part.isEmpty()) return;
  // A large part is cheaper to copy whole than to mark row by row.
  if (std::int64_t(Part.width()) * Part.height() * 4 >=
      std::int64_t(FImage.width()) * FImage.height()) {
    FAll = true;
    return;
  }
  Extend(Part.top(), Part.bottom(), Part.left(), Part.right());
}

void TChangedRows::CopyMarked(const uchar* Kept, uchar* Pixels, qsizetype Stride) const {
  for (std::size_t Row = 0; Row < FFirst.size(); ++Row) {
    // An untouched row still holds INT_MAX above INT_MIN and is skipped; spans are in device
    // columns, so the byte offset subtracts the image's left edge.
    if (FFirst[Row] > FLast[Row]) continue;
    const qsizetype At = qsizetype(Row) * Stride + qsizetype(FFirst[Row] - FImage.left()) * 4;
    std::memcpy(Pixels + At, Kept + At, std::size_t(FLast[Row] - FFirst[Row] + 1) * 4);
  }
}

void TChangedRows::Extend(int Top, int Bottom, int Left, int Right) {
  for (int Y = Top; Y <= Bottom; ++Y) {
    const std::size_t Row = std::size_t(Y - FImage.top());
    FFirst[Row] = std::min(FFirst[Row], Left);
    FLast[Row] = std::max(FLast[Row], Right);
  }
}
