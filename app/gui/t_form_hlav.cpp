// TFormHlav: construction, FormCreate, the 50 ms tick and FormClose, in the order the window has always
// kept; the status lines, the Com menu and the device commands' enabling.
#include "app/gui/t_form_hlav.h"

#include <QAction>
#include <QActionGroup>
#include <QApplication>
#include <QCloseEvent>
#include <QCoreApplication>
#include <QGuiApplication>
#include <QLabel>
#include <QMenu>
#include <QPushButton>
#include <QRadioButton>
#include <QScreen>
#include <QSocketNotifier>
#include <QStatusBar>
#include <QStatusTipEvent>
#include <QTabWidget>
#include <QTimer>
#include <QToolButton>

#include "app/gui/c_gauge.h"
#include "app/gui/handover_server.h"
#include "app/gui/windows_colour.h"
#include "app/ui_timer_plan.h"
#include "link/discovery.h"
#include "link/link_protocol.h"
#include "params/normalise.h"
#include "settings/language.h"
#include "settings/text_markup.h"
#include "settings/window_fit.h"

namespace zavo {

TFormHlav::TFormHlav(const ProgramOptions& options, const AppPaths& paths, const SessionSetup& setup,
                     QWidget* parent)
    : QMainWindow(parent), options_(options), paths_(paths), setup_(setup) {
    // 1. The form and its components.
    setObjectName(QStringLiteral("FormHlav"));
    resize(kDesignWidth, kDesignHeight);
    BuildControls();
    timer1_ = new QTimer(this);
    timer1_->setObjectName(QStringLiteral("Timer1"));
    timer1_->setInterval(kTimerIntervalMs);
    connect(timer1_, &QTimer::timeout, this, &TFormHlav::Timer1Timer);
    // 2. The message texts.
    texts_ = BuildMessageTexts(language_);
    // 3.-7. The port layer and the link start with the session in FormCreate; the settings file
    // names are in paths_.
}

TFormHlav::~TFormHlav() {
    FormClose(); // nothing when it already ran or never started
    parts_.clear();
    session_.reset(); // the port layer goes last, after the link thread has ended
}

void TFormHlav::AddPart(std::unique_ptr<FormPart> part) {
    parts_.push_back(std::move(part));
}

void TFormHlav::FormCreate() {
    if (created_) return;
    created_ = true;
    // 1. Test mode; then the session (port layer, discovery tables, link engine, sequencer), which
    // needs to know it.
    ReadTestModeAtStart();
    session_ =
        std::make_unique<SessionAdapter>(setup_, paths_.verificationLog, testMode_, paths_.unitBackups);
    // The window asks before a programming changes fields of the unit beyond the user's edit.
    session_->session().sequencer().SetConfirmChangesBeyondEdit(true);
    Sequencer::Hooks hooks;
    hooks.readBackPage = [this] {
        for (auto& part : parts_) part->ReadBack(*this);
    };
    hooks.refreshPage = [this] {
        for (auto& part : parts_) part->Refresh(*this);
    };
    hooks.readStarted = [this] {
        // A read replaces the parameters: they no longer come from the current file.
        currentFile_.clear();
        UpdateCaption();
    };
    hooks.vddVrefKnown = [this] {
        for (auto& part : parts_) part->VddVrefKnown(*this);
    };
    session_->SetHooks(std::move(hooks));
    // 2. Centre the window on the screen.
    if (const QScreen* screen = QGuiApplication::primaryScreen()) {
        const QRect area = screen->geometry();
        const WindowRect centred = CentreOnScreen(width(), height(), area.width(), area.height());
        move(area.left() + centred.left, area.top() + centred.top);
    }
    // 3. Panel 0 shows the hints (event() routes the hint events to OnHint).
    // 4. The Com menu items and the recent-files menu.
    CreateComMenuItems();
    RefreshHistoryMenu();
    // 5. The parameter page; the status lines are bound to their labels and hidden with the gauge.
    for (auto& part : parts_) part->Build(*this);
    ArrangeForm();
    session_->BindStatusLabels();
    session_->ClearStatusLines();
    for (QLabel* label : statusLabels_) label->setVisible(false);
    gaugeProgram_->setVisible(false);
    // 6. COM1 until the settings say otherwise.
    session_->SetSelection(kComPortDefault);
    // 7. The default parameter set.
    session_->buffers().New();
    // 8. The default parameter file beside the program.
    defaultParamFile_ =
        std::filesystem::path(QCoreApplication::applicationDirPath().toStdString()) / "data.ign";
    // 9. The settings, then the recent-files menu.
    LoadSettings();
    RefreshHistoryMenu();
    // 10. The active page (the page part follows PageControl1's current index).
    // 11. The progress gauge runs to 100.
    gaugeProgram_->SetMaxValue(100);
    // 12. The language word of the command line overrides the settings.
    if (options_.languageWord) language_ = LanguageFromArgument(*options_.languageWord, language_);
    // 13. Normalise the image.
    Normalise(session_->buffers().image);
    // 14. Apply the language; the undo history starts (the page part); apply again.
    ApplyLanguage();
    ApplyLanguage();
    // 15. The link engine fields are reset when the session starts (step 19).
    // 16. Status line 1: no connection yet.
    ShowStatus(kLineConnection, kTextNoConnection, kDurationNoExpiry, kColourBlack, kColourRed,
               kPriorityNoConnection);
    // 17. Refresh the page twice.
    for (int i = 0; i < 2; ++i)
        for (auto& part : parts_) part->Refresh(*this);
    // 18. The AFR ratio starts at 14.70 in the monitor part.
    // 19. The session starts: link engine reset, undo history on the image, the link thread.
    session_->Start(static_cast<uint8_t>(std::max(0, ActivePage())));
    // 20. Panel 0 once.
    OnHint(QString());
    // 21. The program version text.
    statusPanels_[2]->setText(QString::fromStdString(session_->ProgramVersionText()));
    // 22. The settings signature.
    session_->buffers().RecomputeSignature();
    RefreshStatusLabels(true);
    RebuildComMenu();
    timer1_->start();
    qApp->installEventFilter(this);
    // A step of a programming that ended on the link moves the sequence on at once, between ticks.
    if (const int handle = session_->session().LinkResultHandle(); handle >= 0) {
        linkResult_ = new QSocketNotifier(handle, QSocketNotifier::Read, this);
        connect(linkResult_, &QSocketNotifier::activated, this, [this] {
            if (closed_ || !session_->session().HandleLinkResult()) return;
            RefreshStatusLabels(false);
            UpdateGauge();
            AskWhenTheBackupFailed();
        });
    }
}

void TFormHlav::Timer1Timer() {
    if (closed_ || !created_) return;
    // 1. the tick; 2.-4. Vdd/Vref, tables following the live values, a pending commit (before a result
    // arriving on this tick can refresh the page over it); then 5., 7.-9. in the session.
    const int64_t tick = session_->UiTick([this](int64_t uiTick) {
        for (auto& part : parts_) part->TickBeforeStatus(*this, uiTick);
    });
    // A Reset waits for the unit to answer again; the result line then says whether it did.
    if (restartCheck_) {
        restartCheck_->Tick();
        if (restartCheck_->Done()) restartCheck_.reset();
    }
    RefreshStatusLabels(false);
    // 6.-7. The dial and the monitor display.
    for (auto& part : parts_) part->TickMonitor(*this, tick);
    // 10. The progress gauge.
    UpdateGauge();
    // 11. Panel 4: the firmware text.
    const QString firmware = QString::fromStdString(session_->FirmwareText(language_));
    if (statusPanels_[4]->text() != firmware) statusPanels_[4]->setText(firmware);
    // 12. The filter editors.
    for (auto& part : parts_) part->TickAfterResult(*this, tick);
    // A rebuild the core asked for (connect, disconnect, port list).
    if (session_->TakeComMenuRebuild()) RebuildComMenu();
    // 13. Once a second: the device commands follow the link state.
    if (session_->session().SecondWorkDue()) EnableDeviceCommands();
    AskWhenTheBackupFailed();
    PlanTimer();
}

int TFormHlav::TimerInterval() const {
    return timer1_->interval();
}

bool TFormHlav::WindowQuiet() {
    if (restartCheck_ || printing_ || QGuiApplication::mouseButtons() != Qt::NoButton) return false;
    for (auto& part : parts_)
        if (!part->Quiet(*this)) return false;
    return true;
}

void TFormHlav::PlanTimer() {
    if (closed_) return;
    const bool sessionQuiet = session_->session().Quiet();
    const auto sinceInput =
        std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::steady_clock::now() - lastInput_);
    const int interval = UiTimerIntervalMs(sessionQuiet, sessionQuiet && WindowQuiet(), sinceInput);
    SetTimerInterval(interval);
}

