// Recording the live values from the window: the File menu items, the mark (F10, tool button), the
// status bar indicator, the remembered folder and a recording that ends by itself.
#include <QAction>
#include <QFileInfo>
#include <QLabel>
#include <QMenu>
#include <QRegularExpression>
#include <QToolButton>
#include <gtest/gtest.h>

#include "app/gui/recording_controls.h"
#include "gui_test_support.h"
#include "monitor/recording_csv.h"
#include "settings/app_files.h"
#include "settings/language.h"
#include "settings/record_dir_setting.h"

namespace zavo {
namespace {

using test::MakeWindow;
using test::TempDir;

// This is how long each test waits for the link to reach kLinkMatching before it records anything.
constexpr int kConnectTimeoutMs = 15000;

// The action is looked up by object name, so renaming an action in the window breaks these
// lookups.
QAction* Action(TFormHlav& form, const char* name) {
    return form.findChild<QAction*>(QString::fromLatin1(name));
}

TEST(RecordingWindow, RecordsTheSimulatedUnitWithMarksAndShowsItOnTheStatusBar) {
    TempDir dir;
    auto form = MakeWindow(dir.path(), {}, true);
    auto* controls = form->findChild<RecordingControls*>(QStringLiteral("RecordingControls"));
    ASSERT_NE(controls, nullptr);
    auto* indicator = form->findChild<QLabel*>(QStringLiteral("StatusBarRecording"));
    auto* markButton = form->findChild<QToolButton*>(QStringLiteral("SpeedButtonMark"));
    ASSERT_NE(indicator, nullptr);
    ASSERT_NE(markButton, nullptr);
    // Nothing to stop or mark before a recording.
    EXPECT_TRUE(Action(*form, "MenuRecordStart")->isEnabled());
    EXPECT_FALSE(Action(*form, "MenuRecordStop")->isEnabled());
    EXPECT_FALSE(Action(*form, "MenuRecordMark")->isEnabled());
    EXPECT_FALSE(markButton->isEnabled());
    // The mark item carries F10, so the trigger below stands for the key.
    EXPECT_EQ(Action(*form, "MenuRecordMark")->shortcut(), QKeySequence(Qt::Key_F10));
    // Recording starts only after the link matches, so rows keep arriving.
    ASSERT_TRUE(
        test::WaitFor([&] { return form->session().LinkState() == kLinkMatching; }, kConnectTimeoutMs));

    const std::filesystem::path file = dir.path() / "live.csv";
    QString proposed;
    // The chooser is replaced so no dialog opens. It keeps the proposed path and answers with
    // live.csv.
    controls->SetFileChooser([&](const QString& p) {
        proposed = p;
        return QString::fromStdString(file.string());
    });
    Action(*form, "MenuRecordStart")->trigger();
    // The proposed file name is "zavo-", eight digits, a dash, six digits and ".csv".
    EXPECT_TRUE(QFileInfo(proposed).fileName().contains(
        QRegularExpression(QStringLiteral("^zavo-\\d{8}-\\d{6}\\.csv$"))))
        << proposed.toStdString();
    EXPECT_TRUE(Action(*form, "MenuRecordStop")->isEnabled());
    EXPECT_FALSE(Action(*form, "MenuRecordStart")->isEnabled());
    MonitorRecorder& recorder = form->session().session().recorder();
    // Each mark waits for more rows first, so the two marks fall on different rows.
    ASSERT_TRUE(test::WaitFor([&] { return recorder.rows() >= 5; }, 10000));
    Action(*form, "MenuRecordMark")->trigger(); // F10
    ASSERT_TRUE(test::WaitFor([&] { return recorder.rows() >= 10; }, 10000));
    markButton->click();
    ASSERT_TRUE(test::WaitFor([&] { return recorder.rows() >= 25; }, 10000));
    EXPECT_FALSE(indicator->isHidden());
    // The prefix "0:00:0" holds only while the recording is under ten seconds old. The text ends
    // in " rows" because the window is in English.
    EXPECT_TRUE(indicator->text().startsWith(QStringLiteral("● REC 0:00:0")))
        << indicator->text().toStdString();
    EXPECT_TRUE(indicator->text().endsWith(QStringLiteral(" rows"))) << indicator->text().toStdString();
    Action(*form, "MenuRecordStop")->trigger();
    EXPECT_TRUE(indicator->isHidden());
    EXPECT_FALSE(Action(*form, "MenuRecordMark")->isEnabled());

    // The file is read after the stop. Its row count must equal the recorder's own count, and no
    // line may be skipped.
    const Recording r = ParseRecording(test::ReadText(file));
    ASSERT_TRUE(r.error.empty()) << r.error;
    EXPECT_EQ(r.skippedLines, 0);
    EXPECT_EQ(static_cast<int64_t>(r.rows.size()), recorder.rows());
    std::vector<std::string> marks;
    for (const auto& row : r.rows)
        if (!row.mark.empty()) marks.push_back(row.mark);
    // Marks are numbered in the order they are set: F10 gives "1" and the tool button gives "2".
    EXPECT_EQ(marks, (std::vector<std::string>{"1", "2"}));
    // The folder is remembered for the next recording.
    EXPECT_EQ(LoadRecordDir(dir.path() / SettingsFileName()), dir.path().string());
    // This time the chooser returns an empty string, as a cancelled dialog would. Only the folder
    // of the path it was offered is checked.
    controls->SetFileChooser([&](const QString& p) {
        proposed = p;
        return QString();
    });
    controls->ChooseAndStart();
    EXPECT_EQ(QFileInfo(proposed).absolutePath().toStdString(), dir.path().string());
    EXPECT_FALSE(recorder.recording()); // the dialog was cancelled
}

TEST(RecordingWindow, ARecordingThatCannotGoOnIsToldOnTheResultLine) {
    TempDir dir;
    auto form = MakeWindow(dir.path(), {}, true);
    auto* controls = form->findChild<RecordingControls*>(QStringLiteral("RecordingControls"));
    auto* result = form->findChild<QLabel*>(QStringLiteral("LabelResult"));
    ASSERT_TRUE(
        test::WaitFor([&] { return form->session().LinkState() == kLinkMatching; }, kConnectTimeoutMs));
    // A device that is always full: refused at once.
    EXPECT_FALSE(controls->StartRecording(QStringLiteral("/dev/full")));
    // Timer1Timer is called directly to move the message onto the result line without waiting for
    // the timer.
    form->Timer1Timer();
    EXPECT_FALSE(result->isHidden());
    EXPECT_EQ(result->text(),
              QStringLiteral("Recording could not start: /dev/full: No space left on device"));
    // Its folder removed while recording: the recording stops and says so, in the window's language.
    form->SetLanguage(kLanguageGerman);
    const std::filesystem::path folder = dir.path() / "stick";
    std::filesystem::create_directories(folder);
    ASSERT_TRUE(controls->StartRecording(QString::fromStdString((folder / "r.csv").string())));
    MonitorRecorder& recorder = form->session().session().recorder();
    ASSERT_TRUE(test::WaitFor([&] { return recorder.rows() >= 3; }, 10000));
    // Deleting the folder while recording must stop the recorder within 5 s.
    std::filesystem::remove_all(folder);
    ASSERT_TRUE(test::WaitFor([&] { return !recorder.recording(); }, 5000));
    form->Timer1Timer();
    EXPECT_EQ(result->text().toStdString(),
              "Aufzeichnung angehalten: " + (folder / "r.csv").string() + ": the file was deleted");
    // After it stops by itself, the window returns to its idle state: Start is enabled again and
    // the indicator is hidden.
    EXPECT_TRUE(Action(*form, "MenuRecordStart")->isEnabled());
    EXPECT_TRUE(form->findChild<QLabel*>(QStringLiteral("StatusBarRecording"))->isHidden());
}

// The expected texts include the mnemonic "&" and a single "…" character. They are read with
// fromUtf8 because the German and Czech texts contain non-ASCII letters.
TEST(RecordingWindow, MenuTextsInEveryLanguage) {
    TempDir dir;
    auto form = MakeWindow(dir.path());
    struct Case {
        int language;
        const char* start;
        const char* mark;
    } const cases[] = {{kLanguageEnglish, "Start &recording…", "Set &mark"},
                       {kLanguageGerman, "&Aufzeichnung starten…", "&Markierung setzen"},
                       {kLanguageCzech, "Spustit &záznam…", "&Vložit značku"}};
    for (const auto& c : cases) {
        form->SetLanguage(c.language);
        EXPECT_EQ(Action(*form, "MenuRecordStart")->text(), QString::fromUtf8(c.start));
        EXPECT_EQ(Action(*form, "MenuRecordMark")->text(), QString::fromUtf8(c.mark));
    }
}

} // namespace
} // namespace zavo
