#pragma once
// Where the parameter page's controls stand: the page arranges its groups in layouts (param_page_view),
// the places below are those inside the groups that keep them (fuel, CAN, the two radio groups) and
// the sizes the controls are made with. The grouping and order are the page's as it has always been; the
// places are moved a few pixels from the old form's where this toolkit's group titles, radio buttons and
// lists are taller than the old ones (12-pixel buttons would cut their text), so that nothing overlaps.
#include <QMargins>
#include <QRect>

namespace zavo::page_layout {

// Group boxes on the page.
inline constexpr QRect kFuelBox{10, 8, 270, 96};
inline constexpr QRect kCanBox{290, 8, 270, 96};
inline constexpr int kOutputBoxLeft[2] = {10, 290};
inline constexpr int kOutputBoxTop = 112;
inline constexpr int kOutputBoxWidth = 270;
inline constexpr int kOutputBoxHeight = 322;

// Fuel box.
inline constexpr QPoint kFuelList{10, 22};
inline constexpr int kFuelListWidth = 150;
inline constexpr QPoint kCoefficientEditor{10, 50};
inline constexpr QPoint kCoefficientLabel{85, 54};

// Output box.
inline constexpr QRect kLambdaButton{10, 20, 110, 18};
inline constexpr QRect kAfrButton{120, 20, 110, 18};
inline constexpr QPoint kOutputTable{10, 40};
inline constexpr QPoint kInitialEditor{100, 272};
inline constexpr QPoint kInitialLabel{185, 276};
inline constexpr QPoint kFilterEditor{100, 296};
inline constexpr QPoint kFilterLabel{185, 300};
// Beside the Lambda/AFR buttons the voltage-table export; under the table, left of the editors, the
// other unit's range (lambda beside AFR) and the output's warnings.
inline constexpr QRect kExportButton{234, 20, 28, 20};
inline constexpr QRect kOtherUnitLabel{6, 274, 93, 18};
inline constexpr QRect kWarningLabel{6, 292, 93, 28};

// CAN box.
inline constexpr int kCanButtonLeft = 10;
inline constexpr int kCanButtonTops[4] = {20, 38, 56, 74};
inline constexpr int kCanButtonWidth = 86;
inline constexpr int kCanButtonHeight = 18;
inline constexpr QPoint kCanIdEditor{96, 20}; // the ECU editor shares the place
inline constexpr QPoint kCanIdLabel{166, 24};
inline constexpr QPoint kCanSpeedList{96, 44};
inline constexpr int kCanSpeedListWidth = 67;
inline constexpr QPoint kCanSpeedLabel{166, 48};
inline constexpr QPoint kCanFilterEditor{96, 70};
inline constexpr QPoint kCanFilterLabel{166, 74};

// Right column of the page.
inline constexpr QPoint kVddEditor{570, 8};
inline constexpr QPoint kVddLabel{630, 12};
inline constexpr QPoint kVrefEditor{670, 8};
inline constexpr QPoint kVrefLabel{730, 12};
inline constexpr QRect kLambdaRangeGroup{570, 34, 196, 44};
inline constexpr QRect kCorrectionGroup{570, 80, 196, 100};
inline constexpr QPoint kCorrectionTable{580, 184};
inline constexpr QPoint kProgrammingsLabel{580, 418};

// The page's layout: its groups' spacing and margins, where the editors of an output stand.
inline constexpr QMargins kPageMargins{8, 4, 8, 4};
inline constexpr QMargins kBoxMargins{8, 2, 8, 4};
inline constexpr int kColumnSpacing = 10;
inline constexpr int kRowSpacing = 3;
inline constexpr int kLabelGap = 15;              // between an editor and its label
inline constexpr int kOutputEditorIndent = 90;    // the editors under an output's table
inline constexpr int kCorrectionTableIndent = 10; // the correction table under its group

// Edit widths of the value editors.
inline constexpr int kEditWidth = 50;
inline constexpr int kCalibrationEditWidth = 40;

} // namespace zavo::page_layout
