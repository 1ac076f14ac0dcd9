/*
 * Turns an analogue output's reported count back into the lambda its curve stands for. While the
 * sensor measures a real lambda, it also sets that value beside the measured one. OutputLambdaText
 * then formats the resulting OutputLambda for the monitor's text line.
 */
#include "monitor/output_wiring_check.h"

#include <cstdio>

#include "monitor/measuring.h"

namespace zavo {

namespace {

constexpr double kOutputUnitMv = 0.5; // MonOut1/MonOut2 count half millivolts
constexpr int kAirLambda1000 = 10000; // the unit's "air": no lambda to compare with

} // namespace

OutputLambda OutputAsLambda(const OutputCurvePoints& curve, const MonitorValues& values, int output) {
    // Output 0 picks Out1 and any other value picks Out2. A count of 2000 becomes 1000 mV.
    const double millivolts = (output == 0 ? values.out1 : values.out2) * kOutputUnitMv;
    const OutputReading r = ReadOutput(curve, millivolts);
    OutputLambda o;
    o.error = r.error;
    if (r.error != InverseError::None) return o;
    o.lambda = r.lambda;
    o.limit = r.limit;
    o.compared = SensorMeasuring(values) && values.lambda < kAirLambda1000;
    // values.lambda is in thousandths, so a curve lambda of 0.953 and a measured 951 give a
    // difference of +0.002.
    if (o.compared) o.difference = r.lambda - values.lambda * 0.001;
    return o;
}

std::string OutputLambdaText(const OutputLambda& reading) {
    if (reading.error != InverseError::None) return "Lambda ?";
    const char* bound = reading.limit == ReadingLimit::AtFirstPoint  ? "<="
                        : reading.limit == ReadingLimit::AtLastPoint ? ">="
                                                                     : "";
    char text[64];
    if (reading.compared)
        std::snprintf(text, sizeof text, "Lambda %s%.3f (%+.3f)", bound, reading.lambda, reading.difference);
    else
        std::snprintf(text, sizeof text, "Lambda %s%.3f", bound, reading.lambda);
    return text;
}

} // namespace zavo
