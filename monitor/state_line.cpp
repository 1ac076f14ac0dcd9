/*
 * Builds the monitor's status-bar requests. StateLine maps the controller state to a hidden line,
 * a fixed state text, or for the last state the CJ125 diagnosis from DiagnoseCj125. CongruenceLine
 * shows whether the unit's and the PC's settings match. Words wrapped in ZAVO_KEY are the markup
 * parts of these texts.
 */
#include "monitor/state_line.h"

#include <array>
#include <string_view>

namespace zavo {
namespace {

// Places a 0x01 byte before and after a literal by string-literal concatenation.
#define ZAVO_KEY(k) "\x01" k "\x01"

constexpr std::string_view kFaultSeparator = ",  ";

// The diagnosis byte holds four two-bit fields, heater first (bits 7-6).
struct DiagField {
    std::string_view name; // markup
    int shift;
    std::string_view valueOne; // what code 1 means for this field
};
constexpr std::array<DiagField, 4> kDiagFields = {{
    {ZAVO_KEY("Heater"), 6, ZAVO_KEY("open load")},
    {"IA/IP", 4, ZAVO_KEY("low batt")},
    {"UN", 2, ZAVO_KEY("low batt")},
    {"VM", 0, ZAVO_KEY("low batt")},
}};
constexpr int kDiagShortGnd = 0;
constexpr int kDiagOne = 1;
constexpr int kDiagShortVbat = 2;

constexpr std::array<std::string_view, 4> kStateTexts = {
    ZAVO_KEY("Reset") " CJ125",
    ZAVO_KEY("Warming up"),
    ZAVO_KEY("Init") " CJ125",
    ZAVO_KEY("Main cycle starts"),
};

StatusRequest Shown(int line, std::string text, Colour background) {
    StatusRequest r;
    r.action = StatusAction::Show;
    r.line = line;
    r.text = std::move(text);
    r.background = background;
    return r;
}

} // namespace

CjDiagnosis DiagnoseCj125(uint8_t ident, uint8_t diag) {
    // A wrong identification ends the diagnosis at once as a fault. Otherwise the text begins with
    // CJ125, a dot and the revision bits.
    if ((ident & kCjIdentMask) != kCjIdentValue) return {"CJ125 " ZAVO_KEY("Ident error"), true};
    std::string text = "CJ125." + std::to_string(ident & kCjRevisionMask) + " ";
    if (diag == kCjDiagNoFailure) return {text + ZAVO_KEY("no failure"), false};
    bool first = true;
    for (const DiagField& field : kDiagFields) {
        // Each field's two bits give its code, and code 3 names nothing, so only fields with codes
        // 0 to 2 appear, joined by kFaultSeparator. For a byte other than kCjDiagNoFailure with
        // heater bits 01 and all other pairs 11, the text ends with Heater open load.
        const int code = (diag >> field.shift) & 3;
        std::string_view what;
        if (code == kDiagShortGnd)
            what = ZAVO_KEY("short-GND");
        else if (code == kDiagOne)
            what = field.valueOne;
        else if (code == kDiagShortVbat)
            what = ZAVO_KEY("short-Vbat");
        else
            continue;
        if (!first) text += kFaultSeparator;
        first = false;
        text += field.name;
        text += ' ';
        text += what;
    }
    return {text, true};
}

StatusRequest StateLine(uint8_t state, uint8_t cjIdent, uint8_t cjDiag) {
    // A state past kLastControllerState gets a default-constructed request.
    if (state > kLastControllerState) return {};
    StatusRequest r;
    if (state == 0) {
        r.action = StatusAction::Hide;
        r.line = kMonitorStateLine;
    } else if (state < kLastControllerState) {
        // kStateTexts is indexed from 0, so state 1 shows Reset CJ125.
        r = Shown(kMonitorStateLine, std::string(kStateTexts[state - 1u]), kButtonFace);
    } else {
        CjDiagnosis d = DiagnoseCj125(cjIdent, cjDiag);
        r = Shown(kMonitorStateLine, std::move(d.text), d.fault ? kRed : kButtonFace);
    }
    r.textColour = kBlack;
    r.durationMs = kStatusNoExpiry;
    return r;
}

StatusRequest CongruenceLine(uint16_t unitSignature, uint16_t pcSignature) {
    const bool same = unitSignature == pcSignature;
    StatusRequest r = Shown(kMonitorCongruenceLine,
                            same ? ZAVO_KEY("ZAVO and PC settings are identical")
                                 : ZAVO_KEY("ZAVO and PC settings are different"),
                            same ? kLime : kYellow);
    r.durationMs = kCongruenceDurationMs;
    return r;
}

} // namespace zavo
