/*
 * Builds the Chart tab and switches it between the live chart data and a recording read from a
 * file, which the page then owns in recording_. The buttons, the zoom box and the marks list act
 * on the ChartPlot's window and then redraw it. Tick, called from outside, passes in the scale and
 * output curves and refreshes the plot and the hover label. FillMarks rebuilds the marks list only
 * when the shown data's revision changes. ApplyLanguage sets every text, including the source
 * line, for the current language and whatever is shown.
 */
#include "monitor/gui/chart_page.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFile>
#include <QHBoxLayout>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QVBoxLayout>

#include "monitor/gui/chart_plot.h"
#include "settings/file_io.h"

namespace zavo {

namespace {

// The zoom box offers these windows in seconds; each item's data holds its seconds, and the zoom
// handler reads the span from that data, not from the label.
constexpr int kSpans[] = {10, 30, 60, 120, 300, 600}; // s
// Index 2 is the 60 s window, the one a new page starts with.
constexpr int kDefaultSpanIndex = 2;
constexpr int kMarksWidth = 170;
// A recording of a day at ten blocks a second is about 130 MB; larger files are not read whole.
constexpr std::size_t kMaxRecordingBytes = 512u * 1024 * 1024;

// Takes the size from the view, so the text need not end in a terminating zero.
QString Qs(std::string_view text) {
    return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
}

// Example: 30 gives "30 s", 120 gives "2 min"; every span from 60 up is a whole number of minutes.
QString SpanText(int seconds) {
    return seconds < 60 ? QStringLiteral("%1 s").arg(seconds) : QStringLiteral("%1 min").arg(seconds / 60);
}

} // namespace

ChartPage::ChartPage(QWidget* parent) : QWidget(parent) {
    setObjectName(QStringLiteral("TabSheet_Chart"));
    auto* top = new QHBoxLayout;
    pause_ = new QPushButton(this);
    pause_->setObjectName(QStringLiteral("ButtonChartPause"));
    live_button_ = new QPushButton(this);
    live_button_->setObjectName(QStringLiteral("ButtonChartLive"));
    zoomLabel_ = new QLabel(this);
    zoom_ = new QComboBox(this);
    zoom_->setObjectName(QStringLiteral("ComboChartZoom"));
    for (int s : kSpans) zoom_->addItem(SpanText(s), s);
    zoom_->setCurrentIndex(kDefaultSpanIndex);
    outputs_ = new QCheckBox(this);
    outputs_->setObjectName(QStringLiteral("CheckChartOutputs"));
    value_ = new QLabel(this);
    value_->setObjectName(QStringLiteral("LabelChartValue"));
    value_->setTextFormat(Qt::PlainText);
    value_->setMinimumWidth(260);
    source_ = new QLabel(this);
    source_->setObjectName(QStringLiteral("LabelChartSource"));
    source_->setTextFormat(Qt::PlainText);
    top->addWidget(pause_);
    top->addWidget(live_button_);
    top->addWidget(zoomLabel_);
    top->addWidget(zoom_);
    top->addWidget(outputs_);
    top->addWidget(value_, 1);
    auto* middle = new QHBoxLayout;
    plot_ = new ChartPlot(this);
    auto* side = new QVBoxLayout;
    marksTitle_ = new QLabel(this);
    marks_ = new QListWidget(this);
    marks_->setObjectName(QStringLiteral("ListChartMarks"));
    marks_->setFixedWidth(kMarksWidth);
    marks_->setWordWrap(true);
    marks_->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    side->addWidget(marksTitle_);
    side->addWidget(marks_, 1);
    middle->addWidget(plot_, 1);
    middle->addLayout(side);
    auto* all = new QVBoxLayout(this);
    all->setContentsMargins(4, 4, 4, 4);
    all->addLayout(top);
    all->addLayout(middle, 1);
    all->addWidget(source_);

    // With no data shown, the window is not paused, but the buttons and the plot are updated
    // either way.
    connect(pause_, &QPushButton::clicked, this, [this] {
        if (const ChartData* d = Shown()) plot_->window().Pause(*d);
        UpdateButtons();
        plot_->Refresh();
    });
    // An open recording is dropped first (ShowLive also puts the live data back into the plot),
    // then the window follows the live end again.
    connect(live_button_, &QPushButton::clicked, this, [this] {
        if (recording_) ShowLive();
        plot_->window().Live();
        UpdateButtons();
        plot_->Refresh();
    });
    connect(zoom_, &QComboBox::currentIndexChanged, this, [this](int index) {
        plot_->window().SetSpan(zoom_->itemData(index).toInt());
        plot_->Refresh();
    });
    // A click on a mark brings its time into the middle of the window.
    connect(marks_, &QListWidget::itemActivated, this, [this](QListWidgetItem* item) {
        const ChartData* d = Shown();
        if (d == nullptr) return;
        ChartWindow& w = plot_->window();
        // Scrolls by the mark's time plus half a span minus the current end, so the new end lies
        // half a span after the mark. Example: a mark at 100 s, span 60 s, end 300 s: scroll by
        // -170, the end becomes 130 and the start 70.
        w.ScrollBy(item->data(Qt::UserRole).toDouble() + w.span() / 2 - w.End(*d), *d);
        UpdateButtons();
        plot_->Refresh();
    });
    // The label is set again because the hover text holds the outputs' values only while the box
    // is checked.
    connect(outputs_, &QCheckBox::toggled, this, [this] {
        ShowOutputTraces();
        plot_->Refresh();
        value_->setText(plot_->HoverText());
    });
    // Drags and wheel turns in the plot move the window, so this callback keeps the pause and live
    // buttons in step.
    plot_->SetWindowChanged([this] { UpdateButtons(); });
    // Language 0 until the caller applies another; this also sets the buttons' enabled state.
    ApplyLanguage(0);
}

ChartPage::~ChartPage() = default;

const ChartData* ChartPage::Shown() const {
    // An open recording takes precedence over the live data; the pointer into recording_ stays
    // valid until the recording is reset or replaced.
    return recording_ ? &*recording_ : live_;
}

void ChartPage::SetLiveData(const ChartData* live) {
    live_ = live;
    // While a recording is open the plot keeps showing it; the new live pointer is only remembered
    // for ShowLive.
    if (!recording_) plot_->SetData(live_);
    FillMarks();
}

void ChartPage::ShowLive() {
    recording_.reset();
    recordingPath_.clear();
    plot_->SetData(live_);
    plot_->window().Live();
    // The all-ones revision forces FillMarks to list again, since the live data's revision may
    // equal the one last listed for the recording.
    listedRevision_ = ~uint64_t{0};
    FillMarks();
    // Applied again so that the outputs' tooltip and the source line stop describing the
    // recording.
    ApplyLanguage(language_);
}

bool ChartPage::OpenRecording(const QString& path, int language) {
    language_ = language;
    const RecordingTexts t = RecordingTextsFor(language);
    // At most kMaxRecordingBytes are read; a longer file comes back truncated and is refused below
    // instead of being parsed in part.
    const FileReadResult file = ReadFilePrefix(QFile::encodeName(path).toStdString(), kMaxRecordingBytes);
    std::string reason;
    Recording r;
    if (file.status != FileReadStatus::Ok) {
        reason = file.status == FileReadStatus::Missing ? "no such file" : "the file cannot be read";
    } else if (file.truncated) {
        reason = "the file is larger than 512 MB";
    } else {
        r = ParseRecording(file.text);
        reason = r.error;
    }
    // Any failure leaves the current view, live or an earlier recording, as it was; only the
    // source line shows the path and the reason.
    if (!reason.empty()) {
        source_->setText(Qs(t.viewerError).arg(path, QString::fromStdString(reason)));
        return false;
    }
    recording_ = ChartFromRecording(r);
    recordingPath_ = path;
    recordingRows_ = static_cast<int>(r.rows.size());
    recordingSkipped_ = r.skippedLines;
    plot_->SetData(&*recording_);
    // The whole recording at first when it fits the longest window, else its first ten minutes.
    ChartWindow& w = plot_->window();
    // Example: a recording of 200 s picks 300 s (index 4), one of 45 s picks 60 s, and one longer
    // than 600 s keeps the last index.
    const double length = recording_->LastTime() - recording_->FirstTime();
    int index = static_cast<int>(std::size(kSpans)) - 1;
    for (int i = 0; i < static_cast<int>(std::size(kSpans)); ++i)
        if (kSpans[i] >= length) {
            index = i;
            break;
        }
    // Setting a different index also fires the zoom handler; SetSpan below still applies the span
    // when the index was already selected and no signal came.
    zoom_->setCurrentIndex(index);
    w.SetSpan(kSpans[index]);
    // Scrolls back by far more than any recording lasts, to reach its beginning.
    w.ScrollBy(-1e12, *recording_);
    listedRevision_ = ~uint64_t{0};
    FillMarks();
    ApplyLanguage(language);
    plot_->Refresh();
    return true;
}

void ChartPage::FillMarks() {
    const ChartData* d = Shown();
    // The revision check keeps the call from each Tick cheap while the data has not changed.
    if (d == nullptr || d->revision() == listedRevision_) return;
    listedRevision_ = d->revision();
    // Only what a user looks for: marks, warm-up events and faults (state changes are on the chart).
    std::vector<const ChartMarker*> listed;
    for (const ChartMarker& m : d->markers())
        if (m.kind != ChartMarkerKind::State) listed.push_back(&m);
    // When the revision changed but the number of listed marks and the widget's item count both
    // match the last listing, the existing items are kept.
    if (listed.size() == listedMarks_ && marks_->count() == static_cast<int>(listed.size())) return;
    marks_->clear();
    for (const ChartMarker* m : listed) {
        // Whole seconds, truncated toward zero, shown as minutes:seconds; example: 125.7 s gives
        // "2:05".
        const long long s = static_cast<long long>(m->t);
        auto* item = new QListWidgetItem(QStringLiteral("%1:%2  %3")
                                             .arg(s / 60)
                                             .arg(s % 60, 2, 10, QLatin1Char('0'))
                                             .arg(QString::fromStdString(m->text)),
                                         marks_);
        // The exact time is stored in the item for the itemActivated handler, which centres the
        // window on it.
        item->setData(Qt::UserRole, m->t);
        item->setToolTip(QString::fromStdString(m->text));
        if (m->kind == ChartMarkerKind::Fault) item->setForeground(QColor(200, 0, 0));
    }
    listedMarks_ = listed.size();
}

void ChartPage::ShowOutputTraces() {
    plot_->SetOutputTraces(outputs_->isChecked(), curves_);
}

void ChartPage::Tick(DialView view, const BarGraphSettings& bars, const OutputCurves& curves) {
    // SetScale returns at once for an unchanged scale, so calling it on every tick costs little.
    plot_->SetScale(ChartScaleFor(view, bars));
    curves_ = curves;
    ShowOutputTraces();
    FillMarks();
    // The label is also set when the plot did not redraw but its hover text differs, so a mouse
    // move between ticks still reaches the label.
    if (plot_->Refresh() || value_->text() != plot_->HoverText()) value_->setText(plot_->HoverText());
}

void ChartPage::UpdateButtons() {
    const bool paused = plot_->window().paused();
    // Pause is enabled only while live data is being followed; Live whenever the window is paused
    // or a recording is open.
    pause_->setEnabled(!paused && !recording_);
    live_button_->setEnabled(paused || recording_.has_value());
}

void ChartPage::ApplyLanguage(int language) {
    language_ = language;
    const RecordingTexts t = RecordingTextsFor(language);
    pause_->setText(Qs(t.chartPause));
    live_button_->setText(Qs(t.chartLive));
    zoomLabel_->setText(Qs(t.chartZoom));
    marksTitle_->setText(Qs(t.marksTitle));
    plot_->SetLegend(Qs(t.temperature), Qs(t.heater));
    plot_->SetTraceLegend(Qs(t.measured), Qs(t.outputTrace), Qs(t.outputNoTrace));
    outputs_->setText(Qs(t.chartOutputs));
    // A recording holds the outputs' voltages but not the curves they were made with.
    outputs_->setToolTip(Qs(recording_ ? t.chartOutputsRecordingHint : t.chartOutputsHint));
    // The title's placeholders take the path, the number of parsed rows and the number of skipped
    // lines, in that order.
    if (recording_)
        source_->setText(Qs(t.viewerTitle).arg(recordingPath_).arg(recordingRows_).arg(recordingSkipped_));
    else
        source_->clear();
    UpdateButtons();
}

} // namespace zavo
