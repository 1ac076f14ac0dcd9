/*
 * Checks how controller state and sensor diagnosis become status-bar requests. StateLine maps a
 * state byte plus the ident and diagnosis bytes to a StatusRequest with marked-up text.
 * CongruenceLine compares two settings signatures. ExpandText turns marked-up text into one
 * language. Each request carries a line, a priority, colours and a duration, and the tests check
 * these together with the expanded text.
 */
#include "monitor/state_line.h"

#include <gtest/gtest.h>

#include <string>

#include "settings/language.h"
#include "settings/text_markup.h"

namespace zavo {
namespace {

// State 0 hides the line, states 1 to 5 show a fixed text, and any other state asks to keep what
// is shown. For a keep request, the line, priority and colours are not checked.
TEST(StateLine, OneRequestPerControllerState) {
    struct Case {
        uint8_t state;
        StatusAction action;
        std::string text;
    } const cases[] = {
        {0, StatusAction::Hide, ""},
        {1, StatusAction::Show, "\x01Reset\x01 CJ125"},
        {2, StatusAction::Show, "\x01Warming up\x01"},
        {3, StatusAction::Show, "\x01Init\x01 CJ125"},
        {4, StatusAction::Show, "\x01Main cycle starts\x01"},
        {5, StatusAction::Show, "CJ125.3 \x01no failure\x01"},
        {6, StatusAction::Keep, ""},
        {255, StatusAction::Keep, ""},
    };
    for (const auto& c : cases) {
        // Ident 0x63 with diagnosis 0xFF is a sensor without fault, so state 5 keeps the normal
        // background.
        const StatusRequest r = StateLine(c.state, 0x63, 0xFF);
        EXPECT_EQ(r.action, c.action) << int(c.state);
        EXPECT_EQ(r.text, c.text) << int(c.state);
        if (c.action == StatusAction::Keep) continue;
        EXPECT_EQ(r.line, kMonitorStateLine);
        EXPECT_EQ(r.priority, 10);
        EXPECT_EQ(r.durationMs, kStatusNoExpiry);
        if (c.action == StatusAction::Show) {
            EXPECT_EQ(r.textColour, kBlack);
            EXPECT_EQ(r.background, kButtonFace) << int(c.state);
        }
    }
}

// The diagnosis byte reads as four bit pairs from the top: heater, IA/IP, UN, VM. In each pair, 11
// is no fault, 00 is short to ground, 01 is open load for the heater and low battery for the
// others, and 10 is short to battery. For example, 0x9C is 10 01 11 00: heater short-Vbat, IA/IP
// low batt, VM short-GND. For idents 0x60 to 0x67, the low three bits give the digit after the
// dot; the other idents tried read as an ident error.
TEST(StateLine, Cj125Diagnosis) {
    struct Case {
        uint8_t ident;
        uint8_t diag;
        std::string english;
        bool red;
    } const cases[] = {
        {0x63, 0xFF, "CJ125.3 no failure", false},
        {0x63, 0x7F, "CJ125.3 Heater open load", true},
        {0x63, 0x00, "CJ125.3 Heater short-GND,  IA/IP short-GND,  UN short-GND,  VM short-GND", true},
        {0x60, 0xBF, "CJ125.0 Heater short-Vbat", true},
        {0x67, 0xDF, "CJ125.7 IA/IP low batt", true},
        {0x61, 0xEF, "CJ125.1 IA/IP short-Vbat", true},
        {0x62, 0xF7, "CJ125.2 UN low batt", true},
        {0x62, 0xFC, "CJ125.2 VM short-GND", true},
        {0x62, 0xFE, "CJ125.2 VM short-Vbat", true},
        {0x64, 0x55, "CJ125.4 Heater open load,  IA/IP low batt,  UN low batt,  VM low batt", true},
        {0x65, 0x9C, "CJ125.5 Heater short-Vbat,  IA/IP low batt,  VM short-GND", true},
        {0x68, 0xFF, "CJ125 Ident error", true},
        {0x40, 0x00, "CJ125 Ident error", true},
        {0xE3, 0xFF, "CJ125 Ident error", true},
    };
    for (const auto& c : cases) {
        const StatusRequest r = StateLine(5, c.ident, c.diag);
        ASSERT_EQ(r.action, StatusAction::Show);
        EXPECT_EQ(ExpandText(r.text, kLanguageEnglish), c.english)
            << std::hex << int(c.ident) << " " << int(c.diag);
        EXPECT_EQ(r.background, c.red ? kRed : kButtonFace) << c.english;
        // DiagnoseCj125 reports a fault exactly when the line turns red, ident errors included.
        EXPECT_EQ(DiagnoseCj125(c.ident, c.diag).fault, c.red);
    }
}

TEST(StateLine, DiagnosisInCzech) {
    EXPECT_EQ(ExpandText(StateLine(5, 0x63, 0xFF).text, kLanguageCzech),
              "CJ125.3 \u017e\u00e1dn\u00e1 chyba");
    EXPECT_EQ(ExpandText(StateLine(5, 0x63, 0x7F).text, kLanguageCzech),
              "CJ125.3 Oh\u0159\u00edva\u010d otev\u0159en\u00e1 z\u00e1t\u011b\u017e");
    EXPECT_EQ(ExpandText(StateLine(2, 0, 0).text, kLanguageCzech), "Zah\u0159\u00edv\u00e1n\u00ed");
}

// Equal signatures give a lime line; any difference, even swapped bytes, gives a yellow one. Both
// show for 3000 ms on the congruence line and leave the text colour unset.
TEST(CongruenceLine, IdenticalOnLimeDifferentOnYellow) {
    const StatusRequest same = CongruenceLine(0x1234, 0x1234);
    EXPECT_EQ(same.action, StatusAction::Show);
    EXPECT_EQ(same.line, kMonitorCongruenceLine);
    EXPECT_EQ(ExpandText(same.text, kLanguageEnglish), "ZAVO and PC settings are identical");
    EXPECT_EQ(same.background, kLime);
    EXPECT_FALSE(same.textColour.has_value());
    EXPECT_EQ(same.durationMs, 3000);
    EXPECT_EQ(same.priority, 10);

    for (uint16_t pc : {0x1235, 0x0000, 0x3412}) {
        const StatusRequest diff = CongruenceLine(0x1234, pc);
        EXPECT_EQ(ExpandText(diff.text, kLanguageEnglish), "ZAVO and PC settings are different");
        EXPECT_EQ(diff.background, kYellow);
        EXPECT_EQ(diff.durationMs, 3000);
    }
    EXPECT_EQ(ExpandText(CongruenceLine(1, 2).text, kLanguageCzech),
              "Nastaven\u00ed v PC a ZAVO se li\u0161\u00ed");
    EXPECT_EQ(ExpandText(CongruenceLine(1, 2).text, kLanguageGerman),
              "Einstellungen ZAVO/PC verschieden");
}

} // namespace
} // namespace zavo
