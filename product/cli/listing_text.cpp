// See listing_text.h.
#include "product/cli/listing_text.h"

#include <algorithm>
#include <array>
#include <cstdio>
#include <ctime>

#include "archive/archive_format.h"
#include "product/cli/console_text.h"
#include "rtl/dos_datetime.h"
#include "rtl/utf8.h"

namespace cli {

using namespace archive;
using namespace rtl;

namespace {

// The table's columns, the name last.
enum TColumn { kSize, kPacked, kRatio, kMethod, kDate, kAttributes, kLock, kName, kColumnCount };
using TCells = std::array<std::string, kColumnCount>;
// Two spaces separate each column from the next; the name column, being last, gets neither gap nor
// trailing padding.
constexpr char kColumnGap[] = "  ";

// Stored bytes as a share of expanded bytes, "43%"; "-" when nothing was expanded.
std::string RatioText(int64_t packed, int64_t size) {
  if (size <= 0) return "-";
  // Rounds to the nearest percent by adding half the divisor: packed 1, size 3 gives (100 + 1) / 3
  // = 33, and packed 2, size 3 gives (200 + 1) / 3 = 67.
  return std::to_string((packed * 100 + size / 2) / size) + "%";
}

std::string LocalTimeText(int64_t unixTime) {
  // The table shows times through the MS-DOS stamp, so in its two-second steps, while the JSON
  // form (IsoUtcText) keeps the exact second in UTC.
  return FileDateText(UnixTimeToFileDate(static_cast<std::time_t>(unixTime)));
}

// Right-aligned numbers, left-aligned words; the last column is not padded.
std::string Line(const TCells& cells, const std::array<size_t, kColumnCount>& widths) {
  std::string line;
  for (int c = 0; c < kColumnCount; ++c) {
    const std::string& cell = cells[c];
    // A cell wider than its column gets no padding.
    const size_t pad = widths[c] > cell.size() ? widths[c] - cell.size() : 0;
    const bool number = c == kSize || c == kPacked || c == kRatio;
    if (number) line.append(pad, ' ');
    line += cell;
    // Stops before the gap and the word padding, so no line ends in spaces.
    if (c + 1 == kColumnCount) break;
    if (!number) line.append(pad, ' ');
    line += kColumnGap;
  }
  return line + "\n";
}

// The width a cell takes on a terminal: its characters, not its bytes.
size_t ShownWidth(const std::string& text) {
  // Counts every byte that is not a UTF-8 continuation byte (10xxxxxx): "é" is two bytes but one
  // character. Each character counts as one column, however wide the terminal draws it.
  return static_cast<size_t>(std::count_if(text.begin(), text.end(), [](char c) { return (c & 0xC0) != 0x80; }));
}

void AppendUnicodeEscape(std::string& out, unsigned code) {
  char text[8];
  std::snprintf(text, sizeof text, "\\u%04x", code);
  out += text;
}

}  // namespace

std::string FileDateText(int32_t fileDate) {
  const TDateTimeParts p = FileDateToDateTime(fileDate);
  char text[32];
  std::snprintf(text, sizeof text, "%04d-%02d-%02d %02d:%02d:%02d", p.year, p.month, p.day, p.hour, p.minute,
                p.second);
  return text;
}

std::string IsoUtcText(int64_t unixTime) {
  const auto time = static_cast<std::time_t>(unixTime);
  // std::gmtime returns a shared buffer, so it is copied at once.
  const std::tm parts = *std::gmtime(&time);  // the listing runs on one thread
  char text[40];
  std::snprintf(text, sizeof text, "%04d-%02d-%02dT%02d:%02d:%02dZ", parts.tm_year + 1900, parts.tm_mon + 1,
                parts.tm_mday, parts.tm_hour, parts.tm_min, parts.tm_sec);
  return text;
}

std::string AttributeLetters(uint16_t a) {
  // One fixed position per attribute, in the order R, H, S, D, A: a read-only archived file gives
  // "R---A".
  std::string text = "-----";
  if (a & faReadOnly) text[0] = 'R';
  if (a & faHidden) text[1] = 'H';
  if (a & faSysFile) text[2] = 'S';
  if (a & faDirectory) text[3] = 'D';
  if (a & faArchive) text[4] = 'A';
  return text;
}

std::string ListingTable(const std::vector<TListedEntry>& entries) {
  std::vector<TCells> rows;
  // The header row counts toward the column widths, so a column is never narrower than its title.
  rows.push_back({"Expanded", "Stored", "Ratio", "Method", "Date", "Attr", "Locked", "Name"});
  int64_t size = 0, packed = 0;
  for (const TListedEntry& e : entries) {
    rows.push_back({std::to_string(e.Size), std::to_string(e.Packed), RatioText(e.Packed, e.Size), Shown(e.Method),
                    LocalTimeText(e.Modified), AttributeLetters(e.Attributes), e.Locked ? "locked" : "-",
                    Shown(e.Name)});
    size += e.Size;
    packed += e.Packed;
  }
  const size_t count = entries.size();
  // The total line leaves the middle columns blank and names the count, "1 entry" or "3 entries";
  // its ratio uses the summed sizes.
  rows.push_back({std::to_string(size), std::to_string(packed), RatioText(packed, size), "", "", "", "",
                  std::to_string(count) + (count == 1 ? " entry" : " entries")});
  std::array<size_t, kColumnCount> widths{};
  for (const TCells& row : rows)
    for (int c = 0; c < kColumnCount; ++c) widths[c] = std::max(widths[c], ShownWidth(row[c]));
  std::string table;
  for (const TCells& row : rows) table += Line(row, widths);
  return table;
}

std::string JsonString(const std::string& text) {
  std::string out = "\"";
  for (size_t i = 0; i < text.size();) {
    const auto c = static_cast<unsigned char>(text[i]);
    if (c == '"' || c == '\\') {
      out += '\\';
      out += static_cast<char>(c);
    } else if (c == '\n') {
      out += "\\n";
    } else if (c == '\t') {
      out += "\\t";
    } else if (c == '\r') {
      out += "\\r";
    } else if (c < 0x20 || c == 0x7F) {
      AppendUnicodeEscape(out, c);
    } else if (c >= 0x80) {
      // A valid multi-byte sequence is copied as it stands. A byte that starts none is replaced by
      // U+FFFD and skipped alone, so the output stays valid UTF-8.
      const size_t length = rtl::Utf8SequenceAt(text, i).Length;
      if (length == 0) {
        out += "\xEF\xBF\xBD";  // U+FFFD for a byte that is no UTF-8
        ++i;
        continue;
      }
      out.append(text, i, length);
      i += length;
      continue;
    } else {
      out += static_cast<char>(c);
    }
    ++i;
  }
  return out + "\"";
}

std::string ListingJson(const TListedEntry& e) {
  std::string json = "{\"name\":" + JsonString(e.Name);
  json += ",\"size\":" + std::to_string(e.Size);
  json += ",\"packed\":" + std::to_string(e.Packed);
  json += ",\"method\":" + JsonString(e.Method);
  json += ",\"modified\":" + JsonString(IsoUtcText(e.Modified));
  json += ",\"attributes\":" + JsonString(AttributeLetters(e.Attributes));
  // Entries without a CRC have no "crc32" key at all.
  if (e.Crc32) {
    char crc[16];
    // Always eight lowercase hex digits, zero-padded: 0x1F becomes "0000001f".
    std::snprintf(crc, sizeof crc, "%08x", static_cast<unsigned>(*e.Crc32));
    json += ",\"crc32\":" + JsonString(crc);
  }
  json += std::string(",\"locked\":") + (e.Locked ? "true" : "false");
  return json + "}\n";
}

}  // namespace cli
