#pragma once
// What the monitor hands to the indicator dial on every tick: the scale of the chosen view (lambda or
// AFR) from the bar-graph settings, the smoothed live value, the three coloured bands and whether a
// unit is there to show.
#include <array>
#include <cstdint>

#include "monitor/dial_geometry.h"
#include "monitor/dial_smoothing.h"
#include "monitor/monitor_record.h"

namespace zavo {

// The bar-graph settings of the parameter image: beginning, 1/3 mark, 2/3 mark, ending.
struct BarGraphSettings {
    std::array<uint16_t, 4> lind{}; // lambda x 100
    std::array<uint16_t, 4> aind{}; // AFR x 10
};

// The item index of the "Indicator view as" radio group.
enum class DialView { Lambda = 0, Afr = 1 };
DialView DialViewFromIndex(int itemIndex); // item 1 is AFR, anything else lambda

inline constexpr double kLambdaBarScale = 0.01; // LindSet is lambda x 100
inline constexpr double kAfrBarScale = 0.1;     // AindSet is AFR x 10
inline constexpr double kLambdaValueFactor = 0.001;
inline constexpr double kAfrValueFactor = 0.1;

class DialFeed {
  public:
    // The dial's input for this tick. `live`: a unit is connected and its values are fresh
    // (Session::MonitorLive); otherwise the dial is grey and shows the last value it had. While the
    // sensor does not measure (SensorMeasuring) the needle is parked, grey, at its rest below the
    // scale's start, and its filter starts afresh, so the first reading is shown at once instead of
    // the needle sweeping up from the rest. Each view keeps its own filter, so switching views does not
    // drag the needle from one scale to the other.
    DialInput Next(DialView view, const BarGraphSettings& bars, const MonitorValues& values, bool live);

    const DialSmoothing& Smoothing(DialView view) const { return smoothing_[Index(view)]; }

  private:
    static std::size_t Index(DialView view) { return view == DialView::Afr ? 1 : 0; }
    std::array<DialSmoothing, 2> smoothing_{};
};

} // namespace zavo
