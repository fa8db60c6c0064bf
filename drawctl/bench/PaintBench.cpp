// Painting 100,000 mixed shapes with the control, beside a bare QPainter loop that draws the same
// primitives with the same pens and fonts into an image of the same size.
#include <benchmark/benchmark.h>

#include <cmath>
#include <cstdlib>
#include <random>
#include <vector>

#include <QApplication>
#include <QFontMetricsF>
#include <QImage>
#include <QPainter>

#include "drawctl/PictalCtrl.h"

namespace {

// The image size is the same as the control's client size in BM_ControlPaint, so both benchmarks
// paint the same area.
constexpr int kShapes = 100000;
constexpr int kW = 1000, kH = 800;

// The values a and b are sizes from 2 to 60 and c is an angle from 0 to 360. Only polylines fill
// pts, with 8 points stored as 16 doubles.
struct TShapeSpec {
    int kind;  // 0 line, 1 circle, 2 arc, 3 rectangle, 4 polyline, 5 text
    double x, y, a, b, c;
    int colour;
    std::vector<double> pts;
};

const std::vector<TShapeSpec>& Specs()
{
    // The specs are built once, on first use, from the fixed seed 7, so both benchmarks and every
    // run get the same shapes. Y is negative because the bare loop negates it to land in 0..kH.
    static const std::vector<TShapeSpec> specs = [] {
        std::mt19937 rng(7);
        std::uniform_real_distribution<double> X(0, kW), Y(-kH, 0), S(2, 60), A(0, 360);
        std::uniform_int_distribution<int> K(0, 19), C(0, 0xFFFFFF);
        std::vector<TShapeSpec> v;
        v.reserve(kShapes);
        for (int i = 0; i < kShapes; ++i) {
            TShapeSpec s;
            const int k = K(rng);
            // K gives 20 equally likely values: 0-5 a line (30%), 6-8 a circle, 9-11 an arc, 12-14
            // a rectangle and 15-17 a polyline (15% each), and 18-19 text (10%).
            s.kind = k < 6 ? 0 : k < 9 ? 1 : k < 12 ? 2 : k < 15 ? 3 : k < 18 ? 4 : 5;
            s.x = X(rng);
            s.y = Y(rng);
            s.a = S(rng);
            s.b = S(rng);
            s.c = A(rng);
            s.colour = C(rng);
            if (s.kind == 4)
                for (int p = 0; p < 8; ++p) {
                    // Each offset S-30 lies between -28 and +30, so every polyline point stays
                    // near (x, y).
                    s.pts.push_back(s.x + S(rng) - 30);
                    s.pts.push_back(s.y + S(rng) - 30);
                }
            v.push_back(std::move(s));
        }
        return v;
    }();
    return specs;
}

const char* kText = "承台1.5m";

void Fill(CPictalCtrl& c)
{
    for (const TShapeSpec& s : Specs()) {
        switch (s.kind) {
        case 0: c.xLine(s.x, s.y, s.x + s.a, s.y + s.b, s.colour, 1, 0, 1); break;
        case 1: c.xCircle(s.x, s.y, s.a / 2, s.colour, 1, 0, 1); break;
        case 2: c.xArc(s.x, s.y, s.a / 2, s.c, 120, s.colour, 1, 0, 1); break;
        // The height is a and the width is b, matching the bare rectangle below, which spans b
        // across and a upward. It has alignment 0 and a line width of 2.
        case 3: c.xRectangle(s.x, s.y, s.a, s.b, 0, 0, s.colour, 2, 0, 1); break;
        case 4: c.xPolyline(s.pts.data(), int(s.pts.size()), 0, s.colour, 1, 0, 1); break;
        default: c.xText(s.x, s.y, kText, 12, 0, 8, s.colour, 1); break;
        }
    }
}

void BM_ControlPaint(benchmark::State& state)
{
    // The control is filled once, outside the timed loop, so each iteration times only
    // RenderBuffer. DoNotOptimize keeps the buffer's read from being dropped.
    CPictalCtrl c;
    c.resize(kW, kH);
    Fill(c);
    for (auto _ : state) {
        c.RenderBuffer();
        benchmark::DoNotOptimize(c.Buffer().constBits());
    }
    state.SetItemsProcessed(state.iterations() * kShapes);
}

// Colours are 0x00BBGGRR, so red comes from the low byte. For example, 0x0000FF gives pure red.
QColor Bgr(int c) { return QColor(c & 0xFF, (c >> 8) & 0xFF, (c >> 16) & 0xFF); }

void BM_BareQPainter(benchmark::State& state)
{
    QImage img(kW, kH, QImage::Format_ARGB32_Premultiplied);
    const QFont font = PictalFont(12);
    const QString text = QString::fromUtf8(kText);
    for (auto _ : state) {
        // Each iteration repeats the grey fill, the dark blue two-pixel frame and the white inside
        // before drawing the shapes.
        img.fill(Qt::lightGray);
        QPainter p(&img);
        p.setPen(QPen(QColor(0, 0, 100), 2));
        p.setBrush(Qt::white);
        p.drawRect(QRectF(1, 1, kW - 1, kH - 1));
        p.setBrush(Qt::NoBrush);
        for (const TShapeSpec& s : Specs()) {
            // World y points up and screen y points down, so at scale 1 with no offset, negating y
            // gives the pixel.
            const QPointF at(s.x, -s.y);
            switch (s.kind) {
            case 0:
                p.setPen(QPen(QBrush(Bgr(s.colour)), 1, Qt::SolidLine, Qt::FlatCap, Qt::MiterJoin));
                p.drawLine(at.toPoint(), QPointF(s.x + s.a, -(s.y + s.b)).toPoint());
                break;
            case 1:
                p.setPen(QPen(QBrush(Bgr(s.colour)), 1, Qt::SolidLine, Qt::FlatCap, Qt::MiterJoin));
                // The radius is truncated to whole pixels. For example, a = 7 gives a radius of 3.
                p.drawEllipse(at, int(s.a / 2), int(s.a / 2));
                break;
            case 2: {
                p.setPen(QPen(QBrush(Bgr(s.colour)), 1, Qt::SolidLine, Qt::FlatCap, Qt::MiterJoin));
                const double r = int(s.a / 2);
                // Qt takes angles in sixteenths of a degree. Here the start is c and the sweep is
                // the 120 degrees passed to xArc.
                p.drawArc(QRectF(at.x() - r, at.y() - r, 2 * r, 2 * r), int(s.c * 16), 120 * 16);
                break;
            }
            case 3: {
                p.setPen(QPen(QBrush(Bgr(s.colour)), 2, Qt::SolidLine, Qt::SquareCap, Qt::MiterJoin));
                // The fifth point repeats the first and closes the outline.
                const QPoint q[5] = {at.toPoint(), QPointF(s.x + s.b, -s.y).toPoint(),
                                     QPointF(s.x + s.b, -(s.y + s.a)).toPoint(), QPointF(s.x, -(s.y + s.a)).toPoint(),
                                     at.toPoint()};
                p.drawPolyline(q, 5);
                break;
            }
            case 4: {
                p.setPen(QPen(QBrush(Bgr(s.colour)), 1, Qt::SolidLine, Qt::SquareCap, Qt::MiterJoin));
                QPoint q[8];
                // The 16 doubles of pts make 8 points, each with its y negated.
                for (int i = 0; i < 8; ++i) q[i] = QPointF(s.pts[2 * i], -s.pts[2 * i + 1]).toPoint();
                p.drawPolyline(q, 8);
                break;
            }
            default: {
                // Bottom-left alignment: the text stands on its descent line.
                p.setFont(font);
                p.setPen(Bgr(s.colour));
                const QFontMetricsF fm(font);
                p.drawText(QPointF(at.x(), at.y() - fm.descent()), text);
                break;
            }
            }
        }
    }
    state.SetItemsProcessed(state.iterations() * kShapes);
}

BENCHMARK(BM_BareQPainter)->Unit(benchmark::kMillisecond)->MinTime(2.0);
BENCHMARK(BM_ControlPaint)->Unit(benchmark::kMillisecond)->MinTime(2.0);

}  // namespace

int main(int argc, char** argv)
{
    // Without a display the offscreen platform is used. It must be set before QApplication, which
    // chooses the platform when it is constructed.
    if (!std::getenv("QT_QPA_PLATFORM")) setenv("QT_QPA_PLATFORM", "offscreen", 1);
    QApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
