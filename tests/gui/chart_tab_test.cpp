// The "Chart" tab: the second page of the page control, the live chart against the simulated unit
// (one point per recorded row), and the recording viewer.
#include <QAction>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QTabWidget>
#include <gtest/gtest.h>

#include <cstdlib>

#include "app/gui/recording_controls.h"
#include "gui_test_support.h"
#include "monitor/gui/chart_page.h"
#include "monitor/gui/chart_plot.h"
#include "monitor/monitor_recorder.h"
#include "monitor/recording_csv.h"
#include "settings/app_files.h"
#include "settings/ini_document.h"
#include "settings/language.h"

namespace zavo {
namespace {

using test::MakeWindow;
using test::TempDir;

// Allows 15 s for the simulated unit's link to reach kLinkMatching before the chart has data to
// show.
constexpr int kConnectTimeoutMs = 15000;

// Pages: the page control is found by its object name "PageControl1".
QTabWidget* Pages(TFormHlav& form) {
    return form.findChild<QTabWidget*>(QStringLiteral("PageControl1"));
}

TEST(ChartTab, IsTheSecondPageAndTheSettingsKeepIt) {
    TempDir dir;
    // Page 1 is active in these settings, and this Language value gives the tab text "Diagramm"
    // checked below.
    test::WriteText(dir.path() / SettingsFileName(),
                    "[BASIC]\nPageControl1->ActivePageIndex=1\nLanguage=1\n");
    {
        auto form = MakeWindow(dir.path());
        QTabWidget* pages = Pages(*form);
        ASSERT_EQ(pages->count(), 2);
        EXPECT_EQ(pages->widget(1)->objectName(), QStringLiteral("TabSheet_Chart"));
        EXPECT_EQ(pages->currentIndex(), 1);
        EXPECT_EQ(pages->tabText(1), QStringLiteral("Diagramm"));
        form->SetLanguage(kLanguageCzech);
        EXPECT_EQ(pages->tabText(1), QStringLiteral("Graf"));
        // Printing shows only the active page's tab, and puts the other back afterwards.
        ASSERT_TRUE(form->PrintToPdf(QString::fromStdString((dir.path() / "p.pdf").string())));
        // Printing hides page 0's tab only while it prints: after PrintToPdf the tab is visible
        // again, although page 1 is still active.
        EXPECT_TRUE(pages->isTabVisible(0));
        // Page 0 is chosen just before closing, so the saved index must read 0 and not the 1 the
        // window started with.
        pages->setCurrentIndex(0);
        form->close();
    }
    const std::string ini = test::ReadText(dir.path() / SettingsFileName());
    // The -1 default makes the check fail if the key was not written at all.
    EXPECT_EQ(IniDocument::Parse(ini).ReadInteger("BASIC", "PageControl1->ActivePageIndex", -1), 0);
}

TEST(ChartTab, TheLiveChartHoldsAPointForEveryRecordedRow) {
    TempDir dir;
    // The third argument starts the window on the simulated unit.
    auto form = MakeWindow(dir.path(), {}, true);
    Pages(*form)->setCurrentIndex(1);
    ASSERT_TRUE(
        test::WaitFor([&] { return form->session().LinkState() == kLinkMatching; }, kConnectTimeoutMs));
    Session& session = form->session().session();
    auto* controls = form->findChild<RecordingControls*>(QStringLiteral("RecordingControls"));
    const std::filesystem::path file = dir.path() / "live.csv";
    // The chart may already hold points from before recording starts, so only the points added
    // since then are counted.
    const std::size_t before = session.chart().size();
    ASSERT_TRUE(controls->StartRecording(QString::fromStdString(file.string())));
    ASSERT_TRUE(test::WaitFor([&] { return session.recorder().rows() >= 30; }, 15000));
    // The mark is dropped after at least 30 rows, and at least 5 more rows follow, so the mark
    // falls inside the recording.
    controls->DropMark();
    ASSERT_TRUE(test::WaitFor([&] { return session.recorder().rows() >= 35; }, 15000));
    controls->StopRecording();
    const std::size_t points = session.chart().size() - before;
    const Recording r = ParseRecording(test::ReadText(file));
    ASSERT_TRUE(r.error.empty());
    // One chart point per recorded row: the points added must equal the rows parsed back from the
    // CSV.
    EXPECT_EQ(r.rows.size(), points);
    // The mark is on the chart and in its list.
    bool marked = false;
    for (const auto& m : session.chart().markers())
        marked = marked || (m.kind == ChartMarkerKind::Mark && m.text == "1");
    EXPECT_TRUE(marked);
    auto* page = form->findChild<ChartPage*>(QStringLiteral("TabSheet_Chart"));
    // Five timer ticks give the page time to redraw the chart and fill the marks list.
    for (int i = 0; i < 5; ++i) form->Timer1Timer(); // the chart is drawn four times a second
    auto* list = form->findChild<QListWidget*>(QStringLiteral("ListChartMarks"));
    bool listed = false;
    for (int i = 0; i < list->count(); ++i)
        listed = listed || list->item(i)->text().endsWith(QStringLiteral("  1"));
    EXPECT_TRUE(listed);
    // The value under the mouse: at the newest sample.
    ChartPlot* plot = page->plot();
    // Hovering at the x of the newest sample should give a hover text holding a "λ=" reading.
    plot->HoverAt(plot->XAt(session.chart().LastTime()));
    EXPECT_TRUE(plot->HoverText().contains(QStringLiteral("λ="))) << plot->HoverText().toStdString();
    // Pause holds the window while new blocks come.
    form->findChild<QPushButton*>(QStringLiteral("ButtonChartPause"))->click();
    // The window's end is taken once the pause is on; it must stay put while the chart's newest
    // time moves on by more than 0.5 s.
    const double end = plot->window().End(session.chart());
    const double last = session.chart().LastTime();
    ASSERT_TRUE(test::WaitFor([&] { return session.chart().LastTime() > last + 0.5; }, 5000));
    EXPECT_DOUBLE_EQ(plot->window().End(session.chart()), end);
    form->findChild<QPushButton*>(QStringLiteral("ButtonChartLive"))->click();
    EXPECT_FALSE(plot->window().paused());
}

TEST(ChartTab, TheViewerShowsARecordingWithItsMarks) {
    TempDir dir;
    auto form = MakeWindow(dir.path());
    auto* page = form->findChild<ChartPage*>(QStringLiteral("TabSheet_Chart"));
    ASSERT_NE(page, nullptr);
    // A recording of 100 s: warming up, then measuring, a user's mark and the warm-up mark.
    std::string text(RecordingHeader());
    text += "\n";
    // 1000 rows, 100 ms apart, make 100 s; the first 50 rows carry state 2, the rest state 5.
    for (int i = 0; i < 1000; ++i) {
        MonitorValues v;
        v.state = i < 50 ? 2 : 5;
        v.cjIdent = 0x63;
        v.cjDiag = 0xFF;
        v.lambda = 1000 + i % 50;
        v.afr = 147;
        // The temperature rises by 20 per row and stops at 780 from row 34 on (100 + 34 * 20 =
        // 780).
        v.temp = static_cast<uint16_t>(std::min(780, 100 + i * 20));
        v.glow = 50;
        RecordingRowContext c;
        c.sinceStart = std::chrono::milliseconds(i * 100);
        c.stateText = i < 50 ? "Warming up" : "CJ125.3 no failure";
        // Row 50 lies at 5.0 s and row 700 at 70 s, which the marks list shows as "0:05" and
        // "1:10".
        c.mark = i == 50 ? "1 Main cycle starts 5.0 s after connect" : i == 700 ? "2" : "";
        text += RecordingRow(v, c) + "\n";
    }
    // This truncated row is the one damaged line the source label reports as skipped.
    text += "12.3,cut off"; // the last line of a crash
    const std::filesystem::path file = dir.path() / "dyno.csv";
    test::WriteText(file, text);
    ASSERT_TRUE(page->OpenRecording(QString::fromStdString(file.string()), kLanguageEnglish));
    EXPECT_TRUE(page->ShowingRecording());
    EXPECT_EQ(page->Shown()->size(), 1000u);
    auto* list = form->findChild<QListWidget*>(QStringLiteral("ListChartMarks"));
    ASSERT_EQ(list->count(), 2);
    EXPECT_EQ(list->item(0)->text(), QStringLiteral("0:05  1 Main cycle starts 5.0 s after connect"));
    EXPECT_EQ(list->item(1)->text(), QStringLiteral("1:10  2"));
    EXPECT_EQ(form->findChild<QLabel*>(QStringLiteral("LabelChartSource"))->text().toStdString(),
              "Recording " + file.string() + ": 1000 rows (1 damaged lines skipped)");
    // The screenshot is taken only when ZAVO_SCREENSHOT_DIR is set; the checks do not depend on
    // it.
    if (const char* shots = std::getenv("ZAVO_SCREENSHOT_DIR")) {
        Pages(*form)->setCurrentIndex(1);
        form->resize(1123, 840);
        form->show();
        for (int i = 0; i < 5; ++i) form->Timer1Timer();
        QCoreApplication::processEvents();
        page->plot()->HoverAt(page->plot()->XAt(62.0));
        form->grab().save(QString::fromLocal8Bit(shots) + QStringLiteral("/chart-recording.png"));
    }
    // The whole 100 s in the 2 min window, from the start.
    EXPECT_DOUBLE_EQ(page->plot()->window().span(), 120);
    EXPECT_DOUBLE_EQ(page->plot()->window().Start(*page->Shown()), 0);
    // Back to the live values.
    form->findChild<QPushButton*>(QStringLiteral("ButtonChartLive"))->click();
    EXPECT_FALSE(page->ShowingRecording());

    // Files that are no recording are told and change nothing.
    struct Case {
        std::string name, content;
        const char* said;
    } const cases[] = {{"params.ign", "Version=1001\n", "not a ZAVO recording"},
                       {"empty.csv", "", "not a ZAVO recording (the file is empty)"},
                       {"missing.csv", "", "no such file"}};
    for (const auto& c : cases) {
        const std::filesystem::path p = dir.path() / c.name;
        // "missing.csv" is never written, so its open must fail with "no such file"; "empty.csv"
        // is written with no content.
        if (c.name != "missing.csv") test::WriteText(p, c.content);
        EXPECT_FALSE(page->OpenRecording(QString::fromStdString(p.string()), kLanguageEnglish)) << c.name;
        // Each failed open leaves the page on the live values, which the earlier Live click
        // already showed.
        EXPECT_FALSE(page->ShowingRecording());
        EXPECT_TRUE(form->findChild<QLabel*>(QStringLiteral("LabelChartSource"))
                        ->text()
                        .contains(QString::fromUtf8(c.said)))
            << c.name;
    }
}

} // namespace
} // namespace zavo
