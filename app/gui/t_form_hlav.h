#pragma once
// TFormHlav: the main window. It owns the session (port layer, link thread, status lines, parameter
// buffers) and every control; FormCreate builds the state in its fixed order, Timer1 ticks every 50 ms,
// FormClose stops the link and saves the settings. Controls carry their names as object names.
#include <QMainWindow>
#include <QPointer>
#include <array>
#include <chrono>
#include <filesystem>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "app/gui/form_part.h"
#include "app/gui/session_adapter.h"
#include "app/program_options.h"
#include "app/restart_check.h"
#include "app/unit_backup.h"
#include "link/com_menu.h"
#include "settings/app_settings.h"
#include "settings/language_texts.h"
#include "settings/paths.h"
#include "settings/recent_files.h"

class QAction;
class QActionGroup;
class QCheckBox;
class QDialog;
class QGroupBox;
class QLabel;
class QMenu;
class QPrinter;
class QPushButton;
class QRadioButton;
class QTabWidget;
class QSocketNotifier;
class QTimer;
class QToolButton;

namespace zavo {

class CGauge;
class HandoverServer;

class TFormHlav : public QMainWindow {
    Q_OBJECT
  public:
    static constexpr int kTimerIntervalMs = 50;
    static constexpr int kPrintingMarginMm = 10;

    // Construction: the controls, the message texts and the settings file names. Nothing is read yet;
    // the session (port layer, link) is made at the start of FormCreate, once test mode is known.
    TFormHlav(const ProgramOptions& options, const AppPaths& paths, const SessionSetup& setup,
              QWidget* parent = nullptr);
    ~TFormHlav() override;

    // Parts built by other modules; add them before FormCreate.
    void AddPart(std::unique_ptr<FormPart> part);
    // The start-up of the form, in its fixed order (test mode ... settings signature).
    void FormCreate();
    // The close handler's work; runs once (closing the window calls it).
    void FormClose();

    // The state the parts and the tests read.
    SessionAdapter& session() { return *session_; }
    int Language() const { return language_; }
    const MessageTexts& Texts() const { return texts_; }
    bool TestMode() const { return testMode_; }
    const std::string& CurrentFile() const { return currentFile_; }
    const RecentFiles& Recent() const { return recent_; }
    const AppPaths& Paths() const { return paths_; }
    int IndiStyle() const;
    int ActivePage() const;
    QWidget* FormClient() const { return formClient_; }
    QWidget* PageSheet() const { return tabSheetZavo_; }
    // A loader holds the port (scanning off): the caption says so until the port is given back.
    bool Released() const { return !session_->ScanningEnabled(); }
    bool Printing() const { return printing_; }

    // ShowStatus of the window (line 1-5, text in markup or none, ms, Windows colours, priority).
    void ShowStatus(int line, std::optional<std::string_view> text, int durationMs, uint32_t textColour,
                    uint32_t backColour, int priority);

    // Commands (menu items, buttons and the tests call the same).
    void SetLanguage(int language); // MenuEnglish/MenuGerman/MenuCzech
    void MenuCom1Click(int item);
    void MenuHistoryClick(int item);
    bool OpenFile(const std::string& path); // Open of a parameter file; false on a failure shown
    bool SaveFile(const std::string& path); // Save; false on a failure shown
    void MenuNewClick();
    void MenuReadClick();
    void MenuVerifyClick();
    void MenuProgramClick();
    void MenuResetClick();
    void MenuPrintClick(); // the print dialog, then PrintForm
    void MenuContensClick();
    void MenuAboutClick();
    // Listens for the port hand-over at `path`; false (with the reason on stderr) when it cannot.
    bool ListenForHandover(const QString& path);
    // A hand-over message (port, code); what was done with it.
    HandOverAction HandOver(int port, quint32 code);
    // Stops listening for hand-over messages and removes the socket (the program ends).
    void StopHandover();
    // Prints the window to `printer` (the preparation, the picture scaled to the page, the
    // restoration). False when the printer could not be started.
    bool PrintForm(QPrinter& printer);
    // The same into a PDF file.
    bool PrintToPdf(const QString& path);

    // The path of the manual of the current language, and what to do with it (tests replace the
    // opener; by default the desktop's viewer).
    std::filesystem::path ManualPath() const;
    void SetDocumentOpener(std::function<bool(const QString& path)> opener) {
        openDocument_ = std::move(opener);
    }
    // Message boxes go here when set (tests), instead of a modal box.
    void SetMessageSink(std::function<void(const QString&)> sink) { messageSink_ = std::move(sink); }
    // Yes/no questions go here when set (tests), instead of a modal box; the answer comes back.
    void SetQuestionSink(std::function<bool(const QString&)> sink) { questionSink_ = std::move(sink); }
    // Dialogs of the window (unit history, differences) are shown through this when set (tests answer
    // them); by default they run modally. Returns the dialog's result.
    void SetDialogRunner(std::function<int(QDialog&)> runner) { dialogRunner_ = std::move(runner); }
    int RunDialog(QDialog& dialog);

    // File > Unit history…: the backups of the connected unit; one can be opened onto the page or
    // programmed back (with the usual backup and verification).
    void MenuUnitHistoryClick();
    bool OpenBackupOntoPage(const UnitBackupEntry& entry);
    bool ProgramBackup(const UnitBackupEntry& entry);
    // File > Programming report…: the last programming of this session as a PDF in the window's
    // language. The path comes from a save dialog, or from the chooser when set (tests).
    void MenuProgrammingReportClick();
    void SetReportPathChooser(std::function<QString(const QString& proposed)> chooser) {
        reportPathChooser_ = std::move(chooser);
    }

