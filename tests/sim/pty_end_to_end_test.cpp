// End to end: the built zavo-sim on a pseudo-terminal, reached through the tool's own port layer.
#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <thread>

#include "link/com_data.h"
#include "link/port_directory.h"
#include "sim_process.h"
#include "sim_test_util.h"
#include "temp_dir.h"

namespace zavo {
namespace {

using namespace test;
using namespace sim_command;
namespace fs = std::filesystem;

// The port number the tests open; Attach maps it to the simulator's device, so the tool's own port
// layer opens it by this number.
constexpr int kCom = 40;
// Wait for an answer that is expected; an expected silence is awaited only for kSilenceMs, which
// keeps the no-answer cases short.
constexpr int kAnswerTimeoutMs = 2000;
constexpr int kSilenceMs = 400; // the simulator answers within tens of milliseconds when it answers

class PtyEndToEnd : public ::testing::Test {
  protected:
    void Attach(const std::string& path) {
        // With system ports disabled only the override is visible, so port kCom reaches nothing
        // but the given path.
        directory.SetSystemPortsEnabled(false);
        directory.AddOverride(kCom, path);
    }

    // Sends `request` on `id` and collects messages for up to `waitMs` (returns at the first one).
    std::vector<std::vector<uint8_t>> Exchange(int id, const std::vector<uint8_t>& request, int waitMs) {
        EXPECT_EQ(com.Write(id, request.data(), static_cast<int>(request.size())), COMData::kWriteAll);
        std::vector<std::vector<uint8_t>> messages;
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(waitMs);
        // Sleeps 5 ms between polls and stops at the first poll that yields any message; every
        // message ready at that poll is drained, so several can come back together.
        while (messages.empty() && std::chrono::steady_clock::now() < deadline) {
            std::this_thread::sleep_for(std::chrono::milliseconds(5));
            com.Poll(++tick);
            std::vector<uint8_t> buffer(COMData::kMessageSize);
            int n = 0;
            while ((n = com.Read(id, buffer.data(), COMData::kMessageSize)) > 0)
                messages.emplace_back(buffer.begin(), buffer.begin() + n);
        }
        return messages;
    }

    std::vector<Frame> Ask(int id, const std::vector<uint8_t>& request, int waitMs = kAnswerTimeoutMs) {
        std::vector<Frame> frames;
        for (const auto& m : Exchange(id, request, waitMs)) frames.push_back(ToFrame(m));
        return frames;
    }

