// The port layer used from two threads at once, as the link thread and the UI thread do: polling,
// reading and writing on one side, writing and closing on the other. Run under ThreadSanitizer in CI.
#include <gtest/gtest.h>

#include <atomic>
#include <memory>
#include <thread>
#include <vector>

#include "link/com_data.h"
#include "link/frame.h"
#include "link/memory_port.h"
#include "link/port_directory.h"

namespace zavo {
namespace {

TEST(ComDataThreads, WritesFromTwoThreadsNeverInterleaveAndCloseIsSafe) {
    PortDirectory directory;
    directory.SetSystemPortsEnabled(false);
    auto line = std::make_shared<MemoryLine>();
    directory.AddVirtual(1, "mem", [line](int baud, OpenFailure&) {
        return std::unique_ptr<SerialPort>(new MemoryPort(line, baud));
    });
    COMData com(directory);
    const int id = com.Open(1, 57600, kKindCrcFrames);
    ASSERT_GT(id, 0);

    uint8_t linkFrame[kMaxFrameSize];
    uint8_t uiFrame[kMaxFrameSize];
    std::vector<uint8_t> payload(100, 0x11);
    const int linkSize = BuildFrame(linkFrame, 0x1111, 1, 100, payload.data());
    std::fill(payload.begin(), payload.end(), 0x22);
    const int uiSize = BuildFrame(uiFrame, 0x2222, 2, 100, payload.data());

    std::atomic<bool> stop{false};
    std::atomic<int> linkWrites{0};
    std::thread linkThread([&] {
        uint32_t tick = 0;
        uint8_t buf[COMData::kMessageSize];
        while (!stop.load()) {
            com.Poll(++tick);
            com.Read(id, buf, sizeof buf);
            if (com.Write(id, linkFrame, linkSize) == COMData::kWriteAll) linkWrites.fetch_add(1);
            if (com.Write(id, linkFrame, linkSize) == COMData::kWriteNotOpen) break;
        }
    });
    int uiWrites = 0;
    for (int i = 0; i < 200; ++i) {
        line->PeerSend(uiFrame, uiSize); // some traffic to receive as well
        if (com.Write(id, uiFrame, uiSize) == COMData::kWriteAll) ++uiWrites;
    }
    com.Close(id); // from this thread, while the other may be writing
    stop.store(true);
    linkThread.join();

    // Every frame on the wire is whole: the written stream is a sequence of complete frames.
    const auto written = line->TakeWritten();
    std::size_t pos = 0;
    int frames = 0;
    while (pos < written.size()) {
        ASSERT_LE(pos + static_cast<std::size_t>(linkSize), written.size());
        const bool isLink =
            std::equal(linkFrame, linkFrame + linkSize, written.begin() + static_cast<long>(pos));
        const bool isUi = std::equal(uiFrame, uiFrame + uiSize, written.begin() + static_cast<long>(pos));
        ASSERT_TRUE(isLink || isUi) << "mixed bytes at offset " << pos;
        pos += static_cast<std::size_t>(linkSize);
        ++frames;
    }
    EXPECT_GE(frames, uiWrites);
    EXPECT_EQ(uiWrites, 200);
    EXPECT_FALSE(line->isOpen());
}

} // namespace
} // namespace zavo
