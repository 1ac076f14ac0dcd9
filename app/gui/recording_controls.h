#pragma once
// The window's controls of the recorder: File > "Start recording…" / "Stop recording" / "Set mark"
// (F10), the mark tool button, and the recording indicator on the status bar (elapsed time, rows). The
// recording itself is the session's (monitor/monitor_recorder.h); this only starts, stops and shows it.
#include <QObject>
#include <QString>
#include <filesystem>
#include <functional>

#include "monitor/recording_indicator.h"

class QAction;
class QLabel;
class QToolButton;

namespace zavo {

class TFormHlav;

class RecordingControls : public QObject {
    Q_OBJECT
  public:
    // Builds the menu items, the tool button and the indicator on `form` (its File menu, tool bar and
    // status bar); `settingsFile` keeps the folder of the last recording.
    RecordingControls(TFormHlav& form, std::filesystem::path settingsFile);

    // The dialog proposing zavo-YYYYMMDD-HHMMSS.csv in the last folder (else the documents folder),
    // then StartRecording. Tests replace the dialog.
    void ChooseAndStart();
    void SetFileChooser(std::function<QString(const QString& proposed)> chooser) {
        chooser_ = std::move(chooser);
    }
    // Starts recording into `path`; false (with the reason on status line 2) when it cannot.
    bool StartRecording(const QString& path);
    void StopRecording();
    // A numbered mark into the next row (F10, the tool button); 0 while not recording.
    int DropMark();

    // Timer1: the indicator, and a recording that ended by itself (disk full) is told.
    void Tick();
    void ApplyLanguage();

  private:
    void UpdateActions();
    // The indicator's width from the widest text it will show in the window's language: a fixed
    // size, so a new text repaints the label only and does not lay out the status bar again.
    void FixIndicatorSize();
    QString ProposedPath() const;

    TFormHlav& form_;
    std::filesystem::path settingsFile_;
    std::function<QString(const QString&)> chooser_;
    QAction* start_ = nullptr;
    QAction* stop_ = nullptr;
    QAction* mark_ = nullptr;
    QToolButton* markButton_ = nullptr;
    QLabel* indicator_ = nullptr;
    bool wasRecording_ = false;
    RecordingIndicator indicatorState_;
};

} // namespace zavo
