// The entry walk: records with their names, their sizes checked against the stream.
#include "archive/entry_walk.h"

#include "rtl/exception.h"

namespace archive {

using namespace rtl;

namespace {

// Refuses a record whose sizes would send the reader backwards or past the end of the stream.
// Called with source standing just after the record's name.
void CheckRecordSizes(TStream& source, const EntryRecord& record) {
  const int64_t nameEnd = source.Position();
  const int64_t recordStart = nameEnd - kEntryRecordSize - (record.NameLength > 0 ? record.NameLength : 0);
  const std::string where = " in the entry record at offset " + std::to_string(recordStart);
  if (record.CompressedSize < 0)
    throw EReadError("Damaged archive: negative stored size (" + std::to_string(record.CompressedSize) + ")" +
                     where);
  const int64_t left = source.Size() - nameEnd;
  if (record.CompressedSize > left)
    throw EReadError("Damaged archive: stored size " + std::to_string(record.CompressedSize) + where +
                     " runs past the end of the archive (" + std::to_string(left) + " bytes left)");
}

}  // namespace

bool ReadEntryRecord(TStream& source, EntryRecord& record, std::string& name) {
  if (source.Read(&record, kEntryRecordSize) != kEntryRecordSize) return false;
  if (record.NameLength < 0)
    throw EReadError("Damaged archive: negative name length (" + std::to_string(record.NameLength) +
                     ") in the entry record at offset " + std::to_string(source.Position() - kEntryRecordSize));
  // The name length is at most 32767, so the name never needs more memory than that.
  name.assign(static_cast<size_t>(record.NameLength), '\0');
  if (record.NameLength > 0 && source.Read(name.data(), record.NameLength) != record.NameLength) return false;
  CheckRecordSizes(source, record);
  return true;
}

bool TEntryWalk::Next() {
  recordOffset_ = source_.Position();
  if (end_ == TWalkEnd::AtStreamEnd && recordOffset_ == source_.Size()) return false;
  if (!ReadEntryRecord(source_, record_, name_)) {
    if (end_ == TWalkEnd::AtShortRecord) return false;
    throw EReadError("Damaged archive: " + std::to_string(source_.Size() - recordOffset_) + " bytes at offset " +
                     std::to_string(recordOffset_) + " do not form a whole entry (the archive is cut short?)");
  }
  dataOffset_ = source_.Position();
  return true;
}

}  // namespace archive
