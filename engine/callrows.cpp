#include "engine/callrows.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ostream>

#include "basic/basic.h"

namespace qxto {

namespace {

constexpr size_t kCallLength = 9;
constexpr size_t kRowWidth = 80;  // the width both tables' rows are kept at

// The row's first 9 characters are the 9-character call.
bool HasCall(const std::string& text, std::string_view call9) {
  return text.size() >= kCallLength && std::memcmp(text.data(), call9.data(), kCallLength) == 0;
}

uint64_t HashCall(const char* key) {
  uint64_t a = 0;
  std::memcpy(&a, key, 8);
  uint64_t h = a * 0x9E3779B97F4A7C15ull ^ static_cast<uint8_t>(key[8]);
  h ^= h >> 29;
  h *= 0xBF58476D1CE4E5B9ull;
  return h ^ (h >> 32);
}

}  // namespace

std::ostream& operator<<(std::ostream& os, const CallRows::RowRef& r) { return os << r.str(); }

void CallRows::assign(size_t rows, const std::string& text) {
  Straighten();
  cells_.assign(rows, text);
  Rebuild();
}

void CallRows::resize(size_t rows) {
  Straighten();
  cells_.resize(rows);
  Rebuild();
}

void CallRows::Set(size_t row, std::string_view text) {
  const size_t slot = Slot(row);
  std::string& cell = cells_[slot];
  if (text.size() != kRowWidth || cell.size() != kRowWidth) {
    SetText(slot, text);
    return;
  }
  // A whole row over a whole row, as most writes are: a copy of a known
  // size, through a buffer since the text may be the row itself.
  char copy[kRowWidth];
  std::memcpy(copy, text.data(), kRowWidth);
  std::memcpy(cell.data(), copy, kRowWidth);
  if (slot != loose_) Changed(slot);
}

void CallRows::SetText(size_t slot, std::string_view text) {
  cells_[slot].assign(text.data(), text.size());
  Changed(slot);
}

void CallRows::SetMid(size_t row, int start, std::string_view text, int length) {
  const size_t slot = Slot(row);
  basic::MidAssign(cells_[slot], start, text, length);
  if (start <= static_cast<int>(kCallLength)) Changed(slot);
}

void CallRows::SetChar(size_t row, size_t index, char c) {
  const size_t slot = Slot(row);
  cells_[slot][index] = c;
  if (index < kCallLength) Changed(slot);
}

int CallRows::Find(std::string_view call9, int first, int last) const {
  int found = -1;
  if (first < 0) first = 0;
  if (last > static_cast<int>(cells_.size()) - 1) last = static_cast<int>(cells_.size()) - 1;
  if (call9.size() == kCallLength && first <= last) {
    for (int32_t p = buckets_[BucketOf(call9.data())].head; p != kNone; p = next_[static_cast<size_t>(p)]) {
      const int r = static_cast<int>(RowOf(static_cast<size_t>(p)));
      if (r < first) continue;
      if (r <= last) found = r;
      break;
    }
    // The loose row is not in the index: it is the answer when it lies in
    // the range below any indexed row found (a found -1 lies above all).
    if (loose_ <= static_cast<size_t>(last) && loose_ >= static_cast<size_t>(first) &&
        loose_ < static_cast<size_t>(found) && HasCall(cells_[loose_], call9))
      found = static_cast<int>(loose_);
  }
  if (CheckLookups) {
    const int plain = LinearFind(call9, first, last);
    if (plain != found) {
      std::fprintf(stderr, "call index: \"%.*s\" in rows %d-%d gave row %d, the search from the top row %d\n",
                   static_cast<int>(call9.size()), call9.data(), first, last, found, plain);
      std::abort();
    }
  }
  return found;
}

int CallRows::LinearFind(std::string_view call9, int first, int last) const {
  if (call9.size() != kCallLength) return -1;
  for (int r = first; r <= last; ++r) {
    if (HasCall((*this)[static_cast<size_t>(r)], call9)) return r;
  }
  return -1;
}

void CallRows::CopyRow(int to, int from) {
  if (to < 0 || from < 0 || to == from) return;
  const size_t t = static_cast<size_t>(to), f = static_cast<size_t>(from);
  if (t < cells_.size() && f < cells_.size()) {
    cells_[Slot(t)] = cells_[Slot(f)];
    Changed(Slot(t));
  }
  for (RowRecordBase* r : records_) {
    if (t < r->Rows() && f < r->Rows()) r->CopySlot(Slot(t), Slot(f));
  }
}

void CallRows::SwapRows(int a, int b) {
  if (a < 0 || b < 0 || a == b) return;
  const size_t x = static_cast<size_t>(a), y = static_cast<size_t>(b);
  if (x < cells_.size() && y < cells_.size()) {
    const size_t sx = Slot(x), sy = Slot(y);
    std::swap(cells_[sx], cells_[sy]);
    if (!(x + 1 == y || y + 1 == x) || !SwapFiled(sx, sy)) {
      Changed(sx);
      Changed(sy);
    }
  }
  for (RowRecordBase* r : records_) {
    if (x < r->Rows() && y < r->Rows()) r->SwapSlots(Slot(x), Slot(y));
  }
}

bool CallRows::RecordsReach(size_t rows) const {
  if (cells_.size() < rows) return false;
  for (const RowRecordBase* r : records_) {
    if (r->Rows() < rows) return false;
  }
  return true;
}

bool CallRows::RingIs(size_t rows) {
  if (rows < 2) return false;
  if (ring_ == rows) return true;
  // The ring takes a new length only while it stands straight, and only
  // when the table and every record hold all its rows and the row after
  // them (which the dropped row's place takes).
  if (base_ != 0 || !RecordsReach(rows + 2)) return false;
  ring_ = rows;
  // The loose row stays beyond the ring, where its slot is its row.
  if (loose_ != kNoRow && loose_ - 1 < ring_) {
    Link(loose_);
    loose_ = kNoRow;
  }
  return true;
}

void CallRows::TurnRing() {
  const size_t first = Slot(1);
  // Row 1 comes round to the ring's last row and is filed anew there,
  // unless it is the only row of its call and so keeps its place.
  const bool alone = prev_[first] == kNone && next_[first] == kNone;
  if (!alone) Unlink(first);
  base_ = base_ + 1 == ring_ ? 0 : base_ + 1;
  if (!alone) Link(first);
}

void CallRows::DropRow(int first, int last, bool lastRewritten) {
  if (first < 1 || last < first) return;
  if (first == 1 && RingIs(static_cast<size_t>(last))) {
    // Row 1 comes round to row last, which then takes row last + 1 as the
    // moving-down would have given it.
    TurnRing();
  } else {
    for (int r = first; r < last; ++r) CopyRow(r, r + 1);
  }
  if (!lastRewritten) CopyRow(last, last + 1);
}

void CallRows::MoveFirstRowTo(int last) {
  if (last < 2) return;
  if (ring_ != 0 && static_cast<size_t>(last) == ring_) {
    TurnRing();
    return;
  }
  if (ring_ != 0 && static_cast<size_t>(last) + 1 == ring_) {
    TurnRing();
    SwapRows(last, last + 1);
    return;
  }
  for (int r = 1; r < last; ++r) SwapRows(r, r + 1);
}

void CallRows::Straighten() {
  if (base_ != 0) {
    const auto b = cells_.begin() + 1;
    std::rotate(b, b + static_cast<std::ptrdiff_t>(base_), b + static_cast<std::ptrdiff_t>(ring_));
    for (RowRecordBase* r : records_) r->TurnSlots(1, ring_, base_);
    base_ = 0;
    ring_ = 0;
    Rebuild();
  }
  ring_ = 0;
}

size_t CallRows::BucketOf(const char* key) const {
  size_t i = HashCall(key) & mask_;
  for (;;) {
    const int32_t head = buckets_[i].head;
    if (head == kNone || std::memcmp(&keys_[static_cast<size_t>(head) * kCallLength], key, kCallLength) == 0)
      return i;
    i = (i + 1) & mask_;
  }
}

void CallRows::Rebuild() {
  const size_t n = cells_.size();
  size_t buckets = 8;
  while (buckets < 2 * n) buckets *= 2;
  buckets_.assign(buckets, Bucket{});
  mask_ = buckets - 1;
  keys_.assign(n * kCallLength, 0);
  keyed_.assign(n, 0);
  next_.assign(n, kNone);
  prev_.assign(n, kNone);
  loose_ = refiled_ = kNoRow;
  for (size_t row = 0; row < n; ++row) Link(Slot(row));
}

bool CallRows::SwapFiled(size_t a, size_t b) {
  // The texts of two neighbouring rows have just been swapped. No row lies
  // between them, so each slot can take the other's place in its call's
  // list and the row order of both lists holds.
  if (!keyed_[a] || !keyed_[b] || cells_[a].size() < kCallLength || cells_[b].size() < kCallLength) return false;
  char* const ka = &keys_[a * kCallLength];
  char* const kb = &keys_[b * kCallLength];
  if (std::memcmp(ka, kb, kCallLength) == 0) return true;  // one call: nothing moves
  Bucket& ba = buckets_[BucketOf(ka)];
  Bucket& bb = buckets_[BucketOf(kb)];
  const auto sa = static_cast<int32_t>(a), sb = static_cast<int32_t>(b);
  const int32_t pa = prev_[a], na = next_[a], pb = prev_[b], nb = next_[b];
  Join(ba, pa, sb);
  Join(ba, sb, na);
  Join(bb, pb, sa);
  Join(bb, sa, nb);
  std::swap_ranges(ka, ka + kCallLength, kb);
  return true;
}

void CallRows::Changed(size_t slot) {
  const std::string& text = cells_[slot];
  if (keyed_[slot] && text.size() >= kCallLength &&
      std::memcmp(&keys_[slot * kCallLength], text.data(), kCallLength) == 0)
    return;
  if (slot == loose_) return;  // Find reads its text as it is
  Unlink(slot);
  if (slot != refiled_ || slot - 1 < ring_) {
    Link(slot);
    refiled_ = slot;
    return;
  }
  // Its call changed twice running, beyond the ring: it goes loose, and
  // the row loose before is filed under the call its text has now.
  if (loose_ != kNoRow) Link(loose_);
  loose_ = slot;
}

void CallRows::Link(size_t slot) {
  const std::string& text = cells_[slot];
  if (text.size() < kCallLength) return;
  char* key = &keys_[slot * kCallLength];
  std::memcpy(key, text.data(), kCallLength);
  keyed_[slot] = 1;
  Bucket& b = buckets_[BucketOf(key)];
  // The list keeps row order; a new row mostly goes at or near its end.
  const size_t row = RowOf(slot);
  int32_t q = b.tail;
  while (q != kNone && RowOf(static_cast<size_t>(q)) > row) q = prev_[static_cast<size_t>(q)];
  const int32_t after = q == kNone ? b.head : next_[static_cast<size_t>(q)];
  const auto s = static_cast<int32_t>(slot);
  Join(b, q, s);
  Join(b, s, after);
}

void CallRows::Join(Bucket& bucket, int32_t prev, int32_t next) {
  if (prev != kNone) {
    next_[static_cast<size_t>(prev)] = next;
  } else {
    bucket.head = next;
  }
  if (next != kNone) {
    prev_[static_cast<size_t>(next)] = prev;
  } else {
    bucket.tail = prev;
  }
}

void CallRows::Unlink(size_t slot) {
  if (!keyed_[slot]) return;
  size_t i = BucketOf(&keys_[slot * kCallLength]);
  Bucket& b = buckets_[i];
  Join(b, prev_[slot], next_[slot]);
  keyed_[slot] = 0;
  if (b.head != kNone) return;
  // The call's last row went: close the gap in the probe sequence, so no
  // deleted marks pile up.
  for (size_t j = i;;) {
    j = (j + 1) & mask_;
    const int32_t head = buckets_[j].head;
    if (head == kNone) break;
    const size_t home = HashCall(&keys_[static_cast<size_t>(head) * kCallLength]) & mask_;
    const bool stays = i <= j ? (i < home && home <= j) : (i < home || home <= j);
    if (stays) continue;
    buckets_[i] = buckets_[j];
    i = j;
  }
  buckets_[i] = Bucket{};
}

bool CallRows::Verify() const {
  size_t linked = 0;
  for (size_t i = 0; i < buckets_.size(); ++i) {
    const Bucket& b = buckets_[i];
    if (b.head == kNone) {
      if (b.tail != kNone) return false;
      continue;
    }
    const char* key = &keys_[static_cast<size_t>(b.head) * kCallLength];
    if (BucketOf(key) != i) return false;
    int32_t before = kNone;
    for (int32_t p = b.head; p != kNone; before = p, p = next_[static_cast<size_t>(p)]) {
      const auto s = static_cast<size_t>(p);
      if (!keyed_[s] || prev_[s] != before) return false;
      if (std::memcmp(&keys_[s * kCallLength], key, kCallLength) != 0) return false;
      if (before != kNone && RowOf(static_cast<size_t>(before)) >= RowOf(s)) return false;
      ++linked;
    }
    if (b.tail != before) return false;
  }
  if (loose_ != kNoRow && (loose_ >= cells_.size() || loose_ - 1 < ring_ || RowOf(loose_) != loose_)) return false;
  size_t keyed = 0;
  for (size_t s = 0; s < cells_.size(); ++s) {
    const bool filed = cells_[s].size() >= kCallLength && s != loose_;
    if (filed != static_cast<bool>(keyed_[s])) return false;
    if (filed && std::memcmp(&keys_[s * kCallLength], cells_[s].data(), kCallLength) != 0) return false;
    if (RowOf(s) >= cells_.size() || Slot(RowOf(s)) != s) return false;
    keyed += keyed_[s];
  }
  return keyed == linked;
}

}  // namespace qxto
