// Feeds arbitrary text to the .ign reader. Whatever the text: no crash or overrun; a refused file leaves
// the image as it was; an accepted one changes only the fields a file can hold (never Vdd, Vref, the
// reserved bytes or the check words), gives the defaults where it holds nothing, and saving and reading
// the result again gives the same image.
#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "params/ign_reader.h"
#include "params/ign_writer.h"
#include "params/normalise.h"
#include "params/param_fields.h"

namespace {

void Check(bool ok) {
    if (!ok) std::abort();
}

zavo::ParamImage Patterned() {
    zavo::ParamImage image;
    for (std::size_t i = 0; i < zavo::kImageSize; ++i)
        image.SetByte(i, static_cast<uint8_t>(0x5A ^ (i * 31)));
    return image;
}

bool WrittenByNew(std::size_t at) {
    for (const zavo::ParamField& f : zavo::ParamFields()) {
        if (f.defaultRule != zavo::DefaultRule::Values) continue;
        const std::size_t first = f.offset;
        const std::size_t end = first + static_cast<std::size_t>(f.count * f.width());
        if (at >= first && at < end) return true;
    }
    return false;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    const zavo::ParamImage before = Patterned();
    zavo::ParamImage image = before;
    const zavo::IgnReadOutcome outcome = zavo::ReadIgnText(text, image);
    using zavo::IgnReadStatus;
    switch (outcome.status) {
    case IgnReadStatus::WrongVersion:
    case IgnReadStatus::ReadError:
        Check(image == before);
        return 0;
    case IgnReadStatus::NoKey:
    case IgnReadStatus::Loaded:
        break;
    }
    Check(outcome.status == IgnReadStatus::NoKey || outcome.version == 1000 || outcome.version == 1001);
    // Bytes that "New" does not write keep their values; every other byte was written by the defaults
    // and perhaps by the file.
    for (std::size_t at = 0; at < zavo::kImageSize; ++at)
        if (!WrittenByNew(at)) Check(image.Byte(at) == before.Byte(at));
    Check(zavo::FieldValue(image, zavo::FieldId::HwCode) == 24578);
    Check(zavo::FieldValue(image, zavo::FieldId::FormatKey) == 1001);

    // A save and a second read give the same image.
    zavo::Normalise(image);
    const std::string saved =
        zavo::FormatIgnText(image, zavo::IgnVersions{"fuzz", "Jan 01 2025", "00:00:00"});
    zavo::ParamImage again = before;
    Check(zavo::ReadIgnText(saved, again).status == IgnReadStatus::Loaded);
    Check(again == image);
    return 0;
}
