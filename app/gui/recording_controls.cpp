/*
 * Builds the recorder's controls on the main window and keeps them in step with the session's
 * MonitorRecorder. The constructor puts three actions into the File menu after Print, adds a flag
 * button to the tool bar and a hidden red label to the status bar, then sets their texts and
 * enabled states. Start, stop and mark go to the recorder or session, then call UpdateActions and
 * Tick. Tick, also driven by the window's timer, notices a recording that ended without a stop and
 * redraws the indicator from RecordingIndicator. wasRecording_ tells the two kinds of ending
 * apart, so every path that starts or stops sets it before Tick runs.
 */
#include "app/gui/recording_controls.h"

#include <QAction>
#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QFileInfo>
#include <QGroupBox>
#include <QLabel>
#include <QMenu>
#include <QPainter>
#include <QStandardPaths>
#include <QStatusBar>
#include <QToolButton>

#include "app/gui/form_layout.h"
#include "app/gui/hint_text.h"
#include "app/gui/t_form_hlav.h"
#include "app/status_lines.h"
#include "link/discovery.h"
#include "monitor/recording_texts.h"
#include "settings/language.h"
#include "settings/record_dir_setting.h"

namespace zavo {

namespace {

// The mark button stands after undo/redo, before the device buttons.
constexpr int kMarkButtonLeft = 168;
// A mark's message on the result line lasts two seconds.
constexpr int kMarkStatusMs = 2000;
constexpr int kFailureStatusMs = -1; // a stopped recording is told until something else is shown

// The length is passed because a string_view need not end in a null byte.
QString Qs(std::string_view text) {
    return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
}

// A flag on a pole: the picture of the mark button.
QIcon MarkIcon() {
    // A 36-pixel square, transparent except for a dark pole and a red triangular flag; the button
    // shows it at its smaller icon size.
    QPixmap pixmap(36, 36);
    pixmap.fill(Qt::transparent);
    QPainter p(&pixmap);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(QPen(QColor(60, 60, 60), 3));
    p.drawLine(10, 4, 10, 33);
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(220, 30, 30));
    const QPointF flag[] = {{11, 5}, {31, 11}, {11, 18}};
    p.drawPolygon(flag, 3);
    return QIcon(pixmap);
}

// A text for a status line in the three languages; bytes that open markup are no part of a path.
std::string ThreeLanguageText(std::string_view english, std::string_view german, std::string_view czech,
                              const std::string& detail) {
    // Control characters in the detail, such as a newline in a failure reason, become '?'. The
    // same cleaned detail follows each language's text.
    std::string clean = detail;
    for (char& c : clean)
        if (static_cast<unsigned char>(c) < 0x20) c = '?';
    // The result is "###" and the English text, then "##" before the German and "##" before the
    // Czech, the same layout DropMark builds.
    return "###" + std::string(english) + ": " + clean + "##" + std::string(german) + ": " + clean + "##" +
           std::string(czech) + ": " + clean;
}

} // namespace

