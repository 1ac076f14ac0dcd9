/*
 * Tests the hand-over wire format: a fixed-size message of four magic bytes, a 32-bit port and a
 * 32-bit code, both lowest byte first, plus the reply, whose magic differs. HandoverReader joins
 * messages out of a byte stream, and it stops for good at foreign bytes or when too many messages
 * are pending. The tests also cover the words accepted for the three codes, the choice of socket
 * path from the environment, and which ports and codes RefuseHandover turns away before the window
 * sees them.
 */
#include "app/handover_message.h"

#include <gtest/gtest.h>

#include <cstdint>

#include <vector>

#include "link/hand_over.h"

namespace zavo {
namespace {

// Copies the fixed-size encoding into a vector so that a test can change, drop or append bytes.
std::vector<uint8_t> Bytes(const HandoverMessage& message) {
    const auto encoded = EncodeHandover(message);
    return {encoded.begin(), encoded.end()};
}

TEST(HandoverMessage, EncodesMagicPortAndCodeLittleEndian) {
    const auto bytes = EncodeHandover({3, kHandOverRestart});
    // Port 3 is written as 3, 0, 0, 0 and the code follows it lowest byte first, twelve bytes in
    // all.
    const std::vector<uint8_t> expected = {'Z', 'H', 'O', '1', 3, 0, 0, 0, 0xA2, 0xFF, 0xFF, 0x7F};
    EXPECT_EQ(std::vector<uint8_t>(bytes.begin(), bytes.end()), expected);
}

TEST(HandoverMessage, RoundTripsEveryKindOfPortAndCode) {
    // Negative ports and the extreme 32-bit values must come back unchanged, so encoding and
    // decoding do not check the range.
    const HandoverMessage cases[] = {
        {1, kHandOverRelease},   {255, kHandOverTakeBack}, {-1, kHandOverRestart}, {-2, 0},
        {INT32_MIN, UINT32_MAX},
    };
    for (const auto& message : cases) {
        const auto bytes = EncodeHandover(message);
        const auto decoded = DecodeHandover(bytes);
        ASSERT_TRUE(decoded.has_value()) << message.port;
        EXPECT_EQ(*decoded, message);
    }
}

TEST(HandoverMessage, DecodeRefusesWrongMagicAndWrongLength) {
    auto bytes = Bytes({3, kHandOverRelease});
    // The fourth magic byte marks the format version, and any other version is refused outright.
    bytes[3] = '2'; // another format version
    EXPECT_FALSE(DecodeHandover(bytes).has_value());
    auto shortBytes = Bytes({3, kHandOverRelease});
    shortBytes.pop_back();
    EXPECT_FALSE(DecodeHandover(shortBytes).has_value());
    EXPECT_FALSE(DecodeHandover({}).has_value());
}

TEST(HandoverReader, JoinsMessagesSplitAtEveryPossibleByte) {
    auto stream = Bytes({4, kHandOverRelease});
    const auto second = Bytes({4, kHandOverTakeBack});
    stream.insert(stream.end(), second.begin(), second.end());
    // The cuts run from 0 to the full 24 bytes of two messages, so a split falls before, inside
    // and between the messages and at the end. Both halves must be accepted and must yield exactly
    // the two messages, in order.
    for (std::size_t cut = 0; cut <= stream.size(); ++cut) {
        HandoverReader reader;
        ASSERT_TRUE(reader.Feed(std::span(stream).first(cut)));
        ASSERT_TRUE(reader.Feed(std::span(stream).subspan(cut)));
        const auto a = reader.Next();
        const auto b = reader.Next();
        ASSERT_TRUE(a && b) << "cut at " << cut;
        EXPECT_EQ(a->code, kHandOverRelease);
        EXPECT_EQ(b->code, kHandOverTakeBack);
        EXPECT_FALSE(reader.Next().has_value());
    }
}

TEST(HandoverReader, ForeignBytesPoisonTheStreamAndLaterBytesAreIgnored) {
    HandoverReader reader;
    const std::vector<uint8_t> http = {'G', 'E', 'T', ' ', '/'};
    // Feed returns false once the stream holds bytes that cannot start a message, and poisoned
    // stays set from then on.
    EXPECT_FALSE(reader.Feed(http));
    EXPECT_TRUE(reader.poisoned());
    const auto good = Bytes({1, kHandOverRelease});
    // Once the reader is poisoned, even a valid message is refused, so no later bytes from that
    // stream are taken as messages.
    EXPECT_FALSE(reader.Feed(good));
    EXPECT_FALSE(reader.Next().has_value());
}

TEST(HandoverReader, WrongMagicAfterAGoodMessageKeepsTheGoodOne) {
    HandoverReader reader;
    auto stream = Bytes({2, kHandOverRelease});
    stream.push_back('X');
    // The whole message before the foreign byte stays queued, although Feed reports failure.
    EXPECT_FALSE(reader.Feed(stream));
    const auto first = reader.Next();
    ASSERT_TRUE(first.has_value());
    EXPECT_EQ(first->port, 2);
}

TEST(HandoverReader, AFloodBeyondThePendingLimitIsCutOff) {
    HandoverReader reader;
    std::vector<uint8_t> stream;
    // The loop builds kMaxPending + 1 messages, one more than the reader keeps. Feed then fails,
    // and exactly kMaxPending can still be taken.
    for (std::size_t i = 0; i <= HandoverReader::kMaxPending; ++i) {
        const auto bytes = Bytes({static_cast<int32_t>(i), kHandOverRelease});
        stream.insert(stream.end(), bytes.begin(), bytes.end());
    }
    EXPECT_FALSE(reader.Feed(stream));
    int taken = 0;
    while (reader.Next()) ++taken;
    EXPECT_EQ(taken, static_cast<int>(HandoverReader::kMaxPending));
}

TEST(HandoverCodeFromWord, KnowsTheThreeWordsExactly) {
    EXPECT_EQ(HandoverCodeFromWord("release"), kHandOverRelease);
    EXPECT_EQ(HandoverCodeFromWord("restart"), kHandOverRestart);
    EXPECT_EQ(HandoverCodeFromWord("takeback"), kHandOverTakeBack);
    // A word matches only in exact lower case, with no trimming and no other spelling.
    for (const char* word : {"Release", "take-back", "", "release ", "restart\n"})
        EXPECT_FALSE(HandoverCodeFromWord(word).has_value()) << word;
}

TEST(HandoverSocketPath, ChoosesOverrideThenRuntimeDirThenTmpWithUserId) {
    struct Case {
        HandoverEnvironment env;
        std::string expected;
    };
    // The order is the override as given, then the runtime folder with "/zavo-handover", then the
    // temporary folder with "/zavo-handover-" and the user id. When both folders are unset, "/tmp"
    // is used; a trailing slash on the folder is not doubled.
    const Case cases[] = {
        {{"/x/sock", "/run/user/1000", "/var/tmp", 1000}, "/x/sock"},
        {{std::nullopt, "/run/user/1000", "/var/tmp", 1000}, "/run/user/1000/zavo-handover"},
        {{std::nullopt, std::nullopt, "/var/tmp/", 1000}, "/var/tmp/zavo-handover-1000"},
        {{std::nullopt, std::nullopt, std::nullopt, 42}, "/tmp/zavo-handover-42"},
        // Relative folders would depend on the working directory: they are not used.
        {{std::nullopt, "run", "tmp", 7}, "/tmp/zavo-handover-7"},
    };
    for (const auto& c : cases) EXPECT_EQ(HandoverSocketPath(c.env), c.expected);
}

TEST(HandoverReplies, NonsensePortsAndCodesAreRefusedTheRestIsForTheWindow) {
    struct Case {
        HandoverMessage message;
        std::optional<HandoverReply> refused;
    };
    // Ports 1 to 255 pass, while 0, negative ports and 256 get BadPort. Any code other than the
    // three known ones gets UnknownCode, and nullopt means the message is left for the window to
    // answer.
    const Case cases[] = {
        {{1, kHandOverRelease}, std::nullopt},
        {{255, kHandOverTakeBack}, std::nullopt},
        {{7, kHandOverRestart}, std::nullopt},
        {{0, kHandOverRelease}, HandoverReply::BadPort},
        {{-1, kHandOverRelease}, HandoverReply::BadPort},
        {{256, kHandOverRelease}, HandoverReply::BadPort},
        {{INT32_MIN, kHandOverRelease}, HandoverReply::BadPort},
        {{7, 0}, HandoverReply::UnknownCode},
        {{7, 0x12345678}, HandoverReply::UnknownCode},
        {{7, kHandOverRelease + 2}, HandoverReply::UnknownCode},
    };
    for (const Case& c : cases)
        EXPECT_EQ(RefuseHandover(c.message), c.refused)
            << c.message.port << " " << std::hex << c.message.code;
}

TEST(HandoverReplies, RoundTripAndForeignBytes) {
    const HandoverReplyMessage reply{-3, static_cast<uint32_t>(HandoverReply::OtherPort)};
    const auto bytes = EncodeHandoverReply(reply);
    EXPECT_EQ(bytes[0], 'Z');
    // The third magic byte tells a reply ('A') from a message ('O'), so neither can be taken for
    // the other.
    EXPECT_EQ(bytes[2], 'A');
    EXPECT_EQ(DecodeHandoverReply(bytes), reply);
    auto wrong = bytes;
    wrong[2] = 'O'; // a message, not a reply
    EXPECT_FALSE(DecodeHandoverReply(wrong).has_value());
    // Eleven bytes, one short of a full reply, are refused.
    EXPECT_FALSE(DecodeHandoverReply(std::span(bytes.data(), 11)).has_value());
}

} // namespace
} // namespace zavo
