#pragma once
// Cuts the received byte stream of one port into verified frames (kinds 1 and 2) or fixed blocks
// (kinds 3100/3150/3300). One machine per open port; no allocation.
#include <cstdint>

namespace zavo {

class ReceiveMachine {
  public:
    static constexpr int kBufferSize = 1600;
    static constexpr int kSilenceLimitTicks = 20;

    // Called with every complete, verified (and normalised) frame or block.
    class Sink {
      public:
        virtual void Deliver(const uint8_t* data, int length) = 0;

      protected:
        ~Sink() = default;
    };

    void Reset(int kind);

    // Drops a partial frame when more than the silence limit has passed since bytes last arrived.
    // Partial fixed blocks are kept: the older units pause inside blocks.
    void CheckSilence(uint32_t tick);
    // Bytes arrived in this tick: the silence deadline moves on.
    void NoteArrival(uint32_t tick) { silenceDeadline_ = tick + kSilenceLimitTicks; }

    // Feeds one received byte; returns true when it completed a delivered frame or block.
    bool Feed(uint8_t byte, Sink& sink);

    int kind() const { return kind_; }
    int receiveCount() const { return count_; }

  private:
    enum : uint8_t { kSyncCrc = 0, kSyncSum = 1, kSyncHunting = 255 };

    bool FeedFrameByte(uint8_t byte, Sink& sink);
    bool FeedBlockByte(uint8_t byte, Sink& sink);

    int kind_ = 0;
    int count_ = 0;
    uint8_t sync_ = kSyncCrc;
    uint16_t running_ = 0;
    uint16_t latched_ = 0;
    uint32_t silenceDeadline_ = 0;
    uint8_t buffer_[kBufferSize] = {};
};

// Rewrites a short-form answer (command word 0xFFFF reply / 0xFFFE acknowledge) into the long form.
void NormaliseShortForm(uint8_t* frame);

} // namespace zavo
