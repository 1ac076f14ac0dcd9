/*
 * Declares the strings of the backup, report, unit history and differences dialogs as inline
 * constexpr LocalisedText values, each built from three strings. Being inline constexpr in a
 * header, each constant is a single object shared by every file that includes it. Callers such as
 * the differences dialog pick the language's string with For and a language number.
 */
#pragma once
// The window's texts around the units' backups (the question when a backup cannot be kept, the unit
// history, the differences before programming) in English, German and Czech.
#include "settings/language_texts.h"

namespace zavo {

// "%1" is the reason (a path and the system's reason).
inline constexpr LocalisedText kTextBackupQuestion{
    "The unit's memory could not be kept as a backup:\n%1\n\nNothing was written. Program the unit "
    "without a backup?",
    "Der Speicher der Einheit konnte nicht gesichert werden:\n%1\n\nEs wurde nichts geschrieben. Die "
    "Einheit ohne Sicherung programmieren?",
    "Paměť jednotky nelze zálohovat:\n%1\n\nNic nebylo zapsáno. Programovat jednotku bez zálohy?"};

using T = LocalisedText;

// File menu.
inline constexpr T kTextMenuReport{"Programming r&eport…", "&Programmierbericht…",
                                   "&Protokol o programování…"};
// This covers the case where nothing was programmed in this session, so the report falls back to
// the unit's last programming instead of being empty.
inline constexpr T kTextReportNone{
    "No programming in this session yet: the report describes the last programming of the unit.",
    "In dieser Sitzung wurde noch nicht programmiert: der Bericht beschreibt die letzte Programmierung.",
    "V této relaci ještě neproběhlo programování: protokol popisuje poslední programování jednotky."};
// This is a short failure caption; unlike kTextBackupQuestion it has no "%1" slot for a reason.
inline constexpr T kTextReportFailed{"The report could not be written",
                                     "Der Bericht konnte nicht geschrieben werden", "Protokol nelze zapsat"};
// In a file dialog filter only the description is translated; the pattern in parentheses stays
// *.pdf in every language.
inline constexpr T kTextReportFilter{"PDF documents (*.pdf)", "PDF-Dokumente (*.pdf)",
                                     "Dokumenty PDF (*.pdf)"};
// The ampersand marks the menu mnemonic, so each language chooses its own accelerator letter; the
// ellipsis shows that the item opens a dialog.
inline constexpr T kTextMenuUnitHistory{"&Unit history…", "&Verlauf der Einheit…", "&Historie jednotky…"};

// The unit history dialog.
inline constexpr T kTextHistoryTitle{"Unit history", "Verlauf der Einheit", "Historie jednotky"};
inline constexpr T kTextHistoryAllUnits{"All units", "Alle Einheiten", "Všechny jednotky"};
// The text states the rule the history relies on, that a backup is kept before every programming.
inline constexpr T kTextHistoryNone{"No backups yet: one is kept before every programming.",
                                    "Noch keine Sicherungen: vor jeder Programmierung wird eine angelegt.",
                                    "Zatím žádné zálohy: před každým programováním se jedna uloží."};
// These are the column headers of the history table.
inline constexpr T kTextColumnTime{"Time", "Zeit", "Čas"};
inline constexpr T kTextColumnUnit{"Unit", "Einheit", "Jednotka"};
// The three entries are identical here, but every language still needs one.
inline constexpr T kTextColumnFirmware{"Firmware", "Firmware", "Firmware"};
inline constexpr T kTextColumnFile{"File", "Datei", "Soubor"};
// Loading a backup onto the page is a separate action from programming it into the unit.
inline constexpr T kTextButtonOpenBackup{"Open onto the page", "Auf die Seite laden", "Otevřít na stránku"};
inline constexpr T kTextButtonProgramBackup{"Program into the unit", "In die Einheit programmieren",
                                            "Naprogramovat do jednotky"};
inline constexpr T kTextButtonDifferences{"Differences", "Unterschiede", "Rozdíly"};
inline constexpr T kTextButtonClose{"Close", "Schließen", "Zavřít"};
// This is a short caption with no slot for a reason.
inline constexpr T kTextBackupUnreadable{"The backup cannot be read",
                                         "Die Sicherung kann nicht gelesen werden", "Zálohu nelze přečíst"};

// The differences dialog (before programming, and between backups and the page).
inline constexpr T kTextDifferencesTitle{"Differences", "Unterschiede", "Rozdíly"};
// The differences dialog always puts Field first and adds Edited as a fourth column only when it
// shows edits.
inline constexpr T kTextColumnField{"Field", "Feld", "Položka"};
inline constexpr T kTextColumnEdited{"Edited", "Bearbeitet", "Upraveno"};
// These are left and right column captions passed to DifferencesDialogSetup as strings. The "to be
// written" variant fits the check before programming, while plain Page fits a comparison with a
// backup.
inline constexpr T kTextUnitNow{"Unit now", "Einheit jetzt", "Jednotka nyní"};
inline constexpr T kTextPageToWrite{"Page (to be written)", "Seite (wird geschrieben)",
                                    "Stránka (bude zapsána)"};
inline constexpr T kTextPage{"Page", "Seite", "Stránka"};
// This heading comes before a programming that changes more than the user edited; the dialog sets
// the unedited rows in bold to match this wording.
inline constexpr T kTextBeyondEdit{
    "Programming changes these fields of the unit, also some that you did not edit:",
    "Die Programmierung ändert diese Felder der Einheit, auch solche, die Sie nicht bearbeitet haben:",
    "Programování změní tyto položky jednotky, i některé, které jste neupravili:"};
// DifferencesDialog shows this text in place of the caller's heading whenever it gets no rows.
inline constexpr T kTextNoDifferences{"No differences", "Keine Unterschiede", "Žádné rozdíly"};
// Program and Cancel are the buttons of the dialog's asking mode, where Cancel is the default
// button.
inline constexpr T kTextButtonProgram{"Program", "Programmieren", "Programovat"};
inline constexpr T kTextButtonCancel{"Cancel", "Abbrechen", "Zrušit"};
// This goes into the Edited column for fields the user changed; unedited rows leave that cell
// empty.
inline constexpr T kTextYes{"yes", "ja", "ano"};

} // namespace zavo
