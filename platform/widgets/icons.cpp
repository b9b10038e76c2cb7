#include "platform/widgets/icons.h"

#include <QPainter>
#include <QPixmap>

namespace ui {
namespace {

// Drawn on a 16-unit grid, scaled to the pixmap's size.
QPixmap printerPixmap(int size)
{
    QPixmap pixmap(size, size);
    pixmap.fill(Qt::transparent);
    QPainter p(&pixmap);
    p.setRenderHint(QPainter::Antialiasing);
    p.scale(size / 16.0, size / 16.0);
    const QColor outline(60, 60, 70);
    QPen pen(outline, 0.8);
    p.setPen(pen);

    p.setBrush(Qt::white); // the blank sheet in the feeder
    p.drawRect(QRectF(4.5, 1.0, 7.0, 5.0));

    QLinearGradient body(0, 5, 0, 12); // the printer's body
    body.setColorAt(0, QColor(200, 205, 215));
    body.setColorAt(1, QColor(120, 128, 142));
    p.setBrush(body);
    p.drawRoundedRect(QRectF(1.0, 5.5, 14.0, 6.5), 1.2, 1.2);

    p.setBrush(QColor(70, 190, 80)); // the power light
    p.setPen(Qt::NoPen);
    p.drawEllipse(QPointF(12.6, 7.6), 0.8, 0.8);

    p.setPen(pen); // the printed sheet coming out, with its lines
    p.setBrush(Qt::white);
    p.drawRect(QRectF(3.5, 9.5, 9.0, 5.5));
    p.setPen(QPen(QColor(90, 110, 160), 0.7));
    p.drawLine(QPointF(5.0, 11.5), QPointF(11.0, 11.5));
    p.drawLine(QPointF(5.0, 13.3), QPointF(9.5, 13.3));
    return pixmap;
}

} // namespace

QIcon printerIcon()
{
    QIcon icon;
    for (int size : {16, 24, 32, 48})
        icon.addPixmap(printerPixmap(size));
    return icon;
}

} // namespace ui
