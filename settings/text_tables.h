#pragma once
// The four shared text tables. Each row holds an id and one text per language column (English,
// German, French, Czech); the English text is the row's key. Row 0 of every table is the not-found
// row. Texts are UTF-8; a missing translation is a null pointer.
#include <cstdint>
#include <span>
#include <string_view>

namespace zavo {

struct TextRow {
    int32_t id;
    const char* english; // never null; may be empty
    const char* german;
    const char* french;
    const char* czech;

    // The text of a language column (0 English, 1 German, 2 French, 3 Czech); null when absent or
    // when the index has no column.
    const char* Column(int language) const;
};

inline constexpr int kTextTableCount = 4;
inline constexpr std::string_view kTextNotFound = "?STR not found?";

// Rows of table 1..4; any other number gives a table holding only the not-found row.
std::span<const TextRow> TextTable(int table);

} // namespace zavo
