#pragma once
// The chart's drawing: lambda or AFR over time with the bar graph's coloured ranges behind it, the
// sensor temperature and heater power on the right axis, markers, and the values under the mouse.
// The picture is drawn into a back buffer only when the data, the window, the size or the scale
// changed; the mouse line is drawn over it. Scrolling with the wheel (or dragging) goes back in time
// and pauses; Ctrl+wheel zooms.
#include <QImage>
#include <QWidget>
#include <functional>

#include "monitor/chart_data.h"
#include "monitor/output_trace.h"

class QPainter;

namespace zavo {

// A vertical line from `top` to `bottom` (both included) in the painter's pen, drawn in pieces of
// fewer than 96 rows: Qt's raster engine hands a translucent fill of 96 rows or more to its thread
// pool, which woke two threads for every grid line of every redraw (about 120 wake-ups a second with
// the chart shown). The picture is the same.
void DrawVerticalLine(QPainter& p, int x, int top, int bottom);

class ChartPlot : public QWidget {
    Q_OBJECT
  public:
    explicit ChartPlot(QWidget* parent = nullptr);

    // The data shown (not owned) and its time window.
    void SetData(const ChartData* shown);
    ChartWindow& window() { return window_; }
    void SetScale(const ChartScale& scale);
    void SetLegend(const QString& temperature, const QString& heater);
    // The wiring check: the outputs' voltages read back through `curves` as traces beside the measured
    // lambda (or AFR), with their legend.
    void SetOutputTraces(bool shown, const OutputCurves& curves);
    bool OutputTracesShown() const { return outputTraces_; }
    // The legend's texts: the measured value ("%1 (measured)"), a trace ("Output %1 → %2") and an
    // output whose curve cannot be read backwards ("Output %1: …").
    void SetTraceLegend(const QString& measured, const QString& trace, const QString& noTrace);
    // Redraws the back buffer when anything it shows changed; true when it did.
    bool Refresh();
    // The text of the values under the mouse (empty when none).
    QString HoverText() const { return hoverText_; }
    // Called after the user paused, scrolled or zoomed (the page updates its buttons).
    void SetWindowChanged(std::function<void()> changed) { windowChanged_ = std::move(changed); }
    // For tests and the benchmark: the hover at a widget x, and the x of a time.
    void HoverAt(int x);
    int XAt(double t) const;
    // The y of a value on the main axis (lambda or AFR), unclamped.
    int YAt(double value) const;
    // The colour of output i's trace.
    static QColor TraceColour(int output);

  protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void leaveEvent(QEvent* event) override;
    void wheelEvent(QWheelEvent* event) override;

  private:
    QRect PlotArea() const;
    void DrawBuffer();
    void DrawBackground();
    QFont SmallFont() const;
    double TimeAt(int x) const;
    void DrawTraceLegend(QPainter& p, const QRect& area,
                         const std::array<InverseError, kTracedOutputs>& errors);

    const ChartData* data_ = nullptr;
    ChartWindow window_;
    // Until the window hands over its bar graph: the default ranges (lambda 0.5 .. 2.0).
    ChartScale scale_ = ChartScaleFor(DialView::Lambda, {{50, 90, 110, 200}, {100, 120, 140, 180}});
    QString temperatureLegend_, heaterLegend_;
    bool outputTraces_ = false;
    OutputCurves curves_{};
    QString measuredLegend_, traceLegend_, noTraceLegend_;
    QImage background_; // ranges, value grid, axis numbers, legend
    QImage buffer_;     // the background with the curves and markers of the window shown
    bool backgroundDirty_ = true;
    bool dirty_ = true;
    uint64_t drawnRevision_ = ~uint64_t{0};
    double drawnStart_ = -1, drawnEnd_ = -1;
    int hoverX_ = -1;
    QString hoverText_;
    int dragX_ = -1;
    std::function<void()> windowChanged_;
};

} // namespace zavo
