/*
 * Draws a programming report into an A4 PDF, and works from a program that has no Qt application.
 * RenderReportPdf makes sure a QGuiApplication exists and checks that the file can be written. It
 * then feeds the report's sections in a fixed order to ReportPainter: title, identity rows,
 * verification, changes, curves and fields. ReportPainter keeps one vertical cursor, y_, in device
 * pixels. Each element first asks Room for its height, which starts a new page when it would not
 * fit, and then advances the cursor. The result is an empty string on success, otherwise the path
 * with the reason.
 */
#include "app/gui/report_pdf.h"

#include "app/gui/runtime_dir_notice.h"

#include <QFile>
#include <QFontMetrics>
#include <QGuiApplication>
#include <QPageLayout>
#include <QPageSize>
#include <QPainter>
#include <QPainterPath>
#include <QPdfWriter>
#include <algorithm>
#include <cstdlib>
#include <memory>

namespace zavo {

namespace {

QString Qs(const std::string& text) {
    return QString::fromStdString(text);
}

// zavo-cli has no Qt application: one on the offscreen platform, made once, lives to the end.
void EnsureApplication() {
    // An existing application, GUI or not, is reused as it is.
    if (QCoreApplication::instance() != nullptr) return;
    ::setenv("QT_QPA_PLATFORM", "offscreen", 0);
    SilenceRuntimeDirNotice();
    // Static because Qt keeps references to argc and argv for as long as the application lives.
    // The static unique_ptr makes the application once and keeps it until the program exits.
    static int argc = 1;
    static char name[] = "zavo-report";
    static char* argv[] = {name, nullptr};
    static std::unique_ptr<QGuiApplication> app = std::make_unique<QGuiApplication>(argc, argv);
}

class ReportPainter {
  public:
    ReportPainter(QPdfWriter& writer, QPainter& painter) : writer_(writer), p_(painter) {
        width_ = painter.viewport().width();
        height_ = painter.viewport().height();
        base_ = p_.font();
        base_.setPointSizeF(9);
        // No ligatures: "fi" stays two letters, so the text copies and searches as written.
        base_.setStyleStrategy(QFont::PreferNoShaping);
        p_.setFont(base_);
        // Line pitch for every row: the base font's height on the writer at 300 dpi, plus 15%
        // spacing.
        line_ = QFontMetrics(base_, &writer_).height() * 1.15;
    }

    void Title(const QString& text) {
        QFont f = base_;
        f.setPointSizeF(16);
        f.setBold(true);
        p_.setFont(f);
        const int h = QFontMetrics(f, &writer_).height();
        p_.drawText(QRectF(0, y_, width_, h), Qt::AlignLeft | Qt::AlignVCenter, text);
        y_ += h * 1.5;
        p_.setFont(base_);
    }
    void Heading(const QString& text) {
        Space(line_ * 0.6);
        QFont f = base_;
        f.setPointSizeF(11);
        f.setBold(true);
        p_.setFont(f);
        const int h = QFontMetrics(f, &writer_).height();
        // Room for the heading plus one line, so a heading is not left at the foot of a page with
        // its first row on the next.
        Room(h + line_);
        p_.drawText(QRectF(0, y_, width_, h), Qt::AlignLeft | Qt::AlignVCenter, text);
        y_ += h * 1.2;
        p_.setFont(base_);
    }
    // Rows of up to three columns at the given fractions of the width.
    void Row(const std::vector<QString>& cells, const std::vector<double>& at, bool bold = false) {
        Room(line_);
        QFont f = base_;
        f.setBold(bold);
        p_.setFont(f);
        for (std::size_t i = 0; i < cells.size() && i < at.size(); ++i) {
            // Each column runs from its own fraction to the next one's, the last to the full
            // width, less a 20-pixel gap. For example, with {0, 0.35} and a width of 2000, the
            // name gets 0..680 and the value 700..1980. Longer text is cut with an ellipsis rather
            // than running into the next column.
            const double left = at[i] * width_;
            const double right = i + 1 < at.size() ? at[i + 1] * width_ : width_;
            p_.drawText(
                QRectF(left, y_, right - left - 20, line_), Qt::AlignLeft | Qt::AlignVCenter,
                QFontMetrics(f, &writer_).elidedText(cells[i], Qt::ElideRight, int(right - left - 20)));
        }
        y_ += line_;
        p_.setFont(base_);
    }
    void Graphs(const std::vector<ReportCurve>& curves) {
        const double gap = width_ * 0.03;
        // The curves share the width side by side with 3% gaps, and each box is three quarters as
        // high as it is wide. For example, two curves on a width of 2000 get a gap of 60 and boxes
        // of 970 by 727.5.
        const double w = (width_ - gap * (double(curves.size()) - 1)) / double(curves.size());
        const double h = w * 0.75;
        Space(line_ * 0.5);
        // The whole row of graphs, with titles, axis labels and units, must fit; otherwise it
        // moves to a new page as one block.
        Room(h + line_ * 3);
        for (std::size_t i = 0; i < curves.size(); ++i) Graph(curves[i], QRectF(i * (w + gap), y_, w, h));
        y_ += h + line_ * 2.5;
    }
    void NewPage() {
        writer_.newPage();
        y_ = 0;
    }

