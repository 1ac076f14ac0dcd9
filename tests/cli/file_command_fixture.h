#pragma once
// What the tests of the file commands (new, image, ign, show, diff, export) share: zavo-cli run
// in-process through cli::Run, and a fresh folder per test for the files they write and read.
#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

#include "cli/cli.h"
#include "params/param_image.h"
#include "tests/params/temp_dir.h"

namespace zavo::testing_support {

struct RunResult {
    int code;
    std::string out;
    std::string err;
};

inline RunResult RunCli(std::vector<std::string> args) {
    std::ostringstream out;
    std::ostringstream err;
    const int code = cli::Run(args, out, err);
    return {code, out.str(), err.str()};
}

// The 192 bytes of an image as a raw image file holds them.
inline std::string Bytes(const ParamImage& image) {
    return {reinterpret_cast<const char*>(image.data()), kImageSize};
}

class FileCommandFixture : public ::testing::Test {
  protected:
    std::string P(const std::string& name) const { return (dir / name).string(); }
    TempDir dir;
};

} // namespace zavo::testing_support
