// The hidden frame that leaves room round a drawing fitted to its window.
#include <gtest/gtest.h>

#include <functional>

#include "drawctl/PictalAbi.h"
#include "sketch/DrawingRoom.h"
#include "sketch/Pictal.h"
#include "sketch/PictalRecorder.h"

namespace {

TEST(DrawingRoom, TheExtentHoldsEveryFigureWithTheBandOfItsDimensionTexts)
{
    struct TCase {
        const char* what;
        std::function<void(CPictal*)> draw;
        TSketchBox extent;
    };
    const TCase cases[] = {
        {"a line", [](CPictal* p) { DrawLine(p, -10, 5, 30, -20, 0, 1, 0, 1); }, {-10, -20, 30, 5}},
        {"a circle and a hanging rectangle", [](CPictal* p) {
             DrawCircle(p, 0, 0, 5, 0, 1, 0, 1);
             DrawRectangle(p, 20, 0, 10, 8, 0, 6, 0, 1, 0, 1);
         }, {-5, -10, 24, 5}},
        // Along the dimension its text stands on the left: above a line to the right, left of a
        // line upwards; its ticks reach a quarter of the text height to the other side.
        {"a dimension to the right", [](CPictal* p) { DrawDimension(p, 1, 0, 0, 100, 10, 0, 90, "100"); },
            {0, -2.5, 100, 16}},
        {"a dimension upwards", [](CPictal* p) { DrawDimension(p, 1, 0, 0, 100, 10, 90, 90, "100"); },
            {-16, 0, 2.5, 100}},
        {"a text", [](CPictal* p) { DrawTextAt(p, 0, 0, "12", 10, 0, 8, 0, 1); }, {0, 0, 11, 10}},
        {"an invisible line counts", [](CPictal* p) { DrawLine(p, 0, 0, 10, 10, 0, 1, 0, 0); }, {0, 0, 10, 10}},
    };
    for (const TCase& k : cases) {
        auto* recorder = new CPictalRecorder;
        CPictal pictal(recorder);
        recorder->Release();
        k.draw(&pictal);
        const TSketchBox e = RecordedExtent(recorder->Calls());
        EXPECT_NEAR(e.left, k.extent.left, 1e-9) << k.what;
        EXPECT_NEAR(e.bottom, k.extent.bottom, 1e-9) << k.what;
        EXPECT_NEAR(e.right, k.extent.right, 1e-9) << k.what;
        EXPECT_NEAR(e.top, k.extent.top, 1e-9) << k.what;
    }
}

TEST(DrawingRoom, TheDrawingGetsAHiddenFrameWithRoomOnEverySideAndNothingGetsNone)
{
    auto* recorder = new CPictalRecorder;
    CPictal pictal(recorder);
    recorder->Release();
    int drawn = 0;
    DrawWithRoom(&pictal, [&](CPictal* p) {
        ++drawn;
        DrawLine(p, 0, 0, 200, 100, 0, 1, 0, 1);
        UpdateDrawing(p);
    }, 0.05);
    EXPECT_EQ(drawn, 2);  // measured, then drawn
    const std::vector<TPictalCall>& calls = recorder->Calls();
    // The drawing itself, then the frame on its own hidden layer, then the update.
    ASSERT_GE(calls.size(), 6u);
    EXPECT_EQ(calls[0].ToString(), "xLine(0,0,200,100,0,1,0,1)");
    const std::vector<TPictalCall> frames = recorder->CallsOf(DISPID_PICTAL_XRECTANGLE);
    ASSERT_EQ(frames.size(), 1u);
    // 5 % of the larger side (200) all round, invisible.
    EXPECT_EQ(frames[0].ToString(), "xRectangle(-10,-10,120,220,0,0,0,1,0,0)");
    EXPECT_EQ(recorder->CallsOf(DISPID_PICTAL_ADDLAYER).back().ToString(), "AddLayer(\"图框\",0)");
    EXPECT_EQ(calls.back().id, DISPID_PICTAL_XUPDATE);

    recorder->ClearCalls();
    DrawWithRoom(&pictal, [](CPictal* p) { UpdateDrawing(p); }, 0.05);
    EXPECT_TRUE(recorder->CallsOf(DISPID_PICTAL_XRECTANGLE).empty());
    DrawWithRoom(nullptr, [](CPictal*) { FAIL() << "nothing to draw into"; }, 0.05);
}

}  // namespace
