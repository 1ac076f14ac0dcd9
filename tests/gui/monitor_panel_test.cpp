// The monitor's labels, gauges and range bands on a form: hidden until the first block, the texts in
// the current language, gauge ranges and colours, the bands from the bar-graph settings, the test labels
// only in test mode.
#include <QLabel>
#include <QWidget>
#include <gtest/gtest.h>

#include "app/gui/c_gauge.h"
#include "gui_test_support.h"
#include "monitor/gui/monitor_panel.h"
#include "monitor/monitor_display.h"
#include "tests/monitor/monitor_test_block.h"
#include "widget_test_support.h"

namespace zavo {
namespace {

class MonitorPanelTest : public test::WithApp, public ::testing::Test {
  protected:
    MonitorPanelTest() {
        test::App();
        form.resize(1123, 760);
        page = new QWidget(&form);
        page->setGeometry(0, 34, 780, 468);
        panel = new MonitorPanel(&form, page);
        context.bars.lind = {50, 90, 110, 200};
        context.bars.aind = {100, 120, 140, 180};
        block.Word(kMonLambda, 1020).Word(kMonAfr, 150).Word(kMonTemp, 780).Byte(kMonGlow, 40);
        block.Word(kMonProgCount, 7).Word(kMonAfrRatio, 1470).Word(kMonO2, 400);
        form.show();
    }

    void Decode(int language = 0) {
        DecodeMonitor(block.bytes, context, display);
        panel->Show(display, language, live);
    }
    QLabel* L(const char* name) const { return form.findChild<QLabel*>(QLatin1String(name)); }
    // A control's place in the form (the strip of live values holds most of them).
    QRect InForm(const QWidget* w) const { return QRect(w->mapTo(&form, QPoint(0, 0)), w->size()); }
    CGauge* G(const char* name) const { return form.findChild<CGauge*>(QLatin1String(name)); }

