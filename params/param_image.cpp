/*
 * Builds a ParamImage by copying exactly kImageSize bytes; the span's fixed extent guarantees that
 * length.
 */
#include "params/param_image.h"

#include <algorithm>

namespace zavo {

ParamImage ParamImage::FromBytes(std::span<const uint8_t, kImageSize> bytes) {
    ParamImage image;
    std::copy(bytes.begin(), bytes.end(), image.bytes_.begin());
    return image;
}

} // namespace zavo
