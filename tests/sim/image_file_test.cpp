// Loading a raw parameter memory image for the simulated unit: only exactly 192 bytes are taken.
#include <gtest/gtest.h>

#include "sim/image_file.h"
#include "temp_dir.h"

namespace zavo {
namespace {

TEST(SimImageFile, TakesExactly192Bytes) {
    test::TempDir dir;
    std::string content(192, '\0');
    // The char cast wraps i*7 modulo 256. For example, i = 40 gives 280, stored as 24. The loaded
    // image must hold the same bytes when compared as uint8_t.
    for (std::size_t i = 0; i < content.size(); ++i) content[i] = static_cast<char>(i * 7);
    const auto result = LoadUnitImage(dir.Write("good.bin", content));
    ASSERT_EQ(result.error, ImageFileError::None);
    for (std::size_t i = 0; i < content.size(); ++i)
        EXPECT_EQ(result.image[i], static_cast<uint8_t>(i * 7)) << i;
}

TEST(SimImageFile, RefusesWithAClearMessage) {
    test::TempDir dir;
    struct Case {
        const char* what;
        std::string path;
        ImageFileError error;
        const char* inMessage;
    };
    // Every size other than 192 yields WrongSize, with the actual count in the message. A text
    // file is refused on its size alone. A missing path yields CannotOpen and a directory yields
    // NotRegular.
    const Case cases[] = {
        {"empty", dir.Write("empty.bin", ""), ImageFileError::WrongSize, "this file has 0"},
        {"one short", dir.Write("short.bin", std::string(191, 'x')), ImageFileError::WrongSize,
         "this file has 191"},
        {"one long", dir.Write("long.bin", std::string(193, 'x')), ImageFileError::WrongSize,
         "this file has 193"},
        {"text file", dir.Write("text.ign", "FuelType=1\nAfrCoef=14.70\n"), ImageFileError::WrongSize,
         "exactly 192 bytes"},
        {"large", dir.Write("large.bin", std::string(100000, 'x')), ImageFileError::WrongSize,
         "this file has 100000"},
        {"missing", dir / "nothing.bin", ImageFileError::CannotOpen, "cannot open"},
        {"a folder", dir.path(), ImageFileError::NotRegular, "not a regular file"},
    };
    for (const auto& c : cases) {
        const auto result = LoadUnitImage(c.path);
        EXPECT_EQ(result.error, c.error) << c.what;
        const std::string message = ImageFileErrorText(c.path, result);
        EXPECT_NE(message.find(c.inMessage), std::string::npos) << c.what << ": " << message;
        // rfind with position 0 finds only a match at the very start, so this checks that the
        // message begins with the path.
        EXPECT_EQ(message.rfind(c.path, 0), 0u) << "the message names the file: " << message;
    }
}

} // namespace
} // namespace zavo
