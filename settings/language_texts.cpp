/*
 * Holds every text of the interface in constexpr tables with one string each for English, German
 * and Czech, and hands them out by language index. Messages become named fields of MessageTexts
 * built in one pass, captions and hints are looked up by the control's object name, and page texts
 * are views into the tables. LocalisedText::For picks the column, so French and unknown indices
 * get English. LanguageTextCatalogue lists all tables with labels, and the two caption builders
 * join the English title with a file path.
 */
#include "settings/language_texts.h"

#include <algorithm>
#include <vector>

#include "settings/language.h"

namespace zavo {

// Only German and Czech have their own column; every other index, French included, returns the
// English string.
std::string_view LocalisedText::For(int language) const {
    if (language == kLanguageGerman) return german;
    if (language == kLanguageCzech) return czech;
    return english;
}

// Replaces "{1}" to "{9}" with the matching argument, e.g. "{2} of {1}" with ("a", "b") gives "b
// of a". "{0}", "{10}" and a number past the last argument are copied as they stand, and inserted
// arguments are not searched again.
std::string FillPlaceholders(std::string_view pattern, std::initializer_list<std::string_view> args) {
    std::string text;
    text.reserve(pattern.size() + 32);
    for (std::size_t i = 0; i < pattern.size(); ++i) {
        // The test i + 2 < size keeps the closing brace inside the pattern, so a "{1" at the very
        // end is copied literally.
        if (pattern[i] == '{' && i + 2 < pattern.size() && pattern[i + 1] >= '1' && pattern[i + 1] <= '9' &&
            pattern[i + 2] == '}') {
            const auto n = static_cast<std::size_t>(pattern[i + 1] - '1');
            if (n < args.size()) {
                text += *(args.begin() + n);
                // Skips the digit and the brace; the loop's ++i then moves past the placeholder.
                i += 2;
                continue;
            }
        }
        text += pattern[i];
    }
    return text;
}

namespace {

// The same text in all three languages, starting with two blanks; WindowCaption reads only its
// English column.
constexpr LocalisedText kTitle{"  ZAVO", "  ZAVO", "  ZAVO"};
// The manual's file name for each language; BuildMessageTexts also puts it into TextManualError.
constexpr LocalisedText kManualFile{"manual_ZAVO_en.pdf", "manual_ZAVO_de.pdf", "manual_ZAVO_cz.pdf"};
// Each text begins with two blanks, after which BootloaderCaption adds its own gap before it.
constexpr LocalisedText kBootloader{"  (Disconnected by bootloader)", "  (Vom Bootloader getrennt)",
                                    "  (Dočasně odpojeno bootloaderem)"};
constexpr LocalisedText kOpenFileError{"Open file error!", "Fehler beim Öffnen der Datei!",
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
constexpr LocalisedText kManualErrorPrefix{"Error by opening file ", "Fehler beim Öffnen der Datei ",
                                           "Chyba při otevírání souboru "};
// The same in every language, so it is kept out of LocalisedText.
constexpr std::string_view kManualErrorSuffix = " !";
constexpr LocalisedText kVersionError{"Unmatched version of PC and ZAVO programs!",
                                      "Programm des ZAVO ist nicht kompatibel mit dem Programm am PC!",
                                      "Neshodné verze programu v PC a v ZAVO!"};
constexpr LocalisedText kIgnVersionError{"Unmatched version of *.ign file!",
                                         "Datendatei *.ign ist nicht kompatibel!",
                                         "Neshodná verze souboru *.ign!"};
constexpr LocalisedText kPrintDate{"Date and time of printing:  ", "Zeitpunkt des Ausdruckes   ",
                                   "Datum a čas tisku:  "};
// In Qt texts '&' marks the next letter as the access key, so "COM &auto" underlines the "a".
constexpr LocalisedText kComOffline{"COM &offline", "COM &offline", "COM &odpojen"};
constexpr LocalisedText kComAuto{"COM &auto", "COM &auto", "COM &automaticky"};

// The file dialogs' filters: the extension stays, the words follow the language.
constexpr LocalisedText kIgnFileFilter{"ZAVO parameters (*.ign)", "ZAVO-Kenndaten (*.ign)",
                                       "Parametry ZAVO (*.ign)"};
// In a Qt file dialog filter, "(*)" lists every file.
constexpr LocalisedText kAllFilesFilter{"All files (*)", "Alle Dateien (*)", "Všechny soubory (*)"};
// Help > Contents when the manual cannot be shown: where it is, why, and the offer of its folder.
constexpr LocalisedText kManualWhere{"The manual is here:", "Das Handbuch liegt hier:", "Příručka je zde:"};
constexpr LocalisedText kManualNoViewer{"No program for PDF files was found on this computer.",
                                        "Auf diesem Rechner wurde kein Programm für PDF-Dateien gefunden.",
                                        "Na tomto počítači nebyl nalezen žádný program pro soubory PDF."};
constexpr LocalisedText kManualMissing{"The file is not there.", "Die Datei ist nicht vorhanden.",
                                       "Soubor tam není."};
constexpr LocalisedText kOpenFolderQuestion{
    "Open the folder that holds it?", "Den Ordner öffnen, in dem es liegt?", "Otevřít složku, ve které je?"};

// Name i belongs to kMessageTexts[i] and to the i-th field pointer in MessageText; a name added
// here needs an entry at the same place in both, since their sizes are tied to this array.
constexpr std::array<std::string_view, 18> kMessageNames{
    "TextTitle",         "TextManualFile",        "TextBootloader",      "TextOpenFileError",
    "TextManualError",   "TextVersionError",      "TextIgnVersionError", "TextPrintDate",
    "TextComOffline",    "TextComAuto",           "TextSaveFileError",   "TextIgnValuesHeld",
    "TextIgnFileFilter", "TextAllFilesFilter",    "TextManualWhere",     "TextManualNoViewer",
    "TextManualMissing", "TextOpenFolderQuestion"};

// One text serves a menu item and its push button, so the two captions cannot drift apart.
constexpr LocalisedText kRead{"&Read", "&Lesen", "Čís&t"};
constexpr LocalisedText kVerify{"&Verify", "&Vergleichen", "&Verifikace"};
constexpr LocalisedText kProgram{"&Program", "&Programmieren", "Pro&gramovat"};

// Captions: the main menu, the push buttons of the three device commands (they follow their menu
// items), then the window texts of the check boxes, radio group, page tab and bar-graph group.
constexpr std::array kCaptions{
    ControlText{"MenuFile", {"&File", "&Datei", "&Soubor"}},
    ControlText{"MenuNew", {"&New", "&Neu", "&Nový"}},
    ControlText{"MenuOpen", {"&Open", "&Öffnen", "&Otevřít"}},
    ControlText{"MenuOpenExeDir", {"Open &from exe dir", "Öffnen aus e&xe-Ordner", "Otevřít z &exe dir"}},
    ControlText{"MenuSave", {"&Save", "&Speichern", "&Uložit"}},
    ControlText{"MenuSaveExeDir", {"Save to exe &dir", "Speichern in exe-O&rdner", "Uložit &do exe dir"}},
    ControlText{"MenuPrint", {"&Print", "&Drucken", "&Tisk"}},
    ControlText{"MenuExit", {"E&xit", "&Beenden", "&Konec"}},
    ControlText{"MenuCom", {"&Com", "&COM-Anschluss", "&Port"}},
    ControlText{"MenuDevice", {"&Device", "&Gerät", "&Zařízení"}},
    ControlText{"MenuRead", kRead},
    ControlText{"ButtonRead", kRead},
    ControlText{"MenuVerify", kVerify},
    ControlText{"ButtonVerify", kVerify},
    ControlText{"MenuProgram", kProgram},
    ControlText{"ButtonProgram", kProgram},
    ControlText{"MenuTools", {"&Tools", "&Werkzeuge", "Pomů&cky"}},
    ControlText{"MenuZpet", {"&Undo", "&Zurück", "&Zpět"}},
    ControlText{"MenuZnovu", {"&Redo", "&Wieder", "Z&novu"}},
    ControlText{"MenuLadeniOn", {"&Tuning On-Off", "&Abstimmung Ein-Aus", "&Ladění Zap-Vyp"}},
    ControlText{"MenuInterpol", {"&Interpolation", "&Interpolation", "&Interpolace"}},
    ControlText{"MenuLanguage", {"&Language", "&Sprache", "&Jazyk"}},
    ControlText{"MenuEnglish", {"&English", "&Englisch - English", "&Anglicky - English"}},
    ControlText{"MenuGerman", {"&German - Deutsch", "&Deutsch", "&Německy - Deutsch"}},
    ControlText{"MenuCzech", {"&Czech - Česky", "&Tschechisch - Česky", "Če&sky"}},
    ControlText{"MenuHelp", {"&Help", "&Hilfe", "&Nápověda"}},
    ControlText{"MenuContens", {"&Contents...", "&Inhalt...", "&Obsah..."}},
    ControlText{"MenuAbout", {"&About...", "&Über Programm...", "O &programu..."}},
    ControlText{"CheckBoxProgHned",
                {"Programming after change", "Programmierung nach Änderung", "Programování po změně"}},
    ControlText{"CheckBoxZakazCteni", {"No Reading", "Lesen verboten", "Zákaz čtení"}},
    ControlText{"RadioGroupIndi", {"Indicator view as", "Anzeige des Zifferblatts", "Na budíku zobraz"}},
    ControlText{"TabSheet_Zavo", {"Zavo", "Zavo", "Zavo"}},
    ControlText{"GroupBoxLambdaBar",
                {"Setting of Lambda & AFR bar graph", "Lambda- & AFR-Balkenanzeige",
                 "Nastavení bargrafu Lambda a AFR"}},
    ControlText{"LabelLambdaBar0", {"Beginning", "Beginn", "Začátek"}},
    ControlText{"LabelLambdaBar3", {"Ending", "Ende", "Konec"}},
};

// Each hint constant below is given to a speed button and to its menu item alike.
constexpr LocalisedText kHintOpen{"Open file with parameters", "Kenndatendatei öffnen",
                                  "Otevření souboru s parametry"};
constexpr LocalisedText kHintNew{"Set default parameters", "Neue Kenndatendaten erstellen",
                                 "Nastavení výchozích parametrů"};
constexpr LocalisedText kHintSave{"Save parameters to file", "Kenndaten in Datei speichern",
                                  "Uložení parametrů do souboru"};
constexpr LocalisedText kHintPrint{"Print parameters", "Druck der Kenndaten", "Tisk parametrů"};
constexpr LocalisedText kHintProgram{"Programming the set parameters into the unit",
                                     "Programmieren der Kenndaten in das Gerät",
                                     "Programování nastavených parametrů do jednotky"};
constexpr LocalisedText kHintVerify{
    "Compare the set parameters with the parameters of the unit",
    "Vergleich der Kenndaten mit den Kenndaten des Geräts",
    "Ověření, zda nastavené parametry souhlasí s parametry naprogramovanými v jednotce"};
constexpr LocalisedText kHintRead{"Reading parameters from the unit", "Kenndaten aus dem Gerät lesen",
                                  "Čtení parametrů z jednotky"};

// Rows are found by exact object name; a '|' in a text is part of the string and is not split
// here.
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
                {"Programming at once after a change", "Programmierung gleich nach der Änderung",
                 "Programování ihned po změně"}},
    // The Czech hint ends with a blank.
    ControlText{"MenuCom",
                {"Set number of com", "COM-Anschluss festlegen", "Nastavení čísla sériového portu (Com) "}},
    ControlText{"MenuLanguage",
                {"Language|Set English, German or Czech",
                 "Sprache|Englisch, Deutsch oder Tschechisch einstellen",
                 "Nastavení jazyka na angličtinu, češtinu nebo němčinu"}},
    ControlText{"MenuEnglish",
                {"|Set English menu", "|Englische Menüs einstellen", "|Nastavení anglických menu"}},
    ControlText{"MenuHelp",
                {"Help|Manual and program information", "Hilfe|Handbuch und Programminformation",
                 "Nápověda|Příručka a informace o programu"}},
    ControlText{"SpeedButtonZpet", {"Undo", "Zurück", "Zpět"}},
    ControlText{"SpeedButtonZnovu", {"Redo", "Wieder", "Znovu"}},
};

// Texts of the parameter page's controls that carry no object name of their own, and of the dial's
// radio items.
constexpr LocalisedText kFuelBox{"Fuel", "Kraftstoff", "Palivo"};
// GetPageTexts copies these rows by index into PageTexts::fuelItems, so the row order here is the
// order there, and this array must hold at least as many rows.
constexpr std::array<LocalisedText, 5> kFuelItems{{{"Option", "Wählbar", "Volitelně"},
                                                   {"Benzin", "Benzin", "Benzín"},
                                                   {"Gas", "Autogas", "LPG"},
                                                   {"Metyl", "Methanol", "Metyl"},
                                                   {"Diesel", "Diesel", "Nafta"}}};
constexpr LocalisedText kStoichLabel{"Stoichiometric Lambda-AFR", "Stöchiometrisch Lambda-AFR",
                                     "Stechiometrický Lambda-AFR"};
constexpr LocalisedText kCanSpeedLabel{"CAN speed", "CAN-Baudrate", "CAN rychlost"};
constexpr LocalisedText kOutputBox{"Output", "Ausgang", "Výstup"};
constexpr LocalisedText kFilterLabel{"Filter [ms]", "Filter [ms]", "Filtr [ms]"};
constexpr LocalisedText kInitialLabel{"Initial [V]", "Anfang [V]", "Výchozí [V]"};
constexpr LocalisedText kCorrectionGroup{"Use correction poti", "Korrektur-Poti benutzen",
                                         "Použití korekčního pot."};
constexpr LocalisedText kCorrectionFirstItem{"Input Lambda", "Eingang Lambda", "Vstup Lambda"};
constexpr LocalisedText kLambdaRangeGroup{
    "Lambda range (for precision):", "Lambdabereich (Genauigkeit):", "Rozsah lambda (pro přesnost):"};
// Two range items, copied by index just as the fuel items are.
constexpr std::array<LocalisedText, 2> kLambdaRangeItems{
    {{"0.65 - AIR", "0.65 - Luft", "0.65 - vzd."}, {"0.8 - AIR", "0.8 - Luft", "0.8 - vzd."}}};
constexpr LocalisedText kCanTypeNone{"None", "Kein", "Žádný"};
// The same text in every language, kept as rows so the indicator items go through the same For
// lookup.
constexpr std::array<LocalisedText, 2> kIndicatorItems{
    {{"Lambda", "Lambda", "Lambda"}, {"AFR", "AFR", "AFR"}}};

// The message texts in the order of MessageTexts (the manual error is built from its prefix).
constexpr std::array<const LocalisedText*, kMessageNames.size()> kMessageTexts{
    &kTitle,          &kManualFile,      &kBootloader,        &kOpenFileError,  &kManualErrorPrefix,
    &kVersionError,   &kIgnVersionError, &kPrintDate,         &kComOffline,     &kComAuto,
    &kSaveFileError,  &kIgnValuesHeld,   &kIgnFileFilter,     &kAllFilesFilter, &kManualWhere,
    &kManualNoViewer, &kManualMissing,   &kOpenFolderQuestion};

// A linear search for the first row whose object name equals control exactly, case included;
// nullopt when none does, leaving the control's text to the caller. The returned view points into
// the constexpr table.
std::optional<std::string_view> Find(std::span<const ControlText> table, std::string_view control,
                                     int language) {
    const auto it = std::find_if(table.begin(), table.end(),
                                 [control](const ControlText& row) { return row.control == control; });
    if (it == table.end()) return std::nullopt;
    return it->text.For(language);
}

// Copies the chosen column into an owned string for MessageTexts.
std::string Str(const LocalisedText& text, int language) {
    return std::string(text.For(language));
}

} // namespace

