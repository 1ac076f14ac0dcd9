/*
 * Loads a parameter image for the simulator. LoadUnitImage checks the path with filesystem::status
 * before opening, so a missing path and a non-regular file get distinct errors. It then reads at
 * most one byte past the image size and accepts only an exact fit. ImageFileErrorText turns each
 * error into a message naming the path.
 */
#include "sim/image_file.h"

#include <filesystem>
#include <fstream>

namespace zavo {

ImageFileResult LoadUnitImage(const std::string& path) {
    namespace fs = std::filesystem;
    ImageFileResult result;
    std::error_code ec;
    const fs::file_status status = fs::status(path, ec);
    if (ec || !fs::exists(status)) {
        result.error = ImageFileError::CannotOpen;
        return result;
    }
    if (!fs::is_regular_file(status)) {
        result.error = ImageFileError::NotRegular;
        return result;
    }
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        result.error = ImageFileError::CannotOpen;
        return result;
    }
    // Read one byte more than an image holds, so a longer file is told apart without reading it all.
    char buffer[kUnitMemorySize + 1];
    in.read(buffer, sizeof buffer);
    // A short file gives got below kUnitMemorySize. A longer one gives kUnitMemorySize + 1. Both
    // count as WrongSize.
    const auto got = static_cast<std::size_t>(in.gcount());
    if (got != kUnitMemorySize) {
        result.error = ImageFileError::WrongSize;
        // The true size is queried separately because the read stops one byte past the image. If
        // that query fails, the number of bytes read is reported instead.
        const uintmax_t size = fs::file_size(path, ec);
        result.size = ec ? got : size;
        return result;
    }
    for (std::size_t i = 0; i < kUnitMemorySize; ++i) result.image[i] = static_cast<uint8_t>(buffer[i]);
    result.size = kUnitMemorySize;
    return result;
}

std::string ImageFileErrorText(const std::string& path, const ImageFileResult& result) {
    switch (result.error) {
    case ImageFileError::None:
        return {};
    case ImageFileError::CannotOpen:
        return path + ": cannot open the image file";
    case ImageFileError::NotRegular:
        return path + ": not a regular file";
    case ImageFileError::WrongSize:
        return path + ": a parameter image has exactly " + std::to_string(kUnitMemorySize) +
               " bytes, this file has " + std::to_string(result.size);
    }
    return {};
}

} // namespace zavo
