#pragma once
// A short text in a fixed buffer: names, labels and units of sheets and axes have hard length limits
// (the clipboard header lines and the older tables were built around them), so assignment cuts the text
// instead of growing a buffer. Cuts never split a UTF-8 sequence.
#include <array>
#include <cstddef>
#include <string>
#include <string_view>

namespace zavo {

template <std::size_t N> class FixedText {
  public:
    static constexpr std::size_t kMaxLength = N - 1;

    FixedText() = default;
    FixedText(std::string_view text) { Assign(text); } // NOLINT: implicit on purpose, like a char buffer

    FixedText& operator=(std::string_view text) {
        Assign(text);
        return *this;
    }

    void Assign(std::string_view text) {
        std::size_t n = text.size() < kMaxLength ? text.size() : kMaxLength;
        if (n < text.size()) {
            // Back off over continuation bytes so that a multi-byte character is dropped whole.
            while (n > 0 && (static_cast<unsigned char>(text[n]) & 0xC0u) == 0x80u) --n;
        }
        for (std::size_t i = 0; i < n; ++i) text_[i] = text[i];
        text_[n] = '\0';
        length_ = n;
    }

    std::string_view View() const { return std::string_view(text_.data(), length_); }
    std::string Str() const { return std::string(View()); }
    const char* CStr() const { return text_.data(); }
    std::size_t Size() const { return length_; }
    bool Empty() const { return length_ == 0; }

    friend bool operator==(const FixedText& a, std::string_view b) { return a.View() == b; }
    friend bool operator==(const FixedText& a, const FixedText& b) { return a.View() == b.View(); }

  private:
    std::array<char, N> text_{};
    std::size_t length_ = 0;
};

} // namespace zavo