  private:
    void Space(double dy) { y_ += dy; }
    void Room(double needed) {
        // Starts a page when the element would pass the bottom of the printable area; NewPage then
        // puts the cursor back at the top.
        if (y_ + needed > height_) NewPage();
    }
    void Graph(const ReportCurve& curve, const QRectF& box) {
        QFont title = base_;
        title.setBold(true);
        p_.setFont(title);
        p_.drawText(QRectF(box.left(), box.top(), box.width(), line_), Qt::AlignCenter, Qs(curve.title));
        p_.setFont(base_);
        const QRectF plot(box.left() + line_ * 2.2, box.top() + line_ * 1.3, box.width() - line_ * 2.6,
                          box.height() - line_ * 2.8);
        // Axis ranges: x spans the smallest to the largest x, while y starts at zero and reaches
        // the largest y (at least 1) plus 5%. For example, points (0,2) and (10,4) give x 0..10
        // and y 0..4.2. With no points the box is 0..1 both ways, and a single x value gets a span
        // of one, so the division in map stays defined.
        double x0 = 0, x1 = 1, y0 = 0, y1 = 1;
        if (!curve.points.empty()) {
            x0 = x1 = curve.points.front().first;
            for (const auto& [x, y] : curve.points) {
                x0 = std::min(x0, x);
                x1 = std::max(x1, x);
                y1 = std::max(y1, y);
            }
            if (x1 <= x0) x1 = x0 + 1;
            y1 *= 1.05;
        }
        auto map = [&](double x, double y) {
            return QPointF(plot.left() + (x - x0) / (x1 - x0) * plot.width(),
                           plot.bottom() - (y - y0) / (y1 - y0) * plot.height());
        };
        p_.setPen(QPen(QColor(200, 200, 200), 0));
        // Three light grid lines divide the plot into quarters of its height.
        for (int k = 1; k < 4; ++k) {
            const double fy = plot.top() + plot.height() * k / 4.0;
            p_.drawLine(QPointF(plot.left(), fy), QPointF(plot.right(), fy));
        }
        p_.setPen(QPen(Qt::black, 0));
        p_.drawRect(plot);
        auto label = [&](double value) { return QString::number(value, 'g', 4); };
        // Only the ends of each axis are labelled, with up to four significant digits.
        p_.drawText(QRectF(plot.left() - line_ * 2.2, plot.top() - line_ / 2, line_ * 2.1, line_),
                    Qt::AlignRight | Qt::AlignVCenter, label(y1));
        p_.drawText(QRectF(plot.left() - line_ * 2.2, plot.bottom() - line_ / 2, line_ * 2.1, line_),
                    Qt::AlignRight | Qt::AlignVCenter, label(y0));
        p_.drawText(QRectF(plot.left(), plot.bottom(), plot.width() / 2, line_), Qt::AlignLeft | Qt::AlignTop,
                    label(x0));
        p_.drawText(QRectF(plot.center().x(), plot.bottom(), plot.width() / 2, line_),
                    Qt::AlignRight | Qt::AlignTop, label(x1));
        p_.drawText(QRectF(plot.left(), plot.bottom() + line_, plot.width(), line_), Qt::AlignCenter,
                    Qs(curve.xUnit) + QStringLiteral(" → ") + Qs(curve.yUnit));
        QPainterPath path;
        for (std::size_t i = 0; i < curve.points.size(); ++i) {
            const QPointF pt = map(curve.points[i].first, curve.points[i].second);
            if (i == 0)
                path.moveTo(pt);
            else
                path.lineTo(pt);
        }
        // The pen width and dot radius are fractions of the page width rather than fixed pixels.
        p_.setPen(QPen(QColor(0, 90, 200), width_ / 400.0));
        p_.drawPath(path);
        p_.setBrush(QColor(0, 90, 200));
        for (const auto& [x, y] : curve.points) p_.drawEllipse(map(x, y), width_ / 300.0, width_ / 300.0);
        p_.setBrush(Qt::NoBrush);
        p_.setPen(QPen(Qt::black, 0));
    }