void TFormHlav::SetTimerInterval(int ms) {
    if (timer1_->interval() == ms) return;
    timer1_->setInterval(ms); // a running timer restarts
    session_->session().SetTickPeriodMs(ms);
}

void TFormHlav::WakeTimer() {
    lastInput_ = std::chrono::steady_clock::now();
    if (!closed_ && session_) SetTimerInterval(kTimerIntervalMs);
}

bool TFormHlav::eventFilter(QObject* watched, QEvent* event) {
    switch (event->type()) {
    case QEvent::KeyPress:
    case QEvent::KeyRelease:
    case QEvent::ShortcutOverride:
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonRelease:
    case QEvent::MouseButtonDblClick:
    case QEvent::MouseMove:
    case QEvent::Wheel:
    case QEvent::ContextMenu:
    case QEvent::InputMethod:
    case QEvent::TouchBegin:
    case QEvent::TabletPress:
        WakeTimer();
        break;
    default:
        break;
    }
    return QMainWindow::eventFilter(watched, event);
}

void TFormHlav::FormClose() {
    if (closed_ || !created_ || !session_) return;
    closed_ = true;
    timer1_->stop();
    qApp->removeEventFilter(this);
    if (linkResult_ != nullptr) linkResult_->setEnabled(false);
    // 1.-4. The trace file, the link thread (joined), disconnect.
    session_->Shutdown();
    // 5.-6. The pending edit, then normalise.
    for (auto& part : parts_) part->CommitPending(*this);
    if (session_->TakeComMenuRebuild()) RebuildComMenu();
    Normalise(session_->buffers().image);
    // 7. The settings and the last-run image.
    SaveSettings();
}

