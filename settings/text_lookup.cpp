#include "settings/text_lookup.h"

#include "settings/text_tables.h"

namespace zavo {

namespace {

// The row's text in the language's column, English where the column has none.
std::string_view TextOf(const TextRow& row, int language) {
    const char* text = row.Column(language);
    if (text == nullptr) text = row.english;
    return text == nullptr ? std::string_view{} : std::string_view{text};
}

template <typename Match> std::string_view Lookup(int table, int language, Match match) {
    const auto rows = TextTable(table);
    // Row 0 is the not-found row and is never matched itself.
    for (std::size_t i = 1; i < rows.size(); ++i) {
        if (match(rows[i])) return TextOf(rows[i], language);
    }
    return TextOf(rows[0], language);
}

} // namespace

std::string_view GetText(int table, std::string_view key, int language) {
    return Lookup(table, language,
                  [key](const TextRow& row) { return std::string_view{row.english} == key; });
}

std::string_view GetTextById(int table, int32_t id, int language) {
    return Lookup(table, language, [id](const TextRow& row) { return row.id == id; });
}

} // namespace zavo
