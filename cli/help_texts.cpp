/*
 * The localised texts of zavo-cli's help: headings, one-line command summaries, global options,
 * exit codes, longer command descriptions and per-command options, each row in English, German and
 * Czech in that order. Callers pass the English text they already print together with its key. A
 * lookup returns the chosen language's text only when a row has both that key and exactly that
 * English; otherwise the English comes back unchanged. HelpTextCatalogue flattens every table into
 * entries labelled by table and key, so that all texts can be listed in one place.
 */
#include "cli/help_texts.h"

#include <array>
#include <span>

namespace zavo::cli {

namespace {

using T = LocalisedText;

// Rows are matched to HelpHeading by position alone: row n is the text of the enumerator whose
// value is n. A new heading must therefore be inserted here at the same place as in the enum.
// Unlike the other tables, no English is compared on lookup.
constexpr std::array<T, static_cast<std::size_t>(HelpHeading::Count)> kHeadings{{
    {"[GLOBAL OPTIONS]", "[GLOBALE OPTIONEN]", "[GLOBÁLNÍ VOLBY]"},
    {"COMMAND", "BEFEHL", "PŘÍKAZ"},
    {"[ARGS...]", "[ARGUMENTE...]", "[ARGUMENTY...]"},
    {"Configuration and monitoring of a ZAVO wideband lambda controller from the command line.",
     "Konfiguration und Überwachung eines ZAVO-Breitband-Lambdareglers von der Kommandozeile.",
     "Konfigurace a sledování širokopásmového lambda regulátoru ZAVO z příkazové řádky."},
    {"Parameter files (no unit needed):", "Parameterdateien (ohne Gerät):",
     "Soubory parametrů (bez jednotky):"},
    {"The unit:", "Das Gerät:", "Jednotka:"},
    {"The zavo window:", "Das zavo-Fenster:", "Okno zavo:"},
    {"Global options (anywhere on the line):", "Globale Optionen (an beliebiger Stelle der Zeile):",
     "Globální volby (kdekoli na řádku):"},
    {"Exit codes:", "Rückgabewerte:", "Návratové kódy:"},
    {"'zavo-cli help COMMAND' or 'zavo-cli COMMAND --help' shows the options of a command.",
     "'zavo-cli help BEFEHL' oder 'zavo-cli BEFEHL --help' zeigt die Optionen eines Befehls.",
     "'zavo-cli help PŘÍKAZ' nebo 'zavo-cli PŘÍKAZ --help' ukáže volby příkazu."},
    {"Options:", "Optionen:", "Volby:"},
    {"The global options (zavo-cli --help) apply too.",
     "Die globalen Optionen (zavo-cli --help) gelten ebenfalls.",
     "Platí i globální volby (zavo-cli --help)."},
}};

// A row keyed by a string: a command name as typed ("new", "show") or an option column exactly as
// printed ("--port COMn=PATH").
struct Named {
    std::string_view key;
    T text;
};

// One summary per command name. An entry only takes effect when the caller's English equals its
// first text byte for byte. After a change of the English on the caller's side, every language
// shows the new English until the row here is changed to match.
constexpr Named kSummaries[] = {
    {"new",
     {"write the default parameter set", "den Standard-Parametersatz schreiben",
      "zapsat výchozí sadu parametrů"}},
    {"image",
     {"write the 192-byte parameter image that opening FILE.ign gives",
      "das 192-Byte-Parameterabbild schreiben, das sich beim Öffnen von FILE.ign ergibt",
      "zapsat 192bajtový obraz parametrů, který vznikne otevřením FILE.ign"}},
    {"ign",
     {"save a 192-byte parameter image as a parameter file",
      "ein 192-Byte-Parameterabbild als Parameterdatei speichern",
      "uložit 192bajtový obraz parametrů jako soubor parametrů"}},
    {"show",
     {"list every parameter with its value and unit", "alle Parameter mit Wert und Einheit auflisten",
      "vypsat všechny parametry s hodnotou a jednotkou"}},
    {"export",
     {"an output's voltage -> lambda (or AFR) table for the engine computer",
      "die Tabelle Spannung -> Lambda (oder AFR) eines Ausgangs für das Motorsteuergerät",
      "tabulka napětí -> lambda (nebo AFR) výstupu pro řídicí jednotku motoru"}},
    {"ports",
     {"list the serial ports with their COM numbers",
      "die seriellen Schnittstellen mit ihren COM-Nummern auflisten",
      "vypsat sériové porty s jejich čísly COM"}},
    {"doctor",
     {"why a serial port cannot be used, and what fixes it",
      "warum eine serielle Schnittstelle nicht nutzbar ist, und was hilft",
      "proč sériový port nelze použít a jak to napravit"}},
    {"identify",
     {"find the unit: name, hardware, parameter-set version, port",
      "das Gerät finden: Name, Hardware, Version des Parametersatzes, Port",
      "najít jednotku: název, hardware, verze sady parametrů, port"}},
    {"monitor",
     {"live values, one line per block", "Live-Werte, eine Zeile je Block",
      "živé hodnoty, jeden řádek na blok"}},
    {"record",
     {"live values into a CSV recording", "Live-Werte in eine CSV-Aufzeichnung",
      "živé hodnoty do záznamu CSV"}},
    {"read", {"read the unit's parameters", "die Kenndaten des Geräts lesen", "přečíst parametry jednotky"}},
    {"verify",
     {"compare the unit with a file", "das Gerät mit einer Datei vergleichen",
      "porovnat jednotku se souborem"}},
    {"program",
     {"keep a backup, then write, flash, read back and compare",
      "sichern, dann schreiben, im Flash speichern, zurücklesen und vergleichen",
      "zazálohovat, pak zapsat, uložit do flash, zpětně přečíst a porovnat"}},
    {"diff",
     {"the fields in which two parameter sets differ",
      "die Felder, in denen sich zwei Parametersätze unterscheiden",
      "pole, v nichž se dvě sady parametrů liší"}},
    {"reset",
     {"restart the unit; done when it answers again",
      "das Gerät neu starten; erledigt, sobald es wieder antwortet",
      "restartovat jednotku; hotovo, jakmile znovu odpoví"}},
    {"handover",
     {"ask the running zavo window to let go of a port, or to take it back",
      "das laufende zavo-Fenster bitten, einen Port freizugeben oder ihn zurückzunehmen",
      "požádat běžící okno zavo, aby uvolnilo port nebo jej převzalo zpět"}},
};

constexpr Named kGlobalOptions[] = {
    {"--config-dir DIR",
     {"keep the settings, the verification log and the other per-user files in DIR",
      "die Einstellungen, das Prüfprotokoll und die übrigen Dateien des Benutzers in DIR ablegen",
      "uchovávat nastavení, protokol verifikace a další soubory uživatele v DIR"}},
    {"--port COMn=PATH",
     {"use the device PATH as COM number n (repeatable; after ZAVO_PORTS and the settings file's [Ports], "
      "which "
      "it overrides)",
      "die Gerätedatei PATH als COM-Nummer n verwenden (wiederholbar; nach ZAVO_PORTS und [Ports] der "
      "Einstellungsdatei, die sie überschreibt)",
      "použít zařízení PATH jako port COM číslo n (lze opakovat; po ZAVO_PORTS a [Ports] souboru nastavení, "
      "které přepisuje)"}},
    {"--com auto|offline|N",
     {"the port to use (default: the settings file's choice, else an automatic search); a port that does not "
      "exist, or offline, ends the command at once (exit 2)",
      "der zu verwendende Port (Standard: die Wahl der Einstellungsdatei, sonst automatische Suche); ein "
      "Port, "
      "den es nicht gibt, oder offline beendet den Befehl sofort (Rückgabewert 2)",
      "port, který se použije (výchozí: volba ze souboru nastavení, jinak automatické hledání); neexistující "
      "port nebo offline ukončí příkaz ihned (návratový kód 2)"}},
    {"--trace FILE",
     {"write every request and answer to FILE, each line with a time stamp in milliseconds",
      "jede Anfrage und Antwort nach FILE schreiben, jede Zeile mit einem Zeitstempel in Millisekunden",
      "zapisovat každý požadavek a odpověď do FILE, každý řádek s časovou značkou v milisekundách"}},
    {"--demo",
     {"talk to the built-in simulated unit (COM99) instead of a serial port",
      "mit dem eingebauten simulierten Gerät (COM99) statt über eine serielle Schnittstelle sprechen",
      "komunikovat s vestavěnou simulovanou jednotkou (COM99) místo sériového portu"}},
    {"-q, --quiet",
     {"write only results and errors", "nur Ergebnisse und Fehler ausgeben",
      "vypisovat jen výsledky a chyby"}},
    {"--language en|de|cs",
     {"the language of messages, errors, listings and this overview (default: the window's language in the "
      "settings file, else the desktop's locale); results for scripts (--json, CSV) are the same in every "
      "language",
      "die Sprache der Meldungen, Fehler, Auflistungen und dieser Übersicht (Standard: die Sprache des "
      "Fensters "
      "laut Einstellungsdatei, sonst die des Desktops); Ergebnisse für Skripte (--json, CSV) sind in jeder "
      "Sprache gleich",
      "jazyk hlášení, chyb, výpisů a tohoto přehledu (výchozí: jazyk okna ze souboru nastavení, jinak jazyk "
      "prostředí); výsledky pro skripty (--json, CSV) jsou ve všech jazycích stejné"}},
    {"--verbose",
     {"write every change of every status line to standard error, as \"[line] text\"",
      "jede Änderung jeder Statuszeile auf die Standardfehlerausgabe schreiben, als \"[Zeile] Text\"",
      "vypisovat každou změnu každého stavového řádku na standardní chybový výstup jako \"[řádek] text\""}},
    {"-h, --help",
     {"this help; with a command, the command's help", "diese Hilfe; mit einem Befehl dessen Hilfe",
      "tato nápověda; s příkazem nápověda k příkazu"}},
    {"--version",
     {"the version of zavo-cli and when it was built", "die Version von zavo-cli und wann sie gebaut wurde",
      "verze zavo-cli a kdy byla sestavena"}},
};

// Like Named, but keyed by the numeric exit code.
struct ExitMeaning {
    int code;
    T text;
};

// The codes agree with the constants in the headers. 1 covers both kExitFailure and
// kExitLinkFailed, 2 both kExitUsage and kExitNoUnit, and 3 to 5 are kExitVersionMismatch,
// kExitLocked and kExitMismatch. A change to any of those numbers needs the matching row here
// changed as well.
constexpr ExitMeaning kExits[] = {
    {0,
     {"done; for a command that talks to the unit, confirmed by the unit",
      "erledigt; bei einem Befehl an das Gerät vom Gerät bestätigt",
      "hotovo; u příkazu pro jednotku potvrzeno jednotkou"}},
    {1,
     {"the link failed on the way, or a file could not be read or written",
      "die Verbindung brach unterwegs ab, oder eine Datei konnte nicht gelesen oder geschrieben werden",
      "spojení během práce selhalo, nebo soubor nešlo přečíst či zapsat"}},
    {2,
     {"bad usage, or no unit can be reached: none answered, the chosen port does not exist, or the port "
      "choice "
      "is offline",
      "falscher Aufruf, oder kein Gerät erreichbar: keines hat geantwortet, den gewählten Port gibt es "
      "nicht, oder "
      "die Portwahl ist offline",
      "chybné použití, nebo není dosažitelná žádná jednotka: žádná neodpověděla, zvolený port neexistuje "
      "nebo je "
      "volba portu offline"}},
    {3,
     {"the unit's parameter-set version does not match this program",
      "die Version des Parametersatzes im Gerät passt nicht zu diesem Programm",
      "verze sady parametrů v jednotce neodpovídá tomuto programu"}},
    {4,
     {"the unit's read lock is set: its parameters cannot be read",
      "die Lesesperre des Geräts ist gesetzt: seine Kenndaten können nicht gelesen werden",
      "zámek čtení jednotky je nastaven: její parametry nelze přečíst"}},
    {5,
     {"the unit holds other data than the file (verify) or than was written (program)",
      "das Gerät enthält andere Daten als die Datei (verify) oder als geschrieben wurden (program)",
      "jednotka obsahuje jiná data než soubor (verify) nebo než byla zapsána (program)"}},
};

// Texts that several commands' options share.
constexpr T kFileToWrite{"the file to write", "die zu schreibende Datei", "soubor, který se zapíše"};
// Shared by the --timeout rows of identify, monitor and record. The "default 10" in all three
// languages matches kDefaultConnectTimeout, so a change of that constant needs these texts changed
// too.
constexpr T kSearchTimeout{"seconds to search for the unit (default 10)",
                           "wie viele Sekunden nach dem Gerät gesucht wird (Standard 10)",
                           "kolik sekund hledat jednotku (výchozí 10)"};
// Shared by the --force rows of verify and program, so both commands' help says the same in each
// language.
constexpr T kForce{
    "go on with a file whose values lie outside the page's ranges (held within them) or that "
    "lacks some (defaults)",
    "mit einer Datei fortfahren, deren Werte außerhalb der Bereiche der Seite liegen (auf diese "
    "begrenzt) oder der Werte fehlen (Standardwerte)",
    "pokračovat se souborem, jehož hodnoty leží mimo rozsahy stránky (omezí se na ně) nebo v němž "
    "některé chybí (výchozí hodnoty)"};

constexpr Named kDescriptions[] = {
    {"new",
     {"Writes the parameter set that \"New\" gives in the window.",
      "Schreibt den Parametersatz, den \"Neu\" im Fenster erzeugt.",
      "Zapíše sadu parametrů, kterou v okně vytvoří \"Nový\"."}},
    {"image",
     {"Opens FILE.ign as the window does (from an all-zero image) and writes the 192 bytes. Values outside "
      "the "
      "page's ranges are named and held within them.",
      "Öffnet FILE.ign wie das Fenster (ausgehend von einem Abbild aus lauter Nullen) und schreibt die 192 "
      "Bytes. Werte außerhalb der Bereiche der Seite werden genannt und auf diese begrenzt.",
      "Otevře FILE.ign stejně jako okno (z obrazu samých nul) a zapíše 192 bajtů. Hodnoty mimo rozsahy "
      "stránky vypíše a omezí je na tyto rozsahy."}},
    {"ign",
     {"Saves the image as the window saves a file (normalised first).",
      "Speichert das Abbild so, wie das Fenster eine Datei speichert (zuvor normalisiert).",
      "Uloží obraz tak, jak okno ukládá soubor (nejprve jej normalizuje)."}},
    {"show",
     {"Lists every parameter as the page shows it, e.g. \"Output 1 curve point 4: 14.8 AFR \u2192 3.012 V\". "
      "A "
      "file named *.bin, or of 192 bytes and not named *.ign, is read as a raw image.",
      "Listet jeden Parameter so auf, wie die Seite ihn zeigt, etwa \"Ausgang 1 Kurvenpunkt 4: 14.8 AFR "
      "\u2192 3.012 V\". Eine Datei namens *.bin oder eine Datei mit 192 Bytes, die nicht *.ign heißt, wird "
      "als "
      "rohes Abbild gelesen.",
      "Vypíše všechny parametry tak, jak je ukazuje stránka, např. \"Výstup 1 bod křivky 4: 14.8 AFR \u2192 "
      "3.012 V\". Soubor s názvem *.bin nebo soubor o 192 bajtech, který se nejmenuje *.ign, se čte jako "
      "surový obraz."}},
    {"export",
     {"Reads an output's curve backwards: the lambda (or AFR, at the file's fuel ratio) for each voltage, "
      "0..5 V "
      "in 0.1 V steps or at the six points, to standard output.",
      "Liest die Kurve eines Ausgangs rückwärts: das Lambda (oder AFR, beim stöchiometrischen Verhältnis der "
      "Datei) zu jeder Spannung, 0..5 V in Schritten von 0,1 V oder an den sechs Punkten, auf die "
      "Standardausgabe.",
      "Čte křivku výstupu obráceně: lambda (nebo AFR při stechiometrickém poměru ze souboru) pro každé "
      "napětí, 0..5 V po krocích 0,1 V nebo v šesti bodech, na standardní výstup."}},
    {"ports",
     {"One line per present port: COM number, device, description, and why it cannot be used where the "
      "serial-port doctor sees something in the way.",
      "Eine Zeile je vorhandener Schnittstelle: COM-Nummer, Gerätedatei, Beschreibung und, wo die "
      "Schnittstellendiagnose ein Hindernis sieht, warum sie nicht nutzbar ist.",
      "Jeden řádek na každý přítomný port: číslo COM, zařízení, popis a tam, kde diagnostika sériových portů "
      "vidí překážku, také proč port nelze použít."}},
    {"doctor",
     {"Tries each port (or the one chosen by --com) and tells what stands in the way: permissions, another "
      "program holding it, a device that is gone. A port chosen with --com that does not exist is named "
      "after "
      "the ports that are there, and ends it with exit 2, as for every command.",
      "Prüft jede Schnittstelle (oder die mit --com gewählte) und nennt, was im Weg steht: Zugriffsrechte, "
      "ein anderes Programm, das sie belegt, ein Gerät, das nicht mehr da ist. Eine mit --com gewählte "
      "Schnittstelle, die es nicht gibt, wird nach den vorhandenen genannt und beendet den Befehl mit "
      "Rückgabewert 2, wie bei jedem Befehl.",
      "Vyzkouší každý port (nebo ten zvolený pomocí --com) a řekne, co stojí v cestě: oprávnění, jiný "
      "program, který port drží, zařízení, které zmizelo. Neexistující port zvolený pomocí --com se vypíše "
      "za existujícími porty a ukončí příkaz návratovým kódem 2, jako u každého příkazu."}},
    {"identify",
     {"Prints \"NAME<TAB>HW:n<TAB>RS:n<TAB>COMn\".", "Gibt \"NAME<TAB>HW:n<TAB>RS:n<TAB>COMn\" aus.",
      "Vypíše \"NAME<TAB>HW:n<TAB>RS:n<TAB>COMn\"."}},
    {"monitor",
     {"Prints the unit's live values, one line per monitor block, until N lines or Ctrl+C. In CSV and JSON "
      "every row carries the time (ISO 8601, local, with milliseconds and the offset from UTC) and the "
      "seconds "
      "since the start; lambda, AFR and oxygen are null (CSV: empty) while the controller does not measure "
      "(sensor chip reset, warming up, starting, or a chip that does not identify itself).",
      "Gibt die Live-Werte des Geräts aus, eine Zeile je Monitorblock, bis N Zeilen erreicht sind oder "
      "Strg+C "
      "gedrückt wird. In CSV und JSON trägt jede Zeile die Uhrzeit (ISO 8601, lokal, mit Millisekunden und "
      "der Abweichung von UTC) und die Sekunden seit dem Start; Lambda, AFR und Sauerstoff sind null (CSV: "
      "leer), solange der Regler nicht misst (Reset des Sensorchips, Aufwärmen, Start oder ein Chip, der "
      "sich "
      "nicht identifiziert).",
      "Vypisuje živé hodnoty jednotky, jeden řádek na blok monitoru, dokud nevypíše N řádků nebo do Ctrl+C. "
      "V CSV a JSON nese každý řádek čas (ISO 8601, místní, s milisekundami a posunem vůči UTC) a sekundy od "
      "začátku; lambda, AFR a kyslík jsou null (CSV: prázdné), dokud regulátor neměří (reset čipu sondy, "
      "zahřívání, spouštění nebo čip, který se neidentifikuje)."}},
    {"record",
     {"Records the live values into FILE until S seconds or N rows have passed or Ctrl+C; the file is "
      "complete "
      "whenever it ends.",
      "Zeichnet die Live-Werte in FILE auf, bis S Sekunden vergangen oder N Zeilen geschrieben sind oder "
      "Strg+C gedrückt wird; die Datei ist vollständig, wann immer die Aufzeichnung endet.",
      "Zaznamenává živé hodnoty do FILE, dokud neuplyne S sekund, nepřibude N řádků nebo do Ctrl+C; soubor "
      "je úplný, ať záznam skončí kdykoli."}},
    {"read",
     {"Reads the unit's parameter memory and writes it as a parameter file and/or a raw image.",
      "Liest den Parameterspeicher des Geräts und schreibt ihn als Parameterdatei und/oder als rohes Abbild.",
      "Přečte paměť parametrů jednotky a zapíše ji jako soubor parametrů a/nebo surový obraz."}},
    {"verify",
     {"Reads the unit, then compares its memory with what the file holds. When they differ, every differing "
      "parameter is listed with the file's and the unit's value. The file is read before any port is opened.",
      "Liest das Gerät und vergleicht dann seinen Speicher mit dem Inhalt der Datei. Weichen sie ab, wird "
      "jeder abweichende Parameter mit dem Wert der Datei und dem des Geräts aufgelistet. Die Datei wird "
      "gelesen, bevor ein Port geöffnet wird.",
      "Přečte jednotku a pak porovná její paměť s obsahem souboru. Pokud se liší, vypíše každý odlišný "
      "parametr s hodnotou ze souboru a z jednotky. Soubor se čte dříve, než se otevře jakýkoli port."}},
    {"program",
     {"Keeps the unit's memory as a backup, writes the file into the unit, stores it in the unit's flash, "
      "reads "
      "it back and compares; done only when the read-back matched. The file is read before any port is "
      "opened.",
      "Sichert den Speicher des Geräts, schreibt die Datei in das Gerät, speichert sie im Flash des Geräts, "
      "liest sie zurück und vergleicht; erledigt erst, wenn das Zurückgelesene übereinstimmt. Die Datei wird "
      "gelesen, bevor ein Port geöffnet wird.",
      "Zazálohuje paměť jednotky, zapíše soubor do jednotky, uloží jej do flash jednotky, zpětně jej přečte "
      "a "
      "porovná; hotovo je teprve tehdy, když zpětně přečtená data souhlasí. Soubor se čte dříve, než se "
      "otevře jakýkoli port."}},
    {"diff",
     {"A and B are each a FILE.ign, an IMAGE.bin or the word unit (the unit, read now). Lists every field "
      "that "
      "differs with both values in the page's units.",
      "A und B sind jeweils eine FILE.ign, ein IMAGE.bin oder das Wort unit (das Gerät, das jetzt gelesen "
      "wird). "
      "Listet jedes abweichende Feld mit beiden Werten in den Einheiten der Seite auf.",
      "Každé z A a B je FILE.ign, IMAGE.bin nebo slovo unit (jednotka, která se právě přečte). Vypíše každé "
      "odlišné "
      "pole s oběma hodnotami v jednotkách, jaké ukazuje stránka."}},
    {"handover",
     {"release: the window lets go of COM N; restart: it first sends the unit into its loader; takeback: it "
      "takes the port back. Done when the window answers \"done\".",
      "release: das Fenster gibt COM N frei; restart: es schickt das Gerät zuvor in seinen Bootloader; "
      "takeback: es übernimmt den Port wieder. Erledigt, wenn das Fenster \"done\" antwortet.",
      "release: okno uvolní COM N; restart: nejprve pošle jednotku do jejího zavaděče; takeback: převezme "
      "port zpět. Hotovo, jakmile okno odpoví \"done\"."}},
};

// Keyed by command and option together, because the same option, such as "--json", "--raw",
// "--count N" or "--timeout S", has a different text under different commands.
struct CommandOption {
    std::string_view command;
    std::string_view option;
    T text;
};

// Rows are grouped by command. No command and option pair occurs twice, so the first match of the
// scan is the only one. "export" spells its option "--output 1|2" while the file commands use "-o,
// --output ..."; since the command is part of the key, these do not clash.
constexpr CommandOption kCommandOptions[] = {
    {"new", "-o, --output FILE.ign", kFileToWrite},
    {"image",
     "-o, --output IMAGE.bin",
     {"the image to write", "das zu schreibende Abbild", "obraz, který se zapíše"}},
    {"ign", "-o, --output FILE.ign", kFileToWrite},
    {"show",
     "--raw",
     {"the internal names (OutAxis[0][3]) and the stored numbers, every byte field included",
      "die internen Namen (OutAxis[0][3]) und die gespeicherten Zahlen, alle Bytefelder eingeschlossen",
      "interní názvy (OutAxis[0][3]) a uložená čísla, včetně všech bajtových polí"}},
    {"export",
     "--output 1|2",
     {"the output whose curve is read", "der Ausgang, dessen Kurve gelesen wird",
      "výstup, jehož křivka se čte"}},
    {"export", "--afr", {"AFR instead of lambda", "AFR statt Lambda", "AFR místo lambda"}},
    {"export",
     "--step VOLTS",
     {"the voltage step (0.01 to 5; default 0.1)", "die Schrittweite der Spannung (0.01 bis 5; Standard 0.1)",
      "krok napětí (0.01 až 5; výchozí 0.1)"}},
    {"export",
     "--points",
     {"only the curve's six points", "nur die sechs Punkte der Kurve", "jen šest bodů křivky"}},
    {"export",
     "--format csv|text",
     {"CSV (default), or the two tab-separated rows (volts, values) that tuning programs take",
      "CSV (Standard) oder die zwei tabulatorgetrennten Zeilen (Volt, Werte), die Tuning-Programme "
      "übernehmen",
      "CSV (výchozí), nebo dva řádky oddělené tabulátorem (volty, hodnoty), které přijímají programy pro "
      "ladění"}},
    {"doctor",
     "--no-open",
     {"judge the ports without opening them", "die Schnittstellen beurteilen, ohne sie zu öffnen",
      "posoudit porty bez jejich otevření"}},
    {"identify", "--timeout S", kSearchTimeout},
    {"identify",
     "--json",
     {"one JSON object: name, hardware, version, port, matching",
      "ein JSON-Objekt: name, hardware, version, port, matching",
      "jeden objekt JSON: name, hardware, version, port, matching"}},
    {"monitor", "--count N", {"stop after N blocks", "nach N Blöcken aufhören", "skončit po N blocích"}},
    {"monitor",
     "--csv",
     {"comma-separated values with a header line (not together with --json)",
      "kommagetrennte Werte mit Kopfzeile (nicht zusammen mit --json)",
      "hodnoty oddělené čárkami s řádkem záhlaví (ne společně s --json)"}},
    {"monitor",
     "--json",
     {"one JSON object per line (not together with --csv)",
      "ein JSON-Objekt je Zeile (nicht zusammen mit --csv)",
      "jeden objekt JSON na řádek (ne společně s --csv)"}},
    {"monitor", "--timeout S", kSearchTimeout},
    {"monitor",
     "--outputs-as-lambda",
     {"wiring check: reads the unit's output curves once, then shows each output's voltage taken back "
      "through "
      "its curve to lambda beside the measured lambda (CSV/JSON: out1_lambda, out1_lambda_diff, out1_at_end "
      "and "
      "the same for output 2); exit 4 when the unit's read lock is set",
      "Verdrahtungsprüfung: liest einmal die Ausgangskurven des Geräts und zeigt dann die Spannung jedes "
      "Ausgangs, über seine Kurve in Lambda zurückgerechnet, neben dem gemessenen Lambda (CSV/JSON: "
      "out1_lambda, out1_lambda_diff, out1_at_end und dasselbe für Ausgang 2); Rückgabewert 4, wenn die "
      "Lesesperre des Geräts gesetzt ist",
      "kontrola zapojení: jednou přečte výstupní křivky jednotky a pak ukazuje napětí každého výstupu "
      "přepočtené přes jeho křivku zpět na lambda vedle naměřené lambda (CSV/JSON: out1_lambda, "
      "out1_lambda_diff, out1_at_end a totéž pro výstup 2); návratový kód 4, je-li nastaven zámek čtení "
      "jednotky"}},
    {"monitor",
     "--curves FILE.ign|IMAGE.bin",
     {"the wiring check with the curves of FILE instead of the unit's",
      "die Verdrahtungsprüfung mit den Kurven aus FILE statt denen des Geräts",
      "kontrola zapojení s křivkami ze souboru FILE místo křivek jednotky"}},
    {"record",
     "--duration S",
     {"stop after S seconds", "nach S Sekunden aufhören", "skončit po S sekundách"}},
    {"record", "--count N", {"stop after N rows", "nach N Zeilen aufhören", "skončit po N řádcích"}},
    {"record", "--timeout S", kSearchTimeout},
    {"read",
     "-o, --output FILE.ign",
     {"write a parameter file", "eine Parameterdatei schreiben", "zapsat soubor parametrů"}},
    {"read", "--image IMAGE.bin", {"write the 192 bytes", "die 192 Bytes schreiben", "zapsat 192 bajtů"}},
    {"verify", "--force", kForce},
    {"verify",
     "--json",
     {"the result as one JSON object: file, match, differences (field, name, file, unit, file_stored, "
      "unit_stored)",
      "das Ergebnis als ein JSON-Objekt: file, match, differences (field, name, file, unit, file_stored, "
      "unit_stored)",
      "výsledek jako jeden objekt JSON: file, match, differences (field, name, file, unit, file_stored, "
      "unit_stored)"}},
    {"verify",
     "--raw",
     {"name the differences by their internal names with the stored numbers",
      "die Unterschiede mit ihren internen Namen und den gespeicherten Zahlen nennen",
      "uvádět rozdíly pod interními názvy s uloženými čísly"}},
    {"program",
     "--read-first",
     {"read the unit first and keep its own calibration words (exit 4 and nothing written when its read lock "
      "is set)",
      "zuerst das Gerät lesen und seine eigenen Kalibrierwörter behalten (Rückgabewert 4 und nichts "
      "geschrieben, wenn seine Lesesperre gesetzt ist)",
      "nejprve přečíst jednotku a ponechat její vlastní kalibrační slova (návratový kód 4 a nic se nezapíše, "
      "je-li nastaven její zámek čtení)"}},
    {"program", "--force", kForce},
    {"program",
     "--go-on-without-backup",
     {"program even when the backup of the unit's memory cannot be kept",
      "auch dann programmieren, wenn die Sicherung des Gerätespeichers nicht angelegt werden kann",
      "programovat, i když zálohu paměti jednotky nelze uchovat"}},
    {"program",
     "--report OUT.pdf",
     {"write the programming report: the unit, every field, the curves, the verification with the check "
      "words "
      "and the changes against the backup",
      "den Programmierbericht schreiben: das Gerät, jedes Feld, die Kurven, den Vergleich mit den "
      "Prüfwörtern "
      "und die Änderungen gegenüber der Sicherung",
      "zapsat protokol o programování: jednotka, všechna pole, křivky, verifikace s kontrolními slovy a "
      "změny "
      "oproti záloze"}},
    {"diff",
     "--json",
     {"the differences as one JSON object", "die Unterschiede als ein JSON-Objekt",
      "rozdíly jako jeden objekt JSON"}},
    {"diff",
     "--raw",
     {"the internal names and the stored numbers", "die internen Namen und die gespeicherten Zahlen",
      "interní názvy a uložená čísla"}},
    {"handover", "--com N", {"the port", "der Port (COM-Nummer)", "port (číslo COM)"}},
    {"handover",
     "--socket PATH",
     {"the window's hand-over socket (default: the user's)",
      "der Übergabe-Socket des Fensters (Standard: der des Benutzers)",
      "soket okna pro předání portu (výchozí: soket uživatele)"}},
};

// The translation of `english` under `key`; English itself where the table has no such row or its
// English is another text (a translation that was not kept up with its English is not shown).
std::string_view Lookup(std::span<const Named> table, std::string_view key, std::string_view english,
                        int language) {
    // A linear scan over a few dozen rows. Key and English must both be equal, and the first such
    // row gives the text for `language`. For example, Lookup(kSummaries, "new", "write the default
    // parameter set", de) gives the German row, while "write defaults" would give "write defaults"
    // back.
    for (const Named& n : table)
        if (n.key == key && n.text.english == english) return n.text.For(language);
    // On a miss the returned view points into the caller's own text rather than into static
    // storage, so it lives only as long as the string the caller passed.
    return english;
}

} // namespace

std::string_view HelpHeadingText(HelpHeading heading, int language) {
    const auto index = static_cast<std::size_t>(heading);
    // An index outside the table, such as HelpHeading::Count itself or a value cast from an int,
    // gives an empty text rather than a read past the end.
    return index < kHeadings.size() ? kHeadings[index].For(language) : std::string_view();
}

// The array converts to the span, so the scan covers every row of kSummaries.
std::string_view HelpSummaryText(std::string_view command, std::string_view english, int language) {
    return Lookup(kSummaries, command, english, language);
}

// The option must be given as the whole column shown in the help, e.g. "--com auto|offline|N".
std::string_view HelpGlobalOptionText(std::string_view option, std::string_view english, int language) {
    return Lookup(kGlobalOptions, option, english, language);
}

// The same rule as Lookup, keyed by the exit code. A code without a row, e.g. 6, returns the
// English unchanged.
std::string_view HelpExitText(int code, std::string_view english, int language) {
    for (const ExitMeaning& e : kExits)
        if (e.code == code && e.text.english == english) return e.text.For(language);
    return english;
}

// Commands without a description row, such as "reset", always get their English back.
std::string_view HelpDescriptionText(std::string_view command, std::string_view english, int language) {
    return Lookup(kDescriptions, command, english, language);
}

// All three of command, option and English must match. Otherwise, e.g. "--json" under a command
// without such a row, the English passed in is returned.
std::string_view HelpCommandOptionText(std::string_view command, std::string_view option,
                                       std::string_view english, int language) {
    for (const CommandOption& o : kCommandOptions)
        if (o.command == command && o.option == option && o.text.english == english)
            return o.text.For(language);
    return english;
}

// Builds a fresh list on each call from every table in turn: headings, summaries, global options,
// exit codes, descriptions, command options. Each entry carries the row's three languages under a
// label such as "help summary new" or "help exit 2".
std::vector<HelpTextEntry> HelpTextCatalogue() {
    std::vector<HelpTextEntry> all;
    for (std::size_t i = 0; i < kHeadings.size(); ++i)
        all.push_back({"help heading " + std::to_string(i), kHeadings[i]});
    for (const Named& n : kSummaries) all.push_back({"help summary " + std::string(n.key), n.text});
    for (const Named& n : kGlobalOptions) all.push_back({"help option " + std::string(n.key), n.text});
    for (const ExitMeaning& e : kExits) all.push_back({"help exit " + std::to_string(e.code), e.text});
    for (const Named& n : kDescriptions) all.push_back({"help description " + std::string(n.key), n.text});
    // The command stands before "option" in the label, as in "help show option --raw", so these
    // labels differ from the global ones ("help option --demo") and from each other where the same
    // option serves several commands.
    for (const CommandOption& o : kCommandOptions)
        all.push_back({"help " + std::string(o.command) + " option " + std::string(o.option), o.text});
    // Labels are distinct across the list, because every table's keys are distinct and each table
    // has its own label prefix.
    return all;
}

} // namespace zavo::cli
