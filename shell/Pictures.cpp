/*
 * Draws the program's pictures in code: a logo, a splash image, a strip of tree images, the tree's
 * root icon and the tool bar icons. LoadBitmapResource picks the drawing by resource id, draws it
 * on the first request and keeps it in a cache guarded by a mutex, so later requests get the
 * stored image. The tree strip and the root icon both paint through DrawTreeImage, which itself
 * uses DrawBridge for the bridge kinds. ToolbarIcon is not cached and draws a fresh icon on every
 * call.
 */
#include "shell/Pictures.h"

#include <QPainter>
#include <QPainterPath>
#include <map>
#include <mutex>

#include "platform/ui/Form.h"
#include "shell/controls/TransparentImageStatic.h"

namespace {

// The logo is filled with this before anything is drawn, so every pixel the logo leaves unpainted
// has this colour.
const QColor kMagenta(255, 0, 255);
// Fills the whole tree strip, so slots with no image stay this colour.
const QColor kSilver(192, 192, 192);
const QColor kBlue(0, 70, 160);
const QColor kSteel(90, 110, 140);
const QColor kConcrete(150, 150, 150);
const QColor kGreen(40, 130, 60);
const QColor kOrange(210, 110, 20);

// A small bridge: a deck on two piers, drawn into r.
void DrawBridge(QPainter& p, const QRectF& r, const QColor& deck, const QColor& pier, double line)
{
    p.setPen(QPen(deck, line));
    // The deck runs at 35% of the height and the ground line at 12% above the bottom. For the
    // 16-pixel tree images, r is (1,2)-(15,15): the deck is at y 6.55, each pier is 1.4 wide, and
    // a pier ends at 6.55 + 1 + 5.89 = 13.44, exactly on the ground line at 15 - 1.56.
    double y = r.top() + r.height() * 0.35;
    p.drawLine(QPointF(r.left(), y), QPointF(r.right(), y));
    p.setPen(Qt::NoPen);
    p.setBrush(pier);
    double w = r.width() * 0.1;
    for (double fx : {0.3, 0.7}) {
        double x = r.left() + r.width() * fx - w / 2;
        p.drawRect(QRectF(x, y + line / 2, w, r.bottom() - y - line / 2 - r.height() * 0.12));
    }
    p.setPen(QPen(kGreen, line * 0.6));
    p.drawLine(QPointF(r.left(), r.bottom() - r.height() * 0.12), QPointF(r.right(), r.bottom() - r.height() * 0.12));
}

QImage Logo()
{
    QImage img(32, 32, QImage::Format_RGB32);
    img.fill(kMagenta);
    QPainter p(&img);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(QPen(kBlue, 2.5));
    p.setBrush(Qt::NoBrush);
    QPainterPath arch;
    arch.moveTo(3, 22);
    arch.quadTo(16, 2, 29, 22);
    p.drawPath(arch);
    p.drawLine(QPointF(2, 12), QPointF(30, 12));
    p.setPen(QPen(kBlue, 2));
    // The hangers hang from the deck at y 12: the ones at x 9 and 23 reach y 15, while the one at
    // x 16 starts and ends at y 12.
    for (int x : {9, 16, 23})
        p.drawLine(QPointF(x, 12), QPointF(x, x == 16 ? 12 : 15));
    p.setPen(QPen(kSteel, 3));
    p.drawLine(QPointF(2, 27), QPointF(30, 27));
    return img;
}

QImage Splash()
{
    ui::DialogUnits u = ui::FormDialogUnits();
    // The size follows the form's dialog units, so the splash scales with the form font rather
    // than having a fixed pixel size.
    QImage img(u.X(276), u.Y(187), QImage::Format_RGB32);
    img.fill(Qt::white);
    QPainter p(&img);
    p.setRenderHint(QPainter::Antialiasing);
    const double w = img.width(), h = img.height();
    // Sky band and a three-span bridge over water.
    QLinearGradient sky(0, 0, 0, h * 0.62);
    sky.setColorAt(0, QColor(225, 238, 252));
    sky.setColorAt(1, Qt::white);
    p.fillRect(QRectF(0, 0, w, h * 0.62), sky);
    // The sky covers the top 62% and the water the bottom 22%, which leaves a white band between
    // 62% and 78%.
    p.fillRect(QRectF(0, h * 0.78, w, h * 0.22), QColor(205, 225, 240));
    double deckY = h * 0.5;
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(70, 80, 95));
    p.drawRect(QRectF(w * 0.04, deckY, w * 0.92, h * 0.035));
    p.setBrush(kConcrete);
    // There are four supports: the outer two, at 6% and 94% of the width, are abutments 5% wide,
    // and the inner two are piers 2.8% wide. For w = 400 that gives 20 and 11.2 pixels, caps of 56
    // and 31.36, and three piles each at -pw, 0 and +pw.
    for (double fx : {0.06, 0.33, 0.64, 0.94}) {
        double x = w * fx;
        bool abut = fx < 0.1 || fx > 0.9;
        double pw = abut ? w * 0.05 : w * 0.028;
        p.drawRect(QRectF(x - pw / 2, deckY + h * 0.035, pw, h * 0.24));
        p.setBrush(QColor(120, 120, 120));
        p.drawRect(QRectF(x - pw * 1.4, deckY + h * 0.275, pw * 2.8, h * 0.03));
        p.setPen(QPen(QColor(110, 110, 110), 2));
        for (double dx : {-pw, 0.0, pw})
            p.drawLine(QPointF(x + dx, deckY + h * 0.305), QPointF(x + dx, h * 0.97));
        // The pen and brush are reset to what the loop started with, so the next support is again
        // drawn in concrete with no outline.
        p.setPen(Qt::NoPen);
        p.setBrush(kConcrete);
    }
    QFont f = ui::FormFont();
    // Each text's pixel size is a share of the image height (16%, 7%, 5%), so the text scales with
    // the splash.
    f.setPixelSize(int(h * 0.16));
    f.setBold(true);
    p.setFont(f);
    p.setPen(kBlue);
    p.drawText(QRectF(0, h * 0.06, w, h * 0.2), Qt::AlignCenter, QStringLiteral("Talvor-S"));
    f.setPixelSize(int(h * 0.07));
    f.setBold(false);
    p.setFont(f);
    p.setPen(QColor(40, 40, 40));
    p.drawText(QRectF(0, h * 0.27, w, h * 0.1), Qt::AlignCenter, QString::fromUtf8("桥梁下部综合分析计算"));
    f.setPixelSize(int(h * 0.05));
    p.setFont(f);
    p.setPen(QColor(90, 90, 90));
    p.drawText(QRectF(0, h * 0.37, w, h * 0.08), Qt::AlignCenter, QStringLiteral("Ostrelv3.0(Korvi)"));
    return img;
}

