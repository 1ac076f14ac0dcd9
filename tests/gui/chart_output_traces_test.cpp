// The chart's wiring check: "Outputs as λ" draws Out1 and Out2 read back through the page's output
// curves beside the measured lambda (or AFR), on the live chart and in the viewer of a recording.
#include <QCheckBox>
#include <QComboBox>
#include <QImage>
#include <QPushButton>
#include <QRadioButton>
#include <QTabWidget>
#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <set>

#include "gui_test_support.h"
#include "monitor/gui/chart_page.h"
#include "monitor/gui/chart_plot.h"
#include "monitor/output_trace.h"
#include "monitor/recording_csv.h"
#include "monitor/recording_texts.h"
#include "settings/language.h"

namespace zavo {
namespace {

using test::MakeWindow;
using test::TempDir;

constexpr int kConnectTimeoutMs = 15000;
// The plot's rows below the marker labels and the legend in its top left corner.
constexpr int kBelowLegend = 95;

// 10 s of a measuring sensor at lambda 0.940 with 2.5 V on output 1 and 0.5 V on output 2.
std::string ConstantRecording() {
    std::string text(RecordingHeader());
    text += "\n";
    for (int i = 0; i < 100; ++i) {
        MonitorValues v;
        v.state = 5;
        v.cjIdent = 0x63;
        v.cjDiag = 0xFF;
        v.lambda = 940;
        v.afr = 138;
        v.temp = 780;
        v.glow = 40;
        v.out1 = 5000;
        v.out2 = 1000;
        RecordingRowContext c;
        c.sinceStart = std::chrono::milliseconds(i * 100);
        c.stateText = "CJ125.3 no failure";
        text += RecordingRow(v, c) + "\n";
    }
    return text;
}

// The rows where `colour` is drawn between x0 and x1 (below the legend).
std::set<int> RowsOf(const QImage& image, QColor colour, int x0, int x1, int top) {
    std::set<int> rows;
    for (int y = top; y < image.height(); ++y)
        for (int x = x0; x <= x1; ++x)
            if (image.pixelColor(x, y).rgb() == colour.rgb()) rows.insert(y);
    return rows;
}

class ChartOutputTraces : public ::testing::Test {
  protected:
    void SetUp() override {
        form = MakeWindow(dir.path());
        form->resize(1123, 840);
        form->show();
        form->findChild<QTabWidget*>(QStringLiteral("PageControl1"))->setCurrentIndex(1);
        page = form->findChild<ChartPage*>(QStringLiteral("TabSheet_Chart"));
        box = form->findChild<QCheckBox*>(QStringLiteral("CheckChartOutputs"));
        ASSERT_NE(page, nullptr);
        ASSERT_NE(box, nullptr);
    }
    void Draw() {
        for (int i = 0; i < 5; ++i) form->Timer1Timer(); // the chart is drawn four times a second
        QCoreApplication::processEvents();
    }
    QString HoverAt(double t) {
        page->plot()->HoverAt(page->plot()->XAt(t));
        return page->plot()->HoverText();
    }
    // Checks that output `output`'s trace is drawn at `value` between 3 s and 7 s, and nowhere else.
    void ExpectTraceAt(int output, double value) {
        ChartPlot* plot = page->plot();
        const QImage shot = plot->grab().toImage();
        const int expected = plot->YAt(value);
        const std::set<int> rows =
            RowsOf(shot, ChartPlot::TraceColour(output), plot->XAt(3), plot->XAt(7), kBelowLegend);
        ASSERT_FALSE(rows.empty()) << "output " << output << " not drawn";
        EXPECT_GE(*rows.begin(), expected - 1) << "output " << output;
        EXPECT_LE(*rows.rbegin(), expected + 1) << "output " << output;
    }