RecordingControls::RecordingControls(TFormHlav& form, std::filesystem::path settingsFile)
    : QObject(&form), form_(form), settingsFile_(std::move(settingsFile)) {
    setObjectName(QStringLiteral("RecordingControls"));
    auto* file = form.findChild<QMenu*>(QStringLiteral("MenuFile"));
    auto* print = form.findChild<QAction*>(QStringLiteral("MenuPrint"));
    // After Print, before the recent files.
    QAction* before = nullptr;
    if (file != nullptr) {
        const QList<QAction*> items = file->actions();
        // The separator and the items go before the action that follows Print. If Print is missing
        // or is the last item, before stays null and Qt appends them at the end of the menu.
        const qsizetype at = items.indexOf(print);
        if (at >= 0 && at + 1 < items.size()) before = items[at + 1];
    }
    auto add = [&](const char* name, const QKeySequence& key) {
        // The actions are made, parented to the form, even without a File menu, so UpdateActions
        // and ApplyLanguage can use start_, stop_ and mark_ without checks.
        auto* action = new QAction(&form);
        action->setObjectName(QString::fromLatin1(name));
        if (!key.isEmpty()) action->setShortcut(key);
        if (file != nullptr) file->insertAction(before, action);
        return action;
    };
    if (file != nullptr) file->insertSeparator(before);
    start_ = add("MenuRecordStart", {});
    stop_ = add("MenuRecordStop", {});
    mark_ = add("MenuRecordMark", Qt::Key_F10);
    connect(start_, &QAction::triggered, this, &RecordingControls::ChooseAndStart);
    connect(stop_, &QAction::triggered, this, &RecordingControls::StopRecording);
    connect(mark_, &QAction::triggered, this, [this] { DropMark(); });

    // The mark button exists only when the tool bar group box is found; every later use checks
    // markButton_ for null.
    if (auto* bar = form.findChild<QGroupBox*>(QStringLiteral("GroupBoxToolBar"))) {
        markButton_ = new QToolButton(bar);
        markButton_->setObjectName(QStringLiteral("SpeedButtonMark"));
        markButton_->setIcon(MarkIcon());
        markButton_->setIconSize(QSize(form_layout::kSpeedButtonSize - 7, form_layout::kSpeedButtonSize - 7));
        markButton_->setAutoRaise(true);
        markButton_->setFocusPolicy(Qt::NoFocus);
        // Placed by hand at a fixed x on the tool bar's button row.
        markButton_->setGeometry(kMarkButtonLeft, form_layout::kSpeedButtonTop, form_layout::kSpeedButtonSize,
                                 form_layout::kSpeedButtonSize);
        connect(markButton_, &QToolButton::clicked, this, [this] { DropMark(); });
    }

    // A permanent status bar widget at index 1, hidden until a recording is shown.
    indicator_ = new QLabel(form.statusBar());
    indicator_->setObjectName(QStringLiteral("StatusBarRecording"));
    indicator_->setTextFormat(Qt::PlainText);
    indicator_->setFrameShape(QFrame::Panel);
    indicator_->setFrameShadow(QFrame::Sunken);
    QPalette red = indicator_->palette();
    red.setColor(QPalette::WindowText, QColor(200, 0, 0));
    indicator_->setPalette(red);
    indicator_->setVisible(false);
    form.statusBar()->insertPermanentWidget(1, indicator_);
    // ApplyLanguage sets the texts, fixes the indicator's width and runs Tick. UpdateActions then
    // enables the actions to match whether the session already records.
    ApplyLanguage();
    UpdateActions();
}

QString RecordingControls::ProposedPath() const {
    // Fallback chain: the stored folder if it is still a folder, else the documents folder, else
    // the home folder. The file name comes from the current time.
    QString folder = QFile::decodeName(LoadRecordDir(settingsFile_).c_str());
    if (folder.isEmpty() || !QFileInfo(folder).isDir())
        folder = QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
    if (folder.isEmpty()) folder = QDir::homePath();
    return QDir(folder).filePath(Qs(ProposedRecordingName(std::chrono::system_clock::now())));
}

void RecordingControls::ChooseAndStart() {
    const QString proposed = ProposedPath();
    QString path;
    // A chooser set by SetFileChooser replaces the dialog; an empty path from either one means the
    // user cancelled.
    if (chooser_) {
        path = chooser_(proposed);
    } else {
        const RecordingTexts t = RecordingTextsFor(form_.Language());
        path = QFileDialog::getSaveFileName(&form_, Qs(t.dialogStart), proposed, Qs(t.filter));
    }
    if (path.isEmpty()) return;
    if (StartRecording(path)) {
        // The folder is remembered only after a successful start, so a path that failed is not
        // proposed next time.
        StoreRecordDir(settingsFile_, QFile::encodeName(QFileInfo(path).absolutePath()).toStdString());
    }
}

bool RecordingControls::StartRecording(const QString& path) {
    MonitorRecorder& recorder = form_.session().session().recorder();
    const bool started = recorder.Start(std::filesystem::path(QFile::encodeName(path).toStdString()));
    if (!started) {
        const std::string detail = QFile::encodeName(path).toStdString() + ": " + recorder.failureReason();
        const std::string text = ThreeLanguageText(RecordingTextsFor(kLanguageEnglish).notStarted,
                                                   RecordingTextsFor(kLanguageGerman).notStarted,
                                                   RecordingTextsFor(kLanguageCzech).notStarted, detail);
        // The failure shows in red on the result line until something replaces it.
        form_.ShowStatus(kLineResult, text, kFailureStatusMs, kColourBlack, kColourRed, kPriorityMessage);
    }
    // wasRecording_ follows the outcome, so Tick can later tell a recording that ends by itself
    // from one that never started.
    wasRecording_ = started;
    UpdateActions();
    indicatorState_.Invalidate(); // a new recording shows from its first second
    // Tick runs at once, so the indicator appears without waiting for the timer.
    Tick();
    return started;
}

void RecordingControls::StopRecording() {
    form_.session().session().recorder().Stop();
    // Cleared before Tick, so a stop the user asked for is not reported as a recording that ended
    // by itself.
    wasRecording_ = false;
    UpdateActions();
    Tick();
}

