#pragma once
// Loads a raw parameter memory image (exactly 192 bytes) for the simulated unit to start with.
#include <cstdint>
#include <string>

#include "sim/unit_image.h"

namespace zavo {

enum class ImageFileError { None, CannotOpen, NotRegular, WrongSize };

struct ImageFileResult {
    UnitImage image{};
    ImageFileError error = ImageFileError::None;
    uintmax_t size = 0; // the file's size, for the message
};

ImageFileResult LoadUnitImage(const std::string& path);
std::string ImageFileErrorText(const std::string& path, const ImageFileResult& result);

} // namespace zavo
