#pragma once
// The value editors of the parameter page: which field each edits, its kind (decimal or integer), its
// up/down range and step in the editor's units, and how an element becomes a position (the filters
// show milliseconds for units of 10 ms). The page's widgets are made from this table; the page model
// reads and writes the image with it.
#include <cstdint>
#include <span>
#include <string>
#include <string_view>

#include "params/param_fields.h"

namespace zavo {

enum class PageEditor : uint8_t {
    AfrCoef,  // fuel box: the stoichiometric ratio x 100
    OutInit1, // output box 1: initial voltage in mV
    OutFlt1,  // output box 1: filter in ms ("OFF" for 0)
    OutInit2,
    OutFlt2,
    CanId,  // CAN box: identifier (maker's own protocol)
    CanEcu, // CAN box: J1939 ECU address, in the identifier's place
    CanFlt, // CAN box: filter in ms ("OFF" for 0)
    Vdd,    // unit calibration, test mode only ("?" while unknown)
    Vref,
    Count,
};

inline constexpr int kPageEditorCount = static_cast<int>(PageEditor::Count);

struct PageEditorSetup {
    PageEditor id;
    std::string_view name; // object name of the edit; the up/down adds "UpDown"
    FieldId field;
    int index;
    bool decimal; // TDeciEdit + TDeciUpDown; else an edit with an up/down buddy
    int minimum;  // up/down range, in positions
    int maximum;
    int increment;
    int divisor;      // decimal editors: shown = position / divisor
    int scale;        // position = element x scale; element = position / scale
    bool offWhenZero; // a filter: shows "OFF" for 0, and a typed "0" turns into "OFF" on the next tick
};

std::span<const PageEditorSetup> PageEditorSetups();
const PageEditorSetup& EditorSetup(PageEditor id);

// The filter editor of output i (0 or 1) and its initial-voltage editor.
PageEditor OutFltEditor(int output);
PageEditor OutInitEditor(int output);

// What an editor shows for a position: decimal text, a whole number, "OFF" for a filter at 0.
std::string EditorText(const PageEditorSetup& setup, int position, int language = 0);
// What the Vdd and Vref editors show while the unit's values are unknown.
inline constexpr std::string_view kUnknownCalibrationText = "?";

} // namespace zavo
