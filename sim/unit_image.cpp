#include "sim/unit_image.h"

#include "link/check_word.h"

namespace zavo {

namespace {

// Bytes left out of the settings signature: the unit-maintained words and the reserved bytes 9..11
// (only the low bytes of Vdd and Vref; their high bytes take part).
constexpr bool SkippedBySignature(int offset) {
    switch (offset) {
    case 4:
    case 5:
    case 9:
    case 10:
    case 11:
    case 12:
    case 13:
    case 112:
    case 120:
        return true;
    default:
        return false;
    }
}
constexpr int kSignatureEnd = 122; // bytes 0..121

void SetWords(UnitImage& image, int offset, std::initializer_list<uint16_t> words) {
    for (uint16_t w : words) {
        SetImageWord(image, offset, w);
        offset += 2;
    }
}

} // namespace

UnitImage FreshUnitImage() {
    using namespace unit_field;
    UnitImage image{};
    SetImageWord(image, kHwCode, 24578);
    SetImageWord(image, kFormatKey, 1001);
    SetImageWord(image, kAirCalib, 256);
    image[14] = 1; // FuelType petrol
    SetImageWord(image, kAfrCoef, 1470);
    image[kOutMode] = 1;
    image[kOutMode + 1] = 0;
    SetWords(image, kOutAxis, {100, 116, 132, 148, 164, 180});
    SetWords(image, kOutAxis + 12, {650, 840, 920, 1010, 1180, 2100});
    SetWords(image, kOutVolt, {30, 1024, 2018, 3012, 4006, 5000});
    SetWords(image, kOutVolt + 12, {968, 961, 895, 263, 66, 30});
    SetWords(image, kOutInit, {2500, 1500});
    SetWords(image, kCorU, {0, 1000, 2000, 3000, 4000, 5000});
    for (int j = 0; j < kCurvePoints; ++j) image[static_cast<std::size_t>(kCorCor + j)] = 100;
    SetImageWord(image, 90, 802);               // CanId
    image[94] = 3;                              // CanSpeed 125 kBd
    SetWords(image, 96, {50, 90, 110, 200});    // LindSet
    SetWords(image, 104, {100, 120, 140, 180}); // AindSet
    SetImageWord(image, kVdd, kSimVdd);
    SetImageWord(image, kVref, kSimVref);
    // Block B is not used by this firmware: erased flash.
    for (int i = kBlockBStart; i < kBlockBEnd; ++i) image[static_cast<std::size_t>(i)] = 0xFF;
    UpdateCheckWords(image);
    return image;
}

void UpdateCheckWords(UnitImage& image) {
    using namespace unit_field;
    SetImageWord(image, kCheckA, CheckWordOver(image.data(), kBlockAEnd));
    SetImageWord(image, kCheckB, CheckWordOver(image.data() + kBlockBStart, kBlockBEnd - kBlockBStart));
}

uint16_t UnitSettingsSignature(const UnitImage& image) {
    uint16_t reg = kCheckWordStart;
    for (int i = 0; i < kSignatureEnd; ++i)
        if (!SkippedBySignature(i)) reg = CheckWordFeed(reg, image[static_cast<std::size_t>(i)]);
    return reg;
}

} // namespace zavo
