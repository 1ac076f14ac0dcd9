/*
 * Implements the radio group. SetItems rebuilds one radio button per item as a child of the box.
 * Arrange lays the buttons out column by column whenever the items, the column count or the box
 * size change. The selection is read and written through the buttons' checked state, and
 * SetRadioChecked lets the set end up with none checked. A user's click is relayed as Click with
 * the item's index; setting the selection from code emits nothing.
 */
#include "params/gui/t_radio_group.h"

#include <QRadioButton>
#include <QResizeEvent>
#include <algorithm>

namespace zavo {

QString ItemText(const QString& text) {
    return text.left(kItemTextLength);
}

QString LiteralCaption(QString text) {
    // Doubling each '&' stops Qt from reading it as a mnemonic marker, so "A&B" shows exactly as
    // typed.
    return text.replace(QLatin1Char('&'), QLatin1String("&&"));
}

void SetRadioChecked(QRadioButton* button, bool checked) {
    if (button->isChecked() == checked) return;
    // An exclusive button cannot be unchecked by itself; the set may have none checked.
    const bool exclusive = button->autoExclusive();
    // Exclusivity is switched off only to uncheck. Checking an exclusive button unchecks its
    // siblings by itself.
    if (!checked) button->setAutoExclusive(false);
    button->setChecked(checked);
    button->setAutoExclusive(exclusive);
}

TRadioGroup::TRadioGroup(QWidget* parent) : QGroupBox(parent) {
    setFocusPolicy(Qt::NoFocus);
}

void TRadioGroup::SetItems(const QStringList& items) {
    for (QRadioButton* button : buttons_) delete button;
    buttons_.clear();
    for (int i = 0; i < items.size(); ++i) {
        auto* button = new QRadioButton(LiteralCaption(ItemText(items[i])), this);
        button->setObjectName(objectName() + QStringLiteral("Item%1").arg(i));
        button->setFocusPolicy(Qt::ClickFocus); // no tab stop
        connect(button, &QRadioButton::clicked, this, [this, i] { emit Click(i); });
        button->show();
        buttons_.push_back(button);
    }
    Arrange();
}

void TRadioGroup::SetItemText(int index, const QString& text) {
    if (index < 0 || index >= Count()) return;
    Button(index)->setText(LiteralCaption(ItemText(text)));
}

void TRadioGroup::SetColumns(int columns) {
    columns_ = std::max(1, columns);
    Arrange();
}

int TRadioGroup::ItemIndex() const {
    for (int i = 0; i < Count(); ++i)
        if (Button(i)->isChecked()) return i;
    return -1;
}

void TRadioGroup::SetItemIndex(int index) {
    if (index >= 0 && index < Count()) {
        SetRadioChecked(Button(index), true);
        return;
    }
    for (QRadioButton* button : buttons_) SetRadioChecked(button, false);
}

void TRadioGroup::resizeEvent(QResizeEvent* event) {
    QGroupBox::resizeEvent(event);
    Arrange();
}

void TRadioGroup::Arrange() {
    if (buttons_.empty()) return;
    // Column by column: the first items fill the first column from the top.
    const int perColumn = (Count() + columns_ - 1) / columns_;
    const QRect area = contentsRect().adjusted(8, 0, -4, -2);
    const int columnWidth = area.width() / columns_;
    const int rowHeight = std::max(1, area.height() / perColumn);
    for (int i = 0; i < Count(); ++i) {
        const int column = i / perColumn;
        const int row = i % perColumn;
        Button(i)->setGeometry(area.left() + column * columnWidth, area.top() + row * rowHeight, columnWidth,
                               rowHeight);
    }
}

} // namespace zavo
