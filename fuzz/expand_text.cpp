// Feeds arbitrary markup to the text expander in every language column and a few more. The result is
// bounded, a small caller's buffer is never overrun, and text without markers is copied unchanged.
#include <algorithm>
#include <array>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

#include "settings/text_markup.h"

namespace {

void Check(bool ok) {
    if (!ok) std::abort();
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string_view markup(reinterpret_cast<const char*>(data), size);
    for (int language : {-1, 0, 1, 2, 3, 4}) {
        const std::string out = zavo::ExpandText(markup, language);
        Check(out.size() < zavo::kExpandBufferSize);

        std::array<char, 48> storage;
        storage.fill('\x7F');
        const std::size_t n = zavo::ExpandTextInto(markup, language, std::span<char>(storage.data(), 32));
        Check(n < 32 && storage[n] == '\0');
        Check(std::all_of(storage.begin() + 32, storage.end(), [](char c) { return c == '\x7F'; }));
        Check(out.compare(0, n, storage.data(), n) == 0); // the short result is a prefix of the long one
    }
    const std::string_view plain = markup.substr(0, markup.find('\0'));
    if (plain.size() < zavo::kExpandBufferSize &&
        plain.find_first_of("\x01\x02\x03\x04") == std::string_view::npos)
        Check(zavo::ExpandText(markup, 3) == plain);
    (void)zavo::SelectLanguageVariant(markup, data != nullptr && size > 0 ? data[0] % 5 : 0);
    return 0;
}
