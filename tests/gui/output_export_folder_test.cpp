// The export dialog opens in the folder of the last export, kept in the settings file; a folder that
// is gone gives way to the documents folder; a cancelled or failed export keeps the old folder.
#include <QAction>
#include <QApplication>
#include <QMenu>
#include <QMessageBox>
#include <QTimer>
#include <QToolButton>
#include <gtest/gtest.h>

#include "gui_test_support.h"
#include "params/gui/param_page_view.h"
#include "settings/folder_setting.h"

namespace zavo {
namespace {

using test::MakeWindow;
using test::TempDir;

TEST(OutputExportFolder, TheDialogOpensWhereTheLastExportWent) {
    TempDir dir;
    auto form = MakeWindow(dir.path());
    auto* view = form->PageSheet()->findChild<ParamPageView*>();
    ASSERT_NE(view, nullptr);
    const std::filesystem::path ini = form->Paths().settingsFile;
    QAction* export1 =
        form->findChild<QToolButton*>(QStringLiteral("ToolButtonExportOutput1"))->menu()->actions()[0];

    QString offered;
    QString answer;
    view->SetFileChooser([&](const QString& folder) {
        offered = folder;
        return answer;
    });
    // Nothing stored: the documents folder (or home where there is none).
    const QString first = view->ExportFolder();
    EXPECT_FALSE(first.isEmpty());
    // Cancelled: nothing stored.
    export1->trigger();
    EXPECT_EQ(offered, first);
    EXPECT_EQ(LoadFolderSetting(ini, kIniKeyExportDir), "");

    // Written into a folder of the user's: that folder is offered next time.
    const std::filesystem::path tables = dir.path() / "ECU tables";
    std::filesystem::create_directories(tables);
    answer = QString::fromStdString((tables / "out1.csv").string());
    export1->trigger();
    EXPECT_TRUE(std::filesystem::exists(tables / "out1.csv"));
    EXPECT_EQ(LoadFolderSetting(ini, kIniKeyExportDir), tables.string());
    answer.clear();
    export1->trigger();
    EXPECT_EQ(offered.toStdString(), tables.string());

    // A failed export (its folder gone since) keeps the folder that worked.
    answer = QString::fromStdString((dir.path() / "gone" / "x.csv").string());
    QTimer::singleShot(0, [] {
        for (QWidget* w : QApplication::topLevelWidgets())
            if (auto* box = qobject_cast<QMessageBox*>(w)) box->accept();
    });
    export1->trigger();
    EXPECT_EQ(LoadFolderSetting(ini, kIniKeyExportDir), tables.string());

    // The folder removed: the documents folder again.
    std::filesystem::remove_all(tables);
    answer.clear();
    export1->trigger();
    EXPECT_EQ(offered, first);

    // The window's own settings, written as it closes, keep the key.
    const std::filesystem::path other = dir.path() / "other";
    std::filesystem::create_directories(other);
    answer = QString::fromStdString((other / "out1.txt").string());
    export1->trigger();
    form->close();
    form.reset();
    EXPECT_EQ(LoadFolderSetting(ini, kIniKeyExportDir), other.string());
}

} // namespace
} // namespace zavo
