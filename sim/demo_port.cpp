/*
 * Connects the in-process SimUnit to the SerialPort interface. DemoUnit owns the unit, its clock
 * and an open flag, and each DemoPort shares ownership of it through a shared_ptr. Every port call
 * locks the unit's mutex and first runs CatchUp, so simulated time advances only when the tool
 * touches the port, by the milliseconds passed since the last touch. OpenPort sets the open flag
 * and the port's destructor clears it, so one opening at a time exists.
 */
#include "sim/demo_port.h"

#include <chrono>
#include <vector>

namespace zavo {

// One opening of the virtual port.
class DemoPort final : public SerialPort {
  public:
    // Made by DemoUnit::OpenPort under the unit's lock.
    DemoPort(std::shared_ptr<DemoUnit> unit, int baud) : unit_(std::move(unit)), baud_(baud) {}
    ~DemoPort() override {
        std::lock_guard lock(unit_->mutex_);
        unit_->portOpen_ = false;
    }

    int BytesWaiting() override {
        std::lock_guard lock(unit_->mutex_);
        unit_->CatchUp();
        return unit_->unit_.OutputSize();
    }
    int Read(uint8_t* buffer, int max) override {
        std::lock_guard lock(unit_->mutex_);
        unit_->CatchUp();
        return unit_->unit_.ReadOutput(buffer, max);
    }
    // The whole count is reported as written even when the unit ignores the bytes, just as a real
    // line takes bytes nobody hears.
    int Write(const uint8_t* data, int count) override {
        std::lock_guard lock(unit_->mutex_);
        unit_->CatchUp();
        // At another line speed the unit would hear only noise; a loop-back plug returns anything.
        if (baud_ == unit_->baud_ || unit_->unit_.config().role == SimRole::Echo)
            unit_->unit_.Receive(data, count);
        return count;
    }
    void Purge() override {
        std::lock_guard lock(unit_->mutex_);
        unit_->unit_.TakeOutput();
    }

  private:
    std::shared_ptr<DemoUnit> unit_;
    int baud_;
};

SimClock SteadySimClock() {
    const auto start = std::chrono::steady_clock::now();
    return [start] {
        const auto elapsed = std::chrono::steady_clock::now() - start;
        return static_cast<uint32_t>(std::chrono::duration_cast<std::chrono::milliseconds>(elapsed).count());
    };
}

// lastMs_ starts at the clock's current reading, so the first CatchUp measures from construction
// rather than from the clock's origin.
DemoUnit::DemoUnit(const SimConfig& config, SimClock clock)
    : unit_(config), clock_(clock ? std::move(clock) : SteadySimClock()), lastMs_(clock_()),
      baud_(UsualBaud(config)) {}

void DemoUnit::CatchUp() {
    const uint32_t now = clock_();
    // Unsigned subtraction survives the 32-bit clock wrapping: now 5 after lastMs_ 0xFFFFFFFE
    // gives 7. A difference above 0x7FFFFFFF counts as a step back, and lastMs_ is then kept, so
    // time resumes once the clock passes it again.
    const uint32_t elapsed = now - lastMs_;
    if (elapsed == 0 || elapsed > 0x7FFFFFFFu) return; // a clock that went back is ignored
    unit_.Advance(elapsed);
    lastMs_ = now;
}

std::unique_ptr<SerialPort> DemoUnit::OpenPort(const std::shared_ptr<DemoUnit>& unit, int baud,
                                               OpenFailure& failure) {
    std::lock_guard lock(unit->mutex_);
    if (unit->portOpen_) {
        failure = OpenFailure::Busy;
        return nullptr;
    }
    unit->portOpen_ = true;
    unit->CatchUp();
    unit->unit_.TakeOutput(); // opening a port flushes what was left on the line
    failure = OpenFailure::None;
    return std::make_unique<DemoPort>(unit, baud);
}

std::shared_ptr<DemoUnit> AddDemoUnit(PortDirectory& directory, int comNumber, const SimConfig& config,
                                      SimClock clock) {
    auto unit = std::make_shared<DemoUnit>(config, std::move(clock));
    directory.AddVirtual(
        comNumber, kDemoPortName,
        [unit](int baud, OpenFailure& failure) { return DemoUnit::OpenPort(unit, baud, failure); },
        "simulated unit");
    return unit;
}

} // namespace zavo
