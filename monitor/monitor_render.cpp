/*
 * Turns the display model into plain-text lines. Each line expands the markup of its texts into
 * the chosen language and joins them with three spaces. The live values come first, then each
 * status line that asks to be shown, then the test texts while test mode makes them visible.
 */
#include "monitor/monitor_render.h"

#include <initializer_list>
#include <string_view>

#include "settings/text_markup.h"

namespace zavo {
namespace {

constexpr std::string_view kColumnGap = "   ";

void AppendLine(std::string& out, std::initializer_list<std::string_view> markups, int language) {
    bool first = true;
    for (std::string_view markup : markups) {
        if (!first) out += kColumnGap;
        first = false;
        out += ExpandText(markup, language);
    }
    out += '\n';
}

} // namespace

std::string RenderMonitorText(const MonitorDisplay& d, int language) {
    std::string out;
    // Before the first block the result is empty, not a frame of blank lines.
    if (!d.shown) return out;
    AppendLine(out, {d.lambda, d.afr, d.oxygen}, language);
    AppendLine(out, {d.temperature, d.heater}, language);
    AppendLine(out, {d.out1, d.out2, d.upot, d.ubat}, language);
    AppendLine(out, {d.correction, d.ratio, d.programmings}, language);
    if (d.stateLine.action == StatusAction::Show) AppendLine(out, {d.stateLine.text}, language);
    if (d.congruence.action == StatusAction::Show) AppendLine(out, {d.congruence.text}, language);
    if (d.testLabelsVisible) {
        const auto& t = d.tests;
        AppendLine(out, {t[0], t[1], t[2], t[3], t[4], t[5]}, language);
        AppendLine(out, {t[6], t[7]}, language);
        AppendLine(out, {t[8], t[9], t[10], t[11], t[12], t[13]}, language);
    }
    return out;
}

} // namespace zavo
