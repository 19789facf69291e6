// Rows of text looked up by the call in their first 9 columns: the station
// table and the status-text list. Every change of a row goes through this
// class, which keeps an index from call to rows beside the text, so that a
// look-up costs the same on a table of 50 rows as on the largest one and
// gives exactly the row a search from the first row would give.
//
// The rows in use (1..ring) lie in a ring: dropping the oldest row of a full
// table turns the ring by one instead of moving every row down, and the
// per-row records that belong to the rows (PerRowRecord) turn with it.
#pragma once

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <iosfwd>
#include <iterator>
#include <type_traits>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace qxto {

class RowRecordBase;

// Walks a table's rows in row order.
template <typename Table, typename Ref>
class RowIterator {
 public:
  using iterator_category = std::forward_iterator_tag;
  using value_type = std::remove_cvref_t<Ref>;
  using difference_type = std::ptrdiff_t;
  using pointer = const value_type*;
  using reference = Ref;
  RowIterator() = default;
  RowIterator(Table* table, size_t row) : table_(table), row_(row) {}
  Ref operator*() const { return (*table_)[row_]; }
  RowIterator& operator++() {
    ++row_;
    return *this;
  }
  RowIterator operator++(int) {
    RowIterator before = *this;
    ++row_;
    return before;
  }
  bool operator==(const RowIterator& o) const { return row_ == o.row_; }

 private:
  Table* table_ = nullptr;
  size_t row_ = 0;
};

class CallRows {
 public:
  class RowRef;
  class CellRef;
  using const_iterator = RowIterator<const CallRows, const std::string&>;

  CallRows() { Rebuild(); }
  CallRows(const CallRows&) = delete;
  CallRows& operator=(const CallRows&) = delete;

  size_t size() const { return cells_.size(); }
  bool empty() const { return cells_.empty(); }
  const std::string& operator[](size_t row) const { return cells_[Slot(row)]; }
  // Reads like the row's text; assigning to it writes the row.
  RowRef operator[](size_t row);
  const_iterator begin() const { return {this, 0}; }
  const_iterator end() const { return {this, size()}; }

  // The only ways to change a row's text.
  void assign(size_t rows, const std::string& text);
  void resize(size_t rows);
  void Set(size_t row, std::string_view text);
  // MID$(row, start, length) = text (the BASIC statement on a row).
  void SetMid(size_t row, int start, std::string_view text, int length = -1);
  void SetChar(size_t row, size_t index, char c);
  // Hands the row's text to `edit` to change in place, then files the row
  // anew. The text must not be kept beyond the call.
  template <typename F>
  void Edit(size_t row, F&& edit) {
    const size_t slot = Slot(row);
    edit(cells_[slot]);
    Changed(slot);
  }

  // The lowest row in first..last (cut to the table) whose first 9
  // characters are the 9-character call; -1 when none is.
  int Find(std::string_view call9, int first, int last) const;

  // Row moves; every attached per-row record moves along, and a record too
  // short for a row is left alone there, as are rows beyond the table.
  // Row `to` takes a copy of row `from`.
  void CopyRow(int to, int from);
  void SwapRows(int a, int b);
  // Rows first..last each take the row above them (row first is dropped;
  // row last takes row last + 1 and keeps it). A caller that writes every
  // record of row last straight after says so (`lastRewritten`), and row
  // last is then left as it comes.
  void DropRow(int first, int last, bool lastRewritten = false);
  // Row 1 goes to row last; rows 2..last move down by one.
  void MoveFirstRowTo(int last);

  // Tests: every Find also runs the plain search from the first row, and a
  // different answer stops the program. Verify checks the whole index.
  bool CheckLookups = false;
  bool Verify() const;

  // Where a row's text and records lie (for PerRowRecord).
  size_t Slot(size_t row) const {
    if (row - 1 < ring_) {
      const size_t s = row + base_;
      return s > ring_ ? s - ring_ : s;
    }
    return row;
  }
  // Undoes every turn of the ring, so that row and slot are the same again
  // (before a table or record changes its length).
  void Straighten();
  void Attach(RowRecordBase* record) { records_.push_back(record); }

 private:
  static constexpr int32_t kNone = -1;
  struct Bucket {
    int32_t head = kNone, tail = kNone;  // slots of one call, in row order
  };

  size_t RowOf(size_t slot) const {
    if (slot - 1 < ring_) return slot > base_ ? slot - base_ : slot + ring_ - base_;
    return slot;
  }
  bool RecordsReach(size_t rows) const;
  // True when the ring is (or now becomes) rows 1..rows.
  bool RingIs(size_t rows);
  void TurnRing();
  int LinearFind(std::string_view call9, int first, int last) const;
  void Rebuild();
  void Changed(size_t slot);  // re-files a slot whose text changed
  // Set's other texts, kept apart so that its whole-row copy, the common
  // write, runs without the string's general assignment around it.
  [[gnu::noinline]] void SetText(size_t slot, std::string_view text);
  // Re-files two slots of neighbouring rows whose texts were swapped, by
  // swapping their places in the index; false when it cannot (a text too
  // short to file), and Changed must do it.
  bool SwapFiled(size_t a, size_t b);
  size_t BucketOf(const char* key) const;
  void Link(size_t slot);
  void Unlink(size_t slot);
  // Makes slot `next` follow slot `prev` in a bucket's list; kNone for
  // the list's start or end.
  void Join(Bucket& bucket, int32_t prev, int32_t next);

  std::vector<std::string> cells_;
  std::vector<RowRecordBase*> records_;
  size_t ring_ = 0, base_ = 0;  // ring of rows 1..ring_, turned by base_

