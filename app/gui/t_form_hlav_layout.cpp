// The window's layout: the tool bar row (with the settings comparison line beside the device
// buttons), the page control and the strip of live values below it on the left; the status lines, the
// indicator dial, its view choice, the bar-graph settings, the ratio and oxygen on the right. Layouts
// instead of fixed places, so that the window fits a small screen and gives a larger one to the page
// and the dial; the other groups keep their size and order.
#include <QBoxLayout>
#include <QCheckBox>
#include <QGroupBox>
#include <QLabel>
#include <QPushButton>
#include <QTabWidget>

#include "app/gui/c_gauge.h"
#include "app/gui/form_layout.h"
#include "app/gui/t_form_hlav.h"
#include "monitor/gui/monitor_area.h"

namespace zavo {

namespace layout = form_layout;

namespace {

// A hidden control keeps its room, so that a status line coming and going does not move the rest.
void KeepRoomWhenHidden(QWidget* widget) {
    QSizePolicy policy = widget->sizePolicy();
    policy.setRetainSizeWhenHidden(true);
    widget->setSizePolicy(policy);
}

// The connection line may hold a port's trouble and the command that fixes it, longer than the column
// is wide in every language: it wraps onto as many lines as the text needs (at most a few; the whole
// text is its tooltip as well), and the dial below gives up the room while it stands there.
void LetConnectionLineWrap(QLabel* line) {
    line->setWordWrap(true);
    line->setMinimumHeight(line->height());
    line->setMaximumHeight(layout::kConnectionLineMaxLines * line->fontMetrics().lineSpacing() +
                           line->height() - line->fontMetrics().height());
    QSizePolicy policy(QSizePolicy::Preferred, QSizePolicy::Preferred);
    policy.setHeightForWidth(true);
    line->setSizePolicy(policy);
}

// Gives `widget` a new parent; a control that was not hidden stays so (a new parent hides it).
void Reparent(QWidget* widget, QWidget* parent) {
    const bool hidden = widget->isHidden();
    widget->setParent(parent);
    widget->setHidden(hidden);
}

// A control whose inside keeps its places is as large as it was made, and not taller.
void KeepMadeSize(QWidget* widget) {
    widget->setMinimumSize(widget->size());
    widget->setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Fixed);
}

} // namespace

void TFormHlav::ArrangeForm() {
    auto find = [this](const char* name) { return formClient_->findChild<QWidget*>(QLatin1String(name)); };

    // The tool bar keeps the width of its buttons; the comparison line takes the rest of the row, above
    // the page control's tabs.
    const int toolsRight = buttonProgram_->geometry().right() + layout::kToolBarRightMargin;
    toolBarBox_->setFixedSize(toolsRight, layout::kToolBar.height());
    QLabel* congruence = statusLabels_[kLineCongruence - 1];
    congruence->setMinimumWidth(layout::kCongruenceMinWidth);
    KeepRoomWhenHidden(congruence);
    auto* toolRow = new QHBoxLayout;
    toolRow->setSpacing(layout::kSpacing);
    toolRow->addWidget(toolBarBox_);
    toolRow->addWidget(congruence, 1, Qt::AlignVCenter);

    // The strip of live values holds the two check boxes and the controller's state line as well.
    auto* strip = formClient_->findChild<MonitorArea*>(QStringLiteral("MonitorArea"));
    if (strip != nullptr) {
        strip->Adopt(checkBoxProgHned_, layout::kCheckBoxProgHned.topLeft());
        strip->Adopt(checkBoxZakazCteni_, layout::kCheckBoxZakazCteni.topLeft());
        QLabel* state = statusLabels_[kLineState - 1];
        strip->Adopt(state, layout::kLabelState.topLeft());
        state->setWordWrap(true);
        state->setAlignment(Qt::AlignLeft | Qt::AlignTop);
        KeepRoomWhenHidden(state);
    }

    auto* left = new QVBoxLayout;
    left->setSpacing(layout::kSpacing);
    left->addLayout(toolRow);
    pageControl1_->setMinimumSize(layout::kPageControlMinimum);
    left->addWidget(pageControl1_, 1);
    if (strip != nullptr) left->addWidget(strip);

    // The right column. Lines 1-3 and the progress gauge keep their room while hidden.
    auto* rightColumn = new QWidget(formClient_);
    rightColumn->setObjectName(QStringLiteral("RightColumn"));
    auto* right = new QVBoxLayout(rightColumn);
    right->setContentsMargins(0, 0, 0, 0);
    right->setSpacing(layout::kSpacing);
    for (QWidget* line : {static_cast<QWidget*>(statusLabels_[kLineConnection - 1]),
                          static_cast<QWidget*>(statusLabels_[kLineResult - 1]),
                          static_cast<QWidget*>(gaugeProgram_), static_cast<QWidget*>(statusLabels_[2])}) {
        Reparent(line, rightColumn);
        if (line == statusLabels_[kLineConnection - 1])
            LetConnectionLineWrap(statusLabels_[kLineConnection - 1]);
        else
            line->setFixedHeight(line->height());
        KeepRoomWhenHidden(line);
        right->addWidget(line);
    }
    if (QWidget* dial = find("ImgIndi")) {
        Reparent(dial, rightColumn);
        dial->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
        right->addWidget(dial, 1);
    }
    for (QWidget* group :
         {static_cast<QWidget*>(radioGroupIndi_), static_cast<QWidget*>(groupBoxLambdaBar_)}) {
        Reparent(group, rightColumn);
        KeepMadeSize(group);
        right->addWidget(group);
    }
    for (const char* name : {"LabelMonCLrat", "LabelMonO2"}) {
        if (QWidget* label = find(name)) {
            Reparent(label, rightColumn);
            KeepRoomWhenHidden(label);
            right->addWidget(label);
        }
    }
    rightColumn->setMinimumWidth(layout::kRightColumnWidth);

    auto* form = new QHBoxLayout(formClient_);
    form->setContentsMargins(layout::kFormMargins);
    form->setSpacing(layout::kSpacing);
    // Room beyond the smallest window goes mostly to the page, the rest to the dial.
    form->addLayout(left, layout::kPageShare);
    form->addWidget(rightColumn, layout::kDialShare);
    formClient_->setMinimumSize(0, 0);
}

} // namespace zavo