// One 16 x 16 tree image; kind: 0 selection mark, 1 whole bridge, 2 supports, 3 tools, 4-9 the six
// supports, 10-13 the four tools, 14 root.
void DrawTreeImage(QPainter& p, int kind, const QRectF& r)
{
    // Saving and restoring the painter keeps each image's pen, brush and hints from reaching the
    // next image, which matters because TreeStrip draws every image with one painter.
    p.save();
    p.setRenderHint(QPainter::Antialiasing);
    switch (kind) {
    case 0:
        p.setPen(Qt::NoPen);
        p.setBrush(kOrange);
        p.drawPolygon(QPolygonF({r.topLeft() + QPointF(5, 3), r.topLeft() + QPointF(12, 8), r.topLeft() + QPointF(5, 13)}));
        break;
    case 1:
    case 14:
        // The root (14) swaps the colours of the whole-bridge image (1): a blue deck on concrete
        // piers against a steel deck on blue piers.
        DrawBridge(p, r.adjusted(1, 2, -1, -1), kind == 14 ? kBlue : kSteel, kind == 14 ? kConcrete : kBlue, 2);
        break;
    case 2:
    case 3: {
        p.setPen(QPen(QColor(150, 120, 40), 1));
        p.setBrush(QColor(250, 215, 110));
        QPainterPath folder;
        folder.addRect(r.adjusted(1.5, 4.5, -1.5, -2.5));
        p.drawPath(folder);
        // In a 16-pixel cell this is the folder's tab, the rectangle (1.5,2.5)-(6.5,4.5), sitting
        // on top of the body, which starts at y 4.5.
        p.drawRect(r.adjusted(1.5, 2.5, -9.5, -11.5));
        p.setPen(QPen(kind == 2 ? kBlue : kGreen, 1.5));
        p.drawLine(r.topLeft() + QPointF(4, 10), r.topLeft() + QPointF(12, 10));
        break;
    }
    default: {
        // Kinds 10 and up use the green tool palette, and kinds 4 to 9 use the blue support
        // palette.
        bool tool = kind >= 10;
        p.setPen(QPen(QColor(60, 60, 60), 1));
        p.setBrush(tool ? QColor(225, 240, 225) : QColor(225, 232, 245));
        p.drawRect(r.adjusted(1.5, 1.5, -1.5, -1.5));
        p.setPen(QPen(tool ? kGreen : kBlue, 1.6));
        QPointF o = r.topLeft();
        switch (kind) {
        case 4:  // rib abutment
            p.drawLine(o + QPointF(4, 4), o + QPointF(12, 4));
            p.drawLine(o + QPointF(6, 4), o + QPointF(6, 12));
            p.drawLine(o + QPointF(10, 4), o + QPointF(10, 12));
            break;
        case 5:  // column abutment
            p.drawLine(o + QPointF(4, 4), o + QPointF(12, 4));
            for (int x : {5, 8, 11})
                p.drawLine(o + QPointF(x, 4), o + QPointF(x, 12));
            break;
        case 6:  // wall abutment
            p.setBrush(tool ? kGreen : kBlue);
            p.drawRect(QRectF(o + QPointF(5, 4), QSizeF(6, 8)));
            break;
        case 7:  // column pier
            p.drawLine(o + QPointF(3, 4), o + QPointF(13, 4));
            p.drawLine(o + QPointF(6, 4), o + QPointF(6, 12));
            p.drawLine(o + QPointF(10, 4), o + QPointF(10, 12));
            p.drawLine(o + QPointF(4, 12), o + QPointF(12, 12));
            break;
        case 8:  // wall pier
            p.drawLine(o + QPointF(4, 4), o + QPointF(12, 4));
            p.drawRect(QRectF(o + QPointF(6, 4), QSizeF(4, 8)));
            break;
        case 9:  // hollow pier
            p.drawRect(QRectF(o + QPointF(4.5, 3.5), QSizeF(7, 9)));
            p.drawRect(QRectF(o + QPointF(7, 6), QSizeF(2, 4)));
            break;
        case 10:  // pile length
            p.drawLine(o + QPointF(8, 3), o + QPointF(8, 13));
            p.drawLine(o + QPointF(5, 6), o + QPointF(11, 6));
            p.drawLine(o + QPointF(5, 10), o + QPointF(11, 10));
            break;
        case 11:  // pile forces
            p.drawLine(o + QPointF(6, 3), o + QPointF(6, 13));
            p.drawLine(o + QPointF(6, 4), o + QPointF(11, 8));
            p.drawLine(o + QPointF(11, 8), o + QPointF(6, 12));
            break;
        case 12:  // pile cap
            p.drawRect(QRectF(o + QPointF(3.5, 4), QSizeF(9, 3)));
            p.drawLine(o + QPointF(5, 7), o + QPointF(5, 13));
            p.drawLine(o + QPointF(11, 7), o + QPointF(11, 13));
            break;
        // Kind 13 and any kind not listed above get the section picture.
        default:  // reinforced-concrete section
            p.drawRect(QRectF(o + QPointF(4.5, 3.5), QSizeF(7, 9)));
            p.setBrush(tool ? kGreen : kBlue);
            for (QPointF c : {QPointF(6.5, 5.5), QPointF(9.5, 5.5), QPointF(6.5, 10.5), QPointF(9.5, 10.5)})
                p.drawEllipse(o + c, 0.9, 0.9);
            break;
        }
    }
    }
    p.restore();
}

