// The byte count's vector loop for CPUs with AVX2, chosen at run time. This file alone is
// built with AVX2 code generation enabled.
#include "core/byte_count_kernel.h"
#include "core/simd.h"
#include "core/simd_ops.h"

#if COUNTORA_AVX2_KERNELS
#if !defined(__AVX2__) && !defined(_MSC_VER)
#error "this source must be built with AVX2 code generation (core/CMakeLists.txt)"
#endif

namespace core::detail {
std::size_t CountAsciiAvx2(const unsigned char* in, const unsigned char* stop, ByteTally& t,
                           bool& afterCr) {
  // A run of 40 ASCII bytes gives 32: the last 8 do not fill a vector, and afterCr then tells
  // whether the 32nd byte was a CR.
  return CountAsciiVector<Avx2Ops>(in, stop, t, afterCr);
}
const unsigned char* CountShiftJisAvx2(const unsigned char* in, const unsigned char* end,
                                       ByteTally& t, bool& afterCr, bool& nonAscii, const std::uint8_t* cp932) {
  // A lead in a block's last place takes the byte after the block, so 65 bytes may end at in + 65,
  // which is end itself.
  return CountDoubleByteBlocks<Avx2Ops, true>(in, end, t, afterCr, nonAscii, cp932);
}
const unsigned char* CountEucJpAvx2(const unsigned char* in, const unsigned char* end,
                                    ByteTally& t, bool& afterCr, bool& nonAscii) {
  // Null will do: the bitmap is read only in the Shift_JIS branch, which is compiled out here.
  return CountDoubleByteBlocks<Avx2Ops, false>(in, end, t, afterCr, nonAscii, nullptr);
}
const unsigned char* CountUtf8Avx2(const unsigned char* in, const unsigned char* end, ByteTally& t,
                                   bool& afterCr, bool& nonAscii) {
  // A result equal to in means a malformed first block or fewer than 64 bytes, with no tally
  // changed.
  return CountUtf8Blocks<Avx2Ops>(in, end, t, afterCr, nonAscii);
}
std::size_t CountUtf16Avx2(const unsigned char* p, std::size_t units, ByteTally& t) {
  // Counted in units, not bytes: 32 units give 16, as the last 16 have no unit after them to read.
  return CountUtf16Blocks<Avx2Ops>(p, units, t);
}
}  // namespace core::detail

#else

namespace core::detail {
std::size_t CountAsciiAvx2(const unsigned char*, const unsigned char*, ByteTally&, bool&) {
  // Nothing taken, and t and afterCr stay as they were, so the whole input is still to be counted.
  return 0;
}
const unsigned char* CountShiftJisAvx2(const unsigned char* in, const unsigned char*, ByteTally&,
                                       bool&, bool&, const std::uint8_t*) {
  return in;
}
const unsigned char* CountEucJpAvx2(const unsigned char* in, const unsigned char*, ByteTally&,
                                    bool&, bool&) {
  return in;
}
const unsigned char* CountUtf8Avx2(const unsigned char* in, const unsigned char*, ByteTally&, bool&,
                                   bool&) {
  return in;
}
std::size_t CountUtf16Avx2(const unsigned char*, std::size_t, ByteTally&) { return 0; }
}  // namespace core::detail

#endif
