#include "settings/text_markup.h"

#include <array>
#include <cstdint>
#include <optional>

#include "settings/language.h"
#include "settings/text_lookup.h"

namespace zavo {

namespace {

constexpr char kFirstTableMarker = 1;
constexpr char kLastTableMarker = 4;

bool IsDigit(char c) {
    return c >= '0' && c <= '9';
}

int DigitValue(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return 99;
}

// Reads an id the way "%i" does after its first digit: base 8 after a leading 0, base 16 after "0x",
// else base 10; stops at the first byte that is no digit of the base. A prefix "0x" without hex
// digits reads as 0. A number beyond 32 bits names no row: nullopt.
std::optional<int32_t> ReadId(std::string_view text) {
    int base = 10;
    std::size_t pos = 0;
    if (text.size() >= 2 && text[0] == '0' && (text[1] == 'x' || text[1] == 'X')) {
        if (text.size() > 2 && DigitValue(text[2]) < 16) {
            base = 16;
            pos = 2;
        } else {
            return 0;
        }
    } else if (text[0] == '0') {
        base = 8;
    }
    int64_t value = 0;
    for (; pos < text.size(); ++pos) {
        const int digit = DigitValue(text[pos]);
        if (digit >= base) break;
        value = value * base + digit;
        if (value > INT32_MAX) return std::nullopt;
    }
    return static_cast<int32_t>(value);
}

std::string_view LookUpReference(int table, std::string_view reference, int language) {
    const std::size_t first = reference.find_first_not_of(' ');
    reference = first == std::string_view::npos ? std::string_view{} : reference.substr(first);
    if (!reference.empty() && IsDigit(reference.front())) {
        const std::optional<int32_t> id = ReadId(reference);
        // An id too large for any row: the not-found text, as for an unknown key.
        return id ? GetTextById(table, *id, language) : GetText(0, reference, language);
    }
    return GetText(table, reference, language);
}

// Appends to a bounded buffer; once a text does not fit, the result is cut at the last whole UTF-8
// character and everything after it is dropped.
class BoundedOutput {
  public:
    explicit BoundedOutput(std::span<char> out) : out_(out), capacity_(out.empty() ? 0 : out.size() - 1) {}

    bool Full() const { return full_; }

    void Append(std::string_view text) {
        if (full_) return;
        const std::size_t room = capacity_ - length_;
        if (text.size() <= room) {
            Copy(text);
            return;
        }
        std::size_t cut = room;
        // Step back over a character whose continuation bytes would not fit.
        std::size_t start = cut;
        while (start > 0 && (static_cast<unsigned char>(text[start]) & 0xC0) == 0x80) --start;
        cut = start;
        Copy(text.substr(0, cut));
        full_ = true;
    }

    std::size_t Finish() {
        if (!out_.empty()) out_[length_] = '\0';
        return length_;
    }

  private:
    void Copy(std::string_view text) {
        for (char c : text) out_[length_++] = c;
    }

    std::span<char> out_;
    std::size_t capacity_;
    std::size_t length_ = 0;
    bool full_ = false;
};

} // namespace

std::size_t ExpandTextInto(std::string_view markup, int language, std::span<char> out) {
    // The walk, like that over a C string, ends at the first NUL.
    markup = markup.substr(0, markup.find('\0'));
    BoundedOutput output(out);
    std::size_t pos = 0;
    while (pos < markup.size() && !output.Full()) {
        const char c = markup[pos];
        if (c < kFirstTableMarker || c > kLastTableMarker) {
            const std::size_t next = markup.find_first_of("\x01\x02\x03\x04", pos);
            const std::size_t end = next == std::string_view::npos ? markup.size() : next;
            output.Append(markup.substr(pos, end - pos));
            pos = end;
            continue;
        }
        const int table = c;
        const std::size_t close = markup.find(c, pos + 1);
        const std::size_t end = close == std::string_view::npos ? markup.size() : close;
        std::string_view reference = markup.substr(pos + 1, end - pos - 1);
        if (reference.size() > kMaxReferenceLength) reference = reference.substr(0, kMaxReferenceLength);
        output.Append(LookUpReference(table, reference, language));
        // An unclosed reference consumes the rest of the text.
        pos = close == std::string_view::npos ? markup.size() : close + 1;
    }
    return output.Finish();
}

std::string ExpandText(std::string_view markup, int language) {
    std::array<char, kExpandBufferSize> buffer;
    const std::size_t length = ExpandTextInto(markup, language, buffer);
    return std::string(buffer.data(), length);
}

std::string TextRef(std::string_view key, int table) {
    const char marker = static_cast<char>(table);
    std::string ref;
    ref.reserve(key.size() + 2);
    ref += marker;
    ref += key;
    ref += marker;
    return ref;
}

std::string_view SelectLanguageVariant(std::string_view text, int language) {
    constexpr std::string_view kVariantStart = "###";
    constexpr std::string_view kVariantSeparator = "##";
    if (!text.starts_with(kVariantStart)) return text;
    std::string_view rest = text.substr(kVariantStart.size());
    const int wanted = language == kLanguageGerman ? 1 : language == kLanguageCzech ? 2 : 0;
    std::string_view english;
    for (int index = 0;; ++index) {
        const std::size_t sep = rest.find(kVariantSeparator);
        const std::string_view variant = rest.substr(0, sep);
        if (index == 0) english = variant;
        if (index == wanted) return variant;
        if (sep == std::string_view::npos) return english; // fewer variants than languages
        rest = rest.substr(sep + kVariantSeparator.size());
    }
}

} // namespace zavo
