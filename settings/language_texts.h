#pragma once
// The fixed texts of the main window in English, German and Czech: the message texts that other parts
// of the program show later, the captions and hints of the menus and buttons, and the texts of the
// parameter page and status area. They are data here; the window sets them on its widgets (found by
// the control names below) whenever the language is applied.
//
// All texts are UTF-8. Languages other than German and Czech (French is never active) give English.
#include <array>
#include <initializer_list>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace zavo {

// One text in the three languages of the interface.
struct LocalisedText {
    std::string_view english;
    std::string_view german;
    std::string_view czech;

    std::string_view For(int language) const;
};

// `pattern` with each "{n}" (n from 1 to 9) replaced by the n-th of `args`, so that every language puts
// the values where its word order wants them; a "{n}" without its argument, and anything else, is
// copied as it stands.
std::string FillPlaceholders(std::string_view pattern, std::initializer_list<std::string_view> args);

// A text bound to a control by its object name.
struct ControlText {
    std::string_view control;
    LocalisedText text;
};

// The message texts, rebuilt whenever the language is applied and read by the parts that show the
// messages (file errors, version errors, the COM menu, the window caption, the printout, help).
struct MessageTexts {
    std::string TextTitle;              // "  ZAVO" in every language
    std::string TextManualFile;         // "manual_ZAVO_en.pdf" / "_de" / "_cz"
    std::string TextBootloader;         // caption suffix while a loader holds the port
    std::string TextOpenFileError;      // "Open file error!"
    std::string TextManualError;        // "Error by opening file " + TextManualFile + " !"
    std::string TextVersionError;       // unit program does not match
    std::string TextIgnVersionError;    // ".ign" file of another version
    std::string TextPrintDate;          // heading of the print time on a printout
    std::string TextComOffline;         // COM menu item "COM &offline"
    std::string TextComAuto;            // COM menu item "COM &auto"
    std::string TextSaveFileError;      // "Save file error!" (a file that could not be written)
    std::string TextIgnValuesHeld;      // heading of an opened file's values outside the ranges or missing
    std::string TextIgnFileFilter;      // file dialogs: "ZAVO parameters (*.ign)"
    std::string TextAllFilesFilter;     // file dialogs: "All files (*)"
    std::string TextManualWhere;        // "The manual is here:" (before its full path)
    std::string TextManualNoViewer;     // the manual is there, but nothing could show it
    std::string TextManualMissing;      // the manual is not where it should be
    std::string TextOpenFolderQuestion; // offer to open the manual's folder instead
};

MessageTexts BuildMessageTexts(int language);

// A message text by its field name ("TextOpenFileError", "TextTitle", ...); nullopt for other names.
std::optional<std::string> MessageText(std::string_view name, int language);

// The names of the message texts, in the order of MessageTexts.
std::span<const std::string_view> MessageTextNames();

// Caption of a control of the menus, the toolbar buttons, the check boxes, the radio group, the page
// tab and the bar-graph group ("MenuRead", "ButtonRead", "CheckBoxProgHned", "TabSheet_Zavo", ...);
// nullopt for a control whose caption does not change with the language.
std::optional<std::string_view> ControlCaption(std::string_view control, int language);

// Hint of a menu item or button ("MenuOpen", "SpeedButtonOpen", ...); nullopt for controls without
// a localised hint. A hint may hold a short and a long part joined by '|'.
std::optional<std::string_view> ControlHint(std::string_view control, int language);

// The whole tables, for the window to walk when it applies a language (one row per control; a text
// that belongs to two controls has a row for each).
std::span<const ControlText> CaptionTable();
std::span<const ControlText> HintTable();

// Texts of the parameter-page controls that carry no object name of their own.
struct PageTexts {
    std::string_view fuelBox;                         // caption of the fuel group box
    std::array<std::string_view, 5> fuelItems;        // items of the fuel list, in FuelType order
    std::string_view stoichLabel;                     // label beside the stoichiometric ratio editor
    std::string_view canSpeedLabel;                   // label of the CAN speed list
    std::string_view outputBox;                       // output box caption, followed by " 1" or " 2"
    std::string_view filterLabel;                     // the three filter labels
    std::string_view initialLabel;                    // the initial-voltage label of each output box
    std::string_view correctionGroup;                 // caption of the correction radio group
    std::string_view correctionFirstItem;             // its first item; the other items keep their texts
    std::string_view lambdaRangeGroup;                // caption of the lambda-range radio group
    std::array<std::string_view, 2> lambdaRangeItems; // its two items
    std::string_view canTypeNone;                     // the first CAN protocol button ("None")
    std::array<std::string_view, 2> indicatorItems;   // the dial's "Lambda" and "AFR" radio items
};

PageTexts GetPageTexts(int language);

// Every text above in its three languages, named for a reader of a test failure ("caption MenuFile",
// "TextOpenFileError", "page fuel box"), so that a check can find texts that a language lacks.
struct CatalogueText {
    std::string name;
    LocalisedText text;
};
std::vector<CatalogueText> LanguageTextCatalogue();

// Number of blanks between the title and the file path in the window caption, and between the path
// and the loader text.
inline constexpr int kCaptionGapBlanks = 7;
inline constexpr int kBootloaderGapBlanks = 3;

// Window caption: TextTitle, seven blanks, the current file path (empty path: title and blanks).
std::string WindowCaption(std::string_view filePath);
// Caption while a loader holds the port: the window caption, three blanks and TextBootloader.
std::string BootloaderCaption(std::string_view filePath, int language);

} // namespace zavo
