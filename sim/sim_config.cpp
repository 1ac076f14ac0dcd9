/*
 * Derives a configuration's usual line speed and an older unit's default model code from its block
 * kind.
 */
#include "sim/sim_config.h"

#include "link/frame.h"

namespace zavo {

int UsualBaud(const SimConfig& config) {
    if (config.role == SimRole::Legacy && config.legacyKind == kKindBlocks300) return kSimLegacy300Baud;
    return kSimDefaultBaud;
}

int DefaultLegacyCode(int kind) {
    const int size = FixedBlockSize(kind);
    return size > 0 ? size - 2 : 0;
}

} // namespace zavo
