// Feeds arbitrary command lines to zavo-sim's option parser: arguments are separated by NUL bytes.
// A refused line must name a reason; an accepted one must describe a unit the simulator can build.
#include <cstdint>
#include <cstdlib>
#include <string>
#include <vector>

#include "sim/sim_options.h"
#include "sim/sim_unit.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    std::vector<std::string> args(1);
    for (size_t i = 0; i < size; ++i) {
        if (data[i] == 0)
            args.emplace_back();
        else
            args.back().push_back(static_cast<char>(data[i]));
    }
    const zavo::SimOptionsResult result = zavo::ParseSimOptions(args);
    if (result.error != zavo::SimOptionError::None) {
        if (zavo::SimOptionErrorText(result).empty()) std::abort();
        return 0;
    }
    const zavo::SimConfig& unit = result.options.unit;
    if (unit.name.empty() || unit.name.size() > static_cast<size_t>(zavo::kSimMaxNameLength)) std::abort();
    if (unit.faults.badStoreAddress >= zavo::kUnitMemorySize) std::abort();
    zavo::SimUnit sim(unit);
    sim.Advance(100);
    return 0;
}
