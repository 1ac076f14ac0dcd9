// The window keeps the unit's memory before every programming; when it cannot, nothing is written and
// the user is asked whether to program without a backup.
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <gtest/gtest.h>

#include "app/unit_backup.h"
#include "gui_test_support.h"
#include "sim/demo_port.h"

namespace zavo {
namespace {

using test::MakeWindow;
using test::TempDir;

constexpr int kConnectTimeoutMs = 15000;

bool Connected(TFormHlav& form) {
    return form.session().DeviceCommandsEnabled();
}

uint8_t UnitByte(TFormHlav& form, int offset) {
    return form.session().session().demoUnit()->With(
        [offset](SimUnit& unit) { return unit.memory().Byte(offset); });
}

TEST(WindowBackup, ProgramKeepsTheUnitsMemoryFirst) {
    TempDir dir;
    auto form = MakeWindow(dir.path(), {}, true);
    ASSERT_TRUE(test::WaitFor([&] { return Connected(*form); }, kConnectTimeoutMs));
    Sequencer& sequencer = form->session().session().sequencer();
    const uint8_t filterBefore = UnitByte(*form, 116);
    form->findChild<QLineEdit*>(QStringLiteral("EditOutFlt1"))->setText(QStringLiteral("70"));
    form->findChild<QPushButton*>(QStringLiteral("ButtonProgram"))->click();
    ASSERT_TRUE(
        test::WaitFor([&] { return sequencer.outcome() == Sequencer::Outcome::ProgramVerified; }, 15000));
    EXPECT_EQ(UnitByte(*form, 116), 7);
    const auto backups = UnitBackupStore(dir.path() / "units").List("ZAVO-SIM");
    ASSERT_EQ(backups.size(), 1u);
    EXPECT_EQ(LoadBackupMemory(backups[0])->Byte(116), filterBefore);
}

TEST(WindowBackup, ABackupThatCannotBeKeptAsksAndWritesNothingUntilTheUserSaysSo) {
    for (const bool goOn : {false, true}) {
        SCOPED_TRACE(goOn ? "the user goes on" : "the user declines");
        TempDir dir;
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
        ASSERT_TRUE(test::WaitFor([&] { return !questions.isEmpty(); }, 15000));
        ASSERT_EQ(questions.size(), 1);
        EXPECT_TRUE(questions[0].contains(QString::fromStdString((dir.path() / "units").string())))
            << questions[0].toStdString();
        EXPECT_TRUE(questions[0].contains(QStringLiteral("Program the unit without a backup?")));
        if (!goOn) {
            form->Timer1Timer();
            EXPECT_EQ(sequencer.outcome(), Sequencer::Outcome::BackupFailed);
            EXPECT_TRUE(form->findChild<QLabel*>(QStringLiteral("LabelResult"))
                            ->text()
                            .startsWith(QStringLiteral("Backup failed - nothing was written: ")));
            EXPECT_EQ(UnitByte(*form, 116), filterBefore);
            continue;
        }
        ASSERT_TRUE(
            test::WaitFor([&] { return sequencer.outcome() == Sequencer::Outcome::ProgramVerified; }, 15000));
        EXPECT_EQ(UnitByte(*form, 116), 7);
    }
}

} // namespace
} // namespace zavo
