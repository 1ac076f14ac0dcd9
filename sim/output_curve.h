#pragma once
// The unit's two analogue outputs: each follows its six-point curve over lambda or AFR, is corrected
// by the potentiometer when the settings say so, and passes a first-order filter. Before the sensor
// measures, each output holds its initial voltage.
#include <array>
#include <cstdint>

#include "params/unit_curve_rule.h"
#include "sim/unit_image.h"

namespace zavo {

inline constexpr int kSimOutputMaxMv = 5000;

// The curve rule itself (InterpolateCurve, AfrTimes10) is params/unit_curve_rule.h: the tool's voltage
// tables invert the same rule.

// Output voltages and the lambda correction the unit computes from its memory and the measurement.
class OutputStage {
  public:
    // Recomputes both outputs for `elapsedMs` since the last call.
    void Update(const UnitImage& memory, bool measuring, int lambda1000, int potentiometerMv,
                uint32_t elapsedMs);
    // Resets the filters to the initial voltages (the unit restarts).
    void Reset(const UnitImage& memory);

    int outputMv(int output) const {
        return static_cast<int>(filtered_[static_cast<std::size_t>(output)] + 0.5);
    }
    int correctionPercent() const { return correctionPercent_; }

  private:
    std::array<double, unit_field::kSimOutputs> filtered_{};
    int correctionPercent_ = 100;
};

// The correction in percent the potentiometer voltage selects from the correction table.
int CorrectionPercent(const UnitImage& memory, int potentiometerMv);

} // namespace zavo
