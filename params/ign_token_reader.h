#pragma once
// Splits .ign text into white-space separated tokens of at most 255 characters, streaming, so that a
// file of any size is read in constant memory.
#include <cstddef>
#include <istream>
#include <optional>
#include <string>

namespace zavo {

inline constexpr std::size_t kIgnTokenMax = 255; // the token buffer holds 256 bytes with its terminator

struct IgnToken {
    std::string text;
    bool overlong = false; // the token was longer than kIgnTokenMax; text holds its beginning only
};

class IgnTokenReader {
  public:
    explicit IgnTokenReader(std::istream& in) : in_(in) {}
    // The next token; false at the end of the text.
    bool Next(IgnToken& token);
    // Puts a token back; the next call of Next returns it.
    void Unread(IgnToken token) { pending_ = std::move(token); }

  private:
    std::istream& in_;
    std::optional<IgnToken> pending_;
};

// White space as the C library's isspace in the "C" locale.
constexpr bool IsIgnSpace(int c) {
    return c == ' ' || (c >= '\t' && c <= '\r');
}

} // namespace zavo
