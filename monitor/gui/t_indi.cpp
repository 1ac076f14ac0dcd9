#include "monitor/gui/t_indi.h"

#include <QPainter>
#include <QtMath>
#include <algorithm>
#include <utility>

#include "monitor/gui/dial_painter.h"
#include "monitor/gui/indi_image.h"

namespace zavo {

namespace {

constexpr int kDotsPerMeter96Dpi = 3780; // the resolution the dial's point sizes were made for

void SmoothPainting(QPainter& painter) {
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setRenderHint(QPainter::TextAntialiasing);
}

// The shapes from `first` on (the numbers above the needle).
DialPicture Numbers(const DialPicture& picture, std::vector<DialPrimitive>::const_iterator first) {
    DialPicture numbers;
    numbers.primitives.assign(first, picture.primitives.cend());
    return numbers;
}

} // namespace

void TIndi::Attach(IndiImage* image, bool owned) {
    Release();
    if (image == nullptr) return;
    image_ = image;
    imageOwned_ = owned;
    model_.Attach(image->DialSide(), image->DialSide());
    MakeBitmaps();
}

void TIndi::MakeBitmaps() {
    const QSize size(image_->DialSide(), image_->DialSide());
    const qreal ratio = std::max<qreal>(1.0, image_->devicePixelRatioF());
    for (QImage& bitmap : bitmaps_) {
        // The picture keeps its coordinates in points; the painter scales them to device pixels.
        bitmap = QImage(std::max(1, qCeil(size.width() * ratio)), std::max(1, qCeil(size.height() * ratio)),
                        QImage::Format_ARGB32_Premultiplied);
        bitmap.setDevicePixelRatio(ratio);
        bitmap.setDotsPerMeterX(kDotsPerMeter96Dpi);
        bitmap.setDotsPerMeterY(kDotsPerMeter96Dpi);
        // Both take turns: each starts with the background the first paint clears to.
        bitmap.fill(DialColour(kButtonFace, image_->palette()));
    }
    metrics_.emplace(&bitmaps_[0]); // both bitmaps have the same resolution
    shownValid_ = false;
    scaleValid_ = false;
}

void TIndi::Release() {
    model_.Release();
    for (QImage& bitmap : bitmaps_) bitmap = QImage();
    if (imageOwned_) delete image_;
    image_ = nullptr;
    imageOwned_ = false;
    shownValid_ = false;
    scaleValid_ = false;
    scaleLayer_ = QImage();
    baseLayer_ = QImage();
    metrics_.reset();
}

void TIndi::Paint() {
    if (image_ == nullptr || bitmaps_[next_].isNull() || !metrics_) return;
    // The window moved to a screen of another scale: new bitmaps, everything drawn again.
    if (!qFuzzyCompare(bitmaps_[next_].devicePixelRatio(), std::max<qreal>(1.0, image_->devicePixelRatioF())))
        MakeBitmaps();
    // Nothing to see: not even the picture is computed. (The first picture after attaching clears the
    // background; the next one, without that fill, is still drawn once.)
    const bool clearedLast =
        !shown_.primitives.empty() && shown_.primitives.front().part == DialPart::Background;
    if (shownValid_ && !clearedLast &&
        DialLooksTheSame(shownInput_, model_.input, model_.width(), model_.height()))
        return;
    if (!model_.Paint(*metrics_, picture_)) return;
    shownInput_ = model_.input;
    if (shownValid_ && SameDialPicture(picture_, shown_)) return;

    // The needle's shapes lie between the scale's and the numbers above it.
    const auto& shapes = picture_.primitives;
    const auto isNeedle = [](const DialPrimitive& p) {
        return p.part == DialPart::NeedleTail || p.part == DialPart::NeedleTip ||
               p.part == DialPart::NeedleCap || p.part == DialPart::Hub;
    };
    const auto needle = std::find_if(shapes.begin(), shapes.end(), isNeedle);
    const auto needleEnd = std::find_if_not(needle, shapes.end(), isNeedle);
    DialPicture scale;
    scale.width = picture_.width;
    scale.height = picture_.height;
    scale.primitives.reserve(shapes.size());
    scale.primitives.assign(shapes.begin(), needle);
    scale.primitives.insert(scale.primitives.end(), needleEnd, shapes.end());
    const QPalette palette = image_->palette();
    // Only the needle's old and new places change while the scale stays.
    QRect changed;
    if (!scaleValid_ || !SameDialPicture(scale, scaleKey_)) {
        const auto newLayer = [this] {
            QImage layer(bitmaps_[next_].size(), bitmaps_[next_].format());
            layer.setDevicePixelRatio(bitmaps_[next_].devicePixelRatio());
            layer.setDotsPerMeterX(kDotsPerMeter96Dpi);
            layer.setDotsPerMeterY(kDotsPerMeter96Dpi);
            return layer;
        };
        // Every scale starts on a clean background: drawing smoothed edges over the last ones would
        // darken them a little more each time.
        baseLayer_ = newLayer();
        baseLayer_.fill(DialColour(kButtonFace, palette));
        DialPicture under;
        under.primitives.assign(shapes.begin(), needle);
        {
            QPainter painter(&baseLayer_);
            SmoothPainting(painter);
            PaintDial(painter, under, palette);
        }
        scaleLayer_ = baseLayer_.copy();
        {
            QPainter painter(&scaleLayer_);
            SmoothPainting(painter);
            PaintDial(painter, Numbers(picture_, needleEnd), palette);
        }
        scaleKey_ = std::move(scale);
        scaleValid_ = true;
        ++scaleDrawCount_;
    } else if (shownValid_) {
        const auto first = static_cast<std::size_t>(needle - shapes.begin());
        const auto end = static_cast<std::size_t>(needleEnd - shapes.begin());
        // Each bitmap is drawn whole, so the screen needs only the old and the new needle's places.
        changed = DialShapesBounds(shown_, needleFirst_, needleEnd_) | DialShapesBounds(picture_, first, end);
    }

    QImage& bitmap = bitmaps_[next_];
    {
        QPainter painter(&bitmap);
        painter.setCompositionMode(QPainter::CompositionMode_Source);
        painter.drawImage(0, 0, scaleLayer_);
        // Where the needle lies, the picture is drawn in its order: what is under the needle, the
        // needle, the numbers above it (those that reach into its place).
        const QRect needleBounds =
            DialShapesBounds(picture_, static_cast<std::size_t>(needle - shapes.begin()),
                             static_cast<std::size_t>(needleEnd - shapes.begin()));
        painter.setClipRect(needleBounds);
        painter.drawImage(0, 0, baseLayer_);
        painter.setCompositionMode(QPainter::CompositionMode_SourceOver);
        SmoothPainting(painter);
        DialPicture needleShapes;
        needleShapes.primitives.assign(needle, needleEnd);
        PaintDial(painter, needleShapes, palette);
        DialPicture above;
        for (auto it = needleEnd; it != shapes.end(); ++it)
            if (DialShapeBounds(*it).intersects(needleBounds)) above.primitives.push_back(*it);
        PaintDial(painter, above, palette);
    }
    image_->SetPicture(bitmap, changed);
    needleFirst_ = static_cast<std::size_t>(needle - shapes.begin());
    needleEnd_ = static_cast<std::size_t>(needleEnd - shapes.begin());
    next_ = 1 - next_;
    std::swap(shown_, picture_);
    shownValid_ = true;
    ++drawCount_;
}

} // namespace zavo
