/*
 * Gathers from a parameter image the bar-graph marks of both rows and bundles them with the passed
 * PC signature and test mode.
 */
#include "monitor/monitor_context.h"

#include "params/param_fields.h"

namespace zavo {

BarGraphSettings BarGraphSettingsOf(const ParamImage& image) {
    BarGraphSettings bars;
    for (int k = 0; k < kBarGraphMarks; ++k) {
        // Mark k is element k of the LindSet and AindSet fields.
        bars.lind[static_cast<std::size_t>(k)] = FieldValue(image, FieldId::LindSet, k);
        bars.aind[static_cast<std::size_t>(k)] = FieldValue(image, FieldId::AindSet, k);
    }
    return bars;
}

MonitorContext MonitorContextOf(const ParamImage& image, uint16_t pcSignature, bool testMode) {
    MonitorContext context;
    context.bars = BarGraphSettingsOf(image);
    context.pcSignature = pcSignature;
    context.testMode = testMode;
    return context;
}

} // namespace zavo
