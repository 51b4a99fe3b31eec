/*
 * Checks the stream format that wraps a saved text, first its length prefix alone, then the whole
 * stream. Valid input has to come back unchanged, with the read position just past the prefix;
 * malformed input has to end in an exception, not a partial result.
 */
#include "core/nrbf.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

std::string Bytes(std::initializer_list<int> bytes) {
    std::string s;
    for (int b : bytes) s.push_back(static_cast<char>(b));
    return s;
}

// Each byte holds seven bits, lowest group first, with the high bit set when another byte follows:
// 16383 is 127 + 127 * 128, hence FF 7F, and 16384 needs a third byte.
TEST(NrbfLength, SevenBitPrefixAtTheBoundaries) {
    struct Case {
        std::size_t length;
        std::string bytes;
    };
    const Case cases[] = {
        {0, Bytes({0x00})},
        {127, Bytes({0x7F})},
        {128, Bytes({0x80, 0x01})},
        {16383, Bytes({0xFF, 0x7F})},
        {16384, Bytes({0x80, 0x80, 0x01})},
        {0x7FFFFFFF, Bytes({0xFF, 0xFF, 0xFF, 0xFF, 0x07})},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.length);
        std::string out;
        nrbf::AppendLength(out, c.length);
        EXPECT_EQ(out, c.bytes);
        std::size_t pos = 0;
        EXPECT_EQ(nrbf::ReadLength(out, pos), c.length);
        EXPECT_EQ(pos, out.size());
    }
    std::string out;
    EXPECT_THROW(nrbf::AppendLength(out, std::size_t{0x80000000}), std::length_error);
}

TEST(NrbfLength, RejectsPrefixesOutsideTheFormat) {
    // In order: a fifth byte that sets bit 31, a sixth byte, a prefix that stops where another
    // byte is announced, and no bytes at all.
    for (const std::string& bad : {Bytes({0xFF, 0xFF, 0xFF, 0xFF, 0x08}), Bytes({0x80, 0x80, 0x80, 0x80, 0x80, 0x01}),
                                   Bytes({0x80}), std::string()}) {
        std::size_t pos = 0;
        EXPECT_THROW(nrbf::ReadLength(bad, pos), nrbf::FormatError);
    }
}

TEST(NrbfString, RoundTripsTextsAcrossPrefixSizes) {
    for (std::size_t n : {std::size_t{0}, std::size_t{127}, std::size_t{128}, std::size_t{16384}}) {
        const std::string text(n, 'x');
        const std::string stream = nrbf::EncodeString(text);
        // The fixed 23 bytes are 17 of header, 1 record type, 4 object id and 1 end mark; the
        // prefix adds one to three.
        EXPECT_EQ(stream.size(), 23 + (n < 128 ? 1 : n < 16384 ? 2 : 3) + n);
        EXPECT_EQ(nrbf::DecodeString(stream), text);
    }
}

TEST(NrbfString, RejectsEveryTruncationAndForeignShapes) {
    const std::string good = nrbf::EncodeString("{\"a\":true}");
    for (std::size_t n = 0; n < good.size(); ++n)
        EXPECT_THROW(nrbf::DecodeString(good.substr(0, n)), nrbf::FormatError) << "cut at " << n;

    std::string classRoot = good;
    classRoot[17] = 0x05;  // a class record where the string should be
    std::string wrongStart = good;
    wrongStart[0] = 0x06;
    std::string otherId = good;
    otherId[18] = 0x02;  // the string is not the root object
    std::string noEnd = good;
    noEnd.back() = 0x00;
    for (const std::string& bad : {classRoot, wrongStart, otherId, noEnd})
        EXPECT_THROW(nrbf::DecodeString(bad), nrbf::FormatError);
}

}  // namespace
