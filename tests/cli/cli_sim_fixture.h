#pragma once
// zavo-cli against zavo-sim over real pseudo-terminals: a fixture that starts the simulated unit (its
// device becomes COM40), runs the built zavo-cli with a fresh settings folder and collects its exit
// code, standard output and standard error.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

#include "../sim/sim_process.h"
#include "sim/memory_report.h"

namespace zavo::test {

namespace fs = std::filesystem;

struct CliResult {
    int exit = -1;
    std::string out;
    std::string err;
};

inline std::string Slurp(const fs::path& p) {
    std::ifstream in(p, std::ios::binary);
    std::ostringstream s;
    s << in.rdbuf();
    return s.str();
}

inline std::string Quote(const std::string& s) {
    std::string q = "'";
    for (char c : s) q += c == '\'' ? std::string("'\\''") : std::string(1, c);
    return q + "'";
}

class CliAgainstSim : public ::testing::Test {
  protected:
    void SetUp() override {
        static int counter = 0;
        dir = fs::temp_directory_path() /
              ("zavo-cli-e2e-" + std::to_string(::getpid()) + "-" + std::to_string(++counter));
        fs::remove_all(dir);
        fs::create_directories(dir);
    }
    void TearDown() override { fs::remove_all(dir); }

    // Starts the simulated unit; its device becomes COM40.
    void StartSim(std::vector<std::string> args) { ASSERT_TRUE(sim.Start(args)) << sim.ErrorText(); }

    CliResult Cli(const std::vector<std::string>& args) {
        std::string command =
            Quote(std::string(ZAVO_BIN_DIR) + "/zavo-cli") + " --config-dir " + Quote((dir / "cfg").string());
        if (!sim.path().empty()) command += " --port COM40=" + Quote(sim.path()) + " --com 40";
        for (const auto& a : args) command += " " + Quote(a);
        command +=
            " >" + Quote((dir / "out").string()) + " 2>" + Quote((dir / "err").string()) + " </dev/null";
        const int status = std::system(command.c_str());
        CliResult r;
        r.exit = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
        r.out = Slurp(dir / "out");
        r.err = Slurp(dir / "err");
        return r;
    }
    std::string Path(const std::string& name) const { return (dir / name).string(); }

    // Stops the simulated unit (started with "--memory-out", MemoryPath()) and reads what it held.
    std::optional<MemoryReport> StopAndReadMemory() {
        if (sim.Stop() != 0) return std::nullopt;
        return ParseMemoryReport(Slurp(MemoryPath()));
    }
    std::string MemoryPath() const { return Path("memory.txt"); }

    fs::path dir;
    SimProcess sim;
};

} // namespace zavo::test
