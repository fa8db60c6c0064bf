/*
 * Draws the reinforced-concrete calculator's page pictures into QImages at run time. RcPicture
 * maps a picture id to one of three painters by id range and size, and each painter fills a
 * fixed-size image and draws with the shared colours below. Force pictures show a grey member with
 * arrows and moment arcs for one force type. Section-type pictures draw only an outline, and
 * section-bar pictures draw the outline, the bars that the force type calls for and the dimension
 * labels. Outline is the one source of section geometry for both section pictures, so a shape
 * changed there changes both.
 */
#include "tools/ui/RcPictures.h"

#include <QPainter>
#include <QPainterPath>
#include <cmath>

#include "tools/Trccalc.h"

namespace {

const QColor kKey(192, 192, 192);  // the pages' key colour: shows the page below
const QColor kConcrete(205, 205, 205);
const QColor kEdge(60, 60, 60);
const QColor kBar(200, 40, 40);
const QColor kForce(20, 70, 170);

// Draws the shaft, then two head strokes 5 px long at ±0.45 rad from the reversed direction, so
// the head sits at `to` whichever way the arrow points.
void Arrow(QPainter& p, QPointF from, QPointF to)
{
    p.drawLine(from, to);
    const double a = std::atan2(to.y() - from.y(), to.x() - from.x());
    const double s = 5;
    p.drawLine(to, to - QPointF(s * std::cos(a - 0.45), s * std::sin(a - 0.45)));
    p.drawLine(to, to - QPointF(s * std::cos(a + 0.45), s * std::sin(a + 0.45)));
}

// A moment symbol: a three-quarter arc with an arrow head.
void Moment(QPainter& p, QPointF c, double r, bool clockwise)
{
    // Qt arc angles are in 1/16 degree, and a positive span turns counter-clockwise on screen. The
    // clockwise symbol runs from 30° through +240° to 270°, the other from 150° through −240° to
    // −90°, so both end at the bottom of the circle.
    QRectF box(c.x() - r, c.y() - r, 2 * r, 2 * r);
    p.drawArc(box, clockwise ? 30 * 16 : 150 * 16, clockwise ? 240 * 16 : -240 * 16);
    // 270° and −90° name the same point, and with the y flip in tip it is (c.x, c.y + r). The head
    // strokes open to the right for clockwise, so the head points left along the bottom, the way a
    // clockwise turn moves there.
    const double end = (clockwise ? 270 : -90) * 3.14159265 / 180;
    const QPointF tip(c.x() + r * std::cos(end), c.y() - r * std::sin(end));
    p.drawLine(tip, tip + QPointF(clockwise ? 5 : -5, -3));
    p.drawLine(tip, tip + QPointF(clockwise ? 5 : -5, 3));
}

// A member seen from the side with the forces of a force type.
QImage ForcePicture(int force, int w, int h)
{
    QImage img(w, h, QImage::Format_RGB32);
    img.fill(kKey);
    QPainter p(&img);
    p.setRenderHint(QPainter::Antialiasing);
    // The member spans the middle half of the width and ±t about cy. For example, w = 90 and h =
    // 40 give x0 = 22.5, x1 = 67.5, t = 8.8 and m = 12.8. A moment of radius m centred m outside
    // an end just touches that end.
    const double cy = h / 2.0, x0 = w * 0.25, x1 = w * 0.75, t = h * 0.22;
    p.setPen(QPen(kEdge, 1));
    p.setBrush(kConcrete);
    p.drawRect(QRectF(x0, cy - t, x1 - x0, 2 * t));
    p.setPen(QPen(kForce, 1.5));
    const double m = h * 0.32;
    // Compression arrows point at the ends and tension arrows point away. Eccentric moves both
    // axial arrows 0.6·t above the axis, while BiaxialEccentric puts them on opposite sides. Any
    // force type not listed gets the combined picture of the default branch.
    switch (force) {
    case rcc::AxialCompression:
        Arrow(p, {2, cy}, {x0 - 1, cy});
        Arrow(p, {w - 2.0, cy}, {x1 + 1, cy});
        break;
    case rcc::AxialTension:
        Arrow(p, {x0 - 1, cy}, {2, cy});
        Arrow(p, {x1 + 1, cy}, {w - 2.0, cy});
        break;
    case rcc::PureBending:
        Moment(p, {x0 - m, cy}, m, false);
        Moment(p, {x1 + m, cy}, m, true);
        break;
    case rcc::Eccentric:
        Arrow(p, {2, cy - t * 0.6}, {x0 - 1, cy - t * 0.6});
        Arrow(p, {w - 2.0, cy - t * 0.6}, {x1 + 1, cy - t * 0.6});
        break;
    case rcc::BiaxialEccentric:
        Arrow(p, {2, cy - t * 0.6}, {x0 - 1, cy - t * 0.6});
        Arrow(p, {w - 2.0, cy + t * 0.6}, {x1 + 1, cy + t * 0.6});
        break;
    // Two shear arrows run from the image's top and bottom edges to the member, 4 px inside
    // opposite ends, with a moment at the right end.
    case rcc::ShearTorsion:
        Arrow(p, {x0 + 4, 1}, {x0 + 4, cy - t - 1});
        Arrow(p, {x1 - 4, h - 1.0}, {x1 - 4, cy + t + 1});
        Moment(p, {x1 + m, cy}, m, true);
        break;
    default:
        Arrow(p, {2, cy}, {x0 - 1, cy});
        Moment(p, {x1 + m, cy}, m, true);
        Arrow(p, {(x0 + x1) / 2, 1}, {(x0 + x1) / 2, cy - t - 1});
        break;
    }
    return img;
}

// The outline of a section type in the box r.
QPainterPath Outline(int section, const QRectF& r)
{
    QPainterPath path;
    const double l = r.left(), t = r.top(), w = r.width(), h = r.height();
    // The web is the middle 36% of the width and each flange is 20% of the height. In
    // SectionTypePicture's 44×72 box at l = 8, the web runs from 22.08 to 37.92 and a flange is
    // 14.4 high.
    const double web = w * 0.36, flange = h * 0.2;
    const double wl = l + (w - web) / 2, wr = wl + web;
    switch (section) {
    case rcc::TSection:
        path.moveTo(l, t);
        path.lineTo(l + w, t);
        path.lineTo(l + w, t + flange);
        path.lineTo(wr, t + flange);
        path.lineTo(wr, t + h);
        path.lineTo(wl, t + h);
        path.lineTo(wl, t + flange);
        path.lineTo(l, t + flange);
        path.closeSubpath();
        break;
    case rcc::ISection:
        path.moveTo(l, t);
        path.lineTo(l + w, t);
        path.lineTo(l + w, t + flange);
        path.lineTo(wr, t + flange);
        path.lineTo(wr, t + h - flange);
        path.lineTo(l + w, t + h - flange);
        path.lineTo(l + w, t + h);
        path.lineTo(l, t + h);
        path.lineTo(l, t + h - flange);
        path.lineTo(wl, t + h - flange);
        path.lineTo(wl, t + flange);
        path.lineTo(l, t + flange);
        path.closeSubpath();
        break;
    // QPainterPath's default odd-even fill leaves the inner rectangle as a hole. The walls are 20%
    // of the width and 15% of the height.
    case rcc::BoxSection:
        path.addRect(r);
        path.addRect(r.adjusted(w * 0.2, h * 0.15, -w * 0.2, -h * 0.15));
        break;
    case rcc::Circular: {
        // The diameter is the shorter side, so the circle stays round and centred in a box that is
        // not square.
        const double d = std::min(w, h);
        path.addEllipse(QRectF(l + (w - d) / 2, t + (h - d) / 2, d, d));
        break;
    }
    // A trapezoid whose top is narrowed to the middle 60% of the width.
    case rcc::OtherSection:
        path.moveTo(l + w * 0.2, t);
        path.lineTo(l + w * 0.8, t);
        path.lineTo(l + w, t + h);
        path.lineTo(l, t + h);
        path.closeSubpath();
        break;
    // Rectangular and any unlisted section type fall through to a plain rectangle.
    default:
        path.addRect(r);
        break;
    }
    return path;
}

QImage SectionTypePicture(int section)
{
    // Filling with the key colour leaves only the outline showing on the page, and the 8 px margin
    // leaves a 44×72 box.
    QImage img(60, 88, QImage::Format_RGB32);
    img.fill(kKey);
    QPainter p(&img);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(QPen(kEdge, 1));
    p.setBrush(kConcrete);
    p.drawPath(Outline(section, QRectF(8, 8, 44, 72)));
    return img;
}

// A section with its bars under a force type, labelled like the fields shown for them.
QImage SectionBarsPicture(int section, int force)
{
    const int W = 170, H = 130;
    QImage img(W, H, QImage::Format_RGB32);
    img.fill(Qt::white);
    QPainter p(&img);
    p.setRenderHint(QPainter::Antialiasing);
    QFont f = p.font();
    f.setPixelSize(11);
    p.setFont(f);
    const QRectF r(35, 14, 90, 96);
    p.setPen(QPen(kEdge, 1));
    p.setBrush(kConcrete);
    p.drawPath(Outline(section, r));
    p.setBrush(kBar);
    p.setPen(Qt::NoPen);
    const bool circular = section == rcc::Circular;
    // With sides set, only the bottom and top rows are drawn, labelled As1 and As2; this applies
    // to pure bending and eccentric force on non-circular sections. Every other case adds two bars
    // on each side, giving a cage labelled As.
    const bool sides = !circular && (force == rcc::PureBending || force == rcc::Eccentric);
    const double cover = 7, dot = 3.2;
    auto bar = [&](double x, double y) { p.drawEllipse(QPointF(x, y), dot, dot); };
    if (circular) {
        const QPointF c = r.center();
        // Twelve bars sit every 30° on a circle kept cover inside the section. With r at 90×96,
        // the radius is 90/2 − 7 = 38.
        const double rr = std::min(r.width(), r.height()) / 2 - cover;
        for (int k = 0; k < 12; ++k)
            bar(c.x() + rr * std::cos(k * 3.14159265 / 6), c.y() + rr * std::sin(k * 3.14159265 / 6));
    } else if (section != rcc::OtherSection) {
        const bool flanged = section == rcc::TSection || section == rcc::ISection;
        const double web = flanged ? r.width() * 0.36 : r.width();
        const double left = r.left() + (r.width() - web) / 2 + cover, right = left + web - 2 * cover;
        const double bottom = r.bottom() - cover;
        const double top = r.top() + cover;
        const double topLeft = section == rcc::Rectangular || section == rcc::BoxSection ? left : r.left() + cover;
        const double topRight = section == rcc::Rectangular || section == rcc::BoxSection ? right : r.right() - cover;
        const double bottomLeft = section == rcc::ISection ? r.left() + cover : left;
        const double bottomRight = section == rcc::ISection ? r.right() - cover : right;
        for (int k = 0; k < 4; ++k) {
            bar(bottomLeft + (bottomRight - bottomLeft) * k / 3, bottom);
            bar(topLeft + (topRight - topLeft) * k / 3, top);
        }
        if (!sides)
            for (double y : {top + (bottom - top) / 3, top + 2 * (bottom - top) / 3}) {
                bar(left, y);
                bar(right, y);
            }
    }
    p.setPen(kEdge);
    auto text = [&](double x, double y, const QString& s) { p.drawText(QPointF(x, y), s); };
    // A circular section gets only D, As and d, and the other section gets no labels at all.
    if (circular) {
        text(r.right() + 4, r.center().y(), "D");
        text(r.center().x() - 6, r.center().y() + 4, "As");
        text(r.left() - 14, r.bottom() - 4, "d");
        return img;
    }
    if (section == rcc::OtherSection)
        return img;
    text(r.center().x() - 3, r.bottom() + 14, "b");
    text(r.right() + 4, r.center().y(), "h");
    if (sides) {
        text(r.center().x() - 9, r.bottom() - 12, "As1");
        text(r.center().x() - 9, r.top() + 22, "As2");
        text(r.left() - 18, r.bottom() - 3, "d1");
        text(r.left() - 18, r.top() + 11, "d2");
    } else {
        text(r.center().x() - 6, r.center().y() + 4, "As");
        text(r.left() - 14, r.bottom() - 3, "d");
    }
    if (section == rcc::TSection || section == rcc::ISection) {
        text(r.center().x() - 6, r.top() - 2, "bf");
        text(r.right() + 4, r.top() + 14, "hf");
    }
    if (section == rcc::ISection) {
        text(r.center().x() + 10, r.bottom() + 14, "bf'");
        text(r.right() + 4, r.bottom() - 4, "hf'");
    }
    if (section == rcc::BoxSection) {
        text(r.left() + 3, r.center().y() + 4, "t1");
        text(r.center().x() - 5, r.top() + 12, "t2");
    }
    return img;
}

}  // namespace

// The offset from the start of a range is the force or section type. The section-bar range holds
// 42 ids, seven force types per section, so id 550 gives k = 9, which is section 1 and force 2. An
// id outside every range gives a null QImage.
QImage RcPicture(int id)
{
    if (id >= IDB_RC_FORCE_SMALL && id < IDB_RC_FORCE)
        return ForcePicture(id - IDB_RC_FORCE_SMALL, 90, 24);
    if (id >= IDB_RC_FORCE && id < IDB_RC_SECTION_TYPE)
        return ForcePicture(id - IDB_RC_FORCE, 90, 40);
    if (id >= IDB_RC_SECTION_TYPE && id < IDB_RC_SECTION_BARS)
        return SectionTypePicture(id - IDB_RC_SECTION_TYPE);
    if (id >= IDB_RC_SECTION_BARS && id < IDB_RC_SECTION_BARS + 42) {
        const int k = id - IDB_RC_SECTION_BARS;
        return SectionBarsPicture(k / 7, k % 7);
    }
    return {};
}
