/*
 * Wraps one string in a binary serialization stream and unwraps it again. Encoding writes a
 * 17-byte header, a string record and an end byte; decoding walks the same order through a
 * bounds-checked reader and throws FormatError at the first mismatch. Both sides share the
 * variable-length prefix functions, so the two must change together.
 */
#include "core/nrbf.h"

#include <cstdint>

namespace nrbf {

namespace {

constexpr std::uint8_t kSerializedStreamHeader = 0;
constexpr std::uint8_t kBinaryObjectString = 6;
constexpr std::uint8_t kMessageEnd = 11;
constexpr std::int32_t kRootId = 1;
constexpr std::int32_t kHeaderId = -1;
constexpr std::int32_t kMajorVersion = 1;
constexpr std::int32_t kMinorVersion = 0;
constexpr std::int32_t kStringObjectId = 1;

// Writes the low byte first whatever the host's byte order. Going through unsigned keeps the
// shifts well defined for negatives: -1 becomes four 0xFF bytes.
void AppendInt32(std::string& out, std::int32_t value) {
    auto u = static_cast<std::uint32_t>(value);
    for (int i = 0; i < 4; ++i) out.push_back(static_cast<char>((u >> (8 * i)) & 0xFFu));
}

// A cursor over bytes it does not own, so the input must outlive both the reader and the views
// that Bytes returns.
class Reader {
public:
    explicit Reader(std::string_view in) : in_(in) {}

    std::uint8_t Byte(const char* what) {
        Need(1, what);
        return static_cast<std::uint8_t>(in_[pos_++]);
    }

    std::int32_t Int32(const char* what) {
        Need(4, what);
        std::uint32_t u = 0;
        // The inner cast to uint8_t comes first because char may be signed, and a byte such as
        // 0x80 would then spread ones over the higher bits.
        for (int i = 0; i < 4; ++i) u |= static_cast<std::uint32_t>(static_cast<std::uint8_t>(in_[pos_++])) << (8 * i);
        return static_cast<std::int32_t>(u);
    }

    std::string_view Bytes(std::size_t n, const char* what) {
        Need(n, what);
        auto s = in_.substr(pos_, n);
        pos_ += n;
        return s;
    }

    std::size_t Length() { return ReadLength(in_, pos_); }

private:
    void Need(std::size_t n, const char* what) const {
        // Subtracting is deliberate: pos_ never exceeds the size, whereas pos_ + n could overflow
        // for a huge n.
        if (in_.size() - pos_ < n)
            throw FormatError(std::string("stream ends inside the ") + what + " at byte " + std::to_string(pos_));
    }

    std::string_view in_;
    std::size_t pos_ = 0;
};

void Expect(bool ok, const std::string& message) {
    if (!ok) throw FormatError(message);
}

}  // namespace

void AppendLength(std::string& out, std::size_t length) {
    if (length > kMaxLength) throw std::length_error("text too long for a length prefix: " + std::to_string(length));
    // The loop body runs at least once, so length 0 still writes one zero byte. 300 becomes 0xAC
    // 0x02: the low seven bits with the high bit set, then the remaining 2.
    do {
        auto low = static_cast<std::uint8_t>(length & 0x7Fu);
        length >>= 7;
        out.push_back(static_cast<char>(length ? (low | 0x80u) : low));
    } while (length);
}

std::size_t ReadLength(std::string_view in, std::size_t& pos) {
    // Five groups of seven bits make 35, more than 32 bits hold, so the sum is kept in 64 bits and
    // checked against the limit afterwards.
    std::uint64_t value = 0;
    for (int i = 0; i < 5; ++i) {
        if (pos >= in.size()) throw FormatError("stream ends inside a length prefix");
        auto b = static_cast<std::uint8_t>(in[pos++]);
        value |= static_cast<std::uint64_t>(b & 0x7Fu) << (7 * i);
        if (!(b & 0x80u)) {
            if (value > kMaxLength) throw FormatError("length prefix above the 31-bit limit");
            return static_cast<std::size_t>(value);
        }
    }
    throw FormatError("length prefix longer than 5 bytes");
}

std::string EncodeString(std::string_view text) {
    std::string out;
    // 28 is the most the framing can add: 17 for the header, 5 for the record type and id, up to 5
    // for the prefix and 1 for the end.
    out.reserve(text.size() + 28);
    out.push_back(static_cast<char>(kSerializedStreamHeader));
    AppendInt32(out, kRootId);
    AppendInt32(out, kHeaderId);
    AppendInt32(out, kMajorVersion);
    AppendInt32(out, kMinorVersion);
    out.push_back(static_cast<char>(kBinaryObjectString));
    AppendInt32(out, kStringObjectId);
    AppendLength(out, text.size());
    out.append(text);
    out.push_back(static_cast<char>(kMessageEnd));
    return out;
}

std::string DecodeString(std::string_view stream) {
    Reader r(stream);
    Expect(r.Byte("header") == kSerializedStreamHeader, "not a serialization stream (first record is not a header)");
    const std::int32_t rootId = r.Int32("header");
    r.Int32("header");  // header id: no headers follow in this shape, any value will do
    const std::int32_t major = r.Int32("header");
    const std::int32_t minor = r.Int32("header");
    Expect(major == kMajorVersion && minor == kMinorVersion,
           "unsupported stream version " + std::to_string(major) + "." + std::to_string(minor));

    const std::uint8_t type = r.Byte("root record");
    Expect(type == kBinaryObjectString, "root object is not a string (record type " + std::to_string(type) + ")");
    const std::int32_t objectId = r.Int32("string record");
    // The root id may be any number, but the string has to carry the same one.
    Expect(objectId == rootId,
           "string object " + std::to_string(objectId) + " is not the root object " + std::to_string(rootId));
    const std::size_t n = r.Length();
    // Bytes checks the length against what is left before the copy is made, so an oversized prefix
    // throws instead of allocating.
    std::string text(r.Bytes(n, "string"));
    Expect(r.Byte("message end") == kMessageEnd, "string is not followed by the message end");
    return text;
}

}  // namespace nrbf
