#include "monitor/gui/indi_image.h"

#include <QPaintEvent>
#include <QPainter>
#include <QRegion>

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
        update(changed.translated(PictureOrigin()));
}

QPoint IndiImage::PictureOrigin() const {
    const QSizeF size = picture_.deviceIndependentSize();
    return {std::max(0, (width() - static_cast<int>(size.width())) / 2),
            std::max(0, (height() - static_cast<int>(size.height())) / 2)};
}

void IndiImage::resizeEvent(QResizeEvent*) {
    if (onResize_) onResize_();
}

void IndiImage::paintEvent(QPaintEvent* event) {
    QPainter painter(this);
    if (picture_.isNull()) {
        painter.fillRect(event->rect(), palette().color(QPalette::Window));
        return;
    }
    // The picture may hold more device pixels than the control has points (a scaled screen): it is
    // drawn at its own device pixel ratio, only where the screen needs it.
    const QPoint origin = PictureOrigin();
    const QRect pictureRect(origin, picture_.deviceIndependentSize().toSize());
    // Around a square dial in a wider or taller control: the form's colour.
    for (const QRect& part : QRegion(event->rect()).subtracted(pictureRect))
        painter.fillRect(part, palette().color(QPalette::Window));
    painter.setClipRect(event->rect());
    painter.drawImage(QPointF(origin), picture_);
}

} // namespace zavo
