#pragma once
// Pointer, wheel and key handling of the 3D graph, and its view presets. Each function changes the
// graph state and says what the control has to do next; the control owns repainting and the live-value
// increment.
#include <optional>
#include <string>

#include "table/graph2d_state.h"
#include "table/graph3d_state.h"

namespace zavo {

struct Angles3D {
    int x = 0;
    int xy = 0;
    int xyz = 0;
    friend bool operator==(const Angles3D&, const Angles3D&) = default;
};

// Commands 16, 17 and 18 of the table control: "top", "ISO1" and "ISO2".
inline constexpr int kCommandPresetTop = 16;
inline constexpr int kCommandPresetIso1 = 17;
inline constexpr int kCommandPresetIso2 = 18;
inline constexpr Angles3D kPresetTop{-18, 0, 0};
inline constexpr Angles3D kPresetIso1{-5, 4, 0};
inline constexpr Angles3D kPresetIso2{-5, 24, 0};

// Angles are wrapped into -35..36 steps (one turn is 72 steps of 5 degrees).
inline constexpr int kAngleLow = -35;
inline constexpr int kAngleHigh = 36;
inline constexpr int kStepsPerTurn = 72;
// Pointer pixels per rotation step while dragging.
inline constexpr int kPixelsPerStep = 10;
// The hint is empty within this many pixels below the graph area's top (the preset buttons).
inline constexpr int kHintTopBand = 45;
inline constexpr int kHintPanelInset = 10;
inline constexpr int kHintGraphOffset = 20;

int WrapAngle(int steps);
Angles3D AnglesOf(const Graph3D& graph);

// Sets the preset of command 16, 17 or 18; false (nothing changes) for another code.
bool ApplyPreset3D(Graph3D& graph, int command);
// The preset's button shows as pressed exactly when the three angles equal the preset.
bool PresetPressed(const Graph3D& graph, int command);

// Left press at client (x, y): not taken over the legend panel (x <= panelWidth), else rotation starts.
bool LeftDown3D(Graph3D& graph, int x, int y);
void LeftUp3D(Graph3D& graph);
// Pointer move while rotating: true when an angle changed (update the preset buttons, relayout).
bool RotateTo3D(Graph3D& graph, int x, int y);

enum class Wheel3DResult {
    IncrementLiveValue, // over the legend: change the value at the live position by the notch
    Repaint,            // colour mode or value labels changed (or stayed at a limit)
    Relayout,           // the XYZ angle changed
};
Wheel3DResult Wheel3D(Graph3D& graph, int x, int notch, bool ctrl, bool shift);

// Space advances the value labels 0 -> 1 -> 2 -> 3 -> 0; other keys are not taken.
bool Key3D(Graph3D& graph, int character);

// The view's hint text for a pointer at client (x, y) in `language`; nullopt keeps the last text.
// "text" shows as pop-up and in the status line, "|text" only in the status line, "a|b" both parts.
std::optional<std::string> HintText3D(const Graph3D& graph, const GraphArea& area, int x, int y,
                                      int language);

} // namespace zavo
