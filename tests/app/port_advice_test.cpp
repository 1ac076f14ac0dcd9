// The doctor's findings as texts: every cause gives a status line and a menu mark in English, German and
// Czech (no phrase without its row), with the exact fix where there is one.
#include "app/port_advice.h"

#include <gtest/gtest.h>

#include "link/discovery.h"
#include "settings/text_lookup.h"
#include "settings/text_markup.h"

namespace zavo {
namespace {

// Finding fills every field a text or fix might quote: device, group, owner, two holders and the
// USB vendor and product ids. Only the cause changes from test to test, so strings such as
// "dialout", "minicom (PID 4242)" or "0403" can be searched for in any output.
PortDiagnosis Finding(PortCause cause) {
    PortDiagnosis d;
    d.cause = cause;
    d.device = "/dev/ttyUSB0";
    d.group = "dialout";
    d.owner = "root";
    d.holders = {{4242, "minicom"}, {4300, "cat"}};
    d.usbVendor = "0403";
    d.usbProduct = "6001";
    return d;
}

// These are the causes the tests treat as problems, each expected to give a status, a mark and a
// fix. Usable is left out because it must give empty texts (see the end of the first test).
constexpr PortCause kProblems[] = {PortCause::Vanished,     PortCause::NotInGroup, PortCause::GroupNotActive,
                                   PortCause::OwnerOnly,    PortCause::NoAccess,   PortCause::HeldByProcess,
                                   PortCause::ModemManager, PortCause::HeldUnseen};

TEST(PortAdvice, EveryCauseIsSaidInThreeLanguages) {
    for (PortCause cause : kProblems) {
        SCOPED_TRACE(static_cast<int>(cause));
        const PortDiagnosis d = Finding(cause);
        // Port number 33 becomes the "COM33 (/dev/ttyUSB0): " prefix that the English expansion
        // must start with.
        const std::string status = PortAdviceStatusText(33, d);
        const std::string mark = PortAdviceMark(d);
        EXPECT_LE(status.size(), 255u); // what the link thread's status queue carries
        const std::string english = ExpandText(status, 0);
        EXPECT_EQ(english.rfind("COM33 (/dev/ttyUSB0): ", 0), 0u) << english;
        // Languages 0, 1 and 3 are English, German and Czech, as the expected strings further down
        // show. In every language, neither the status nor the mark may be empty, contain "?STR" or
        // keep a \x01 marker byte.
        for (int language : {0, 1, 3}) {
            for (const std::string& text : {ExpandText(status, language), ExpandText(mark, language)}) {
                EXPECT_FALSE(text.empty());
                EXPECT_EQ(text.find("?STR"), std::string::npos) << text;
                EXPECT_EQ(text.find('\x01'), std::string::npos) << text;
            }
        }
        // German and Czech must differ from English, so a phrase that quietly falls back to
        // English fails here.
        EXPECT_NE(ExpandText(status, 1), english);
        EXPECT_NE(ExpandText(status, 3), english);
        EXPECT_FALSE(PortAdviceFix(d).empty());
    }
    // A usable port yields no status line and no mark at all.
    EXPECT_EQ(PortAdviceStatusText(33, Finding(PortCause::Usable)), "");
    EXPECT_EQ(PortAdviceMark(Finding(PortCause::Usable)), "");
}

TEST(PortAdvice, PhrasesHaveGermanAndCzechRows) {
    // Each phrase, plus the Com menu's "no permission" mark, is looked up with GetText: language 0
    // must return it unchanged, and 1 and 3 must return something else.
    std::vector<std::string> phrases = PortAdvicePhrases();
    phrases.push_back("no permission"); // the Com menu's own mark (link/discovery.h)
    EXPECT_EQ(std::string(kTextMarkNoPermission), "\x01no permission\x01");
    for (const std::string& phrase : phrases) {
        EXPECT_EQ(GetText(1, phrase, 0), phrase);
        EXPECT_NE(GetText(1, phrase, 1), phrase) << phrase;
        EXPECT_NE(GetText(1, phrase, 3), phrase) << phrase;
    }
}

TEST(PortAdvice, SaysTheExactFix) {
    const std::string group = ExpandText(PortAdviceStatusText(33, Finding(PortCause::NotInGroup)), 0);
    EXPECT_EQ(group,
              "COM33 (/dev/ttyUSB0): No permission: your user is not in the group dialout. Fix: sudo usermod "
              "-aG dialout \"$USER\" and log in again");
    EXPECT_EQ(ExpandText(PortAdviceStatusText(33, Finding(PortCause::GroupNotActive)), 1),
              "COM33 (/dev/ttyUSB0): Keine Berechtigung bis zur nächsten Anmeldung - der Benutzer kam erst "
              "nach dem "
              "Anmelden in die Gruppe (dialout)");
    // With two holders, only the first is named with its PID; "+1" counts the other one (cat,
    // 4300).
    EXPECT_EQ(ExpandText(PortAdviceStatusText(33, Finding(PortCause::HeldByProcess)), 3),
              "COM33 (/dev/ttyUSB0): Používá jiný program: minicom (PID 4242) +1");
    EXPECT_EQ(ExpandText(PortAdviceMark(Finding(PortCause::HeldByProcess)), 0), "in use: minicom");
    const auto fix = PortAdviceFix(Finding(PortCause::ModemManager));
    // The ModemManager fix has three lines. The middle one is a udev rule built from the
    // diagnosis's vendor and product ids.
    ASSERT_EQ(fix.size(), 3u);
    EXPECT_NE(fix[1].find("ATTRS{idVendor}==\"0403\", ATTRS{idProduct}==\"6001\""), std::string::npos);
    EXPECT_NE(fix[1].find("ENV{ID_MM_DEVICE_IGNORE}=\"1\""), std::string::npos);
    // Command lines in a fix are indented by two spaces.
    EXPECT_EQ(PortAdviceFix(Finding(PortCause::NotInGroup))[1], "  sudo usermod -aG dialout \"$USER\"");
}

// The fix in German and Czech: the same lines, the commands word for word, the sentences translated
// with the same values in them.
TEST(PortAdvice, TheFixIsSaidInThreeLanguagesWithTheSameCommands) {
    for (PortCause cause : kProblems) {
        SCOPED_TRACE(static_cast<int>(cause));
        const PortDiagnosis d = Finding(cause);
        const std::vector<std::string> english = PortAdviceFix(d, 0);
        for (int language : {1, 3}) {
            const std::vector<std::string> fix = PortAdviceFix(d, language);
            ASSERT_EQ(fix.size(), english.size()) << language;
            for (std::size_t i = 0; i < fix.size(); ++i) {
                // An indented line is a command and must match English byte for byte. Any other
                // line must be translated, keep no '{' placeholder, and contain each value only if
                // the English line does.
                if (english[i].rfind("  ", 0) == 0) {
                    EXPECT_EQ(fix[i], english[i]) << language; // a command to run
                    continue;
                }
                EXPECT_NE(fix[i], english[i]) << language;
                EXPECT_EQ(fix[i].find('{'), std::string::npos) << fix[i];
                for (const std::string& value :
                     {d.group, d.owner, d.device, std::string("minicom (PID 4242)")})
                    EXPECT_EQ(english[i].find(value) == std::string::npos,
                              fix[i].find(value) == std::string::npos)
                        << value << " in " << fix[i];
            }
        }
    }
    EXPECT_EQ(PortAdviceFix(Finding(PortCause::HeldByProcess), 1)[0],
              "minicom (PID 4242) schließen, oder: kill 4242");
}

TEST(PortAdvice, OutsideTextsCannotBreakTheLine) {
    // A process name or a device path is outside input: long ones are cut, markup bytes stay inert.
    PortDiagnosis d = Finding(PortCause::HeldByProcess);
    // A 300-character device and holder name must still fit in 255 bytes, even with the widest
    // port number, 255.
    d.device = "/dev/" + std::string(300, 'x');
    d.holders = {{1, std::string(300, 'n')}};
    EXPECT_LE(PortAdviceStatusText(255, d).size(), 255u);
    // A newline or \x01 from outside comes out as '?'. Otherwise "a\x01Fix\x01b" would mark "Fix"
    // as a phrase to translate, and the newline would split the line.
    d.device = "/dev/tty\nUSB0";
    d.holders = {{1, "a\x01"
                     "Fix\x01"
                     "b"}};
    EXPECT_EQ(ExpandText(PortAdviceStatusText(33, d), 1),
              "COM33 (/dev/tty?USB0): Von einem anderen Programm belegt: a?Fix?b (PID 1)");
    EXPECT_EQ(ExpandText(PortAdviceMark(d), 0), "in use: a?Fix?b");
}

} // namespace
} // namespace zavo