// Fills every field for one language. TextManualError joins prefix, manual file name and suffix,
// e.g. English gives "Error by opening file manual_ZAVO_en.pdf !", so the error names the manual
// of the same language.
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
    t.TextIgnFileFilter = Str(kIgnFileFilter, language);
    t.TextAllFilesFilter = Str(kAllFilesFilter, language);
    t.TextManualWhere = Str(kManualWhere, language);
    t.TextManualNoViewer = Str(kManualNoViewer, language);
    t.TextManualMissing = Str(kManualMissing, language);
    t.TextOpenFolderQuestion = Str(kOpenFolderQuestion, language);
    return t;
}

// The names in table order, which is also the order of the fields MessageText searches.
std::span<const std::string_view> MessageTextNames() {
    return kMessageNames;
}

// Builds the whole set for the language on every call and moves out the one named; the name must
// equal a kMessageNames entry exactly, otherwise nullopt.
std::optional<std::string> MessageText(std::string_view name, int language) {
    MessageTexts t = BuildMessageTexts(language);
    std::string* fields[] = {&t.TextTitle,           &t.TextManualFile,     &t.TextBootloader,
                             &t.TextOpenFileError,   &t.TextManualError,    &t.TextVersionError,
                             &t.TextIgnVersionError, &t.TextPrintDate,      &t.TextComOffline,
                             &t.TextComAuto,         &t.TextSaveFileError,  &t.TextIgnValuesHeld,
                             &t.TextIgnFileFilter,   &t.TextAllFilesFilter, &t.TextManualWhere,
                             &t.TextManualNoViewer,  &t.TextManualMissing,  &t.TextOpenFolderQuestion};
    // Catches a field list whose length differs from the names, but not two fields in swapped
    // places.
    static_assert(std::size(fields) == kMessageNames.size());
    for (std::size_t i = 0; i < kMessageNames.size(); ++i) {
        if (kMessageNames[i] == name) return std::move(*fields[i]);
    }
    return std::nullopt;
}

