#pragma once
// The five status lines of the main window: prioritised, self-expiring messages. The model keeps the
// text untranslated (with its markup); whoever draws a line expands it into the current language, so
// a language switch only needs a redraw.
#include <array>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>

#include "link/status_sink.h"

namespace zavo {

inline constexpr int kStatusLineCount = 5;
inline constexpr uint32_t kNoColour = kColourUnchanged; // leaves that colour as it is
inline constexpr int kUiTickMs = 50;
// The system colour of buttons (the window's default background of a label).
inline constexpr uint32_t kColourButtonFace = 0x80000000 | 15;

// Line numbers and what they carry.
inline constexpr int kLineConnection = 1;
inline constexpr int kLineResult = 2;
inline constexpr int kLineEeDataError = 3;
inline constexpr int kLineState = 4;
inline constexpr int kLineCongruence = 5;

struct StatusLine {
    bool visible = false;
    bool hasText = false;
    std::string text; // untranslated copy, markup included
    uint32_t textColour = kColourBlack;
    uint32_t backColour = kColourButtonFace;
    int64_t expiry = 0; // UI tick at which it is hidden; -1 never; 0 none pending
    int priority = -1;
};

// A status-line text as the user sees it in `language`: a three-language text ("###en##de##cz") shows
// its variant, and marked phrases are expanded.
std::string StatusDisplayText(std::string_view text, int language);

class StatusLines {
  public:
    // Until the labels exist (the page is built) every call is ignored.
    void BindLabels() { bound_ = true; }
    bool bound() const { return bound_; }

    // Shows, replaces or clears (`text` == nullptr) a line. Duration in ms: > 0 hides the line after
    // duration / 50 UI ticks, < 0 never, 0 keeps the expiry in force.
    void ShowStatus(int line, std::optional<std::string_view> text, int durationMs, uint32_t textColour,
                    uint32_t backColour, int priority, int64_t uiTick);
    // If the line holds a text of exactly `priority`, its priority drops to 0 (the text stays), so that
    // a lower-priority text may replace it (the disconnect does this before "No connection").
    void ResetPriority(int line, int priority);
    // Hides lines whose expiry has passed; returns true when something changed.
    bool Expire(int64_t uiTick);
    // True while a shown line waits to be hidden after its duration (the ticks must go on counting).
    bool ExpiryPending() const;
    // Hides everything (the page is built with all lines hidden) and drops the text copies.
    void Clear();

    const StatusLine& Line(int line) const { return lines_[static_cast<std::size_t>(line - 1)]; }
    // Called after every accepted call (shown or cleared) with the line number; zavo-cli prints the
    // changes, tests record the order of the texts.
    void SetListener(std::function<void(int line, const StatusLine&)> listener) {
        listener_ = std::move(listener);
    }

    // Increases with every visible change, so a view redraws only when needed.
    uint64_t revision() const { return revision_; }

  private:
    bool bound_ = false;
    std::array<StatusLine, kStatusLineCount> lines_{};
    uint64_t revision_ = 0;
    std::function<void(int, const StatusLine&)> listener_;
};

} // namespace zavo
