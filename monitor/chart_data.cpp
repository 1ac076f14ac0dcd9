/*
 * Holds chart samples in a fixed-size ring that overwrites its oldest entry once full, plus a
 * bounded deque of markers. Each change bumps a revision counter. Samples must arrive in
 * non-decreasing time, which lets LowerBound binary-search the ring and lets Nearest and Decimate
 * start from its result. ChartWindow turns the data's first and last times into the interval
 * shown. ChartFromRecording replays a recording's rows through Add and AddMarker into a chart
 * sized to hold every row.
 */
#include "monitor/chart_data.h"

#include <algorithm>
#include <limits>

namespace zavo {

// A zero capacity is raised to one so that the modulo in at() and Add never divides by zero.
ChartData::ChartData(std::size_t capacity) : ring_(std::max<std::size_t>(capacity, 1)) {}

void ChartData::Add(const ChartSample& sample) {
    // Equal times are kept; only a strictly earlier time is dropped, which keeps the ring sorted
    // for LowerBound.
    if (count_ > 0 && sample.t < LastTime()) return;
    if (count_ < ring_.size()) {
        // While the ring is filling, the new slot lies count_ places past head_, and head_ stays 0
        // until the ring first overflows.
        ring_[(head_ + count_) % ring_.size()] = sample;
        ++count_;
    } else {
        // When the ring is full, the slot at head_ holds the oldest sample. Overwriting it and
        // advancing head_ makes the next slot the oldest: with capacity 3 and head_ 0, slot 0 is
        // written and head_ becomes 1.
        ring_[head_] = sample;
        head_ = (head_ + 1) % ring_.size();
        // Markers older than the oldest sample have nothing left to stand on.
        while (!markers_.empty() && markers_.front().t < FirstTime()) markers_.pop_front();
    }
    ++revision_;
}

void ChartData::AddMarker(ChartMarker marker) {
    // Markers are dropped oldest first once kMaxMarkers is reached, separately from the trimming
    // done in Add.
    if (markers_.size() >= kMaxMarkers) markers_.pop_front();
    markers_.push_back(std::move(marker));
    ++revision_;
}

void ChartData::Clear() {
    // The ring keeps its storage and capacity; only the indices are reset.
    head_ = 0;
    count_ = 0;
    markers_.clear();
    ++revision_;
}

// Binary search over logical indices, oldest first, which is valid because Add keeps times
// non-decreasing. For times 1, 2, 2, 5: t = 2 gives 1 and t = 6 gives 4.
std::size_t ChartData::LowerBound(double t) const {
    std::size_t lo = 0, hi = count_;
    while (lo < hi) {
        const std::size_t mid = lo + (hi - lo) / 2;
        if (at(mid).t < t)
            lo = mid + 1;
        else
            hi = mid;
    }
    return lo;
}

std::optional<ChartSample> ChartData::Nearest(double t, double maxDistance) const {
    if (empty()) return std::nullopt;
    // In sorted data only the first sample at or after t and the one before it can be nearest.
    const std::size_t i = LowerBound(t);
    std::optional<std::size_t> best;
    for (std::size_t candidate : {i, i - 1}) { // i - 1 wraps to a huge number at 0
        if (candidate >= count_) continue;
        // On a tie, the later sample is kept because it is checked first.
        if (!best || std::abs(at(candidate).t - t) < std::abs(at(*best).t - t)) best = candidate;
    }
    // A distance exactly equal to maxDistance still counts as found.
    if (!best || std::abs(at(*best).t - t) > maxDistance) return std::nullopt;
    return at(*best);
}

float SeriesValue(const ChartSample& s, ChartSeries series) {
    switch (series) {
    case ChartSeries::Lambda:
        return s.lambda;
    case ChartSeries::Afr:
        return s.afr;
    case ChartSeries::Temperature:
        return s.temperature;
    case ChartSeries::Heater:
        return s.heater;
    case ChartSeries::Out1Volts:
        return s.out1;
    case ChartSeries::Out2Volts:
        return s.out2;
    }
    // Reached only for a value outside the enum; NaN leaves a gap in the chart.
    return NAN;
}

std::vector<ColumnSpan> Decimate(const ChartData& data, ChartSeries series, double t0, double t1,
                                 int columns) {
    // The result always has max(columns, 0) entries, all invalid when the range is empty or
    // reversed.
    std::vector<ColumnSpan> out(static_cast<std::size_t>(std::max(columns, 0)));
    if (columns <= 0 || !(t1 > t0)) return out;
    const double perColumn = (t1 - t0) / columns;
    for (std::size_t i = data.LowerBound(t0); i < data.size(); ++i) {
        const ChartSample& s = data.at(i);
        if (s.t >= t1) break;
        const float v = SeriesValue(s, series);
        if (std::isnan(v)) continue;
        // The column is the sample's offset divided by the column width, truncated; the min keeps
        // a sample at the right edge in range. With t0 = 0, t1 = 10 and 5 columns, a sample at 4.9
        // s lands in column 2.
        const auto c = std::min(static_cast<std::size_t>((s.t - t0) / perColumn), out.size() - 1);
        ColumnSpan& span = out[c];
        if (!span.valid) {
            // The first value sets min, max, first and last alike; later values only widen min and
            // max and move last.
            span = {true, v, v, v, v};
        } else {
            span.min = std::min(span.min, v);
            span.max = std::max(span.max, v);
            span.last = v;
        }
    }
    return out;
}

void ChartWindow::SetSpan(double seconds) {
    span_ = std::clamp(seconds, kMinSpan, kMaxSpan);
}

void ChartWindow::Pause(const ChartData& data) {
    if (paused_) return;
    // Freezes the end the live window has at this moment, so pausing does not make the window
    // jump.
    end_ = End(data);
    paused_ = true;
}

void ChartWindow::ScrollBy(double seconds, const ChartData& data) {
    Pause(data);
    // No further back than the oldest sample at the window's left edge, no further on than the newest.
    const double earliest = data.FirstTime() + span_;
    // With less than a span of data, earliest lies past the newest sample and both bounds become
    // earliest. With first 0, last 30 and span 60, end_ is pinned at 60.
    const double latest = std::max(data.LastTime(), earliest);
    end_ = std::clamp(end_ + seconds, std::min(earliest, latest), latest);
}

double ChartWindow::End(const ChartData& data) const {
    // A paused window ignores new samples until Live() is called.
    if (paused_) return end_;
    // Live: the newest sample at the right edge; until a window's worth has come, from the first.
    return std::max(data.LastTime(), data.FirstTime() + span_);
}

ChartScale ChartScaleFor(DialView view, const BarGraphSettings& bars) {
    ChartScale scale;
    const bool afr = view == DialView::Afr;
    scale.series = afr ? ChartSeries::Afr : ChartSeries::Lambda;
    // The settings are stored as AFR x 10 or lambda x 100, so a lambda setting of 85 becomes 0.85.
    const double factor = afr ? 0.1 : 0.01;
    const auto& settings = afr ? bars.aind : bars.lind;
    for (std::size_t i = 0; i < 4; ++i) scale.edges[i] = settings[i] * factor;
    scale.min = scale.edges[0];
    scale.max = scale.edges[3];
    // A bar graph set up backwards still gets an axis to draw on.
    if (!(scale.max > scale.min)) scale.max = scale.min + 1;
    return scale;
}

ChartData ChartFromRecording(const Recording& recording) {
    // Sized to the row count so that no row of the recording is overwritten.
    ChartData chart(recording.rows.size());
    // Points into the recording's own rows, which stay in place for the whole loop, so the pointer
    // stays valid.
    const std::string* lastState = nullptr;
    for (const RecordedRow& row : recording.rows) {
        ChartSample s;
        s.t = row.time;
        // A missing lambda or AFR becomes NaN, which shows as a gap in the chart.
        s.lambda = row.lambda ? static_cast<float>(*row.lambda) : NAN;
        s.afr = row.afr ? static_cast<float>(*row.afr) : NAN;
        s.temperature = static_cast<float>(row.temperature);
        s.heater = static_cast<float>(row.heater);
        s.out1 = static_cast<float>(row.out1);
        s.out2 = static_cast<float>(row.out2);
        chart.Add(s);
        // A marker is added at the first row and then only where the state text changes.
        if (!lastState || *lastState != row.stateText) {
            // State 5 counts as a fault unless its text contains "no failure".
            const bool fault = row.state == 5 && row.stateText.find("no failure") == std::string::npos;
            // An empty text adds no marker but still becomes the text the next rows are compared
            // with.
            if (!row.stateText.empty())
                chart.AddMarker(
                    {row.time, fault ? ChartMarkerKind::Fault : ChartMarkerKind::State, row.stateText});
            lastState = &row.stateText;
        }
        if (!row.mark.empty()) {
            // "3" is a mark of the user; "3 Main cycle starts 7.6 s after connect" one of the warm-up.
            const bool warmup = row.mark.find(' ') != std::string::npos;
            chart.AddMarker({row.time, warmup ? ChartMarkerKind::Warmup : ChartMarkerKind::Mark, row.mark});
        }
    }
    return chart;
}

} // namespace zavo
