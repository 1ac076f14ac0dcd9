/*
 * Holds every recorder, chart and viewer text in one constant table, one row per name with its
 * English, German and Czech wording. RecordingTextsFor builds a RecordingTexts for one language by
 * looking each field up by name. The table is also handed out whole so that every language can be
 * checked. ProposedRecordingName forms a new recording's file name from the local time. The views
 * handed out point into the constant table and stay valid for the whole run.
 */
#include "monitor/recording_texts.h"

#include <array>
#include <chrono>
#include <cstdio>
#include <ctime>

namespace zavo {

namespace {

// Each row's name must match one lookup in RecordingTextsFor, and its three texts keep the order
// English, German, Czech. The %1, %2 and %3 placeholders and the short|long split of markHint must
// appear alike in every language.
constexpr std::array kTexts{
    RecordingTextRow{"menuStart", {"Start &recording…", "&Aufzeichnung starten…", "Spustit &záznam…"}},
    RecordingTextRow{"menuStop", {"S&top recording", "Aufzeichnung b&eenden", "Zast&avit záznam"}},
    RecordingTextRow{"menuMark", {"Set &mark", "&Markierung setzen", "&Vložit značku"}},
    RecordingTextRow{"menuOpen", {"Open re&cording…", "Aufzeichnung ö&ffnen…", "Otevřít zázna&m…"}},
    RecordingTextRow{"markHint",
                     {"Mark|Set a numbered mark in the recording (F10)",
                      "Markierung|Eine nummerierte Markierung in die Aufzeichnung setzen (F10)",
                      "Značka|Vložit do záznamu očíslovanou značku (F10)"}},
    RecordingTextRow{
        "dialogStart",
        {"Record the live values to", "Live-Werte aufzeichnen in", "Zaznamenat živé hodnoty do"}},
    RecordingTextRow{"dialogOpen", {"Open a recording", "Aufzeichnung öffnen", "Otevřít záznam"}},
    RecordingTextRow{"filter",
                     {"Recordings (*.csv);;All files (*)", "Aufzeichnungen (*.csv);;Alle Dateien (*)",
                      "Záznamy (*.csv);;Všechny soubory (*)"}},
    RecordingTextRow{"indicator", {"● REC %1  %2 rows", "● AUFN. %1  %2 Zeilen", "● ZÁZNAM %1  %2 řádků"}},
    RecordingTextRow{"stopped", {"Recording stopped", "Aufzeichnung angehalten", "Záznam zastaven"}},
    RecordingTextRow{
        "notStarted",
        {"Recording could not start", "Aufzeichnung konnte nicht starten", "Záznam nelze spustit"}},
    RecordingTextRow{"markSet", {"Mark %1", "Markierung %1", "Značka %1"}},
    RecordingTextRow{"chartTab", {"Chart", "Diagramm", "Graf"}},
    RecordingTextRow{"chartPause", {"Pause", "Anhalten", "Pozastavit"}},
    RecordingTextRow{"chartLive", {"Live", "Live-Werte", "Živě"}},
    RecordingTextRow{"chartZoom", {"Time window:", "Zeitfenster:", "Časové okno:"}},
    RecordingTextRow{"temperature", {"Temperature [°C]", "Temperatur [°C]", "Teplota [°C]"}},
    RecordingTextRow{"heater", {"Heater [%]", "Heizung [%]", "Topení [%]"}},
    RecordingTextRow{"viewerTitle",
                     {"Recording %1: %2 rows (%3 damaged lines skipped)",
                      "Aufzeichnung %1: %2 Zeilen (%3 beschädigte Zeilen übersprungen)",
                      "Záznam %1: %2 řádků (%3 poškozených řádků vynecháno)"}},
    RecordingTextRow{
        "viewerError",
        {"%1 cannot be shown: %2", "%1 kann nicht angezeigt werden: %2", "%1 nelze zobrazit: %2"}},
    RecordingTextRow{"marksTitle", {"Marks", "Markierungen", "Značky"}},
    RecordingTextRow{"chartOutputs", {"Outputs as λ", "Ausgänge als λ", "Výstupy jako λ"}},
    RecordingTextRow{
        "chartOutputsHint",
        {"Out1 and Out2 read back to λ (or AFR) through the output curves of the page: what an "
         "engine computer reading the outputs sees, beside the measured value",
         "Out1 und Out2 über die Ausgangskennlinien der Seite zurück in λ (oder AFR) gerechnet: "
         "was ein Motorsteuergerät an den Ausgängen liest, neben dem gemessenen Wert",
         "Out1 a Out2 převedené zpět na λ (nebo AFR) přes výstupní křivky stránky: co čte řídicí "
         "jednotka motoru na výstupech, vedle naměřené hodnoty"}},
    RecordingTextRow{"chartOutputsRecordingHint",
                     {"Out1 and Out2 of the recording read back to λ (or AFR) through the output curves of "
                      "the page now, not those the unit had while recording",
                      "Out1 und Out2 der Aufzeichnung über die jetzigen Ausgangskennlinien der Seite zurück "
                      "in λ (oder AFR) gerechnet, nicht über die, die das Gerät beim Aufzeichnen hatte",
                      "Out1 a Out2 záznamu převedené zpět na λ (nebo AFR) přes nynější výstupní křivky "
                      "stránky, ne přes ty, které měla jednotka při záznamu"}},
    RecordingTextRow{"measured", {"%1 (measured)", "%1 (gemessen)", "%1 (naměřeno)"}},
    RecordingTextRow{"outputTrace", {"Output %1 → %2", "Ausgang %1 → %2", "Výstup %1 → %2"}},
    RecordingTextRow{"outputNoTrace",
                     {"Output %1: the curve cannot be read back", "Ausgang %1: Kennlinie nicht umkehrbar",
                      "Výstup %1: křivku nelze převést zpět"}},
};

// A linear search over the rows. An unknown name gives an empty view, so a misspelled name shows
// up as a missing text rather than an error.
std::string_view Text(std::string_view name, int language) {
    for (const auto& row : kTexts)
        if (row.name == name) return row.text.For(language);
    return {};
}

} // namespace

// Every field is filled from the row of the same name. A field added to RecordingTexts needs both
// a row in kTexts and a line here, or it stays empty.
RecordingTexts RecordingTextsFor(int language) {
    RecordingTexts t;
    t.menuStart = Text("menuStart", language);
    t.menuStop = Text("menuStop", language);
    t.menuMark = Text("menuMark", language);
    t.menuOpen = Text("menuOpen", language);
    t.markHint = Text("markHint", language);
    t.dialogStart = Text("dialogStart", language);
    t.dialogOpen = Text("dialogOpen", language);
    t.filter = Text("filter", language);
    t.indicator = Text("indicator", language);
    t.stopped = Text("stopped", language);
    t.notStarted = Text("notStarted", language);
    t.markSet = Text("markSet", language);
    t.chartTab = Text("chartTab", language);
    t.chartPause = Text("chartPause", language);
    t.chartLive = Text("chartLive", language);
    t.chartZoom = Text("chartZoom", language);
    t.temperature = Text("temperature", language);
    t.heater = Text("heater", language);
    t.viewerTitle = Text("viewerTitle", language);
    t.viewerError = Text("viewerError", language);
    t.marksTitle = Text("marksTitle", language);
    t.chartOutputs = Text("chartOutputs", language);
    t.chartOutputsHint = Text("chartOutputsHint", language);
    t.chartOutputsRecordingHint = Text("chartOutputsRecordingHint", language);
    t.measured = Text("measured", language);
    t.outputTrace = Text("outputTrace", language);
    t.outputNoTrace = Text("outputNoTrace", language);
    return t;
}

// The whole table, for checks that walk every row and every language.
std::span<const RecordingTextRow> RecordingTextTable() {
    return kTexts;
}

// Every field is zero-padded and ordered from year to second, so the names sort by time; a
// recording started at 9:05:07 gets a name ending in -090507.csv.
std::string ProposedRecordingName(std::chrono::system_clock::time_point now) {
    // The name holds whole seconds only, so two names proposed within the same second are equal.
    const std::time_t t = std::chrono::system_clock::to_time_t(now);
    std::tm local{};
    // localtime_r is the reentrant POSIX form, so no shared tm buffer is touched.
    localtime_r(&t, &local);
    char buf[64];
    std::snprintf(buf, sizeof buf, "zavo-%04d%02d%02d-%02d%02d%02d.csv", local.tm_year + 1900,
                  local.tm_mon + 1, local.tm_mday, local.tm_hour, local.tm_min, local.tm_sec);
    return buf;
}

} // namespace zavo
