// The port layer over in-memory lines: slots, ids, the shared queue, close and enumeration.
#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <vector>

#include "link/com_data.h"
#include "link/frame.h"
#include "link/memory_port.h"
#include "link/port_directory.h"

namespace zavo {
namespace {

// Builds the frame in a buffer of kMaxFrameSize bytes, then shrinks it to the length BuildFrame
// returns, so the vector holds exactly one frame.
std::vector<uint8_t> Frame(uint16_t command, uint16_t value, std::vector<uint8_t> payload = {}) {
    std::vector<uint8_t> f(kMaxFrameSize);
    f.resize(static_cast<std::size_t>(
        BuildFrame(f.data(), command, value, static_cast<int>(payload.size()), payload.data())));
    return f;
}

class ComDataTest : public ::testing::Test {
  protected:
    ComDataTest() {
        // With system ports off, only the six virtual lines numbered 1 to 6 exist. Open and
        // enumeration results then do not depend on the host's devices.
        directory.SetSystemPortsEnabled(false);
        for (int n = 1; n <= 6; ++n) AddLine(n);
    }
    // The MemoryLine is shared by the map and the factory, so each Open gets a new MemoryPort over
    // the same line. The test can still check the line after COMData has closed its port.
    void AddLine(int n) {
        auto line = std::make_shared<MemoryLine>();
        lines[n] = line;
        directory.AddVirtual(n, "mem" + std::to_string(n), [line](int baud, OpenFailure&) {
            return std::unique_ptr<SerialPort>(new MemoryPort(line, baud));
        });
    }
    // Takes the next message for id and returns its command word. It returns 0 when Read gave
    // fewer bytes than a frame header, which covers both an empty queue (0) and an unknown id
    // (-1).
    uint16_t CommandOf(int id) {
        uint8_t buf[COMData::kMessageSize];
        const int n = com.Read(id, buf, sizeof buf);
        return n >= kFrameHeaderSize ? LoadWord(buf + kOffCommand) : 0;
    }