// Caption of the control with that object name, or nullopt when the caption table has no row for
// it.
std::optional<std::string_view> ControlCaption(std::string_view control, int language) {
    return Find(kCaptions, control, language);
}

// The same for hints; a control may have a row in both tables, e.g. "MenuOpen".
std::optional<std::string_view> ControlHint(std::string_view control, int language) {
    return Find(kHints, control, language);
}

// The whole tables in declaration order, as views over the static arrays.
std::span<const ControlText> CaptionTable() {
    return kCaptions;
}
std::span<const ControlText> HintTable() {
    return kHints;
}

// Every member is a view into the static tables, so the result stays valid after the call; each
// text is chosen by the same For rule.
PageTexts GetPageTexts(int language) {
    PageTexts p;
    p.fuelBox = kFuelBox.For(language);
    for (std::size_t i = 0; i < p.fuelItems.size(); ++i) p.fuelItems[i] = kFuelItems[i].For(language);
    p.stoichLabel = kStoichLabel.For(language);
    p.canSpeedLabel = kCanSpeedLabel.For(language);
    p.outputBox = kOutputBox.For(language);
    p.filterLabel = kFilterLabel.For(language);
    p.initialLabel = kInitialLabel.For(language);
    p.correctionGroup = kCorrectionGroup.For(language);
    p.correctionFirstItem = kCorrectionFirstItem.For(language);
    p.lambdaRangeGroup = kLambdaRangeGroup.For(language);
    for (std::size_t i = 0; i < p.lambdaRangeItems.size(); ++i)
        p.lambdaRangeItems[i] = kLambdaRangeItems[i].For(language);
    p.canTypeNone = kCanTypeNone.For(language);
    for (std::size_t i = 0; i < p.indicatorItems.size(); ++i)
        p.indicatorItems[i] = kIndicatorItems[i].For(language);
    return p;
}

