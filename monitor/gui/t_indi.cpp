#include "monitor/gui/t_indi.h"

#include <QPainter>
#include <utility>

#include "monitor/gui/dial_painter.h"
#include "monitor/gui/indi_image.h"

namespace zavo {

namespace {

constexpr int kDotsPerMeter96Dpi = 3780; // the resolution the dial's point sizes were made for

} // namespace

void TIndi::Attach(IndiImage* image, bool owned) {
    Release();
    if (image == nullptr) return;
    image_ = image;
    imageOwned_ = owned;
    const QSize size = image->size();
    model_.Attach(size.width(), size.height());
    for (QImage& bitmap : bitmaps_) {
        bitmap = QImage(std::max(1, size.width()), std::max(1, size.height()),
                        QImage::Format_ARGB32_Premultiplied);
        bitmap.setDotsPerMeterX(kDotsPerMeter96Dpi);
        bitmap.setDotsPerMeterY(kDotsPerMeter96Dpi);
        // Both take turns: each starts with the background the first paint clears to.
        bitmap.fill(DialColour(kButtonFace, image->palette()));
    }
    shownValid_ = false;
}

void TIndi::Release() {
    model_.Release();
    for (QImage& bitmap : bitmaps_) bitmap = QImage();
    if (imageOwned_) delete image_;
    image_ = nullptr;
    imageOwned_ = false;
    shownValid_ = false;
}

void TIndi::Paint() {
    if (image_ == nullptr || bitmaps_[next_].isNull()) return;
    const QtDialTextMetrics metrics(&bitmaps_[next_]);
    if (!model_.Paint(metrics, picture_)) return;
    if (shownValid_ && SameDialPicture(picture_, shown_)) return;
    QImage& bitmap = bitmaps_[next_];
    // Every picture starts on a clean background: drawing the rim's smoothed edges over last time's
    // would darken them a little more each tick.
    bitmap.fill(DialColour(kButtonFace, image_->palette()));
    {
        QPainter painter(&bitmap);
        painter.setRenderHint(QPainter::Antialiasing);
        painter.setRenderHint(QPainter::TextAntialiasing);
        PaintDial(painter, picture_, image_->palette());
    }
    image_->SetPicture(bitmap);
    next_ = 1 - next_;
    std::swap(shown_, picture_);
    shownValid_ = true;
    ++drawCount_;
}

} // namespace zavo
