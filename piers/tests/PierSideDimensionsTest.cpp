// The three piers' side views, recorded through a stand-in drawing control: every height of the pier
// is dimensioned once, in the pier's own chain on its left, whatever stands under and on the body;
// a foundation block or a pier cap that wrote its heights as well wrote them beside the chain's,
// text on text.
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <map>
#include <memory>
#include <utility>

#include "drawctl/PictalAbi.h"
#include "model/GeneralAPData.h"
#include "piers/HLWpier.h"
#include "piers/MURpier.h"
#include "piers/PLLpier.h"
#include "piers/tests/PierTestSupport.h"
#include "sketch/Pictal.h"
#include "sketch/PictalRecorder.h"

namespace {

template <class TPier>
std::unique_ptr<CGeneralAPData> Make(const std::function<void(TFoundationBlock&)>& foundation)
{
    auto pier = std::make_unique<TPier>();
    foundation(pier->m_Foundation);
    return pier;
}

TEST(PierSideDimensionsTest, EveryHeightIsDimensionedOnceOverEachFoundation)
{
    piertest::PrepareCodes();
    using TMake = std::unique_ptr<CGeneralAPData> (*)(const std::function<void(TFoundationBlock&)>&);
    const std::pair<const char*, TMake> piers[] = {
        {"column pier", &Make<CPLLpier>}, {"wall pier", &Make<CMURpier>}, {"hollow pier", &Make<CHLWpier>}};
    const std::pair<const char*, std::function<void(TFoundationBlock&)>> foundations[] = {
        {"its own", [](TFoundationBlock&) {}},
        {"a rectangular pile cap",
            [](TFoundationBlock& f) {
                f.SetKind(TFoundationBlock::RectangularCap);
                f.SetSizes(2.0, 9.0, 6.0, 0, 0, 0, 0);
            }},
        {"a rectangular footing",
            [](TFoundationBlock& f) {
                f.SetKind(TFoundationBlock::RectangularFooting);
                f.SetSizes(2.0, 9.0, 6.0, 0, 0, 0, 0);
            }},
    };
    for (const auto& [pierName, make] : piers) {
        for (const auto& [foundationName, change] : foundations) {
            SCOPED_TRACE(std::string(pierName) + " on " + foundationName);
            std::unique_ptr<CGeneralAPData> pier = make(change);
            auto* rec = new CPictalRecorder;
            CPictal pictal(rec);
            rec->Release();
            pier->DrawSide(&pictal, 0, 0, true, true, 100, false, false);
            // The vertical dimensions shown, by where they start and how long they are.
            std::map<std::pair<long, long>, int> heights;
            for (const TPictalCall& c : rec->CallsOf(DISPID_PICTAL_XDIMENSION))
                if (std::fabs(c.args[3].ToDouble() - 90.0) < 1e-9 && c.args.back().ToInt() != 0)
                    ++heights[{std::lround(c.args[1].ToDouble()), std::lround(c.args[2].ToDouble())}];
            EXPECT_GE(heights.size(), 3u);
            for (const auto& [at, n] : heights)
                EXPECT_EQ(n, 1) << "from y " << at.first << ", length " << at.second;
        }
    }
}

}  // namespace
