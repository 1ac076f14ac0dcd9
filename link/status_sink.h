#pragma once
// What the link engine and discovery tell the window: status-line messages and "the Com menu must be
// rebuilt". The session implements it on the UI side; the link thread reaches it through a
// StatusQueue so that every call is applied on the UI thread, in call order.
//
// Texts are passed as they are, in text markup (a phrase between two 0x01 bytes is shown in the
// current language); the receiver expands them when it shows them.
#include <cstdint>
#include <optional>
#include <string_view>

namespace zavo {

// Colours are Windows colour values, 0x00BBGGRR.
inline constexpr uint32_t kColourUnchanged = 0x1FFFFFFF; // leaves that colour of the line as it is
inline constexpr uint32_t kColourBlack = 0x00000000;
inline constexpr uint32_t kColourWhite = 0x00FFFFFF;
inline constexpr uint32_t kColourRed = 0x000000FF;
inline constexpr uint32_t kColourYellow = 0x0000FFFF;
inline constexpr uint32_t kColourLime = 0x0000FF00;

// Status lines.
inline constexpr int kStatusConnection = 1; // LabelConnection
inline constexpr int kStatusResult = 2;     // LabelResult

inline constexpr int kDurationNoExpiry = -1; // the line stays until replaced
inline constexpr int kDurationKeep = 0;      // the expiry of the text on show stays in force

class StatusSink {
  public:
    virtual ~StatusSink() = default;

    // Shows, replaces or clears (no text) one of the five status lines; see ShowStatus of the window.
    virtual void ShowStatus(int line, std::optional<std::string_view> text, int durationMs,
                            uint32_t textColour, uint32_t backColour, int priority) = 0;
    // If `line` holds a message of priority `priority`, its priority becomes 0 (the text stays), so
    // that a lower-priority message may replace it.
    virtual void ResetStatusPriority(int line, int priority) = 0;
    // The present ports, the COM selection or the connection changed: rebuild the Com menu.
    virtual void ComMenuChanged() = 0;
};

} // namespace zavo
