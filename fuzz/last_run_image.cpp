// Feeds arbitrary bytes to the last-run image reader. Bytes it does not reach keep their values, the
// counts stay in range, and the written form of whatever was read reads back to the same bytes.
#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "settings/last_run_image.h"

namespace {

void Check(bool ok) {
    if (!ok) std::abort();
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    zavo::LastRunImage image;
    image.fill(0xA5);
    uint8_t reserved = 0x5A;
    const zavo::LastRunReadResult r = zavo::ParseLastRunImage(text, image, reserved);
    Check(r.imageValues >= 0 && r.imageValues <= static_cast<int>(zavo::kLastRunImageSize));
    Check(!r.reservedRead || r.imageValues == static_cast<int>(zavo::kLastRunImageSize));
    for (std::size_t i = static_cast<std::size_t>(r.imageValues); i < image.size(); ++i)
        Check(image[i] == 0xA5);
    if (!r.reservedRead) Check(reserved == 0x5A);

    const std::string written = zavo::FormatLastRunImage(image, reserved);
    zavo::LastRunImage back;
    back.fill(0);
    uint8_t backReserved = 0;
    const zavo::LastRunReadResult again = zavo::ParseLastRunImage(written, back, backReserved);
    Check(again.imageValues == static_cast<int>(zavo::kLastRunImageSize) && again.reservedRead);
    Check(back == image && backReserved == reserved);
    return 0;
}
