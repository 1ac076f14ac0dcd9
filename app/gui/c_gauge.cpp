#include "app/gui/c_gauge.h"

#include <QPainter>
#include <algorithm>

#include "app/gui/windows_colour.h"

namespace zavo {

CGauge::CGauge(QWidget* parent) : QWidget(parent) {}

void CGauge::SetMinValue(int value) {
    if (min_ == value) return;
    min_ = value;
    update();
}

void CGauge::SetMaxValue(int value) {
    if (max_ == value) return;
    max_ = value;
    update();
}

void CGauge::SetProgress(int value) {
    if (progress_ == value) return;
    progress_ = value;
    update();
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

void CGauge::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    const QRect frame = rect().adjusted(0, 0, -1, -1);
    painter.fillRect(rect(), Qt::white);
    const int64_t span = static_cast<int64_t>(max_) - min_;
    int filled = 0;
    if (span > 0) {
        const int64_t clamped = std::clamp<int64_t>(progress_, min_, max_);
        filled = static_cast<int>((clamped - min_) * (width() - 2) / span);
    }
    if (filled > 0) painter.fillRect(QRect(1, 1, filled, height() - 2), ToQColor(foreColour_, palette()));
    painter.setPen(palette().color(QPalette::Dark));
    painter.drawRect(frame);
    if (showText_) {
        painter.setPen(Qt::black);
        painter.drawText(rect(), Qt::AlignCenter, QString::number(PercentDone()) + QLatin1String(" %"));
    }
}

} // namespace zavo
