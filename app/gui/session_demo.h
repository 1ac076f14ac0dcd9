#pragma once
// Demo mode's simulated unit, registered as a virtual port. Kept in a unit of its own: the simulator's
// headers and the parameter buffers' headers are not meant to meet in one file.
#include <memory>

namespace zavo {

class PortDirectory;

// Registers the in-process simulated unit as COM<comNumber>; the returned object keeps it alive.
std::shared_ptr<void> AddDemoPort(PortDirectory& directory, int comNumber);

} // namespace zavo
