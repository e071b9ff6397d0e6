// The lanes are multiply-rotate mixes of 64-bit words; the tail and the length go into the
// final mix, so texts that differ only in length or in their last units still differ.
#include "core/text_hash.h"

#include <cstring>

namespace core {
namespace {

constexpr std::uint64_t kPrime1 = 0x9E3779B185EBCA87ull;
constexpr std::uint64_t kPrime2 = 0xC2B2AE3D27D4EB4Full;

std::uint64_t Rotate(std::uint64_t x, int bits) { return (x << bits) | (x >> (64 - bits)); }

std::uint64_t Mix(std::uint64_t lane, std::uint64_t word) {
  return Rotate(lane + word * kPrime2, 31) * kPrime1;
}

std::uint64_t Word(const char16_t* at) {
  std::uint64_t word;
  std::memcpy(&word, at, sizeof word);
  return word;
}

}  // namespace

std::uint64_t HashUnits(std::u16string_view units) {
  const char16_t* at = units.data();
  std::size_t left = units.size();
  std::uint64_t lanes[4] = {kPrime1 + kPrime2, kPrime2, 0, 0 - kPrime1};
  for (; left >= 16; left -= 16, at += 16) {
    lanes[0] = Mix(lanes[0], Word(at));
    lanes[1] = Mix(lanes[1], Word(at + 4));
    lanes[2] = Mix(lanes[2], Word(at + 8));
    lanes[3] = Mix(lanes[3], Word(at + 12));
  }
  std::uint64_t hash = Rotate(lanes[0], 1) + Rotate(lanes[1], 7) + Rotate(lanes[2], 12) + Rotate(lanes[3], 18);
  for (int i = 0; i < 4; ++i) hash = (hash ^ Mix(0, lanes[i])) * kPrime1 + kPrime2;
  for (; left > 0; --left, ++at) hash = Mix(hash, *at);
  hash ^= static_cast<std::uint64_t>(units.size());
  hash ^= hash >> 33;
  hash *= kPrime2;
  hash ^= hash >> 29;
  return hash;
}

}  // namespace core
