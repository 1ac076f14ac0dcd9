#pragma once
// What the parameter page warns of on an output, decided from the image: an output that works in AFR
// while the fuel is not petrol (engine computers and loggers commonly take AFR on the petrol scale),
// a curve whose voltage does not rise or fall throughout (the engine computer cannot tell the lambdas
// of one voltage apart, and no voltage table can be made), and a curve that spans less than 1 V (the
// engine computer cannot resolve lambda finely over it).
#include <cstdint>
#include <vector>

#include "params/param_image.h"

namespace zavo {

enum class OutputWarningKind : uint8_t { AfrOnOtherFuel, NotMonotonic, NarrowSpan };

struct OutputWarning {
    OutputWarningKind kind = OutputWarningKind::NarrowSpan;
    int detail = 0; // AfrOnOtherFuel: AfrCoef; NotMonotonic: the point (0-based) where it turns;
                    // NarrowSpan: the span in millivolts
    friend bool operator==(const OutputWarning&, const OutputWarning&) = default;
};

// The warnings of output `output` (0 or 1), in the order of OutputWarningKind. "Not petrol" means the
// ratio the unit uses differs from petrol's 14.70 (an "Option" fuel at 14.70 is petrol to the unit).
std::vector<OutputWarning> OutputWarningsOf(const ParamImage& image, int output);

} // namespace zavo
