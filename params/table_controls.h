#pragma once
// The main window's side of its table controls: at most 20 of them, one autoscroll flag they all share
// (on at start), the repaint-all flag (set when a control is added and by File > New), and the part of
// the 50 ms tick that lets every control follow the unit's live values.
#include <functional>
#include <span>
#include <vector>

#include "table/tab_core.h"

namespace zavo {

// The live values the tables follow, from the last monitor block.
struct TableLiveInput {
    double afr = 0.0;           // AFR
    double lambda = 0.0;        // lambda
    double u = 0.0;             // correction potentiometer, volts
    bool noLiveData = true;     // no unit connected
    bool lambdaMeasured = true; // false while the sensor warms up: no lambda/AFR marker
    int language = 0;           // the program's language index
};

class TableControlList {
  public:
    // Adds a control: its autoscroll becomes the shared flag, and every control repaints on the next
    // tick. False (nothing changes) when 20 controls are held. `tick` is the control's own tick (a
    // widget's, which repaints after the core's); without one the core is ticked.
    bool Add(TabCore& core, std::function<void()> tick = {});
    // File > New: every control repaints on the next tick.
    void RequestRepaintAll() { repaintAll_ = true; }
    // Timer1Timer step 3: each control repaints when all were asked to; an active control gets the live
    // values (the no-live-data bit while no unit is connected, no live bits otherwise) and its tick.
    void Tick(const TableLiveInput& live);

    std::span<TabCore* const> controls() const { return controls_; }
    int size() const { return static_cast<int>(controls_.size()); }
    int& autoscroll() { return autoscroll_; }
    bool repaintAllRequested() const { return repaintAll_; }

  private:
    std::vector<TabCore*> controls_;
    std::vector<std::function<void()>> ticks_;
    int autoscroll_ = 1;
    bool repaintAll_ = false;
};

} // namespace zavo