    QPdfWriter& writer_;
    QPainter& p_;
    QFont base_;
    double width_ = 0, height_ = 0, line_ = 0, y_ = 0;
};

} // namespace

std::string RenderReportPdf(const ProgrammingReportContent& r, const std::filesystem::path& path) {
    EnsureApplication();
    {
        // The writer does not say when it cannot write: the file is tried first.
        QFile probe(QString::fromStdString(path.string()));
        // Opening with Truncate empties an existing file. The probe closes when the block ends,
        // before the writer opens the same path.
        if (!probe.open(QIODevice::WriteOnly | QIODevice::Truncate))
            return path.string() + " (" + probe.errorString().toStdString() + ")";
    }
    QPdfWriter writer(QString::fromStdString(path.string()));
    writer.setPageSize(QPageSize(QPageSize::A4));
    // 15 mm margins on every side, at 300 dpi.
    writer.setPageMargins(QMarginsF(15, 15, 15, 15), QPageLayout::Millimeter);
    writer.setResolution(300);
    writer.setTitle(Qs(r.title));
    writer.setCreator(QStringLiteral("zavo"));
    QPainter painter;
    if (!painter.begin(&writer)) return path.string() + " (the PDF writer could not start)";
    ReportPainter out(writer, painter);
    out.Title(Qs(r.title));
    // Name and value columns: the name takes the first 35% of the width.
    for (const ReportRow& row : r.identity) out.Row({Qs(row.name), Qs(row.value)}, {0, 0.35});
    // The heading names the section once; the row under it is the result alone.
    out.Heading(Qs(r.verificationHeading));
    out.Row({Qs(r.verification)}, {0}, true);
    for (const ReportRow& row : r.checkWords) out.Row({Qs(row.name), Qs(row.value)}, {0, 0.35});
    out.Heading(Qs(r.changesHeading));
    if (r.changes.empty()) {
        out.Row({Qs(r.changesNone)}, {0});
    } else {
        // A bold header row sits above the changes: an empty name cell, then before at half the
        // width and after at three quarters. Each change row puts row.other under before and
        // row.value under after.
        out.Row({QString(), Qs(r.beforeHeading), Qs(r.afterHeading)}, {0, 0.5, 0.75}, true);
        for (const ReportRow& row : r.changes)
            out.Row({Qs(row.name), Qs(row.other), Qs(row.value)}, {0, 0.5, 0.75});
    }
    out.Graphs(r.curves);
    out.Heading(Qs(r.fieldsHeading));
    for (const ReportRow& row : r.fields) out.Row({Qs(row.name), Qs(row.value)}, {0, 0.6});
    // end() reports whether the PDF was finished; only then is the empty success string returned.
    if (!painter.end()) return path.string() + " (the PDF could not be finished)";
    return {};
}

} // namespace zavo