bool TFormHlav::event(QEvent* event) {
    if (event->type() == QEvent::StatusTip) {
        OnHint(static_cast<QStatusTipEvent*>(event)->tip());
        return true;
    }
    return QMainWindow::event(event);
}

void TFormHlav::closeEvent(QCloseEvent* event) {
    FormClose();
    event->accept();
}

void TFormHlav::OnHint(const QString& hint) {
    if (statusPanels_[0]->text() != hint) statusPanels_[0]->setText(hint);
}

int TFormHlav::IndiStyle() const {
    return indiItems_[1]->isChecked() ? 1 : 0;
}

int TFormHlav::ActivePage() const {
    return pageControl1_->currentIndex();
}

void TFormHlav::ShowStatus(int line, std::optional<std::string_view> text, int durationMs,
                           uint32_t textColour, uint32_t backColour, int priority) {
    session_->ShowStatus(line, text, durationMs, textColour, backColour, priority);
    RefreshStatusLabels(false);
    WakeTimer(); // a line shown for a while is hidden on the ticks
}

void TFormHlav::RefreshStatusLabels(bool force) {
    const StatusLines& lines = session_->statusLines();
    // The controller's state line is a live value: greyed while the monitor values are not live.
    const bool monitorLive = session_->session().MonitorLive();
    if (!force && lines.revision() == shownStatusRevision_ && language_ == shownStatusLanguage_ &&
        monitorLive == shownMonitorLive_)
        return;
    shownStatusRevision_ = lines.revision();
    shownStatusLanguage_ = language_;
    shownMonitorLive_ = monitorLive;
    for (int i = 1; i <= kStatusLineCount; ++i) {
        QLabel* label = statusLabels_[static_cast<std::size_t>(i - 1)];
        const StatusLine& line = lines.Line(i);
        // Line 3 shows only the verification log's failure notice; without one it keeps its design
        // caption and stays hidden, as the other lines without text do.
        if (line.hasText) {
            const QString text = QString::fromStdString(StatusDisplayText(line.text, language_));
            if (label->text() != text) {
                label->setText(text);
                label->setToolTip(text); // a long text (a port's trouble and its fix) may not fit the line
            }
            // The monitor shows its lines again with every block: colours are set only when they change.
            const bool greyed = i == kLineState && !monitorLive;
            const QColor textColour =
                greyed ? QGuiApplication::palette().color(QPalette::Disabled, QPalette::WindowText)
                       : ToQColor(line.textColour, QGuiApplication::palette());
            const QColor backColour = ToQColor(line.backColour, QGuiApplication::palette());
            QPalette palette = label->palette();
            if (palette.color(QPalette::WindowText) != textColour ||
                palette.color(QPalette::Window) != backColour) {
                palette.setColor(QPalette::WindowText, textColour);
                palette.setColor(QPalette::Window, backColour);
                label->setPalette(palette);
            }
        }
        // While printing, the connection line stays hidden whatever the model says.
        const bool visible = line.visible && !(printing_ && i == kLineConnection);
        // A hidden connection line keeps its room: the room of one line, not of a long text it held.
        if (!visible && i == kLineConnection && !label->text().isEmpty()) label->clear();
        // isHidden, not isVisible: the window itself may not be shown yet.
        if (label->isHidden() == visible) label->setVisible(visible);
    }
}

