/*
 * Draws the chart through two cached images. background_ holds the bands, the value grid, both
 * axes' numbers and the right legend, and is redrawn only on a change of size, scale or legend.
 * buffer_ copies it and adds the time grid, the curves, the output traces, the markers and the
 * trace legend. Refresh redraws buffer_ only when a flag is set or the data's revision or the
 * window's ends moved, and paintEvent copies buffer_ and adds the hover line and box. Mouse drags
 * and wheel turns move or zoom window_, report it through windowChanged_ and refresh.
 */
#include "monitor/gui/chart_plot.h"

#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>
#include <QWheelEvent>
#include <cmath>

namespace zavo {

namespace {

// The left margin holds the main axis's numbers and the right one the temperature and heater
// numbers; the texts are aligned into these widths less 4 px.
constexpr int kLeftMargin = 48;
constexpr int kRightMargin = 74;
constexpr int kMarkerRows = 3;
constexpr int kMarkerRowHeight = 13;
// Three rows of 13 px for marker labels plus 6 px: the plot area starts 45 px from the top.
constexpr int kTopMargin = kMarkerRows * kMarkerRowHeight + 6;
constexpr int kBottomMargin = 22;
// The right axis is shared: grid line f shows f * 1000 degrees and f * 100 percent at the same
// height.
constexpr double kTemperatureMax = 1000; // deg C at the top of the right axis
constexpr double kHeaterMax = 100;       // % at the top of the right axis
// Five intervals, so six lines including the bottom and the top.
constexpr int kGridLines = 5;

// The bar graph's colours (blue, dark green, fuchsia), faint behind the curves.
const QColor kBandColours[3] = {QColor(0, 0, 255, 28), QColor(0, 128, 0, 28), QColor(255, 0, 255, 28)};
const QColor kMainColour(20, 20, 20);
const QColor kTemperatureColour(230, 120, 0);
const QColor kHeaterColour(200, 0, 0);
// The outputs read back: colours far from the ranges' and the right axis's.
const QColor kTraceColours[kTracedOutputs] = {QColor(0, 150, 170), QColor(150, 60, 210)};
// One pixel: a dashed line that thin takes the raster engine's fast path; at 1.5 px every dash went
// through the path stroker and a redraw of the 10 min window took three times as long (bench_gui_chart).
constexpr qreal kTraceWidth = 1;

QColor MarkerColour(ChartMarkerKind kind) {
    switch (kind) {
    case ChartMarkerKind::State:
        return QColor(120, 120, 120);
    case ChartMarkerKind::Fault:
        return QColor(220, 0, 0);
    case ChartMarkerKind::Mark:
        return QColor(0, 70, 220);
    case ChartMarkerKind::Warmup:
        return QColor(0, 140, 0);
    }
    return Qt::black;
}

// Floors to whole seconds; example: 3725.4 gives "1:02:05" and 125 gives "2:05". Below an hour the
// minutes are not padded.
QString TimeText(double t) {
    const long long s = static_cast<long long>(std::floor(t));
    if (s >= 3600)
        return QStringLiteral("%1:%2:%3")
            .arg(s / 3600)
            .arg(s / 60 % 60, 2, 10, QLatin1Char('0'))
            .arg(s % 60, 2, 10, QLatin1Char('0'));
    return QStringLiteral("%1:%2").arg(s / 60).arg(s % 60, 2, 10, QLatin1Char('0'));
}

} // namespace

// Draws the line in pieces of 60 rows; example: top 45 and bottom 200 give 45..104, 105..164 and
// 165..200.
void DrawVerticalLine(QPainter& p, int x, int top, int bottom) {
    // A multiple of the dash and dot patterns' periods (6 and 3 pixels), so they run on across pieces.
    constexpr int kRowsPerPiece = 60;
    for (int y = top; y <= bottom; y += kRowsPerPiece)
        p.drawLine(x, y, x, std::min(y + kRowsPerPiece - 1, bottom));
}

ChartPlot::ChartPlot(QWidget* parent) : QWidget(parent) {
    setObjectName(QStringLiteral("ChartPlot"));
    // Mouse tracking lets the hover text follow the mouse without a button pressed.
    setMouseTracking(true);
    // paintEvent covers the whole widget with buffer_, so Qt need not clear it first.
    setAttribute(Qt::WA_OpaquePaintEvent);
    setMinimumSize(300, 200);
}

void ChartPlot::SetData(const ChartData* shown) {
    data_ = shown;
    dirty_ = true;
    // The hover text described a sample of the previous data; the buffer is redrawn at the paint
    // because dirty_ is set.
    hoverText_.clear();
    update();
}

void ChartPlot::SetScale(const ChartScale& scale) {
    // A scale equal in series, limits and band edges changes nothing, so no redraw is asked for.
    if (scale.series == scale_.series && scale.min == scale_.min && scale.max == scale_.max &&
        scale.edges == scale_.edges)
        return;
    scale_ = scale;
    dirty_ = true;
    // Both images are marked, because the bands and the axis numbers live in background_.
    backgroundDirty_ = true;
}

void ChartPlot::SetOutputTraces(bool shown, const OutputCurves& curves) {
    // Unchanged settings return at once, so the page may call this on every tick.
    if (shown == outputTraces_ && curves == curves_) return;
    outputTraces_ = shown;
    curves_ = curves;
    dirty_ = true;
    // The hover text lists the outputs' values only while traces are shown, so it is built again
    // at the same mouse position.
    if (hoverX_ >= 0) HoverAt(hoverX_);
}

void ChartPlot::SetTraceLegend(const QString& measured, const QString& trace, const QString& noTrace) {
    measuredLegend_ = measured;
    traceLegend_ = trace;
    noTraceLegend_ = noTrace;
    // The trace legend is drawn into buffer_, so background_ can stay.
    dirty_ = true;
}

QColor ChartPlot::TraceColour(int output) {
    // Any output other than 0 takes the second colour.
    return kTraceColours[output == 0 ? 0 : 1];
}

// Example: scale 0.7..1.3, area bottom 400, height 300: the value 1.0 gives 400 - 0.5 * 300 = 250,
// rounded to the nearest pixel.
int ChartPlot::YAt(double value) const {
    const QRect area = PlotArea();
    return static_cast<int>(
        std::lround(area.bottom() - (value - scale_.min) / (scale_.max - scale_.min) * area.height()));
}

void ChartPlot::SetLegend(const QString& temperature, const QString& heater) {
    temperatureLegend_ = temperature;
    heaterLegend_ = heater;
    dirty_ = true;
    // The right axis's legend is measured and drawn in background_, so it must be redrawn.
    backgroundDirty_ = true;
}

QRect ChartPlot::PlotArea() const {
    // Each side is held to at least 1 pixel, so divisions by the area's width or height never
    // divide by zero.
    return QRect(kLeftMargin, kTopMargin, std::max(1, width() - kLeftMargin - kRightMargin),
                 std::max(1, height() - kTopMargin - kBottomMargin));
}

double ChartPlot::TimeAt(int x) const {
    if (data_ == nullptr) return 0;
    const QRect area = PlotArea();
    const double t0 = window_.Start(*data_);
    // Example: area left 48, width 600, span 60 s, window start 100 s: x 348 gives 100 + 300 * 60
    // / 600 = 130 s.
    return t0 + (x - area.left()) * window_.span() / area.width();
}

int ChartPlot::XAt(double t) const {
    if (data_ == nullptr) return -1;
    const QRect area = PlotArea();
    return static_cast<int>(
        std::lround(area.left() + (t - window_.Start(*data_)) / window_.span() * area.width()));
}

bool ChartPlot::Refresh() {
    if (data_ == nullptr) return false;
    const double start = window_.Start(*data_);
    const double end = window_.End(*data_);
    // Nothing is drawn when no flag is set and neither the data's revision nor the window's ends
    // moved since the last draw; this false return lets the page skip its label.
    if (!dirty_ && data_->revision() == drawnRevision_ && start == drawnStart_ && end == drawnEnd_)
        return false;
    DrawBuffer();
    // The hover text is built again for the new data or window at the same x.
    if (hoverX_ >= 0) HoverAt(hoverX_);
    update();
    return true;
}

void ChartPlot::DrawBackground() {
    // What changes only with the size, the scale, the language or the palette: the ranges, the value
    // grid with both axes' numbers and the legend.
    const qreal ratio = devicePixelRatioF();
    // Opaque images in the format of an opaque window's backing store: the paint is a plain copy.
    background_ = QImage(size() * ratio, QImage::Format_RGB32);
    background_.setDevicePixelRatio(ratio);
    // Filled with the base colour, so the opaque image needs no transparency.
    background_.fill(palette().color(QPalette::Base));
    backgroundDirty_ = false;
    QPainter p(&background_);
    const QRect area = PlotArea();
    const auto yMain = [&](double v) {
        return area.bottom() - (v - scale_.min) / (scale_.max - scale_.min) * area.height();
    };
    for (int b = 0; b < 3; ++b) {
        // Each band is cut to the scale's limits, and one wholly outside them is skipped. Example:
        // edges 0.8, 0.95, 1.05, 1.2 on a scale of 0.7..1.3 give three bands; on 1.0..1.3 the
        // first is skipped.
        const double lo = std::max(scale_.edges[static_cast<std::size_t>(b)], scale_.min);
        const double hi = std::min(scale_.edges[static_cast<std::size_t>(b) + 1], scale_.max);
        if (!(hi > lo)) continue;
        p.fillRect(QRectF(area.left(), yMain(hi), area.width(), yMain(lo) - yMain(hi)), kBandColours[b]);
    }
    const QColor text = palette().color(QPalette::Text);
    p.setFont(SmallFont());
    // Lambda's numbers get two decimals, the others one.
    const int decimals = scale_.series == ChartSeries::Lambda ? 2 : 1;
    for (int i = 0; i <= kGridLines; ++i) {
        const double f = static_cast<double>(i) / kGridLines;
        const int y = static_cast<int>(std::lround(area.bottom() - f * area.height()));
        p.setPen(QPen(QColor(128, 128, 128, 70), 1));
        p.drawLine(area.left(), y, area.right(), y);
        p.setPen(text);
        const double v = scale_.min + f * (scale_.max - scale_.min);
        p.drawText(QRect(0, y - 8, kLeftMargin - 4, 16), Qt::AlignRight | Qt::AlignVCenter,
                   QString::number(v, 'f', decimals));
        p.drawText(
            QRect(area.right() + 4, y - 8, kRightMargin - 4, 16), Qt::AlignLeft | Qt::AlignVCenter,
            QStringLiteral("%1° %2%").arg(f * kTemperatureMax, 0, 'f', 0).arg(f * kHeaterMax, 0, 'f', 0));
    }
    // The legend of the right axis, in the plot's top right corner.
    const QFontMetrics metrics(SmallFont());
    // Wide enough for the longer of the two legend texts plus 8 px of padding.
    const int legendWidth =
        std::max(metrics.horizontalAdvance(temperatureLegend_), metrics.horizontalAdvance(heaterLegend_)) + 8;
    // Two rows of kMarkerRowHeight: temperature in the upper one, heater in the lower one.
    const QRect legend(area.right() - legendWidth - 2, area.top() + 2, legendWidth, 2 * kMarkerRowHeight + 2);
    p.fillRect(legend, QColor(255, 255, 255, 200));
    p.setPen(kTemperatureColour);
    p.drawText(legend.adjusted(4, 1, 0, -kMarkerRowHeight), Qt::AlignLeft | Qt::AlignVCenter,
               temperatureLegend_);
    p.setPen(kHeaterColour);
    p.drawText(legend.adjusted(4, kMarkerRowHeight, 0, 0), Qt::AlignLeft | Qt::AlignVCenter, heaterLegend_);
}

QFont ChartPlot::SmallFont() const {
    QFont small = font();
    // The widget's font at 85 % of its point size.
    small.setPointSizeF(small.pointSizeF() * 0.85);
    return small;
}

void ChartPlot::DrawBuffer() {
    // The background is redrawn when it is marked or when the size or the device pixel ratio no
    // longer matches it.
    if (backgroundDirty_ || background_.size() != size() * devicePixelRatioF()) DrawBackground();
    // buffer_ follows background_'s size and ratio, so the copy below covers it exactly.
    if (buffer_.size() != background_.size()) {
        buffer_ = QImage(background_.size(), QImage::Format_RGB32);
        buffer_.setDevicePixelRatio(background_.devicePixelRatio());
    }
    // Cleared even without data: the background copy is then the whole picture.
    dirty_ = false;
    QPainter p(&buffer_);
    p.drawImage(0, 0, background_);
    if (data_ == nullptr) return;
    // What was drawn is remembered, so Refresh can tell when nothing has moved.
    drawnRevision_ = data_->revision();
    drawnStart_ = window_.Start(*data_);
    drawnEnd_ = window_.End(*data_);
    const double t0 = drawnStart_, t1 = drawnEnd_;
    const QRect area = PlotArea();
    const auto yMain = [&](double v) {
        return area.bottom() - (v - scale_.min) / (scale_.max - scale_.min) * area.height();
    };
    const auto yRight = [&](double v, double top) { return area.bottom() - v / top * area.height(); };
    const QColor text = palette().color(QPalette::Text);
    const QFont small = SmallFont();
    p.setFont(small);

    // Time: a line every "nice" step, labelled with the time since the start.
    const double steps[] = {1, 2, 5, 10, 15, 30, 60, 120, 300, 600};
    // Takes the largest step that still gives at least four lines; example: a 60 s window takes 15
    // s, a 10 s window 2 s and a 600 s window 120 s.
    double step = steps[0];
    for (double s : steps)
        if ((t1 - t0) / s >= 4) step = s;
    // Lines start at the first multiple of the step that is not before t0, so every label is a
    // round time.
    for (double t = std::ceil(t0 / step) * step; t <= t1; t += step) {
        const int x = static_cast<int>(std::lround(area.left() + (t - t0) / (t1 - t0) * area.width()));
        p.setPen(QPen(QColor(128, 128, 128, 70), 1));
        DrawVerticalLine(p, x, area.top(), area.bottom());
        p.setPen(text);
        p.drawText(QRect(x - 30, area.bottom() + 3, 60, kBottomMargin - 3), Qt::AlignHCenter | Qt::AlignTop,
                   TimeText(t));
    }

    // The curves, one min/max span per pixel column.
    p.setClipRect(area);
    p.setRenderHint(QPainter::Antialiasing, false);
    const int columns = area.width();
    const auto drawSeries = [&](ChartSeries series, const QPen& pen, const auto& toY) {
        // One span per pixel column over t0..t1, each with its first, last, minimum and maximum
        // value and a valid flag.
        const std::vector<ColumnSpan> spans = Decimate(*data_, series, t0, t1, columns);
        p.setPen(pen);
        bool havePrevious = false;
        QPointF previous;
        // Example of the joining limit: 600 columns on a 60 s window give 10 px; on a 600 s window
        // the 2 px floor applies, so only neighbouring columns or a one-column gap are joined.
        for (int c = 0; c < columns; ++c) {
            const ColumnSpan& s = spans[static_cast<std::size_t>(c)];
            if (!s.valid) continue;
            const double x = area.left() + c + 0.5;
            const QPointF first(x, toY(s.first));
            // Neighbours are joined; a gap of more than a second (not measured, no unit) stays open.
            if (havePrevious && x - previous.x() <= std::max(2.0, columns / window_.span()))
                p.drawLine(previous, first);
            // A column holding several values gets a vertical stroke from its minimum to its
            // maximum; the next column joins from its last value.
            if (s.max != s.min) p.drawLine(QPointF(x, toY(s.min)), QPointF(x, toY(s.max)));
            previous = QPointF(x, toY(s.last));
            havePrevious = true;
        }
    };
    // A dashed or dotted trace as one path, so that its pattern runs on from column to column (drawn
    // a column at a time, every short line would start with a dash and the trace would look solid).
    const auto drawTrace = [&](const std::vector<ColumnSpan>& spans, const QPen& pen, const auto& toY) {
        QPainterPath path;
        double previousX = -1e9;
        for (std::size_t c = 0; c < spans.size(); ++c) {
            const ColumnSpan& s = spans[c];
            if (!s.valid) continue;
            const double x = area.left() + static_cast<double>(c) + 0.5;
            // Same joining rule as drawSeries; the far negative start makes the first valid column
            // always begin with moveTo.
            if (x - previousX <= std::max(2.0, columns / window_.span()))
                path.lineTo(x, toY(s.first));
            else
                path.moveTo(x, toY(s.first));
            if (s.max != s.min) {
                path.lineTo(x, toY(s.min));
                path.lineTo(x, toY(s.max));
            }
            path.lineTo(x, toY(s.last));
            previousX = x;
        }
        p.strokePath(path, pen);
    };
    // Temperature and heater use the right axis, scaled to 1000 and 100 and not clamped; the clip
    // rectangle keeps them inside the area.
    drawSeries(ChartSeries::Temperature, QPen(kTemperatureColour, 1.5),
               [&](double v) { return yRight(v, kTemperatureMax); });
    drawSeries(ChartSeries::Heater, QPen(kHeaterColour, 1.5, Qt::DashLine),
               [&](double v) { return yRight(v, kHeaterMax); });
    // Free air (lambda 10+) and beyond the range stay at the edge of the picture.
    const auto yMainClamped = [&](double v) {
        return std::clamp(yMain(v), static_cast<double>(area.top()), static_cast<double>(area.bottom()));
    };
    // The main series is drawn after the other two, so it lies over them.
    drawSeries(scale_.series, QPen(kMainColour, 2), yMainClamped);
    // The outputs read back, over the measured value (where they agree, the measured line shows
    // through their dashes).
    std::array<InverseError, kTracedOutputs> traceErrors{};
    if (outputTraces_) {
        for (int i = 0; i < kTracedOutputs; ++i) {
            const OutputTrace trace = DecimateOutputTrace(*data_, i, curves_[static_cast<std::size_t>(i)],
                                                          scale_.series, t0, t1, columns);
            // Each output's error is kept for the legend, which draws a swatch only for an output
            // without error.
            traceErrors[static_cast<std::size_t>(i)] = trace.error;
            // Output 1 dashed, output 2 dotted, both on the clamped main scale.
            drawTrace(trace.columns, QPen(kTraceColours[i], kTraceWidth, i == 0 ? Qt::DashLine : Qt::DotLine),
                      yMainClamped);
        }
    }

    // Markers: a line, and a label at the top on the first of three rows where it does not run into its
    // neighbour (a label that fits nowhere is left out; the list beside the chart has every mark).
    p.setClipping(false);
    int rowEnd[kMarkerRows];
    // Starts far to the left, so the first label always fits row 0.
    std::fill(std::begin(rowEnd), std::end(rowEnd), -1000);
    const QFontMetrics metrics(small);
    for (const ChartMarker& m : data_->markers()) {
        if (m.t < t0 || m.t > t1) continue;
        const int x = static_cast<int>(std::lround(area.left() + (m.t - t0) / (t1 - t0) * area.width()));
        const QColor colour = MarkerColour(m.kind);
        // State changes are dotted, the other kinds solid.
        p.setPen(QPen(colour, 1, m.kind == ChartMarkerKind::State ? Qt::DotLine : Qt::SolidLine));
        p.drawLine(x, area.top() - 2, x, area.bottom());
        const QString label = QString::fromStdString(m.text);
        const int w = metrics.horizontalAdvance(label);
        for (int row = 0; row < kMarkerRows; ++row) {
            // A row is taken only when the label starts more than 6 px after the previous label in
            // that row ends. Example: with row 0 ending at x 300, a marker at x 302 (label at 304,
            // not past 306) goes to row 1.
            if (x + 2 <= rowEnd[row] + 6) continue;
            p.setPen(colour);
            p.drawText(QRect(x + 2, 2 + row * kMarkerRowHeight, w + 2, kMarkerRowHeight),
                       Qt::AlignLeft | Qt::AlignVCenter, label);
            rowEnd[row] = x + 2 + w;
            break;
        }
    }
    p.setPen(QPen(QColor(128, 128, 128), 1));
    // The frame is drawn after the curves, so no curve covers it.
    p.drawRect(area);
    // The trace legend only while traces are shown, drawn after the frame.
    if (outputTraces_) DrawTraceLegend(p, area, traceErrors);
}

void ChartPlot::DrawTraceLegend(QPainter& p, const QRect& area,
                                const std::array<InverseError, kTracedOutputs>& errors) {
    // In the plot's top left corner (the right axis's legend is in the top right one).
    const QString axis = scale_.series == ChartSeries::Lambda ? QStringLiteral("λ") : QStringLiteral("AFR");
    // measuredLegend_ takes the axis name; traceLegend_ takes the output number, then the axis
    // name; noTraceLegend_ takes only the output number.
    QStringList lines{measuredLegend_.arg(axis)};
    for (int i = 0; i < kTracedOutputs; ++i)
        lines << (errors[static_cast<std::size_t>(i)] == InverseError::None
                      ? traceLegend_.arg(i + 1).arg(axis)
                      : noTraceLegend_.arg(i + 1));
    const QFontMetrics metrics(SmallFont());
    constexpr int kSwatch = 18;
    int width = 0;
    for (const QString& line : lines) width = std::max(width, metrics.horizontalAdvance(line));
    // One row per line, as wide as the longest text plus the swatch and padding.
    const QRect legend(area.left() + 2, area.top() + 2, width + kSwatch + 12,
                       static_cast<int>(lines.size()) * kMarkerRowHeight + 2);
    p.fillRect(legend, QColor(255, 255, 255, 230));
    p.setFont(SmallFont());
    for (int row = 0; row < lines.size(); ++row) {
        // The vertical middle of row `row`.
        const int y = legend.top() + 1 + row * kMarkerRowHeight + kMarkerRowHeight / 2;
        if (row == 0)
            p.setPen(QPen(kMainColour, 2));
        else
            p.setPen(QPen(kTraceColours[row - 1], kTraceWidth, row == 1 ? Qt::DashLine : Qt::DotLine));
        // An output with an error gets its text but no swatch line.
        if (row == 0 || errors[static_cast<std::size_t>(row - 1)] == InverseError::None)
            p.drawLine(legend.left() + 4, y, legend.left() + 4 + kSwatch, y);
        // Text in the series' own colour, with a solid pen.
        p.setPen(row == 0 ? kMainColour : kTraceColours[row - 1]);
        p.drawText(QRect(legend.left() + kSwatch + 8, y - kMarkerRowHeight / 2, width + 4, kMarkerRowHeight),
                   Qt::AlignLeft | Qt::AlignVCenter, lines[row]);
    }
}

void ChartPlot::HoverAt(int x) {
    hoverX_ = x;
    hoverText_.clear();
    // Outside the plot area the text stays empty, so paintEvent draws no hover line, but hoverX_
    // is kept.
    if (data_ == nullptr || x < PlotArea().left() || x > PlotArea().right()) return;
    const double t = TimeAt(x);
    // Within a few pixels' worth of time.
    const auto s = data_->Nearest(t, std::max(0.3, 4 * window_.span() / PlotArea().width()));
    if (!s) return;
    const float main = SeriesValue(*s, scale_.series);
    // A missing value (NaN) shows as a dash; lambda gets three decimals, AFR one.
    const QString mainText = std::isnan(main)
                                 ? QStringLiteral("—")
                                 : QString::number(main, 'f', scale_.series == ChartSeries::Lambda ? 3 : 1);
    hoverText_ =
        QStringLiteral("%1  %2=%3  %4 °C  %5 %")
            .arg(TimeText(s->t))
            .arg(scale_.series == ChartSeries::Lambda ? QStringLiteral("λ") : QStringLiteral("AFR"))
            .arg(mainText)
            .arg(std::isnan(s->temperature) ? QStringLiteral("—") : QString::number(s->temperature, 'f', 0))
            .arg(std::isnan(s->heater) ? QStringLiteral("—") : QString::number(s->heater, 'f', 0));
    if (!outputTraces_) return;
    // The outputs read back, with the main value's decimals: "Out1→0.951".
    for (int i = 0; i < kTracedOutputs; ++i) {
        // Each output's recorded value is turned into the main series through its curve; NaN again
        // shows as a dash.
        const float v =
            OutputTraceValue(curves_[static_cast<std::size_t>(i)], i == 0 ? s->out1 : s->out2, scale_.series);
        hoverText_ +=
            QStringLiteral("  Out%1→%2")
                .arg(i + 1)
                .arg(std::isnan(v) ? QStringLiteral("—")
                                   : QString::number(v, 'f', scale_.series == ChartSeries::Lambda ? 3 : 1));
    }
}

void ChartPlot::paintEvent(QPaintEvent*) {
    // Redrawn here as well, for a paint after a resize or before the first Refresh.
    if (dirty_ || buffer_.size() != size() * devicePixelRatioF()) DrawBuffer();
    QPainter p(this);
    p.drawImage(0, 0, buffer_);
    // The hover line and box are drawn on the widget, not into buffer_, so a mouse move needs no
    // redraw of the chart.
    if (hoverX_ < 0 || hoverText_.isEmpty()) return;
    const QRect area = PlotArea();
    p.setPen(QPen(QColor(0, 0, 0, 140), 1, Qt::DashLine));
    DrawVerticalLine(p, hoverX_, area.top(), area.bottom());
    const QRect box = p.fontMetrics().boundingRect(hoverText_).adjusted(-4, -2, 4, 2);
    // The box sits 8 px right of the line and 4 px above the area's bottom, pushed left when it
    // would pass the area's right edge.
    QRect placed = box.translated(std::min(hoverX_ + 8, area.right() - box.width()) - box.left(),
                                  area.bottom() - 4 - box.height() - box.top());
    p.fillRect(placed, QColor(255, 255, 225, 230));
    p.setPen(Qt::black);
    p.drawText(placed, Qt::AlignCenter, hoverText_);
}

void ChartPlot::resizeEvent(QResizeEvent*) {
    // Both images are stale; they are redrawn at the next paint, which the resize brings.
    dirty_ = true;
    backgroundDirty_ = true;
}

void ChartPlot::mouseMoveEvent(QMouseEvent* event) {
    const int x = static_cast<int>(event->position().x());
    if (dragX_ >= 0 && data_ != nullptr) {
        // Dragging right moves the window back in time; example: 60 px on a 600 px, 60 s window
        // scrolls by -6 s.
        window_.ScrollBy(-(x - dragX_) * window_.span() / PlotArea().width(), *data_);
        // dragX_ follows the mouse, so each move scrolls only by its own distance.
        dragX_ = x;
        if (windowChanged_) windowChanged_();
        Refresh();
    }
    // The hover follows every move, dragging or not; update repaints the hover line even when
    // Refresh had nothing to draw.
    HoverAt(x);
    update();
}

void ChartPlot::mousePressEvent(QMouseEvent* event) {
    // Only the left button starts a drag; a release of any button ends it.
    if (event->button() == Qt::LeftButton) dragX_ = static_cast<int>(event->position().x());
}

void ChartPlot::mouseReleaseEvent(QMouseEvent*) {
    dragX_ = -1;
}

void ChartPlot::leaveEvent(QEvent*) {
    hoverX_ = -1;
    hoverText_.clear();
    update();
}

void ChartPlot::wheelEvent(QWheelEvent* event) {
    if (data_ == nullptr) return;
    // One wheel notch is 120 units of angleDelta.
    const double notches = event->angleDelta().y() / 120.0;
    // With Ctrl, each notch up multiplies the span by 0.8 (60 s becomes 48 s) and each notch down
    // divides it by 0.8; without Ctrl a notch scrolls a tenth of the span, upward turns toward
    // earlier times.
    if (event->modifiers().testFlag(Qt::ControlModifier))
        window_.SetSpan(window_.span() * std::pow(0.8, notches));
    else
        window_.ScrollBy(-notches * window_.span() / 10, *data_);
    if (windowChanged_) windowChanged_();
    Refresh();
    event->accept();
}

} // namespace zavo
