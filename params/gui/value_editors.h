#pragma once
// The factories of the value editors, as the parameter page and the bar-graph group place them: a
// decimal editor (TDeciEdit + TDeciUpDown) or an integer editor (an edit with a TUpDown as its buddy)
// at left, top on a parent, with the up/down 16 x 21 right of the edit. Their events go to the commit
// machinery: leaving the edit or pressing Enter commits now, an up/down click waits.
#include <QString>

#include "params/gui/t_deci_up_down.h"

namespace zavo {

class ParamEditing;

inline constexpr int kEditorHeight = 21;

struct DecimalEditor {
    TDeciEdit* edit = nullptr;
    TDeciUpDown* upDown = nullptr;

    // Set operation: the position and its text, not counted as the user's edit.
    void Show(ParamEditing& editing, int64_t position);
    int Position() const;
};

struct IntegerEditor {
    ParamEdit* edit = nullptr;
    TUpDown* upDown = nullptr;

    // Set operation: the position and its text "%i", not counted as the user's edit.
    void Show(ParamEditing& editing, int64_t position);
    // The filters show "OFF" for 0.
    void ShowOff(ParamEditing& editing, int language = 0);
    int Position() const;
    // The filter rule of every timer tick: an edit text of exactly "0" becomes "OFF" with position 0;
    // true when it applied (the caller sets the image byte to 0).
    bool ApplyOffRule(ParamEditing& editing, int language = 0);
};

// Place a decimal editor (range in stored units, increment 1). `name` becomes the edit's object name
// and, with "UpDown" appended, the up/down's.
DecimalEditor PlaceDecimalEditor(QWidget* parent, ParamEditing& editing, int left, int top, int minimum,
                                 int maximum, int divisor, int editWidth, const QString& name);

// Place an integer editor.
IntegerEditor PlaceIntegerEditor(QWidget* parent, ParamEditing& editing, int left, int top, int minimum,
                                 int maximum, int increment, int editWidth, const QString& name);

} // namespace zavo
