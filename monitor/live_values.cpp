#include "monitor/live_values.h"

namespace zavo {
namespace {

constexpr double kLambdaPerUnit = 0.001; // lambda x 1000
constexpr double kAfrPerUnit = 0.1;      // AFR x 10
constexpr double kVoltsPerMillivolt = 0.001;

} // namespace

MonitorLiveValues LiveValuesOf(const MonitorValues& values, int linkState) {
    MonitorLiveValues live;
    live.lambda = values.lambda * kLambdaPerUnit;
    live.afr = values.afr * kAfrPerUnit;
    live.u = values.upot * kVoltsPerMillivolt;
    live.noLiveData = linkState == 0;
    return live;
}

} // namespace zavo