QImage TreeStrip()
{
    // 22 images of 16 pixels; the tree keeps 14 of them (the others are removed when it is built).
    static const int kKept[] = {0, 1, 2, 3, 4, 5, 6, 8, 9, 10, 14, 15, 16, 18};
    QImage img(22 * 16, 16, QImage::Format_RGB32);
    img.fill(kSilver);
    QPainter p(&img);
    for (int k = 0; k < 14; ++k)
        DrawTreeImage(p, k, QRectF(kKept[k] * 16, 0, 16, 16));
    return img;
}

QImage TreeIcon()
{
    // Unlike the strip, the icon has an alpha channel and starts fully transparent.
    QImage img(16, 16, QImage::Format_ARGB32);
    img.fill(Qt::transparent);
    QPainter p(&img);
    DrawTreeImage(p, 14, QRectF(0, 0, 16, 16));
    return img;
}

}  // namespace

QImage LoadBitmapResource(int id)
{
    static std::mutex mutex;
    static std::map<int, QImage> cache;
    // The lock is held while the image is drawn, so two threads asking for the same id both get
    // the one cached image instead of each drawing it.
    std::lock_guard<std::mutex> lock(mutex);
    auto it = cache.find(id);
    if (it != cache.end())
        return it->second;
    QImage img;
    switch (id) {
    case IDB_LOGO: img = Logo(); break;
    case IDB_TREE: img = TreeStrip(); break;
    case IDB_SPLASH: img = Splash(); break;
    case IDI_TREE_ROOT: img = TreeIcon(); break;
    default: break;
    }
    // An unknown id stores a null image, so every later request for it is answered from the cache.
    cache[id] = img;
    return img;
}

