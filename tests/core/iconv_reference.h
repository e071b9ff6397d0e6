// glibc iconv as the reference converter of the decoder tests, asked at test time.
#pragma once

#include <iconv.h>

#include <optional>
#include <string>
#include <string_view>

namespace core {

class IconvReference {
 public:
  IconvReference(const char* to, const char* from) : cd_(::iconv_open(to, from)) {}
  ~IconvReference() {
    if (IsOpen()) ::iconv_close(cd_);
  }
  IconvReference(const IconvReference&) = delete;
  IconvReference& operator=(const IconvReference&) = delete;

  bool IsOpen() const { return cd_ != reinterpret_cast<iconv_t>(-1); }

  // All of input converted, or nothing when iconv rejects any of it (an invalid, unmapped or
  // incomplete sequence).
  std::optional<std::string> Convert(std::string_view input) const {
    ::iconv(cd_, nullptr, nullptr, nullptr, nullptr);
    std::string output(input.size() * 8 + 16, '\0');
    char* in = const_cast<char*>(input.data());
    std::size_t inLeft = input.size();
    char* out = &output[0];
    std::size_t outLeft = output.size();
    const std::size_t failed = static_cast<std::size_t>(-1);
    if (::iconv(cd_, &in, &inLeft, &out, &outLeft) == failed) return std::nullopt;
    if (::iconv(cd_, nullptr, nullptr, &out, &outLeft) == failed) return std::nullopt;
    output.resize(output.size() - outLeft);
    return output;
  }

 private:
  iconv_t cd_;
};

inline std::u16string FromUtf16Le(std::string_view bytes) {
  std::u16string text;
  for (std::size_t i = 0; i + 1 < bytes.size(); i += 2) {
    text += static_cast<char16_t>(static_cast<unsigned char>(bytes[i]) |
                                  static_cast<unsigned char>(bytes[i + 1]) << 8);
  }
  return text;
}

inline std::string ToUtf16Le(std::u16string_view text) {
  std::string bytes;
  for (const char16_t unit : text) {
    bytes += static_cast<char>(unit & 0xFF);
    bytes += static_cast<char>(unit >> 8);
  }
  return bytes;
}

}  // namespace core
