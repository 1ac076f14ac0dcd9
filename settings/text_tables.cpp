/*
 * Holds the program's four built-in text tables and hands them out by number. Each TextRow carries
 * an id followed by its English, German, French and Czech texts, with a null pointer where a
 * translation is missing. TextRow::Column picks one of those by language index, and the lookup
 * functions fall back to the English text when it returns null. Every table starts with the shared
 * not-found row, which lookups skip while matching and return when nothing matches. All tables are
 * constexpr arrays with static storage, so the spans and text pointers taken from them stay valid
 * for the whole run of the program.
 */
#include "settings/text_tables.h"

#include <array>

namespace zavo {

// Maps a language index to a column: 0 English, 1 German, 2 French, 3 Czech. Any other index,
// negative ones included, gives nullptr, the same as a missing translation, so the lookup shows
// the English text instead. Example: on the row {0, "Cancel", "Abbrechen", kNone, "Zpět"}, index 1
// gives "Abbrechen", index 2 gives nullptr and thus "Cancel", and index 7 also ends as "Cancel".
// An empty string, such as the Czech text of some blank rows, is not null and is returned as it
// is, with no fallback.
const char* TextRow::Column(int language) const {
    // The case order follows the order in which the rows list their texts after the id. A language
    // without a case here gets no error: it is simply shown in English.
    switch (language) {
    // Index 0 returns the English text itself, which every listed row sets, so for English the
    // lookup's fallback never changes the result.
    case 0:
        return english;
    case 1:
        return german;
    // French is filled in only for some rows, such as YES/NO, the position labels and some
    // temperature labels. Elsewhere it is kNone, and index 2 shows English.
    case 2:
        return french;
    case 3:
        return czech;
    // There is no column beyond Czech, so an out-of-range index reads nothing from the row and
    // lets the caller fall back.
    default:
        return nullptr;
    }
}

namespace {

// Marks a missing translation. It is kept apart from "": a null column falls back to English in
// the lookup, while an empty string is shown as empty.
constexpr const char* kNone = nullptr;
// Put at index 0 of every table. Lookups start matching at index 1, so this row is never found by
// its key or by its id 0; it is returned only when no other row matches. With all three
// translations null, every language index gets the English "?STR not found?" through the fallback.
// Example: GetTextById(1, 99, 1) finds no row with id 99 in table 1 and yields "?STR not found?"
// even for German.
constexpr TextRow kNotFoundRow{0, "?STR not found?", kNone, kNone, kNone};

// Table 1: general words, link and device-operation results, sensor states and faults.
constexpr std::array<TextRow, 68> kTable1{{
    kNotFoundRow,
    {0, "", kNone, kNone, kNone},
    {0, "YES", "JA", "Oui", "ANO"},
    {0, "NO", "NEIN", "Non", "NE"},
    {0, "Cancel", "Abbrechen", kNone, "Zpět"},
    {0, "OK", "OK", kNone, "Nastav"},
    {0, "Error", "Fehler", kNone, "Chyba"},
    {0, "Warning", "Warnung", kNone, "Varování"},
    {0, "Choose continuouse rectangle arrea of cells...",
     "Wählen Sie einen zusammenhängenden rechteckigen Zellbereich...", kNone,
     "Vyberte obdelníkovou oblast buněk..."},
    {0, "connected", "verbunden", kNone, "připojeno"},
    {0, "No connection", "Keine Verbindung", kNone, "Odpojeno"},
    {0, "ZAVO and PC settings are identical", "Einstellungen ZAVO/PC gleich", kNone,
     "Nastavení v PC a ZAVO je shodné"},
    {0, "ZAVO and PC settings are different", "Einstellungen ZAVO/PC verschieden", kNone,
     "Nastavení v PC a ZAVO se liší"},
    {0, "Read", "Lesen", kNone, "Čtení"},
    {0, "Verify", "Vergleichen", kNone, "Verifikace"},
    {0, "Program device", "Programmieren", kNone, "Programování"},
    {0, "Verify error", "Vergleichsfehler", kNone, "Chyba verifikace"},
    {0, "Flashing", "Speichern im Flash", kNone, "Ukládání do flash"},
    {0, "Program device", "Programmieren", kNone, "Programování"},
    {0, "Program error", "Programmierfehler", kNone, "Chyba programování"},
    {0, "Verify error", "Vergleichsfehler", kNone, "Chyba verifikace"},
    {0, "Read error", "Lesefehler", kNone, "Chyba čtení"},
    {0, "Data locked", "Daten gesperrt", kNone, "Uzamčená data"},
    {0, "Restart", "Neustart", kNone, "Restart"},
    {0, "Reset", "Reset", kNone, "Reset"},
    {0, "Warming up", "Aufwärmen", kNone, "Zahřívání"},
    {0, "Init", "Initialisierung", kNone, "Inicializace"},
    {0, "Main cycle starts", "Hauptzyklus startet", kNone, "Spouštění hlavního cyklu"},
    {0, "Ident error", "Identifikationsfehler", kNone, "Chyba identifikace"},
    {0, "no failure", "kein Fehler", kNone, "žádná chyba"},
    {0, "Heater", "Heizung", kNone, "Ohřívač"},
    {0, "short-GND", "Kurzschluss-GND", kNone, "zkrat-GND"},
    {0, "short-Vbat", "Kurzschluss-Vbat", kNone, "zkrat-Vbat"},
    {0, "open load", "Leitung offen", kNone, "otevřená zátěž"},
    {0, "low batt", "Batterie schwach", kNone, "slabá baterka"},
    {0, "Number of programming", "Anzahl Programmierungen", kNone, "Počet programování"},
    {0, "AFR/Lambda ratio", "Verhältnis AFR/Lambda", kNone, "Koeficient AFR/Lambda"},
    {0, "Air", "Luft", kNone, "Vzduch"},
    {0, "Glow", "Heizleistung", kNone, "Žhavení"},
    {0, "Unmatched PC/ZAVO versions", "Nicht passende PC/ZAVO-Versionen", kNone, "Neshodné verze PC/ZAVO"},
    // What to do about unmatched versions: the older side is updated.
    {0, "Update the firmware of the unit", "Firmware des Geräts aktualisieren", kNone,
     "Aktualizujte firmware jednotky"},
    {0, "Update this program", "Dieses Programm aktualisieren", kNone, "Aktualizujte tento program"},
    // Linux serial devices: a port that exists but may not be opened by this user.
    {0, "No permission to use this port - add your user to the dialout group and log in again",
     "Keine Berechtigung für diese Schnittstelle - Benutzer zur Gruppe dialout hinzufügen und neu anmelden",
     kNone, "Bez oprávnění k tomuto portu - přidejte uživatele do skupiny dialout a znovu se přihlaste"},
    // A programming whose flash command was answered but whose read-back has not matched yet.
    {0, "verifying…", "wird verglichen…", kNone, "probíhá verifikace…"},
    // The verification log could not be written (a read-only folder, a full disk, a folder in its place).
    {0, "Verification log cannot be written", "Prüfprotokoll kann nicht geschrieben werden", kNone,
     "Protokol verifikace nelze zapsat"},
    // The unit's memory is kept before every programming; when it cannot be, nothing is written.
    {0, "Backup", "Sicherung", kNone, "Záloha"},
    {0, "Backup failed - nothing was written", "Sicherung fehlgeschlagen - nichts wurde geschrieben", kNone,
     "Zálohu nelze uložit - nic nebylo zapsáno"},
    {0, "Backup failed - programming without a backup",
     "Sicherung fehlgeschlagen - Programmierung ohne Sicherung", kNone,
     "Zálohu nelze uložit - programuje se bez zálohy"},
    {0, "the unit's read lock is set", "die Lesesperre der Einheit ist gesetzt", kNone,
     "zámek čtení jednotky je nastaven"},
    // The user declined a programming that would change more in the unit than the fields just edited.
    {0, "cancelled", "abgebrochen", kNone, "zrušeno"},
    // A Reset whose unit did not answer an identify again within the time allowed.
    {0, "Restart error - the unit did not answer again",
     "Neustartfehler - das Gerät hat nicht wieder geantwortet", kNone,
     "Chyba restartu - jednotka znovu neodpověděla"},
    // The serial-port doctor: why a port cannot be used and what fixes it (status line, Com menu marks).
    {0, "No permission: your user is not in the group",
     "Keine Berechtigung: Ihr Benutzer ist nicht in der Gruppe", kNone,
     "Bez oprávnění: uživatel není ve skupině"},
    {0, "Fix", "Abhilfe", kNone, "Náprava"},
    {0, "and log in again", "und neu anmelden", kNone, "a znovu se přihlaste"},
    {0, "No permission until you log in again - you were added to the group after this session began",
     "Keine Berechtigung bis zur nächsten Anmeldung - der Benutzer kam erst nach dem Anmelden in die Gruppe",
     kNone, "Bez oprávnění do dalšího přihlášení - uživatel byl do skupiny přidán až po přihlášení"},
    {0, "No permission: the device is open only to its owner",
     "Keine Berechtigung: das Gerät steht nur seinem Eigentümer offen", kNone,
     "Bez oprávnění: zařízení smí používat jen jeho vlastník"},
    {0, "a udev rule must give it to a group", "eine udev-Regel muss es einer Gruppe zuweisen", kNone,
     "pravidlo udev jej musí přidělit skupině"},
    {0, "No permission (access control of the system)", "Keine Berechtigung (Zugriffskontrolle des Systems)",
     kNone, "Bez oprávnění (řízení přístupu systému)"},
    {0, "In use by another program", "Von einem anderen Programm belegt", kNone, "Používá jiný program"},
    {0, "In use by another program that this user cannot see",
     "Von einem anderen Programm belegt, das dieser Benutzer nicht sieht", kNone,
     "Používá jiný program, který tento uživatel nevidí"},
    {0, "ModemManager is probing this port", "ModemManager prüft diese Schnittstelle", kNone,
     "ModemManager zkoumá tento port"},
    {0, "wait a few seconds, or keep it away with a udev rule",
     "einige Sekunden warten oder ihn mit einer udev-Regel fernhalten", kNone,
     "počkejte pár sekund, nebo jej zakažte pravidlem udev"},
    {0, "The device is gone - plug the adapter in again", "Das Gerät ist fort - Adapter wieder einstecken",
     kNone, "Zařízení zmizelo - připojte adaptér znovu"},
    {0, "no permission", "keine Berechtigung", kNone, "bez oprávnění"},
    {0, "log in again", "neu anmelden", kNone, "znovu se přihlaste"},
    {0, "in use", "belegt", kNone, "obsazeno"},
    {0, "probed by ModemManager", "von ModemManager geprüft", kNone, "zkoumá ModemManager"},
    {0, "gone", "fort", kNone, "odpojeno"},
}};

// Table 2: the table editor and its graph views (menu items, hints, messages, axis and sheet names).
constexpr std::array<TextRow, 126> kTable2{{
    kNotFoundRow,
    {0, "", kNone, kNone, kNone},
    {0, "only", "nur", kNone, "pouze"},
    {0, "and", "und", kNone, "a"},
    {0, "TOP", "OBEN", kNone, "SHORA"},
    {0, "ISO1", kNone, kNone, kNone},
    {0, "ISO2", kNone, kNone, kNone},
    {0, "Selection", "Auswahl", kNone, "Výběr"},
    {0, "Actual value", "Aktueller Wert", kNone, "Aktuální hodnota"},
    {0, "Interpolation", "Interpolation", kNone, "Interpolace"},
    {0, "Copy", "Kopieren", kNone, "Kopírovat"},
    {0, "Copy table", "Tabelle kopieren", kNone, "Kopírovat tabulku"},
    {0, "Paste", "Einfügen", kNone, "Vložit"},
    {0, "Increment selection or actual value", "Auswahl oder aktuellen Wert erhöhen", kNone,
     "Zvýšit výběr nebo aktuální hodnotu"},
    {0, "Decrement selection or actual value", "Auswahl oder aktuellen Wert verringern", kNone,
     "Snížit výběr nebo aktuální hodnotu"},
    {0, "View as table", "Als Tabelle anzeigen", kNone, "Zobrazit jako tabulku"},
    {0, "View as graph 2D", "Als 2D-Grafik anzeigen", kNone, "Zobrazit jako 2D graf"},
    {0, "View as graph 3D", "Als 3D-Grafik anzeigen", kNone, "Zobrazit jako 3D graf"},
    {0, "Use only this parameter for table definition", "Nur diesen Parameter für die Tabelle verwenden",
     kNone, "Pro definici tabulky použít jen tento parametr"},
    {0, "Use both parameters for table definition", "Beide Parameter für die Tabelle verwenden", kNone,
     "Pro definici tabulky použít oba parametry"},
    {0, "View graph form top", "Grafik von oben anzeigen", kNone, "Zobrazit graf shora"},
    {0, "View graph as ISO1", "Grafik als ISO1 anzeigen", kNone, "Zobrazit graf jako ISO1"},
    {0, "View graph as ISO2", "Grafik als ISO2 anzeigen", kNone, "Zobrazit graf jako ISO2"},
    {0, "Set actual value - mouse wheel", "Aktuellen Wert einstellen - Mausrad", kNone,
     "Nastavení aktuální hodnoty - kolečko myši"},
    {0,
     "Rotate: drag mouse (X, XY) and wheel (XYZ)   \nGraph quality: CTRL+mouse wheel   \nView values: SHIFT "
     "+ "
     "mouse wheel",
     "Drehen: Maus ziehen (X, XY) und Rad (XYZ)   \nGrafikqualität: STRG+Mausrad   \nWerte anzeigen: "
     "UMSCHALT + "
     "Mausrad",
     kNone,
     "Otáčení: tažení myší (X, XY) a kolečko (XYZ)   \nKvalita grafu: CTRL+kolečko myši   \nZobrazení "
     "hodnot: "
     "SHIFT + kolečko myši"},
    {0, "high graph drawing quality takes lot of CPU time",
     "hohe Zeichenqualität der Grafik braucht viel Rechenzeit", kNone,
     "vysoká kvalita kreslení grafu zabírá hodně času procesoru"},
    {0, "Position of Beginning", "Lage für Beginn", "Position pour Commencement",
     "Poloha zadána pro Počátek"},
    {0, "Position of Centre", "Lage für Mitte", "Position pour Centre", "Poloha zadána pro Střed"},
    {0, "Position of End", "Lage für Ende", "Position pour Fin", "Poloha zadána pro Konec"},
    {0, "", kNone, kNone, ""},
    {0, "Table dimensions are not eqal and there is unable to change it !\nInsertion canceled...",
     "Die Tabellengrößen sind nicht gleich und lassen sich nicht ändern !\nEinfügen abgebrochen...", kNone,
     "Rozměry tabulky nejsou stejné a nelze je změnit !\nVložení zrušeno..."},
    {0, "Row count is on maximum !\nDelete some first...",
     "Die Zeilenzahl ist am Maximum !\nZuerst einige löschen...", kNone,
     "Počet řádků je na maximu !\nNejprve některé smažte..."},
    {0, "Column count is on maximum !\nDelete some first...",
     "Die Spaltenzahl ist am Maximum !\nZuerst einige löschen...", kNone,
     "Počet sloupců je na maximu !\nNejprve některé smažte..."},
    {0, "", kNone, kNone, ""},
    {0, "Copy", "Kopieren", kNone, "Kopírovat"},
    {0, "Copy all table", "Ganze Tabelle kopieren", kNone, "Kopírovat celou tabulku"},
    {0, "Copy graph", "Grafik kopieren", kNone, "Kopírovat graf"},
    {0, "Paste", "Einfügen", kNone, "Vložit"},
    {0, "Paste table", "Tabelle einfügen", kNone, "Vložit tabulku"},
    {0, "Interpolate", "Interpolieren", kNone, "Interpolovat"},
    {0, "Insert row here", "Zeile hier einfügen", kNone, "Vložit řádek sem"},
    {0, "Insert column here", "Spalte hier einfügen", kNone, "Vložit sloupec sem"},
    {0, "Delete row", "Zeile löschen", kNone, "Smazat řádek"},
    {0, "Delete rows", "Zeilen löschen", kNone, "Smazat řádky"},
    {0, "Delete column", "Spalte löschen", kNone, "Smazat sloupec"},
    {0, "Delete columns", "Spalten löschen", kNone, "Smazat sloupce"},
    {0, "View as table", "Als Tabelle anzeigen", kNone, "Zobrazit jako tabulku"},
    {0, "View as graph 2D", "Als 2D-Grafik anzeigen", kNone, "Zobrazit jako 2D graf"},
    {0, "View as graph 3D", "Als 3D-Grafik anzeigen", kNone, "Zobrazit jako 3D graf"},
    {0, "Top view", "Ansicht von oben", kNone, "Pohled shora"},
    {0, "ISO1 view", "Ansicht ISO1", kNone, "Pohled ISO1"},
    {0, "ISO2 view", "Ansicht ISO2", kNone, "Pohled ISO2"},
    {0, "Wire model", "Drahtmodell", kNone, "Drátový model"},
    {0, "One color graph", "Einfarbige Grafik", kNone, "Jednobarevný graf"},
    {0, "Height colors (grain 0)", "Höhenfarben (Körnung 0)", kNone, "Barvy podle výšky (zrnitost 0)"},
    {0, "Height colors (grain 1)", "Höhenfarben (Körnung 1)", kNone, "Barvy podle výšky (zrnitost 1)"},
    {0, "Height colors (grain 2)", "Höhenfarben (Körnung 2)", kNone, "Barvy podle výšky (zrnitost 2)"},
    {0, "Height colors (grain 3)", "Höhenfarben (Körnung 3)", kNone, "Barvy podle výšky (zrnitost 3)"},
    {0, "Height colors (grain 4)", "Höhenfarben (Körnung 4)", kNone, "Barvy podle výšky (zrnitost 4)"},
    {0, "No values", "Keine Werte", kNone, "Bez hodnot"},
    {0, "Only active value", "Nur aktiver Wert", kNone, "Jen aktivní hodnota"},
    {0, "Only interresting values", "Nur wichtige Werte", kNone, "Jen zajímavé hodnoty"},
    {0, "All values", "Alle Werte", kNone, "Všechny hodnoty"},
    {0, "Autoscroll actual position", "Automatisch zur aktuellen Lage rollen", kNone,
     "Automaticky posouvat na aktuální polohu"},
    {0, "Disable autoscroll", "Automatisches Rollen aus", kNone, "Vypnout automatické posouvání"},
    {0, "Disable ", "Ausblenden ", kNone, "Zakázat "},
    {0, "Enable ", "Einblenden ", kNone, "Povolit "},
    {0, "Use only", "Nur mit", kNone, "Použít jen"},
    {0, "Use", "Mit", kNone, "Použít"},
    {0, "and", "und", kNone, "a"},
    {0, "Injection TPS united", "Einspritzung TPS gemeinsam", kNone, "Vstřik TPS společný"},
    {0, "Injection TPS", "Einspritzung TPS", kNone, "Vstřik TPS"},
    {0, "Inj. 1", "Einspr. 1", kNone, "Vstř. 1"},
    {0, "Inj. 2", "Einspr. 2", kNone, "Vstř. 2"},
    {0, "Inj. 3", "Einspr. 3", kNone, "Vstř. 3"},
    {0, "Inj. 4", "Einspr. 4", kNone, "Vstř. 4"},
    {0, "Inj. B", "Einspr. B", kNone, "Vstř. B"},
    {0, "Inj. IAP", "Einspr. IAP", kNone, "Vstř. IAP"},
    {0, "T", kNone, kNone, kNone},
    {0, "Position of Injection A", "Einspritzlage A", "Position Injectiion A", "Poloha vstřiku A"},
    {0, "Position of Injection B", "Einspritzlage B", "Position Injectiion B", "Poloha vstřiku B"},
    {0, "Intake servo", "Ansaugservo", kNone, "Servo In"},
    {0, "Exhaust servo", "Abblaseservo", kNone, "Servo Ex"},
    {0, "Temperature corrections of injection", "Temperaturkorrektion des Einspritzes",
     "Facteur corection Température", "Teplotní korekce vstřiku"},
    {0, "Temperature corrections of advance", "Temperaturkorrektion der Vorzündung",
     "Facteur corection Température avance", "Teplotní korekce předstihu"},
    {0, "Starting corrections", "Anlaßkorrektur", "Correction moteur froid démarage", "Korekce po startu"},
    {0, "Characteristic of temperature sensors", "Temperatur Sensor Charakteristik", kNone,
     "Charakteristika teplotního senzoru"},
    {0, "Lambda sensor", "Lambdasonde", kNone, "Lambda sonda"},
    {0, "Lambda correction", "Lambdakorrektur", kNone, "Korekce lambda"},
    {0, "Pressure sensor - AP", "Luftdrucksensor - AP", kNone, "Senzor tlaku vzduchu - AP"},
    {0, "Intake pressure sensor - IAP", "Ansaugdrucksensor - IAP", kNone, "Senzor tlaku sání - IAP"},
    {0, "Lambda [AFR]", kNone, kNone, kNone},
    {0, "Idle advance RPM desired", "Leerlaufvorzündung Solldrehzahl", kNone,
     "Předstih volnoběhu - požadované otáčky"},
    {0, "Start position of intake servo", "Startlage des Ansaugservo", kNone, "Start. poloha sacího serva"},
    {0, "Min. position", "Min. Lage", kNone, "Min. poloha"},
    {0, "Desired RPM", "Gewünschte RPM", kNone, "Požadované RPM"},
    {0, "TPS min [in steps of servo]", "TPS min [in schritt des Servo]", kNone, "TPS min [kroků serva]"},
    {0, "RPM", kNone, kNone, kNone},
    {0, "TPS", kNone, kNone, kNone},
    {0, "IAP", kNone, kNone, kNone},
    {0, "INJ", kNone, kNone, kNone},
    {0, "Injection", "Einspritzung", kNone, "Vstřik"},
    {0, "Advance", "Vorzündung", kNone, "Předstih"},
    {0, "Position", "Lage", kNone, "Poloha"},
    {0, "no", kNone, kNone, kNone},
    {0, "Voltage", "Spann.", kNone, "Napětí"},
    {0, "Percentage", "Prozent", kNone, "Procenta"},
    {0, "for -10°C", "für -10°C", kNone, "pro -10°C"},
    {0, "Time", "Zeit", "Temp", "Čas"},
    {0, "AFR", kNone, kNone, kNone},
    {0, "Lambda", kNone, kNone, kNone},
    {0, "Pressure", "Druck", kNone, "Tlak"},
    {0, "Steps", "Schritte", kNone, "Kroky"},
    {0, "Correction", "Korrektur", kNone, "Korekce"},
    {0, "Cor.", "Korr.", kNone, "Kor."},
    {0, "Base advance", "Grundvorzündung", kNone, "Základní předstih"},
    {0, "Limiter", "Begrenzer", kNone, "Omezovač"},
    {0, "Dragging: ", "Ziehen: ", kNone, "Tažení: "},
    {0, "Beginning", "Beginn", "Commencement", "Počátek"},
    {0, "Centre", "Mitte", "Centre", "Střed"},
    {0, "End", "Ende", "Fin", "Konec"},
    {10010, "Coolant", "Kühlflüssigkeit", "T. moteur", "Voda"},
    {10011, "Cool.", "Kühl.", "Mot.", "Voda"},
    {10020, "Inlet Air", "Ansaugluft", "T. air", "Vzduch"},
    {10021, "Air", "Luft", "Air", "Vzduch"},
    {0, "", "", "", ""},
}};

// Table 3: the external-monitor window and indicator settings.
constexpr std::array<TextRow, 40> kTable3{{
    kNotFoundRow,
    {0, "", kNone, kNone, kNone},
    {0, "is running", "läuft", "fonctionne", "pracuje"},
    {0, "no signal", "kein Signal", "pas de signal", "bez signálu"},
    {0, "Edit", "Bearbeiten", kNone, "Úpravy"},
    {0, "Read only", "Nur lesen", kNone, "Úpravy uzamčeny"},
    {0, "External monitor   (!!! No connection with PC !!!)",
     "Externer Monitor   (!!! Keine Verbindung zum PC !!!)",
     "Externí monitor   (!!! Pas de connection acec pc !!!)",
     "Externí monitor   (!!! Není spojení s PC !!!)"},
    {0, "External monitor   (Connected)", "Externer Monitor   (Verbunden)", "External monitor   (Connection)",
     "Externí monitor   (Spojeno)"},
    {0, "Insert text", "Text einfügen", kNone, "Vlož text"},
    {0, "Edit text", "Text bearbeiten", kNone, "Uprav text"},
    {0, "Set indicator", "Anzeige einstellen", kNone, "Nastav ukazatel"},
    {0, "Normal window", "Normales Fenster", kNone, "Normální okno"},
    {0, "Always on the top", "Immer im Vordergrund", kNone, "Vždy nahoře"},
    {0, "End edit mode", "Bearbeiten beenden", kNone, "Konec úprav"},
    {0, "Enter edit mode", "Bearbeiten beginnen", kNone, "Mód úprav"},
    {0, "Add text", "Text hinzufügen", kNone, "Vlož text"},
    {0, "Add image", "Bild hinzufügen", kNone, "Vlož obrázek"},
    {0, "Add watch", "Beobachtung hinzufügen", kNone, "Vlož sledování"},
    {0, "Delete", "Löschen", kNone, "Smaž"},
    {0, "Backwards", "Nach hinten", kNone, "Na pozadí"},
    {0, "Properties", "Eigenschaften", kNone, "Vlastnosti"},
    {0, "Load monitor set", "Monitor-Einstellung laden", kNone, "Načti nastavení monitoru"},
    {0, "Store monitor set", "Monitor-Einstellung speichern", kNone, "Ulož nastavení monitoru"},
    {0, "Marvolan external monitor|*.zxm", "Marvolan externer Monitor|*.zxm", kNone,
     "Marvolan - externí monitor|*.zxm"},
    {0, "Unspecific error...", "Unbestimmter Fehler...", kNone, "Nespecifikovaná chyba..."},
    {0, "Open file error...", "Fehler beim Öffnen der Datei...", kNone, "Chyba při otevírání souboru..."},
    {0, "Invalid format or version of file...", "Ungültiges Format oder ungültige Version der Datei...",
     kNone, "Neplatný formát nebo verze souboru..."},
    {0, "Invalid string storage...", "Ungültig gespeicherter Text...", kNone, "Chybné uložení řetězce..."},
    {0, "Invalid picture storage...", "Ungültig gespeichertes Bild...", kNone, "Chybné uložení obrázku..."},
    {0, "Horizontal", "Waagerecht", kNone, "Horizontální"},
    {0, "Vertical", "Senkrecht", kNone, "Vertikální"},
    {0, "Round", "Rund", kNone, "Ciferník"},
    {0, "Type of indicator", "Art der Anzeige", kNone, "Typ ukazatele"},
    {0, "Color of indicator", "Farbe der Anzeige", kNone, "Barva ukazatele"},
    {0, "Indicator of parameter:", "Anzeige des Parameters:", kNone, "Ukazatel parametru:"},
    {0, "Value of parameter:", "Wert des Parameters:", kNone, "Hodnota parametru:"},
    {0, "Label of parameter:", "Beschriftung des Parameters:", kNone, "Popiska parametru:"},
    {0, "Use units", "Einheiten verwenden", kNone, "Použít jednotky"},
    {0, "", kNone, kNone, ""},
    {0, "", kNone, kNone, ""},
}};

// Table 4: servo and regulation settings. It has no empty row 1.
constexpr std::array<TextRow, 13> kTable4{{
    kNotFoundRow,
    {0, "Servo enable", "Servo zulassen", "Servo Axessible", "Servo povoleno"},
    {0, "Percent", "Prozent", kNone, "Procent"},
    {0, "Hysteresis [mV]", "Hysterese [mV]", kNone, "Hystereze [mV]"},
    {0, "Step motor", "Schrittmotor", kNone, "Krokový motor"},
    {0, "Period [ms]", "Periode [ms]", "Période [ms]", "Perioda [ms]"},
    {0, "Excitation [us]", "Anfachung [us]", kNone, "Buzení [us]"},
    {0, "D off", "D aus", kNone, "D vyp."},
    {0, "I off", "I aus", kNone, "I vyp."},
    {0, "Base advance (°)", "Grundvorzündung (°)", kNone, "Základní předstih (°)"},
    {0, "Correction for cylinder", "Korrektion für Zylinder", kNone, "Korekce pro válec"},
    {0, "Inverze direction of regulation", "Umgekehrt Richtung", kNone, "Opačný směr regulace"},
    {0, "Min-Max (Minimum check)", "Min-Max (Minimum abhaken)", kNone, "Min-Max (Minimum zaškrtnout)"},
}};

// The table for every number other than 1..4. Because it holds only the not-found row, a lookup's
// matching loop from index 1 does not run at all, and any key or id gives "?STR not found?". Text
// markup relies on this: an id too large for 32 bits is looked up as GetText(0, ...), and table 0
// lands here. Keeping the row present also keeps rows[0] readable in the lookup, which reads it
// without checking the size.
constexpr std::array<TextRow, 1> kEmptyTable{{kNotFoundRow}};

} // namespace

// Returns a view of a whole table, whose size is the array's declared length: 13 for table 4, and
// 1 for any unknown number such as 0, 5 or -1. The numbers 1..4 are the same values the markup
// uses as marker bytes, so a byte 2 in a text opens a reference into kTable2. Every returned span
// holds at least the not-found row, so callers may read element 0 unconditionally. Row order
// matters, because the lookup returns the first match: for the duplicated English keys "Program
// device" and "Verify error" in table 1, only the earlier row is ever found by key.
std::span<const TextRow> TextTable(int table) {
    switch (table) {
    // Row 1 of table 1 has an empty English text and null translations. GetText(1, "", lang) and
    // GetTextById(1, 0, lang) therefore both give an empty text in every language, since the
    // translations fall back to that empty English text.
    case 1:
        return kTable1;
    // Table 2 is the only table with nonzero ids: 10010, 10011, 10020 and 10021 name the coolant
    // and inlet-air labels. Example: GetTextById(2, 10011, 2) returns the French column "Mot.",
    // while GetTextById(2, 10012, 2) finds nothing and gives the not-found text. All other rows
    // have id 0, so id 0 again reaches the empty row 1.
    case 2:
        return kTable2;
    // Table 3 also begins with an empty row 1. Its last two rows are empty too, but a key "" or id
    // 0 stops at row 1 and never reaches them.
    case 3:
        return kTable3;
    // Table 4 has no empty row 1, so id 0 finds "Servo enable" and an empty key finds no row,
    // giving the not-found text. In markup, an empty reference made of byte 4 twice therefore
    // expands to "?STR not found?", while byte 1 twice expands to nothing.
    case 4:
        return kTable4;
    // Zero, negative numbers and numbers above 4 all land here. No error is reported; the caller
    // only sees the not-found text from each lookup.
    default:
        return kEmptyTable;
    }
}

} // namespace zavo
