// zavo-cli's results go to standard output, which a script redirects into a file. When that stream
// cannot take them (a full disk, a closed pipe), the command has not done its work: it must not end
// with exit 0 as if the table or listing were written.
#include <gtest/gtest.h>

#include <sstream>
#include <streambuf>

#include "cli/cli.h"
#include "params/ign_writer.h"
#include "params/param_defaults.h"
#include "tests/params/temp_dir.h"

namespace zavo {
namespace {

using testing_support::TempDir;
using testing_support::WriteAll;

// A stream buffer that refuses every byte, as a file on a full disk does.
class FullDisk : public std::streambuf {
  protected:
    int_type overflow(int_type) override { return traits_type::eof(); }
    std::streamsize xsputn(const char*, std::streamsize) override { return 0; }
};

struct Case {
    std::vector<std::string> args; // "FILE" stands for a default parameter file
};

TEST(CliResultStream, AResultThatCannotBeWrittenIsAFailure) {
    TempDir dir;
    const std::string file = (dir / "default.ign").string();
    WriteAll(dir / "default.ign", FormatIgnText(DefaultImage(), BuildIgnVersions("not connected")));
    const Case cases[] = {
        {{"export", "FILE", "--output", "1"}},
        {{"export", "FILE", "--output", "2", "--points", "--format", "text"}},
        {{"show", "FILE"}},
        {{"show", "FILE", "--raw"}},
        {{"help", "--man"}},
        {{"help", "export"}},
        {{"--help"}},
        {{"--version"}},
    };
    for (const Case& c : cases) {
        std::vector<std::string> args = c.args;
        for (std::string& a : args)
            if (a == "FILE") a = file;
        FullDisk full;
        std::ostream out(&full);
        std::ostringstream err;
        const int code = cli::Run(args, out, err);
        EXPECT_EQ(code, 1) << args[0] << " " << args.back();
        EXPECT_NE(err.str().find("zavo-cli: standard output cannot be written"), std::string::npos)
            << err.str();
    }
}

TEST(CliResultStream, AWrittenResultStaysASuccess) {
    std::ostringstream out, err;
    EXPECT_EQ(cli::Run({"help", "export"}, out, err), 0);
    EXPECT_EQ(err.str(), "");
    EXPECT_FALSE(out.str().empty());
}

} // namespace
} // namespace zavo
