#pragma once
// The factories of the parameter page's controls besides the value editors (value_editors.h): radio
// group, radio button, drop-down list, group box and label, each placed at left, top on its parent,
// and the set and get operations between them and the page's values. A set operation holds the
// programmatic-update flag, so that what it changes is not taken for the user's edit.
#include <QString>

#include "params/gui/t_radio_group.h"

class QComboBox;
class QGroupBox;
class QLabel;
class QRadioButton;

namespace zavo {

class ParamEditing;

// A radio group: no tab stop; width and height only when not 0; items from a comma-separated list.
// A click commits now.
TRadioGroup* PlaceRadioGroup(QWidget* parent, ParamEditing& editing, int left, int top, int width, int height,
                             const QString& caption, const QString& items, const QString& name);
// A radio button: no tab stop. A click commits now; pass `commitOnClick` false for a button whose click
// goes to a handler of its own (the outputs' Lambda/AFR buttons).
QRadioButton* PlaceRadioButton(QWidget* parent, ParamEditing& editing, int left, int top, int width,
                               int height, const QString& caption, const QString& name,
                               bool commitOnClick = true);
// A drop-down list of fixed items (no free text); no events attached.
QComboBox* PlaceDropDownList(QWidget* parent, int left, int top, int width, const QString& items,
                             const QString& name);
QGroupBox* PlaceGroupBox(QWidget* parent, int left, int top, int width, int height, const QString& name);
QLabel* PlaceLabel(QWidget* parent, int left, int top, const QString& text, const QString& name);

// Set operations (values -> control).
void SetChecked(ParamEditing& editing, QRadioButton* button, bool checked);
void SetItemIndex(ParamEditing& editing, TRadioGroup* group, int index);
void SetItemIndex(ParamEditing& editing, QComboBox* list, int index);
// Replaces a list's items keeping the selected index.
void SetItems(ParamEditing& editing, QComboBox* list, const QStringList& items);

// A label's text; it grows with its text.
void SetLabelText(QLabel* label, const QString& text);

} // namespace zavo
