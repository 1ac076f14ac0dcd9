/*
 * Turns bytes fed one at a time into buffer_ and passes each complete unit that passes its check
 * to the Sink. Frame kinds look for the preamble at the eighth byte and pick a CRC or a sum check
 * from the type nibble. They then keep the check running until the length word says the frame is
 * complete. Block kinds wait for a start byte with the top bit set and check with an XOR. Reset
 * sets the kind before feeding, and NoteArrival and CheckSilence share silenceDeadline_.
 */
#include "link/receive_machine.h"

#include <cstring>

#include "link/check_word.h"
#include "link/frame.h"

namespace zavo {

void ReceiveMachine::Reset(int kind) {
    kind_ = kind;
    count_ = 0;
    sync_ = kSyncCrc;
    running_ = 0;
    latched_ = 0;
    silenceDeadline_ = 0;
}

// NoteArrival(100) sets the deadline to 120, so a partial frame is dropped from tick 121 on.
void ReceiveMachine::CheckSilence(uint32_t tick) {
    if (count_ != 0 && tick > silenceDeadline_ && (kind_ == kKindCrcFrames || kind_ == kKindSumFrames))
        count_ = 0;
}

bool ReceiveMachine::Feed(uint8_t byte, Sink& sink) {
    if (kind_ == kKindCrcFrames || kind_ == kKindSumFrames) return FeedFrameByte(byte, sink);
    if (FixedBlockSize(kind_) != 0) return FeedBlockByte(byte, sink);
    return false; // any other kind: bytes are discarded
}

bool ReceiveMachine::FeedFrameByte(uint8_t byte, Sink& sink) {
    buffer_[count_++] = byte;
    const int c = count_;
    if (sync_ == kSyncCrc) {
        running_ = CheckWordFeed(running_, byte);
    } else if (sync_ == kSyncSum) {
        // The count c starts at 1; odd counts add to the low half and even counts to the high
        // half, so 0x12 at count 9 and 0x34 at count 10 add 0x0012 and 0x3400, wrapping at 16
        // bits.
        running_ = static_cast<uint16_t>(running_ + ((c & 1) ? byte : (byte << 8)));
    }
    if (c < 8) return false;
    bool delivered = false;
    // Whatever the check accumulated over the first eight bytes is thrown away here: the running
    // value restarts from the preamble constant plus the type byte.
    if (c == 8) {
        sync_ = kSyncHunting;
        if (std::memcmp(buffer_, kFramePreamble, kFramePreambleSize) == 0) {
            const uint8_t nibble = buffer_[kOffType] & 0xF0;
            if (nibble == kTypeCrc) sync_ = kSyncCrc;
            if (nibble == kTypeSum) sync_ = kSyncSum;
        }
        if (sync_ == kSyncHunting) {
            // Slide by one byte and hunt on: at most one 7-byte move per received byte.
            std::memmove(buffer_, buffer_ + 1, 7);
            // With count 7, the next byte makes c equal 8 again and the preamble is tested once
            // more; no check accumulates while hunting.
            count_ = 7;
        } else if (sync_ == kSyncCrc) {
            running_ = CheckWordFeed(kCrcAfterPreamble, buffer_[kOffType]);
        } else {
            // The type byte is at an even count, so in the sum it belongs to the high half.
            running_ = static_cast<uint16_t>(kSumAfterPreamble + 256 * buffer_[kOffType]);
        }
    } else if (c >= kFrameHeaderSize) {
        const int frameLength = LoadWord(buffer_ + kOffLength) + kFrameOverhead;
        // Sum frames run their total over the two check bytes as well and are accepted when it
        // comes to 0xFFFF; CRC frames compare the latched value with the received check word.
        if (c == frameLength - 2) latched_ = running_; // the check over everything before the check bytes
        if (c == frameLength) {
            if (sync_ == kSyncCrc) {
                running_ = LoadWord(buffer_ + frameLength - 2);
            } else {
                latched_ = 0xFFFF;
            }
            // A frame that fails its check is dropped without notice, and the count restarts.
            if (running_ == latched_) {
                NormaliseShortForm(buffer_);
                sink.Deliver(buffer_, frameLength);
                delivered = true;
            }
            count_ = 0;
        }
    }
    if (count_ >= kMaxFrameSize) count_ = 0; // a length word over 512 never completes
    return delivered;
}

bool ReceiveMachine::FeedBlockByte(uint8_t byte, Sink& sink) {
    const int blockSize = FixedBlockSize(kind_);
    if (count_ >= blockSize) count_ = 0;
    if (count_ == 0) {
        // Starting from 0x00FF means a block passes when the XOR of all its bytes is 0xFF, which
        // leaves running_ at 0.
        running_ = 0x00FF;
        if ((byte & 0x80) == 0) return false; // hunting for a start byte
    }
    running_ ^= byte;
    buffer_[count_++] = byte;
    if (count_ == blockSize && running_ == 0) {
        sink.Deliver(buffer_, blockSize);
        count_ = 0;
        return true;
    }
    return false; // a block failing the test is dropped when the next byte arrives
}

// The command word takes the value word, and the type's low nibble marks a reply or an
// acknowledge. A one- or two-byte payload moves into the value, and the length becomes 0. Longer
// payloads stay where they are.
void NormaliseShortForm(uint8_t* frame) {
    auto rewrite = [frame](uint8_t typeNibble) {
        frame[kOffType] = static_cast<uint8_t>((frame[kOffType] & 0xF0) | typeNibble);
        StoreWord(frame + kOffCommand, LoadWord(frame + kOffValue));
        StoreWord(frame + kOffValue, 0);
        const uint16_t length = LoadWord(frame + kOffLength);
        if (length == 1) {
            StoreWord(frame + kOffValue, frame[kOffPayload]);
            StoreWord(frame + kOffLength, 0);
        } else if (length == 2) {
            StoreWord(frame + kOffValue, LoadWord(frame + kOffPayload));
            StoreWord(frame + kOffLength, 0);
        }
    };
    if (LoadWord(frame + kOffCommand) == kShortReply) rewrite(kTypeReply);
    if (LoadWord(frame + kOffCommand) == kShortAcknowledge) rewrite(kTypeAcknowledge);
}

} // namespace zavo
