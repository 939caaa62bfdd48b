// The note's words: written as "KEY=VALUE" after the caller's note, read back word by word.
#include "archive/entry_note.h"

#include <cstdio>

#include "archive/crc32.h"

namespace archive {

namespace {

// These are the keys of the words as they appear in the note. Matching is exact and
// case-sensitive.
constexpr std::string_view kCrc32Key = "crc32";
constexpr std::string_view kRecordKey = "rec";
constexpr std::string_view kModeKey = "mode";
// These are the Unix permission bits, including setuid, setgid and sticky. The writer masks the
// mode to them, and the reader refuses any value above them.
constexpr uint32_t kModeBits = 07777;
constexpr size_t kCrcDigits = 8;  // a CRC-32 in hex

// Always gives exactly eight lower-case digits, e.g. 0x1a2b gives "00001a2b", which is the only
// form the reader accepts for crc32 and rec.
std::string Hex32(uint32_t value) {
  char text[16];
  std::snprintf(text, sizeof text, "%08x", value);
  return text;
}

// Gives at least four octal digits, e.g. 0755 gives "0755" and 07 gives "0007".
std::string Octal4(uint32_t value) {
  char text[16];
  std::snprintf(text, sizeof text, "%04o", value);
  return text;
}

// The value of digits in base (16 or 8), or none when digits is empty, too long or holds another
// character.
std::optional<uint32_t> ParseDigits(std::string_view digits, unsigned base, size_t most) {
  // The limit on digits also bounds the value: eight hex digits or six octal digits always fit in
  // 32 bits, so the sum below cannot overflow.
  if (digits.empty() || digits.size() > most) return std::nullopt;
  uint32_t value = 0;
  for (char c : digits) {
    unsigned digit;
    // Only lower-case hex letters are accepted, so "1A2B3C4D" is refused.
    if (c >= '0' && c <= '9') digit = static_cast<unsigned>(c - '0');
    else if (c >= 'a' && c <= 'f') digit = static_cast<unsigned>(c - 'a' + 10);
    else return std::nullopt;
    // This refuses '8', '9' and letters when reading octal.
    if (digit >= base) return std::nullopt;
    value = value * base + digit;
  }
  return value;
}

template <typename T>
void AddBytes(TCrc32& crc, const T& field) {
  crc.Add(&field, sizeof field);
}

// Appends " KEY=VALUE" (built with += only: GCC 12 warns wrongly about chains of + on strings).
void AddWord(std::string& words, std::string_view key, const std::string& value) {
  words += ' ';
  words += key;
  words += '=';
  words += value;
}

}  // namespace

// The words are built first so that the caller's note is cut just enough to leave them room. For
// example, " crc32=00001a2b" is 15 characters, so the caller's note keeps kShortTextCapacity - 15
// characters. With no caller note, the leading space is dropped.
std::string EntryNoteText(const std::string& callerNote, const TEntryNote& note) {
  std::string words;
  if (note.Crc32) AddWord(words, kCrc32Key, Hex32(*note.Crc32));
  if (note.Record) AddWord(words, kRecordKey, Hex32(*note.Record));
  if (note.Mode) AddWord(words, kModeKey, Octal4(*note.Mode & kModeBits));
  if (words.empty()) return callerNote.substr(0, kShortTextCapacity);
  if (callerNote.empty()) return words.substr(1);
  return callerNote.substr(0, kShortTextCapacity - words.size()) + words;
}

TEntryNote ReadEntryNote(std::string_view text) {
  TEntryNote note;
  // Words are split at single spaces. An empty word from two spaces in a row, or any word without
  // '=', is skipped.
  while (!text.empty()) {
    const size_t space = text.find(' ');
    const std::string_view word = text.substr(0, space);
    text = space == std::string_view::npos ? std::string_view() : text.substr(space + 1);
    const size_t equals = word.find('=');
    if (equals == std::string_view::npos) continue;
    const std::string_view key = word.substr(0, equals);
    const std::string_view value = word.substr(equals + 1);
    std::optional<uint32_t>* field = nullptr;
    std::optional<uint32_t> parsed;
    if (key == kCrc32Key || key == kRecordKey) {
      field = key == kCrc32Key ? &note.Crc32 : &note.Record;
      // A crc32 or rec value must have exactly eight digits. A mode value may have up to six octal
      // digits but must not exceed 07777.
      if (value.size() == kCrcDigits) parsed = ParseDigits(value, 16, kCrcDigits);
    } else if (key == kModeKey) {
      field = &note.Mode;
      parsed = ParseDigits(value, 8, 6);
      if (parsed && *parsed > kModeBits) parsed.reset();
    }
    if (field == nullptr) continue;  // not one of ours
    // An unreadable value, or a second word with the same key, marks the note Garbled. In both
    // cases the first good value is kept.
    if (!parsed || field->has_value()) note.Garbled = true;
    else *field = parsed;
  }
  return note;
}

// The fields are added as their raw in-memory bytes, in this fixed order. The result therefore
// follows the record's layout and the host's byte order.
uint32_t RecordCrc32(const EntryRecord& record, const std::string& name) {
  TCrc32 crc;
  AddBytes(crc, record.NameLength);
  AddBytes(crc, record.FileDate);
  AddBytes(crc, record.FileAttributes);
  AddBytes(crc, record.ExpandedSize);
  AddBytes(crc, record.CompressedSize);
  AddBytes(crc, record.MethodNumber);
  AddBytes(crc, record.EntryCheckSum);
  AddBytes(crc, record.KeyMode);
  // Only the length byte and the Length characters after it are added, so bytes beyond the text's
  // length do not change the CRC-32. For example, a Length of 3 adds 4 bytes.
  crc.Add(&record.PackerName.Length, 1 + static_cast<size_t>(record.PackerName.Length));
  crc.Add(&record.PackerOrganization.Length, 1 + static_cast<size_t>(record.PackerOrganization.Length));
  crc.Add(name.data(), name.size());
  return crc.Value();
}

}  // namespace archive
