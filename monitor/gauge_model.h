#pragma once
// The bar gauges of the monitor (minimum, maximum, progress, fore colour) and the colour rules that
// choose their colour from the live value.
#include <array>
#include <cstdint>

#include "monitor/colour.h"

namespace zavo {

inline constexpr int kTemperatureGaugeMax = 1000; // deg C
inline constexpr int kWarmTemperature = 700;      // aqua from here
inline constexpr int kHotTemperature = 850;       // red from here
inline constexpr int kHeaterGaugeMax = 100;       // percent

struct GaugeModel {
    int minimum = 0;
    int maximum = 100;
    int progress = 0;
    Colour colour = kBlack;

    friend bool operator==(const GaugeModel&, const GaugeModel&) = default;
};

// How much of the gauge is filled, 0..1: progress is held within the gauge, and a gauge whose
// maximum is not above its minimum is full once progress reaches the maximum, else empty.
double GaugeFill(const GaugeModel& gauge);

// The filled part of a bar `length` pixels long, as the gauge control draws it: progress held within
// minimum..maximum, rounded down to whole pixels; nothing when the range is empty. The control repaints
// only when this (or its colour) changes: most new values move the bar by less than a pixel.
int GaugeFilledPixels(int minimum, int maximum, int progress, int length);

// Blue below the 1/3 mark, dark green below the 2/3 mark, fuchsia from there (marks of a bar-graph
// setting: beginning, 1/3, 2/3, ending).
Colour BarColour(int value, const std::array<uint16_t, 4>& marks);

// Yellow below 700 deg C, aqua below 850, red from there.
Colour TemperatureColour(int celsius);

} // namespace zavo
