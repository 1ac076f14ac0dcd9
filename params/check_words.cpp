/*
 * Computes the block check words and the settings signature with the shared check-word routines.
 * Neither block range covers its own check-word offset or the other's, so writing CheckA does not
 * change CheckB's input.
 */
#include "params/check_words.h"

#include "link/check_word.h"

namespace zavo {

uint16_t ImageCheckWord(std::span<const uint8_t> bytes) {
    return CheckWordOver(bytes.data(), bytes.size());
}

uint16_t CheckA(const ParamImage& image) {
    return ImageCheckWord(image.Bytes().subspan(kBlockAFirst, kBlockASize));
}

uint16_t CheckB(const ParamImage& image) {
    return ImageCheckWord(image.Bytes().subspan(kBlockBFirst, kBlockBSize));
}

void UpdateCheckWords(ParamImage& image) {
    image.SetWord(kCheckAOffset, CheckA(image));
    image.SetWord(kCheckBOffset, CheckB(image));
}

namespace {

constexpr bool SkippedBySignature(std::size_t offset) {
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

} // namespace

uint16_t SettingsSignature(const ParamImage& image) {
    // Same start value and feed as the block words, but offsets 4, 5, 9 to 13, 112 and 120 never
    // enter the register.
    uint16_t reg = kCheckWordStart;
    for (std::size_t i = 0; i < kSignatureEnd; ++i)
        if (!SkippedBySignature(i)) reg = CheckWordFeed(reg, image.Byte(i));
    return reg;
}

} // namespace zavo
