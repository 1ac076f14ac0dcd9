/*
 * Scales the last block's raw integers into the lambda, AFR and voltage the tables follow, and
 * flags whether the data is live and measured.
 */
#include "monitor/live_values.h"

#include "monitor/measuring.h"

namespace zavo {
namespace {

constexpr double kLambdaPerUnit = 0.001; // lambda x 1000
constexpr double kAfrPerUnit = 0.1;      // AFR x 10
constexpr double kVoltsPerMillivolt = 0.001;

} // namespace

MonitorLiveValues LiveValuesOf(const MonitorValues& values, bool live) {
    MonitorLiveValues out;
    // Example: a raw 1000 gives lambda 1.0.
    out.lambda = values.lambda * kLambdaPerUnit;
    out.afr = values.afr * kAfrPerUnit;
    out.u = values.upot * kVoltsPerMillivolt;
    out.noLiveData = !live;
    out.lambdaMeasured = SensorMeasuring(values);
    return out;
}

} // namespace zavo
