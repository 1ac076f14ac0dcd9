#include "monitor/gui/indi_image.h"

#include <QPaintEvent>
#include <QPainter>

namespace zavo {

IndiImage::IndiImage(QWidget* parent) : QWidget(parent) {
    setObjectName(QStringLiteral("ImgIndi"));
    resize(kSide, kSide);
    // The picture covers the whole control: nothing behind it needs drawing first.
    setAttribute(Qt::WA_OpaquePaintEvent);
}

void IndiImage::SetPicture(const QImage& picture, const QRect& changed) {
    const bool sameSize = picture_.size() == picture.size();
    picture_ = picture;
    if (changed.isEmpty() || !sameSize)
        update();
    else
        update(changed);
}

void IndiImage::paintEvent(QPaintEvent* event) {
    QPainter painter(this);
    if (picture_.isNull()) {
        painter.fillRect(event->rect(), palette().color(QPalette::Window));
        return;
    }
    // The picture may hold more device pixels than the control has points (a scaled screen): it is
    // drawn at its own device pixel ratio, only where the screen needs it.
    painter.setClipRect(event->rect());
    painter.drawImage(QPointF(0, 0), picture_);
}

} // namespace zavo
