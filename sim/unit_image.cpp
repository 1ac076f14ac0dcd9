#include "sim/unit_image.h"

#include <algorithm>

#include "params/check_words.h"
#include "params/param_defaults.h"

namespace zavo {

namespace {

ParamImage AsParamImage(const UnitImage& image) {
    return ParamImage::FromBytes(image);
}

UnitImage AsUnitImage(const ParamImage& image) {
    UnitImage out{};
    std::copy(image.Bytes().begin(), image.Bytes().end(), out.begin());
    return out;
}

} // namespace

UnitImage FreshUnitImage() {
    using namespace unit_field;
    // The maker loads the tool's defaults; the calibration is the unit's own.
    ParamImage image = DefaultImage();
    image.SetWord(kVdd, kSimVdd);
    image.SetWord(kVref, kSimVref);
    // Block B is not used by this firmware: erased flash.
    for (int i = kBlockBStart; i < kBlockBEnd; ++i) image.SetByte(static_cast<std::size_t>(i), 0xFF);
    zavo::UpdateCheckWords(image);
    return AsUnitImage(image);
}

void UpdateCheckWords(UnitImage& image) {
    ParamImage p = AsParamImage(image);
    zavo::UpdateCheckWords(p);
    image = AsUnitImage(p);
}

uint16_t UnitSettingsSignature(const UnitImage& image) {
    return SettingsSignature(AsParamImage(image));
}

} // namespace zavo