    QWidget form;
    QWidget* page = nullptr;
    MonitorPanel* panel = nullptr;
    MonitorContext context;
    MonitorDisplay display;
    test::Block block;
    bool live = true;
};

TEST_F(MonitorPanelTest, OnlyTheOxygenLabelIsThereBeforeTheFirstBlock) {
    for (const char* name : {"LabelMon1", "LabelMon2", "LabelMon3", "LabelMon9", "LabelMon4", "LabelMon5",
                             "LabelMon8", "LabelMon7", "LabelMon20", "LabelMonCLrat", "LabelTest1",
                             "LabelTest18", "LabelLambdaBlue", "LabelAFRRed"}) {
        ASSERT_NE(L(name), nullptr) << name;
        EXPECT_FALSE(L(name)->isVisible()) << name;
    }
    for (const char* name : {"CGaugeLambda", "CGaugeAFR", "CGaugeT", "CGaugeGlow"}) {
        ASSERT_NE(G(name), nullptr) << name;
        EXPECT_FALSE(G(name)->isVisible()) << name;
    }
    EXPECT_TRUE(L("LabelMonO2")->isVisible());
    // The number of programmings lives on the parameter page.
    ASSERT_NE(page->findChild<QLabel*>(QStringLiteral("LabelPocetProgramovani")), nullptr);
    EXPECT_FALSE(L("LabelPocetProgramovani")->isVisible());
    panel->Show(display, 0, true); // a display that was never decoded shows nothing
    EXPECT_FALSE(L("LabelMon1")->isVisible());
}

TEST_F(MonitorPanelTest, TheFirstBlockShowsTextsAndGauges) {
    Decode();
    EXPECT_EQ(L("LabelMon1")->text(), QStringLiteral("Lambda=1.020"));
    EXPECT_EQ(L("LabelMon2")->text(), QStringLiteral("AFR=15.0"));
    EXPECT_EQ(L("LabelMon3")->text(), QStringLiteral("T=780 °C"));
    EXPECT_EQ(L("LabelMon9")->text(), QStringLiteral("Glow=40 %"));
    EXPECT_EQ(L("LabelPocetProgramovani")->text(), QStringLiteral("Number of programming: 7"));
    EXPECT_EQ(L("LabelMonCLrat")->text(), QStringLiteral("AFR/Lambda ratio: 14.70"));
    EXPECT_EQ(L("LabelMonO2")->text(), QStringLiteral("O2=1.00 %"));
    for (const char* name : {"LabelMon1", "LabelMon20", "LabelPocetProgramovani"})
        EXPECT_TRUE(L(name)->isVisible());
    CGauge* lambda = G("CGaugeLambda");
    EXPECT_TRUE(lambda->isVisible());
    EXPECT_EQ(InForm(lambda), QRect(18, 527, 220, 15));
    EXPECT_EQ(lambda->MinValue(), 50);
    EXPECT_EQ(lambda->MaxValue(), 200);
    EXPECT_EQ(lambda->Progress(), 102);
    EXPECT_EQ(lambda->ForeColor(), kDarkGreen.value);
    EXPECT_FALSE(lambda->ShowText());
    EXPECT_EQ(G("CGaugeAFR")->ForeColor(), kFuchsia.value);
    EXPECT_EQ(G("CGaugeT")->ForeColor(), kAqua.value);
    EXPECT_EQ(G("CGaugeT")->MaxValue(), 1000);
    EXPECT_EQ(G("CGaugeGlow")->Progress(), 40);
}

// No fake values: while the controller starts up lambda, AFR and oxygen read "—" and are greyed with
// their gauges; when the values are not live (offline, the unit quiet) every value and gauge is greyed.
TEST_F(MonitorPanelTest, ValuesThatAreNoReadingOrNotLiveAreGreyed) {
    const char* const sensorLabels[] = {"LabelMon1", "LabelMon2", "LabelMonO2"};
    const char* const unitLabels[] = {"LabelMon3",  "LabelMon9",     "LabelMon4",
                                      "LabelMon5",  "LabelMon8",     "LabelMon7",
                                      "LabelMon20", "LabelMonCLrat", "LabelPocetProgramovani"};
    EXPECT_FALSE(L("LabelMonO2")->isEnabled()); // "O2= ---" before any block is no value either

    block.Byte(kMonState, 2).Word(kMonLambda, 0).Word(kMonAfr, 0).Word(kMonO2, 0); // warming up
    Decode();
    EXPECT_EQ(L("LabelMon1")->text(), QStringLiteral("Lambda=—"));
    EXPECT_EQ(L("LabelMon2")->text(), QStringLiteral("AFR=—"));
    EXPECT_EQ(L("LabelMonO2")->text(), QStringLiteral("O2=—"));
    for (const char* name : sensorLabels) EXPECT_FALSE(L(name)->isEnabled()) << name;
    for (const char* name : unitLabels) EXPECT_TRUE(L(name)->isEnabled()) << name;
    EXPECT_FALSE(G("CGaugeLambda")->isEnabled());
    EXPECT_FALSE(G("CGaugeAFR")->isEnabled());
    EXPECT_TRUE(G("CGaugeT")->isEnabled());
    EXPECT_TRUE(G("CGaugeGlow")->isEnabled());
    // The greyed label is drawn in the palette's disabled colour.
    const QImage shot = L("LabelMon1")->grab().toImage();
    const QColor disabled = L("LabelMon1")->palette().color(QPalette::Disabled, QPalette::WindowText);
    const QColor normal = L("LabelMon1")->palette().color(QPalette::Active, QPalette::WindowText);
    ASSERT_NE(disabled, normal);
    bool sawDisabledInk = false;
    for (int y = 0; y < shot.height(); ++y)
        for (int x = 0; x < shot.width(); ++x) {
            EXPECT_NE(shot.pixelColor(x, y), normal) << x << "," << y;
            if (shot.pixelColor(x, y) == disabled) sawDisabledInk = true;
        }
    EXPECT_TRUE(sawDisabledInk);

    // Measuring: everything live and black again.
    block.Byte(kMonState, 5).Byte(kMonCjIdent, 0x63).Word(kMonLambda, 1020).Word(kMonAfr, 150);
    Decode();
    for (const char* name : sensorLabels) EXPECT_TRUE(L(name)->isEnabled()) << name;
    EXPECT_TRUE(G("CGaugeLambda")->isEnabled());

    // Offline: the last values stay, all greyed.
    live = false;
    Decode();
    EXPECT_EQ(L("LabelMon1")->text(), QStringLiteral("Lambda=1.020"));
    for (const char* name : sensorLabels) EXPECT_FALSE(L(name)->isEnabled()) << name;
    for (const char* name : unitLabels) EXPECT_FALSE(L(name)->isEnabled()) << name;
    for (const char* name : {"CGaugeLambda", "CGaugeAFR", "CGaugeT", "CGaugeGlow"})
        EXPECT_FALSE(G(name)->isEnabled()) << name;
}

TEST_F(MonitorPanelTest, TextsFollowTheLanguage) {
    Decode(3);
    EXPECT_EQ(L("LabelMon9")->text(), QStringLiteral("Žhavení=40 %"));
    EXPECT_EQ(L("LabelPocetProgramovani")->text(), QStringLiteral("Počet programování: 7"));
    panel->Show(display, 0, true); // the same block, shown again after a language switch
    EXPECT_EQ(L("LabelMon9")->text(), QStringLiteral("Glow=40 %"));
}

TEST_F(MonitorPanelTest, BandsUnderTheGaugesFollowTheBarGraphSettings) {
    Decode();
    EXPECT_EQ(InForm(L("LabelLambdaBlue")), QRect(18, 544, 58, 8));
    EXPECT_EQ(InForm(L("LabelLambdaGreen")), QRect(76, 544, 29, 8));
    EXPECT_EQ(InForm(L("LabelLambdaRed")), QRect(105, 544, 133, 8));
    EXPECT_EQ(InForm(L("LabelAFRBlue")), QRect(18, 599, 55, 8));
    EXPECT_TRUE(L("LabelLambdaRed")->isVisible());
    EXPECT_EQ(L("LabelLambdaGreen")->palette().color(QPalette::Window), QColor(0, 255, 0));
    // Other marks, other bands; a band of no width is not shown.
    context.bars.lind = {50, 50, 125, 200};
    Decode();
    EXPECT_FALSE(L("LabelLambdaBlue")->isVisible());
    EXPECT_EQ(InForm(L("LabelLambdaGreen")), QRect(18, 544, 110, 8));
    EXPECT_EQ(G("CGaugeLambda")->ForeColor(), kDarkGreen.value);
}

TEST_F(MonitorPanelTest, TestLabelsOnlyInTestMode) {
    block.Word(kMonTestWords, 1234);
    Decode();
    EXPECT_FALSE(L("LabelTest3")->isVisible());
    context.testMode = true;
    Decode();
    for (const char* name : {"LabelTest1", "LabelTest8", "LabelTest11", "LabelTest18"})
        EXPECT_TRUE(L(name)->isVisible()) << name;
    EXPECT_EQ(L("LabelTest1")->text(), QStringLiteral("Test1 = ---"));
    EXPECT_EQ(L("LabelTest3")->text(), QStringLiteral("TestC= 1234"));
    EXPECT_EQ(InForm(L("LabelTest11")).y(), MonitorPanel::kTestRowTops[1]);
    EXPECT_GT(InForm(L("LabelTest11")).y(), InForm(L("LabelTest1")).bottom());
    EXPECT_GT(InForm(L("LabelTest1")).y(), InForm(L("LabelMon20")).bottom()); // under the values
}

TEST_F(MonitorPanelTest, ALongTextStaysInsideItsParent) {
    page->resize(700, 468);
    Decode(3);
    QLabel* label = L("LabelPocetProgramovani");
    EXPECT_LE(label->x() + label->width(), page->width());
}

} // namespace
} // namespace zavo