void TFormHlav::UpdateGauge() {
    const bool visible = session_->GaugeVisible() && !printing_;
    if (gaugeProgram_->isHidden() == visible) gaugeProgram_->setVisible(visible);
    if (!visible) return;
    gaugeProgram_->SetProgress(session_->GaugeProgress());
    gaugeProgram_->SetForeColor(session_->GaugeColour());
}

void TFormHlav::EnableDeviceCommands() {
    const bool enabled = session_->DeviceCommandsEnabled();
    for (const char* name : {"MenuRead", "MenuVerify", "MenuProgram"}) actions_.at(name)->setEnabled(enabled);
    buttonRead_->setEnabled(enabled);
    buttonVerify_->setEnabled(enabled);
    buttonProgram_->setEnabled(enabled);
    // MenuReset is never disabled.
}

void TFormHlav::RebuildComMenu() {
    if (comItems_[0] == nullptr) return;
    comMenu_ = session_->BuildComMenu(texts_.TextComOffline, texts_.TextComAuto);
    for (int i = 0; i < kComMenuItems; ++i) {
        const ComMenuItem& model = comMenu_.items[static_cast<std::size_t>(i)];
        QAction* item = comItems_[static_cast<std::size_t>(i)];
        const bool separator = model.caption == "-";
        item->setSeparator(separator);
        item->setText(QString::fromStdString(ExpandText(model.caption, language_))); // port marks are markup
        item->setCheckable(!separator && (model.checked || model.radio));
        item->setChecked(model.checked);
        item->setEnabled(model.enabled);
        item->setVisible(model.visible);
    }
}

void TFormHlav::MenuCom1Click(int item) {
    WakeTimer(); // a port chosen: connecting or searching runs on the ticks
    session_->MenuCom1Click(comMenu_, item);
    RebuildComMenu();
    RefreshStatusLabels(false);
}

void TFormHlav::RefreshHistoryMenu() {
    for (int k = 1; k <= RecentFiles::kMenuItems; ++k) {
        QAction* item = historyItems_[static_cast<std::size_t>(k - 1)];
        // "&1 name": the number is the item's key; a '&' of the file name is shown as it is.
        QString caption = QString::fromStdString(recent_.Caption(k));
        item->setText(QLatin1Char('&') + caption.replace(QLatin1Char('&'), QLatin1String("&&")));
        item->setVisible(recent_.ItemVisible(k));
    }
    menuHistoryEnd_->setVisible(recent_.HistoryEndVisible());
}

} // namespace zavo
