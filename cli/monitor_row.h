#pragma once
// One row of zavo-cli monitor's CSV and JSON output: the wall-clock time (ISO 8601, local, with
// milliseconds and the offset from UTC), the seconds since the command started and the live values.
// Lambda, AFR and oxygen are no measurements while the controller starts or the sensor chip fails to
// identify itself (SensorMeasuring); they are then null in JSON and empty in CSV, never a fake 0.
#include <chrono>
#include <optional>
#include <string>
#include <vector>

#include "monitor/monitor_record.h"

namespace zavo::cli {

struct MonitorCell {
    const char* name;
    std::optional<std::string> value; // nullopt: not valid in the controller's state
    bool text = false;                // a JSON string rather than a number
};

struct MonitorRowInput {
    std::chrono::system_clock::time_point now;
    std::chrono::milliseconds sinceStart{0};
    std::string stateText;      // the controller-state line as shown
    std::string comparisonText; // the settings comparison line as shown
};

std::vector<MonitorCell> MonitorRow(const MonitorValues& values, const MonitorRowInput& input);

std::string MonitorCsvHeader();
std::string MonitorCsvLine(const std::vector<MonitorCell>& row);
std::string MonitorJsonLine(const std::vector<MonitorCell>& row);

// "2026-12-13T11:40:01.123+01:00" in the process's time zone.
std::string IsoLocalTime(std::chrono::system_clock::time_point when);

} // namespace zavo::cli