// Lists one entry per table row with a label: messages under their names (the manual error as its
// prefix alone), captions and hints under "caption " and "hint " plus the object name, then page
// and indicator texts. Labels repeat, e.g. "page fuel item" five times, and a control in both
// tables appears twice.
std::vector<CatalogueText> LanguageTextCatalogue() {
    std::vector<CatalogueText> all;
    const auto add = [&all](std::string name, const LocalisedText& text) {
        all.push_back({std::move(name), text});
    };
    for (std::size_t i = 0; i < kMessageTexts.size(); ++i)
        add(std::string(kMessageNames[i]), *kMessageTexts[i]);
    for (const ControlText& row : kCaptions) add("caption " + std::string(row.control), row.text);
    for (const ControlText& row : kHints) add("hint " + std::string(row.control), row.text);
    add("page fuel box", kFuelBox);
    for (const LocalisedText& item : kFuelItems) add("page fuel item", item);
    add("page stoichiometric label", kStoichLabel);
    add("page CAN speed label", kCanSpeedLabel);
    add("page output box", kOutputBox);
    add("page filter label", kFilterLabel);
    add("page initial label", kInitialLabel);
    add("page correction group", kCorrectionGroup);
    add("page correction first item", kCorrectionFirstItem);
    add("page lambda range group", kLambdaRangeGroup);
    for (const LocalisedText& item : kLambdaRangeItems) add("page lambda range item", item);
    add("page CAN type none", kCanTypeNone);
    for (const LocalisedText& item : kIndicatorItems) add("indicator item", item);
    return all;
}

// Uses the English title whatever the language, then kCaptionGapBlanks blanks, then the path as
// given; an empty path leaves the title and the gap.
std::string WindowCaption(std::string_view filePath) {
    std::string caption(kTitle.english);
    caption.append(kCaptionGapBlanks, ' ');
    caption.append(filePath);
    return caption;
}

// The window caption, then kBootloaderGapBlanks more blanks, then the bootloader note in the
// chosen language, which itself begins with two blanks.
std::string BootloaderCaption(std::string_view filePath, int language) {
    std::string caption = WindowCaption(filePath);
    caption.append(kBootloaderGapBlanks, ' ');
    caption.append(kBootloader.For(language));
    return caption;
}

} // namespace zavo
