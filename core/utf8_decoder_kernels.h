// The SSSE3 kernel of the UTF-8 decoder. Its source is the only one built with SSSE3
// enabled, and it is called only when the processor has SSSE3, so it shares no inline code
// with the rest of the program: this header declares plain functions and nothing else.
#pragma once

#include <cstddef>

namespace core {

// True when the kernel was built (an x86 target whose compiler took SSSE3).
bool Utf8Ssse3KernelBuilt();

// Decodes well-formed UTF-8 of one to three bytes a sequence from in while 64 bytes are
// readable before end and in is before stop (it may end up to 48 bytes past stop), and
// returns how many bytes it took; units gets how many UTF-16 units it wrote to out. It stops
// at the first step it cannot take whole (a malformed or four-byte sequence among the next
// four), leaving that to the caller. in must be at the start of a sequence. It writes no more
// units than it reads bytes, and up to 16 units past the ones it reports.
std::size_t DecodeUtf8Ssse3(const unsigned char* in, const unsigned char* stop,
                            const unsigned char* end, char16_t* out, std::size_t& units);

}  // namespace core
