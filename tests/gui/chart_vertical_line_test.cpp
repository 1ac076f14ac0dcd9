// The chart's vertical lines are drawn in pieces (so that Qt's raster engine fills them on the
// window's thread): the picture must be the very same as one line, for translucent pens too (an
// overlap would blend twice, a gap would leave a pixel out) and for dashed and dotted pens.
#include <QImage>
#include <QPainter>
#include <gtest/gtest.h>

#include "monitor/gui/chart_plot.h"

namespace zavo {
namespace {

QImage Drawn(const QPen& pen, int top, int bottom, bool inPieces) {
    QImage image(9, 400, QImage::Format_RGB32);
    image.fill(QColor(255, 230, 255)); // a range band's colour on the base
    QPainter p(&image);
    p.setPen(pen);
    if (inPieces)
        DrawVerticalLine(p, 4, top, bottom);
    else
        p.drawLine(4, top, 4, bottom);
    return image;
}

TEST(ChartVerticalLine, InPiecesIsTheSamePictureAsOneLine) {
    const QPen pens[] = {
        QPen(QColor(128, 128, 128, 70), 1),          // the time grid
        QPen(QColor(0, 0, 0, 140), 1, Qt::DashLine), // the mouse line
        QPen(QColor(120, 120, 120), 1, Qt::DotLine), // a state marker
        QPen(QColor(0, 70, 220), 1),                 // a mark
    };
    const std::pair<int, int> spans[] = {{5, 5}, {5, 64}, {5, 65}, {5, 66}, {3, 200}, {37, 394}};
    for (const QPen& pen : pens) {
        for (const auto& [top, bottom] : spans) {
            const QImage whole = Drawn(pen, top, bottom, false);
            const QImage pieces = Drawn(pen, top, bottom, true);
            EXPECT_EQ(pieces, whole) << "pen " << pen.color().name(QColor::HexArgb).toStdString() << " style "
                                     << static_cast<int>(pen.style()) << ", rows " << top << ".." << bottom;
            // The line is there at both ends (the comparison alone would pass if neither drew).
            EXPECT_NE(whole.pixel(4, top), QColor(255, 230, 255).rgb());
            EXPECT_EQ(whole.pixel(4, bottom + 1), QColor(255, 230, 255).rgb());
        }
    }
}

} // namespace
} // namespace zavo
