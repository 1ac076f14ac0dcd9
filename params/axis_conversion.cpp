#include "params/axis_conversion.h"

#include <algorithm>
#include <cmath>

#include "params/param_fields.h"

namespace zavo {

namespace {

// Each step is stored in a double of its own: the rule rounds every product to double, and a fused
// multiply-add would skip that rounding (1.000 lambda at 14.70 would give 148 instead of 147).
double Rounded(double value) {
    volatile double stored = value;
    return stored;
}

uint16_t HeldInWord(double value) {
    if (!(value > 0.0)) return 0; // also NaN
    if (value >= 65535.0) return 0xFFFF;
    return static_cast<uint16_t>(value); // truncation toward zero
}

double Coefficient(uint16_t afrCoef) {
    return Rounded(afrCoef * 0.01);
}

} // namespace

std::optional<uint16_t> FuelCoefficient(int fuelType) {
    if (fuelType <= kFuelOption || fuelType >= static_cast<int>(kFuelStoichTable.size())) return std::nullopt;
    return static_cast<uint16_t>(kFuelStoichTable[static_cast<std::size_t>(fuelType)] * 100);
}

uint16_t LambdaPointToAfr(uint16_t lambdaX1000, uint16_t afrCoef) {
    const double lambda = Rounded(lambdaX1000 * 0.001);
    const double afr = Rounded(Coefficient(afrCoef) * lambda);
    return HeldInWord(std::ceil(Rounded(afr * 10)));
}

uint16_t AfrPointToLambda(uint16_t afrX10, uint16_t afrCoef) {
    const double afr = Rounded(afrX10 * 0.1);
    const double lambda = Rounded(afr / std::max(Coefficient(afrCoef), 0.001));
    return HeldInWord(Rounded(lambda * 1000));
}

void ConvertOutputAxis(ParamImage& image, int output, uint8_t fromMode, uint8_t toMode) {
    // Only mode 1 is AFR; the page and the normaliser take any other mode byte for lambda.
    const bool fromAfr = fromMode == kOutModeAfr;
    const bool toAfr = toMode == kOutModeAfr;
    if (fromAfr == toAfr) return;
    const uint16_t coefficient = FieldValue(image, FieldId::AfrCoef);
    const FieldId axis = OutAxisField(output);
    for (int j = 0; j < kOutputPoints; ++j) {
        const uint16_t value = FieldValue(image, axis, j);
        SetFieldValue(image, axis, j,
                      toAfr ? LambdaPointToAfr(value, coefficient) : AfrPointToLambda(value, coefficient));
    }
}

} // namespace zavo