QIcon ToolbarIcon(int commandId)
{
    // A command id not handled below gives a fully transparent icon.
    QImage img(16, 15, QImage::Format_ARGB32);
    img.fill(Qt::transparent);
    QPainter p(&img);
    p.setRenderHint(QPainter::Antialiasing);
    QPen pen(QColor(40, 40, 40), 1);
    p.setPen(pen);
    switch (commandId) {
    case 32770:  // new
        p.setBrush(Qt::white);
        p.drawPolygon(QPolygonF({{3.5, 1.5}, {10.5, 1.5}, {13.5, 4.5}, {13.5, 13.5}, {3.5, 13.5}}));
        p.drawLine(QPointF(10.5, 1.5), QPointF(10.5, 4.5));
        p.drawLine(QPointF(10.5, 4.5), QPointF(13.5, 4.5));
        break;
    case 32771:  // open
        p.setBrush(QColor(250, 215, 110));
        p.drawPolygon(QPolygonF({{1.5, 3.5}, {6.5, 3.5}, {7.5, 5.5}, {13.5, 5.5}, {13.5, 12.5}, {1.5, 12.5}}));
        break;
    case 32772:  // save
        p.setBrush(kBlue);
        p.drawRect(QRectF(2.5, 1.5, 11, 12));
        p.setBrush(Qt::white);
        p.drawRect(QRectF(4.5, 2.5, 7, 4));
        p.setBrush(QColor(200, 200, 200));
        p.drawRect(QRectF(5.5, 9.5, 5, 4));
        break;
    case 32774:  // print
        p.setBrush(Qt::white);
        p.drawRect(QRectF(4.5, 1.5, 7, 5));
        p.setBrush(QColor(170, 170, 170));
        p.drawRect(QRectF(1.5, 6.5, 13, 5));
        p.setBrush(Qt::white);
        p.drawRect(QRectF(4.5, 9.5, 7, 4));
        break;
    case 32776:  // project information
        p.setBrush(kBlue);
        p.drawEllipse(QRectF(1.5, 1, 13, 13));
        // The white pen of width 2 draws both the stem of the "i" and its dot.
        p.setPen(QPen(Qt::white, 2));
        p.drawLine(QPointF(8, 6), QPointF(8, 11));
        p.drawPoint(QPointF(8, 4));
        break;
    case 32777:  // preview
        p.setBrush(Qt::white);
        p.drawRect(QRectF(1.5, 1.5, 9, 12));
        p.setPen(QPen(kBlue, 1.5));
        p.setBrush(Qt::NoBrush);
        p.drawEllipse(QRectF(6, 6, 6, 6));
        p.drawLine(QPointF(11, 11), QPointF(14.5, 14));
        break;
    case 32778:  // calculate
        p.setPen(Qt::NoPen);
        p.setBrush(kGreen);
        p.drawPolygon(QPolygonF({{4, 2}, {13, 7.5}, {4, 13}}));
        break;
    case 32779:  // result
        p.setBrush(Qt::white);
        p.drawRect(QRectF(2.5, 1.5, 11, 12));
        for (int y : {4, 7, 10})
            p.drawLine(QPointF(4.5, y + 0.5), QPointF(11.5, y + 0.5));
        break;
    case 32781: {  // options
        p.setBrush(QColor(150, 150, 150));
        p.drawEllipse(QRectF(2.5, 2, 11, 11));
        p.setBrush(Qt::white);
        p.drawEllipse(QRectF(6, 5.5, 4, 4));
        break;
    }
    case 32783:  // about
        p.setPen(QPen(kBlue, 1.5));
        p.setBrush(Qt::NoBrush);
        p.drawEllipse(QRectF(1.5, 1, 13, 13));
        // The question mark uses the painter's current font and the blue pen set above.
        p.drawText(QRectF(1.5, 1, 13, 13), Qt::AlignCenter, QStringLiteral("?"));
        break;
    default:
        break;
    }
    return QIcon(QPixmap::fromImage(img));
}
