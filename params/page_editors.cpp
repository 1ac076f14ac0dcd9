/*
 * Holds one constant setup row per page editor and answers lookups by editor id and by output, and
 * gives the text an editor shows. EditorSetup indexes the array directly, so the rows must stay in
 * PageEditor order. Two static_asserts check the row count and the order at compile time.
 */
#include "params/page_editors.h"

#include "params/editor_text.h"

namespace zavo {

namespace {

using enum PageEditor;

// clang-format off
constexpr PageEditorSetup kSetups[] = {
    // id       name            field              idx decimal  min   max   inc div   scale off
    {AfrCoef,  "EditAfrCoef",  FieldId::AfrCoef,  0,  true,    200,  3000, 1,  100,  1,    false},
    {OutInit1, "EditOutInit1", FieldId::OutInit,  0,  true,    0,    5000, 1,  1000, 1,    false},
    {OutFlt1,  "EditOutFlt1",  FieldId::OutFlt,   0,  false,   0,    2000, 10, 1,    10,   true},
    {OutInit2, "EditOutInit2", FieldId::OutInit,  1,  true,    0,    5000, 1,  1000, 1,    false},
    {OutFlt2,  "EditOutFlt2",  FieldId::OutFlt,   1,  false,   0,    2000, 10, 1,    10,   true},
    {CanId,    "EditCanId",    FieldId::CanId,    0,  false,   1,    2047, 1,  1,    1,    false},
    {CanEcu,   "EditCanEcu",   FieldId::CanEcu,   0,  false,   0,    255,  1,  1,    1,    false},
    {CanFlt,   "EditCanFlt",   FieldId::CanFlt,   0,  false,   0,    2000, 10, 1,    10,   true},
    {Vdd,      "EditVdd",      FieldId::Vdd,      0,  false,   4500, 5500, 5,  1,    1,    false},
    {Vref,     "EditVref",     FieldId::Vref,     0,  false,   2000, 3000, 1,  1,    1,    false},
};
// clang-format on

static_assert(std::size(kSetups) == static_cast<std::size_t>(kPageEditorCount));

// Compile-time check that row i carries id i, so adding or reordering a row without matching the
// enum fails the build.
constexpr bool InIdOrder() {
    for (std::size_t i = 0; i < std::size(kSetups); ++i)
        if (static_cast<std::size_t>(kSetups[i].id) != i) return false;
    return true;
}
static_assert(InIdOrder(), "EditorSetup(id) indexes the table by id");

} // namespace

std::span<const PageEditorSetup> PageEditorSetups() {
    return kSetups;
}

const PageEditorSetup& EditorSetup(PageEditor id) {
    return kSetups[static_cast<std::size_t>(id)];
}

// Any output other than 0 maps to output 2's editor; OutInitEditor below does the same.
PageEditor OutFltEditor(int output) {
    return output == 0 ? OutFlt1 : OutFlt2;
}

PageEditor OutInitEditor(int output) {
    return output == 0 ? OutInit1 : OutInit2;
}

// A filter at position 0 shows the OFF text in the given language. Otherwise decimal editors hand
// the position and their divisor to DeciText, and the others show the position as a whole number;
// OutFlt1 at 250 shows 250.
std::string EditorText(const PageEditorSetup& setup, int position, int language) {
    if (setup.offWhenZero && position == 0) return std::string(OffText(language));
    return setup.decimal ? DeciText(position, setup.divisor) : IntegerText(position);
}

} // namespace zavo
