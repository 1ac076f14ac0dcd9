// The window keeps the unit's memory before every programming; when it cannot, nothing is written and
// the user is asked whether to program without a backup.
#include <QAction>
#include <QCheckBox>
#include <QDialog>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTableWidget>
#include <gtest/gtest.h>

#include "app/gui/unit_history_dialog.h"
#include "app/unit_backup.h"
#include "gui_test_support.h"
#include "sim/demo_port.h"

namespace zavo {
namespace {

using test::MakeWindow;
using test::TempDir;

// Checks that the main window, connected to a simulated unit, stores a backup of the unit's memory
// in the "units" folder under the test directory before each programming. It also checks that the
// window shows the fields that differ beyond the user's edit and writes only after the differences
// dialog is accepted. The history dialog lists backups, compares two of them and programs one
// back. When the backup cannot be stored, the window asks one question and writes nothing unless
// the answer is yes. A PDF report of the last programming is produced in the window's language.
// Each test waits for the connection before clicking Program and reads the simulated memory to see
// what was really written.
constexpr int kConnectTimeoutMs = 15000;

// Used as the wait condition before any programming: the Program button is clicked only after the
// session enables device commands.
bool Connected(TFormHlav& form) {
    return form.session().DeviceCommandsEnabled();
}

// Runs the lambda on the simulated unit through With and returns its result, so a test sees the
// byte the unit holds rather than what the page shows.
uint8_t UnitByte(TFormHlav& form, int offset) {
    return form.session().session().demoUnit()->With(
        [offset](SimUnit& unit) { return unit.memory().Byte(offset); });
}

TEST(WindowBackup, ProgramKeepsTheUnitsMemoryFirst) {
    TempDir dir;
    auto form = MakeWindow(dir.path(), {}, true);
    int dialogs = 0; // the page differs from the unit only in the edit: nothing to ask
    // Counts every dialog and rejects it; a differences dialog here would be rejected, and the
    // wait for ProgramVerified would then fail.
    form->SetDialogRunner([&](QDialog&) { return ++dialogs, int(QDialog::Rejected); });
    ASSERT_TRUE(test::WaitFor([&] { return Connected(*form); }, kConnectTimeoutMs));
    Sequencer& sequencer = form->session().session().sequencer();
    // Taken before programming, so the backup can be checked to hold this older value rather than
    // the new one.
    const uint8_t filterBefore = UnitByte(*form, 116);
    form->findChild<QLineEdit*>(QStringLiteral("EditOutFlt1"))->setText(QStringLiteral("70"));
    form->findChild<QPushButton*>(QStringLiteral("ButtonProgram"))->click();
    ASSERT_TRUE(
        test::WaitFor([&] { return sequencer.outcome() == Sequencer::Outcome::ProgramVerified; }, 15000));
    // The edit of 70 is expected to be stored as 7 in byte 116.
    EXPECT_EQ(UnitByte(*form, 116), 7);
    // Backups are listed by the unit's name; a single entry means this one programming made
    // exactly one backup.
    const auto backups = UnitBackupStore(dir.path() / "units").List("ZAVO-SIM");
    ASSERT_EQ(backups.size(), 1u);
    EXPECT_EQ(LoadBackupMemory(backups[0])->Byte(116), filterBefore);
    EXPECT_EQ(dialogs, 0);
}

// Collects one column's texts from the top row down; it expects every row to have an item in that
// column.
QStringList Column(QTableWidget* table, int column) {
    QStringList out;
    for (int r = 0; r < table->rowCount(); ++r) out << table->item(r, column)->text();
    return out;
}

// The unit holds another ratio than the page although the user edited only a filter: the window shows
// what programming would change, the unedited field marked, and writes only when the user says so.
TEST(WindowBackup, ChangesBeyondTheEditAreShownBeforeAnythingIsWritten) {
    TempDir dir;
    auto form = MakeWindow(dir.path(), {}, true);
    ASSERT_TRUE(test::WaitFor([&] { return Connected(*form); }, kConnectTimeoutMs));
    // Written straight into the unit's memory after connecting, so the unit's ratio no longer
    // matches the page before any edit is made.
    form->session().session().demoUnit()->With([](SimUnit& unit) {
        const uint8_t afr[2] = {0x0E, 0x06}; // 1550
        return unit.mutableMemory().Write(16, afr, 2);
    });
    Sequencer& sequencer = form->session().session().sequencer();
    // The cancel pass runs first: it leaves bytes 16 and 116 unchanged, so the program pass sees
    // the same two differences and again expects exactly one dialog.
    for (const bool program : {false, true}) {
        SCOPED_TRACE(program ? "Program" : "Cancel");
        QStringList fields, unitValues, pageValues, edited;
        int dialogs = 0;
        form->SetDialogRunner([&](QDialog& dialog) {
            ++dialogs;
            EXPECT_EQ(dialog.objectName(), QStringLiteral("DialogDifferences"));
            auto* table = dialog.findChild<QTableWidget*>(QStringLiteral("TableDifferences"));
            fields = Column(table, 0);
            unitValues = Column(table, 1);
            pageValues = Column(table, 2);
            edited = Column(table, 3);
            return int(program ? QDialog::Accepted : QDialog::Rejected);
        });
        form->findChild<QLineEdit*>(QStringLiteral("EditOutFlt1"))->setText(QStringLiteral("70"));
        form->findChild<QPushButton*>(QStringLiteral("ButtonProgram"))->click();
        const auto done =
            program ? Sequencer::Outcome::ProgramVerified : Sequencer::Outcome::ProgramCancelled;
        ASSERT_TRUE(test::WaitFor([&] { return sequencer.outcome() == done; }, 15000));
        EXPECT_EQ(dialogs, 1);
        EXPECT_EQ(fields,
                  (QStringList{QStringLiteral("Stoichiometric ratio"), QStringLiteral("Output 1 filter")}));
        EXPECT_EQ(unitValues, (QStringList{QStringLiteral("15.5 AFR"), QStringLiteral("OFF")}));
        EXPECT_EQ(pageValues, (QStringList{QStringLiteral("14.7 AFR"), QStringLiteral("70 ms")}));
        EXPECT_EQ(edited, (QStringList{QString(), QStringLiteral("yes")}));
        EXPECT_EQ(UnitByte(*form, 116), program ? 7 : 0);
        // Byte 16 holds the page's 0xBE only after the dialog is accepted; after a cancel it keeps
        // the 0x0E written above.
        EXPECT_EQ(UnitByte(*form, 16), program ? 0xBE : 0x0E);
    }
}

// File > Unit history…: the connected unit's backups, newest first; two compared with each other; the
// oldest programmed back, verified, with a backup of what the unit held before.
TEST(WindowBackup, UnitHistoryListsComparesAndProgramsABackupBack) {
    TempDir dir;
    auto form = MakeWindow(dir.path(), {}, true);
    ASSERT_TRUE(test::WaitFor([&] { return Connected(*form); }, kConnectTimeoutMs));
    Sequencer& sequencer = form->session().session().sequencer();
    const uint8_t original = UnitByte(*form, 116);
    // Two programmings give two backups: the first holds the original filter, and the second holds
    // 7 from the 70 edit.
    for (const char* filter : {"70", "90"}) {
        form->findChild<QLineEdit*>(QStringLiteral("EditOutFlt1"))->setText(QString::fromLatin1(filter));
        form->findChild<QPushButton*>(QStringLiteral("ButtonProgram"))->click();
        ASSERT_TRUE(
            test::WaitFor([&] { return sequencer.outcome() == Sequencer::Outcome::ProgramVerified; }, 15000));
        // Waiting until the sequencer is idle keeps the second click from arriving while the first
        // programming is still finishing.
        ASSERT_TRUE(test::WaitFor([&] { return !sequencer.Busy(); }, 5000));
    }
    EXPECT_EQ(UnitByte(*form, 116), 9);

    QStringList times, compared;
    // The same runner handles every dialog, including the differences dialog that the history
    // dialog opens from inside its own run; that one is only read and rejected.
    form->SetDialogRunner([&](QDialog& dialog) {
        if (dialog.objectName() == QStringLiteral("DialogDifferences")) {
            auto* table = dialog.findChild<QTableWidget*>(QStringLiteral("TableDifferences"));
            compared = Column(table, 0) + Column(table, 1) + Column(table, 2);
            return int(QDialog::Rejected);
        }
        EXPECT_EQ(dialog.objectName(), QStringLiteral("DialogUnitHistory"));
        auto& history = static_cast<UnitHistoryDialog&>(dialog);
        auto* table = dialog.findChild<QTableWidget*>(QStringLiteral("TableBackups"));
        times = Column(table, 0);
        EXPECT_EQ(Column(table, 1), (QStringList{QStringLiteral("ZAVO-SIM"), QStringLiteral("ZAVO-SIM")}));
        // The list is newest first, so rows 0 and 1 are the second and first programmings'
        // backups; compared, they show OFF becoming 70 ms.
        history.SelectRows({0, 1});
        dialog.findChild<QPushButton*>(QStringLiteral("ButtonBackupDifferences"))->click();
        history.SelectRows({1}); // the oldest: the unit as it was before both programmings
        dialog.findChild<QPushButton*>(QStringLiteral("ButtonProgramBackup"))->click();
        // The history dialog's own result is passed back, so whatever its Program button set is
        // what the window receives.
        return dialog.result();
    });
    form->findChild<QAction*>(QStringLiteral("MenuUnitHistory"))->trigger();
    EXPECT_EQ(times.size(), 2);
    // Older on the left: the first programming's filter became the second's.
    EXPECT_EQ(compared, (QStringList{QStringLiteral("Output 1 filter"), QStringLiteral("OFF"),
                                     QStringLiteral("70 ms")}));
    ASSERT_TRUE(
        test::WaitFor([&] { return sequencer.outcome() == Sequencer::Outcome::ProgramVerified; }, 15000));
    EXPECT_EQ(UnitByte(*form, 116), original);
    // The test expects no current file after a backup has been programmed back.
    EXPECT_EQ(form->CurrentFile(), "");
    // What the unit held before the programming back was kept too.
    const auto backups = UnitBackupStore(dir.path() / "units").List("ZAVO-SIM");
    // Three backups: one from each earlier programming and one taken before the backup was
    // programmed back; the newest holds 9 from the 90 edit.
    ASSERT_EQ(backups.size(), 3u);
    EXPECT_EQ(LoadBackupMemory(backups[0])->Byte(116), 9);
}

TEST(WindowBackup, ABackupThatCannotBeKeptAsksAndWritesNothingUntilTheUserSaysSo) {
    for (const bool goOn : {false, true}) {
        SCOPED_TRACE(goOn ? "the user goes on" : "the user declines");
        TempDir dir;
        // A plain file where the backup folder belongs keeps the store from using that path, so
        // the backup before programming fails.
        test::WriteText(dir.path() / "units", "a file where the backups' folder should be");
        auto form = MakeWindow(dir.path(), {}, true);
        QStringList questions;
        form->SetQuestionSink([&](const QString& q) {
            questions << q;
            return goOn;
        });
        ASSERT_TRUE(test::WaitFor([&] { return Connected(*form); }, kConnectTimeoutMs));
        Sequencer& sequencer = form->session().session().sequencer();
        const uint8_t filterBefore = UnitByte(*form, 116);
        form->findChild<QLineEdit*>(QStringLiteral("EditOutFlt1"))->setText(QStringLiteral("70"));
        form->findChild<QPushButton*>(QStringLiteral("ButtonProgram"))->click();
        // The question arrives while programming waits, so the wait is for the question itself,
        // not for an outcome.
        ASSERT_TRUE(test::WaitFor([&] { return !questions.isEmpty(); }, 15000));
        ASSERT_EQ(questions.size(), 1);
        EXPECT_TRUE(questions[0].contains(QString::fromStdString((dir.path() / "units").string())))
            << questions[0].toStdString();
        EXPECT_TRUE(questions[0].contains(QStringLiteral("Program the unit without a backup?")));
        if (!goOn) {
            // One call of the window's timer handler comes before the outcome and the result label
            // are checked after the user declines.
            form->Timer1Timer();
            EXPECT_EQ(sequencer.outcome(), Sequencer::Outcome::BackupFailed);
            EXPECT_TRUE(form->findChild<QLabel*>(QStringLiteral("LabelResult"))
                            ->text()
                            .startsWith(QStringLiteral("Backup failed - nothing was written: ")));
            EXPECT_EQ(UnitByte(*form, 116), filterBefore);
            // Skips the wait for verification, which never comes when the user declines.
            continue;
        }
        ASSERT_TRUE(
            test::WaitFor([&] { return sequencer.outcome() == Sequencer::Outcome::ProgramVerified; }, 15000));
        EXPECT_EQ(UnitByte(*form, 116), 7);
    }
}

// File > Programming report…: the last programming as a PDF in the window's language (text read back
// with pdftotext); before any programming the window says there is none.
TEST(WindowBackup, ProgrammingReportInTheWindowsLanguage) {
    TempDir dir;
    auto form = MakeWindow(dir.path(), {}, true);
    QStringList messages;
    form->SetMessageSink([&](const QString& m) { messages << m; });
    const QString pdf = QString::fromStdString((dir.path() / "report.pdf").string());
    QString proposed;
    // The chooser records the path the window proposes and answers with a path in the test
    // directory; before any programming it is never called, so the proposed path stays empty.
    form->SetReportPathChooser([&](const QString& p) {
        proposed = p;
        return pdf;
    });
    form->SetLanguage(1); // German
    form->findChild<QAction*>(QStringLiteral("MenuProgrammingReport"))->trigger();
    ASSERT_EQ(messages.size(), 1);
    EXPECT_TRUE(messages[0].startsWith(QStringLiteral("In dieser Sitzung wurde noch nicht programmiert")));
    EXPECT_TRUE(proposed.isEmpty());

    ASSERT_TRUE(test::WaitFor([&] { return Connected(*form); }, kConnectTimeoutMs));
    Sequencer& sequencer = form->session().session().sequencer();
    form->findChild<QLineEdit*>(QStringLiteral("EditOutFlt1"))->setText(QStringLiteral("70"));
    form->findChild<QPushButton*>(QStringLiteral("ButtonProgram"))->click();
    ASSERT_TRUE(
        test::WaitFor([&] { return sequencer.outcome() == Sequencer::Outcome::ProgramVerified; }, 15000));
    form->findChild<QAction*>(QStringLiteral("MenuProgrammingReport"))->trigger();
    // The report succeeds without a new message, so the single message from the earlier attempt is
    // still the only one.
    EXPECT_EQ(messages.size(), 1) << messages.last().toStdString();
    EXPECT_TRUE(proposed.endsWith(QStringLiteral(".pdf")) && proposed.contains(QStringLiteral("ZAVO-SIM_")))
        << proposed.toStdString();
    const std::string txt = (dir.path() / "report.txt").string();
    // The paths are single-quoted in a shell command; pdftotext must be on the PATH, and any
    // non-zero exit fails the test before the text is read.
    ASSERT_EQ(std::system(("pdftotext -layout '" + pdf.toStdString() + "' '" + txt + "'").c_str()), 0);
    const std::string text = test::ReadText(txt);
    for (const char* expected :
         {"Programmierbericht", "ZAVO-SIM", "Vergleich", "OK", "Ausgang 1", "Vorher", "Nachher", "70 ms"})
        EXPECT_NE(text.find(expected), std::string::npos) << expected << "\n" << text;
}

} // namespace
} // namespace zavo