    TempDir dir;
    std::unique_ptr<TFormHlav> form;
    ChartPage* page = nullptr;
    QCheckBox* box = nullptr;
};

TEST_F(ChartOutputTraces, ARecordingsOutputsReadBackThroughThePagesCurves) {
    const std::filesystem::path file = dir.path() / "wiring.csv";
    test::WriteText(file, ConstantRecording());
    ASSERT_TRUE(page->OpenRecording(QString::fromStdString(file.string()), kLanguageEnglish));
    Draw();
    // Off at first: no traces, no values of the outputs.
    EXPECT_FALSE(box->isChecked());
    EXPECT_FALSE(HoverAt(5).contains(QStringLiteral("Out1")));
    EXPECT_TRUE(
        RowsOf(page->plot()->grab().toImage(), ChartPlot::TraceColour(0), 0, page->plot()->width() - 1, 0)
            .empty());
    // The tool tip says whose curves a recording is read back through.
    EXPECT_TRUE(box->toolTip().contains(QStringLiteral("output curves of the page now")))
        << box->toolTip().toStdString();

    box->setChecked(true);
    Draw();
    // The default curves: output 1 works in AFR, 2.5 V is AFR 13.976 at petrol's 14.70, lambda 0.951;
    // output 2 in lambda, 0.5 V is lambda 0.976. The measured 0.940 stays beside them.
    const QString lambda = HoverAt(5);
    EXPECT_TRUE(lambda.contains(QStringLiteral("λ=0.940"))) << lambda.toStdString();
    EXPECT_TRUE(lambda.contains(QStringLiteral("Out1→0.951  Out2→0.976"))) << lambda.toStdString();
    ExpectTraceAt(0, 13.975855 / 14.70);
    ExpectTraceAt(1, 0.97625);
    if (const char* shots = std::getenv("ZAVO_SCREENSHOT_DIR"))
        form->grab().save(QString::fromLocal8Bit(shots) + QStringLiteral("/chart-output-traces.png"));

    // "Indicator view as" AFR: the traces follow onto the AFR axis.
    form->findChild<QRadioButton*>(QStringLiteral("RadioGroupIndiItem1"))->click();
    Draw();
    const QString afr = HoverAt(5);
    EXPECT_TRUE(afr.contains(QStringLiteral("Out1→14.0  Out2→14.4"))) << afr.toStdString(); // 0.97625 x 14.70
    ExpectTraceAt(0, 13.975855);
    ExpectTraceAt(1, 0.97625 * 14.70);
    form->findChild<QRadioButton*>(QStringLiteral("RadioGroupIndiItem0"))->click();

    // The page's curves as they are edited, not the unit's: methanol's ratio 6.40 moves output 1 (in
    // AFR) to lambda 13.976 / 6.40; output 2 works in lambda and stays.
    auto* fuel = form->findChild<QComboBox*>(QStringLiteral("ComboBoxFuelType"));
    fuel->setCurrentIndex(3);
    emit fuel->activated(3);
    Draw();
    const QString methanol = HoverAt(5);
    EXPECT_TRUE(methanol.contains(QStringLiteral("Out2→0.976"))) << methanol.toStdString();
    const float out1 =
        OutputTraceValue(OutputCurvesOf(form->session().buffers().image)[0], 2.5f, ChartSeries::Lambda);
    EXPECT_GT(out1, 1.5f); // far from the petrol reading
    EXPECT_TRUE(methanol.contains(QStringLiteral("Out1→%1").arg(out1, 0, 'f', 3))) << methanol.toStdString();

    // A curve that cannot be read back has no trace, and the legend says so.
    auto& image = form->session().buffers().image;
    const uint16_t turning[] = {500, 2000, 3500, 3000, 4000, 4500};
    for (int j = 0; j < 6; ++j) SetFieldValue(image, FieldId::OutVolt1, j, turning[j]);
    Draw();
    EXPECT_TRUE(HoverAt(5).contains(QStringLiteral("Out2→—"))) << HoverAt(5).toStdString();
    EXPECT_TRUE(RowsOf(page->plot()->grab().toImage(), ChartPlot::TraceColour(1), page->plot()->XAt(3),
                       page->plot()->XAt(7), kBelowLegend)
                    .empty());

    // Switched off again: gone.
    box->setChecked(false);
    Draw();
    EXPECT_FALSE(HoverAt(5).contains(QStringLiteral("Out1")));
}

TEST_F(ChartOutputTraces, TheCheckBoxSpeaksEveryLanguage) {
    for (const int language : {kLanguageEnglish, kLanguageGerman, kLanguageCzech}) {
        form->SetLanguage(language);
        const RecordingTexts t = RecordingTextsFor(language);
        EXPECT_EQ(box->text(), test::Utf8(t.chartOutputs));
        EXPECT_EQ(box->toolTip(), test::Utf8(t.chartOutputsHint)); // the live chart
    }
}

TEST(ChartOutputTracesLive, TheDemoUnitsOutputsAreOnTheLiveChart) {
    TempDir dir;
    auto form = MakeWindow(dir.path(), {}, true);
    form->findChild<QTabWidget*>(QStringLiteral("PageControl1"))->setCurrentIndex(1);
    ASSERT_TRUE(
        test::WaitFor([&] { return form->session().LinkState() == kLinkMatching; }, kConnectTimeoutMs));
    const ChartData& chart = form->session().session().chart();
    ASSERT_TRUE(test::WaitFor([&] { return chart.size() >= 5; }, 5000));
    form->findChild<QCheckBox*>(QStringLiteral("CheckChartOutputs"))->setChecked(true);
    for (int i = 0; i < 5; ++i) form->Timer1Timer();
    auto* page = form->findChild<ChartPage*>(QStringLiteral("TabSheet_Chart"));
    page->plot()->window().Pause(chart); // the newest sample stays where it is
    const ChartSample newest = chart.at(chart.size() - 1);
    ASSERT_FALSE(std::isnan(newest.out1));
    page->plot()->HoverAt(page->plot()->XAt(newest.t));
    const OutputCurves curves = OutputCurvesOf(form->session().buffers().image);
    const QString expected = QStringLiteral("Out1→%1").arg(
        OutputTraceValue(curves[0], newest.out1, ChartSeries::Lambda), 0, 'f', 3);
    EXPECT_TRUE(page->plot()->HoverText().contains(expected))
        << page->plot()->HoverText().toStdString() << " / " << expected.toStdString();
}

} // namespace
} // namespace zavo
