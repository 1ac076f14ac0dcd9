#pragma once
// The older units' fixed-block protocol as the unit side sees it: the identify request it waits for
// (0x30, N zero bytes, 0xCF) and the block it answers with (0xB0, data with the model code, check).
#include <cstdint>

namespace zavo {

inline constexpr uint8_t kLegacyRequestStart = 0x30;
inline constexpr uint8_t kLegacyRequestEnd = 0xCF;
inline constexpr uint8_t kLegacyAnswerStart = 0xB0;

// Finds complete identify requests of one block kind in a byte stream.
class LegacyRequestMatcher {
  public:
    explicit LegacyRequestMatcher(int kind = 0) { Reset(kind); }
    void Reset(int kind);
    // True when this byte completed a request.
    bool Feed(uint8_t byte);

  private:
    int blockSize_ = 0;
    int count_ = 0;
};

// Builds the answer block of an older unit of `kind` reporting model `code` into `out` (at least the
// block size); returns its size, 0 for a kind that is not a block kind.
int BuildLegacyAnswer(int kind, int code, uint8_t* out);

} // namespace zavo
