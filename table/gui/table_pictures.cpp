/*
 * Draws the table control's button pictures with QPainter at run time. TablePicture turns the name
 * into a QString key, returns the cached image if there is one, and otherwise calls Draw and
 * stores its result, so each name is drawn at most once per run. Draw compares the name with fixed
 * strings and hands off to a helper that paints on a Blank image, and it returns a null image for
 * any other name.
 */
#include "table/gui/table_pictures.h"

#include <QFont>
#include <QGuiApplication>
#include <QHash>
#include <QPainter>
#include <QPainterPath>
#include <QPolygonF>

namespace zavo {

namespace {

const QColor kDarkRed(128, 0, 0);
const QColor kSheetYellow(255, 236, 120);

// Premultiplied ARGB, with a transparent fill unless one is given, so the untouched areas show the
// button beneath.
QImage Blank(int w, int h, const QColor& fill = Qt::transparent) {
    QImage image(w, h, QImage::Format_ARGB32_Premultiplied);
    image.fill(fill);
    return image;
}

// A black letter on white in a dark red frame (12 x 12).
QImage LetterIcon(QChar letter) {
    QImage image = Blank(12, 12, Qt::white);
    QPainter p(&image);
    p.setPen(kDarkRed);
    // With a 1-pixel pen, drawRect covers width + 1 pixels, so (0, 0, 11, 11) frames the outer
    // edge of the 12 x 12 image.
    p.drawRect(0, 0, 11, 11);
    QFont font = QGuiApplication::font();
    font.setPixelSize(10);
    font.setBold(true);
    p.setFont(font);
    p.setPen(Qt::black);
    p.drawText(QRect(1, 1, 10, 10), Qt::AlignCenter, QString(letter));
    return image;
}

// An empty or ticked check box (13 x 13).
QImage CheckBox(bool ticked) {
    QImage image = Blank(13, 13, Qt::white);
    QPainter p(&image);
    // Darker lines on the top and left and a light one on the bottom and right give the box a
    // sunken border.
    p.setPen(QColor(128, 128, 128));
    p.drawLine(0, 0, 12, 0);
    p.drawLine(0, 0, 0, 12);
    p.setPen(QColor(64, 64, 64));
    p.drawLine(1, 1, 11, 1);
    p.drawLine(1, 1, 1, 11);
    p.setPen(QColor(212, 208, 200));
    p.drawLine(1, 12, 12, 12);
    p.drawLine(12, 1, 12, 12);
    if (ticked) {
        // Antialiasing is switched on only for the round-capped tick; the border lines are drawn
        // before it without antialiasing.
        p.setRenderHint(QPainter::Antialiasing);
        p.setPen(QPen(Qt::black, 2.0, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
        const QPointF tick[3] = {{3.5, 6.5}, {5.5, 9.0}, {9.5, 3.5}};
        p.drawPolyline(tick, 3);
    }
    return image;
}

// A sheet of paper with a folded corner; `table` draws it yellow with a small grid on it.
void Paper(QPainter& p, const QRectF& r, bool table, bool enabled) {
    const QColor edge = enabled ? QColor(0, 0, 0) : QColor(128, 128, 128);
    // A disabled sheet is grey whatever `table` says; an enabled one is yellow as a table and
    // white otherwise.
    const QColor fill = !enabled ? QColor(232, 232, 232) : table ? kSheetYellow : QColor(255, 255, 255);
    QPainterPath path;
    // The outline cuts the top-right corner 3 pixels each way to draw the fold.
    path.moveTo(r.left(), r.top());
    path.lineTo(r.right() - 3, r.top());
    path.lineTo(r.right(), r.top() + 3);
    path.lineTo(r.right(), r.bottom());
    path.lineTo(r.left(), r.bottom());
    path.closeSubpath();
    p.setPen(edge);
    p.setBrush(fill);
    p.drawPath(path);
    p.setPen(enabled ? (table ? QColor(160, 96, 0) : QColor(0, 0, 160)) : QColor(160, 160, 160));
    if (table) {
        // Lines every 2.5 pixels from top + 3 while below bottom - 1: for the first copy sheet
        // (top 1.5, bottom 13.5) that gives y = 4.5, 7, 9.5 and 12, four lines.
        for (double y = r.top() + 3; y < r.bottom() - 1; y += 2.5)
            p.drawLine(QPointF(r.left() + 2, y), QPointF(r.right() - 2, y));
        p.drawLine(QPointF(r.center().x(), r.top() + 3), QPointF(r.center().x(), r.bottom() - 2));
    } else {
        for (double y = r.top() + 3; y < r.bottom() - 1; y += 2.5)
            p.drawLine(QPointF(r.left() + 2, y), QPointF(r.right() - 3, y));
    }
}

// Two overlapping sheets (copy), 20 x 20.
QImage CopyPicture(bool table, bool enabled) {
    QImage image = Blank(20, 20);
    QPainter p(&image);
    Paper(p, QRectF(2.5, 1.5, 10, 12), table, enabled);
    // Drawn second, so this sheet covers the lower right of the first.
    Paper(p, QRectF(7.5, 6.5, 10, 12), table, enabled);
    return image;
}

// A clipboard with a sheet on it (paste), 20 x 20.
QImage PastePicture(bool table, bool enabled) {
    QImage image = Blank(20, 20);
    QPainter p(&image);
    const QColor board = enabled ? QColor(150, 100, 40) : QColor(170, 170, 170);
    p.setPen(enabled ? QColor(80, 50, 10) : QColor(128, 128, 128));
    p.setBrush(board);
    p.drawRoundedRect(QRectF(2.5, 3.5, 12, 15), 1.5, 1.5);
    p.setBrush(enabled ? QColor(190, 190, 190) : QColor(210, 210, 210));
    p.drawRect(QRectF(5.5, 1.5, 6, 3));
    // Painted after the board and its clip, so the sheet lies on top of both.
    Paper(p, QRectF(8.5, 7.5, 9, 11), table, enabled);
    return image;
}

// The view buttons: a word on the button face, 2D over a red curve (56 x 22).
QImage ViewPicture(const QString& word, bool curve) {
    QImage image = Blank(56, 22); // transparent: the button face shows through
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);
    // Only "BT2D" passes true; the curve is drawn before the word, so the text stays on top.
    if (curve) {
        p.setPen(QPen(QColor(255, 0, 0), 2.0));
        QPainterPath path;
        path.moveTo(4, 18);
        path.cubicTo(16, 18, 20, 4, 30, 6);
        path.cubicTo(40, 8, 44, 16, 52, 12);
        p.drawPath(path);
    }
    QFont font = QGuiApplication::font();
    font.setPixelSize(13);
    font.setBold(true);
    p.setFont(font);
    p.setPen(Qt::black);
    p.drawText(QRect(0, 0, 56, 22), Qt::AlignCenter, word);
    return image;
}

QImage Draw(std::string_view name) {
    if (name == "BT_G") return LetterIcon('G');
    if (name == "BT_T") return LetterIcon('T');
    if (name == "BTCHK0") return CheckBox(false);
    if (name == "BTCHK1") return CheckBox(true);
    if (name == "CLBRD_COPY") return CopyPicture(false, true);
    if (name == "CLBRD_COPY0") return CopyPicture(false, false);
    if (name == "CLBRD_COPYSHEET") return CopyPicture(true, true);
    if (name == "CLBRD_PAST") return PastePicture(false, true);
    if (name == "CLBRD_PAST0") return PastePicture(false, false);
    if (name == "CLBRD_PASTSHEET") return PastePicture(true, true);
    if (name == "BTTAB") return ViewPicture(QStringLiteral("TAB"), false);
    if (name == "BT2D") return ViewPicture(QStringLiteral("2D"), true);
    if (name == "BT3D") return ViewPicture(QStringLiteral("3D"), false);
    return {};
}

} // namespace

// The cache is static and lives for the whole run; a name with no picture stores a null image, so
// later calls return it without drawing again.
QImage TablePicture(std::string_view name) {
    static QHash<QString, QImage> cache;
    const QString key = QString::fromUtf8(name.data(), static_cast<qsizetype>(name.size()));
    if (const auto it = cache.constFind(key); it != cache.constEnd()) return *it;
    QImage image = Draw(name);
    cache.insert(key, image);
    return image;
}

} // namespace zavo
