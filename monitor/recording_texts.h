#pragma once
// The window's texts of the recorder, the chart and the recording viewer in English, German and Czech.
#include <chrono>
#include <span>
#include <string>
#include <string_view>

#include "settings/language_texts.h"

namespace zavo {

struct RecordingTexts {
    std::string_view menuStart;        // File menu: "Start recording…"
    std::string_view menuStop;         // "Stop recording"
    std::string_view menuMark;         // "Set mark" (F10)
    std::string_view menuOpen;         // "Open recording…"
    std::string_view markHint;         // the mark tool button's hint, "short|long"
    std::string_view dialogStart;      // title of the dialog that chooses the file
    std::string_view dialogOpen;       // title of the dialog that opens a recording
    std::string_view filter;           // file-type filter of both dialogs
    std::string_view indicator;        // status bar while recording: %1 elapsed time, %2 rows
    std::string_view stopped;          // a recording ended by a failure: "Recording stopped"
    std::string_view notStarted;       // the file could not be opened or written: "Recording could not start"
    std::string_view markSet;          // "Mark %1"
    std::string_view chartTab;         // caption of the chart tab: "Chart"
    std::string_view chartPause;       // the chart's pause button
    std::string_view chartLive;        // the chart's button back to the live values
    std::string_view chartZoom;        // label of the time-window choice
    std::string_view temperature;      // legend: "Temperature [°C]"
    std::string_view heater;           // legend: "Heater [%]"
    std::string_view viewerTitle;      // the viewer's status: %1 file, %2 rows, %3 skipped lines
    std::string_view viewerError;      // a file that is no recording: %1 file, %2 reason
    std::string_view marksTitle;       // heading of the list of marks
    std::string_view chartOutputs;     // check box: "Outputs as λ"
    std::string_view chartOutputsHint; // its tool tip on the live chart
    std::string_view chartOutputsRecordingHint; // its tool tip in the viewer of a recording
    std::string_view measured;                  // legend of the measured value: %1 λ or AFR
    std::string_view outputTrace;               // legend of a trace: %1 output, %2 λ or AFR
    std::string_view outputNoTrace;             // an output whose curve cannot be read back: %1 output
};

RecordingTexts RecordingTextsFor(int language);

// Every text of every language, for the test that no language falls back to another's text.
struct RecordingTextRow {
    std::string_view name;
    LocalisedText text;
};
std::span<const RecordingTextRow> RecordingTextTable();

// Proposed file name of a new recording: zavo-YYYYMMDD-HHMMSS.csv in local time.
std::string ProposedRecordingName(std::chrono::system_clock::time_point now);

} // namespace zavo
