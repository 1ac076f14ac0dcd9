// The monitor, the dial, the bar-graph group and undo/redo in the running window with the simulated
// unit of demo mode: what a user sees appear, change and follow.
#include <QAction>
#include <QLabel>
#include <QLineEdit>
#include <QToolButton>
#include <gtest/gtest.h>

#include "app/gui/c_gauge.h"
#include "gui_test_support.h"
#include "link/link_protocol.h"
#include "monitor/gui/indi_image.h"
#include "params/gui/param_editing_host.h"
#include "widget_test_support.h"

namespace zavo {
namespace {

using test::MakeWindow;
using test::TempDir;

constexpr int kConnectTimeoutMs = 15000;
constexpr int kWarmUpTimeoutMs = 20000; // the demo unit's sensor warms up in about 11 s

QLabel* L(TFormHlav& form, const char* name) {
    return form.findChild<QLabel*>(QLatin1String(name));
}

// Runs the window until a new monitor block has been shown.
bool WaitForNextBlock(TFormHlav& form) {
    const uint64_t seen = form.session().session().monitorRevision();
    return test::WaitFor([&] { return form.session().session().monitorRevision() > seen + 1; }, 5000);
}

// The dial's hub: the middle of its picture (in device pixels).
QPoint Centre(const IndiImage& image) {
    return QPoint(image.Picture().width() / 2, image.Picture().height() / 2);
}

TEST(MainWindowWidgets, LiveValuesAppearWithTheFirstBlock) {
    TempDir dir;
    auto form = MakeWindow(dir.path(), {}, true);
    form->show();
    EXPECT_FALSE(L(*form, "LabelMon1")->isVisible());
    EXPECT_FALSE(form->findChild<CGauge*>(QStringLiteral("CGaugeLambda"))->isVisible());
    EXPECT_TRUE(L(*form, "LabelMonO2")->isVisible());
    auto* image = form->findChild<IndiImage*>(QStringLiteral("ImgIndi"));
    ASSERT_NE(image, nullptr);
    EXPECT_GE(image->DialSide(), IndiImage::kMinSide); // the window's layout decides its size

    ASSERT_TRUE(test::WaitFor([&] { return L(*form, "LabelMon1")->isVisible(); }, kConnectTimeoutMs));
    EXPECT_TRUE(L(*form, "LabelMon1")->text().startsWith(QStringLiteral("Lambda")));
    EXPECT_TRUE(L(*form, "LabelMon3")->text().startsWith(QStringLiteral("T=")));
    EXPECT_TRUE(form->findChild<CGauge*>(QStringLiteral("CGaugeT"))->isVisible());
    EXPECT_TRUE(L(*form, "LabelLambdaRed")->isVisible());
    EXPECT_TRUE(L(*form, "LabelPocetProgramovani")->isVisible());
    // The demo unit starts by warming its sensor up: no reading yet, the needle parked in grey (a
    // silver hub); once it measures, the dial is drawn active, in black.
    const Session& session = form->session().session();
    if (!session.monitor().measuring) {
        EXPECT_EQ(L(*form, "LabelMon1")->text(), QStringLiteral("Lambda=—"));
        EXPECT_FALSE(L(*form, "LabelMon1")->isEnabled());
        ASSERT_TRUE(test::WaitFor(
            [&] { return QColor(image->Picture().pixelColor(Centre(*image))) == QColor(192, 192, 192); },
            3000));
    }
    ASSERT_TRUE(test::WaitFor([&] { return session.monitor().measuring; }, kWarmUpTimeoutMs));
    ASSERT_TRUE(test::WaitFor(
        [&] { return image->Picture().pixelColor(Centre(*image)) == QColor(Qt::black); }, 3000));
    EXPECT_TRUE(L(*form, "LabelMon1")->isEnabled());
    // Test labels only in test mode.
    EXPECT_FALSE(L(*form, "LabelTest3")->isVisible());
}

TEST(MainWindowWidgets, BarGraphEditorsChangeTheBandsAndTheGauges) {
    TempDir dir;
    auto form = MakeWindow(dir.path(), {}, true);
    form->show();
    ASSERT_TRUE(test::WaitFor([&] { return L(*form, "LabelMon1")->isVisible(); }, kConnectTimeoutMs));
    EXPECT_EQ(L(*form, "LabelLambdaBlue")->width(), 58); // (90 - 50) x 220 / 150

    // The 1/3 mark of the lambda bar from 0.9 to 1.25.
    auto* mark = form->findChild<QLineEdit*>(QStringLiteral("EditLambdaBar1"));
    ASSERT_NE(mark, nullptr);
    test::Retype(mark, QStringLiteral("1,25"));
    test::PressKey(mark, Qt::Key_Return);
    EXPECT_EQ(form->session().buffers().image.Word(98), 125);
    ASSERT_TRUE(WaitForNextBlock(*form));
    EXPECT_EQ(L(*form, "LabelLambdaBlue")->width(), 110); // (125 - 50) x 220 / 150
    EXPECT_EQ(L(*form, "LabelLambdaGreen")->x(), 18 + 110);

    // The AFR bar's ending from 18 to 20: the AFR gauge's range follows with the next block.
    auto* ending = form->findChild<QLineEdit*>(QStringLiteral("EditAFRBar3"));
    test::Retype(ending, QStringLiteral("20"));
    test::PressKey(ending, Qt::Key_Return);
    ASSERT_TRUE(WaitForNextBlock(*form));
    EXPECT_EQ(form->findChild<CGauge*>(QStringLiteral("CGaugeAFR"))->MaxValue(), 200);
}

TEST(MainWindowWidgets, UndoAndRedoFollowTheHistory) {
    TempDir dir;
    auto form = MakeWindow(dir.path());
    auto* undo = form->findChild<QToolButton*>(QStringLiteral("SpeedButtonZpet"));
    auto* redo = form->findChild<QToolButton*>(QStringLiteral("SpeedButtonZnovu"));
    auto* menuUndo = form->findChild<QAction*>(QStringLiteral("MenuZpet"));
    auto* menuRedo = form->findChild<QAction*>(QStringLiteral("MenuZnovu"));
    ASSERT_TRUE(undo && redo && menuUndo && menuRedo);
    EXPECT_FALSE(undo->isEnabled());
    EXPECT_FALSE(menuUndo->isEnabled());
    EXPECT_FALSE(redo->isEnabled());

    auto* beginning = form->findChild<QLineEdit*>(QStringLiteral("EditAFRBar0"));
    test::Retype(beginning, QStringLiteral("9"));
    test::PressKey(beginning, Qt::Key_Return);
    EXPECT_EQ(form->session().buffers().image.Word(104), 90);
    EXPECT_TRUE(undo->isEnabled());
    EXPECT_TRUE(menuUndo->isEnabled());

    menuUndo->trigger();
    EXPECT_EQ(form->session().buffers().image.Word(104), 100);
    EXPECT_EQ(beginning->text(), QStringLiteral("10"));
    EXPECT_FALSE(undo->isEnabled());
    EXPECT_TRUE(redo->isEnabled());
    EXPECT_TRUE(menuRedo->isEnabled());
    redo->click();
    EXPECT_EQ(beginning->text(), QStringLiteral("9"));
    EXPECT_FALSE(menuRedo->isEnabled());
}

TEST(MainWindowWidgets, APendingArrowClickIsCommittedWhenTheWindowCloses) {
    TempDir dir;
    auto form = MakeWindow(dir.path());
    test::ClickArrow(form->findChild<QWidget*>(QStringLiteral("EditLambdaBar3UpDown")), "Down");
    form->close(); // before the 250 ms are over
    EXPECT_EQ(form->session().buffers().image.Word(102), 199);
}

TEST(MainWindowWidgets, EveryPartFindsTheSameParamEditing) {
    TempDir dir;
    auto form = MakeWindow(dir.path());
    ParamEditingHost* host = ParamEditingHost::Of(form.get());
    ASSERT_NE(host, nullptr);
    EXPECT_EQ(&host->editing().buffers(), &form->session().buffers());
}

} // namespace
} // namespace zavo
