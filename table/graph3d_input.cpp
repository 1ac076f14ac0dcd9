/*
 * Turns pointer, wheel and key input on the 3D graph into changes of its angles, colour mode,
 * value labels and hint flags, and each handler returns what the caller must redo. A left press
 * right of the legend panel records the press point and the current X and XY angles. RotateTo3D
 * measures each later move from that point until LeftUp3D ends the drag.
 */
#include "table/graph3d_input.h"

#include <algorithm>

#include "table/table_texts.h"

namespace zavo {

namespace {

constexpr char kSetValueHint[] = "Set actual value - mouse wheel";
constexpr char kRotateHint[] =
    "Rotate: drag mouse (X, XY) and wheel (XYZ)   \nGraph quality: CTRL+mouse wheel   \n"
    "View values: SHIFT + mouse wheel";
constexpr char kStatusOnlyPrefix[] = "|";

const Angles3D* PresetFor(int command) {
    switch (command) {
    case kCommandPresetTop:
        return &kPresetTop;
    case kCommandPresetIso1:
        return &kPresetIso1;
    case kCommandPresetIso2:
        return &kPresetIso2;
    default:
        return nullptr;
    }
}

} // namespace

// Wraps any step count into -35..36. The added turn keeps the second % non-negative, because % of
// a negative int is negative: 37 gives -35 and -36 gives 36.
int WrapAngle(int steps) {
    const int turn = ((steps - kAngleLow) % kStepsPerTurn + kStepsPerTurn) % kStepsPerTurn;
    return turn + kAngleLow;
}

Angles3D AnglesOf(const Graph3D& graph) {
    return Angles3D{graph.angleX, graph.angleXY, graph.angleXYZ};
}

bool ApplyPreset3D(Graph3D& graph, int command) {
    const Angles3D* preset = PresetFor(command);
    if (preset == nullptr) return false;
    graph.angleX = preset->x;
    graph.angleXY = preset->xy;
    graph.angleXYZ = preset->xyz;
    return true;
}

bool PresetPressed(const Graph3D& graph, int command) {
    const Angles3D* preset = PresetFor(command);
    return preset != nullptr && AnglesOf(graph) == *preset;
}

bool LeftDown3D(Graph3D& graph, int x, int y) {
    // A press at exactly panelWidth counts as the panel here, while Wheel3D treats only x below
    // panelWidth as the panel.
    if (x <= graph.panelWidth) return false;
    graph.dragging = 1;
    graph.dragStartX = x;
    graph.dragStartY = y;
    graph.dragAngleX = graph.angleX;
    graph.dragAngleXY = graph.angleXY;
    return true;
}

void LeftUp3D(Graph3D& graph) {
    graph.dragging = 0;
}

bool RotateTo3D(Graph3D& graph, int x, int y) {
    if (!graph.dragging) return false;
    // Integer division cuts toward zero: 9 pixels either way turn nothing.
    const int angleX = WrapAngle(graph.dragAngleX - (y - graph.dragStartY) / kPixelsPerStep);
    const int angleXY = WrapAngle(graph.dragAngleXY + (x - graph.dragStartX) / kPixelsPerStep);
    // The rotate hint is cleared on any move while dragging, even one that changes no angle.
    graph.hintFlags &= ~kHintRotate;
    if (angleX == graph.angleX && angleXY == graph.angleXY) return false;
    graph.angleX = angleX;
    graph.angleXY = angleXY;
    return true;
}

Wheel3DResult Wheel3D(Graph3D& graph, int x, int notch, bool ctrl, bool shift) {
    if (x < graph.panelWidth) {
        graph.hintFlags &= ~kHintSetValue;
        return Wheel3DResult::IncrementLiveValue;
    }
    graph.hintFlags &= ~kHintRotate;
    if (ctrl) {
        // Colour mode and value labels stop at their limits instead of wrapping; only the XYZ
        // angle wraps.
        graph.colourMode = std::clamp(graph.colourMode + notch, kColourWire, kColourHeightGrain3);
        return Wheel3DResult::Repaint;
    }
    if (shift) {
        graph.valueLabels = std::clamp(graph.valueLabels + notch, kLabelsNone, kLabelsAll);
        return Wheel3DResult::Repaint;
    }
    graph.angleXYZ = WrapAngle(graph.angleXYZ + notch);
    return Wheel3DResult::Relayout;
}

bool Key3D(Graph3D& graph, int character) {
    if (character != ' ') return false;
    graph.valueLabels = graph.valueLabels >= kLabelsAll ? kLabelsNone : graph.valueLabels + 1;
    return true;
}

std::optional<std::string> HintText3D(const Graph3D& graph, const GraphArea& area, int x, int y,
                                      int language) {
    // The band under the top gives an empty string, which clears the text, while the gap between
    // the panel inset and the graph offset gives nullopt and keeps the last text. A cleared hint
    // flag makes the text show in the status line only.
    if (y < area.top + kHintTopBand) return std::string();
    if (x < graph.panelWidth - kHintPanelInset) {
        const std::string text = TableText(kSetValueHint, language);
        return (graph.hintFlags & kHintSetValue) ? text : kStatusOnlyPrefix + text;
    }
    if (x > graph.panelWidth + kHintGraphOffset) {
        const std::string text = TableText(kRotateHint, language);
        return (graph.hintFlags & kHintRotate) ? text + "|" + text : kStatusOnlyPrefix + text;
    }
    return std::nullopt;
}

} // namespace zavo
