/*
 * Keeps each status line's text, colours, expiry tick and priority, and calls the listener for
 * each show or clear that passes the priority check. Expire, given the current UI tick, hides
 * lines whose time is up, and ExpiryPending tells whether any line still waits for that. revision_
 * grows on each such change so a view can skip redraws.
 */
#include "app/status_lines.h"

#include "settings/text_markup.h"

namespace zavo {

std::string StatusDisplayText(std::string_view text, int language) {
    return ExpandText(SelectLanguageVariant(text, language), language);
}

void StatusLines::ShowStatus(int line, std::optional<std::string_view> text, int durationMs,
                             uint32_t textColour, uint32_t backColour, int priority, int64_t uiTick) {
    if (line < 1 || line > kStatusLineCount || !bound_) return;
    StatusLine& s = lines_[static_cast<std::size_t>(line - 1)];
    // A hidden or empty line drops back to priority -1, so the next text replaces it whatever
    // priority the old text had.
    if (!s.hasText || !s.visible) s.priority = -1;
    // An equal priority passes and replaces the text.
    if (priority < s.priority) return; // a lower-priority text is dropped, it does not wait
    s.priority = priority;
    s.hasText = false;
    s.text.clear();
    ++revision_;
    if (!text) {
        s.visible = false; // the expiry is left as it was
        if (listener_) listener_(line, s);
        return;
    }
    s.visible = true;
    s.hasText = true;
    s.text = std::string(*text);
    if (textColour != kNoColour) s.textColour = textColour;
    if (backColour != kNoColour) s.backColour = backColour;
    // Milliseconds become whole UI ticks, rounded down: 3000 ms at 50 ms a tick gives uiTick + 60,
    // and anything under 50 ms adds nothing.
    if (durationMs > 0)
        s.expiry = uiTick + durationMs / kUiTickMs;
    else if (durationMs < 0)
        s.expiry = -1;
    if (listener_) listener_(line, s);
}

void StatusLines::ResetPriority(int line, int priority) {
    if (line < 1 || line > kStatusLineCount) return;
    StatusLine& s = lines_[static_cast<std::size_t>(line - 1)];
    if (s.priority == priority) s.priority = 0;
}

bool StatusLines::Expire(int64_t uiTick) {
    bool changed = false;
    for (auto& s : lines_) {
        // A line is hidden only once the tick is past its expiry, so expiry 160 hides at tick 161;
        // -1 and 0 are never touched here.
        if (s.expiry > 0 && s.expiry < uiTick) {
            s.expiry = 0;
            s.visible = false; // the priority stays; a hidden line accepts any priority
            changed = true;
        }
    }
    if (changed) ++revision_;
    return changed;
}

bool StatusLines::ExpiryPending() const {
    for (const auto& s : lines_)
        if (s.expiry > 0) return true;
    return false;
}

// Priorities go back to -1 and expiries to 0, and the listener is not called.
void StatusLines::Clear() {
    for (auto& s : lines_) s = StatusLine{};
    ++revision_;
}

} // namespace zavo
