#pragma once
// What the controls of the parameter page hold, as plain values: the item of each list, the position
// of each value editor, the checked button of each group and the points of the three tables. The page
// model fills it from the image (Refresh) and writes it into the image (ReadBack); the widgets show it
// and report it, so every rule between the two is decided here.
#include <array>
#include <cstdint>

#include "params/page_editors.h"
#include "params/param_fields.h"
#include "params/param_image.h"
#include "table/page_sheets.h"

namespace zavo {

// The three table controls of the page; each holds six points (PageSheetValues: the input points as
// its rows, the values as its cells).
enum class PageCurve : uint8_t { Output1, Output2, Correction };
inline constexpr int kPageCurveCount = 3;

PageCurve OutputCurve(int output);

inline constexpr int kNoItem = -1; // a list or group with nothing selected

struct PageValues {
    int fuelIndex = kNoItem;                                // the fuel list: FuelType
    std::array<int, kPageEditorCount> editors{};            // value editors' positions, by PageEditor
    std::array<int, kOutputs> outputMode{kNoItem, kNoItem}; // checked button: 0 Lambda, 1 AFR
    std::array<PageSheetValues, kPageCurveCount> tables{};  // by PageCurve
    int canType = kNoItem;  // the checked CAN button: 0 None, 1 Marvolan, 2 J1939, 3 Proprietal
    int canSpeed = kNoItem; // the CAN speed list: CanSpeed
    int vlMode = kNoItem;   // "Lambda range (for precision)"
    int corMode = kNoItem;  // "Use corection poti"

    int& Editor(PageEditor id) { return editors[static_cast<std::size_t>(id)]; }
    int Editor(PageEditor id) const { return editors[static_cast<std::size_t>(id)]; }
    PageSheetValues& Table(PageCurve t) { return tables[static_cast<std::size_t>(t)]; }
    const PageSheetValues& Table(PageCurve t) const { return tables[static_cast<std::size_t>(t)]; }
};

// Image -> controls. Each editor's position is the element x its scale, held within its range (as the
// up/down holds any position it is given); a list or group shows the element as its item, and nothing
// for an element beyond its items.
PageValues PageValuesOf(const ParamImage& image);

// Controls -> image, without Vdd and Vref (the page decides when those are written). An editor's
// element is its position / scale (integer division); a list or radio group with nothing selected
// leaves its field as it is; no CAN button checked means CanType 0; an output with neither button
// checked keeps its mode. Table values are stored cut to the field's width.
void WritePageValues(const PageValues& values, ParamImage& image);

// The position and the element of one editor.
int EditorPosition(const ParamImage& image, PageEditor id);
void WriteEditor(ParamImage& image, PageEditor id, int position);

} // namespace zavo
