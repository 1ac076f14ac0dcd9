/*
 * Reads an output's curve from the image, judges whether it can be inverted, and turns voltages
 * back into lambda and AFR. CurveError gates every inversion, so Invert and SetValues only ever
 * run on a strictly rising axis, a strictly monotonic voltage and a ratio within 2.00 to 30.00.
 */
#include "params/output_voltage_table.h"

#include <algorithm>

#include "params/unit_curve_rule.h"

namespace zavo {

namespace {

bool RatioUsable(int afrCoef) {
    // Both ends are inclusive: 200 and 3000 pass, while 199 fails.
    return afrCoef >= kMinUsableAfrCoef && afrCoef <= kMaxUsableAfrCoef;
}

InverseError CurveError(const OutputCurvePoints& curve) {
    const CurveShape shape = ShapeOf(curve);
    // The checks run in this order, so a curve with both a turning voltage and a bad ratio reports
    // NotMonotonic.
    if (!shape.axisIncreasing) return InverseError::AxisNotIncreasing;
    if (shape.direction == CurveDirection::Turning) return InverseError::NotMonotonic;
    if (!RatioUsable(curve.afrCoef)) return InverseError::RatioOutOfRange;
    return InverseError::None;
}

// Lambda and AFR of an input in the curve's axis units (lambda x 1000 or AFR x 10).
void SetValues(const OutputCurvePoints& curve, double axisValue, double& lambda, double& afr) {
    const double ratio = curve.afrCoef * 0.01;
    if (curve.afrAxis) {
        afr = axisValue * 0.1;
        // The ratio needs no guard here, because CurveError has already kept it at 2.00 or above.
        lambda = afr / ratio;
    } else {
        lambda = axisValue * 0.001;
        afr = lambda * ratio;
    }
}

// The reading of an invertible curve (CurveError gave None).
OutputReading Invert(const OutputCurvePoints& curve, double millivolts) {
    const auto& v = curve.millivolts;
    const auto& a = curve.axis;
    // Orient so that the voltage rises with `sign`: a falling curve is read with negated voltages.
    const double sign = v[kOutputPoints - 1] > v[0] ? 1.0 : -1.0;
    const double x = sign * millivolts;
    OutputReading r;
    double axisValue = 0.0;
    if (x <= sign * v[0]) {
        axisValue = a[0];
        r.limit = ReadingLimit::AtFirstPoint;
    } else if (x >= sign * v[kOutputPoints - 1]) {
        axisValue = a[kOutputPoints - 1];
        r.limit = ReadingLimit::AtLastPoint;
    } else {
        for (int j = 1; j < kOutputPoints; ++j) {
            const double hi = sign * v[static_cast<std::size_t>(j)];
            // Moves on to the first point whose oriented voltage is at least x, and strict
            // monotony keeps hi - lo nonzero. For example, points at 500 and 1500 mV with axis
            // values 700 and 900 read 1000 mV as 800.
            if (x > hi) continue;
            const double lo = sign * v[static_cast<std::size_t>(j - 1)];
            const double a0 = a[static_cast<std::size_t>(j - 1)];
            const double a1 = a[static_cast<std::size_t>(j)];
            axisValue = a0 + (x - lo) * (a1 - a0) / (hi - lo);
            break;
        }
    }
    SetValues(curve, axisValue, r.lambda, r.afr);
    return r;
}

} // namespace

OutputCurvePoints OutputCurveOf(const ParamImage& image, int output) {
    OutputCurvePoints c;
    for (int j = 0; j < kOutputPoints; ++j) {
        c.axis[static_cast<std::size_t>(j)] = FieldValue(image, OutAxisField(output), j);
        c.millivolts[static_cast<std::size_t>(j)] = FieldValue(image, OutVoltField(output), j);
    }
    c.afrAxis = FieldValue(image, FieldId::OutMode, output) == kOutModeAfr;
    c.afrCoef = FieldValue(image, FieldId::AfrCoef);
    return c;
}

int OutputMillivoltsAt(const OutputCurvePoints& curve, int lambda1000) {
    const int x = curve.afrAxis ? AfrTimes10(lambda1000, curve.afrCoef) : lambda1000;
    return InterpolateCurve(curve.axis.data(), curve.millivolts.data(), kOutputPoints, x);
}

CurveShape ShapeOf(const OutputCurvePoints& curve) {
    CurveShape s;
    const auto& v = curve.millivolts;
    s.lowMv = s.highMv = v[0];
    int way = 0; // +1 rising, -1 falling, 0 not yet known
    for (int j = 1; j < kOutputPoints; ++j) {
        const auto at = static_cast<std::size_t>(j);
        if (curve.axis[at] <= curve.axis[at - 1]) s.axisIncreasing = false;
        s.lowMv = std::min(s.lowMv, v[at]);
        s.highMv = std::max(s.highMv, v[at]);
        const int step = v[at] > v[at - 1] ? 1 : v[at] < v[at - 1] ? -1 : 0;
        // Once a turn is found, only the axis check and the low and high voltages go on being
        // updated; the direction stops changing.
        if (s.turnPoint >= 0) continue;
        // A level step or a reversal marks the turn: [1000, 2000, 2000, ...] turns at 2, and
        // all-equal voltages turn at 1.
        if (step == 0 || (way != 0 && step != way)) {
            s.turnPoint = j;
            continue;
        }
        way = step;
    }
    // The result is Falling only when every step fell, because any level or reversed step sets
    // turnPoint first.
    s.direction = s.turnPoint >= 0 ? CurveDirection::Turning
                  : way > 0        ? CurveDirection::Rising
                                   : CurveDirection::Falling;
    return s;
}

OutputReading ReadOutput(const OutputCurvePoints& curve, double millivolts) {
    if (const InverseError e = CurveError(curve); e != InverseError::None) return OutputReading{e};
    return Invert(curve, millivolts);
}

VoltageTable SteppedVoltageTable(const OutputCurvePoints& curve, int stepMv) {
    VoltageTable t;
    t.error = CurveError(curve);
    // The step is judged only on a curve that is otherwise invertible, so a curve error takes
    // precedence over a bad step.
    if (t.error == InverseError::None && (stepMv < kMinTableStepMv || stepMv > kMaxTableStepMv))
        t.error = InverseError::StepOutOfRange;
    if (t.error != InverseError::None) return t;
    // A step of 100 gives 51 rows from 0 to 5000, while a step of 3000 gives only the rows 0 and
    // 3000.
    for (int mv = 0; mv <= kOutputFullScaleMv; mv += stepMv) {
        const OutputReading r = Invert(curve, mv);
        t.rows.push_back({mv, r.lambda, r.afr});
    }
    return t;
}

VoltageTable BreakPointTable(const OutputCurvePoints& curve) {
    VoltageTable t;
    t.error = CurveError(curve);
    if (t.error != InverseError::None) return t;
    // Example: voltages falling from 4000 down to 1000 are listed from point 6 back to point 1, so
    // the first row holds 1000 mV.
    const bool falling = curve.millivolts[kOutputPoints - 1] < curve.millivolts[0];
    for (int k = 0; k < kOutputPoints; ++k) {
        const auto j = static_cast<std::size_t>(falling ? kOutputPoints - 1 - k : k);
        VoltageRow row{curve.millivolts[j], 0.0, 0.0};
        SetValues(curve, curve.axis[j], row.lambda, row.afr);
        t.rows.push_back(row);
    }
    return t;
}

} // namespace zavo
