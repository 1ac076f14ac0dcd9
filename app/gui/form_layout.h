#pragma once
// Where the main window's own controls stand, in pixels of the form's client area below the menu
// (the parts place theirs by the same coordinates: the monitor display from y 506, the bar-graph group
// at 784, 439, the two check boxes at 551, 506 and 551, 528).
#include <QRect>

namespace zavo::form_layout {

inline constexpr int kClientWidth = 1123;
inline constexpr int kClientHeight = 760;

// The tool bar: speed buttons, the three device buttons.
inline constexpr QRect kToolBar{0, 0, 780, 31};
inline constexpr int kSpeedButtonSize = 25;
inline constexpr int kSpeedButtonLeft = 4;
inline constexpr int kSpeedButtonTop = 3;
inline constexpr int kToolBarGap = 8; // between the file buttons and undo/redo
inline constexpr int kDeviceButtonLeft = 200;
inline constexpr int kDeviceButtonWidth = 110;
inline constexpr int kDeviceButtonHeight = 25;

// The page control with the parameter page.
inline constexpr QRect kPageControl{0, 34, 780, 468};

// Status lines and the progress gauge.
inline constexpr QRect kLabelConnection{784, 6, 335, 17};
inline constexpr QRect kLabelResult{784, 27, 335, 17};
inline constexpr QRect kGaugeProgram{784, 48, 335, 12};
inline constexpr QRect kLabelEeDataErr{784, 64, 335, 17};
inline constexpr QRect kLabelState{18, 622, 520, 17};
inline constexpr QRect kLabelCongruence{479, 31, 300, 17};

// Controls of the form outside the page.
inline constexpr QRect kCheckBoxProgHned{551, 506, 230, 17};
inline constexpr QRect kCheckBoxZakazCteni{551, 528, 230, 17};
inline constexpr QRect kRadioGroupIndi{800, 386, 300, 45};
inline constexpr QRect kGroupBoxLambdaBar{784, 439, 300, 155};
inline constexpr int kLambdaBarLabelLeft = 85;
inline constexpr int kLambdaBarLabelTops[4] = {32, 63, 97, 127};

// Status bar panels: widths of panels 0-4.
inline constexpr int kPanelWidths[5] = {400, 30, 380, 30, 300};

} // namespace zavo::form_layout
