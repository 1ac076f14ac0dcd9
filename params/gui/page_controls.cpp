/*
 * Creates the parameter page's radio groups, radio buttons, lists, group boxes and labels at given
 * places and with object names. A click on a group, and on a button unless told otherwise, goes to
 * ParamEditing::Clicked. Each setter pushes a value into its control inside a
 * ParamEditing::ProgrammaticUpdate and skips the change when the control already holds that value.
 * Item lists arrive as comma-separated strings, and each entry passes through ItemText before it
 * is shown.
 */
#include "params/gui/page_controls.h"

#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QRadioButton>

#include "params/param_editing.h"

namespace zavo {

namespace {

// The factories' fixed heights (the old form's 12-pixel buttons and lists do not hold this toolkit's
// text).
constexpr int kListHeight = 22;
// A label's width is left as made; SetLabelText then sizes it to its text.
constexpr int kLabelHeight = 16;

// Passes the object's address as the EditControl that ParamEditing::Clicked receives.
EditControl ControlOf(const QObject* object) {
    return reinterpret_cast<EditControl>(object);
}

// The string is split at every comma, so an item cannot contain one. An empty string gives one
// empty item, and "a,b" gives two.
QStringList SplitItems(const QString& items) {
    QStringList list = items.split(QLatin1Char(','));
    for (QString& item : list) item = ItemText(item);
    return list;
}

} // namespace

TRadioGroup* PlaceRadioGroup(QWidget* parent, ParamEditing& editing, int left, int top, int width, int height,
                             const QString& caption, const QString& items, const QString& name) {
    auto* group = new TRadioGroup(parent);
    group->setObjectName(name);
    group->setTitle(LiteralCaption(caption));
    group->move(left, top);
    if (width != 0 && height != 0) group->resize(width, height);
    group->SetItems(SplitItems(items));
    // The lambda holds editing by reference, so the ParamEditing must outlive the group. The group
    // is the connection's context, so the connection ends when the group is deleted.
    QObject::connect(group, &TRadioGroup::Click, group,
                     [&editing, group] { editing.Clicked(ControlOf(group)); });
    return group;
}

QRadioButton* PlaceRadioButton(QWidget* parent, ParamEditing& editing, int left, int top, int width,
                               int height, const QString& caption, const QString& name, bool commitOnClick) {
    auto* button = new QRadioButton(LiteralCaption(caption), parent);
    button->setObjectName(name);
    button->move(left, top);
    if (width != 0 && height != 0) button->resize(width, height);
    // ClickFocus lets a click give the button focus while Tab passes over it.
    button->setFocusPolicy(Qt::ClickFocus); // no tab stop
    if (commitOnClick)
        QObject::connect(button, &QRadioButton::clicked, button,
                         [&editing, button] { editing.Clicked(ControlOf(button)); });
    return button;
}

QComboBox* PlaceDropDownList(QWidget* parent, int left, int top, int width, const QString& items,
                             const QString& name) {
    auto* list = new QComboBox(parent);
    list->setObjectName(name);
    list->setGeometry(left, top, width, kListHeight);
    // Because the list is not editable, the user can only pick one of the given items.
    list->setEditable(false);
    list->addItems(SplitItems(items));
    return list;
}

QGroupBox* PlaceGroupBox(QWidget* parent, int left, int top, int width, int height, const QString& name) {
    auto* box = new QGroupBox(parent);
    box->setObjectName(name);
    box->setGeometry(left, top, width, height);
    return box;
}

QLabel* PlaceLabel(QWidget* parent, int left, int top, const QString& text, const QString& name) {
    auto* label = new QLabel(parent);
    label->setObjectName(name);
    // Plain text shows markup-like characters in a translated text literally.
    label->setTextFormat(Qt::PlainText);
    label->move(left, top);
    // Only the height is fixed here; the width comes from SetLabelText just below.
    label->resize(label->width(), kLabelHeight);
    SetLabelText(label, text);
    return label;
}

void SetLabelText(QLabel* label, const QString& text) {
    // An equal text returns early, so an unchanged label is not resized.
    if (label->text() == text) return;
    label->setText(text);
    // The width follows the text's size hint exactly, while the height only grows, so a label
    // never becomes shorter than the height it was made with.
    label->resize(label->sizeHint().width(), std::max(label->height(), label->sizeHint().height()));
}

void SetChecked(ParamEditing& editing, QRadioButton* button, bool checked) {
    ParamEditing::ProgrammaticUpdate guard(editing);
    SetRadioChecked(button, checked);
}

void SetItemIndex(ParamEditing& editing, TRadioGroup* group, int index) {
    ParamEditing::ProgrammaticUpdate guard(editing);
    if (group->ItemIndex() != index) group->SetItemIndex(index);
}

void SetItemIndex(ParamEditing& editing, QComboBox* list, int index) {
    ParamEditing::ProgrammaticUpdate guard(editing);
    // An index outside the list becomes -1, which clears the selection; for example, index 5 on a
    // four-item list shows nothing.
    if (index < 0 || index >= list->count()) index = -1;
    if (list->currentIndex() != index) list->setCurrentIndex(index);
}

void SetItems(ParamEditing& editing, QComboBox* list, const QStringList& items) {
    ParamEditing::ProgrammaticUpdate guard(editing);
    const int index = list->currentIndex();
    // Only the positions present in both lists are renamed. Extra items on either side are neither
    // added nor removed, so the list keeps its count.
    for (int i = 0; i < list->count() && i < items.size(); ++i)
        if (list->itemText(i) != ItemText(items[i])) list->setItemText(i, ItemText(items[i]));
    // The selection saved before the renames is set again afterwards.
    list->setCurrentIndex(index);
}

} // namespace zavo
