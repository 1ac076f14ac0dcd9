/*
 * Draws each tool-bar picture with QPainter onto a transparent 32 by 32 pixmap and wraps it in an
 * icon. MakeToolIcon sets a thin ink pen, then picks the drawing for the kind. New adds a plus to
 * the sheet from DrawSheet, and Undo and Redo share DrawArrow.
 */
#include "app/gui/tool_icons.h"

#include <QPainter>
#include <QPainterPath>
#include <QPixmap>

namespace zavo {

namespace {

constexpr int kIconSize = 32; // drawn at 32 px, scaled down by the button
const QColor kInk(40, 40, 40);
const QColor kPaper(255, 255, 255);
const QColor kAccent(30, 110, 200);

// A sheet with its top right corner cut off, and the fold drawn as two lines meeting at (20, 9).
void DrawSheet(QPainter& p) {
    QPainterPath sheet;
    sheet.moveTo(7, 3);
    sheet.lineTo(20, 3);
    sheet.lineTo(26, 9);
    sheet.lineTo(26, 29);
    sheet.lineTo(7, 29);
    sheet.closeSubpath();
    p.setBrush(kPaper);
    p.drawPath(sheet);
    p.drawLine(20, 3, 20, 9);
    p.drawLine(20, 9, 26, 9);
}

// The back arrow mirrors the forward one about x = 16, each x becoming 32 - x: the arc that starts
// at x 6 starts at x 26, and the head tip at x 29 lands at x 3.
void DrawArrow(QPainter& p, bool back) {
    QPainterPath arc;
    if (back) {
        arc.moveTo(26, 24);
        arc.cubicTo(26, 10, 14, 8, 8, 14);
    } else {
        arc.moveTo(6, 24);
        arc.cubicTo(6, 10, 18, 8, 24, 14);
    }
    p.setBrush(Qt::NoBrush);
    p.setPen(QPen(kAccent, 3.0, Qt::SolidLine, Qt::RoundCap));
    p.drawPath(arc);
    QPainterPath head;
    if (back) {
        head.moveTo(3, 9);
        head.lineTo(12, 19);
        head.lineTo(3, 19);
    } else {
        head.moveTo(29, 9);
        head.lineTo(20, 19);
        head.lineTo(29, 19);
    }
    head.closeSubpath();
    // Without a pen the head is a filled triangle with no outline.
    p.setPen(Qt::NoPen);
    p.setBrush(kAccent);
    p.drawPath(head);
}

} // namespace

QIcon MakeToolIcon(ToolIcon kind) {
    QPixmap pixmap(kIconSize, kIconSize);
    pixmap.fill(Qt::transparent);
    QPainter p(&pixmap);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(QPen(kInk, 1.5));
    switch (kind) {
    case ToolIcon::New:
        DrawSheet(p);
        p.setPen(QPen(kAccent, 2.5));
        p.drawLine(16, 15, 16, 25);
        p.drawLine(11, 20, 21, 20);
        break;
    case ToolIcon::Open: {
        p.setBrush(QColor(240, 200, 90));
        p.drawRect(3, 9, 24, 18);
        QPainterPath flap;
        flap.moveTo(3, 27);
        flap.lineTo(9, 15);
        flap.lineTo(30, 15);
        flap.lineTo(27, 27);
        flap.closeSubpath();
        p.setBrush(QColor(250, 220, 120));
        p.drawPath(flap);
        break;
    }
    case ToolIcon::Save:
        p.setBrush(kAccent);
        p.drawRoundedRect(4, 4, 24, 24, 2, 2);
        p.setBrush(kPaper);
        p.drawRect(9, 4, 14, 9);
        p.setBrush(QColor(220, 220, 220));
        p.drawRect(8, 18, 16, 10);
        break;
    case ToolIcon::Print:
        p.setBrush(kPaper);
        p.drawRect(9, 3, 14, 10);
        p.setBrush(QColor(160, 160, 160));
        p.drawRoundedRect(3, 12, 26, 12, 2, 2);
        p.setBrush(kPaper);
        p.drawRect(9, 20, 14, 9);
        p.setPen(QPen(kInk, 1.0));
        p.drawLine(11, 23, 21, 23);
        p.drawLine(11, 26, 19, 26);
        break;
    case ToolIcon::Undo:
        DrawArrow(p, true);
        break;
    case ToolIcon::Redo:
        DrawArrow(p, false);
        break;
    }
    // Painting ends before the pixmap is handed to the icon.
    p.end();
    return QIcon(pixmap);
}

} // namespace zavo