int RecordingControls::DropMark() {
    const int number = form_.session().session().DropMark();
    // A number of 0 or less shows nothing. For example, mark 3 puts "3" into the placeholder of
    // each language's markSet text, shown on white for two seconds.
    if (number > 0) {
        const std::string n = std::to_string(number);
        auto text = [&](int language) {
            QString t = Qs(RecordingTextsFor(language).markSet).arg(QString::fromStdString(n));
            return t.toStdString();
        };
        form_.ShowStatus(kLineResult,
                         "###" + text(kLanguageEnglish) + "##" + text(kLanguageGerman) + "##" +
                             text(kLanguageCzech),
                         kMarkStatusMs, kColourBlack, kColourWhite, kPriorityMessage);
    }
    return number;
}

void RecordingControls::Tick() {
    const MonitorRecorder& recorder = form_.session().session().recorder();
    // Recording at the last check but not now, and StopRecording was not called. It is reported
    // once, because wasRecording_ is cleared first.
    if (wasRecording_ && !recorder.recording()) {
        // Ended by itself: the disk is full or the file went away. Say so where results are told.
        wasRecording_ = false;
        UpdateActions();
        const std::string detail = recorder.path().string() + ": " + recorder.failureReason();
        const std::string text = ThreeLanguageText(RecordingTextsFor(kLanguageEnglish).stopped,
                                                   RecordingTextsFor(kLanguageGerman).stopped,
                                                   RecordingTextsFor(kLanguageCzech).stopped, detail);
        form_.ShowStatus(kLineResult, text, kFailureStatusMs, kColourBlack, kColourRed, kPriorityMessage);
    }
    // When Update returns false, the label is left as it is.
    if (!indicatorState_.Update(recorder.recording(), recorder.elapsed(), recorder.rows())) return;
    if (!indicatorState_.shown()) {
        indicator_->setVisible(false);
        return;
    }
    // The indicator text takes the elapsed time as its first argument and the row count as its
    // second.
    const QString shown = Qs(RecordingTextsFor(form_.Language()).indicator)
                              .arg(Qs(RecordingElapsedText(indicatorState_.seconds())))
                              .arg(indicatorState_.rows());
    indicator_->setText(shown);
    // Past the widest text thought of: grow once rather than cut it off.
    if (indicator_->fontMetrics().horizontalAdvance(shown) > indicator_->contentsRect().width())
        indicator_->setFixedSize(indicator_->sizeHint());
    indicator_->setVisible(true);
}

void RecordingControls::FixIndicatorSize() {
    // Digits are equally wide in the status bar's fonts; nine hundred hours and a hundred million rows.
    const QString widest = Qs(RecordingTextsFor(form_.Language()).indicator)
                               .arg(QStringLiteral("000:00:00"))
                               .arg(QStringLiteral("00000000"));
    // The limits from the previous setFixedSize are cleared before the width is measured for the
    // new language's text.
    indicator_->setMinimumSize(0, 0);
    indicator_->setMaximumSize(QWIDGETSIZE_MAX, QWIDGETSIZE_MAX);
    indicator_->setText(widest);
    indicator_->setFixedSize(indicator_->sizeHint());
}

void RecordingControls::UpdateActions() {
    const bool recording = form_.session().session().recorder().recording();
    // Start is offered only while not recording; Stop and both ways of marking are offered only
    // while recording.
    start_->setEnabled(!recording);
    stop_->setEnabled(recording);
    mark_->setEnabled(recording);
    if (markButton_ != nullptr) markButton_->setEnabled(recording);
}

void RecordingControls::ApplyLanguage() {
    const RecordingTexts t = RecordingTextsFor(form_.Language());
    start_->setText(Qs(t.menuStart));
    stop_->setText(Qs(t.menuStop));
    mark_->setText(Qs(t.menuMark));
    const QString hint = Qs(t.markHint);
    // The menu item takes the long part of the hint. The button gets the short part as its tool
    // tip and accessible name, and the long part as its status tip and description.
    mark_->setStatusTip(LongHint(hint));
    if (markButton_ != nullptr) {
        markButton_->setToolTip(ShortHint(hint));
        markButton_->setStatusTip(LongHint(hint));
        markButton_->setAccessibleName(ShortHint(hint));
        markButton_->setAccessibleDescription(LongHint(hint));
    }
    // FixIndicatorSize comes first because the widest text depends on the language. It leaves a
    // sample text in the label, which Invalidate and Tick then replace with the live text or hide.
    FixIndicatorSize();
    indicatorState_.Invalidate(); // the text in the new language
    Tick();
}

} // namespace zavo
