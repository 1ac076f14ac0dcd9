#pragma once
// Text markup: an ordinary text in which a byte 1, 2, 3 or 4 opens a reference into text table 1..4.
// The reference ends before the next byte of the same value (which is dropped) or at the end of the
// text. Leading blanks of a reference are skipped; a reference that then starts with a digit is an id
// (read like C's "%i": a leading 0 means octal, 0x hexadecimal), otherwise an English key compared as
// it stands, trailing blanks included. Every other byte is copied.
#include <cstddef>
#include <span>
#include <string>
#include <string_view>

namespace zavo {

// Longest reference looked up; longer references are cut to this many bytes before the lookup.
inline constexpr std::size_t kMaxReferenceLength = 127;
// Size of an expansion result including its terminating NUL; longer results are cut (at a character
// boundary) to fit. Every text of the program needs far less.
inline constexpr std::size_t kExpandBufferSize = 4096;

// Expands `markup` in `language`. The walk ends at the first NUL byte. Each call returns its own
// string, so results of earlier calls stay valid and threads never share a result buffer.
std::string ExpandText(std::string_view markup, int language);

// The same into a caller's buffer, always NUL-terminated when it has room for one byte; returns the
// length of the text written. Nothing is written beyond `out`.
std::size_t ExpandTextInto(std::string_view markup, int language, std::span<char> out);

// Builds a reference to `key` of `table` (1..4): the marker byte, the key, the marker byte.
std::string TextRef(std::string_view key, int table = 1);

// A text of the form "###English##German##Czech" shown in `language` (English for any language
// without its own variant); any other text is returned unchanged.
std::string_view SelectLanguageVariant(std::string_view text, int language);

} // namespace zavo
