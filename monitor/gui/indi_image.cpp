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

void IndiImage::SetPicture(const QImage& picture) {
    picture_ = picture;
    update();
}

void IndiImage::paintEvent(QPaintEvent* event) {
    QPainter painter(this);
    if (picture_.isNull()) {
        painter.fillRect(event->rect(), palette().color(QPalette::Window));
        return;
    }
    painter.drawImage(event->rect(), picture_, event->rect());
}

} // namespace zavo
