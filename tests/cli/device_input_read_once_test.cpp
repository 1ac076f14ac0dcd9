// program and verify judge their FILE.ign or IMAGE.bin before the unit is asked, and what they then write
// or compare is what was judged: the file is read once. A file changed or removed while the command
// looks for the unit changes nothing.
#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

#include "cli/cli.h"
#include "tests/cli/file_command_fixture.h"
#include "tests/params/temp_dir.h"

namespace zavo::testing_support {
namespace {

// An error stream that runs `hook` once, as soon as `marker` has been written to it: the moment a
// command reports the unit's connection lies after its input was judged and before the unit is asked.
class HookedStream : public std::stringbuf {
  public:
    HookedStream(std::string marker, std::function<void()> hook)
        : marker_(std::move(marker)), hook_(std::move(hook)) {}

  protected:
    int sync() override {
        if (hook_ && str().find(marker_) != std::string::npos) std::exchange(hook_, nullptr)();
        return 0;
    }
    std::streamsize xsputn(const char* s, std::streamsize n) override {
        const std::streamsize written = std::stringbuf::xsputn(s, n);
        sync();
        return written;
    }
    int_type overflow(int_type c) override {
        const int_type written = std::stringbuf::overflow(c);
        sync();
        return written;
    }

  private:
    std::string marker_;
    std::function<void()> hook_;
};

TEST(DeviceInput, WhatWasJudgedIsWhatTheUnitIsGivenEvenWhenTheFileChangesMeanwhile) {
    TempDir dir;
    const std::string set = (dir / "set.ign").string();
    const std::string image = (dir / "set.bin").string();
    const std::string cfg = (dir / "cfg").string();
    const std::vector<std::string> global = {"--config-dir", cfg, "--demo", "--language", "en"};
    const auto withGlobal = [&](std::vector<std::string> args) {
        args.insert(args.begin(), global.begin(), global.end());
        return args;
    };
    struct Case {
        const char* what;
        std::vector<std::string> args;
        std::function<void()> meanwhile; // while the unit is looked for
    };
    const auto otherRatio = [&] {
        // The same set with another stoichiometric ratio: it would differ from the unit.
        std::string text = ReadAll(set);
        const auto at = text.find("1470");
        ASSERT_NE(at, std::string::npos);
        text.replace(at, 4, "1480");
        WriteAll(set, text);
    };
    const Case cases[] = {
        {"verify, the file edited", {"verify", set}, otherRatio},
        {"program, the file removed", {"program", set}, [&] { std::filesystem::remove(set); }},
        {"program, the image removed", {"program", image}, [&] { std::filesystem::remove(image); }},
    };
    for (const Case& c : cases) {
        // The unit's own settings, as the files to verify and program.
        ASSERT_EQ(RunCli(withGlobal({"read", "-o", set, "--image", image})).code, 0) << c.what;
        std::ostringstream out;
        bool changed = false;
        HookedStream errBuffer("[1] ZAVO connected", [&] {
            c.meanwhile();
            changed = true;
        });
        std::ostream err(&errBuffer);
        const int code = cli::Run(withGlobal(c.args), out, err);
        EXPECT_TRUE(changed) << c.what;
        EXPECT_EQ(code, 0) << c.what << "\n" << errBuffer.str() << out.str();
    }
}

} // namespace
} // namespace zavo::testing_support
