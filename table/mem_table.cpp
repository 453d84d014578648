/*
 * Keeps records in the store, a row-order index of pointers to them, and a cursor into that index.
 * A fetch copies the stored record under the cursor into a record buffer and stamps its index
 * position and bookmark. Field writes go to the active buffer, and posting either inserts a new
 * stored record into the index or copies the buffer back over the record under the cursor. The
 * store's lock guards the store and the index. A walk between ControlsDisabledBegin and
 * ControlsDisabledEnd holds that lock throughout, so GetRecord then takes no lock of its own.
 */
#include "table/mem_table.h"

#include <algorithm>
#include <cstring>

#include "platform/format.h"
#include "platform/invariant.h"

namespace plotvik {

namespace {

using Guard = TCriticalSection::Guard;

// A bookmark carries the stored record's reference and its record number. The record is found
// again by its number and recognised by its reference, so a bookmark that outlived its record
// (the table was closed meanwhile) finds nothing, not the record stored in its place since.
struct BookmarkData {
  // The value store_->Reference gives for the record, as the fetch wrote it into bookmark slot 0.
  std::uintptr_t reference;
  // Taken from the record header and searched for with index_.Find.
  std::int32_t recordNo;
};

constexpr std::byte kFlagBytes[] = {std::byte{0}, std::byte{1}, std::byte{2}, std::byte{3}};

// The byte a flag is stored as, just after the reference in bookmark slot 0; GetBookmarkFlag reads
// it back.
std::byte FlagByte(TBookmarkFlag flag) {
  return kFlagBytes[static_cast<int>(flag)];
}

}  // namespace

TCustomMemTable::TCustomMemTable(std::string name)
    : TDataSet(std::move(name)), store_(std::make_unique<TMemTableStore>(*this)) {}

TCustomMemTable::~TCustomMemTable() {
  MarkDestroying();
  // Handlers have nowhere to report to from a destructor.
  try {
    Close();
  } catch (...) {
  }
  // Destroyed in the middle of a walk: the store's lock must not be destroyed held.
  if (storeHeldForWalk_) ControlsDisabledEnd();
}

// --- walks ---

// Disabling the controls starts a walk: the store stays locked for all of it, not per fetch.
void TCustomMemTable::ControlsDisabledBegin() {
  // The lock is entered before the flag is set, so a fetch that sees the flag always finds the
  // lock held by this thread.
  store_->Lock().Enter();
  storeHeldForWalk_ = true;
}

void TCustomMemTable::ControlsDisabledEnd() {
  // The flag is cleared before the lock is left, so no later fetch skips its own lock while
  // nothing holds it.
  storeHeldForWalk_ = false;
  store_->Lock().Leave();
}

// --- open and close ---

void TCustomMemTable::InternalInitFieldDefs() {
  // The definitions are rebuilt from the fields on each open, so the fields alone decide the
  // record layout.
  FieldDefs().Clear();
  for (const TField* field : Fields()) {
    FieldDefs().Add(field->FieldName(), field->DataType(), field->Size(), false);
  }
}

void TCustomMemTable::InternalOpen() {
  Guard guard(store_->Lock());
  InternalInitFieldDefs();
  try {
    // A binding that throws is undone in part before the exception goes on.
    BindFields();
  } catch (...) {
    UnbindFields();
    throw;
  }
  // A false result from the layout is reported as a table with no field; bookmark slots are laid
  // out for kAttachMaxCount tables.
  if (!store_->ComputeLayout(FieldDefs(), kAttachMaxCount)) {
    UnbindFields();
    throw EMemTableError("There must be at least one field");
  }
  // One modified flag per field definition, all cleared.
  fieldModified_.assign(static_cast<size_t>(FieldDefs().Count()), false);
  cursorOpen_ = true;
  cursor_ = -1;
}

void TCustomMemTable::DoAfterOpen() {
  index_.upToDate = false;
  RebuildIndex();
  beforeCloseRan_ = false;
  Refresh();
  TDataSet::DoAfterOpen();
}

void TCustomMemTable::RebuildIndex() {
  Guard guard(store_->Lock());
  index_.entries.clear();
  for (int i = 0; i < store_->RecordCount(); ++i) {
    std::byte* record = store_->Record(i);
    // Each record's header holds its index position, which GetRecNo reads back from a fetched
    // buffer: the third stored record gets 2, so RecNo 3.
    record_header::Set(record, TRecordLayout::kIndexPosOffset, i);
    index_.entries.push_back(record);
  }
  index_.upToDate = false;
}

void TCustomMemTable::DoBeforeClose() {
  if (State() == DataSetState::StateEdit || State() == DataSetState::StateInsert) Cancel();
  // Tells InternalClose the step has run; DoAfterOpen clears it for the next close.
  beforeCloseRan_ = true;
  TDataSet::DoBeforeClose();
}

void TCustomMemTable::InternalClose() {
  // A close without the before-close step (the form is being destroyed) still owes it; the
  // state is inactive by then, so it cancels nothing.
  if (!beforeCloseRan_) DoBeforeClose();
  Guard guard(store_->Lock());
  DisableControls();
  store_->Clear();
  EnableControls();
  index_.entries.clear();
  index_.upToDate = false;
  // Fields are unbound only after the store and index are emptied.
  UnbindFields();
  fieldModified_.clear();
  cursorOpen_ = false;
  cursor_ = -1;
}

// --- size and position ---

int TCustomMemTable::GetRecordCount() const {
  CheckActive();
  // The count is the index's size, not the store's.
  return index_.Count();
}

int TCustomMemTable::GetRecNo() const {
  const std::byte* buffer = Active() ? ActiveBuffer() : nullptr;
  if (!buffer) return -1;
  const int position = record_header::IndexPos(buffer);
  // The header position counts from 0 and RecNo from 1: position 2 gives 3, and with 5 entries a
  // position of 5 gives -1.
  return (position >= 0 && position < index_.Count()) ? position + 1 : -1;
}

void TCustomMemTable::DoBeforeInsert() {
  // The record number before the insert decides where InternalPost places the new record.
  insertPosition_ = RecNo();
  TDataSet::DoBeforeInsert();
}

// --- buffers and bookmarks ---

TRecordBuffer TCustomMemTable::AllocRecordBuffer() {
  return store_->AllocateRecord();
}

void TCustomMemTable::InternalInitRecord(std::byte* buffer) {
  // The whole record is zeroed, so every field starts with its null marker at 0, before the header
  // is reset.
  std::fill(buffer, buffer + store_->Layout().recordSize, std::byte{0});
  record_header::Reset(buffer);
}

TBookmarkFlag TCustomMemTable::GetBookmarkFlag(const std::byte* buffer) const {
  const int slot = store_->Layout().BookmarkSlot(0);
  const auto flag = static_cast<int>(buffer[slot + sizeof(std::uintptr_t)]);
  // Flag bytes above 3 read as bfCurrent.
  return flag <= 3 ? static_cast<TBookmarkFlag>(flag) : TBookmarkFlag::bfCurrent;
}

void TCustomMemTable::SetBookmarkFlag(std::byte* buffer, TBookmarkFlag flag) {
  const int slot = store_->Layout().BookmarkSlot(0);
  buffer[slot + sizeof(std::uintptr_t)] = FlagByte(flag);
}

std::vector<std::byte> TCustomMemTable::GetBookmarkData(const std::byte* buffer) const {
  BookmarkData data{};
  // The reference comes from bookmark slot 0, and the record number from the header.
  std::memcpy(&data.reference, buffer + store_->Layout().BookmarkSlot(0), sizeof data.reference);
  data.recordNo = record_header::RecordNo(buffer);
  std::vector<std::byte> bytes(sizeof data);
  std::memcpy(bytes.data(), &data, sizeof data);
  return bytes;
}

void TCustomMemTable::SetBookmarkData(std::byte* buffer, const std::vector<std::byte>& data) {
  BookmarkData bookmark{};
  // Data of any other size is ignored, leaving the buffer unchanged.
  if (data.size() != sizeof bookmark) return;
  std::memcpy(&bookmark, data.data(), sizeof bookmark);
  // Only the reference is written into the slot; the header's record number is left as it is.
  std::memcpy(buffer + store_->Layout().BookmarkSlot(0), &bookmark.reference,
              sizeof bookmark.reference);
}

void TCustomMemTable::InternalGotoBookmark(const std::vector<std::byte>& data) {
  BookmarkData bookmark{};
  if (data.size() != sizeof bookmark) return;
  std::memcpy(&bookmark, data.data(), sizeof bookmark);
  Guard guard(store_->Lock());
  // The record is looked up by its number and accepted only when its reference matches. Otherwise
  // the cursor stays where it was.
  const int position = index_.Find(bookmark.recordNo);
  if (position >= 0 &&
      store_->Reference(index_.entries[static_cast<size_t>(position)]) == bookmark.reference) {
    cursor_ = position;
  }
}

void TCustomMemTable::InternalSetToRecord(const std::byte* buffer) {
  LocateRecord(record_header::RecordNo(buffer));
}

void TCustomMemTable::LocateRecord(std::int32_t recordNo) {
  Guard guard(store_->Lock());
  const int position = index_.Find(recordNo);
  if (position >= 0) cursor_ = position;
}

// --- fetching ---

TGetResult TCustomMemTable::GetRecord(std::byte* buffer, TGetMode mode) {
  // During a walk this thread already holds the lock, so no guard is taken.
  if (storeHeldForWalk_) return FetchRecord(buffer, mode);
  Guard guard(store_->Lock());
  return FetchRecord(buffer, mode);
}

TGetResult TCustomMemTable::FetchRecord(std::byte* buffer, TGetMode mode) {
  // A walk holds the lock from its first fetch to its last; any other fetch takes it itself.
  PLOTVIK_ASSERT(store_->Lock().HeldByThisThread());
  const int count = index_.Count();
  switch (mode) {
    case TGetMode::gmNext:
      // With 3 entries, cursor 2 gives EOF and leaves the cursor; cursor -1 moves to 0.
      if (cursor_ >= count - 1) return TGetResult::grEOF;
      ++cursor_;
      break;
    case TGetMode::gmPrior:
      if (cursor_ < 1) return TGetResult::grBOF;
      // After InternalLast the cursor is Count(): with 3 entries it steps from 3 to 2, the last
      // entry. From 2 it steps to 1.
      cursor_ = std::min(cursor_, count) - 1;
      break;
    case TGetMode::gmCurrent:
      // A cursor outside the index fails instead of reading.
      if (cursor_ < 0 || cursor_ >= count) return TGetResult::grError;
      break;
  }
  const std::byte* record = index_.entries[static_cast<size_t>(cursor_)];
  const TRecordLayout& layout = store_->Layout();
  // Only bytes before calcOffset are copied; anything from calcOffset on is left as the buffer had
  // it.
  std::memcpy(buffer, record, static_cast<size_t>(layout.calcOffset));
  record_header::Set(buffer, TRecordLayout::kIndexPosOffset, cursor_);
  // Header flags are zeroed, so a fetched buffer carries none from earlier use.
  std::fill(buffer + TRecordLayout::kFlagsOffset, buffer + TRecordLayout::kHeaderSize,
            std::byte{0});
  const std::uintptr_t reference = store_->Reference(record);
  std::memcpy(buffer + layout.BookmarkSlot(0), &reference, sizeof reference);
  buffer[layout.BookmarkSlot(0) + sizeof reference] = FlagByte(TBookmarkFlag::bfCurrent);
  return TGetResult::grOK;
}

// --- field data ---

const std::byte* TCustomMemTable::ReadBuffer() const {
  // Only an inactive table has no buffer to read; every other state reads the active buffer.
  switch (State()) {
    case DataSetState::StateInactive:
      return nullptr;
    default:
      return ActiveBuffer();
  }
}

bool TCustomMemTable::GetFieldData(const TField& field, void* data) const {
  // Reads come from this table's own record buffer, which no other table sharing the store
  // ever touches, so they need no lock.
  if (!cursorOpen_) return false;
  const std::byte* buffer = ReadBuffer();
  if (!buffer) return false;
  const TRecordLayout& layout = store_->Layout();
  // Field numbers count from 1, so field 1 uses slot 0; a field outside the layout reads as null.
  const auto slot = static_cast<size_t>(field.FieldNo() - 1);
  if (slot >= layout.fieldOffsets.size()) return false;
  const int offset = layout.fieldOffsets[slot];
  // The first byte of a field's space is its null marker and the value follows it. With `data`
  // null the call only reports whether the field is set.
  if (buffer[offset] == std::byte{0}) return false;
  if (data) {
    // Float fields are all this table has: a copy of constant size needs no library call.
    const int size = layout.fieldSizes[slot];
    if (size == sizeof(double)) {
      std::memcpy(data, buffer + offset + 1, sizeof(double));
    } else {
      std::memcpy(data, buffer + offset + 1, static_cast<size_t>(size));
    }
  }
  return true;
}

bool TCustomMemTable::StoredFloat(int position, const TField& field, double& value) const {
  // Set before any check, so a null field leaves `value` at 0.
  value = 0.0;
  const TRecordLayout& layout = store_->Layout();
  const auto slot = static_cast<size_t>(field.FieldNo() - 1);
  PLOTVIK_ASSERT(position >= 0 && position < index_.Count());
  PLOTVIK_ASSERT(slot < layout.fieldSizes.size() && layout.fieldSizes[slot] == sizeof(double));
  const std::byte* record = index_.entries[static_cast<size_t>(position)];
  const int offset = layout.fieldOffsets[slot];
  if (record[offset] == std::byte{0}) return false;
  std::memcpy(&value, record + offset + 1, sizeof(double));
  return true;
}

void TCustomMemTable::SetFieldData(TField& field, const void* data) {
  if (!cursorOpen_) return;
  Guard guard(store_->Lock());
  switch (State()) {
    case DataSetState::StateEdit:
    case DataSetState::StateInsert:
      break;
    default:
      // Writes are accepted only in edit or insert; any other state is reported through
      // DatabaseError.
      DatabaseError("Dataset is not in edit mode.");
  }
  std::byte* buffer = ActiveBuffer();
  if (!buffer) return;
  const TRecordLayout& layout = store_->Layout();
  const auto slot = static_cast<size_t>(field.FieldNo() - 1);
  if (slot >= layout.fieldOffsets.size()) return;
  // OnValidate runs before anything is written, so a handler that throws leaves the buffer
  // unchanged.
  if (field.OnValidate) field.OnValidate(field);
  const int offset = layout.fieldOffsets[slot];
  const auto size = static_cast<size_t>(layout.fieldSizes[slot]);
  // A null write sets the marker to 0 and zeroes the value bytes.
  buffer[offset] = data ? std::byte{1} : std::byte{0};
  if (data) {
    std::memcpy(buffer + offset + 1, data, size);
  } else {
    std::fill(buffer + offset + 1, buffer + offset + 1 + size, std::byte{0});
  }
  fieldModified_[slot] = true;
  // Listeners hear of the change only after the buffer holds the new value.
  DataEvent(DataSetEvent::FieldChanged, 0, &field);
}

// --- posting ---

void TCustomMemTable::InternalPost() {
  Guard guard(store_->Lock());
  const std::byte* buffer = ActiveBuffer();
  if (!buffer) return;
  if (State() == DataSetState::StateInsert) {
    bool exhausted = false;
    // StoreRecord copies the buffer into the store; an exhausted bookmark counter stops the post
    // before the index changes.
    std::byte* record = store_->StoreRecord(buffer, exhausted);
    if (exhausted) {
      throw EMemTableError("Bookmark counter is out of range. Please close and reopen table.");
    }
    int position = index_.Count();
    // A buffer flagged bfEOF is appended. Otherwise the record goes at RecNo minus 1, taken before
    // the insert: 3 with 5 entries puts it at position 2. A RecNo of -1 clamps to 0.
    if (GetBookmarkFlag(buffer) == TBookmarkFlag::bfEOF) {
      index_.entries.push_back(record);
    } else {
      position = std::clamp(insertPosition_ - 1, 0, index_.Count());
      index_.entries.insert(index_.entries.begin() + position, record);
      // Each entry after the insertion point moves up by one, so its header position is rewritten.
      for (int i = position + 1; i < index_.Count(); ++i) {
        record_header::Set(index_.entries[static_cast<size_t>(i)], TRecordLayout::kIndexPosOffset,
                           i);
      }
    }
    record_header::Set(record, TRecordLayout::kIndexPosOffset, position);
    index_.upToDate = true;
  } else if (State() == DataSetState::StateEdit) {
    // An edit overwrites the stored record after its header, keeping the header; with the cursor
    // outside the index nothing is written.
    if (cursor_ >= 0 && cursor_ < index_.Count()) {
      std::byte* record = index_.entries[static_cast<size_t>(cursor_)];
      const TRecordLayout& layout = store_->Layout();
      std::memcpy(record + TRecordLayout::kHeaderSize, buffer + TRecordLayout::kHeaderSize,
                  static_cast<size_t>(layout.calcOffset - TRecordLayout::kHeaderSize));
    }
  }
  // Modified flags are cleared whichever state posted.
  std::fill(fieldModified_.begin(), fieldModified_.end(), false);
}

void TCustomMemTable::InternalCancel() {
  Guard guard(store_->Lock());
  std::fill(fieldModified_.begin(), fieldModified_.end(), false);
}

void TCustomMemTable::DoAfterPost() {
  for (int i = 0; i < store_->AttachCount(); ++i) {
    TCustomMemTable& other = store_->AttachedTable(i);
    // Other tables on the same store that are browsing are refreshed to show the post; this table
    // and any table in edit or insert are left alone.
    if (&other != this && other.State() == DataSetState::StateBrowse) other.Refresh();
  }
  TDataSet::DoAfterPost();
}

}  // namespace plotvik
