/*
 * Holds controls placed at form coordinates, moved up by kFormTop, and asks its layout for a fixed
 * height that fits its children plus a margin. Widgets marked room-only-when-shown give no room
 * while hidden. Every child gets the area as an event filter, so showing or hiding one makes the
 * layout ask for the size again.
 */
#include "monitor/gui/monitor_area.h"

#include <QChildEvent>
#include <QEvent>
#include <QVariant>

namespace zavo {

MonitorArea::MonitorArea(QWidget* parent) : QWidget(parent) {
    setObjectName(QStringLiteral("MonitorArea"));
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
}

void MonitorArea::Adopt(QWidget* widget, QPoint formPlace) {
    // setParent makes the widget invisible, so its hidden state is kept and restored after the
    // move.
    const bool hidden = widget->isHidden();
    widget->setParent(this);
    widget->move(formPlace.x(), formPlace.y() - kFormTop);
    widget->setHidden(hidden);
    updateGeometry();
}

namespace {
constexpr const char* kRoomOnlyWhenShown = "zavoRoomOnlyWhenShown";
} // namespace

void MonitorArea::MarkRoomOnlyWhenShown(QWidget* widget) {
    widget->setProperty(kRoomOnlyWhenShown, true);
}

QSize MonitorArea::sizeHint() const {
    QRect used;
    for (const QObject* child : children()) {
        const auto* widget = qobject_cast<const QWidget*>(child);
        if (widget == nullptr) continue;
        if (widget->isHidden() && widget->property(kRoomOnlyWhenShown).toBool()) continue;
        used |= widget->geometry();
    }
    // With no children the union stays empty (right and bottom of -1), giving kMargin by kMargin;
    // a child at (0, 10) of 100 by 20 gives 100 + kMargin by 30 + kMargin.
    return {used.right() + 1 + kMargin, used.bottom() + 1 + kMargin};
}

void MonitorArea::childEvent(QChildEvent* event) {
    // A control shown or hidden (the test labels of test mode, a line of state) changes the room asked.
    if (event->added()) event->child()->installEventFilter(this);
    if (event->removed()) event->child()->removeEventFilter(this);
    QWidget::childEvent(event);
}

bool MonitorArea::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() == QEvent::ShowToParent || event->type() == QEvent::HideToParent) updateGeometry();
    // The event is passed on, never swallowed, so the child still shows or hides.
    return QWidget::eventFilter(watched, event);
}

} // namespace zavo
