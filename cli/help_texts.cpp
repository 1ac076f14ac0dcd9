#include "cli/help_texts.h"

#include <array>
#include <span>

namespace zavo::cli {

namespace {

using T = LocalisedText;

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

struct Named {
    std::string_view key;
    T text;
};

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

struct ExitMeaning {
    int code;
    T text;
};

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

// The translation of `english` under `key`; English itself where the table has no such row or its
// English is another text (a translation that was not kept up with its English is not shown).
std::string_view Lookup(std::span<const Named> table, std::string_view key, std::string_view english,
                        int language) {
    for (const Named& n : table)
        if (n.key == key && n.text.english == english) return n.text.For(language);
    return english;
}

} // namespace

std::string_view HelpHeadingText(HelpHeading heading, int language) {
    const auto index = static_cast<std::size_t>(heading);
    return index < kHeadings.size() ? kHeadings[index].For(language) : std::string_view();
}

std::string_view HelpSummaryText(std::string_view command, std::string_view english, int language) {
    return Lookup(kSummaries, command, english, language);
}

std::string_view HelpGlobalOptionText(std::string_view option, std::string_view english, int language) {
    return Lookup(kGlobalOptions, option, english, language);
}

std::string_view HelpExitText(int code, std::string_view english, int language) {
    for (const ExitMeaning& e : kExits)
        if (e.code == code && e.text.english == english) return e.text.For(language);
    return english;
}

std::vector<HelpTextEntry> HelpTextCatalogue() {
    std::vector<HelpTextEntry> all;
    for (std::size_t i = 0; i < kHeadings.size(); ++i)
        all.push_back({"help heading " + std::to_string(i), kHeadings[i]});
    for (const Named& n : kSummaries) all.push_back({"help summary " + std::string(n.key), n.text});
    for (const Named& n : kGlobalOptions) all.push_back({"help option " + std::string(n.key), n.text});
    for (const ExitMeaning& e : kExits) all.push_back({"help exit " + std::to_string(e.code), e.text});
    return all;
}

} // namespace zavo::cli
