// The material the codec and match-finder tests run on: texts, random bytes, runs, small
// alphabets and blocks without repeats, each made from a seed so that a failure can be replayed.
#pragma once

#include <algorithm>
#include <cstdint>
#include <initializer_list>
#include <random>
#include <string>
#include <string_view>
#include <vector>

namespace codec_inputs {

using Bytes = std::vector<uint8_t>;

inline Bytes FromText(std::string_view text) { return Bytes(text.begin(), text.end()); }

inline Bytes Join(std::initializer_list<Bytes> parts) {
  Bytes all;
  for (const Bytes& part : parts) all.insert(all.end(), part.begin(), part.end());
  return all;
}

// block repeated until size bytes (the last copy cut short).
inline Bytes RepeatToSize(const Bytes& block, size_t size) {
  Bytes out;
  while (out.size() < size) out.insert(out.end(), block.begin(), block.end());
  out.resize(size);
  return out;
}

inline Bytes RandomBytes(size_t size, uint32_t seed) {
  std::mt19937 random(seed);
  Bytes data(size);
  for (uint8_t& b : data) b = static_cast<uint8_t>(random());
  return data;
}

// Bytes from the first letters of the alphabet: short matches everywhere, at every distance.
inline Bytes SmallAlphabet(size_t size, int letters, uint32_t seed) {
  std::mt19937 random(seed);
  Bytes data(size);
  for (uint8_t& b : data) b = static_cast<uint8_t>('a' + random() % letters);
  return data;
}

// Runs of 1..maxRun equal bytes, each drawn from alphabet.
inline Bytes Runs(size_t size, const Bytes& alphabet, int maxRun, uint32_t seed) {
  std::mt19937 random(seed);
  Bytes data;
  data.reserve(size);
  while (data.size() < size) {
    const uint8_t b = alphabet[random() % alphabet.size()];
    const size_t run = std::min<size_t>(1 + random() % maxRun, size - data.size());
    data.insert(data.end(), run, b);
  }
  return data;
}

// Bytes in which no three-byte string occurs twice: nothing to match.
inline Bytes NoRepeatedTriples(size_t size) {
  Bytes out;
  std::vector<bool> seen(1 << 24);
  uint32_t x = 987654321;
  while (out.size() < size) {
    x = x * 1103515245u + 12345u;
    uint8_t b = static_cast<uint8_t>(x >> 16);
    const size_t n = out.size();
    if (n >= 2) {
      while (seen[(out[n - 2] << 16) | (out[n - 1] << 8) | b]) ++b;
      seen[(out[n - 2] << 16) | (out[n - 1] << 8) | b] = true;
    }
    out.push_back(b);
  }
  return out;
}

// Words of varying frequency in lines, like prose or source text.
inline Bytes TextLike(size_t size, uint32_t seed) {
  std::mt19937 rng(seed);
  std::vector<std::string> words;
  for (int i = 0; i < 2000; ++i) {
    std::string w;
    for (int j = 0, n = 1 + static_cast<int>(rng() % 10); j < n; ++j) w += static_cast<char>('a' + rng() % 26);
    words.push_back(w);
  }
  Bytes out;
  while (out.size() < size) {
    const std::string& w = words[std::min({rng() % 2000, rng() % 2000, rng() % 2000})];
    out.insert(out.end(), w.begin(), w.end());
    const unsigned r = rng() % 16;
    out.push_back(r == 0 ? '\n' : r == 1 ? ',' : ' ');
  }
  out.resize(size);
  return out;
}

}  // namespace codec_inputs
