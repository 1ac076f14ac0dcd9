/*
 * Reads what a unit reports about itself, and builds the requests that ask for it. Frame-protocol
 * units answer with an identify reply, which is parsed into a name and up to three words. Older
 * units answer with a fixed block: the model code is taken from it and turned into a display name
 * through a family table. The request builder picks the frame form or the fixed-block form by
 * protocol kind.
 */
#include "link/identify_reply.h"

#include <algorithm>
#include <cstdio>

#include "link/frame.h"
#include "link/link_protocol.h"

namespace zavo {

bool ParseIdentifyReply(const uint8_t* message, int length, IdentifyReply& out) {
    // The reply is reset first, so a false return leaves every field at its default.
    out = IdentifyReply{};
    if (!message || length < kFrameOverhead) return false;
    if ((message[kOffType] & 0x0F) != kTypeReply) return false;
    if (LoadWord(message + kOffCommand) != kCmdIdentify) return false;
    // The payload as far as both the length word and the received bytes reach.
    const int payloadLength = std::min<int>(LoadWord(message + kOffLength), length - kFrameOverhead);
    const uint8_t* payload = message + kOffPayload;
    int nameEnd = 0;
    while (nameEnd < payloadLength && payload[nameEnd] != 0) ++nameEnd;
    // At most 31 characters are kept so that the NUL still fits, but the words always start after
    // the full name.
    const int kept = std::min(nameEnd, kUnitNameMax);
    for (int i = 0; i < kept; ++i) {
        const uint8_t ch = payload[i];
        out.name[static_cast<std::size_t>(i)] = (ch < 0x20 || ch == 0x7F) ? '?' : static_cast<char>(ch);
    }
    out.name[static_cast<std::size_t>(kept)] = '\0';
    int at = nameEnd + 1; // the words follow the NUL; without one there are none
    int* words[] = {&out.word1, &out.word2, &out.word3};
    for (int* word : words) {
        // A word is read only when both its bytes lie inside the payload. With payloadLength 8 and
        // a 3-byte name, words sit at offsets 4 and 6, and word3 keeps its default.
        if (at + 2 > payloadLength) break;
        *word = LoadWord(payload + at);
        at += 2;
    }
    return true;
}

bool IsZavoName(std::string_view name) {
    return name.substr(0, 4) == kUnitNamePrefix;
}

int BuildIdentifyRequest(uint8_t* out, int kind) {
    switch (kind) {
    case kKindCrcFrames:
        return BuildFrame(out, kCmdIdentify, 0, 0, nullptr);
    case kKindSumFrames:
        return BuildFrame(out, kBuildSumFrame | kCmdIdentify, 0, 0, nullptr);
    default:
        return BuildFixedBlockRequest(out, kind);
    }
}

std::span<const DeviceFamily> DefaultDeviceFamilies() {
    return {};
}

int OlderUnitCode(int kind, const uint8_t* block, int length) {
    const int size = FixedBlockSize(kind);
    if (size == 0 || !block || length < size || block[0] != kOlderUnitAnswer) return -1;
    switch (kind) {
    case kKindBlocks100:
        return block[100];
    case kKindBlocks150:
        return block[150];
    default:
        return (block[2] << 8) | block[3]; // big-endian, unlike everything else on the link
    }
}

std::string OlderUnitName(int code, std::span<const DeviceFamily> families) {
    char text[96];
    std::snprintf(text, sizeof text, "Marvolan (%i)", code);
    for (const DeviceFamily& family : families) {
        if (family.code == 0) break; // the table ends with code 0
        if (family.code == code && family.name)
            std::snprintf(text, sizeof text, "%.60s v%i", family.name, code);
    }
    return text;
}

} // namespace zavo
