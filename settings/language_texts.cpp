#include "settings/language_texts.h"

#include <algorithm>

#include "settings/language.h"

namespace zavo {

std::string_view LocalisedText::For(int language) const {
    if (language == kLanguageGerman) return german;
    if (language == kLanguageCzech) return czech;
    return english;
}

namespace {

constexpr LocalisedText kTitle{"  ZAVO", "  ZAVO", "  ZAVO"};
constexpr LocalisedText kManualFile{"manual_ZAVO_en.pdf", "manual_ZAVO_de.pdf", "manual_ZAVO_cz.pdf"};
constexpr LocalisedText kBootloader{"  (Disconnected by bootloader)", "  (Disconnected by bootloader)",
                                    "  (Dočasně odpojeno bootloaderem)"};
constexpr LocalisedText kOpenFileError{"Open file error!", "Fehler beim öffnen der Datei!",
                                       "Chyba při otevírání souboru!"};
// A file that could not be written (saved, or written by zavo-cli).
constexpr LocalisedText kSaveFileError{"Save file error!", "Fehler beim Speichern der Datei!",
                                       "Chyba při ukládání souboru!"};
// Heading of the list of a parameter file's values outside the page's ranges or missing.
constexpr LocalisedText kIgnValuesHeld{
    "The file holds values the page does not allow, or lacks some. They were brought into the ranges or "
    "set to the defaults:",
    "Die Datei enthält Werte, die die Seite nicht zulässt, oder es fehlen welche. Sie wurden in die "
    "Bereiche geholt oder auf die Vorgaben gesetzt:",
    "Soubor obsahuje hodnoty, které stránka nepovoluje, nebo některé chybí. Byly omezeny na povolený "
    "rozsah nebo nastaveny na výchozí:"};
// The manual error is made of a prefix, the manual file of the same language and a suffix.
constexpr LocalisedText kManualErrorPrefix{"Error by opening file ", "Fehler beim öffnen der Datei ",
                                           "Chyba při otevírání souboru "};
constexpr std::string_view kManualErrorSuffix = " !";
constexpr LocalisedText kVersionError{"Unmatched version of PC and Ignition programs!",
                                      "Programm der Zündung ist nicht kompatibel mit dem Programm am PC!",
                                      "Neshodné verze proramu v PC a v zapalování!"};
constexpr LocalisedText kIgnVersionError{"Unmatched version of *.ign file!",
                                         "Datendatei *.ign ist nicht kompatiebel!",
                                         "Neshodná verze souboru *.ign!"};
constexpr LocalisedText kPrintDate{"Date and time of printing:  ", "Zeitpunkt des Ausdruckes   ",
                                   "Datum a čas tisku:  "};
constexpr LocalisedText kComOffline{"COM &offline", "COM &offline", "COM &odpojen"};
constexpr LocalisedText kComAuto{"COM &auto", "COM &auto", "COM &automaticky"};

constexpr std::array<std::string_view, 12> kMessageNames{
    "TextTitle",       "TextManualFile",   "TextBootloader",      "TextOpenFileError",
    "TextManualError", "TextVersionError", "TextIgnVersionError", "TextPrintDate",
    "TextComOffline",  "TextComAuto",      "TextSaveFileError",   "TextIgnValuesHeld"};

constexpr LocalisedText kRead{"&Read", "&Lesen", "Čí&st"};
constexpr LocalisedText kVerify{"&Verify", "&Vergleichen", "&Verifikace"};
constexpr LocalisedText kProgram{"&Program", "&Programmieren", "&Programovat"};

// Captions: the main menu, the push buttons of the three device commands (they follow their menu
// items), then the window texts of the check boxes, radio group, page tab and bar-graph group.
constexpr std::array kCaptions{
    ControlText{"MenuFile", {"&File", "&Datei", "&Soubor"}},
    ControlText{"MenuNew", {"&New", "&Neu", "&Nový"}},
    ControlText{"MenuOpen", {"&Open", "&Öffnen", "&Otevřít"}},
    ControlText{"MenuOpenExeDir", {"Open from exe dir", "&Öffnen aue exe dir", "&Otevřít z exe dir"}},
    ControlText{"MenuSave", {"&Save", "&Speichern", "&Uložit"}},
    ControlText{"MenuSaveExeDir", {"Save to exe dir", "Speichern in exe dir", "Uložit do exe dir"}},
    ControlText{"MenuPrint", {"&Print", "&Drucken", "&Tisk"}},
    ControlText{"MenuExit", {"E&xit", "&Beenden", "&Konec"}},
    ControlText{"MenuCom", {"&Com", "&COM-Anschluß", "&Port"}},
    ControlText{"MenuDevice", {"&Device", "&Gerät", "&Zařízení"}},
    ControlText{"MenuRead", kRead},
    ControlText{"ButtonRead", kRead},
    ControlText{"MenuVerify", kVerify},
    ControlText{"ButtonVerify", kVerify},
    ControlText{"MenuProgram", kProgram},
    ControlText{"ButtonProgram", kProgram},
    ControlText{"MenuTools", {"Tools", "Werkzeuge", "Pomůcky"}},
    ControlText{"MenuZpet", {"Undo", "Zurück", "Zpět"}},
    ControlText{"MenuZnovu", {"Redo", "Wieder", "Znovu"}},
    ControlText{"MenuLadeniOn", {"Tunning On-Off", "Tunning On-Off", "Ladění Zap-Vyp"}},
    ControlText{"MenuInterpol", {"Interpolation", "Interpolation", "Interpolace"}},
    ControlText{"MenuLanguage", {"&Language", "&Sprache", "&Jazyk"}},
    ControlText{"MenuEnglish", {"&English", "&Englisch - English", "&Anglicky - English"}},
    ControlText{"MenuGerman", {"&German - Deutsch", "&Deutsch", "&Německy - Deutsch"}},
    ControlText{"MenuCzech", {"&Czech - Česky", "&Tschechisch - Česky", "Če&sky"}},
    ControlText{"MenuHelp", {"&Help", "&Hilfe", "Nápoveda"}},
    ControlText{"MenuContens", {"&Contents...", "&Inhalt...", "Obsah"}},
    ControlText{"MenuAbout", {"&About...", "&Über Programm...", "&O programu..."}},
    ControlText{"CheckBoxProgHned",
                {"Programming after change", "Programmierung nach Änderung", "Programování po změně"}},
    ControlText{"CheckBoxZakazCteni", {"No Reading", "Lesen Verboten", "Zákaz čtení"}},
    ControlText{"RadioGroupIndi", {"Indicator view as", "Anzaige der Zifferblatt", "Na budíku zobraz"}},
    ControlText{"TabSheet_Zavo", {"Zavo", "Zavo", "Zavo"}},
    ControlText{"GroupBoxLambdaBar",
                {"Setting of Lambda & AFR bar graph", "Lambda & AFR Bargraf Einstellung",
                 "Nastavení bargrafu Lambda a AFR"}},
    ControlText{"LabelLambdaBar0", {"Beginning", "Beginn", "Začátek"}},
    ControlText{"LabelLambdaBar3", {"Ending", "Ende", "Konec"}},
};

constexpr LocalisedText kHintOpen{"Open file with parametrs", "Kenndatendatei öffnen",
                                  "Otevření souboru s parametry"};
constexpr LocalisedText kHintNew{"Set default parametrs", "Neue Kenndatendaten erstellen",
                                 "Nastavení výchozích parametrů"};
constexpr LocalisedText kHintSave{"Save parametrs to file", "Kenndaten in Datei speichern",
                                  "Uložení parametrů do souboru"};
constexpr LocalisedText kHintPrint{"Print parametrs", "Druck der Kenndaten", "Tisk parametrů"};
constexpr LocalisedText kHintProgram{"Programing  set parametrs to ignition",
                                     "Programmieren der Kenndaten auf die Zündbox",
                                     "Programování nastavených parametrů do zapalování"};
constexpr LocalisedText kHintVerify{
    "Compare set parametrs  with parametrs of ignition", "Vergleich der Kenndaten mit Zündboxkenndaten",
    "Ověření zda  nastavené parametry souhlasí s parametry naprogramovanými do zapalování"};
constexpr LocalisedText kHintRead{"Reading parametrs from ignition", "Kenndaten aus Zündung lesen",
                                  "Čtení parametrů ze zapalování"};

constexpr std::array kHints{
    ControlText{"SpeedButtonOpen", kHintOpen},
    ControlText{"MenuOpen", kHintOpen},
    ControlText{"SpeedButtonNew", kHintNew},
    ControlText{"MenuNew", kHintNew},
    ControlText{"SpeedButtonSave", kHintSave},
    ControlText{"MenuSave", kHintSave},
    ControlText{"SpeedButtonPrint", kHintPrint},
    ControlText{"MenuPrint", kHintPrint},
    ControlText{"ButtonProgram", kHintProgram},
    ControlText{"MenuProgram", kHintProgram},
    ControlText{"ButtonVerify", kHintVerify},
    ControlText{"MenuVerify", kHintVerify},
    ControlText{"ButtonRead", kHintRead},
    ControlText{"MenuRead", kHintRead},
    ControlText{"MenuExit", {"End of program", "Programm beenden", "Ukončení programu"}},
    ControlText{"CheckBoxProgHned",
                {"Programing at once after change", "Programmmierung gleich nach der Änderung",
                 "Programování ihned po změně"}},
    // The Czech hint ends with a blank.
    ControlText{"MenuCom",
                {"Set number of com", "Com-Anschluß festlegen", "Nastavení čísla serivého portu (Com) "}},
    ControlText{"MenuLanguage",
                {"Language|Set English or German or French", "Sprache",
                 "Nastavení jazyka na angličtinu, češtinu nebo němčinu"}},
};

std::optional<std::string_view> Find(std::span<const ControlText> table, std::string_view control,
                                     int language) {
    const auto it = std::find_if(table.begin(), table.end(),
                                 [control](const ControlText& row) { return row.control == control; });
    if (it == table.end()) return std::nullopt;
    return it->text.For(language);
}

std::string Str(const LocalisedText& text, int language) {
    return std::string(text.For(language));
}

} // namespace

MessageTexts BuildMessageTexts(int language) {
    MessageTexts t;
    t.TextTitle = Str(kTitle, language);
    t.TextManualFile = Str(kManualFile, language);
    t.TextBootloader = Str(kBootloader, language);
    t.TextOpenFileError = Str(kOpenFileError, language);
    t.TextManualError =
        Str(kManualErrorPrefix, language) + t.TextManualFile + std::string(kManualErrorSuffix);
    t.TextVersionError = Str(kVersionError, language);
    t.TextIgnVersionError = Str(kIgnVersionError, language);
    t.TextPrintDate = Str(kPrintDate, language);
    t.TextComOffline = Str(kComOffline, language);
    t.TextComAuto = Str(kComAuto, language);
    t.TextSaveFileError = Str(kSaveFileError, language);
    t.TextIgnValuesHeld = Str(kIgnValuesHeld, language);
    return t;
}

std::span<const std::string_view> MessageTextNames() {
    return kMessageNames;
}

std::optional<std::string> MessageText(std::string_view name, int language) {
    MessageTexts t = BuildMessageTexts(language);
    std::string* fields[] = {&t.TextTitle,           &t.TextManualFile,    &t.TextBootloader,
                             &t.TextOpenFileError,   &t.TextManualError,   &t.TextVersionError,
                             &t.TextIgnVersionError, &t.TextPrintDate,     &t.TextComOffline,
                             &t.TextComAuto,         &t.TextSaveFileError, &t.TextIgnValuesHeld};
    for (std::size_t i = 0; i < kMessageNames.size(); ++i) {
        if (kMessageNames[i] == name) return std::move(*fields[i]);
    }
    return std::nullopt;
}

std::optional<std::string_view> ControlCaption(std::string_view control, int language) {
    return Find(kCaptions, control, language);
}

std::optional<std::string_view> ControlHint(std::string_view control, int language) {
    return Find(kHints, control, language);
}

std::span<const ControlText> CaptionTable() {
    return kCaptions;
}
std::span<const ControlText> HintTable() {
    return kHints;
}

PageTexts GetPageTexts(int language) {
    const bool czech = language == kLanguageCzech;
    PageTexts p;
    // German keeps the English wording of these controls.
    p.fuelBox = czech ? "Palivo" : "Fuel";
    p.fuelItems = czech ? std::array<std::string_view, 5>{"Volitelně", "Benzín", "LPG", "Metyl", "Nafta"}
                        : std::array<std::string_view, 5>{"Option", "Benzin", "Gas", "Metyl", "Diesel"};
    p.stoichLabel = czech ? "Stechiometrický Lambda-AFR" : "Stoichiometric Lambda-AFR";
    p.canSpeedLabel = czech ? "CAN rychlost" : "CAN speed";
    p.outputBox = czech ? "Výstup" : "Output";
    p.filterLabel = czech ? "Filtr [ms]" : "Filter [ms]";
    p.initialLabel = czech ? "Výchozí [V]" : "Initial [V]";
    constexpr LocalisedText correction{"Use corection poti", "Benutzen Korrektur Poti",
                                       "Použití korekčního pot."};
    constexpr LocalisedText inputLambda{"Input Lambda", "Eingang Lambda", "Vstup Lambda"};
    p.correctionGroup = correction.For(language);
    p.correctionFirstItem = inputLambda.For(language);
    return p;
}

std::string WindowCaption(std::string_view filePath) {
    std::string caption(kTitle.english);
    caption.append(kCaptionGapBlanks, ' ');
    caption.append(filePath);
    return caption;
}

std::string BootloaderCaption(std::string_view filePath, int language) {
    std::string caption = WindowCaption(filePath);
    caption.append(kBootloaderGapBlanks, ' ');
    caption.append(kBootloader.For(language));
    return caption;
}

} // namespace zavo
