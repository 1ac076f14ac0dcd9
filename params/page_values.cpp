/*
 * Converts between the parameter image and the plain values of the page's controls. PageValuesOf
 * reads every list, editor, output mode and table point from the image fields. WritePageValues
 * writes them back in a fixed order, skipping Vdd and Vref and leaving fields untouched where
 * nothing is selected. Editor positions pass through each setup's scale and up/down range, so an
 * element outside that range comes back clamped after a round trip.
 */
#include "params/page_values.h"

#include "params/up_down_model.h"

namespace zavo {

namespace {

// An item index for a field: the element when it names an item, else nothing selected.
int ItemOf(const ParamImage& image, FieldId field, int items) {
    const int value = FieldValue(image, field);
    // An element at or above the item count shows nothing selected; a FuelType of 7 with 5 items
    // gives kNoItem.
    return value < items ? value : kNoItem;
}

void WriteItem(ParamImage& image, FieldId field, int item) {
    // kNoItem leaves the field as it was, so an empty list never overwrites the image.
    if (item != kNoItem) SetFieldValue(image, field, 0, static_cast<uint16_t>(item));
}

// Output1 and Output2 map through their enum values 0 and 1 to that output's fields; the
// correction table uses CorU and CorCor.
FieldId TableYField(PageCurve table) {
    return table == PageCurve::Correction ? FieldId::CorU : OutAxisField(static_cast<int>(table));
}

FieldId TableDataField(PageCurve table) {
    return table == PageCurve::Correction ? FieldId::CorCor : OutVoltField(static_cast<int>(table));
}

constexpr int kFuelItems = 5;
constexpr int kCanTypeItems = 4;
constexpr int kCanSpeedItems = 5;
constexpr int kVlModeItems = 2;
constexpr int kCorModeItems = 4;

} // namespace

PageCurve OutputCurve(int output) {
    return output == 0 ? PageCurve::Output1 : PageCurve::Output2;
}

int EditorPosition(const ParamImage& image, PageEditor id) {
    const PageEditorSetup& setup = EditorSetup(id);
    const UpDownModel range(setup.minimum, setup.maximum, setup.increment);
    // The element times the scale is widened to 64 bits before clamping to the up/down range. For
    // OutFlt1, element 25 gives 250, and element 300 gives 3000, which clamps to 2000.
    return static_cast<int>(range.Clamp(int64_t{FieldValue(image, setup.field, setup.index)} * setup.scale));
}

void WriteEditor(ParamImage& image, PageEditor id, int position) {
    const PageEditorSetup& setup = EditorSetup(id);
    // Integer division undoes the scale, so a filter position of 255 stores element 25.
    SetFieldValue(image, setup.field, setup.index, static_cast<uint16_t>(position / setup.scale));
}

PageValues PageValuesOf(const ParamImage& image) {
    PageValues values;
    values.fuelIndex = ItemOf(image, FieldId::FuelType, kFuelItems);
    for (int e = 0; e < kPageEditorCount; ++e)
        values.editors[static_cast<std::size_t>(e)] = EditorPosition(image, static_cast<PageEditor>(e));
    for (int i = 0; i < kOutputs; ++i) {
        const int mode = FieldValue(image, FieldId::OutMode, i);
        values.outputMode[static_cast<std::size_t>(i)] =
            mode == kOutModeLambda || mode == kOutModeAfr ? mode : kNoItem;
    }
    for (int t = 0; t < kPageCurveCount; ++t) {
        const auto table = static_cast<PageCurve>(t);
        PageSheetValues& points = values.Table(table);
        for (int j = 0; j < kPageTableRows; ++j) {
            // Each table takes row j from its Y field and cell j from its data field, both at
            // element j.
            points.rows[static_cast<std::size_t>(j)] = FieldValue(image, TableYField(table), j);
            points.cells[static_cast<std::size_t>(j)] = FieldValue(image, TableDataField(table), j);
        }
    }
    values.canType = ItemOf(image, FieldId::CanType, kCanTypeItems);
    values.canSpeed = ItemOf(image, FieldId::CanSpeed, kCanSpeedItems);
    values.vlMode = ItemOf(image, FieldId::VlMode, kVlModeItems);
    values.corMode = ItemOf(image, FieldId::CorMode, kCorModeItems);
    return values;
}

void WritePageValues(const PageValues& values, ParamImage& image) {
    // 1. Fuel and coefficient.
    WriteItem(image, FieldId::FuelType, values.fuelIndex);
    WriteEditor(image, PageEditor::AfrCoef, values.Editor(PageEditor::AfrCoef));
    // 2. The outputs.
    for (int i = 0; i < kOutputs; ++i) {
        const int mode = values.outputMode[static_cast<std::size_t>(i)];
        // With neither button checked, the output's stored mode stays as it is.
        if (mode == kOutModeLambda || mode == kOutModeAfr)
            SetFieldValue(image, FieldId::OutMode, i, static_cast<uint16_t>(mode));
        const PageSheetValues& points = values.Table(OutputCurve(i));
        for (int j = 0; j < kPageTableRows; ++j) {
            SetFieldValue(image, OutAxisField(i), j,
                          static_cast<uint16_t>(points.rows[static_cast<std::size_t>(j)]));
            SetFieldValue(image, OutVoltField(i), j,
                          static_cast<uint16_t>(points.cells[static_cast<std::size_t>(j)]));
        }
        // Both editors of the output go through their scale, so the filter position is divided by
        // 10 before it is stored.
        WriteEditor(image, OutInitEditor(i), values.Editor(OutInitEditor(i)));
        WriteEditor(image, OutFltEditor(i), values.Editor(OutFltEditor(i)));
    }
    // 3. The correction table (the percentages cut to their byte).
    const PageSheetValues& correction = values.Table(PageCurve::Correction);
    for (int j = 0; j < kPageTableRows; ++j) {
        SetFieldValue(image, FieldId::CorU, j,
                      static_cast<uint16_t>(correction.rows[static_cast<std::size_t>(j)]));
        SetFieldValue(image, FieldId::CorCor, j,
                      static_cast<uint16_t>(correction.cells[static_cast<std::size_t>(j)]));
    }
    // 5. CAN (4, Vdd and Vref, is the page's).
    WriteEditor(image, PageEditor::CanId, values.Editor(PageEditor::CanId));
    SetFieldValue(image, FieldId::CanType, 0,
                  static_cast<uint16_t>(values.canType == kNoItem ? 0 : values.canType));
    WriteEditor(image, PageEditor::CanEcu, values.Editor(PageEditor::CanEcu));
    WriteItem(image, FieldId::CanSpeed, values.canSpeed);
    // 6. The two radio groups and the CAN filter.
    WriteItem(image, FieldId::VlMode, values.vlMode);
    WriteItem(image, FieldId::CorMode, values.corMode);
    WriteEditor(image, PageEditor::CanFlt, values.Editor(PageEditor::CanFlt));
}

} // namespace zavo
