#pragma once
// What an engine computer or data logger that reads one of the unit's analogue outputs must know: the
// output's six-point curve taken the other way round, from the voltage to lambda and to AFR. The unit
// interpolates the curve from lambda (or AFR) to millivolts and holds the ends outside it
// (params/unit_curve_rule.h); here that rule is inverted, point by point and in voltage steps.
//
// A curve is only invertible when its voltage rises (or falls) strictly from point to point: where it
// turns or stays level, one voltage stands for several lambdas, and a table would hand the engine
// computer one of them silently. Such a curve gets no table, only the reason (see InverseError).
#include <array>
#include <cstdint>
#include <vector>

#include "params/param_fields.h"
#include "params/param_image.h"

namespace zavo {

inline constexpr int kOutputFullScaleMv = 5000;   // the outputs reach 0..5 V
inline constexpr int kMinResolvableSpanMv = 1000; // below 1 V the engine computer resolves lambda poorly
inline constexpr int kDefaultTableStepMv = 100;   // 0.1 V steps
inline constexpr int kMinTableStepMv = 10;        // at most 501 rows
inline constexpr int kMaxTableStepMv = kOutputFullScaleMv;
inline constexpr int kMinUsableAfrCoef = 200; // the page's range of the ratio x 100
inline constexpr int kMaxUsableAfrCoef = 3000;
inline constexpr int kPetrolAfrCoef = 1470; // petrol's ratio as the fuel list sets it

// One output's curve as the unit holds it.
struct OutputCurvePoints {
    std::array<int, kOutputPoints> axis{};       // lambda x 1000, or AFR x 10 when afrAxis
    std::array<int, kOutputPoints> millivolts{}; // the output voltage at each point
    bool afrAxis = false;                        // OutMode 1
    int afrCoef = 0;                             // the stoichiometric ratio x 100 the unit uses
    bool operator==(const OutputCurvePoints&) const = default;
};
OutputCurvePoints OutputCurveOf(const ParamImage& image, int output);

// The voltage the unit puts out for lambda x 1000 (its own rule, including the AFR truncation).
int OutputMillivoltsAt(const OutputCurvePoints& curve, int lambda1000);

enum class CurveDirection : uint8_t { Rising, Falling, Turning };
struct CurveShape {
    CurveDirection direction = CurveDirection::Turning;
    int turnPoint = -1; // Turning: the first point (1..5) at which the voltage stops going one way
    int lowMv = 0;      // the lowest and highest voltage of the six points
    int highMv = 0;
    bool axisIncreasing = true; // the input points rise strictly (a normalised image always does)
    int spanMv() const { return highMv - lowMv; }
};
CurveShape ShapeOf(const OutputCurvePoints& curve);

// Why a curve cannot be read backwards.
enum class InverseError : uint8_t {
    None,
    AxisNotIncreasing, // the input points do not rise (only a raw image can hold that)
    NotMonotonic,      // the voltage turns or stays level between two points
    RatioOutOfRange,   // AfrCoef outside 2.00..30.00: lambda and AFR cannot be told from each other
    StepOutOfRange,    // a table step outside 0.01..5 V
};

// Where a reading lies on the curve: inside it, or at one of its ends, where the unit holds the
// voltage for every input beyond the end point (the reading is then a bound: lambda <= or >= it).
enum class ReadingLimit : uint8_t { Inside, AtFirstPoint, AtLastPoint };

struct OutputReading {
    InverseError error = InverseError::None;
    double lambda = 0.0;
    double afr = 0.0; // at the curve's ratio
    ReadingLimit limit = ReadingLimit::Inside;
};
// The lambda and AFR an output voltage stands for.
OutputReading ReadOutput(const OutputCurvePoints& curve, double millivolts);

struct VoltageRow {
    int millivolts = 0;
    double lambda = 0.0;
    double afr = 0.0;
};
struct VoltageTable {
    InverseError error = InverseError::None;
    std::vector<VoltageRow> rows; // voltage rising; empty on an error
};
// Rows at 0, step, 2 x step, ... up to 5 V (the last row is the last whole step within 5 V); voltages
// beyond the curve's ends give the end points' values, as the unit holds them.
VoltageTable SteppedVoltageTable(const OutputCurvePoints& curve, int stepMv);
// The six points themselves, in rising voltage (a falling curve's points in reverse order).
VoltageTable BreakPointTable(const OutputCurvePoints& curve);

} // namespace zavo
