#pragma once
// The main window's own controls: their sizes, and the places they were designed at in pixels of the
// form's client area below the menu (the parts use the same coordinates: the monitor display from
// y 506, the bar-graph group at 784, 439, the two check boxes at 551, 506 and 551, 528). The window's
// layout (t_form_hlav_layout.cpp) arranges them; inside the strip of live values the places stand.
#include <QMargins>
#include <QRect>
#include <QSize>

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
// Lines the connection line may wrap onto (a port's trouble and its fix).
inline constexpr int kConnectionLineMaxLines = 4;
inline constexpr QRect kLabelResult{784, 27, 335, 17};
inline constexpr QRect kGaugeProgram{784, 48, 335, 12};
inline constexpr QRect kLabelEeDataErr{784, 64, 335, 17};
// The controller's state line stands under the two check boxes, wrapped on up to three lines (its
// fault list is long), beside the voltages rather than under the whole strip.
inline constexpr QRect kLabelState{551, 550, 229, 51};
inline constexpr QRect kLabelCongruence{479, 31, 300, 17};

// Controls of the form outside the page.
inline constexpr QRect kCheckBoxProgHned{551, 506, 230, 17};
inline constexpr QRect kCheckBoxZakazCteni{551, 528, 230, 17};
inline constexpr QRect kRadioGroupIndi{800, 386, 300, 45};
inline constexpr QRect kGroupBoxLambdaBar{784, 439, 300, 155};
inline constexpr int kLambdaBarLabelLeft = 85;
inline constexpr int kLambdaBarLabelTops[4] = {32, 63, 97, 127};

// The layout of the window: the design places above stay the controls' sizes and, inside the strip of
// live values, their places; the layout arranges the groups.
inline constexpr int kSpacing = 4;
inline constexpr QMargins kFormMargins{2, 2, 4, 2};
inline constexpr int kToolBarRightMargin = 6;   // right of the Program button inside the tool bar
inline constexpr int kCongruenceMinWidth = 200; // the comparison line beside the tool bar
inline constexpr QSize kPageControlMinimum{780, 440};
inline constexpr int kRightColumnWidth = 320; // at least
inline constexpr int kPageShare = 3;          // of the width beyond the smallest window
inline constexpr int kDialShare = 1;

// Status bar panels: widths of panels 0-4.
inline constexpr int kPanelWidths[5] = {400, 30, 380, 30, 300};

} // namespace zavo::form_layout
