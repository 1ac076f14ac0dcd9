#include "sim/engine_model.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace zavo {

namespace {

constexpr double kExhaustHotC = 400;         // exhaust gas of an engine at working temperature
constexpr double kExhaustTauMs = 20000;      // how fast the exhaust warms up
constexpr double kSensorTauMs = 4000;        // thermal time constant of the sensor tip
constexpr double kHeaterGainCPerPercent = 8; // sensor temperature over exhaust per percent of heater
constexpr double kRegulatorP = 0.5;          // percent per degree
constexpr double kRegulatorI = 0.0005;       // percent per degree and millisecond
constexpr double kSlowSwingMs = 7000;        // the engine's load changes
constexpr double kSlowSwing = 40;            // lambda x 1000
constexpr double kFastSwingMs = 1300;        // the mixture controller hunting around stoichiometric
constexpr double kFastSwing = 15;
constexpr double kColdEnrichment = 60; // rich right after the start, fading away
constexpr double kColdEnrichmentTauMs = 5000;
constexpr int kLambdaNoise = 4;
constexpr int kTemperatureNoise = 2;
constexpr int kBatteryNoise = 30;
constexpr int kPotentiometerNoise = 3;

} // namespace

EngineModel::EngineModel(uint32_t seed) : noise_(seed) {}

void EngineModel::Restart() {
    sinceRestartMs_ = 0;
    pendingMs_ = 0;
    EnterState(kStateResetChip);
}

void EngineModel::EnterState(int state) {
    state_ = state;
    inStateMs_ = 0;
    if (state == kStateResetChip) heaterDuty_ = 0;
    if (state == kStateWarmingUp) heaterDuty_ = 100;
    if (state == kStateInitChip) {
        // Start the regulator at the power that holds the working temperature, so it does not overshoot.
        heaterDuty_ = std::clamp((kSensorWorkingC - exhaust_) / kHeaterGainCPerPercent, 0.0, 100.0);
    }
}

void EngineModel::Advance(uint32_t ms) {
    pendingMs_ += ms;
    while (pendingMs_ >= kStepMs) {
        pendingMs_ -= kStepMs;
        Step();
    }
}

void EngineModel::Step() {
    constexpr double dt = kStepMs;
    uptimeMs_ += kStepMs;
    sinceRestartMs_ += kStepMs;
    inStateMs_ += kStepMs;

    exhaust_ += (kExhaustHotC - exhaust_) * dt / kExhaustTauMs;
    switch (state_) {
    case kStateResetChip:
        heaterDuty_ = 0;
        if (inStateMs_ >= kResetChipMs) EnterState(kStateWarmingUp);
        break;
    case kStateWarmingUp:
        heaterDuty_ = 100;
        if (temperature_ >= kSensorReadyC) EnterState(kStateInitChip);
        break;
    default: {
        const double error = kSensorWorkingC - temperature_;
        heaterDuty_ = std::clamp(heaterDuty_ + kRegulatorI * error * dt, 0.0, 100.0);
        if (state_ == kStateInitChip && inStateMs_ >= kInitChipMs) EnterState(kStateMainStarts);
        if (state_ == kStateMainStarts && inStateMs_ >= kMainStartsMs) EnterState(kStateRunning);
        break;
    }
    }
    const double drive =
        state_ >= kStateInitChip
            ? std::clamp(heaterDuty_ + kRegulatorP * (kSensorWorkingC - temperature_), 0.0, 100.0)
            : heaterDuty_;
    const double equilibrium = exhaust_ + drive * kHeaterGainCPerPercent;
    temperature_ += (equilibrium - temperature_) * dt / kSensorTauMs;

    glow_ = drive > 0 ? std::clamp(static_cast<int>(std::lround(drive)) + noise_.Around(1), 0, 100) : 0;
    temperatureShown_ = static_cast<int>(std::lround(temperature_)) + noise_.Around(kTemperatureNoise);
    batteryMv_ = kBatteryMv + noise_.Around(kBatteryNoise);
    potentiometerMv_ = kPotentiometerMv + noise_.Around(kPotentiometerNoise);

    if (state_ == kStateRunning) {
        const double t = sinceRestartMs_;
        const double running = inStateMs_;
        const double lambda = 1000 + kSlowSwing * std::sin(2 * std::numbers::pi * t / kSlowSwingMs) +
                              kFastSwing * std::sin(2 * std::numbers::pi * t / kFastSwingMs) -
                              kColdEnrichment * std::exp(-running / kColdEnrichmentTauMs);
        lambda1000_ = static_cast<int>(std::lround(lambda)) + noise_.Around(kLambdaNoise);
    } else {
        lambda1000_ = 0;
    }
}

} // namespace zavo
