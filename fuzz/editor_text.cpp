// Feeds arbitrary typed text to the value editors: the decimal reading at every divisor the window
// uses, the whole-number reading, and both editor models. Whatever is typed, a position stays within
// its editor's range, text that does not read changes nothing, and a shown position reads back as
// itself.
#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "params/editor_text.h"
#include "params/value_editor_models.h"

namespace {

void Check(bool ok) {
    if (!ok) std::abort();
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    for (int divisor : {1, 10, 100, 1000}) {
        const auto position = zavo::ParseDeciText(text, divisor);
        if (position) Check(*position >= INT32_MIN && *position <= INT32_MAX);

        zavo::DecimalEditorModel editor(25, 400, divisor);
        editor.Show(100);
        const bool moved = editor.TextChanged(text);
        Check(editor.position() >= 25 && editor.position() <= 400);
        if (!position) Check(!moved && editor.position() == 100);
        // What the editor shows reads back as its position.
        editor.Show(editor.position());
        Check(zavo::ParseDeciText(editor.text(), divisor) == editor.position());
    }
    const auto whole = zavo::ParseIntegerText(text);
    zavo::IntegerEditorModel filter(0, 2000, 10);
    filter.Show(120);
    filter.TextChanged(text);
    const int position = filter.Position();
    Check(position >= 0 && position <= 2000);
    if (!whole) Check(position == 120);
    filter.Step(zavo::StepDirection::Up);
    Check(filter.Position() >= 0 && filter.Position() <= 2000);
    filter.ApplyOffRule();
    Check(filter.Position() >= 0 && filter.Position() <= 2000);
    return 0;
}