    // Runs one Timer1 tick at once (tests step the window without waiting).
    void Timer1Timer();
    // The interval Timer1 runs at now: 50 ms, or 1 s while the window is quiet (UiTimerIntervalMs).
    int TimerInterval() const;

    // Hint event: panel 0 of the status bar shows the long part of the hint.
    void OnHint(const QString& hint);

  protected:
    bool event(QEvent* event) override;
    // Every input of the user to the program brings the 50 ms tick back.
    bool eventFilter(QObject* watched, QEvent* event) override;
    void closeEvent(QCloseEvent* event) override;

  private:
    void BuildControls();
    void BuildMenus();
    void BuildToolBar();
    void BuildStatusArea();
    void BuildStatusBar();
    // The controls of the form and of its parts in the window's layout (after the parts are built).
    void ArrangeForm();
    void BuildFormControls();
    QAction* AddMenuItem(QMenu* menu, const char* name, const char* caption, const QKeySequence& shortcut,
                         const char* hint);

    void CreateComMenuItems();
    // After each tick: the timer slows down while nothing is due and nobody touches the window, and
    // runs at 50 ms again as soon as something happens (WakeTimer).
    void PlanTimer();
    bool WindowQuiet();
    void WakeTimer();
    void SetTimerInterval(int ms);
    void RebuildComMenu();
    void RefreshHistoryMenu();
    void RefreshStatusLabels(bool force);
    void EnableDeviceCommands();
    void UpdateGauge();

    void ApplyLanguage();       // the three steps
    void ApplyLanguageStep3();  // window caption, page texts, status area
    void NameBarGraphEditors(); // accessible names of the bar-graph editors from their row labels
    void SetCaption(const std::string& text);
    void UpdateCaption();

    void ReadTestModeAtStart();
    void LoadSettings();
    void SaveSettings();
    void AddPortOverrides(const IniDocument& doc);

    void ShowMessage(const QString& text);
    bool AskQuestion(const QString& text);
    // A programming stopped because the unit's memory could not be kept: the user is asked (after the
    // tick, outside the timer) whether to program without a backup.
    void AskWhenTheBackupFailed();
    void AskToProgramWithoutBackup();
    bool OpenDocument(const QString& path);
    // The programming waits because the page would change more in the unit than the user edited.
    void AskToConfirmChanges();
    void ChooseAndOpen(bool exeDir);
    void ChooseAndSave(bool exeDir);
    void PreparePrint();
    void RestoreAfterPrint();

    ProgramOptions options_;
    AppPaths paths_;
    SessionSetup setup_;
    std::unique_ptr<SessionAdapter> session_;
    std::optional<RestartCheck> restartCheck_; // a Reset waiting for the unit to answer again
    std::vector<std::unique_ptr<FormPart>> parts_;

    // State.
    int language_ = 0;
    MessageTexts texts_;
    bool testMode_ = false;
    std::string currentFile_;
    std::string iniDir_;
    std::filesystem::path defaultParamFile_; // program folder + "data.ign"
    RecentFiles recent_;
    int loadedComPort_ = kComPortDefault; // the port choice read from the settings (kept in demo mode)
    int loadedComPortAuto_ = 0;
    bool printing_ = false;
    bool closed_ = false;
    bool created_ = false;
    uint64_t shownStatusRevision_ = ~uint64_t{0};
    int shownStatusLanguage_ = -1;
    bool shownMonitorLive_ = false;
    ComMenu comMenu_;
    std::function<bool(const QString&)> openDocument_;
    std::function<void(const QString&)> messageSink_;
    std::function<bool(const QString&)> questionSink_;
    std::function<int(QDialog&)> dialogRunner_;
    std::function<QString(const QString&)> reportPathChooser_;

    // Controls.
    QWidget* formClient_ = nullptr;
    QTimer* timer1_ = nullptr;
    QSocketNotifier* linkResult_ = nullptr;
    std::chrono::steady_clock::time_point lastInput_ = std::chrono::steady_clock::now();
    std::map<std::string, QAction*> actions_;
    std::map<std::string, QMenu*> menus_;
    std::array<QAction*, kComMenuItems> comItems_{};
    std::array<QAction*, RecentFiles::kMenuItems> historyItems_{};
    QAction* menuHistoryEnd_ = nullptr;
    QActionGroup* languageGroup_ = nullptr;
    QGroupBox* toolBarBox_ = nullptr;
    std::map<std::string, QToolButton*> speedButtons_;
    QPushButton* buttonRead_ = nullptr;
    QPushButton* buttonVerify_ = nullptr;
    QPushButton* buttonProgram_ = nullptr;
    std::array<QLabel*, 5> statusLabels_{};
    CGauge* gaugeProgram_ = nullptr;
    QTabWidget* pageControl1_ = nullptr;
    QWidget* tabSheetZavo_ = nullptr;
    QCheckBox* checkBoxProgHned_ = nullptr;
    QCheckBox* checkBoxZakazCteni_ = nullptr;
    QGroupBox* radioGroupIndi_ = nullptr;
    std::array<QRadioButton*, 2> indiItems_{};
    QGroupBox* groupBoxLambdaBar_ = nullptr;
    std::array<QLabel*, 5> statusPanels_{};
    HandoverServer* handover_ = nullptr;
};

} // namespace zavo
