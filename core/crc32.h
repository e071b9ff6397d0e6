// CRC-32 (the polynomial of zlib, PNG and ZIP, reflected, 0xEDB88320), eight bytes a step.
#pragma once

#include <cstddef>
#include <cstdint>

namespace core {

// Chains like zlib's crc32(): start with 0 and pass each result on with the next piece, so
// the CRC of a whole equals that of its pieces in turn. Crc32("123456789") is 0xCBF43926.
[[nodiscard]] std::uint32_t Crc32(std::uint32_t crc, const void* data, std::size_t byteCount);

}  // namespace core
