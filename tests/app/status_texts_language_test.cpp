// The status-line and monitor texts the window shows, expanded in German and Czech: every marked key
// exists in the tables and none of them comes out in English.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/sequencer.h"
#include "app/session.h"
#include "link/discovery.h"
#include "monitor/monitor_record.h"
#include "monitor/monitor_texts.h"
#include "monitor/state_line.h"
#include "settings/language.h"
#include "settings/text_markup.h"
#include "settings/text_tables.h"

namespace zavo {
namespace {

// Formats the version mismatch text with 1001 as the PC side, the unit's version and the advice
// text; snprintf cuts the result at 159 characters.
std::string Unmatched(int unitVersion, const char* advice) {
    char text[160];
    std::snprintf(text, sizeof text, kTextUnmatched, 1001, unitVersion, advice);
    return text;
}

// Takes every status and monitor text and checks that German and Czech both find each key and
// differ from the English expansion; DiagnoseCj125 is called with all fault bits and with none.
TEST(StatusTextsInEveryLanguage, NoMarkedTextFallsBackToEnglish) {
    std::vector<std::string> texts = {
        kTextNoConnection,
        kTextNoConnectionStart,
        kTextConnected,
        Unmatched(1000, kTextUpdateFirmware),
        Unmatched(1002, kTextUpdateProgram),
        kTextReadStarted,
        kTextReadLocked,
        kTextReadError,
        kTextVerifyStarted,
        kTextVerifyError,
        kTextProgramStarted,
        kTextFlashing,
        kTextProgramVerifying,
        kTextVerifyReadError,
        kTextProgramError,
        kTextLogFailed,
        kTextBackupStarted,
        kTextBackupReadError,
        kTextBackupFailed,
        kTextBackupSkipped,
        kTextBackupLocked,
        HeaterText(40),
        ProgrammingsText(3),
        RatioText(1470),
        LambdaText(kAirThreshold),
        AfrText(kAirThreshold),
        CongruenceLine(1, 1).text,
        CongruenceLine(1, 2).text,
        DiagnoseCj125(0x61, 0x00).text, // every field at fault
        DiagnoseCj125(0x61, 0xFF).text, // no failure
    };
    // State 1 is "Reset CJ125", the same words in every language.
    for (uint8_t state = 2; state <= kLastControllerState; ++state)
        texts.push_back(StateLine(state, 0x61, 0xFF).text);
    // The English expansion is the baseline, so a key missing from a table shows up either as
    // kTextNotFound or as text equal to the English one.
    for (const std::string& text : texts) {
        const std::string english = ExpandText(text, kLanguageEnglish);
        for (int language : {kLanguageGerman, kLanguageCzech}) {
            const std::string shown = ExpandText(text, language);
            EXPECT_EQ(shown.find(kTextNotFound), std::string::npos) << shown;
            EXPECT_NE(shown, english) << "language " << language << ": " << shown;
        }
    }
}

// Checks the whole sentence, so the order of the arguments (PC version, then unit version, then
// advice) and the wording of each language are fixed here.
TEST(StatusTextsInEveryLanguage, TheVersionAdviceNamesBothVersionsAndTheSideToUpdate) {
    EXPECT_EQ(ExpandText(Unmatched(1000, kTextUpdateFirmware), kLanguageGerman),
              "Nicht passende PC/ZAVO-Versionen !  PC-1001, ZAVO-1000 - Firmware des Geräts aktualisieren");
    EXPECT_EQ(ExpandText(Unmatched(1002, kTextUpdateProgram), kLanguageCzech),
              "Neshodné verze PC/ZAVO !  PC-1001, ZAVO-1002 - Aktualizujte tento program");
    EXPECT_EQ(ExpandText(Unmatched(1000, kTextUpdateFirmware), kLanguageEnglish),
              "Unmatched PC/ZAVO versions !  PC-1001, ZAVO-1000 - Update the firmware of the unit");
}

} // namespace
} // namespace zavo
