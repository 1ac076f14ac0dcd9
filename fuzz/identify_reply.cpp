// Feeds arbitrary bytes to what discovery reads from a probed port: the identify reply parser (both as
// a raw message and wrapped in a genuine reply envelope with any length word) and the older units'
// answer blocks. Nothing may be read outside the message, the name must stay short and printable.
#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <vector>

#include "link/frame.h"
#include "link/identify_reply.h"
#include "link/link_protocol.h"

namespace {

void CheckReply(const zavo::IdentifyReply& reply) {
    const std::size_t length = std::strlen(reply.name.data());
    if (length > static_cast<std::size_t>(zavo::kUnitNameMax)) std::abort();
    for (std::size_t i = 0; i < length; ++i) {
        const auto ch = static_cast<unsigned char>(reply.name[i]);
        if (ch < 0x20 || ch == 0x7F) std::abort(); // markup or control bytes on the status line
    }
    for (int word : {reply.word1, reply.word2, reply.word3})
        if (word < -1 || word > 0xFFFF) std::abort();
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, std::size_t size) {
    // Exactly `size` bytes on the heap, so that the sanitizer sees any read past the message.
    std::vector<uint8_t> raw(data, data + size);
    zavo::IdentifyReply reply;
    if (zavo::ParseIdentifyReply(raw.data(), static_cast<int>(raw.size()), reply)) CheckReply(reply);

    // The same bytes as the payload of a real reply; the first two bytes (if any) replace the length
    // word, so the envelope may claim more or less than it carries.
    std::vector<uint8_t> frame(zavo::kMaxFrameSize);
    const int payload = static_cast<int>(size > 2 ? std::min<std::size_t>(size - 2, zavo::kMaxPayload) : 0);
    const int built = zavo::BuildFrame(frame.data(), zavo::kBuildReply | zavo::kCmdIdentify, 0, payload,
                                       size > 2 ? data + 2 : nullptr);
    if (size >= 2) zavo::StoreWord(frame.data() + zavo::kOffLength, zavo::LoadWord(data));
    frame.resize(static_cast<std::size_t>(built));
    if (!zavo::ParseIdentifyReply(frame.data(), built, reply)) std::abort(); // it is a reply
    CheckReply(reply);
    (void)zavo::IsZavoName(reply.Name());

    for (int kind : {zavo::kKindBlocks100, zavo::kKindBlocks150, zavo::kKindBlocks300}) {
        const int code = zavo::OlderUnitCode(kind, raw.data(), static_cast<int>(raw.size()));
        if (code < -1 || code > 0xFFFF) std::abort();
        if (code >= 0 && zavo::OlderUnitName(code, zavo::DefaultDeviceFamilies()).empty()) std::abort();
    }
    return 0;
}
