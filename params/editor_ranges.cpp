/*
 * Derives each field's editable range from the page's own editor setups, list items, table sheets
 * and bar-graph specs, so the limits follow those sources. EditorRange dispatches by field; the
 * three table ranges are built once from a scratch sheet book and cached.
 */
#include "params/editor_ranges.h"

#include "params/bar_graph_editors.h"
#include "params/normalise.h"
#include "params/page_editors.h"
#include "table/page_sheets.h"

namespace zavo {

namespace {

// A value editor's positions turned into elements (a filter's milliseconds into tens of them).
ValueRange OfEditor(PageEditor id) {
    const PageEditorSetup& setup = EditorSetup(id);
    const int scale = setup.scale > 0 ? setup.scale : 1;
    // The minimum rounds up and the maximum rounds down, so both ends are whole elements: with
    // scale 10, positions 5..2550 give 1..255.
    return {(setup.minimum + scale - 1) / scale, setup.maximum / scale};
}

ValueRange OfItems(FieldId field) {
    // Item lists run from 0 to count minus 1, so a list of five items gives 0..4.
    return {0, static_cast<int64_t>(Field(field).items.size()) - 1};
}

// The tables' axes as the table control has them: the same sheets the page shows.
struct TableRanges {
    ValueRange outputVolt;
    ValueRange correctionPoint;
    ValueRange correction;
};

const TableRanges& PageTableRanges() {
    // Built once on first use: the sheets in the local book are read only for their axis limits,
    // and the book is dropped afterwards.
    static const TableRanges ranges = [] {
        SheetBook book;
        const CSheet& output = book.At(AddOutputSheet(book, OutputAxisMode::Lambda));
        const CSheet& correction = book.At(AddCorrectionSheet(book));
        return TableRanges{{output.data.minValue, output.data.maxValue},
                           {correction.y.minValue, correction.y.maxValue},
                           {correction.data.minValue, correction.data.maxValue}};
    }();
    return ranges;
}

std::optional<ValueRange> OfBarGraph(FieldId field, int index) {
    for (const BarGraphEditorSpec& setup : BarGraphEditorSpecs())
        if (setup.field == field && setup.index == index) return ValueRange{setup.minimum, setup.maximum};
    return std::nullopt;
}

} // namespace

std::optional<ValueRange> EditorRange(FieldId field, int index, uint8_t outMode) {
    using enum FieldId;
    switch (field) {
    case FuelType:
    case OutMode:
    case CanType:
    case CanSpeed:
    case VlMode:
    case CorMode:
    case NoReading:
        return OfItems(field);
    case AfrCoef:
        return OfEditor(PageEditor::AfrCoef);
    case OutInit:
        return OfEditor(OutInitEditor(index));
    case OutFlt:
        return OfEditor(OutFltEditor(index));
    case CanId:
        return OfEditor(PageEditor::CanId);
    case CanEcu:
        return OfEditor(PageEditor::CanEcu);
    case CanFlt:
        return OfEditor(PageEditor::CanFlt);
    case Vdd:
        return OfEditor(PageEditor::Vdd);
    case Vref:
        return OfEditor(PageEditor::Vref);
    case OutAxis0:
    case OutAxis1:
        // The axis limit follows the output's mode: byte 1 takes the AFR maximum, any other byte
        // the lambda one.
        return ValueRange{0, outMode == kOutModeAfr ? kAxisMaxAfr : kAxisMaxLambda};
    case OutVolt0:
    case OutVolt1:
        return PageTableRanges().outputVolt;
    case CorU:
        return PageTableRanges().correctionPoint;
    case CorCor:
        return PageTableRanges().correction;
    case LindSet:
    case AindSet:
        return OfBarGraph(field, index);
    case AirCalib:
        return ValueRange{0, 0xFFFF};
    default:
        // Fields not handled above, such as HwCode and FormatKey, get no range.
        return std::nullopt;
    }
}

} // namespace zavo
