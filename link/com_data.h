#pragma once
// The port layer: owns the open ports (the link port of a connected unit and the ports being probed),
// cuts received bytes into verified frames on every link tick and keeps them in one queue shared by
// all ports, taken out by link id.
#include <array>
#include <atomic>
#include <cstdint>
#include <memory>
#include <mutex>
#include <vector>

#include "link/receive_machine.h"
#include "link/serial_port.h"

namespace zavo {

class COMData {
  public:
    static constexpr int kSlots = 5;
    static constexpr int kMaxOpen = 4;
    static constexpr int kQueueSize = 50;
    static constexpr int kMessageSize = 1600;
    static constexpr int kScratchSize = 10000; // most bytes taken from one port in one pass
    static constexpr int kPresentSize = 256;

    // Results of Write.
    static constexpr int kWriteAll = 0;
    static constexpr int kWriteShort = 1;
    static constexpr int kWriteNotOpen = 2;

    struct QueryResult {
        bool found = false;
        int port = 0;
        int baud = 0;
        int kind = 0;
    };

    explicit COMData(PortProvider& provider);
    ~COMData(); // closes every port still open
    COMData(const COMData&) = delete;
    COMData& operator=(const COMData&) = delete;

    // Opens COM<port> at `baud` for protocol `kind`; the new link id, or -1.
    int Open(int port, int baud, int kind);
    // Closes the port of `id` and discards its queued messages; an id that is not open: nothing.
    void Close(int id);
    // One write of the whole count: kWriteAll, kWriteShort or kWriteNotOpen.
    int Write(int id, const uint8_t* bytes, int count);
    // Takes the oldest message of `id`: -1 id not open, 0 none, else bytes copied (all of the message's
    // length up to `max`; with no buffer the message is dropped and its length returned).
    int Read(int id, uint8_t* buffer, int max);
    bool HasMessage(int id);
    QueryResult Query(int id);
    // The receive pass of one link tick; returns how many messages it queued.
    int Poll(uint32_t tick);
    // The descriptors to wait on for bytes of the open ports (appended to `handles`); false when some open
    // port has none, so that a waiter must look again every tick.
    bool WaitHandles(std::vector<int>& handles);
    // Refreshes the present table from the system's port list; true when it changed.
    bool EnumeratePorts();

    bool IsPresent(int number) const;
    // The ports of the last enumeration with their paths and descriptions.
    std::vector<PortInfo> Ports() const;
    int OpenCount();
    int QueueCount();
    // Why the last failed Open failed (for the user's message: permission, busy, ...).
    OpenFailure LastOpenFailure() const { return lastOpenFailure_.load(std::memory_order_acquire); }

  private:
    // The device of an open slot. Shared with writers so that a Close on one thread never pulls the
    // port away under a Write on the other; writes to one port are serialised so frames never mix.
    struct Handle {
        std::unique_ptr<SerialPort> port;
        std::mutex writeMutex;
    };
    struct Slot {
        std::shared_ptr<Handle> handle;
        int port = 0;
        int baud = 0;
        int kind = 0;
        int id = 0;
        ReceiveMachine machine;
    };
    struct Message {
        int id = 0;
        int length = 0;
        uint8_t data[kMessageSize];
    };
    class QueueSink;

    int FindSlot(int id) const;                            // under mutex_
    bool Enqueue(int id, const uint8_t* data, int length); // under mutex_; false when full
    void DiscardMessagesOf(int id);

    PortProvider& provider_;
    mutable std::mutex mutex_; // guards slots, queue and ids
    std::array<Slot, kSlots> slots_;
    int openCount_ = 0;
    int lastId_ = 0;
    std::unique_ptr<Message[]> queue_;    // storage, allocated once
    std::array<int, kQueueSize> order_{}; // storage indexes, oldest first
    std::array<bool, kQueueSize> used_{};
    int queueCount_ = 0;
    std::unique_ptr<uint8_t[]> scratch_;
    std::atomic<OpenFailure> lastOpenFailure_{OpenFailure::None};

    mutable std::mutex presentMutex_;
    std::array<uint8_t, kPresentSize> present_{};
    std::vector<PortInfo> ports_;
};

} // namespace zavo
