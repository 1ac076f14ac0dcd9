#pragma once
// The live quantities the parameter page's table controls follow on every tick: lambda, AFR and the
// correction potentiometer's voltage, from the values of the last monitor block.
#include "monitor/monitor_record.h"

namespace zavo {

struct MonitorLiveValues {
    double lambda = 0.0;         // lambda
    double afr = 0.0;            // AFR
    double u = 0.0;              // volts
    bool noLiveData = true;      // no live values (Session::MonitorLive): the tables drop their live markers
    bool lambdaMeasured = false; // lambda and AFR are measurements (SensorMeasuring), not placeholders
};

MonitorLiveValues LiveValuesOf(const MonitorValues& values, bool live);

} // namespace zavo
