#pragma once
// The "Chart" tab: the chart of the live values (or of a recording opened in the viewer), its buttons
// (pause / live, the time window 10 s … 10 min), the values under the mouse and the list of marks.
#include <QString>
#include <QWidget>
#include <memory>
#include <optional>

#include "monitor/chart_data.h"
#include "monitor/output_trace.h"
#include "monitor/recording_texts.h"

class QCheckBox;
class QComboBox;
class QLabel;
class QListWidget;
class QPushButton;

namespace zavo {

class ChartPlot;

class ChartPage : public QWidget {
    Q_OBJECT
  public:
    explicit ChartPage(QWidget* parent = nullptr);
    ~ChartPage() override;

    // The live chart (the session's); shown whenever no recording is open.
    void SetLiveData(const ChartData* live);
    // Opens a recording in the viewer; false with the reason shown when it is none.
    bool OpenRecording(const QString& path, int language);
    bool ShowingRecording() const { return recording_.has_value(); }
    const ChartData* Shown() const;
    ChartPlot* plot() const { return plot_; }

    // Timer1 (only while the tab is shown): the scale, the page's output curves (for the outputs'
    // traces) and a redraw when something changed.
    void Tick(DialView view, const BarGraphSettings& bars, const OutputCurves& curves);
    void ApplyLanguage(int language);

  private:
    void ShowLive();
    void UpdateButtons();
    void FillMarks();
    void ShowOutputTraces();

    int language_ = 0;
    const ChartData* live_ = nullptr;
    std::optional<ChartData> recording_;
    QString recordingPath_;
    int recordingRows_ = 0, recordingSkipped_ = 0;
    ChartPlot* plot_ = nullptr;
    QPushButton* pause_ = nullptr;
    QPushButton* live_button_ = nullptr;
    QComboBox* zoom_ = nullptr;
    QCheckBox* outputs_ = nullptr; // "Outputs as λ"
    OutputCurves curves_{};
    QLabel* zoomLabel_ = nullptr;
    QLabel* value_ = nullptr;
    QLabel* source_ = nullptr;
    QLabel* marksTitle_ = nullptr;
    QListWidget* marks_ = nullptr;
    std::size_t listedMarks_ = 0;
    uint64_t listedRevision_ = ~uint64_t{0};
};

} // namespace zavo
