#pragma once

#include <cstddef>
#include <stdexcept>
#include <string>
#include <string_view>

// The binary serialization stream ([MS-NRBF]) in the one shape the progress file uses:
// a header, a single string object as the root, and the message end.
namespace nrbf {

// A stream that is not that shape; what() says where it went wrong.
class FormatError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// Longest text a length prefix can carry (a signed 32-bit length).
inline constexpr std::size_t kMaxLength = 0x7FFFFFFF;

std::string EncodeString(std::string_view text);
// The root string's bytes; throws FormatError.
std::string DecodeString(std::string_view stream);

// 7 bits per byte, low bits first, high bit set on every byte but the last (1 to 5 bytes).
void AppendLength(std::string& out, std::size_t length);
// Reads a prefix at pos and moves pos past it; throws FormatError.
std::size_t ReadLength(std::string_view in, std::size_t& pos);

}  // namespace nrbf
