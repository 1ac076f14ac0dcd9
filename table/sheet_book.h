#pragma once
// The sheets of one table control: eight sheets constructed up front and claimed in order by
// AddSheet, the shown one and the one shown before it, and the setup operations of a sheet.
#include <array>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "table/sheet.h"

namespace zavo {

// Width in pixels of `text` in the control's font at `fontSize` (the widget supplies the real one).
using TextMeasure = std::function<int(std::string_view text, int fontSize)>;

inline constexpr int kTabPadding = 15; // tab width beyond its widest text
inline constexpr int kTabFontSize = 9;
inline constexpr int kTabLanguages = 4; // language indexes 0..3 are measured

class SheetBook {
  public:
    SheetBook();

    std::array<CSheet, kMaxSheets> sheets;
    int count = 0;
    int shownIndex = -1;
    int previousIndex = 0;
    TextMeasure measure; // defaults to an estimate until the widget sets it

    bool Valid(int index) const { return index >= 0 && index < count; }
    CSheet* Shown() { return Valid(shownIndex) ? &sheets[static_cast<std::size_t>(shownIndex)] : nullptr; }
    const CSheet* Shown() const {
        return Valid(shownIndex) ? &sheets[static_cast<std::size_t>(shownIndex)] : nullptr;
    }
    CSheet& At(int index) { return sheets[static_cast<std::size_t>(index)]; }
};

// Claims the next sheet: index, or -1 when all eight are in use (nothing changes then).
int AddSheet(SheetBook& book, std::string_view name, std::string_view xName, std::string_view yName,
             std::string_view dataName, int xCount, int yCount, int flags);

// Copies at most 47 characters and sizes the tab for the widest translation. Bad index: ignored.
void SetSheetName(SheetBook& book, int index, std::string_view name);

// The settings SetAxis stores, named as the unit's tables name them. A label or unit left empty
// (std::nullopt) keeps the old text.
struct AxisSettings {
    std::optional<std::string> label;
    std::optional<std::string> unit;
    int minValue = 0;
    int maxValue = 100;
    double scale = 1.0;
    int minStep = 1;
    std::vector<StepRange> stepRecords;
    int editable = 1;
    int options = 0; // bit 0 proportional (X, Y), bit 1 colourByLimits
    int minCount = 1;
    int count = 1;
    int collapseOption = kCollapseByUser;
    int collapsed = 0;
    int resizable = 1;
    int fixedIndexRequest = kFixedFirst;
    int linkMask = 0;
    Rgb colour;
    std::string background;
};

inline constexpr int kOptionProportional = 0x1;
inline constexpr int kOptionColourByLimits = 0x2;

// For each axis in axisMask (kAxisX | kAxisY | kAxisData). Bad index: ignored.
void SetAxis(SheetBook& book, int index, int axisMask, const AxisSettings& settings);

} // namespace zavo
