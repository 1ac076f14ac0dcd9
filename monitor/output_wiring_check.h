#pragma once
// The wiring check: each analogue output's voltage, as the unit reports it in the monitor block,
// taken back through the output's curve to the lambda an engine computer reading that voltage sees,
// beside the lambda the unit measured. When the two differ while the sensor measures, the engine
// computer's table, the curve or the wiring is not what the user thinks (the unit's filter and
// correction potentiometer also make them differ for a moment or by their factor).
#include <string>

#include "monitor/monitor_record.h"
#include "params/output_voltage_table.h"

namespace zavo {

struct OutputLambda {
    InverseError error = InverseError::None; // the curve cannot be read backwards: no value
    double lambda = 0.0;                     // what the output's voltage stands for
    ReadingLimit limit = ReadingLimit::Inside;
    bool compared = false;   // the sensor measures a lambda (not air): `difference` holds
    double difference = 0.0; // output's lambda - measured lambda
};

// Output `output` (0 or 1) of the block `values`, through `curve`.
OutputLambda OutputAsLambda(const OutputCurvePoints& curve, const MonitorValues& values, int output);

// For the monitor's text line: "Lambda 0.951 (+0.002)", "Lambda <=0.680", "Lambda >=2.100 (+0.400)";
// "Lambda ?" when the curve gives none. The difference only while the sensor measures.
std::string OutputLambdaText(const OutputLambda& reading);

} // namespace zavo
