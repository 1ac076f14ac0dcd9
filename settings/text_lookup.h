#pragma once
// Looking texts up in the shared tables by English key or by id.
#include <cstdint>
#include <string_view>

namespace zavo {

// The text of the first row (from row 1 on) of `table` whose English text equals `key` byte for byte,
// in the column of `language`; English where that column has no text. An unknown key gives
// "?STR not found?" in every language.
std::string_view GetText(int table, std::string_view key, int language);

// The same, by the first row (from row 1 on) whose id equals `id`. Nearly all rows have id 0, so id 0
// finds row 1.
std::string_view GetTextById(int table, int32_t id, int language);

} // namespace zavo
