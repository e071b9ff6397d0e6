// The vector kernels of the UTF-8 decoder. Each has a source of its own, the only one built for
// its instruction set, and is called only when the processor has that set, so they share no
// inline code with the rest of the program: this header declares plain functions only.
#pragma once

#include <cstddef>

namespace core {

// A stretch of input a kernel decodes from in towards stop, writing units from out; the kernel
// moves both on by what it took and wrote.
struct Utf8Stretch {
  const unsigned char* in;
  const unsigned char* stop;
  char16_t* out;
};

// Built where core/simd.h says (COUNTORA_SSSE3_KERNELS, COUNTORA_AVX2_KERNELS); elsewhere they
// do nothing, and RunnableKernels never lists them.
// The kernels decode well-formed UTF-8 of one to three bytes a sequence while 64 bytes are
// readable before end, and never past stop. They stop at the first step they cannot take whole
// (a malformed or four-byte sequence among the next eight, or stop too near), leaving the rest
// to the caller. in must be at the start of a sequence. They write no more units than they read
// bytes, and up to 16 units past the ones they keep.
void DecodeUtf8Ssse3(Utf8Stretch& stretch, const unsigned char* end);

// Memory a kernel touches ahead of the text it is making, from next to end, one cache line for
// each 32 bytes it reads (more than the text grows by), so that copying the units there later
// finds the lines in the cache; the kernel moves next on.
struct Utf8Prefetch {
  const char* next;
  const char* end;
};

// Two stretches at once, which keeps the processor busy while each step of one waits for its
// table entries; either may be empty.
void DecodeUtf8Avx2(Utf8Stretch& first, Utf8Stretch& second, const unsigned char* end,
                    Utf8Prefetch& prefetch);

}  // namespace core
