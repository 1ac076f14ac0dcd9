/*
 * Tests for the localized texts. MessageText, ControlCaption and ControlHint look a text up by
 * name and language index, and give nullopt for names they do not know. CaptionTable and HintTable
 * hold one row per control, with an English, a German and a Czech text. GetPageTexts,
 * WindowCaption and BootloaderCaption assemble fixed wording. LanguageFromArgument and
 * LanguageFromStored map command-line words and stored numbers to one of the three active
 * languages. FillPlaceholders puts numbered values into a pattern. French and unknown indexes fall
 * back to English.
 */
#include <gtest/gtest.h>

#include <set>
#include <string>

#include "settings/language.h"
#include "settings/language_texts.h"

namespace zavo {
namespace {

// Short aliases keep the case tables on one line each.
constexpr int kEn = kLanguageEnglish, kDe = kLanguageGerman, kFr = kLanguageFrench, kCz = kLanguageCzech;

// One row of a lookup table: the text name, the language index and the exact expected text.
struct NamedCase {
    std::string name;
    int language;
    std::string expected;
};

// The expected strings fix exact spacing, such as the two leading blanks of "  ZAVO" and the
// trailing blanks of "Zeitpunkt des Ausdruckes   ".
TEST(MessageText, GivesEachMessageInEachLanguage) {
    const NamedCase cases[] = {
        {"TextTitle", kEn, "  ZAVO"},
        {"TextTitle", kCz, "  ZAVO"},
        {"TextManualFile", kDe, "manual_ZAVO_de.pdf"},
        {"TextManualFile", kCz, "manual_ZAVO_cz.pdf"},
        {"TextBootloader", kDe, "  (Vom Bootloader getrennt)"},
        {"TextBootloader", kCz, "  (Dočasně odpojeno bootloaderem)"},
        {"TextOpenFileError", kEn, "Open file error!"},
        {"TextOpenFileError", kDe, "Fehler beim Öffnen der Datei!"},
        {"TextOpenFileError", kCz, "Chyba při otevírání souboru!"},
        {"TextSaveFileError", kEn, "Save file error!"},
        {"TextSaveFileError", kDe, "Fehler beim Speichern der Datei!"},
        {"TextSaveFileError", kCz, "Chyba při ukládání souboru!"},
        {"TextManualError", kEn, "Error by opening file manual_ZAVO_en.pdf !"},
        {"TextManualError", kDe, "Fehler beim Öffnen der Datei manual_ZAVO_de.pdf !"},
        {"TextManualError", kCz, "Chyba při otevírání souboru manual_ZAVO_cz.pdf !"},
        {"TextVersionError", kDe, "Programm des ZAVO ist nicht kompatibel mit dem Programm am PC!"},
        {"TextVersionError", kEn, "Unmatched version of PC and ZAVO programs!"},
        {"TextIgnVersionError", kEn, "Unmatched version of *.ign file!"},
        {"TextIgnVersionError", kDe, "Datendatei *.ign ist nicht kompatibel!"},
        {"TextIgnVersionError", kCz, "Neshodná verze souboru *.ign!"},
        {"TextPrintDate", kDe, "Zeitpunkt des Ausdruckes   "},
        {"TextPrintDate", kCz, "Datum a čas tisku:  "},
        {"TextComOffline", kDe, "COM &offline"},
        {"TextComOffline", kCz, "COM &odpojen"},
        {"TextComAuto", kCz, "COM &automaticky"},
        {"TextIgnFileFilter", kEn, "ZAVO parameters (*.ign)"},
        {"TextIgnFileFilter", kCz, "Parametry ZAVO (*.ign)"},
        {"TextAllFilesFilter", kDe, "Alle Dateien (*)"},
        {"TextManualWhere", kDe, "Das Handbuch liegt hier:"},
        // French is never active and any other index is English.
        {"TextOpenFileError", kFr, "Open file error!"},
        {"TextManualFile", 42, "manual_ZAVO_en.pdf"},
    };
    for (const auto& c : cases) {
        // SCOPED_TRACE names the row if an ASSERT below stops the loop.
        SCOPED_TRACE(c.name + " " + std::to_string(c.language));
        const auto text = MessageText(c.name, c.language);
        // ASSERT rather than EXPECT, so that an empty optional is never dereferenced on the next
        // line.
        ASSERT_TRUE(text.has_value());
        EXPECT_EQ(*text, c.expected);
    }
}

// Names match exactly and by case: "textTitle", a trailing blank or a control name like MenuRead
// all give nullopt.
TEST(MessageText, UnknownNamesHaveNoText) {
    for (const char* name : {"", "textTitle", "TextTitle ", "MenuRead", "TextUnknown"})
        EXPECT_FALSE(MessageText(name, kEn).has_value()) << name;
}

TEST(MessageText, EveryNamedMessageExistsInEveryLanguage) {
    // The count of 18 is pinned, so adding or removing a message makes this fail until the number
    // is changed.
    ASSERT_EQ(MessageTextNames().size(), 18u);
    for (const auto name : MessageTextNames()) {
        for (int language : {kEn, kDe, kCz}) {
            const auto text = MessageText(name, language);
            ASSERT_TRUE(text.has_value()) << name;
            EXPECT_FALSE(text->empty()) << name;
        }
    }
    // BuildMessageTexts fills a struct with the same strings MessageText returns. In German,
    // TextComAuto is "COM &auto".
    const MessageTexts de = BuildMessageTexts(kDe);
    EXPECT_EQ(de.TextIgnVersionError, *MessageText("TextIgnVersionError", kDe));
    EXPECT_EQ(de.TextComAuto, "COM &auto");
}

TEST(ControlCaption, CaptionsFollowTheLanguage) {
    const NamedCase cases[] = {
        {"MenuFile", kDe, "&Datei"},
        {"MenuOpenExeDir", kDe, "Öffnen aus e&xe-Ordner"},
        {"MenuRead", kCz, "Čís&t"},
        {"MenuCom", kDe, "&COM-Anschluss"},
        {"MenuLadeniOn", kEn, "&Tuning On-Off"},
        {"MenuLadeniOn", kDe, "&Abstimmung Ein-Aus"},
        {"MenuLadeniOn", kCz, "&Ladění Zap-Vyp"},
        {"MenuCzech", kCz, "Če&sky"},
        {"MenuHelp", kCz, "&Nápověda"},
        {"MenuContens", kEn, "&Contents..."},
        {"MenuAbout", kDe, "&Über Programm..."},
        {"CheckBoxProgHned", kCz, "Programování po změně"},
        {"CheckBoxZakazCteni", kDe, "Lesen verboten"},
        {"RadioGroupIndi", kDe, "Anzeige des Zifferblatts"},
        {"TabSheet_Zavo", kCz, "Zavo"},
        {"GroupBoxLambdaBar", kEn, "Setting of Lambda & AFR bar graph"},
        {"LabelLambdaBar3", kCz, "Konec"},
        {"MenuZpet", kFr, "&Undo"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name + " " + std::to_string(c.language));
        const auto text = ControlCaption(c.name, c.language);
        ASSERT_TRUE(text.has_value());
        EXPECT_EQ(*text, c.expected);
    }
    // These controls have no caption row at all, so the lookup gives nullopt even for a real
    // language.
    for (const char* fixed :
         {"MenuReset", "MenuToolsMinus", "MenuToolsPlus", "MenuHistory1", "MenuHistoryEnd"})
        EXPECT_FALSE(ControlCaption(fixed, kCz).has_value()) << fixed;
}

// Each push button must share both its caption and its hint with the menu item of the same action,
// in all three active languages.
TEST(ControlCaption, PushButtonsFollowTheirMenuItems) {
    for (const auto& [menu, button] :
         {std::pair{"MenuRead", "ButtonRead"}, std::pair{"MenuVerify", "ButtonVerify"},
          std::pair{"MenuProgram", "ButtonProgram"}}) {
        for (int language : {kEn, kDe, kCz}) {
            EXPECT_EQ(ControlCaption(menu, language), ControlCaption(button, language)) << menu;
            EXPECT_EQ(ControlHint(menu, language), ControlHint(button, language)) << menu;
        }
    }
}

TEST(ControlHint, HintsFollowTheLanguage) {
    const NamedCase cases[] = {
        {"SpeedButtonOpen", kDe, "Kenndatendatei öffnen"},
        {"SpeedButtonOpen", kEn, "Open file with parameters"},
        {"MenuRead", kEn, "Reading parameters from the unit"},
        {"MenuOpen", kCz, "Otevření souboru s parametry"},
        {"SpeedButtonPrint", kCz, "Tisk parametrů"},
        {"ButtonVerify", kCz,
         "Ověření, zda nastavené parametry souhlasí s parametry naprogramovanými v jednotce"},
        {"MenuCom", kCz, "Nastavení čísla sériového portu (Com) "},
        {"MenuLanguage", kEn, "Language|Set English, German or Czech"},
        {"MenuLanguage", kDe, "Sprache|Englisch, Deutsch oder Tschechisch einstellen"},
        {"CheckBoxProgHned", kDe, "Programmierung gleich nach der Änderung"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name + " " + std::to_string(c.language));
        const auto text = ControlHint(c.name, c.language);
        ASSERT_TRUE(text.has_value());
        EXPECT_EQ(*text, c.expected);
    }
    // The toolbar buttons for open and save share the hints of their menu items.
    for (int language : {kEn, kDe, kCz}) {
        EXPECT_EQ(ControlHint("SpeedButtonOpen", language), ControlHint("MenuOpen", language));
        EXPECT_EQ(ControlHint("SpeedButtonSave", language), ControlHint("MenuSave", language));
    }
    // MenuFile has a caption row but no hint row.
    EXPECT_FALSE(ControlHint("MenuFile", kEn).has_value());
}

// Within each table no control appears twice and none of the three texts is empty. The sizes 35
// and 22 pin the row counts.
TEST(ControlTables, EveryRowHasAUniqueControlAndThreeTexts) {
    for (const auto table : {CaptionTable(), HintTable()}) {
        std::set<std::string_view> seen;
        for (const ControlText& row : table) {
            EXPECT_TRUE(seen.insert(row.control).second) << row.control;
            EXPECT_FALSE(row.text.english.empty()) << row.control;
            EXPECT_FALSE(row.text.german.empty()) << row.control;
            EXPECT_FALSE(row.text.czech.empty()) << row.control;
        }
    }
    EXPECT_EQ(CaptionTable().size(), 35u);
    EXPECT_EQ(HintTable().size(), 22u);
}

// Spot checks that the page wording differs per language, including the five-item fuel list.
TEST(PageTexts, EachLanguageHasItsOwnWording) {
    const PageTexts en = GetPageTexts(kEn);
    const PageTexts de = GetPageTexts(kDe);
    const PageTexts cz = GetPageTexts(kCz);
    EXPECT_EQ(en.fuelItems, (std::array<std::string_view, 5>{"Option", "Benzin", "Gas", "Metyl", "Diesel"}));
    EXPECT_EQ(de.fuelItems,
              (std::array<std::string_view, 5>{"Wählbar", "Benzin", "Autogas", "Methanol", "Diesel"}));
    EXPECT_EQ(cz.fuelItems,
              (std::array<std::string_view, 5>{"Volitelně", "Benzín", "LPG", "Metyl", "Nafta"}));
    EXPECT_EQ(de.stoichLabel, "Stöchiometrisch Lambda-AFR");
    EXPECT_EQ(de.outputBox, "Ausgang");
    EXPECT_EQ(de.fuelBox, "Kraftstoff");
    EXPECT_EQ(de.lambdaRangeGroup, "Lambdabereich (Genauigkeit):");
    EXPECT_EQ(cz.lambdaRangeItems[1], "0.8 - vzd.");
    EXPECT_EQ(de.canTypeNone, "Kein");
    EXPECT_EQ(en.indicatorItems[0], "Lambda");
    EXPECT_EQ(cz.stoichLabel, "Stechiometrický Lambda-AFR");
    EXPECT_EQ(cz.canSpeedLabel, "CAN rychlost");
    EXPECT_EQ(cz.outputBox, "Výstup");
    EXPECT_EQ(cz.filterLabel, "Filtr [ms]");
    EXPECT_EQ(cz.initialLabel, "Výchozí [V]");
    EXPECT_EQ(de.correctionGroup, "Korrektur-Poti benutzen");
    EXPECT_EQ(cz.correctionGroup, "Použití korekčního pot.");
    EXPECT_EQ(de.correctionFirstItem, "Eingang Lambda");
    EXPECT_EQ(en.fuelBox, "Fuel");
    EXPECT_EQ(cz.fuelBox, "Palivo");
}

TEST(WindowCaption, IsTitleSevenBlanksAndPath) {
    // With an empty path, the seven blanks still follow "  ZAVO", so the caption is 13 characters
    // long.
    EXPECT_EQ(WindowCaption(""), "  ZAVO       ");
    EXPECT_EQ(WindowCaption("/home/u/a.ign"), "  ZAVO       /home/u/a.ign");
    EXPECT_EQ(BootloaderCaption("/a.ign", kCz), "  ZAVO       /a.ign     (Dočasně odpojeno bootloaderem)");
    // Seven blanks after the title, three before the loader text, which brings two of its own.
    EXPECT_EQ(BootloaderCaption("", kEn), "  ZAVO" + std::string(12, ' ') + "(Disconnected by bootloader)");
}

// Only the exact uppercase words ENGLISH, FRENCH, DEUTSCH and CESKY switch language, and FRENCH
// yields English. Lowercase, a trailing blank, the empty string or "GERMAN" keep the current
// language.
TEST(Language, ArgumentSelectsExactWordsOnly) {
    struct Case {
        std::string word;
        int current;
        int expected;
    };
    const Case cases[] = {
        {"ENGLISH", kCz, kEn}, {"FRENCH", kCz, kEn},  {"DEUTSCH", kEn, kDe},
        {"CESKY", kDe, kCz},   {"deutsch", kEn, kEn}, {"english", kCz, kCz},
        {"CESKY ", kEn, kEn},  {"", kDe, kDe},        {"GERMAN", kCz, kCz},
    };
    for (const auto& c : cases) EXPECT_EQ(LanguageFromArgument(c.word, c.current), c.expected) << c.word;
}

// Stored 0 gives English, 1 gives German and 3 gives Czech. Every other value, including 2, -1 and
// 255, gives English.
TEST(Language, StoredValuesOutsideTheActiveLanguagesStartInEnglish) {
    const std::pair<int, int> cases[] = {{0, kEn}, {1, kDe},  {2, kEn},  {3, kCz},
                                         {4, kEn}, {-1, kEn}, {255, kEn}};
    for (const auto& [stored, expected] : cases) EXPECT_EQ(LanguageFromStored(stored), expected) << stored;
}

// {1} and {2} are replaced by the first and second value, as often and in whatever order the
// pattern uses them. {0}, {3} with no third value, {10}, {x} and an unclosed brace are copied
// unchanged.
TEST(FillPlaceholders, PutsEachValueWhereTheLanguageWantsItAndCopiesAnythingElse) {
    const struct {
        const char* pattern;
        const char* expected;
    } cases[] = {
        {"close {1}, or: kill {2}", "close zavo, or: kill 42"},
        {"{2} before {1}, {1} again", "42 before zavo, zavo again"},
        {"{3} has no value", "{3} has no value"},
        {"{0} {10} {x} { {1", "{0} {10} {x} { {1"},
        {"", ""},
    };
    for (const auto& c : cases)
        EXPECT_EQ(FillPlaceholders(c.pattern, {"zavo", "42"}), c.expected) << c.pattern;
}

} // namespace
} // namespace zavo
