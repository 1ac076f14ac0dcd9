/*
 * Creates and drives the two kinds of value editor. The Place functions make the edit and the
 * up/down as side-by-side children of the parent. They set the range, the increment and, for
 * decimals, the divisor, link the pair, show the minimum and then connect the commit events. The
 * Show methods write behind a ProgrammaticUpdate guard so the commit machinery does not take the
 * write as the user's edit.
 */
#include "params/gui/value_editors.h"

#include <QString>

#include "params/editor_text.h"
#include "params/param_editing.h"

namespace zavo {

namespace {

EditControl ControlOf(const QObject* object) {
    // The widget's address serves as the EditControl handle by which the commit machinery tells
    // controls apart. The edit and the up/down of one editor therefore report under different
    // handles.
    return reinterpret_cast<EditControl>(object);
}

// Leaving the edit or Enter commits now; a click of the up/down waits.
void ConnectEvents(ParamEdit* edit, TUpDown* upDown, ParamEditing& editing) {
    QObject::connect(edit, &ParamEdit::FocusLost, edit,
                     [&editing, edit] { editing.EditLeft(ControlOf(edit)); });
    QObject::connect(edit, &ParamEdit::EnterPressed, edit,
                     [&editing, edit] { editing.EnterPressed(ControlOf(edit)); });
    QObject::connect(upDown, &TUpDown::Click, upDown,
                     [&editing, upDown] { editing.UpDownClicked(ControlOf(upDown)); });
}

} // namespace

void DecimalEditor::Show(ParamEditing& editing, int64_t position) {
    ParamEditing::ProgrammaticUpdate guard(editing);
    upDown->Show(position);
}

int DecimalEditor::Position() const {
    return upDown->Position();
}

void IntegerEditor::Show(ParamEditing& editing, int64_t position) {
    ParamEditing::ProgrammaticUpdate guard(editing);
    upDown->SetPosition(position);
}

void IntegerEditor::ShowOff(ParamEditing& editing, int language) {
    ParamEditing::ProgrammaticUpdate guard(editing);
    const std::string_view off = OffText(language);
    edit->setText(QString::fromUtf8(off.data(), static_cast<qsizetype>(off.size())));
}

int IntegerEditor::Position() const {
    return upDown->Position();
}

bool IntegerEditor::ApplyOffRule(ParamEditing& editing, int language) {
    // Only the exact text "0" applies; texts such as "00" or " 0" leave the editor as it is.
    if (edit->text() != QLatin1String("0")) return false;
    // The position is set first, which makes the buddy show the integer text. ShowOff then
    // overwrites that text with the off text.
    Show(editing, 0);
    ShowOff(editing, language);
    return true;
}

DecimalEditor PlaceDecimalEditor(QWidget* parent, ParamEditing& editing, int left, int top, int minimum,
                                 int maximum, int divisor, int editWidth, const QString& name) {
    DecimalEditor editor;
    editor.edit = new TDeciEdit(parent);
    editor.edit->setObjectName(name);
    editor.edit->setGeometry(left, top, editWidth, kEditorHeight);
    editor.upDown = new TDeciUpDown(parent);
    editor.upDown->setObjectName(name + QLatin1String("UpDown"));
    editor.upDown->setGeometry(left + editWidth, top, TUpDown::kWidth, TUpDown::kHeight);
    editor.upDown->SetRange(minimum, maximum);
    editor.upDown->SetIncrement(1);
    editor.upDown->SetDivisor(divisor);
    LinkDecimalEditor(editor.edit, editor.upDown);
    // Showing the minimum before the events are connected gives the editor a starting text within
    // its range.
    editor.Show(editing, minimum);
    ConnectEvents(editor.edit, editor.upDown, editing);
    return editor;
}

IntegerEditor PlaceIntegerEditor(QWidget* parent, ParamEditing& editing, int left, int top, int minimum,
                                 int maximum, int increment, int editWidth, const QString& name) {
    IntegerEditor editor;
    editor.edit = new ParamEdit(parent);
    editor.edit->setObjectName(name);
    editor.edit->setGeometry(left, top, editWidth, kEditorHeight);
    editor.upDown = new TUpDown(parent);
    editor.upDown->setObjectName(name + QLatin1String("UpDown"));
    editor.upDown->setGeometry(left + editWidth, top, TUpDown::kWidth, TUpDown::kHeight);
    editor.upDown->SetRange(minimum, maximum);
    editor.upDown->SetIncrement(increment);
    // As the buddy, the edit's text is read before each step and rewritten after it, and its Up
    // and Down keys step the value.
    editor.upDown->SetBuddy(editor.edit);
    editor.Show(editing, minimum);
    ConnectEvents(editor.edit, editor.upDown, editing);
    return editor;
}

} // namespace zavo
