/*
 * Adds sheets to a SheetBook and configures them. AddSheet claims the next free slot, allocates
 * the percent-mode arrays when flagged, names the sheet and its axes, clamps the point counts and
 * normalises all three axes. SetSheetName sizes the tab to the widest translation of the name.
 * SetAxis copies one settings record onto every axis in a mask, the data axis taking only the
 * fields shared by all axes.
 */
#include "table/sheet_book.h"

#include <algorithm>

#include "table/normalise.h"
#include "table/step_range.h"
#include "table/table_texts.h"

namespace zavo {

namespace {

// Rough width of the control font until the widget supplies its own measure.
constexpr double kEstimatedCharWidthPerPoint = 0.7;

int EstimateWidth(std::string_view text, int fontSize) {
    // Example: 10 characters at size 12 give 10 x 12 x 0.7 = 84 pixels.
    return static_cast<int>(static_cast<double>(text.size()) * fontSize * kEstimatedCharWidthPerPoint);
}

} // namespace

SheetBook::SheetBook() : measure(EstimateWidth) {}

int AddSheet(SheetBook& book, std::string_view name, std::string_view xName, std::string_view yName,
             std::string_view dataName, int xCount, int yCount, int flags) {
    // A full book returns -1 and leaves every sheet unchanged.
    if (book.count >= kMaxSheets) return -1;
    const int index = book.count++;
    CSheet& sheet = book.At(index);
    sheet.flags = flags;
    if (flags & SF_PERCENT_OF_BASE) {
        sheet.baseData.assign(kCellCount, 0);
        sheet.baseX.assign(kMaxColumns, 0);
        sheet.baseY.assign(kMaxRows, 0);
        sheet.resampledBase.assign(kCellCount, 0);
        sheet.resultData.assign(kCellCount, 0);
    }
    SetSheetName(book, index, name);
    sheet.x.name = xName;
    sheet.y.name = yName;
    sheet.data.name = dataName;
    sheet.x.showUnit = 1;
    sheet.y.showUnit = 1;
    sheet.data.showUnit = 0;
    // At least one point: a table of no columns or rows has nothing to show or edit.
    sheet.x.maxCount = sheet.x.count = std::clamp(xCount, 1, kMaxColumns);
    sheet.y.maxCount = sheet.y.count = std::clamp(yCount, 1, kMaxRows);
    Normalise(sheet, kNormaliseX | kNormaliseY | kNormaliseData);
    return index;
}

void SetSheetName(SheetBook& book, int index, std::string_view name) {
    if (!book.Valid(index)) return;
    CSheet& sheet = book.At(index);
    sheet.name = name;
    int widest = 0;
    for (int language = 0; language < kTabLanguages; ++language) {
        const std::string text = TableText(sheet.name.View(), language);
        // An unset measure gives width 0; taking the widest over all languages keeps the tab wide
        // enough whichever language is shown.
        widest = std::max(widest, book.measure ? book.measure(text, kTabFontSize) : 0);
    }
    sheet.tabWidth = kTabPadding + widest;
}

void SetAxis(SheetBook& book, int index, int axisMask, const AxisSettings& s) {
    if (!book.Valid(index)) return;
    CSheet& sheet = book.At(index);
    for (int bit : {kAxisX, kAxisY, kAxisData}) {
        if (!(axisMask & bit)) continue;
        CAxe& a = sheet.Axis(bit);
        // Label and unit change only when given; the remaining fields are always overwritten.
        if (s.label) a.label = *s.label;
        if (s.unit) a.unit = *s.unit;
        a.minValue = s.minValue;
        a.maxValue = s.maxValue;
        a.scale = s.scale;
        a.editable = s.editable;
        a.linkMask = s.linkMask;
        a.colour = s.colour;
        a.background = s.background;
        StoreStepRanges(a, s.stepRecords);
        a.colourByLimits = (s.options & kOptionColourByLimits) ? 1 : 0;
        // The data axis is always proportional and has no count, step or collapse settings, so the
        // loop moves on here.
        if (bit == kAxisData) {
            a.proportional = 1;
            continue;
        }
        a.minStep = s.minStep;
        a.proportional = (s.options & kOptionProportional) ? 1 : 0;
        // Keeps 1 <= minCount <= maxCount before the clamp, which needs its low bound not above
        // its high one; e.g. minCount 0, maxCount 20, count 25 give minCount 1 and count 20.
        a.minCount = std::max(s.minCount, 1);
        if (a.minCount > a.maxCount) a.minCount = a.maxCount;
        a.count = std::clamp(s.count, a.minCount, a.maxCount);
        a.collapseOption = std::clamp(s.collapseOption, kCollapseNever, kCollapseAlways);
        a.collapsed = s.collapsed ? 1 : 0;
        // The option is the stronger rule: "always" and "never" decide the state by themselves.
        if (a.collapseOption == kCollapseAlways) a.collapsed = 1;
        if (a.collapseOption == kCollapseNever) a.collapsed = 0;
        a.resizable = s.resizable;
        a.fixedIndexRequest = s.fixedIndexRequest;
        // Runs last, once collapsed and the fixed index request are both set.
        ResolveFixedIndex(a);
    }
}

} // namespace zavo
