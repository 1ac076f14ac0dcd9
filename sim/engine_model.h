#pragma once
// What the unit measures on a running engine: the sensor chip is reset, the heater warms the sensor
// up, the chip is initialised, the main cycle starts, and from then on lambda moves around 1.0 with
// the engine while the heater holds the sensor at its working temperature. Time advances in fixed
// steps, so a run depends only on the seed and the elapsed time.
#include <cstdint>

#include "sim/sim_noise.h"

namespace zavo {

// Controller states as the unit reports them.
enum SimState : int {
    kStateResetChip = 1,  // reset of the sensor chip
    kStateWarmingUp = 2,  // heater at full power until the sensor is hot
    kStateInitChip = 3,   // sensor chip initialised
    kStateMainStarts = 4, // main cycle starts
    kStateRunning = 5,    // measuring; the chip's diagnosis is reported
};

class EngineModel {
  public:
    static constexpr uint32_t kStepMs = 10;
    static constexpr uint32_t kResetChipMs = 500;
    static constexpr uint32_t kInitChipMs = 300;
    static constexpr uint32_t kMainStartsMs = 500;
    static constexpr int kAmbientC = 25;
    static constexpr int kSensorReadyC = 740;   // warm-up ends here
    static constexpr int kSensorWorkingC = 780; // the heater regulates to this
    static constexpr int kBatteryMv = 13800;
    static constexpr int kPotentiometerMv = 2500;

    explicit EngineModel(uint32_t seed);

    // The controller restarts: the chip is reset again; the sensor keeps its heat.
    void Restart();
    // Advances by whole steps; the remainder is kept for the next call.
    void Advance(uint32_t ms);

    int state() const { return state_; }
    bool measuring() const { return state_ == kStateRunning; }
    int temperature() const { return temperatureShown_; }
    int glow() const { return glow_; }             // heater power in percent
    int lambda1000() const { return lambda1000_; } // lambda x 1000 (0 until measuring)
    int batteryMv() const { return batteryMv_; }
    int potentiometerMv() const { return potentiometerMv_; }
    uint32_t sinceRestartMs() const { return sinceRestartMs_; }
    uint32_t uptimeMs() const { return uptimeMs_; }

  private:
    void Step();
    void EnterState(int state);

    SimNoise noise_;
    int state_ = kStateResetChip;
    uint32_t inStateMs_ = 0;
    uint32_t sinceRestartMs_ = 0;
    uint32_t uptimeMs_ = 0;
    uint32_t pendingMs_ = 0;
    double temperature_ = kAmbientC;
    double heaterDuty_ = 0; // 0..100
    double exhaust_ = kAmbientC;
    int temperatureShown_ = kAmbientC;
    int glow_ = 0;
    int lambda1000_ = 0;
    int batteryMv_ = kBatteryMv;
    int potentiometerMv_ = kPotentiometerMv;
};

} // namespace zavo