  // The index: per slot its call (when the row has 9 characters) and its
  // neighbours with the same call; the buckets by call, open addressing.
  std::vector<char> keys_;          // 9 per slot
  std::vector<uint8_t> keyed_;      // the slot is in the index
  std::vector<int32_t> next_, prev_;
  std::vector<Bucket> buckets_;
  size_t mask_ = 0;
  // A row beyond the ring whose call changes twice running, with no other
  // call changed in between, goes loose: it leaves the index, and Find
  // compares it itself, until another row goes loose. A row written over
  // and over with other calls (the station table's scratch row, once for
  // every station drawn) then costs only the copy of its text.
  static constexpr size_t kNoRow = SIZE_MAX;  // above every row asked for
  size_t loose_ = kNoRow;                     // its slot, which is its row
  size_t refiled_ = kNoRow;                   // the slot whose call changed last
};

// A row's text as the table hands it out for writing.
class CallRows::CellRef {
 public:
  CellRef(CallRows& rows, size_t row, size_t index) : rows_(&rows), row_(row), index_(index) {}
  operator char() const { return static_cast<const CallRows&>(*rows_)[row_][index_]; }
  CellRef& operator=(char c) {
    rows_->SetChar(row_, index_, c);
    return *this;
  }

 private:
  CallRows* rows_;
  size_t row_, index_;
};

class CallRows::RowRef {
 public:
  RowRef(CallRows& rows, size_t row) : rows_(&rows), row_(row) {}
  const std::string& str() const { return static_cast<const CallRows&>(*rows_)[row_]; }
  operator const std::string&() const { return str(); }
  operator std::string_view() const { return str(); }
  RowRef& operator=(std::string_view text) {
    rows_->Set(row_, text);
    return *this;
  }
  RowRef& operator=(const std::string& text) { return *this = std::string_view(text); }
  RowRef& operator=(const char* text) { return *this = std::string_view(text); }
  RowRef& operator=(const RowRef& other) { return *this = std::string_view(other.str()); }

  CellRef operator[](size_t index) { return {*rows_, row_, index}; }
  char operator[](size_t index) const { return str()[index]; }
  size_t size() const { return str().size(); }
  bool empty() const { return str().empty(); }
  std::string substr(size_t pos = 0, size_t n = std::string::npos) const { return str().substr(pos, n); }
  int compare(size_t pos, size_t n, const std::string& s) const { return str().compare(pos, n, s); }
  size_t find(std::string_view s, size_t pos = 0) const { return str().find(s, pos); }
  const char* data() const { return str().data(); }
  const char* c_str() const { return str().c_str(); }
  std::string::const_iterator begin() const { return str().begin(); }
  std::string::const_iterator end() const { return str().end(); }

  friend bool operator==(const RowRef& a, std::string_view b) { return std::string_view(a.str()) == b; }
  friend std::ostream& operator<<(std::ostream& os, const RowRef& r);

 private:
  CallRows* rows_;
  size_t row_;
};

inline CallRows::RowRef CallRows::operator[](size_t row) { return {*this, row}; }

// What a table does with a per-row record when its rows move.
class RowRecordBase {
 public:
  virtual ~RowRecordBase() = default;
  virtual size_t Rows() const = 0;
  virtual void CopySlot(size_t to, size_t from) = 0;
  virtual void SwapSlots(size_t a, size_t b) = 0;
  // Slots first..last (inclusive) turned so that slot first + by comes first.
  virtual void TurnSlots(size_t first, size_t last, size_t by) = 0;
};

// A record kept for every row of a CallRows table (the heard path, the
// hour counts, the send times of the station table): indexed by the
// table's rows and moved with them.
template <typename T>
class PerRowRecord final : public RowRecordBase {
 public:
  using iterator = RowIterator<PerRowRecord, T&>;
  using const_iterator = RowIterator<const PerRowRecord, const T&>;

  explicit PerRowRecord(CallRows& rows) : rows_(&rows) { rows.Attach(this); }
  PerRowRecord(const PerRowRecord&) = delete;
  PerRowRecord& operator=(const PerRowRecord&) = delete;

  T& operator[](size_t row) { return cells_[rows_->Slot(row)]; }
  const T& operator[](size_t row) const { return cells_[rows_->Slot(row)]; }
  size_t size() const { return cells_.size(); }
  bool empty() const { return cells_.empty(); }
  iterator begin() { return {this, 0}; }
  iterator end() { return {this, size()}; }
  const_iterator begin() const { return {this, 0}; }
  const_iterator end() const { return {this, size()}; }
  void assign(size_t n, const T& value) {
    rows_->Straighten();
    cells_.assign(n, value);
  }
  void resize(size_t n) {
    rows_->Straighten();
    cells_.resize(n);
  }

  size_t Rows() const override { return cells_.size(); }
  void CopySlot(size_t to, size_t from) override { cells_[to] = cells_[from]; }
  void SwapSlots(size_t a, size_t b) override { std::swap(cells_[a], cells_[b]); }
  void TurnSlots(size_t first, size_t last, size_t by) override;

 private:
  CallRows* rows_;
  std::vector<T> cells_;
};

template <typename T>
void PerRowRecord<T>::TurnSlots(size_t first, size_t last, size_t by) {
  if (last < cells_.size() && first + by <= last) {
    const auto b = cells_.begin() + static_cast<std::ptrdiff_t>(first);
    std::rotate(b, b + static_cast<std::ptrdiff_t>(by), cells_.begin() + static_cast<std::ptrdiff_t>(last) + 1);
  }
}

}  // namespace qxto
