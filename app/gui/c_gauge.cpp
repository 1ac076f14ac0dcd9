#include "app/gui/c_gauge.h"

#include <QPainter>
#include <algorithm>
#include <cstdlib>

#include "app/gui/windows_colour.h"
#include "monitor/gauge_model.h"

namespace zavo {

CGauge::CGauge(QWidget* parent) : QWidget(parent) {}

void CGauge::SetMinValue(int value) {
    if (min_ == value) return;
    const State before = Shown();
    min_ = value;
    RepaintChange(before);
}

void CGauge::SetMaxValue(int value) {
    if (max_ == value) return;
    const State before = Shown();
    max_ = value;
    RepaintChange(before);
}

void CGauge::SetProgress(int value) {
    if (progress_ == value) return;
    const State before = Shown();
    progress_ = value;
    RepaintChange(before);
}

int CGauge::FilledPixels() const {
    return GaugeFilledPixels(min_, max_, progress_, width() - 2);
}

CGauge::State CGauge::Shown() const {
    return {FilledPixels(), showText_ ? PercentDone() : 0};
}

void CGauge::RepaintChange(const State& before) {
    // The live values move a bar ten times a second, mostly by less than a pixel: only the pixels
    // between the old and the new end of the bar are painted again (the whole gauge when its text
    // changes).
    const State after = Shown();
    if (after.percent != before.percent) {
        update();
        return;
    }
    if (after.filled == before.filled) return;
    const int from = 1 + std::min(before.filled, after.filled);
    update(QRect(from, 1, std::abs(after.filled - before.filled), height() - 2));
}

void CGauge::SetForeColor(uint32_t colour) {
    if (foreColour_ == colour) return;
    foreColour_ = colour;
    update();
}

void CGauge::SetShowText(bool show) {
    if (showText_ == show) return;
    showText_ = show;
    update();
}

int CGauge::PercentDone() const {
    // 64-bit arithmetic: a range near the int limits must not overflow.
    const int64_t span = static_cast<int64_t>(max_) - min_;
    if (span <= 0) return 0;
    const int64_t done = (static_cast<int64_t>(progress_) - min_) * 100 / span;
    return static_cast<int>(std::clamp<int64_t>(done, 0, 100));
}

namespace {

// Black or white, whichever reads better on `background`.
QColor InkOn(const QColor& background) {
    return background.lightnessF() > 0.55 ? QColor(Qt::black) : QColor(Qt::white);
}

} // namespace

void CGauge::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    // The empty part takes the palette's base (white in a light palette, dark in a dark one), so the
    // gauge neither glares in a dark desktop nor hides its text; everything is drawn in points, which
    // Qt maps to device pixels (crisp at any scale).
    const QColor empty = palette().color(QPalette::Base);
    const QRectF frame = QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5);
    painter.fillRect(rect(), empty);
    const int filled = FilledPixels();
    // A disabled gauge (a value that is not live) keeps its fill, in grey.
    const QColor fore =
        isEnabled() ? ToQColor(foreColour_, palette()) : palette().color(QPalette::Disabled, QPalette::Mid);
    const QRect filledRect(1, 1, filled, height() - 2);
    if (filled > 0) painter.fillRect(filledRect, fore);
    painter.setPen(palette().color(QPalette::Mid));
    painter.drawRect(frame);
    if (showText_) {
        // The text crosses the edge of the bar: each part in the ink that reads on what is under it.
        const QString text = QString::number(PercentDone()) + QLatin1String(" %");
        painter.save();
        painter.setClipRect(filledRect);
        painter.setPen(InkOn(fore));
        painter.drawText(rect(), Qt::AlignCenter, text);
        painter.restore();
        painter.setClipRect(QRect(1 + filled, 0, width(), height()));
        painter.setPen(palette().color(QPalette::Text));
        painter.drawText(rect(), Qt::AlignCenter, text);
    }
}

} // namespace zavo
