#pragma once
// The table editor's texts: table-2 keys for names, captions and messages, looked up in the current
// language at the edge (the widget). Operations return messages as values (TableMessage).
#include <string>
#include <string_view>

namespace zavo {

enum class TableMessage {
    None,
    ColumnCountAtMaximum, // insert beyond the column maximum
    RowCountAtMaximum,    // insert beyond the row maximum
    DimensionsNotEqual,   // table paste that would need a forbidden resize
};

// The English key of a message in table 2 ("" for None).
std::string_view MessageKey(TableMessage message);

// Text of table 2 for an English key in a language.
std::string TableText(std::string_view key, int language);
// Text of table 2 with that id (coded axis values).
std::string TableTextById(int id, int language);
// The caption of error messages ("Error" of table 1).
std::string ErrorCaption(int language);
// The message's text in a language ("" for None).
std::string MessageText(TableMessage message, int language);

} // namespace zavo
