#include "table/table_texts.h"

#include <string>

namespace zavo {

std::string_view MessageKey(TableMessage message) {
    switch (message) {
    case TableMessage::None:
        return "";
    case TableMessage::ColumnCountAtMaximum:
        return "Column count is on maximum !\nDelete some first...";
    case TableMessage::RowCountAtMaximum:
        return "Row count is on maximum !\nDelete some first...";
    case TableMessage::DimensionsNotEqual:
        return "Table dimensions are not eqal and there is unable to change it !\nInsertion canceled...";
    }
    return "";
}

// Until the shared text tables are linked in, texts are shown by their English keys.
std::string TableText(std::string_view key, int /*language*/) {
    return std::string(key);
}
std::string TableTextById(int id, int /*language*/) {
    return std::to_string(id);
}
std::string ErrorCaption(int /*language*/) {
    return "Error";
}

std::string MessageText(TableMessage message, int language) {
    if (message == TableMessage::None) return {};
    return TableText(MessageKey(message), language);
}

} // namespace zavo