    PortDirectory directory;
    std::map<int, std::shared_ptr<MemoryLine>> lines;
    COMData com{directory};
};

TEST_F(ComDataTest, OpenHandsOutFreshIdsAndRefusesAFifthPort) {
    const int a = com.Open(1, 57600, kKindCrcFrames);
    const int b = com.Open(2, 115200, kKindSumFrames);
    const int c = com.Open(3, 57600, kKindBlocks100);
    const int d = com.Open(4, 57600, kKindCrcFrames);
    EXPECT_EQ(std::vector<int>({a, b, c, d}), std::vector<int>({1, 2, 3, 4}));
    // At most four ports are open at once. The fifth Open returns -1 before the device factory is
    // called.
    EXPECT_EQ(com.Open(5, 57600, kKindCrcFrames), -1);
    EXPECT_FALSE(lines[5]->isOpen()); // the fifth device was never touched
    com.Close(b);
    // Closing b freed a slot, but the new id is 5, not b's id 2.
    const int e = com.Open(5, 57600, kKindCrcFrames);
    EXPECT_EQ(e, 5); // ids are never reused
    const auto q = com.Query(e);
    EXPECT_TRUE(q.found);
    EXPECT_EQ(q.port, 5);
    EXPECT_EQ(q.baud, 57600);
    EXPECT_EQ(q.kind, kKindCrcFrames);
    EXPECT_FALSE(com.Query(b).found);
    EXPECT_EQ(lines[2]->isOpen(), false);
    EXPECT_EQ(lines[1]->baud(), 57600);
}

TEST_F(ComDataTest, OpenOfAnAbsentPortFails) {
    EXPECT_EQ(com.Open(42, 57600, kKindCrcFrames), -1);
    EXPECT_EQ(com.LastOpenFailure(), OpenFailure::NoSuchPort);
    EXPECT_EQ(com.OpenCount(), 0);
}

TEST_F(ComDataTest, MessagesOfEachPortComeOutInOrderByLinkId) {
    const int a = com.Open(1, 57600, kKindCrcFrames);
    const int b = com.Open(2, 57600, kKindCrcFrames);
    lines[1]->PeerSend(Frame(0x0A01, 0));
    lines[2]->PeerSend(Frame(0x0B01, 0));
    lines[1]->PeerSend(Frame(0x0A02, 0));
    EXPECT_EQ(com.Poll(1), 3);
    EXPECT_TRUE(com.HasMessage(b));
    // Read by id takes that port's oldest message from the shared queue, skipping the messages of
    // other ports.
    EXPECT_EQ(CommandOf(b), 0x0B01);
    EXPECT_FALSE(com.HasMessage(b));
    EXPECT_EQ(CommandOf(a), 0x0A01);
    EXPECT_EQ(CommandOf(a), 0x0A02);
    EXPECT_EQ(com.Read(a, nullptr, 0), 0);
}

TEST_F(ComDataTest, ReadCopiesAtMostTheMaximum) {
    const int a = com.Open(1, 57600, kKindCrcFrames);
    lines[1]->PeerSend(Frame(0x0A01, 0, {1, 2, 3, 4}));
    lines[1]->PeerSend(Frame(0x0A02, 0));
    com.Poll(1);
    uint8_t small[10] = {};
    // Only 10 bytes fit, yet the whole first message is taken. The 16 that follows is the length
    // of the second, payload-free frame, and the third Read finds nothing.
    EXPECT_EQ(com.Read(a, small, 10), 10);
    EXPECT_EQ(com.Read(a, nullptr, 0), 16); // no buffer: the message is taken and its length told
    EXPECT_EQ(com.Read(a, small, 10), 0);
}

TEST_F(ComDataTest, CloseDiscardsOnlyThatPortsMessages) {
    const int a = com.Open(1, 57600, kKindCrcFrames);
    const int b = com.Open(2, 57600, kKindCrcFrames);
    const int c = com.Open(3, 57600, kKindCrcFrames);
    lines[1]->PeerSend(Frame(0x0A01, 0));
    lines[2]->PeerSend(Frame(0x0B01, 0));
    lines[3]->PeerSend(Frame(0x0C01, 0));
    lines[1]->PeerSend(Frame(0x0A02, 0));
    com.Poll(1);
    // Close removes b's one queued message and keeps the other three, in their order. Read on the
    // closed id gives -1, unlike 0 for an open port with nothing queued.
    com.Close(b);
    EXPECT_FALSE(com.HasMessage(b));
    EXPECT_EQ(com.Read(b, nullptr, 0), -1);
    EXPECT_EQ(com.QueueCount(), 3);
    EXPECT_EQ(CommandOf(a), 0x0A01);
    EXPECT_EQ(CommandOf(a), 0x0A02);
    EXPECT_EQ(CommandOf(c), 0x0C01);
    // The slot of c moved down; it still receives.
    lines[3]->PeerSend(Frame(0x0C02, 0));
    com.Poll(2);
    EXPECT_EQ(CommandOf(c), 0x0C02);
    // A repeated Close and a Close of an id never handed out both change nothing; a and c stay
    // open.
    com.Close(b); // closing again: nothing
    com.Close(999);
    EXPECT_EQ(com.OpenCount(), 2);
}

TEST_F(ComDataTest, TheFiftyFirstMessageIsLost) {
    const int a = com.Open(1, 57600, kKindCrcFrames);
    // The queue holds 50 messages. Poll drops the 51st frame instead of replacing an older one, so
    // the reads below see 0x1000 to 0x1031 in order.
    for (int i = 0; i < 51; ++i) lines[1]->PeerSend(Frame(static_cast<uint16_t>(0x1000 + i), 0));
    EXPECT_EQ(com.Poll(1), 50);
    EXPECT_EQ(com.QueueCount(), 50);
    for (int i = 0; i < 50; ++i) ASSERT_EQ(CommandOf(a), 0x1000 + i);
    EXPECT_EQ(com.Read(a, nullptr, 0), 0);
    // Room again: new messages queue.
    lines[1]->PeerSend(Frame(0x2000, 0));
    EXPECT_EQ(com.Poll(2), 1);
}

TEST_F(ComDataTest, SilenceOverTwentyTicksDropsAPartialFrame) {
    const int a = com.Open(1, 57600, kKindCrcFrames);
    const auto frame = Frame(0x7030, 0, {0x40, 0});
    // The frame is split after 9 bytes, so the first Poll holds a partial frame.
    lines[1]->PeerSend(std::vector<uint8_t>(frame.begin(), frame.begin() + 9));
    com.Poll(10);
    // 19 ticks since the first part arrived at tick 10.
    com.Poll(29);
    lines[1]->PeerSend(std::vector<uint8_t>(frame.begin() + 9, frame.end()));
    EXPECT_EQ(com.Poll(30), 1); // 20 ticks after the last bytes: still inside the limit
    EXPECT_EQ(CommandOf(a), 0x7030);

    lines[1]->PeerSend(std::vector<uint8_t>(frame.begin(), frame.begin() + 9));
    com.Poll(40);
    // The partial frame from tick 40 is dropped 21 ticks later. The rest, sent next, cannot form a
    // frame on its own, so Poll(62) finds none.
    com.Poll(61); // 21 ticks of silence
    lines[1]->PeerSend(std::vector<uint8_t>(frame.begin() + 9, frame.end()));
    EXPECT_EQ(com.Poll(62), 0);
    lines[1]->PeerSend(frame);
    // A whole frame right after shows that the receiver starts afresh after the drop.
    EXPECT_EQ(com.Poll(63), 1);
}

TEST_F(ComDataTest, WriteResults) {
    const int a = com.Open(1, 57600, kKindCrcFrames);
    const auto frame = Frame(0xFEEE, 0);
    EXPECT_EQ(com.Write(a, frame.data(), static_cast<int>(frame.size())), COMData::kWriteAll);
    EXPECT_EQ(lines[1]->TakeWritten(), frame);
    // The line now accepts only 5 bytes per write, so the same frame is sent only in part and
    // Write reports kWriteShort.
    lines[1]->SetWriteLimit(5);
    EXPECT_EQ(com.Write(a, frame.data(), static_cast<int>(frame.size())), COMData::kWriteShort);
    // 77 was never handed out, so the result is kWriteNotOpen.
    EXPECT_EQ(com.Write(77, frame.data(), static_cast<int>(frame.size())), COMData::kWriteNotOpen);
}

TEST_F(ComDataTest, EnumerationMarksPresentPortsAndReportsChanges) {
    // The first enumeration reports a change because nothing was known before. Only the six
    // virtual numbers are present.
    EXPECT_TRUE(com.EnumeratePorts());
    for (int n = 1; n <= 6; ++n) EXPECT_TRUE(com.IsPresent(n));
    EXPECT_FALSE(com.IsPresent(7));
    EXPECT_FALSE(com.EnumeratePorts()); // nothing changed
    directory.RemoveVirtual(6);
    EXPECT_TRUE(com.EnumeratePorts());
    EXPECT_FALSE(com.IsPresent(6));
    const auto ports = com.Ports();
    ASSERT_EQ(ports.size(), 5u);
    EXPECT_EQ(ports[0].path, "mem1");
}

TEST_F(ComDataTest, WithoutADeviceListEveryPortCountsAsPresent) {
    directory.SetSystemPortsEnabled(true);
    // A lister that returns false gives no device list. Every sampled number from 0 to 255 then
    // counts as present, and a repeat finds nothing new.
    directory.SetSystemLister([](std::vector<PortInfo>&) { return false; });
    EXPECT_TRUE(com.EnumeratePorts());
    for (int n : {0, 1, 100, 255}) EXPECT_TRUE(com.IsPresent(n));
    EXPECT_FALSE(com.EnumeratePorts()); // all present already: no change
}

TEST_F(ComDataTest, DestructionClosesEveryPort) {
    {
        // local goes out of scope at the closing brace. Its destructor closes both of its ports on
        // the shared lines.
        COMData local(directory);
        local.Open(1, 57600, kKindCrcFrames);
        local.Open(2, 57600, kKindCrcFrames);
        EXPECT_TRUE(lines[1]->isOpen());
    }
    EXPECT_FALSE(lines[1]->isOpen());
    EXPECT_FALSE(lines[2]->isOpen());
}

} // namespace
} // namespace zavo
