// The small elevations of the superstructure page (picture 1800): how the girders rest on the support.
#include <QPainter>

#include "shell/pages/TabSuperstructure.h"

QImage BearingPicture(int id)
{
    QImage img(160, 90, QImage::Format_ARGB32);
    img.fill(Qt::transparent);
    QPainter p(&img);
    p.setRenderHint(QPainter::Antialiasing);
    const QColor girder(70, 110, 170), support(150, 150, 150), bearing(200, 60, 40);
    p.setPen(QPen(Qt::black, 1));
    auto box = [&](int x, int y, int w, int h, const QColor& c) {
        p.setBrush(c);
        p.drawRect(x, y, w, h);
    };
    switch (id) {
    case 314:  // a pier with one bearing row: one girder end over the pier axis
        box(55, 42, 50, 10, support);
        box(70, 52, 20, 34, support);
        box(76, 36, 8, 6, bearing);
        box(8, 22, 144, 14, girder);
        break;
    case 315:  // a pier with two bearing rows, one under each girder end
        box(50, 42, 60, 10, support);
        box(70, 52, 20, 34, support);
        box(58, 36, 8, 6, bearing);
        box(94, 36, 8, 6, bearing);
        box(8, 22, 68, 14, girder);
        box(84, 22, 68, 14, girder);
        break;
    case 316:  // an abutment: the girder end on the seat in front of the back wall
        box(60, 42, 60, 10, support);
        box(110, 8, 10, 34, support);
        box(75, 52, 30, 34, support);
        box(86, 36, 8, 6, bearing);
        box(8, 22, 98, 14, girder);
        break;
    default:
        return QImage();
    }
    return img;
}
