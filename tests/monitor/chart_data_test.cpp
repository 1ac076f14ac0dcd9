/*
 * Checks the chart's sample store and the views built on it. ChartData holds samples in a ring of
 * fixed capacity, drops markers older than its oldest sample and refuses samples older than its
 * newest. Nearest finds the sample closest to a time within a distance. Decimate reduces one
 * series over a time range to a min and max per column, marking columns invalid where only NaN was
 * measured. ChartWindow follows the newest sample until scrolled and stays paused until Live,
 * while ChartFromRecording and ChartScaleFor build a chart and its scale from a recording and
 * bar-graph settings.
 */
#include "monitor/chart_data.h"

#include <gtest/gtest.h>

namespace zavo {
namespace {

// A NaN lambda gives a NaN AFR as well, so both series gap together; temperature and heater are
// always set and never gap.
ChartSample At(double t, float lambda) {
    ChartSample s;
    s.t = t;
    s.lambda = lambda;
    s.afr = std::isnan(lambda) ? NAN : lambda * 14.7f;
    s.temperature = 780;
    s.heater = 40;
    return s;
}

TEST(ChartData, TheRingKeepsTheNewestSamplesAndTheMarkersOnThem) {
    // Capacity 5 and eight samples at 0.0 to 0.7: the ring keeps 0.3 to 0.7, so the marker at 0.05
    // falls before the oldest sample and is dropped, while the one at 0.75 stays.
    ChartData data(5);
    data.AddMarker({0.05, ChartMarkerKind::State, "Warming up"});
    for (int i = 0; i < 8; ++i) data.Add(At(i * 0.1, 1.0f + static_cast<float>(i) * 0.01f));
    data.AddMarker({0.75, ChartMarkerKind::Mark, "1"});
    ASSERT_EQ(data.size(), 5u);
    EXPECT_DOUBLE_EQ(data.FirstTime(), 0.3);
    EXPECT_DOUBLE_EQ(data.LastTime(), 0.7);
    for (std::size_t i = 1; i < data.size(); ++i) EXPECT_LT(data.at(i - 1).t, data.at(i).t);
    ASSERT_EQ(data.markers().size(), 1u); // the state marker fell off with its samples
    EXPECT_EQ(data.markers().front().text, "1");
    // Time never runs back.
    const uint64_t revision = data.revision();
    // At 0.2 this sample is older than the newest at 0.7 and is refused, leaving size, last time
    // and revision as they were.
    data.Add(At(0.2, 1.0f));
    EXPECT_EQ(data.size(), 5u);
    EXPECT_DOUBLE_EQ(data.LastTime(), 0.7);
    EXPECT_EQ(data.revision(), revision);
}

TEST(ChartData, NearestSampleUnderTheMouse) {
    ChartData data(100);
    for (int i = 0; i < 10; ++i) data.Add(At(i, static_cast<float>(i)));
    // Samples sit at whole seconds 0 to 9: 4.4 and 4.6 go to 4 and 5, and -0.4 and 9.3 lie within
    // 1 of the ends. 12 and -3 are too far, and 4.5 is 0.5 from both neighbours, beyond the 0.2
    // allowed.
    struct Case {
        double t;
        double maxDistance;
        std::optional<double> found;
    } const cases[] = {{4.4, 1, 4},
                       {4.6, 1, 5},
                       {-0.4, 1, 0},
                       {9.3, 1, 9},
                       {12, 1, std::nullopt},
                       {-3, 1, std::nullopt},
                       {4.5, 0.2, std::nullopt}};
    for (const auto& c : cases) {
        const auto s = data.Nearest(c.t, c.maxDistance);
        EXPECT_EQ(s.has_value(), c.found.has_value()) << c.t;
        if (s && c.found) {
            EXPECT_DOUBLE_EQ(s->t, *c.found) << c.t;
        }
    }
    // An empty chart has no nearest sample however wide the distance.
    EXPECT_FALSE(ChartData(4).Nearest(0, 100));
}

TEST(ChartData, DecimationKeepsSpikesAndGaps) {
    ChartData data(10000);
    // 100 s at ten samples a second: lambda 1.0 with one spike to 1.5 at 50.0 s, nothing measured
    // (warming up) from 20 s to 30 s.
    for (int i = 0; i < 1000; ++i) {
        const double t = i * 0.1;
        float lambda = 1.0f;
        if (i == 500) lambda = 1.5f;
        if (t >= 20 && t < 30) lambda = NAN;
        data.Add(At(t, lambda));
    }
    // Ten columns of 10 s each. Column 2 covers 20 to 30 s, which is all NaN, so it is invalid.
    // Column 5 holds the spike at 50 s, so its max is 1.5 while its min stays 1.0.
    const auto columns = Decimate(data, ChartSeries::Lambda, 0, 100, 10); // 10 s a column
    ASSERT_EQ(columns.size(), 10u);
    for (std::size_t c = 0; c < columns.size(); ++c) {
        EXPECT_EQ(columns[c].valid, c != 2) << c;
        if (!columns[c].valid) continue;
        EXPECT_FLOAT_EQ(columns[c].min, 1.0f) << c;
        EXPECT_FLOAT_EQ(columns[c].max, c == 5 ? 1.5f : 1.0f) << c;
    }
    // The other series have no gap.
    for (const auto& c : Decimate(data, ChartSeries::Temperature, 0, 100, 10)) EXPECT_TRUE(c.valid);
    // More columns than samples: the columns between samples stay empty.
    const auto fine = Decimate(data, ChartSeries::Temperature, 0, 1, 40);
    EXPECT_EQ(std::count_if(fine.begin(), fine.end(), [](const ColumnSpan& c) { return c.valid; }), 10);
    // A zero-width range still yields a column, marked invalid; zero columns yield none.
    EXPECT_TRUE(Decimate(data, ChartSeries::Lambda, 5, 5, 10)[0].valid == false);
    EXPECT_TRUE(Decimate(data, ChartSeries::Lambda, 0, 10, 0).empty());
}

TEST(ChartWindow, LivePausedScrolledAndZoomed) {
    ChartData data(10000);
    for (int i = 0; i <= 3000; ++i) data.Add(At(i * 0.1, 1.0f)); // 0 .. 300 s
    ChartWindow w;
    // The default window spans 60 s and, live, ends at the newest sample, 300 s, so it starts at
    // 240.
    EXPECT_DOUBLE_EQ(w.span(), 60);
    EXPECT_DOUBLE_EQ(w.End(data), 300);
    EXPECT_DOUBLE_EQ(w.Start(data), 240);
    // SetSpan holds the span between 10 and 600 s: 5 becomes 10 and 3600 becomes 600.
    for (auto [asked, held] : {std::pair{5.0, 10.0}, {10.0, 10.0}, {120.0, 120.0}, {3600.0, 600.0}}) {
        w.SetSpan(asked);
        EXPECT_DOUBLE_EQ(w.span(), held) << asked;
    }
    w.SetSpan(60);
    // Scrolling back pauses; new samples no longer move the window.
    w.ScrollBy(-100, data);
    EXPECT_TRUE(w.paused());
    EXPECT_DOUBLE_EQ(w.End(data), 200);
    data.Add(At(300.1, 1.0f));
    EXPECT_DOUBLE_EQ(w.End(data), 200);
    // Held within the data at both ends.
    w.ScrollBy(-1000, data);
    EXPECT_DOUBLE_EQ(w.Start(data), 0);
    w.ScrollBy(+1000, data);
    EXPECT_DOUBLE_EQ(w.End(data), 300.1);
    // Live leaves the paused state, so the next sample moves the end again.
    w.Live();
    data.Add(At(301, 1.0f));
    EXPECT_DOUBLE_EQ(w.End(data), 301);
    // Before a window's worth of data the window starts at the first sample.
    ChartData young(100);
    young.Add(At(5, 1.0f));
    young.Add(At(7, 1.0f));
    EXPECT_DOUBLE_EQ(ChartWindow().Start(young), 5);
}

TEST(ChartData, FromARecording) {
    Recording r;
    auto row = [&](double t, std::optional<double> lambda, int state, const char* text, const char* mark) {
        RecordedRow x;
        x.time = t;
        x.lambda = lambda;
        x.afr = lambda ? std::optional<double>(*lambda * 14.7) : std::nullopt;
        x.temperature = 700;
        x.heater = 50;
        x.state = state;
        x.stateText = text;
        x.mark = mark;
        r.rows.push_back(x);
    };
    row(0.0, std::nullopt, 2, "Warming up", "");
    row(0.1, std::nullopt, 2, "Warming up", "");
    row(0.2, std::nullopt, 4, "Main cycle starts", "1 Main cycle starts 3.2 s after connect");
    row(0.3, 0.98, 5, "CJ125.3 no failure", "");
    row(0.4, 0.99, 5, "CJ125.3 Heater open load", "2");
    // Markers follow the rows in order: a state marker only where the state text changes, then the
    // row's mark after it. Row 1 repeats row 0's text and adds none. Row 2's mark comes out as a
    // Warmup marker, the heater-open-load text as a Fault and the plain "2" as a Mark.
    const ChartData chart = ChartFromRecording(r);
    ASSERT_EQ(chart.size(), 5u);
    // A missing lambda becomes NaN in the chart.
    EXPECT_TRUE(std::isnan(chart.at(0).lambda));
    EXPECT_FLOAT_EQ(chart.at(3).lambda, 0.98f);
    std::vector<std::pair<ChartMarkerKind, std::string>> markers;
    for (const auto& m : chart.markers()) markers.emplace_back(m.kind, m.text);
    const std::vector<std::pair<ChartMarkerKind, std::string>> expected = {
        {ChartMarkerKind::State, "Warming up"},
        {ChartMarkerKind::State, "Main cycle starts"},
        {ChartMarkerKind::Warmup, "1 Main cycle starts 3.2 s after connect"},
        {ChartMarkerKind::State, "CJ125.3 no failure"},
        {ChartMarkerKind::Fault, "CJ125.3 Heater open load"},
        {ChartMarkerKind::Mark, "2"},
    };
    EXPECT_EQ(markers, expected);
}

TEST(ChartScale, FollowsTheViewAndTheBarGraph) {
    BarGraphSettings bars;
    // Lambda edges are in hundredths and AFR edges in tenths: 50 and 200 give 0.5 to 2.0, and 100
    // and 180 give 10 to 18.
    bars.lind = {50, 90, 110, 200};
    bars.aind = {100, 120, 140, 180};
    const ChartScale lambda = ChartScaleFor(DialView::Lambda, bars);
    EXPECT_EQ(lambda.series, ChartSeries::Lambda);
    EXPECT_DOUBLE_EQ(lambda.min, 0.5);
    EXPECT_DOUBLE_EQ(lambda.max, 2.0);
    EXPECT_DOUBLE_EQ(lambda.edges[1], 0.9);
    const ChartScale afr = ChartScaleFor(DialView::Afr, bars);
    EXPECT_EQ(afr.series, ChartSeries::Afr);
    EXPECT_DOUBLE_EQ(afr.min, 10.0);
    EXPECT_DOUBLE_EQ(afr.max, 18.0);
    // With the first edge above the last, the scale starts at the first edge, 1.2, and is one unit
    // wide.
    bars.lind = {120, 110, 100, 90}; // backwards
    const ChartScale backwards = ChartScaleFor(DialView::Lambda, bars);
    EXPECT_DOUBLE_EQ(backwards.min, 1.2);
    EXPECT_DOUBLE_EQ(backwards.max, 2.2);
}

} // namespace
} // namespace zavo
