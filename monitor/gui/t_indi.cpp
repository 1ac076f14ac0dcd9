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
    heldScale_ = {};
    heldNeedle_ = {};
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
    numbersLayer_ = QImage();
    heldScale_ = {};
    heldNeedle_ = {};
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
    const bool sameScale =
        shownValid_ && !clearedLast && scaleValid_ && DialScaleLooksTheSame(shownInput_, model_.input);
    if (sameScale && DialLooksTheSame(shownInput_, model_.input, model_.width(), model_.height())) return;
    // Only the value moved: the needle alone is computed, on the shapes of the picture on screen.
    bool needleOnly = false;
    if (sameScale) {
        picture_ = shown_;
        needleOnly = MoveDialNeedle(model_.input, picture_);
    }
    if (!needleOnly && !model_.Paint(*metrics_, picture_)) return;
    shownInput_ = model_.input;
    if (shownValid_ && SameDialPicture(picture_, shown_)) return;

    // The needle's shapes lie between the scale's and the numbers above it.
    const auto& shapes = picture_.primitives;
    const auto isNeedle = [](const DialPrimitive& p) {
        return p.part == DialPart::NeedleTail || p.part == DialPart::NeedleTip ||
               p.part == DialPart::NeedleCap || p.part == DialPart::Hub;
    };
    const auto needleAt = std::find_if(shapes.begin(), shapes.end(), isNeedle);
    const auto needle = static_cast<std::size_t>(needleAt - shapes.begin());
    const auto needleEnd =
        static_cast<std::size_t>(std::find_if_not(needleAt, shapes.end(), isNeedle) - shapes.begin());
    if (!needleOnly) {
        DialPicture scale;
        scale.width = picture_.width;
        scale.height = picture_.height;
        scale.primitives.reserve(shapes.size());
        scale.primitives.assign(shapes.begin(), shapes.begin() + static_cast<std::ptrdiff_t>(needle));
        scale.primitives.insert(scale.primitives.end(),
                                shapes.begin() + static_cast<std::ptrdiff_t>(needleEnd), shapes.end());
        if (!scaleValid_ || !SameDialPicture(scale, scaleKey_)) {
            DrawScaleLayers(picture_, needle, needleEnd);
            scaleKey_ = std::move(scale);
        }
    }
    // Only the needle's old and new places change while the scale stays.
    const QRect needleBounds = DialShapesBounds(picture_, needle, needleEnd);
    QRect changed;
    if (shownValid_ && scaleDrawCount_ == shownScaleDraws_)
        changed = DialShapesBounds(shown_, needleFirst_, needleEnd_) | needleBounds;

    QImage& bitmap = bitmaps_[next_];
    {
        QPainter painter(&bitmap);
        painter.setCompositionMode(QPainter::CompositionMode_Source);
        // The bitmap holds the scale and the needle of two paints ago: the scale is laid down again
        // where that needle was (all of it when the scale changed since).
        if (heldScale_[next_] != scaleGeneration_) {
            painter.drawImage(0, 0, scaleLayer_);
        } else if (!heldNeedle_[next_].isEmpty()) {
            painter.setClipRect(heldNeedle_[next_]);
            painter.drawImage(0, 0, scaleLayer_);
        }
        // Where the needle lies, the picture is drawn in its order: what is under the needle, the
        // needle, the numbers above it.
        painter.setClipRect(needleBounds);
        painter.drawImage(0, 0, baseLayer_);
        painter.setCompositionMode(QPainter::CompositionMode_SourceOver);
        SmoothPainting(painter);
        DialPicture needleShapes;
        needleShapes.primitives.assign(shapes.begin() + static_cast<std::ptrdiff_t>(needle),
                                       shapes.begin() + static_cast<std::ptrdiff_t>(needleEnd));
        PaintDial(painter, needleShapes, image_->palette());
        painter.drawImage(0, 0, numbersLayer_);
    }
    heldScale_[next_] = scaleGeneration_;
    heldNeedle_[next_] = needleBounds;
    image_->SetPicture(bitmap, changed);
    needleFirst_ = needle;
    needleEnd_ = needleEnd;
    shownScaleDraws_ = scaleDrawCount_;
    next_ = 1 - next_;
    std::swap(shown_, picture_);
    shownValid_ = true;
    ++drawCount_;
}

void TIndi::DrawScaleLayers(const DialPicture& picture, std::size_t needle, std::size_t needleEnd) {
    const QPalette palette = image_->palette();
    const auto newLayer = [this] {
        QImage layer(bitmaps_[next_].size(), bitmaps_[next_].format());
        layer.setDevicePixelRatio(bitmaps_[next_].devicePixelRatio());
        layer.setDotsPerMeterX(kDotsPerMeter96Dpi);
        layer.setDotsPerMeterY(kDotsPerMeter96Dpi);
        return layer;
    };
    const auto& shapes = picture.primitives;
    // Every scale starts on a clean background: drawing smoothed edges over the last ones would darken
    // them a little more each time.
    baseLayer_ = newLayer();
    baseLayer_.fill(DialColour(kButtonFace, palette));
    DialPicture under;
    under.primitives.assign(shapes.begin(), shapes.begin() + static_cast<std::ptrdiff_t>(needle));
    {
        QPainter painter(&baseLayer_);
        SmoothPainting(painter);
        PaintDial(painter, under, palette);
    }
    numbersLayer_ = newLayer();
    numbersLayer_.fill(Qt::transparent);
    {
        QPainter painter(&numbersLayer_);
        SmoothPainting(painter);
        PaintDial(painter, Numbers(picture, shapes.begin() + static_cast<std::ptrdiff_t>(needleEnd)),
                  palette);
    }
    scaleLayer_ = baseLayer_.copy();
    {
        QPainter painter(&scaleLayer_);
        painter.drawImage(0, 0, numbersLayer_);
    }
    scaleValid_ = true;
    ++scaleGeneration_;
    ++scaleDrawCount_;
}

} // namespace zavo
