#pragma once
// The drawing preview as the user opens it (the work view's preview button, the real dialog with
// the real drawing control) and what it shows: where the ink stands in the control, where every
// figure of the drawing stands, and how high its texts are written. Header only; for the tests of
// the work views (Qt).
#include <QAbstractButton>
#include <QApplication>
#include <QComboBox>
#include <QImage>
#include <QKeyEvent>
#include <QTimer>
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <functional>
#include <string>
#include <vector>

#include "drawctl/PictalAbi.h"
#include "shell/GeneralView.h"
#include "shell/dialogs/DlgPictal.h"
#include "sketch/Pictal.h"
#include "sketch/PictalRecorder.h"

namespace testsupport {

// What the control shows: the area that holds ink (neither the white paper, nor its dark blue
// frame, nor the window colour around it), and how many such pixels there are.
struct TInk {
    QRect box;
    int pixels = 0;
};

inline TInk FindInk(const QImage& picture, QRgb window)
{
    TInk ink;
    const QRgb frame = qRgb(0, 0, 100), paper = qRgb(255, 255, 255);
    for (int y = 0; y < picture.height(); ++y) {
        for (int x = 0; x < picture.width(); ++x) {
            const QRgb p = picture.pixel(x, y) | 0xFF000000;
            if (p == frame || p == paper || p == (window | 0xFF000000))
                continue;
            ++ink.pixels;
            ink.box |= QRect(x, y, 1, 1);
        }
    }
    return ink;
}

// Points that every visible figure of a recorded drawing passes through, in world units: the ends of lines
// and arcs, the corners of rectangles, the points of polylines, the ends of a dimension with the top
// of the band its text stands in (1.6 text heights off the measured line), the text of a title and
// its lower rule.
inline std::vector<QPointF> FigurePoints(const CPictalRecorder& rec)
{
    std::vector<QPointF> pts;
    const double rad = std::acos(-1.0) / 180.0;
    for (const TPictalCall& c : rec.Calls()) {
        auto d = [&](size_t i) { return c.args[i].ToDouble(); };
        const bool figure = c.id >= DISPID_PICTAL_XLINE && c.id != DISPID_PICTAL_XUPDATE;
        if (figure && !c.args.empty() && c.args.back().ToInt() == 0)
            continue;  // not shown (the hidden frame, dimensions switched off)
        switch (c.id) {
        case DISPID_PICTAL_XLINE:
            pts.emplace_back(d(0), d(1));
            pts.emplace_back(d(2), d(3));
            break;
        case DISPID_PICTAL_XARC:
            for (double a : {d(3), d(3) + d(4)})
                pts.emplace_back(d(0) + d(2) * std::cos(a * rad), d(1) + d(2) * std::sin(a * rad));
            break;
        case DISPID_PICTAL_XRECTANGLE: {
            const double h = d(2), w = d(3), a = d(4) * rad;
            const QPointF u(std::cos(a), std::sin(a)), v(-std::sin(a), std::cos(a));
            // The anchor's place on the rectangle, as fractions of its width and height.
            static const double fu[9] = {0, 1, 1, 0, 0.5, 1, 0.5, 0, 0.5};
            static const double fv[9] = {0, 0, 1, 1, 0, 0.5, 1, 0.5, 0.5};
            const int k = c.args[5].ToInt() >= 1 && c.args[5].ToInt() <= 8 ? c.args[5].ToInt() : 0;
            const QPointF p0 = QPointF(d(0), d(1)) - fu[k] * w * u - fv[k] * h * v;
            for (const QPointF& p : {p0, p0 + w * u, p0 + w * u + h * v, p0 + h * v})
                pts.push_back(p);
            break;
        }
        case DISPID_PICTAL_XPOLYLINE:
            for (size_t i = 0; i + 1 < c.points.size(); i += 2)
                pts.emplace_back(c.points[i], c.points[i + 1]);
            break;
        case DISPID_PICTAL_XDIMENSION: {
            const double a = d(3) * rad, band = 1.6 * c.args[6].ToInt();
            const QPointF start(d(0), d(1)), u(std::cos(a), std::sin(a)), n(-std::sin(a), std::cos(a));
            for (const QPointF& p : {start, start + d(2) * u})
                for (double off : {0.0, band})
                    pts.push_back(p + off * n);
            break;
        }
        case DISPID_PICTAL_XTITLE:
            pts.emplace_back(d(0), d(1) + c.args[3].ToInt());
            pts.emplace_back(d(0), d(1) - c.args[4].ToInt() - c.args[5].ToInt());
            break;
        default: break;
        }
    }
    return pts;
}

inline void PressKey(QWidget* w, Qt::Key key)
{
    QKeyEvent press(QEvent::KeyPress, key, Qt::NoModifier);
    QKeyEvent release(QEvent::KeyRelease, key, Qt::NoModifier);
    QApplication::sendEvent(w, &press);
    QApplication::sendEvent(w, &release);
}

inline void Settle()
{
    for (int i = 0; i < 5; ++i)
        QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
}

// Presses the view's preview button and runs the script on the dialog while it is open; the
// dialog is then closed as the user would. The preview dialog must be installed.
inline void WithPreview(CGeneralView& view, const std::function<void(CDlgPictal&)>& script)
{
    bool ran = false;
    QTimer::singleShot(0, [&] {
        auto* dlg = qobject_cast<CDlgPictal*>(QApplication::activeModalWidget());
        if (dlg) {
            Settle();
            script(*dlg);
            ran = true;
            PressKey(dlg, Qt::Key_Escape);
        }
    });
    auto* button = view.Item<QAbstractButton>(1596);
    ASSERT_NE(button, nullptr);
    button->click();
    EXPECT_TRUE(ran) << "the preview did not open";
}

// What a view of the list should show: nothing (a view the structure does not draw), or its
// drawing with every figure at least `room` pixels inside the control and texts written at least
// `readable` pixels high.
struct TPreviewExpectation {
    std::vector<int> emptyViews;
    std::vector<int> onlyViews;  // the views looked at (empty: all)
    int room = 8;
    double readable = 10.5;
};

// Every view of the list at the dialog's present size, chosen by the keyboard as the user does.
// With TALVOR_SAVE_PNG set to a folder the pictures are saved there to be looked at.
inline void CheckPreviewViews(CDlgPictal& dlg, CGeneralView& view, const std::string& name,
    const TPreviewExpectation& expected)
{
    auto* combo = dlg.Item<QComboBox>(1200);
    ASSERT_NE(combo, nullptr);
    auto* control = static_cast<QWidget*>(dlg.m_pictal.GetWindow());
    ASSERT_NE(control, nullptr);
    combo->setFocus();
    PressKey(combo, Qt::Key_Home);
    for (int index = 0; index < combo->count(); ++index) {
        if (index > 0)
            PressKey(combo, Qt::Key_Down);
        Settle();
        ASSERT_EQ(combo->currentIndex(), index);
        if (!expected.onlyViews.empty() &&
            std::find(expected.onlyViews.begin(), expected.onlyViews.end(), index) == expected.onlyViews.end())
            continue;
        const QImage picture = control->grab().toImage();
        const int w = control->width(), h = control->height();
        const std::string what = name + ", " + std::to_string(w) + "x" + std::to_string(h) + ", view " +
                                 std::to_string(index);
        if (const char* dir = std::getenv("TALVOR_SAVE_PNG"))
            picture.save(QString::fromStdString(std::string(dir) + "/" + name + "-" + std::to_string(w) + "-view" +
                                                std::to_string(index) + ".png"));
        const TInk ink = FindInk(picture, control->palette().color(QPalette::Window).rgb());
        if (std::find(expected.emptyViews.begin(), expected.emptyViews.end(), index) != expected.emptyViews.end()) {
            EXPECT_EQ(ink.pixels, 0) << what;
            continue;
        }
        ASSERT_GT(ink.pixels, 1000) << what;
        const int r = expected.room;
        // Nothing reaches the frame: every stroke, text and dimension stands inside with room.
        EXPECT_GE(ink.box.left(), r) << what;
        EXPECT_GE(ink.box.top(), r) << what;
        EXPECT_LE(ink.box.right(), w - 1 - r) << what;
        EXPECT_LE(ink.box.bottom(), h - 1 - r) << what;
        // Fitted to the window: the drawing fills most of it one way.
        EXPECT_TRUE(ink.box.width() >= 0.7 * w || ink.box.height() >= 0.7 * h) << what;
        // And no figure lies out of sight: the same drawing, recorded, through the control's
        // transform of this paint; its texts at their heights in pixels.
        auto* rec = new CPictalRecorder;
        CPictal recorded(rec);
        rec->Release();
        view.DrawPreview(&recorded, 1, index);
        double scale, xbase, ybase, xoffset, yoffset;
        dlg.m_pictal.GetView(scale, xbase, ybase, xoffset, yoffset);
        for (const QPointF& p : FigurePoints(*rec)) {
            const double x = (p.x() - xbase) * scale + xoffset, y = yoffset - (p.y() - ybase) * scale;
            if (x < r || y < r || x > w - 1 - r || y > h - 1 - r) {
                ADD_FAILURE() << what << ": (" << p.x() << ", " << p.y() << ") at (" << x << ", " << y << ")";
                break;
            }
        }
        for (const TPictalCall& c : rec->Calls()) {
            // The height of a dimension's text, a text and a title, where it is shown.
            const size_t height = c.id == DISPID_PICTAL_XDIMENSION                                 ? 6
                                  : c.id == DISPID_PICTAL_XTEXT || c.id == DISPID_PICTAL_XTITLE ? 3
                                                                                                : 0;
            const bool visible = !c.args.empty() && c.args.back().ToInt() != 0;
            if (height && visible) {
                EXPECT_GE(c.args[height].ToDouble() * scale, expected.readable) << what << ": " << c.ToString();
            }
        }
    }
}

}  // namespace testsupport
