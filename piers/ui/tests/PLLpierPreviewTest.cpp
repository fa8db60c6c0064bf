// The column pier's drawing preview as the user opens it: the view's preview button, the real
// dialog with the real drawing control, each view of the list, at the first size, at 800 x 600 and
// maximised, for the default pier and a tall one. With TALVOR_SAVE_PNG set to a folder the pictures
// are saved there to be looked at.
#include <QAbstractButton>
#include <QApplication>
#include <QComboBox>
#include <QImage>
#include <QKeyEvent>
#include <QTimer>
#include <cmath>
#include <cstdlib>
#include <functional>
#include <vector>

#include "piers/ui/tests/PierUiFixture.h"
#include "drawctl/PictalAbi.h"
#include "shell/dialogs/DlgPictal.h"
#include "sketch/Pictal.h"
#include "sketch/PictalRecorder.h"

using piertest::PierViewTest;

namespace {

// What the control shows: the area that holds ink (neither the white paper, nor its dark blue
// frame, nor the window colour around it), and how many such pixels there are.
struct TInk {
    QRect box;
    int pixels = 0;
};

TInk FindInk(const QImage& picture, QRgb window)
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

// Points that every figure of a recorded drawing passes through, in world units: the ends of lines
// and arcs, the corners of rectangles, the points of polylines, the ends of a dimension with the top
// of the band its text stands in (1.6 text heights off the measured line), the text of a title and
// its lower rule.
std::vector<QPointF> FigurePoints(const CPictalRecorder& rec)
{
    std::vector<QPointF> pts;
    const double rad = std::acos(-1.0) / 180.0;
    for (const TPictalCall& c : rec.Calls()) {
        auto d = [&](size_t i) { return c.args[i].ToDouble(); };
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

void PressKey(QWidget* w, Qt::Key key)
{
    QKeyEvent press(QEvent::KeyPress, key, Qt::NoModifier);
    QKeyEvent release(QEvent::KeyRelease, key, Qt::NoModifier);
    QApplication::sendEvent(w, &press);
    QApplication::sendEvent(w, &release);
}

void Settle()
{
    for (int i = 0; i < 5; ++i)
        QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
}

class PierPreviewTest : public PierViewTest {
protected:
    void SetUp() override
    {
        PierViewTest::SetUp();
        InstallPreviewDialog();
    }
    void TearDown() override
    {
        SetPreviewDialogRunner(nullptr);
        PierViewTest::TearDown();
    }

    // Presses the view's preview button and runs the script on the dialog while it is open; the
    // dialog is then closed as the user would.
    void WithPreview(const std::function<void(CDlgPictal&)>& script)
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
        auto* button = m_view->Item<QAbstractButton>(1596);
        ASSERT_NE(button, nullptr);
        button->click();
        EXPECT_TRUE(ran) << "the preview did not open";
    }

    // Every view of the list at the dialog's present size: the side view shows whole inside the
    // frame, fitted to it; the views the column pier does not draw show an empty paper.
    void CheckViews(CDlgPictal& dlg, const std::string& name)
    {
        auto* combo = dlg.Item<QComboBox>(1200);
        ASSERT_NE(combo, nullptr);
        auto* control = static_cast<QWidget*>(dlg.m_pictal.GetWindow());
        ASSERT_NE(control, nullptr);
        combo->setFocus();
        PressKey(combo, Qt::Key_Home);
        for (int view = 0; view < combo->count(); ++view) {
            if (view > 0)
                PressKey(combo, Qt::Key_Down);
            Settle();
            ASSERT_EQ(combo->currentIndex(), view);
            const QImage picture = control->grab().toImage();
            const std::string what = name + ", " + std::to_string(control->width()) + "x" +
                                     std::to_string(control->height()) + ", view " + std::to_string(view);
            if (const char* dir = std::getenv("TALVOR_SAVE_PNG"))
                picture.save(QString::fromStdString(std::string(dir) + "/" + name + "-" +
                                                    std::to_string(control->width()) + "-view" +
                                                    std::to_string(view) + ".png"));
            const TInk ink = FindInk(picture, control->palette().color(QPalette::Window).rgb());
            if (view == 1 || view == 2) {
                EXPECT_EQ(ink.pixels, 0) << what;
                continue;
            }
            ASSERT_GT(ink.pixels, 1000) << what;
            const int w = control->width(), h = control->height();
            // Nothing reaches the frame: every stroke, text and dimension is inside.
            EXPECT_GE(ink.box.left(), 3) << what;
            EXPECT_GE(ink.box.top(), 3) << what;
            EXPECT_LE(ink.box.right(), w - 4) << what;
            EXPECT_LE(ink.box.bottom(), h - 4) << what;
            // Fitted: the pile tips stand on the margin the fit leaves (5 pixels at each edge).
            EXPECT_GE(ink.box.bottom(), h - 9) << what;
            // And no figure lies out of sight: the same drawing, recorded, through the control's
            // transform of this paint.
            auto* rec = new CPictalRecorder;
            CPictal recorded(rec);
            rec->Release();
            m_view->DrawPreview(&recorded, 1, view);
            double scale, xbase, ybase, xoffset, yoffset;
            dlg.m_pictal.GetView(scale, xbase, ybase, xoffset, yoffset);
            for (const QPointF& p : FigurePoints(*rec)) {
                const double x = (p.x() - xbase) * scale + xoffset, y = yoffset - (p.y() - ybase) * scale;
                if (x < 3 || y < 3 || x > w - 4 || y > h - 4) {
                    ADD_FAILURE() << what << ": (" << p.x() << ", " << p.y() << ") at (" << x << ", " << y << ")";
                    break;
                }
            }
        }
    }

    // The first size, 800 x 600 and maximised.
    void CheckSizes(const std::string& name)
    {
        WithPreview([&](CDlgPictal& dlg) {
            CheckViews(dlg, name);
            dlg.resize(800, 600);
            Settle();
            CheckViews(dlg, name);
            dlg.showMaximized();
            Settle();
            CheckViews(dlg, name);
            dlg.showNormal();
            dlg.resize(1600, 1000);
            Settle();
            CheckViews(dlg, name);
        });
    }
};

}  // namespace

TEST_F(PierPreviewTest, DefaultPierShowsWholeInEveryViewAndSize)
{
    CheckSizes("default");
}

TEST_F(PierPreviewTest, TallPierShowsWholeInEveryViewAndSize)
{
    // 30 m columns on 40 m piles, typed into the pages.
    Body().SetDlgItemText(1101, "30");
    m_view->m_tabFoundation.SetDlgItemText(1114, "40");
    CheckSizes("tall");
}
