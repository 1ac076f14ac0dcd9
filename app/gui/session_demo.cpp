/*
 * Forwards to the simulator's AddDemoUnit and returns its keep-alive handle.
 */
#include "app/gui/session_demo.h"

#include "sim/demo_port.h"

namespace zavo {

std::shared_ptr<void> AddDemoPort(PortDirectory& directory, int comNumber) {
    return AddDemoUnit(directory, comNumber);
}

} // namespace zavo
