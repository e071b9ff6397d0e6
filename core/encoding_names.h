// The names a user chooses an encoding by: the six decoders as the details window lists them,
// and the codes countora-cli takes.
#pragma once

#include <array>
#include <string_view>

#include "core/encoding.h"

namespace core {

// The six, in the order they are offered.
inline constexpr std::array<Encoding, 6> kChoosableEncodings = {
    Encoding::ShiftJis, Encoding::Jis, Encoding::EucJp,
    Encoding::Utf8,     Encoding::Utf7, Encoding::Utf16Le};

// "Shift_JIS", "ISO-2022-JP", "EUC-JP", "UTF-8", "UTF-7", "UTF-16LE"; "" for None.
[[nodiscard]] std::string_view EncodingDisplayName(Encoding encoding);

// An encoding by its code ("SJIS", "UNICODE", ...) or its display name, either in any case;
// None for anything else.
[[nodiscard]] Encoding EncodingFromName(std::string_view name);

}  // namespace core