    PortDirectory directory;
    COMData com{directory};
    uint32_t tick = 0;
};

TEST_F(PtyEndToEnd, IdentifyReplyThroughThePortLayer) {
    SimProcess sim;
    ASSERT_TRUE(sim.Start({}));
    // rfind at position 0 checks that the path printed on the simulator's first line starts with
    // /dev/pts/.
    EXPECT_EQ(sim.path().rfind("/dev/pts/", 0), 0u) << sim.path();
    Attach(sim.path());
    const int id = com.Open(kCom, 57600, kKindCrcFrames);
    ASSERT_GT(id, 0) << "open failed: " << static_cast<int>(com.LastOpenFailure());
    const auto frames = Ask(id, Request(kIdentify, 0));
    ASSERT_EQ(frames.size(), 1u);
    EXPECT_TRUE(frames[0].isReply());
    EXPECT_EQ(frames[0].command, kIdentify);
    const auto& p = frames[0].payload;
    // The payload is a 9-byte name field followed by three 16-bit words; the string comparison
    // stops at the first zero byte, so the name is eight characters and a terminator.
    ASSERT_EQ(p.size(), 9u + 6u);
    EXPECT_EQ(std::string(reinterpret_cast<const char*>(p.data())), "ZAVO-SIM");
    EXPECT_EQ(LoadWord(&p[9]), 48);
    EXPECT_EQ(LoadWord(&p[11]), 24578);
    EXPECT_EQ(LoadWord(&p[13]), 1001);
    com.Close(id);
    EXPECT_EQ(sim.Stop(), 0);
}

TEST_F(PtyEndToEnd, WrongLineSpeedIsSilenceAndTheDeviceCanBeOpenedAgain) {
    SimProcess sim;
    // The name and version options change what identify reports, which tells this instance's
    // answers apart from the defaults.
    ASSERT_TRUE(sim.Start({"--name", "ZAVO-E2E", "--version", "1000"}));
    Attach(sim.path());
    // Three rounds of a wrong-speed open followed by a right-speed open show that closing a port
    // leaves the device ready to be opened again.
    for (int round = 0; round < 3; ++round) {
        // The simulator answers at 57600 here, so a port opened at 115200 must hear nothing back.
        const int fast = com.Open(kCom, 115200, kKindCrcFrames);
        ASSERT_GT(fast, 0);
        EXPECT_TRUE(Ask(fast, Request(kIdentify, 0), kSilenceMs).empty()) << "round " << round;
        com.Close(fast);
        const int right = com.Open(kCom, 57600, kKindCrcFrames);
        ASSERT_GT(right, 0);
        const auto frames = Ask(right, Request(kIdentify, 0));
        ASSERT_EQ(frames.size(), 1u) << "round " << round;
        EXPECT_EQ(std::string(reinterpret_cast<const char*>(frames[0].payload.data())), "ZAVO-E2E");
        EXPECT_EQ(LoadWord(&frames[0].payload[frames[0].payload.size() - 2]), 1000);
        com.Close(right);
    }
    EXPECT_EQ(sim.Stop(), 0);
}

TEST_F(PtyEndToEnd, OwnLineSpeedByOption) {
    struct Case {
        std::vector<std::string> args;
        int baud;
        int kind;
    };
    // A 302-byte buffer for the fixed-block request of the 3300 kind; the whole buffer is sent.
    std::vector<uint8_t> block(302);
    BuildFixedBlockRequest(block.data(), kKindBlocks300);
    const Case cases[] = {{{"--baud", "115200"}, 115200, kKindCrcFrames},
                          {{"--legacy", "3300"}, 115200, kKindBlocks300}};
    for (const auto& c : cases) {
        SimProcess sim;
        ASSERT_TRUE(sim.Start(c.args));
        // Each case has its own directory and port object and leaves the fixture's untouched.
        PortDirectory dir;
        dir.SetSystemPortsEnabled(false);
        dir.AddOverride(kCom, sim.path());
        COMData port(dir);
        const int id = port.Open(kCom, c.baud, c.kind);
        ASSERT_GT(id, 0);
        const auto request = c.kind == kKindBlocks300 ? block : Request(kIdentify, 0);
        ASSERT_EQ(port.Write(id, request.data(), static_cast<int>(request.size())), COMData::kWriteAll);
        bool answered = false;
        // Polls every 5 ms for up to kAnswerTimeoutMs / 5 = 400 rounds and stops as soon as the
        // port holds a message.
        for (int i = 0; i < kAnswerTimeoutMs / 5 && !answered; ++i) {
            std::this_thread::sleep_for(std::chrono::milliseconds(5));
            port.Poll(++tick);
            answered = port.HasMessage(id);
        }
        EXPECT_TRUE(answered) << c.args[0] << " " << c.args[1];
        port.Close(id);
        EXPECT_EQ(sim.Stop(), 0);
    }
}

TEST_F(PtyEndToEnd, RolesAndFaultsByOption) {
    struct Case {
        std::vector<std::string> args;
        int baud;
        const char* answers; // per identify request: 'R' reply, 'E' the request came back, '-' silence
    };
    // The echo plug answers at both 115200 and 9600; silent-after:1 answers once and then stays
    // silent, and drop:2 drops every second request.
    const Case cases[] = {
        {{"--echo"}, 115200, "EE"},
        {{"--echo"}, 9600, "EE"},
        {{"--fault", "silent-after:1"}, 57600, "R--"},
        {{"--fault", "drop:2"}, 57600, "R-R"},
        {{"--foreign", "OTHER-UNIT"}, 57600, "R"},
    };
    const auto request = Request(kIdentify, 0);
    for (const auto& c : cases) {
        SimProcess sim;
        ASSERT_TRUE(sim.Start(c.args));
        PortDirectory dir;
        dir.SetSystemPortsEnabled(false);
        dir.AddOverride(kCom, sim.path());
        COMData port(dir);
        const int id = port.Open(kCom, c.baud, kKindCrcFrames);
        ASSERT_GT(id, 0);
        std::string seen;
        for (std::size_t k = 0; k < std::string(c.answers).size(); ++k) {
            ASSERT_EQ(port.Write(id, request.data(), static_cast<int>(request.size())), COMData::kWriteAll);
            std::vector<uint8_t> message;
            // Only an expected answer gets the full timeout; an expected silence costs kSilenceMs
            // per request.
            const int waitMs = c.answers[k] == '-' ? kSilenceMs : kAnswerTimeoutMs;
            const auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(waitMs);
            while (message.empty() && std::chrono::steady_clock::now() < deadline) {
                std::this_thread::sleep_for(std::chrono::milliseconds(5));
                port.Poll(++tick);
                std::vector<uint8_t> buffer(COMData::kMessageSize);
                const int n = port.Read(id, buffer.data(), COMData::kMessageSize);
                if (n > 0) message.assign(buffer.begin(), buffer.begin() + n);
            }
            // Classifies the first message as none, a byte-for-byte copy of the request, a reply
            // frame, or anything else as '?', which no case expects.
            seen += message.empty() ? '-' : message == request ? 'E' : ToFrame(message).isReply() ? 'R' : '?';
            // The foreign role must also answer with its own name rather than the simulator's
            // default one.
            if (std::string(c.args[0]) == "--foreign" && !message.empty()) {
                EXPECT_EQ(std::string(reinterpret_cast<const char*>(ToFrame(message).payload.data())),
                          "OTHER-UNIT");
            }
        }
        EXPECT_EQ(seen, c.answers) << c.args[0] << " " << c.args.back();
        port.Close(id);
        EXPECT_EQ(sim.Stop(), 0);
    }
}

TEST_F(PtyEndToEnd, StartsFromAnImageFile) {
    TempDir dir;
    // A 192-byte image with two bytes set and the rest zero; reading three parameters from offset
    // 14 must return them unchanged, with the zero at 15 between them.
    std::string image(192, '\0');
    image[14] = 4; // diesel
    image[16] = static_cast<char>(0x3C);
    const std::string file = dir.Write("unit.bin", image);
    SimProcess sim;
    ASSERT_TRUE(sim.Start({"--image", file}));
    Attach(sim.path());
    const int id = com.Open(kCom, 57600, kKindCrcFrames);
    ASSERT_GT(id, 0);
    const auto frames = Ask(id, Request(kReadParams, 14, CountPayload(3)));
    ASSERT_EQ(frames.size(), 1u);
    EXPECT_EQ(frames[0].payload, (std::vector<uint8_t>{4, 0, 0x3C}));
    com.Close(id);
    EXPECT_EQ(sim.Stop(), 0);
}

TEST_F(PtyEndToEnd, LinkIsPlacedAndRemovedOnEitherStopSignal) {
    for (int signal : {SIGTERM, SIGINT}) {
        TempDir dir;
        const std::string link = dir / "zavo-unit";
        fs::create_symlink("/dev/pts/99999", link); // stale from an earlier run
        SimProcess sim;
        ASSERT_TRUE(sim.Start({"--link", link}));
        // --link replaces the stale link with one that points at the live device.
        EXPECT_EQ(fs::read_symlink(link), sim.path());
        Attach(link); // the tool opens the fixed name
        const int id = com.Open(kCom, 57600, kKindCrcFrames);
        ASSERT_GT(id, 0);
        EXPECT_EQ(Ask(id, Request(kIdentify, 0)).size(), 1u);
        com.Close(id);
        EXPECT_EQ(sim.Stop(signal), 0) << signal;
        // symlink_status looks at the link itself, so even a dangling link would count as present;
        // both signals must remove it.
        EXPECT_FALSE(fs::exists(fs::symlink_status(link))) << signal;
    }
}

TEST_F(PtyEndToEnd, RefusedStartsSayWhyAndTouchNothing) {
    TempDir dir;
    const std::string shortImage = dir.Write("short.bin", std::string(100, 'x'));
    const std::string precious = dir.Write("precious.txt", "keep");
    struct Case {
        std::vector<std::string> args;
        int exitCode;
        const char* inMessage;
    };
    // A short image, a missing file, a drop fault of zero and an unsupported speed each exit with
    // code 2; a --link path that is a regular file exits with code 1.
    const Case cases[] = {
        {{"--image", shortImage}, 2, "this file has 100"},
        {{"--image", dir / "missing.bin"}, 2, "cannot open"},
        {{"--fault", "drop:0"}, 2, "drop:0"},
        {{"--baud", "1234"}, 2, "1234"},
        {{"--link", precious}, 1, "not a symlink"},
    };
    for (const auto& c : cases) {
        SimProcess sim;
        // Start fails because the program's output closes before any device line; Wait then
        // collects the exit code, and ErrorText the reason.
        EXPECT_FALSE(sim.Start(c.args)) << c.args[0];
        EXPECT_EQ(sim.Wait(), c.exitCode) << c.args[0];
        const std::string text = sim.ErrorText();
        EXPECT_NE(text.find(c.inMessage), std::string::npos) << c.args[0] << ": " << text;
    }
    // The refused --link run must have left the regular file's contents as they were.
    std::ifstream in(precious);
    std::stringstream s;
    s << in.rdbuf();
    EXPECT_EQ(s.str(), "keep");
}

TEST_F(PtyEndToEnd, HelpListsTheOptions) {
    SimProcess sim;
    ASSERT_TRUE(sim.Start({"--help"})); // the first line of the usage text
    // Start returned true because the usage line took the place of the device path, and path() now
    // holds that line.
    EXPECT_EQ(sim.path().rfind("usage: zavo-sim", 0), 0u);
    EXPECT_EQ(sim.Wait(), 0);
}

} // namespace
} // namespace zavo
