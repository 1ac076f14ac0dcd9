// Draws the program's icon, made for this project: a dial with the rich, stoichiometric and lean
// ranges, a needle and a lambda on a dark blue tile. One description of the shapes gives both the
// scalable SVG and the PNGs at the sizes desktops look for, so the two can never differ.
//   zavo_icon OUTDIR  ->  OUTDIR/scalable/apps/zavo.svg, OUTDIR/<n>x<n>/apps/zavo.png
#include <QColor>
#include <QDir>
#include <QFile>
#include <QImage>
#include <QPainter>
#include <QPainterPath>
#include <cmath>
#include <cstdio>
#include <numbers>
#include <string>
#include <vector>

namespace {

// All coordinates below are in this 64-unit square. The SVG uses it as its viewBox, and Png scales
// it to each pixel size.
constexpr double kUnits = 64; // the drawing's own square

// One coloured range of the dial. Both degrees use the same origin and direction, and each arc
// runs from fromDeg to toDeg.
struct Arc {
    const char* colour;
    double fromDeg; // clockwise from 3 o'clock, y down (SVG's sense)
    double toDeg;
};
struct Stroke {
    double x1, y1, x2, y2;
};

constexpr const char* kTile = "#1e3c6e";
constexpr const char* kInk = "#ffffff";
// The tile is 60 units wide (64 less an inset of 2 on each side), with corners of radius 12.
constexpr double kTileInset = 2, kTileRadius = 12;
constexpr double kCx = 32, kCy = 33, kDialRadius = 21, kDialWidth = 6;
// Each range spans 42 or 43 degrees, less than half a circle, which the SVG arc's large-arc flag
// of 0 relies on.
constexpr Arc kArcs[] = {{"#3f8fe8", 200, 243}, {"#3cc463", 249, 291}, {"#e8483f", 297, 340}};
constexpr double kNeedleDeg = 300, kNeedleLength = 17, kNeedleWidth = 3.5, kHubRadius = 4.5;
// The lambda: a short serif at the top, the long stroke down to the right, the short leg to the left.
constexpr Stroke kLambda[] = {{25.5, 43, 28.5, 43}, {28.5, 43, 38.5, 58}, {33.5, 50.5, 26.5, 58}};
constexpr double kLambdaWidth = 3.6;
constexpr int kSizes[] = {16, 22, 24, 32, 48, 64, 128, 256, 512};

double Rad(double deg) {
    return deg * std::numbers::pi / 180.0;
}
double PointX(double deg, double r) {
    return kCx + r * std::cos(Rad(deg));
}
// y grows downward, so angles between 180 and 360 lie above the centre: 270 degrees at radius 21
// gives (32, 12), the top of the dial.
double PointY(double deg, double r) {
    return kCy + r * std::sin(Rad(deg));
}

// Two decimals, with trailing zeros and a bare point dropped: 2 gives "2", 12.5 gives "12.5" and
// 18.2776 gives "18.28".
std::string Number(double v) {
    char text[32];
    std::snprintf(text, sizeof text, "%.2f", v);
    std::string s = text;
    while (s.back() == '0') s.pop_back();
    if (s.back() == '.') s.pop_back();
    return s;
}

std::string Svg() {
    std::string svg =
        "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
        "<!-- The zavo icon: a dial with rich, stoichiometric and lean ranges, a needle and "
        "a lambda. -->\n"
        "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"64\" height=\"64\" viewBox=\"0 0 64 64\">\n";
    const double side = kUnits - 2 * kTileInset;
    svg += "  <rect x=\"" + Number(kTileInset) + "\" y=\"" + Number(kTileInset) + "\" width=\"" +
           Number(side) + "\" height=\"" + Number(side) + "\" rx=\"" + Number(kTileRadius) + "\" fill=\"" +
           kTile + "\"/>\n";
    // Each arc starts at fromDeg and ends at toDeg with sweep flag 1. That is clockwise in SVG's
    // y-down frame, the direction in which the degrees grow.
    for (const Arc& a : kArcs)
        svg += "  <path d=\"M " + Number(PointX(a.fromDeg, kDialRadius)) + " " +
               Number(PointY(a.fromDeg, kDialRadius)) + " A " + Number(kDialRadius) + " " +
               Number(kDialRadius) + " 0 0 1 " + Number(PointX(a.toDeg, kDialRadius)) + " " +
               Number(PointY(a.toDeg, kDialRadius)) + "\" fill=\"none\" stroke=\"" + a.colour +
               "\" stroke-width=\"" + Number(kDialWidth) + "\"/>\n";
    // The needle tip at 300 degrees and length 17 is x 32 + 8.5 = 40.5 and y 33 - 14.72, written
    // "18.28".
    svg += "  <line x1=\"" + Number(kCx) + "\" y1=\"" + Number(kCy) + "\" x2=\"" +
           Number(PointX(kNeedleDeg, kNeedleLength)) + "\" y2=\"" +
           Number(PointY(kNeedleDeg, kNeedleLength)) + "\" stroke=\"" + kInk + "\" stroke-width=\"" +
           Number(kNeedleWidth) + "\" stroke-linecap=\"round\"/>\n";
    // The hub comes after the needle so that it covers the needle's base; Png draws in the same
    // order.
    svg += "  <circle cx=\"" + Number(kCx) + "\" cy=\"" + Number(kCy) + "\" r=\"" + Number(kHubRadius) +
           "\" fill=\"" + kInk + "\"/>\n";
    std::string d;
    // All strokes form one path, each its own subpath starting with M, so one stroke style serves
    // all three.
    for (const Stroke& s : kLambda)
        d += (d.empty() ? "M " : " M ") + Number(s.x1) + " " + Number(s.y1) + " L " + Number(s.x2) + " " +
             Number(s.y2);
    svg += "  <path d=\"" + d + "\" fill=\"none\" stroke=\"" + kInk + "\" stroke-width=\"" +
           Number(kLambdaWidth) + "\" stroke-linecap=\"round\" stroke-linejoin=\"round\"/>\n";
    svg += "</svg>\n";
    return svg;
}

QImage Png(int size) {
    // Filled transparent first so that the pixels outside the rounded tile stay see-through.
    QImage image(size, size, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);
    // From here on every coordinate is in drawing units; at 16 px the scale is 0.25.
    p.scale(size / kUnits, size / kUnits);
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(kTile));
    const double side = kUnits - 2 * kTileInset;
    p.drawRoundedRect(QRectF(kTileInset, kTileInset, side, side), kTileRadius, kTileRadius);
    const QRectF dial(kCx - kDialRadius, kCy - kDialRadius, 2 * kDialRadius, 2 * kDialRadius);
    p.setBrush(Qt::NoBrush);
    for (const Arc& a : kArcs) {
        // Qt counts angles counter-clockwise on screen, SVG clockwise: the same arc with signs turned.
        QPainterPath path;
        path.arcMoveTo(dial, -a.fromDeg);
        path.arcTo(dial, -a.fromDeg, -(a.toDeg - a.fromDeg));
        // Flat caps match the SVG arcs, whose stroke sets no linecap and so ends flat at each
        // arc's ends.
        p.setPen(QPen(QColor(a.colour), kDialWidth, Qt::SolidLine, Qt::FlatCap));
        p.drawPath(path);
    }
    const QColor ink(kInk);
    p.setPen(QPen(ink, kNeedleWidth, Qt::SolidLine, Qt::RoundCap));
    p.drawLine(QPointF(kCx, kCy),
               QPointF(PointX(kNeedleDeg, kNeedleLength), PointY(kNeedleDeg, kNeedleLength)));
    p.setPen(Qt::NoPen);
    p.setBrush(ink);
    p.drawEllipse(QPointF(kCx, kCy), kHubRadius, kHubRadius);
    p.setBrush(Qt::NoBrush);
    p.setPen(QPen(ink, kLambdaWidth, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    for (const Stroke& s : kLambda) p.drawLine(QPointF(s.x1, s.y1), QPointF(s.x2, s.y2));
    return image;
}

} // namespace

int main(int argc, char** argv) {
    // Takes exactly one argument, the output directory. A usage error exits with 2 and a write
    // failure with 1.
    if (argc != 2) {
        std::fprintf(stderr, "usage: zavo_icon OUTDIR\n");
        return 2;
    }
    const QString out = QString::fromLocal8Bit(argv[1]);
    // mkpath also succeeds when the directories already exist, so the tool can run again over the
    // same tree.
    if (!QDir().mkpath(out + "/scalable/apps")) return 1;
    QFile svg(out + "/scalable/apps/zavo.svg");
    const std::string text = Svg();
    if (!svg.open(QIODevice::WriteOnly) || svg.write(text.data(), static_cast<qint64>(text.size())) < 0) {
        std::fprintf(stderr, "zavo_icon: cannot write %s\n", qPrintable(svg.fileName()));
        return 1;
    }
    for (int size : kSizes) {
        // For 48 this is OUTDIR/48x48/apps. The first size that fails stops the run, leaving the
        // files written before it.
        const QString dir = out + QStringLiteral("/%1x%1/apps").arg(size);
        if (!QDir().mkpath(dir) || !Png(size).save(dir + "/zavo.png")) {
            std::fprintf(stderr, "zavo_icon: cannot write the %d px icon\n", size);
            return 1;
        }
    }
    return 0;
}
