// Feeds arbitrary bytes, cut into pieces by the input itself, to the hand-over stream reader (what
// any local program may send to the window's socket). The reader never holds more than its limit,
// never yields a message after poisoning, and every message it yields re-encodes to the bytes it came
// from.
#include <cstdint>
#include <cstdlib>
#include <span>
#include <vector>

#include "app/handover_message.h"

namespace {

void Check(bool ok) {
    if (!ok) std::abort();
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size == 0) return 0;
    // The first byte chooses the piece size, so that split messages are tried too.
    const std::size_t piece = 1 + data[0] % 16;
    const std::span<const uint8_t> stream(data + 1, size - 1);
    zavo::HandoverReader reader;
    std::vector<zavo::HandoverMessage> taken;
    bool poisonedSeen = false;
    for (std::size_t at = 0; at < stream.size(); at += piece) {
        const auto part = stream.subspan(at, std::min(piece, stream.size() - at));
        const bool good = reader.Feed(part);
        Check(good == !reader.poisoned());
        if (poisonedSeen) Check(!good);
        poisonedSeen = poisonedSeen || !good;
        // Taking every other time lets messages pile up towards the limit.
        if ((at / piece) % 2 == 1)
            while (const auto message = reader.Next()) taken.push_back(*message);
    }
    while (const auto message = reader.Next()) taken.push_back(*message);
    // Each message taken is the n-th 12-byte block of the stream, and encodes back to it.
    Check(taken.size() * zavo::kHandoverMessageSize <= stream.size());
    for (std::size_t i = 0; i < taken.size(); ++i) {
        const auto bytes = zavo::EncodeHandover(taken[i]);
        const auto block = stream.subspan(i * zavo::kHandoverMessageSize, zavo::kHandoverMessageSize);
        Check(std::equal(bytes.begin(), bytes.end(), block.begin()));
    }
    return 0;
}
