#pragma once
// What the chart draws, without any drawing: the samples of lambda, AFR, sensor temperature and
// heater power in time order (a ring for the live values, the whole file for a recording), markers
// for controller-state changes, faults, marks and warm-up events, the time window shown (live or
// paused, 10 s to 10 min) and the reduction of many samples to one min/max span per pixel column.
#include <array>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <deque>
#include <optional>
#include <string>
#include <vector>

#include "monitor/dial_feed.h"
#include "monitor/monitor_record.h"
#include "monitor/recording_csv.h"

namespace zavo {

// A value not measured (the sensor warming up) is NaN: the chart leaves a gap there.
struct ChartSample {
    double t = 0; // s
    float lambda = NAN;
    float afr = NAN;
    float temperature = NAN; // deg C
    float heater = NAN;      // %
    float out1 = NAN;        // V on the analogue outputs (for the wiring check's traces)
    float out2 = NAN;
};

enum class ChartMarkerKind { State, Fault, Mark, Warmup };

struct ChartMarker {
    double t = 0;
    ChartMarkerKind kind = ChartMarkerKind::State;
    std::string text; // English
};

enum class ChartSeries { Lambda, Afr, Temperature, Heater, Out1Volts, Out2Volts };

class ChartData {
  public:
    static constexpr std::size_t kMaxMarkers = 2000;

    // Keeps the newest `capacity` samples (at least 1).
    explicit ChartData(std::size_t capacity);

    // Samples come in time order; one older than the newest is dropped (time never runs back).
    void Add(const ChartSample& sample);
    void AddMarker(ChartMarker marker);
    void Clear();

    std::size_t size() const { return count_; }
    std::size_t capacity() const { return ring_.size(); }
    bool empty() const { return count_ == 0; }
    // Oldest first.
    const ChartSample& at(std::size_t i) const { return ring_[(head_ + i) % ring_.size()]; }
    double FirstTime() const { return empty() ? 0.0 : at(0).t; }
    double LastTime() const { return empty() ? 0.0 : at(count_ - 1).t; }
    // Index of the first sample at or after `t` (size() when none).
    std::size_t LowerBound(double t) const;
    // The sample nearest to `t`, if one lies within `maxDistance` seconds.
    std::optional<ChartSample> Nearest(double t, double maxDistance) const;
    const std::deque<ChartMarker>& markers() const { return markers_; }
    // Grows with every change; the chart redraws only when it moved.
    uint64_t revision() const { return revision_; }

  private:
    std::vector<ChartSample> ring_;
    std::size_t head_ = 0;
    std::size_t count_ = 0;
    std::deque<ChartMarker> markers_;
    uint64_t revision_ = 0;
};

float SeriesValue(const ChartSample& sample, ChartSeries series);

// One pixel column of a series: the smallest and largest value in it (a one-block spike stays in the
// picture however many samples share the column), and the first and last for joining the columns.
struct ColumnSpan {
    bool valid = false; // no measured value in this column
    float min = 0, max = 0, first = 0, last = 0;
};

// The samples of [t0, t1) spread over `columns` columns.
std::vector<ColumnSpan> Decimate(const ChartData& data, ChartSeries series, double t0, double t1,
                                 int columns);

// The time window: following the newest sample (live) or held where the user paused or scrolled.
class ChartWindow {
  public:
    static constexpr double kMinSpan = 10;
    static constexpr double kMaxSpan = 600;
    static constexpr double kDefaultSpan = 60;

    double span() const { return span_; }
    void SetSpan(double seconds); // held within 10 s .. 10 min
    bool paused() const { return paused_; }
    // Holds the window where it is now.
    void Pause(const ChartData& data);
    // Follows the newest sample again.
    void Live() { paused_ = false; }
    // Moves the window by `seconds` (negative: back in time); pauses. Held within the data.
    void ScrollBy(double seconds, const ChartData& data);
    // The window shown: [start, end).
    double End(const ChartData& data) const;
    double Start(const ChartData& data) const { return End(data) - span_; }

  private:
    double span_ = kDefaultSpan;
    bool paused_ = false;
    double end_ = 0;
};

// The main axis of the chart: lambda or AFR (as the dial's "Indicator view as"), from the bar graph's
// beginning to its ending, with the three coloured ranges between its four settings.
struct ChartScale {
    ChartSeries series = ChartSeries::Lambda;
    double min = 0, max = 1;
    std::array<double, 4> edges{}; // beginning, 1/3, 2/3, ending
};
ChartScale ChartScaleFor(DialView view, const BarGraphSettings& bars);

// The chart of a recording: every row a sample, the controller-state changes, faults and marks as
// markers.
ChartData ChartFromRecording(const Recording& recording);

} // namespace zavo
