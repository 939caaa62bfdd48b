// Corpus generators. Each uses its own fixed-seed xorshift generator:
// - text: sentences of words drawn with a skewed (Zipf-like) distribution from a fixed
//   vocabulary, with punctuation and lines of about 72 characters, like prose or documentation;
// - executable: a stream shaped like machine code: a skewed set of opcode bytes, recurring
//   instruction sequences, 32-bit little-endian addresses near each other, zero padding and
//   string tables;
// - random: uniformly distributed bytes, which no method can shrink;
// - repetitive: a short record repeated with rare small changes.
#include "bench/corpora.h"

#include <array>
#include <cmath>

namespace {

class TRandom {
 public:
  explicit TRandom(uint64_t seed) : state_(seed) {}
  uint64_t Next() {
    state_ ^= state_ << 13;
    state_ ^= state_ >> 7;
    state_ ^= state_ << 17;
    return state_;
  }
  uint32_t Below(uint32_t n) { return static_cast<uint32_t>(Next() % n); }
  // An index below n, small indexes much more likely than large ones.
  uint32_t Skewed(uint32_t n) {
    const double u = static_cast<double>(Next() >> 11) / 9007199254740992.0;
    return static_cast<uint32_t>(std::pow(u, 3.0) * n) % n;
  }

 private:
  uint64_t state_;  // xorshift64 state, never 0
};

constexpr const char* kVocabulary[] = {
    "the", "of", "and", "to", "a", "in", "archive", "is", "that", "file", "for", "it", "with", "as", "on",
    "entry", "be", "by", "this", "data", "are", "from", "or", "which", "an", "folder", "at", "not", "each",
    "method", "compressed", "size", "window", "stream", "can", "when", "all", "its", "one", "has", "more",
    "block", "code", "will", "setup", "length", "table", "key", "byte", "bytes", "user", "program",
    "install", "path", "name", "list", "value", "register", "shortcut", "component", "read", "write",
    "expanded", "checksum", "header", "record", "match", "distance", "literal", "symbol", "tree", "node",
    "position", "buffer", "input", "output", "before", "after", "first", "last", "next", "every", "other",
    "system", "version", "windows", "registry", "message", "page", "wizard", "button", "licence", "help",
    "copy", "remove", "uninstall", "drive", "space", "free", "needed", "total", "number", "text", "date",
    "attributes", "created", "modified", "between", "without", "through", "because", "however", "only",
    "also", "than", "then", "there", "these", "those", "should", "would", "could", "must", "may", "such",
};
constexpr size_t kVocabularySize = sizeof(kVocabulary) / sizeof(kVocabulary[0]);

std::vector<uint8_t> MakeText(size_t size) {
  TRandom random(0x9E3779B97F4A7C15ull);
  std::vector<uint8_t> out;
  out.reserve(size + 128);
  size_t lineStart = 0;
  bool sentenceStart = true;
  while (out.size() < size) {
    std::string word = kVocabulary[random.Skewed(kVocabularySize)];
    if (sentenceStart) word[0] = static_cast<char>(word[0] - 32);
    sentenceStart = false;
    if (random.Below(40) == 0) word += std::to_string(random.Below(2000));
    const uint32_t mark = random.Below(24);
    if (mark == 0) word += ",";
    if (mark == 1 || mark == 2) {
      word += ".";
      sentenceStart = true;
    }
    if (out.size() - lineStart + word.size() > 72) {
      out.push_back('\n');
      lineStart = out.size();
      if (sentenceStart && random.Below(4) == 0) out.push_back('\n');
    } else if (out.size() != lineStart) {
      out.push_back(' ');
    }
    out.insert(out.end(), word.begin(), word.end());
  }
  out.resize(size);
  return out;
}

std::vector<uint8_t> MakeExecutable(size_t size) {
  TRandom random(0xD1B54A32D192ED03ull);
  constexpr std::array<uint8_t, 24> kOpcodes = {0x8B, 0x89, 0xE8, 0x48, 0x83, 0xFF, 0x85, 0x74, 0x75, 0x0F, 0xC3, 0x55,
                                                0x5D, 0x50, 0x58, 0xEB, 0x33, 0x8D, 0xC7, 0x3B, 0x6A, 0x68, 0x4C, 0x31};
  std::vector<std::vector<uint8_t>> idioms;  // recurring instruction sequences
  for (int i = 0; i < 64; ++i) {
    std::vector<uint8_t> idiom(4 + random.Below(12));
    for (uint8_t& b : idiom) b = kOpcodes[random.Skewed(kOpcodes.size())];
    idioms.push_back(std::move(idiom));
  }
  std::vector<uint8_t> out;
  out.reserve(size + 512);
  uint32_t address = 0x00401000;
  while (out.size() < size) {
    switch (random.Below(16)) {
      case 0:  // a 32-bit address close to the last one
        address += random.Below(256) - 96;
        for (int i = 0; i < 4; ++i) out.push_back(static_cast<uint8_t>(address >> (8 * i)));
        break;
      case 1:  // alignment padding
        out.insert(out.end(), 1 + random.Below(15), random.Below(2) ? 0x00 : 0xCC);
        break;
      case 2:  // a short string of a string table
        for (uint32_t n = 3 + random.Below(12); n > 0; --n) out.push_back(static_cast<uint8_t>('a' + random.Skewed(26)));
        out.push_back(0);
        break;
      case 3:
      case 4:
      case 5:
      case 6:
      case 7:
      case 8: {
        const auto& idiom = idioms[random.Skewed(idioms.size())];
        out.insert(out.end(), idiom.begin(), idiom.end());
        break;
      }
      default:  // an opcode with an operand byte
        out.push_back(kOpcodes[random.Skewed(kOpcodes.size())]);
        out.push_back(static_cast<uint8_t>(random.Skewed(256)));
        break;
    }
  }
  out.resize(size);
  return out;
}

std::vector<uint8_t> MakeRandom(size_t size) {
  TRandom random(0x2545F4914F6CDD1Dull);
  std::vector<uint8_t> out(size);
  for (uint8_t& b : out) b = static_cast<uint8_t>(random.Next() >> 56);
  return out;
}

std::vector<uint8_t> MakeRepetitive(size_t size) {
  TRandom random(0x5851F42D4C957F2Dull);
  const std::string record = "2026-12-16;Vellamix;archive;0000;OK\r\n";
  std::vector<uint8_t> out;
  out.reserve(size + record.size());
  while (out.size() < size) {
    std::string line = record;
    if (random.Below(50) == 0) line[27 + random.Below(4)] = static_cast<char>('0' + random.Below(10));
    out.insert(out.end(), line.begin(), line.end());
  }
  out.resize(size);
  return out;
}

}  // namespace

std::vector<TCorpus> MakeCorpora(size_t size) {
  return {{"text", MakeText(size)},
          {"executable", MakeExecutable(size)},
          {"random", MakeRandom(size)},
          {"repetitive", MakeRepetitive(size)}};
}
