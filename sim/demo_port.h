#pragma once
// Demo mode: the simulated unit in-process behind a virtual port of the PortDirectory, so the tool
// does its whole job with no unit attached. Bytes the tool writes reach the unit, its answers are
// what the tool reads; the unit hears only at its own line speed, like a real one.
#include <cstdint>
#include <functional>
#include <memory>
#include <mutex>

#include "link/port_directory.h"
#include "sim/sim_unit.h"

namespace zavo {

// Milliseconds from any fixed start, never going back.
using SimClock = std::function<uint32_t()>;
// The steady clock, counted from the moment this is called.
SimClock SteadySimClock();

inline constexpr const char* kDemoPortName = "zavo-sim (demo)";

// The unit behind the virtual port. It outlives every opening of the port, so its memory, flash and
// programming counter survive the tool's probing, closing and reopening.
class DemoUnit {
  public:
    DemoUnit(const SimConfig& config, SimClock clock);

    // Runs `f(SimUnit&)` under the unit's lock after its time has caught up with the clock.
    template <typename F> auto With(F&& f) {
        std::lock_guard lock(mutex_);
        CatchUp();
        return f(unit_);
    }
    int baud() const { return baud_; }

    // Opens the unit's port at `baud`; refused as busy while another opening lives, like a real port.
    static std::unique_ptr<SerialPort> OpenPort(const std::shared_ptr<DemoUnit>& unit, int baud,
                                                OpenFailure& failure);

  private:
    friend class DemoPort;
    void CatchUp(); // under mutex_

    std::mutex mutex_;
    SimUnit unit_;
    SimClock clock_;
    uint32_t lastMs_;
    int baud_;
    bool portOpen_ = false;
};

// Registers a simulated unit as COM<comNumber> and returns it (tests look inside through With).
// Without a clock, the unit's time follows the steady clock.
std::shared_ptr<DemoUnit> AddDemoUnit(PortDirectory& directory, int comNumber, const SimConfig& config = {},
                                      SimClock clock = {});

} // namespace zavo
