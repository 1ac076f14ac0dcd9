/*
 * Reads one output's curve from the image and takes its shape. It then adds a warning for each of
 * three cases, in this order: AFR on a coefficient other than petrol's, a curve that turns, and a
 * span under the resolvable minimum.
 */
#include "params/output_warnings.h"

#include "params/output_voltage_table.h"

namespace zavo {

std::vector<OutputWarning> OutputWarningsOf(const ParamImage& image, int output) {
    const OutputCurvePoints curve = OutputCurveOf(image, output);
    const CurveShape shape = ShapeOf(curve);
    std::vector<OutputWarning> warnings;
    if (curve.afrAxis && curve.afrCoef != kPetrolAfrCoef)
        warnings.push_back({OutputWarningKind::AfrOnOtherFuel, curve.afrCoef});
    if (shape.direction == CurveDirection::Turning)
        warnings.push_back({OutputWarningKind::NotMonotonic, shape.turnPoint});
    if (shape.spanMv() < kMinResolvableSpanMv)
        warnings.push_back({OutputWarningKind::NarrowSpan, shape.spanMv()});
    return warnings;
}

} // namespace zavo
