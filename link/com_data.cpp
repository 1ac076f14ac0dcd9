/*
 * Keeps up to kMaxOpen serial ports in packed slots, and one message queue shared by all of them.
 * Open adds a slot with a fresh id. Close removes a slot and shifts the later ones down. Write
 * borrows the slot's shared handle, so the port outlives a Close that runs at the same time. Each
 * Poll reads the waiting bytes of every port into the scratch buffer and feeds them to that slot's
 * receive machine, whose frames reach Enqueue through a QueueSink; Read and HasMessage then take
 * them out by id. mutex_ guards the slots and the queue, while presentMutex_ separately guards the
 * enumerated port list and the present table.
 */
#include "link/com_data.h"

#include <algorithm>
#include <cstring>

namespace zavo {

// Counts only the frames the queue accepted, so Poll's return leaves out frames dropped by a full
// queue. Deliver runs inside Poll and therefore under mutex_.
class COMData::QueueSink final : public ReceiveMachine::Sink {
  public:
    QueueSink(COMData& owner, int id) : owner_(owner), id_(id) {}
    void Deliver(const uint8_t* data, int length) override {
        if (owner_.Enqueue(id_, data, length)) ++queued_;
    }
    int queued() const { return queued_; }

  private:
    COMData& owner_;
    int id_;
    int queued_ = 0;
};

COMData::COMData(PortProvider& provider)
    : provider_(provider), queue_(new Message[kQueueSize]), scratch_(new uint8_t[kScratchSize]) {}

// Purges and drops every handle under mutex_. A Write that already holds a copy of a handle keeps
// that device alive until it returns.
COMData::~COMData() {
    std::lock_guard lock(mutex_);
    for (int i = 0; i < openCount_; ++i) {
        if (slots_[i].handle && slots_[i].handle->port) slots_[i].handle->port->Purge();
        slots_[i].handle.reset();
    }
    openCount_ = 0;
}

// Ids start at 1 and only grow, so an id of zero or less never matches a slot.
int COMData::FindSlot(int id) const {
    if (id <= 0) return -1;
    for (int i = 0; i < openCount_; ++i)
        if (slots_[i].id == id) return i;
    return -1;
}

int COMData::Open(int port, int baud, int kind) {
    {
        std::lock_guard lock(mutex_);
        if (openCount_ >= kMaxOpen) {
            lastOpenFailure_.store(OpenFailure::Other, std::memory_order_release);
            return -1;
        }
    }
    // The device is opened outside the lock: opening a real port can take a moment and must not hold
    // up a Close or Write on the other thread. Only the link thread opens, so the free slot stays free.
    OpenFailure failure = OpenFailure::None;
    std::unique_ptr<SerialPort> device = provider_.Open(port, baud, failure);
    if (!device) {
        lastOpenFailure_.store(failure == OpenFailure::None ? OpenFailure::Other : failure,
                               std::memory_order_release);
        return -1;
    }
    auto handle = std::make_shared<Handle>();
    handle->port = std::move(device);
    std::lock_guard lock(mutex_);
    if (openCount_ >= kMaxOpen) return -1;
    Slot& slot = slots_[openCount_];
    slot.handle = std::move(handle);
    slot.port = port;
    slot.baud = baud;
    slot.kind = kind;
    slot.machine.Reset(kind);
    // The id counter is never reset, so a closed port's id is not given to a later port, and
    // DiscardMessagesOf cannot remove a newer port's messages.
    slot.id = ++lastId_;
    ++openCount_;
    lastOpenFailure_.store(OpenFailure::None, std::memory_order_release);
    return slot.id;
}

void COMData::Close(int id) {
    std::shared_ptr<Handle> closing;
    {
        std::lock_guard lock(mutex_);
        const int index = FindSlot(id);
        if (index < 0) return;
        // Moving the handle out makes every later FindSlot miss this id, so new Writes get
        // kWriteNotOpen at once.
        closing = std::move(slots_[index].handle);
        // Slots stay packed: every later slot moves down by one, all its fields together.
        for (int i = index; i + 1 < openCount_; ++i) {
            slots_[i].handle = std::move(slots_[i + 1].handle);
            slots_[i].port = slots_[i + 1].port;
            slots_[i].baud = slots_[i + 1].baud;
            slots_[i].kind = slots_[i + 1].kind;
            slots_[i].id = slots_[i + 1].id;
            slots_[i].machine = slots_[i + 1].machine;
        }
        --openCount_;
        // Clears the vacated last slot so that it keeps no handle or machine state left over from
        // the move.
        slots_[openCount_] = Slot{};
    }
    if (closing) {
        std::lock_guard writeLock(closing->writeMutex); // a write in progress finishes first
        closing->port->Purge();
    }
    closing.reset(); // the device closes when the last writer lets go of it
    // Runs after the slot is gone, so no later Poll can queue another frame for this id.
    DiscardMessagesOf(id);
}

// Compacts order_ in place, keeping the remaining entries oldest first and freeing the storage of
// the removed ones. Example: order 4,7,2 where storage 7 belongs to id becomes 4,2, and used_[7]
// becomes false.
void COMData::DiscardMessagesOf(int id) {
    std::lock_guard lock(mutex_);
    int kept = 0;
    for (int i = 0; i < queueCount_; ++i) {
        const int storage = order_[i];
        if (queue_[storage].id == id)
            used_[storage] = false;
        else
            order_[kept++] = storage;
    }
    queueCount_ = kept;
}

// The handle copy is taken under mutex_ and the write runs outside it, so a slow write holds up
// only other writers of this port, not Poll or Read.
int COMData::Write(int id, const uint8_t* bytes, int count) {
    std::shared_ptr<Handle> handle;
    {
        std::lock_guard lock(mutex_);
        const int index = FindSlot(id);
        if (index < 0) return kWriteNotOpen;
        handle = slots_[index].handle;
    }
    std::lock_guard writeLock(handle->writeMutex);
    const int written = handle->port->Write(bytes, count);
    return written == count ? kWriteAll : kWriteShort;
}

// Takes the first free index in used_. used_ is true for exactly the queueCount_ entries listed in
// order_, so a free index exists whenever the count is below kQueueSize. Frames longer than
// kMessageSize are cut to that size.
bool COMData::Enqueue(int id, const uint8_t* data, int length) {
    if (queueCount_ >= kQueueSize) return false; // a full queue drops new messages
    int storage = 0;
    while (used_[storage]) ++storage;
    used_[storage] = true;
    Message& m = queue_[storage];
    m.id = id;
    m.length = std::min(length, kMessageSize);
    std::memcpy(m.data, data, static_cast<std::size_t>(m.length));
    order_[queueCount_++] = storage;
    return true;
}

// Scans order_ from the oldest entry, so the messages of one id come out in arrival order. A
// message is removed even when `max` is smaller than it: with max 8 and a 20-byte message, 8 bytes
// are copied, 8 is returned and the other 12 are lost.
int COMData::Read(int id, uint8_t* buffer, int max) {
    std::lock_guard lock(mutex_);
    if (FindSlot(id) < 0) return -1;
    for (int i = 0; i < queueCount_; ++i) {
        const int storage = order_[i];
        const Message& m = queue_[storage];
        if (m.id != id) continue;
        int copied = m.length;
        if (buffer) {
            copied = std::clamp(max, 0, m.length);
            std::memcpy(buffer, m.data, static_cast<std::size_t>(copied));
        }
        used_[storage] = false;
        // Closes the gap so that order_ stays oldest first.
        std::copy(order_.begin() + i + 1, order_.begin() + queueCount_, order_.begin() + i);
        --queueCount_;
        return copied;
    }
    return 0;
}

bool COMData::HasMessage(int id) {
    std::lock_guard lock(mutex_);
    if (FindSlot(id) < 0) return false;
    for (int i = 0; i < queueCount_; ++i)
        if (queue_[order_[i]].id == id) return true;
    return false;
}

COMData::QueryResult COMData::Query(int id) {
    std::lock_guard lock(mutex_);
    const int index = FindSlot(id);
    if (index < 0) return {};
    const Slot& s = slots_[index];
    return QueryResult{true, s.port, s.baud, s.kind};
}

// Holds mutex_ for the whole pass, so port reads and frame delivery into the queue cannot
// interleave with Close or Read. CheckSilence runs for every slot on every tick, while NoteArrival
// runs only when bytes are waiting.
int COMData::Poll(uint32_t tick) {
    std::lock_guard lock(mutex_);
    int queued = 0;
    for (int i = 0; i < openCount_; ++i) {
        Slot& slot = slots_[i];
        slot.machine.CheckSilence(tick);
        SerialPort& port = *slot.handle->port;
        const int waiting = port.BytesWaiting();
        if (waiting <= 0) continue;
        slot.machine.NoteArrival(tick);
        // Takes at most kScratchSize bytes from a port in one pass; the rest stays in the port
        // until the next tick.
        const int got = port.Read(scratch_.get(), std::min(waiting, kScratchSize));
        QueueSink sink(*this, slot.id);
        for (int b = 0; b < got; ++b) slot.machine.Feed(scratch_[b], sink);
        queued += sink.queued();
    }
    return queued;
}

// With no open ports, nothing is appended and the result is true.
bool COMData::WaitHandles(std::vector<int>& handles) {
    std::lock_guard lock(mutex_);
    bool all = true;
    for (int i = 0; i < openCount_; ++i) {
        const int handle = slots_[i].handle->port->WaitHandle();
        if (handle < 0)
            all = false;
        else
            handles.push_back(handle);
    }
    return all;
}

// Fetches the system list before taking presentMutex_. Port numbers outside the present table stay
// in ports_ but get no present entry. When no list can be obtained, the previous ports_ is kept
// and every number counts as present.
bool COMData::EnumeratePorts() {
    std::vector<PortInfo> listed;
    const bool obtained = provider_.List(listed);
    std::lock_guard lock(presentMutex_);
    std::array<uint8_t, kPresentSize> fresh{};
    if (obtained) {
        for (const auto& p : listed)
            if (p.number >= 0 && p.number < kPresentSize) fresh[p.number] = 1;
        ports_ = std::move(listed);
    } else {
        fresh.fill(1); // no list: every port number may be there
    }
    // Compares before storing, so only the first pass that differs returns true, not each
    // identical pass after it.
    const bool changed = fresh != present_;
    present_ = fresh;
    return changed;
}

bool COMData::IsPresent(int number) const {
    std::lock_guard lock(presentMutex_);
    return number >= 0 && number < kPresentSize && present_[number] != 0;
}

std::vector<PortInfo> COMData::Ports() const {
    std::lock_guard lock(presentMutex_);
    return ports_;
}

int COMData::OpenCount() {
    std::lock_guard lock(mutex_);
    return openCount_;
}

int COMData::QueueCount() {
    std::lock_guard lock(mutex_);
    return queueCount_;
}

} // namespace zavo
