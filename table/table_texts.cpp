/*
 * Maps each TableMessage to its English key and looks up texts in a language through the settings
 * text lookup. Editor texts come from table 2 and the error caption from table 1. None gives an
 * empty string without any lookup.
 */
#include "table/table_texts.h"

#include <string>

#include "settings/text_lookup.h"

namespace zavo {

namespace {
constexpr int kGeneralTable = 1; // "Error"
constexpr int kEditorTable = 2;  // the table editor's texts
} // namespace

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
    // Reached only for a value outside the listed enumerators.
    return "";
}

std::string TableText(std::string_view key, int language) {
    return std::string(GetText(kEditorTable, key, language));
}

std::string TableTextById(int id, int language) {
    return std::string(GetTextById(kEditorTable, id, language));
}

std::string ErrorCaption(int language) {
    return std::string(GetText(kGeneralTable, "Error", language));
}

std::string MessageText(TableMessage message, int language) {
    if (message == TableMessage::None) return {};
    return TableText(MessageKey(message), language);
}

} // namespace zavo
