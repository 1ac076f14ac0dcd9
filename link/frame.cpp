/*
 * Builds outgoing frames: the preamble, a type byte chosen from the build bits above the 16-bit
 * command, the little-endian command, value and length words, the payload, and a closing check
 * word. CRC frames take their check from CheckWordOver over header and payload; sum frames take a
 * complement that brings the word sum of the whole frame to 0xFFFF. Also builds the fixed-size
 * request blocks of the older protocol.
 */
#include "link/frame.h"

#include <algorithm>
#include <cstring>

#include "link/check_word.h"

namespace zavo {

int BuildFrame(uint8_t* out, uint32_t command, uint16_t value, int length, const uint8_t* payload) {
    // Lengths are clamped to 0..512, so a negative length builds an empty payload.
    length = std::clamp(length, 0, kMaxPayload);
    std::memcpy(out, kFramePreamble, kFramePreambleSize);
    const bool sum = (command & kBuildSumFrame) != 0;
    uint8_t type = sum ? kTypeSum : kTypeCrc;
    // Reply wins over acknowledge; with neither bit set the frame is a request.
    if (command & kBuildReply)
        type |= kTypeReply;
    else if (command & kBuildAcknowledge)
        type |= kTypeAcknowledge;
    else
        type |= kTypeRequest;
    out[kOffType] = type;
    StoreWord(out + kOffCommand, static_cast<uint16_t>(command & 0xFFFF));
    StoreWord(out + kOffValue, value);
    StoreWord(out + kOffLength, static_cast<uint16_t>(length));
    if (length > 0 && payload) std::memcpy(out + kOffPayload, payload, static_cast<std::size_t>(length));
    // A null payload with a nonzero length sends zeros.
    if (length > 0 && !payload) std::memset(out + kOffPayload, 0, static_cast<std::size_t>(length));
    const int checked = kFrameHeaderSize + length;
    if (!sum) {
        StoreWord(out + checked, CheckWordOver(out, static_cast<std::size_t>(checked)));
        return checked + 2;
    }
    // Sum frame: the little-endian words of the whole frame, check included, add up to 0xFFFF.
    uint16_t s = 0;
    // Even offsets are low bytes and odd offsets high bytes, so the 14-byte header forms seven
    // words.
    for (int i = 0; i < checked; ++i) s = static_cast<uint16_t>(s + ((i & 1) ? (out[i] << 8) : out[i]));
    const uint16_t c = static_cast<uint16_t>(~s);
    // With an even length the check falls on a word boundary: s=0x1234 gives c=0xEDCB, stored CB
    // ED, and 0x1234+0xEDCB=0xFFFF.
    if ((length & 1) == 0) {
        out[checked] = static_cast<uint8_t>(c & 0xFF);
        out[checked + 1] = static_cast<uint8_t>(c >> 8);
    } else {
        // The odd last payload byte began a word as its low byte: the check continues it high byte first.
        out[checked] = static_cast<uint8_t>(c >> 8);
        out[checked + 1] = static_cast<uint8_t>(c & 0xFF);
    }
    return checked + 2;
}

int BuildFixedBlockRequest(uint8_t* out, int kind) {
    const int size = FixedBlockSize(kind);
    if (size == 0) return 0;
    out[0] = 0x30;
    // For Blocks100 the size is 102: one start byte, 100 zeros, one end byte.
    std::memset(out + 1, 0, static_cast<std::size_t>(size - 2));
    out[size - 1] = 0xCF;
    return size;
}

} // namespace zavo
