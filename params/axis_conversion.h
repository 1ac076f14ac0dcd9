#pragma once
// The stoichiometric air-fuel ratio of each fuel, and the conversion of an output's input axis when the
// output is switched between lambda and AFR: the unit keeps the curve's points, so the tool turns
// lambda x 1000 into AFR x 10 and back with the coefficient AfrCoef (the ratio x 100).
#include <array>
#include <cstdint>
#include <optional>

#include "params/param_image.h"

namespace zavo {

// FuelStoichTable, by FuelType: 0 "Option" has none (the coefficient is edited freely), 1 petrol,
// 2 LPG, 3 methanol, 4 diesel.
inline constexpr std::array<double, 5> kFuelStoichTable = {0.0, 14.705, 15.5, 6.4, 14.5};
inline constexpr int kFuelOption = 0;

// The AfrCoef a fuel sets: the truncated ratio x 100 (1470, 1550, 640, 1450); none for "Option" and
// for a FuelType outside the table.
std::optional<uint16_t> FuelCoefficient(int fuelType);

// One axis point from lambda x 1000 to AFR x 10: ceil(c x (v x 0.001) x 10) with c = AfrCoef x 0.01,
// every product rounded to double before the ceiling (1.000 lambda at 14.70 gives 147). A result beyond
// the word is held at 0xFFFF (the normaliser then brings it into the axis range).
uint16_t LambdaPointToAfr(uint16_t lambdaX1000, uint16_t afrCoef);
// One axis point from AFR x 10 to lambda x 1000: trunc(((v x 0.1) / max(c, 0.001)) x 1000), the
// quotient rounded to double (14.7 AFR at 14.70 gives 1000). Held at 0xFFFF likewise.
uint16_t AfrPointToLambda(uint16_t afrX10, uint16_t afrCoef);

// Converts the six OutAxis points of `output` from `fromMode` to `toMode` (kOutModeLambda/kOutModeAfr)
// with the image's AfrCoef. Only mode 1 is AFR (any other byte counts as lambda); nothing happens when
// both are the same unit.
void ConvertOutputAxis(ParamImage& image, int output, uint8_t fromMode, uint8_t toMode);

} // namespace zavo
