// The tables of the UTF-8 decoder's vector kernels: for each way the next 12 bytes can end
// their sequences, how four sequences of one to three bytes are taken from them. Constant data
// only, built at compile time; each kernel source has its own copy, so no code built for one
// instruction set is shared with another.
#pragma once

#include <cstdint>

namespace core {
namespace {

constexpr std::uint16_t kNoStep = 0xFFFF;

// One way four sequences of one to three bytes can lie in 12 bytes: the shuffle that puts
// them in four 32-bit lanes, last byte lowest, and for each lane what a well-formed sequence of
// its length looks like (lane & mask == value, code point above floor). The bits outside mask
// carry the code point.
struct Shape {
  alignas(16) unsigned char shuffle[16];
  alignas(16) std::uint32_t mask[4];
  alignas(16) std::uint32_t value[4];
  alignas(16) std::int32_t floor[4];
};

// For each pattern of where sequences end in the first 12 bytes of a step (bit i: byte i is
// the last of its sequence), the step that takes the first four: the bytes they span (high
// byte) and their shape (low byte), or kNoStep when one of them is longer than three bytes.
// A shape depends only on the four lengths, so there are 81 of them.
struct StepTables {
  std::uint16_t step[4096];
  unsigned char span[4096];  // the step's bytes alone, so the next step need not unpack them
  Shape shapes[81];

  constexpr StepTables() : step(), span(), shapes() {
    constexpr std::uint32_t kMask[3] = {0xFFFF80, 0xFFE0C0, 0xF0C0C0};
    constexpr std::uint32_t kValue[3] = {0x000000, 0x00C080, 0xE08080};
    constexpr std::int32_t kFloor[3] = {-1, 0x7F, 0x7FF};  // no overlong forms
    int consumed[81] = {};
    for (int lengths = 0; lengths < 81; ++lengths) {
      Shape& shape = shapes[lengths];
      int start = 0;
      for (int k = 0; k < 4; ++k) {
        int digits = lengths;
        for (int j = k; j < 3; ++j) digits /= 3;
        const int length = digits % 3 + 1;
        const int last = start + length - 1;
        for (int j = 0; j < 4; ++j) {
          // 0x80 makes a zero byte.
          shape.shuffle[4 * k + j] = static_cast<unsigned char>(j < length ? last - j : 0x80);
        }
        shape.mask[k] = kMask[length - 1];
        shape.value[k] = kValue[length - 1];
        shape.floor[k] = kFloor[length - 1];
        start = last + 1;
      }
      consumed[lengths] = start;
    }
    for (int ends = 0; ends < 4096; ++ends) {
      int lengths = 0;
      int start = 0;
      bool fits = true;
      for (int k = 0; k < 4 && fits; ++k) {
        int last = start;
        while (last < 12 && (ends & (1 << last)) == 0) ++last;
        const int length = last - start + 1;
        fits = last < 12 && length <= 3;
        lengths = lengths * 3 + (length - 1);
        start = last + 1;
      }
      step[ends] = fits ? static_cast<std::uint16_t>(consumed[lengths] << 8 | lengths) : kNoStep;
      span[ends] = static_cast<unsigned char>(fits ? consumed[lengths] : 0);
    }
  }
};

constexpr StepTables kStepTables;

}  // namespace
}  // namespace core
