// The whole-bridge run without a user interface: run modes, the hand-over to the supports, the
// progress shares, and the road from the ".brg" file through the stand-in service (every support
// under its own operation) to the book, the pile-top summary (text and Word) and the support files.
#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

#include <zlib.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <fstream>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "bridge/BridgeCalcWorker.h"
#include "bridge/BridgeRun.h"
#include "bridge/BridgeSupports.h"
#include "bridge/ENTbridge.h"
#include "bridge/PileTopSummary.h"
#include "bridge/tests/BridgeTestSupport.h"
#include "model/util/Text.h"
#include "output/MSWord.h"
#include "output/UnicodeTextFile.h"
#include "platform/ComponentIds.h"
#include "platform/ComponentRegistry.h"
#include "platform/docx/Docx.h"
#include "testsupport/SupportTestSupport.h"

namespace {

using supporttest::BookText;
using supporttest::CNotifierRecorder;
using supporttest::Contains;
using supporttest::CPromptRecorder;
using supporttest::CServiceFixture;

// Checks with access and F_OK, so a file counts as present whatever its permissions; the tests use
// it to see which outputs a run left behind and which it did not.
bool Exists(const std::string& path) { return access(path.c_str(), F_OK) == 0; }

// Counts overlapping matches too, because each search restarts one byte after the last hit; for
// example "aa" is found 3 times in "aaaa". The tests count table rows and combination names with
// it.
size_t Count(const std::string& text, const std::string& what)
{
    size_t n = 0;
    for (size_t p = text.find(what); p != std::string::npos; p = text.find(what, p + 1))
        ++n;
    return n;
}

// Splits only on "\r\n"; anything after the last CRLF is dropped, so a final line with no
// terminator is not returned. The summaries end every line with CRLF, so every line comes back; a
// lone "\n" is not a separator.
std::vector<std::string> Lines(const std::string& text)
{
    std::vector<std::string> lines;
    size_t from = 0;
    // The search resumes at `from`, just past the previous CRLF, so two CRLFs in a row give an
    // empty line rather than being merged.
    for (size_t p = text.find("\r\n"); p != std::string::npos; p = text.find("\r\n", from)) {
        lines.push_back(text.substr(from, p - from));
        from = p + 2;
    }
    return lines;
}

// The progress window as the bridge drives it: every start and span, every overall position.
class CProgressLog : public IProgressSink {
public:
    void SetCaption(const std::string& text) override { captions.push_back(text); }
    // Besides recording the pair, it stores how many positions exist at this moment, so the first
    // position set after the share can be looked up later by index.
    void SetStartSpan(double s, double p) override
    {
        start = s;
        span = p;
        shares.push_back({s, p});
        positionsAtShare.push_back(positions.size());
    }
    // Returns the last values set, so code that reads back the start and span sees what it set.
    double GetStart() const override { return start; }
    double GetSpan() const override { return span; }
    void SetOverallPos(int pos) override { positions.push_back(pos); }
    // Offsets are turned into absolute positions by adding to the last recorded one, or to zero
    // when none exists; for example positions {38} followed by an offset of 3 records 41. The list
    // therefore holds absolute values that can be checked for order and for the 0..99 range.
    void OffsetOverallPos(int d) override { positions.push_back(positions.empty() ? d : positions.back() + d); }
    void SetStepPos(int pos) override { steps.push_back(pos); }
    void OffsetStepPos(int d) override { steps.push_back(steps.empty() ? d : steps.back() + d); }
    void SetOverallText(const std::string&) override {}
    void SetStepText(const std::string&) override {}
    void Repaint() override {}

    std::vector<std::string> captions;
    double start = 0, span = 0;
    std::vector<std::pair<double, double>> shares;
    // Each entry is also the index in `positions` of the first position set after that share.
    std::vector<size_t> positionsAtShare;  // how many positions were set before each share
    std::vector<int> positions;
    std::vector<int> steps;
};

// The stand-in service behind a door of the test: the requests go through to the real stand-in,
// except the one numbered `failAt` (answered with the service's error) and the one numbered
// `shortAt` (its reply loses every result record after the first two, as a service that stops
// early would send it). Requests count from 1.
class CFaultyService final : public ICalcService, public IClassFactory {
public:
    explicit CFaultyService(ICalcService* real) : m_real(real) {}
    // ICalcService gets its own base pointer; IClassFactory and IUnknown both map to the factory
    // base. Any other id clears the output and refuses.
    HRESULT QueryInterface(const IID& iid, void** object) override
    {
        if (iid == IID_ICalcService) {
            *object = static_cast<ICalcService*>(this);
            return S_OK;
        }
        if (iid == IID_IClassFactory || iid == IID_IUnknown) {
            *object = static_cast<IClassFactory*>(this);
            return S_OK;
        }
        *object = nullptr;
        return E_NOINTERFACE;
    }
    // The counts are fixed and nothing is deleted: the object lives on the test's stack, so its
    // registration must be revoked before the test returns, which the failure test does.
    uint32_t AddRef() override { return 2; }
    uint32_t Release() override { return 1; }
    // The outer object is ignored and this object itself is handed out for every supported id.
    // Every instance the service link creates is therefore the same object, and `requests` counts
    // across all of them.
    HRESULT CreateInstance(IUnknown*, const IID& iid, void** object) override { return QueryInterface(iid, object); }
    HRESULT LockServer(bool) override { return S_OK; }
    // The counter goes up before anything else, so the first request is number 1, and the
    // operation is recorded even for the request that is made to fail.
    HRESULT Request(uint32_t application, int32_t operation, const uint8_t* input, int32_t length,
        TCalcReplyBlock* reply, int32_t* capacity, int32_t* errorNumber, char* errorText) override
    {
        ++requests;
        operations.push_back(operation);
        // The failing request never reaches the real service. The error number, the error text and
        // a reply block with a negative form and the text bytes (without the terminator, hence
        // sizeof text - 1) are filled in, and S_OK is returned, so the failure reaches the caller
        // only through these fields.
        if (requests == failAt) {
            const char text[] = "计算数据有误";
            *errorNumber = 4;
            std::strcpy(errorText, text);
            reply->form = -4;
            reply->payloadLength = reply->expectedLength = static_cast<int32_t>(sizeof text - 1);
            std::memcpy(reply->data, text, sizeof text - 1);
            return S_OK;
        }
        // The real call's HRESULT is passed back unchanged; only the reply block is rewritten, and
        // only for the request numbered `shortAt`.
        const HRESULT hr = m_real->Request(application, operation, input, length, reply, capacity, errorNumber, errorText);
        if (requests == shortAt)
            Shorten(operation, *reply);
        return hr;
    }
    int failAt = 0;
    int shortAt = 0;
    int requests = 0;
    std::vector<int> operations;

private:
    // Unpacks the real reply into raw result bytes, finds the support class whose operation
    // matches the request, loads the results into that support and keeps only two records. It then
    // serialises the results again, compresses them with zlib into the same block and rewrites its
    // form and lengths. A failed ASSERT returns from this function only, leaving the real reply in
    // place while the test is marked failed.
    static void Shorten(int operation, TCalcReplyBlock& block)
    {
        CCalcReply reply;
        reply.block = block;
        std::vector<uint8_t> raw(kCalcResultBufferSize);
        int32_t length = kCalcResultBufferSize;
        ASSERT_TRUE(CCalcServiceLink::ReadResult(reply, raw.data(), length));
        std::unique_ptr<CGeneralAPData> support;
        // Kinds 1 and 2 with subtypes 0 to 2 are scanned; the outer loop stops after the first
        // kind in which a class with this operation was found.
        for (int kind = 1; kind <= 2 && !support; ++kind)
            for (int subtype = 0; subtype <= 2; ++subtype)
                if (const TBridgeSupportClass* c = FindSupportClass(kind, subtype); c && c->operation == operation)
                    support = c->create();
        ASSERT_TRUE(support);
        ASSERT_TRUE(support->LoadResults(raw.data(), static_cast<size_t>(length)));
        // Keeps the first two result records and drops the rest.
        support->m_Results.resize(2);
        CMemFile out;
        {
            CArchive ar(out, CArchive::store);
            support->SerializeResults(ar);
        }
        const std::vector<uint8_t> bytes = out.Data();
        // `packed` starts as the capacity of the reply's data area, and compress writes the packed
        // size back into it; if the serialised results do not fit, compress does not return Z_OK
        // and the assertion stops here.
        uLongf packed = kCalcReplyDataSize;
        ASSERT_EQ(compress(block.data, &packed, bytes.data(), bytes.size()), Z_OK);
        // The block now carries the packed byte count as its payload length and the unpacked size
        // as its expected length, beside form 1.
        block.form = 1;
        block.payloadLength = static_cast<int32_t>(packed);
        block.expectedLength = static_cast<int32_t>(bytes.size());
    }

    ICalcService* m_real;
};

class BridgeRunTest : public ::testing::Test {
protected:
    // Runs before every test, so each case starts with the codes prepared and the option lists of
    // code 1 filled.
    void SetUp() override
    {
        supporttest::PrepareCodes();
        GetCodeContent(1)->FillOptionLists(0);
    }

    // A bridge of the design code with fixed project times, saved as `name` in the temporary folder.
    std::string Save(CENTbridge& bridge, const std::string& name)
    {
        // This name is the one the summary's title line must start with in the tests below.
        bridge.m_ProjectInfo.m_strName = "试验桥";
        const std::string path = m_dir.File(name);
        // EXPECT rather than ASSERT: a failed save still returns the path, and the later steps
        // then fail on the missing file.
        EXPECT_TRUE(bridge.SaveToFile(path));
        return path;
    }

    // Builds on the shared request helper, adding the design code and an optional progress sink;
    // without one, `progress` stays null.
    static TSupportCalcRequest Request(const std::string& data, const std::string& result, int code,
        IProgressSink* progress = nullptr)
    {
        TSupportCalcRequest request = supporttest::Request(data, result);
        request.designCode = code;
        request.progress = progress;
        return request;
    }

    testsupport::TempDir m_dir;
};

TEST_F(BridgeRunTest, PrepareCalculationRunsByModeAndRefusesBridgesItCannotSplit)
{
    // Without the service every support request fails; the modes and the status are the bridge's.
    struct Case {
        const char* name;
        int mode;
        void (*change)(CENTbridge&);
        int result;
        const char* refusal;  // part of CheckBridgeForRun's text, or empty
    } cases[] = {
        {"whole run", 0, nullptr, 1, ""},
        {"initialisation only", 1, nullptr, 1, ""},
        {"unknown mode", 2, nullptr, 0, ""},
        {"negative mode", -1, nullptr, 0, ""},
        {"one support", 0, [](CENTbridge& b) { for (int i = b.GetAPCount() - 1; i > 0; --i) b.RemoveAP(i); }, 0,
            "至少需要两个墩台"},
        {"no supports", 1, [](CENTbridge& b) { b.ClearAPs(); }, 0, "至少需要两个墩台"},
        {"transition pier at the end", 0,
            [](CENTbridge& b) {
                // Removing from the end down to index 4 leaves supports 0..3, so support 3, where
                // the default bridge's two units meet, becomes the last support.
                for (int i = b.GetAPCount() - 1; i > 3; --i)
                    b.RemoveAP(i);
            },
            0, "过渡墩"},
        {"a pier before the first abutment", 0, [](CENTbridge& b) { b.AP(1).m_dStation = -50; }, 0,
            "[1#桥墩]桩号-50.000不大于0#桥台桩号0.000"},
        {"two supports at one station", 1, [](CENTbridge& b) { b.AP(2).m_dStation = 25; }, 0,
            "[2#桥墩]桩号25.000不大于1#桥墩桩号25.000"},
        {"the last abutment before its pier", 1, [](CENTbridge& b) { b.AP(6).m_dStation = 134.999; }, 0,
            "[6#桥台]桩号134.999不大于5#桥墩桩号135.000"},
        {"skew 0", 0, [](CENTbridge& b) { b.m_Common.m_Superstructure.m_dSkew = 0; }, 0, "斜交角"},
        {"skew 180", 1, [](CENTbridge& b) { b.m_Common.m_Superstructure.m_dSkew = 180; }, 0, "斜交角"},
        {"skew 179.5", 1, [](CENTbridge& b) { b.m_Common.m_Superstructure.m_dSkew = 179.5; }, 1, ""},
    };
    for (const Case& c : cases) {
        CPromptRecorder prompts;
        CENTbridge bridge;
        bridge.m_strBasePath = m_dir.File(c.name);
        if (c.change)
            c.change(bridge);
        // find of an empty refusal returns 0, so cases that expect no refusal always pass this
        // line; the next line then requires the text to be empty exactly for those cases.
        EXPECT_EQ(CheckBridgeForRun(bridge).find(c.refusal) != std::string::npos, true) << c.name;
        EXPECT_EQ(CheckBridgeForRun(bridge).empty(), std::string(c.refusal).empty()) << c.name;
        // Modes 0 and 1 on a valid bridge give 1; an unknown or negative mode or a refused bridge
        // give 0, and the bridge's status must equal the return value.
        EXPECT_EQ(bridge.PrepareCalculation(c.mode), c.result) << c.name;
        EXPECT_EQ(bridge.GetStatus(), c.result) << c.name;
        // Only the whole run calculates the supports and writes the summary.
        const bool whole = c.mode == 0 && c.result == 1;
        EXPECT_EQ(Exists(bridge.m_strBasePath + "_桩顶力.txt"), whole) << c.name;
        if (whole) {
            // The default bridge has seven supports, so the summary holds seven entries, each
            // empty because no service is connected.
            ASSERT_EQ(bridge.m_APSummary.size(), 7u);
            for (const std::vector<double>& values : bridge.m_APSummary)
                EXPECT_TRUE(values.empty()) << "no service: no support has values";
        }
    }
}

TEST_F(BridgeRunTest, HandOverSignsTheSpansAndSumsAtTransitionPiers)
{
    // The default bridge: units [0..3] with spans of 25 m and [3..6] with spans of 30 m.
    for (int simpleSpans : {0, 1}) {
        CENTbridge bridge;
        bridge.m_Common.m_Superstructure.m_nRowState = simpleSpans;  // check "按简支计算活载支反力"
        // A stopper on support 3, the pier between the two units, decides below whether it keeps
        // each unit's transverse value separately.
        bridge.AP(3).m_Bearings.Row(true).stopper = 1;
        bridge.InitCalculation();
        ASSERT_EQ(bridge.m_UnitAPIndex.size(), 2u);
        for (size_t t = 0; t < 2; ++t) {
            for (size_t j = 0; j < 4; ++j) {
                // The value 100t + 10j + 1 shows which unit and which support a number came from;
                // for example unit 1, index 2 gives 121, which must reach support 5 (support 3
                // plus 2).
                bridge.m_Braking[t][j] = 100.0 * static_cast<double>(t) + 10.0 * static_cast<double>(j) + 1.0;
                // Combined exceeds braking by 7 at every position, which is the third force
                // expected at every support except the pier between the units.
                bridge.m_Combined[t][j] = bridge.m_Braking[t][j] + 7.0;
                // Index 1 of each unit is flagged, so supports 1 and 4 carry the sliding flag,
                // while support 3 takes unit 0's index 3 and unit 1's index 0, both 0.
                bridge.m_Sliding[t][j] = j == 1 ? 1.0 : 0.0;
                bridge.m_SeisTrans[t][j] = 2.0 + static_cast<double>(t);  // 2 in unit 1, 3 in unit 2
            }
        }
        HandOverBridgeData(bridge);
        // With m_nRowState set to 1 both spans are expected with a negative sign; adding 0.0 turns
        // a -0.0 abutment span into +0.0.
        const double Q = simpleSpans ? -1.0 : 1.0;
        struct Row {
            double left, right;        // spans without the sign
            double braking, third;     // longitudinal forces [0] and [2]
            int sliding;               // the whole-bridge sliding flag
            double ft1a, ft1b;         // the two bridge transverse seismic values
        } rows[] = {
            {25, 0, 1, 7, 0, 2, 2},
            {25, 25, 11, 7, 1, 2, 2},
            {25, 25, 21, 7, 0, 2, 2},
            {25, 30, 31 + 101, 70, 0, 2, 3},  // transition pier with stopper blocks: both values kept
            {30, 30, 111, 7, 1, 3, 3},
            {30, 30, 121, 7, 0, 3, 3},
            {30, 0, 131, 7, 0, 3, 3},
        };
        for (int i = 0; i < 7; ++i) {
            const CGeneralAPData& S = bridge.AP(i);
            const Row& r = rows[i];
            const std::string at = "support " + std::to_string(i) + (simpleSpans ? " simple spans" : "");
            EXPECT_DOUBLE_EQ(S.m_Superstructure.m_dLeftSpan, Q * r.left) << at;
            EXPECT_DOUBLE_EQ(S.m_Superstructure.m_dRightSpan, Q * r.right + 0.0) << at;
            EXPECT_DOUBLE_EQ(S.m_Superstructure.m_HorizontalForces[0], r.braking) << at;
            EXPECT_DOUBLE_EQ(S.m_Superstructure.m_HorizontalForces[1], 0.0) << at;
            EXPECT_DOUBLE_EQ(S.m_Superstructure.m_HorizontalForces[2], r.third) << at;
            EXPECT_EQ(S.m_nFixedBearing, r.sliding) << at;
            EXPECT_DOUBLE_EQ(S.m_dBridgeTransverseSeismic[0], r.ft1a) << at;
            EXPECT_DOUBLE_EQ(S.m_dBridgeTransverseSeismic[1], r.ft1b) << at;
            EXPECT_FALSE(S.IsTransitionPier()) << at;
            EXPECT_EQ(S.m_Seismic.GetReactionFactor(), 0.0) << at;
            // The bridge's own deck data reach every support.
            EXPECT_EQ(S.m_Superstructure.m_dSkew, bridge.m_Common.m_Superstructure.m_dSkew) << at;
        }
        // With stoppers this action takes unit 1's value of 3, not the sum.
        EXPECT_DOUBLE_EQ(bridge.AP(3).m_Superstructure.m_TransverseActions[3], 3.0);
    }
    // Without stopper blocks the transition pier takes the sum of both units' transverse values.
    CENTbridge bridge;
    // This bridge has no stopper set, unlike the loop above.
    bridge.InitCalculation();
    // Only unit 0's last slot and unit 1's first slot are set, so 2 + 3 = 5 can come only from
    // summing the two units at support 3.
    bridge.m_SeisTrans[0][3] = 2.0;
    bridge.m_SeisTrans[1][0] = 3.0;
    HandOverBridgeData(bridge);
    EXPECT_DOUBLE_EQ(bridge.AP(3).m_dBridgeTransverseSeismic[0], 5.0);
    EXPECT_DOUBLE_EQ(bridge.AP(3).m_dBridgeTransverseSeismic[1], 5.0);
    EXPECT_DOUBLE_EQ(bridge.AP(3).m_Superstructure.m_TransverseActions[3], 5.0);
}

TEST_F(BridgeRunTest, ProgressSharesKeepMovingForAnyNumberOfSupports)
{
    struct Case {
        int count;
        // Every case also checks the general rules: the last share ends at 99, starts begin at 30
        // or more and rise strictly.
        std::vector<double> starts;  // empty: only the general rules below
        double span, finalSpan;
    } cases[] = {
        {2, {61, 93}, 32, 6},
        {7, {38, 47, 56, 65, 74, 83, 92}, 9, 7},
        {65, {}, 1, 5},
        {66, {}, 64.0 / 66, 99 - (30 + 65 * 64.0 / 66)},
        {200, {}, 64.0 / 200, 99 - (30 + 199 * 64.0 / 200)},
    };
    for (const Case& c : cases) {
        const TSupportProgressPlan plan = PlanSupportProgress(c.count);
        ASSERT_EQ(plan.starts.size(), static_cast<size_t>(c.count));
        if (!c.starts.empty()) {
            EXPECT_EQ(plan.starts, c.starts) << c.count;
        }
        EXPECT_DOUBLE_EQ(plan.span, c.span) << c.count;
        EXPECT_DOUBLE_EQ(plan.finalSpan, c.finalSpan) << c.count;
        // For 7 supports: the last start 92 plus the final span 7 gives 99.
        EXPECT_DOUBLE_EQ(plan.lastStart + plan.finalSpan, 99.0) << c.count;
        EXPECT_GE(plan.starts.front(), 30.0) << c.count;
        for (size_t i = 1; i < plan.starts.size(); ++i)
            EXPECT_GT(plan.starts[i], plan.starts[i - 1]) << c.count << " at " << i;
        // Beyond 65 supports the shown position still moves: most whole positions from 30 to 93.
        std::set<int> shown;
        // The bar only shows whole positions, so the integer parts of the starts are collected;
        // with 200 supports and a step of 0.32 the floors cover 30 to 93, that is 64 values.
        for (double s : plan.starts)
            shown.insert(static_cast<int>(s));
        EXPECT_GE(shown.size(), static_cast<size_t>(std::min(c.count, 64))) << c.count;
    }
    // Zero supports give an empty plan, without any division by the count going wrong.
    EXPECT_TRUE(PlanSupportProgress(0).starts.empty());
}

TEST_F(BridgeRunTest, TheRoadThroughTheServiceWritesBookSummaryAndSupportFiles)
{
    CServiceFixture service(m_dir);
    ASSERT_TRUE(service.connected);
    for (int code : {0, 1}) {
        SCOPED_TRACE("design code " + std::to_string(code));
        CENTbridge bridge;
        bridge.m_ProjectInfo.SetCodeIndex(code);
        g_nCurrentCode = 0;
        const std::string data = Save(bridge, "b" + std::to_string(code) + ".brg");
        const std::string result = m_dir.File("b" + std::to_string(code) + "_结果_全桥");

        CPromptRecorder prompts;
        CNotifierRecorder notices;
        CProgressLog progress;
        TSupportCalcRequest request = Request(data, result, code, &progress);
        // This option makes the run save every support's own file beside the data file, which the
        // checks at the end of the loop look for.
        request.options.options[kSaveSupportFilesOption] = 1;
        EXPECT_EQ(CENTbridgeCalcThread(request, notices), SUPPORT_CALC_DONE);
        // The notifier must receive exactly the two events "S" then "D", in that order.
        EXPECT_EQ(notices.events, "SD");
        EXPECT_TRUE(prompts.texts.empty()) << prompts.texts.front();
        EXPECT_EQ(progress.captions, (std::vector<std::string>{"Ostrel下部CAE系统正在执行计算",
                                         "Ostrel下部CAE系统正在输出结果", "Ostrel下部CAE系统"}));

        // Seven supports, one share of 9 each from 38 on, then the rest of the bar.
        std::vector<std::pair<double, double>> shares;
        // For seven supports each share is 9 wide from 38 to 92; the final share then starts at
        // the last support's start, 92, and takes the remaining 7 up to 99.
        for (double s : {38, 47, 56, 65, 74, 83, 92})
            shares.push_back({s, 9});
        shares.push_back({92, 7});
        EXPECT_EQ(progress.shares, shares);
        // For each share except the last, the first position set after it must equal its start
        // truncated to an integer.
        for (size_t k = 0; k + 1 < progress.positionsAtShare.size(); ++k)
            EXPECT_EQ(progress.positions.at(progress.positionsAtShare[k]), static_cast<int>(shares[k].first));
        EXPECT_TRUE(std::is_sorted(progress.positions.begin(), progress.positions.end()));
        EXPECT_EQ(progress.positions.back(), 99);
        for (int pos : progress.positions)
            EXPECT_TRUE(pos >= 0 && pos <= 99) << pos;

        // The book, UTF-16 with its mark, holds the supports' books.
        const std::vector<uint8_t> book = testsupport::ReadFileBytes(result + ".txt");
        ASSERT_GE(book.size(), 2u);
        // FF FE is the UTF-16 little-endian byte order mark.
        EXPECT_EQ(book[0], 0xFF);
        EXPECT_EQ(book[1], 0xFE);
        EXPECT_FALSE(Contains(BookText(book), "计算失败"));

        // The summary: one block per support, every table line as wide as the first.
        const std::string text = BookText(testsupport::ReadFileBytes(result + "_桩顶力.txt"));
        // rfind with a start of 0 only matches at the very beginning, so this is a starts-with
        // test.
        EXPECT_EQ(text.rfind("试验桥 各墩台桩顶力\r\n\r\n", 0), 0u) << text.substr(0, 100);
        EXPECT_TRUE(Contains(text, "\r\n\r\n提交时间: " + CTime::GetCurrentTime().Format("%Y年%m月%d日") + "\r\n"));
        EXPECT_TRUE(Contains(text, "1、当最小桩顶力 < 0 时，应按规范要求进行桩基抗拔性验算！"));
        EXPECT_FALSE(Contains(text, "失败"));
        size_t width = 0;
        int tableLines = 0;
        for (const std::string& line : Lines(text)) {
            // Only lines that begin with a box-drawing character count as table lines; widths are
            // measured with TextWidth, not by bytes.
            if (line.rfind("│", 0) != 0 && line.rfind("┌", 0) != 0 && line.rfind("├", 0) != 0 && line.rfind("└", 0) != 0)
                continue;
            width = width ? width : TextWidth(line);
            EXPECT_EQ(TextWidth(line), width) << line;
            ++tableLines;
        }
        // Six header and border lines, then per support its combination rows plus one separator or
        // closing line: 3 + 1 for code 0 and 4 + 1 for code 1, so 34 and 41 lines for seven
        // supports.
        EXPECT_EQ(tableLines, code == 0 ? 6 + 7 * 4 : 6 + 7 * 5);
        std::vector<double> pier1;
        {
            // Support 1's values as the summary prints them.
            ASSERT_TRUE(Exists(m_dir.File(FormatC("b%d_%d#墩.prp", code, GetAPNumber(1, code)))));
            CPLLpier pier;
            ASSERT_TRUE(pier.LoadFromFile(m_dir.File(FormatC("b%d_%d#墩.prp", code, GetAPNumber(1, code)))));
            pier.PackInput();
            ASSERT_TRUE(pier.RequestCalculation(CPLLpier::kOperation));
            pier.UnpackResults();
            pier.GetBridgeSummary(pier1);
        }
        if (code == 0) {
            EXPECT_TRUE(Contains(text, FormatC("│1 号│标准组合    │ %8.2f │ %8.2f │\r\n", pier1[0], pier1[1])));
            EXPECT_TRUE(Contains(text, "│桥台│地震组合(E2)│     0.00 │     0.00 │\r\n└──┴──────┴─────┴─────┘\r\n"));
            EXPECT_EQ(Count(text, "标准组合"), 7u);
        } else {
            // Under code 1 the row prints summary values 2, 5, 7 and 10, and the same support
            // carries a different number label than under code 0.
            EXPECT_TRUE(Contains(text, FormatC("│2 号│ELU Accidentel      │ %8.2f │ %8.2f │组合 2│ %8.2f │ %8.2f │  ",
                                           pier1[2], pier1[5], pier1[7], pier1[10])));
            EXPECT_TRUE(Contains(text, "2、地震计算参数：\r\n    地震区："));
            EXPECT_TRUE(Contains(text, "    组合 2：恒载+汽车+制动力+水平温度力\r\n"));
            EXPECT_EQ(Count(text, "ELS Quasi Permanent"), 7u);
            EXPECT_TRUE(Exists(result + "_支座伸缩缝表.docx"));
            EXPECT_TRUE(Exists(result + "_盖梁计算参数表.docx"));
        }
        // With the default output form the pile-top summary is written as text only, never as a
        // Word file.
        EXPECT_FALSE(Exists(result + "_桩顶力.docx"));

        // Every support saved beside the data file under its own number, class and extension.
        const char* names[] = {"台.rba", "墩.prp", "墩.prp", "墩.prp", "墩.prp", "墩.prp", "台.pla"};
        for (int i = 0; i < 7; ++i) {
            const std::string path = m_dir.File(FormatC("b%d_%d#%s", code, GetAPNumber(i, code), names[i]));
            EXPECT_EQ(path, SupportFilePath(data, i, 7, code, std::string(names[i]).substr(4)));
            EXPECT_TRUE(Exists(path)) << path;
        }
    }
}

TEST_F(BridgeRunTest, TheTextSummaryFollowsTheDesignCode)
{
    // A bridge of two abutments: both rows say "台", the last closes the table.
    CENTbridge bridge;
    while (bridge.GetAPCount() > 2)
        bridge.RemoveAP(1);
    bridge.m_ProjectInfo.m_strName = "试验桥";
    // Fourteen values per support; only the first two appear in the table of these codes, and
    // -12.345 is expected as -12.35.
    bridge.m_APSummary = {std::vector<double>(14, 1250.0), std::vector<double>(14, -12.345)};
    const std::string date = CTime::GetCurrentTime().Format("%Y年%m月%d日");
    // The 2013 series prints the table of the 2004 series.
    const std::string expected =
        "试验桥 各墩台桩顶力\r\n\r\n"
        "┌──┬──────────────────┐\r\n"
        "│    │           桩顶力计算结果           │\r\n"
        "│墩台├──────┬─────┬─────┤\r\n"
        "│编号│   组  合   │   最大   │   最小   │\r\n"
        "│    │   类  型   │   (kN)   │   (kN)   │\r\n"
        "├──┼──────┼─────┼─────┤\r\n"
        "│0 号│标准组合    │  1250.00 │  1250.00 │\r\n"
        "│    │地震组合(E1)│  1250.00 │  1250.00 │\r\n"
        "│桥台│地震组合(E2)│  1250.00 │  1250.00 │\r\n"
        "├──┼──────┼─────┼─────┤\r\n"
        "│1 号│标准组合    │   -12.35 │   -12.35 │\r\n"
        "│    │地震组合(E1)│   -12.35 │   -12.35 │\r\n"
        "│桥台│地震组合(E2)│   -12.35 │   -12.35 │\r\n"
        "└──┴──────┴─────┴─────┘\r\n"
        "\r\n注：\r\n1、当最小桩顶力 < 0 时，应按规范要求进行桩基抗拔性验算！\r\n"
        "\r\n\r\n\r\n提交时间: " + date + "\r\n";
    // Codes 0 and 2 must produce byte for byte the same text.
    for (int code : {0, 2}) {
        bridge.m_ProjectInfo.m_nCodeIndex = code;
        const std::string path = m_dir.File("summary.txt");
        {
            CUnicodeTextFile file;
            ASSERT_TRUE(file.Open(path));
            WritePileTopSummary(bridge, &file, nullptr);
            file.Close();
        }
        EXPECT_EQ(BookText(testsupport::ReadFileBytes(path)), expected) << code;
    }
    // A summary file that cannot be made is told with its name and the reason, and nothing else is
    // written.
    bridge.m_ProjectInfo.m_nCodeIndex = 0;
    CPromptRecorder prompts;
    // The folder does not exist, so opening the "_桩顶力.txt" file fails; exactly one prompt is
    // expected, with that full path.
    bridge.WriteSummaryOutputs(m_dir.File("no/such/folder/x"));
    EXPECT_EQ(prompts.texts, std::vector<std::string>{"全桥桩顶力汇总文本输出失败：“" +
                                                      m_dir.File("no/such/folder/x_桩顶力.txt") + "”的路径无效。"});
}

TEST_F(BridgeRunTest, WordSummaryTablesHaveTheirSizeAndMerges)
{
    struct Case {
        int code;
        int rowsPerSupport;
        std::vector<int> firstRowSpans;   // the cells of row 1 after the merges
        std::vector<int> mergedColumns;   // grid columns merged down over each support's rows
    } cases[] = {
        {0, 3, {1, 3}, {0}},
        {1, 4, {1, 3, 3, 1}, {0, 7}},
        {2, 3, {1, 3}, {0}},  // the 2013 series: the table of the 2004 series
    };
    for (const Case& c : cases) {
        SCOPED_TRACE("design code " + std::to_string(c.code));
        CENTbridge bridge;
        bridge.m_ProjectInfo.SetCodeIndex(c.code);
        g_nCurrentCode = 0;
        const int n = bridge.GetAPCount();
        // The value 100i + k - 3.5 places each number; support 1 gives 96.5 for k=0, 97.5 for k=1
        // and 99.5 for k=3.
        bridge.m_APSummary.assign(static_cast<size_t>(n), std::vector<double>(14, 0.0));
        for (int i = 0; i < n; ++i)
            for (int k = 0; k < 14; ++k)
                bridge.m_APSummary[static_cast<size_t>(i)][static_cast<size_t>(k)] = 100.0 * i + k - 3.5;
        // An empty entry marks a support whose calculation failed; its cells must read "失败".
        bridge.m_APSummary[2].clear();  // a failed support

        CMS_Word word;
        ASSERT_TRUE(word.Start(false, true));
        WritePileTopSummary(bridge, nullptr, &word);
        const docx::Table* table = nullptr;
        for (const docx::Block& b : word.GetDocument()->body)
            if ((table = std::get_if<docx::Table>(&b)))
                break;
        ASSERT_TRUE(table);
        // Two header rows plus rowsPerSupport rows per support: 3 × 7 + 2 = 23 for code 0 with the
        // default seven supports.
        ASSERT_EQ(table->rows.size(), static_cast<size_t>(c.rowsPerSupport * n + 2));
        EXPECT_EQ(table->GridColumns(), c.code == 1 ? 8 : 4);
        std::vector<int> spans;
        for (const docx::Cell& cell : table->rows[0])
            spans.push_back(cell.gridSpan);
        EXPECT_EQ(spans, c.firstRowSpans);
        // "墩台编号" (and for code 1 "支座设置") over two header rows.
        EXPECT_EQ(table->rows[0].front().vMerge, 1);
        EXPECT_EQ(table->rows[1].front().vMerge, 2);
        EXPECT_EQ(table->rows[0].back().vMerge, c.code == 1 ? 1 : 0);
        for (int i = 0; i < n; ++i) {
            for (int column : c.mergedColumns) {
                for (int k = 0; k < c.rowsPerSupport; ++k) {
                    // Support i's first data row is row rowsPerSupport × i + 2, after the two
                    // header rows.
                    const auto& row = table->rows[static_cast<size_t>(c.rowsPerSupport * i + 2 + k)];
                    EXPECT_EQ(row[static_cast<size_t>(column)].vMerge, k == 0 ? 1 : 2) << i << "/" << column << "/" << k;
                }
            }
        }
        const auto cellText = [&](int row, int column) {
            std::string text;
            for (const docx::Paragraph& p : table->rows[static_cast<size_t>(row)][static_cast<size_t>(column)].paragraphs)
                text += p.PlainText();
            return text;
        };
        // Support 1: values 0 and 3 (code 1) or 0 and 1 (codes 0 and 2) in its first row; support 2 failed.
        EXPECT_EQ(cellText(c.rowsPerSupport + 2, 2), "96.50");
        EXPECT_EQ(cellText(c.rowsPerSupport + 2, 3), c.code == 1 ? "99.50" : "97.50");
        EXPECT_EQ(cellText(2 * c.rowsPerSupport + 2, 2), "失败");
        EXPECT_EQ(cellText(2, 1), c.code == 1 ? "ELU Fondamental" : "标准组合");
        std::string body;
        for (const docx::Block& b : word.GetDocument()->body)
            if (const auto* p = std::get_if<docx::Paragraph>(&b))
                body += p->PlainText() + "\n";
        // The failed support, index 2, is named by its number under the design code.
        EXPECT_TRUE(Contains(body, c.code == 1 ? "计算失败的墩台：3#桥墩" : "计算失败的墩台：2#桥墩")) << body;
        EXPECT_TRUE(Contains(body, "提交时间: "));
    }
}

TEST_F(BridgeRunTest, OutputFormsGiveTheSummaryAsWordAndStillOpenTheTextBook)
{
    CServiceFixture service(m_dir);
    ASSERT_TRUE(service.connected);
    // An editor that notes the file it was asked to open.
    const std::string opened = m_dir.File("opened.txt");
    const std::string editor = testsupport::WriteRecordingEditor(m_dir, opened);

    CENTbridge bridge;
    // Output form 2 selects the Word summary; the checks below show the text summary is not
    // written then.
    bridge.m_ProjectInfo.m_nOutputForm = 2;
    const std::string data = Save(bridge, "w.brg");
    const std::string result = m_dir.File("w_结果_全桥");
    // Any yes/no question would be answered Yes, so a Word question would not stop the run; none
    // is expected.
    CPromptRecorder prompts(IDYES);  // a Word question would be answered Yes
    CNotifierRecorder notices;
    TSupportCalcRequest request = Request(data, result, 0);
    request.showResults = true;
    request.options.editorPath = editor;
    EXPECT_EQ(CENTbridgeCalcThread(request, notices), SUPPORT_CALC_DONE);
    EXPECT_EQ(notices.events, "SD");
    // The bridge's Word calculation books would hold nothing: neither asked for nor written.
    EXPECT_TRUE(prompts.texts.empty()) << prompts.texts[0];
    EXPECT_FALSE(Exists(result + "_桥梁下部计算书.docx"));
    EXPECT_FALSE(Exists(result + "_calcul de l'infrastructure du pont.docx"));
    EXPECT_FALSE(Exists(result + "_桩顶力.txt"));
    std::string xml;
    ASSERT_TRUE(docx::ReadPackagePart(result + "_桩顶力.docx", "word/document.xml", xml));
    // Rows are counted in both tag forms, with and without attributes: 3 rows per support × 7 + 2
    // header rows.
    EXPECT_EQ(Count(xml, "<w:tr>") + Count(xml, "<w:tr "), 3u * 7u + 2u);
    EXPECT_TRUE(Contains(xml, "各墩台桩顶力"));
    // Its text book is the calculation book: it is opened all the same.
    for (int wait = 0; wait < 300 && testsupport::ReadFileBytes(opened).empty(); ++wait)
        usleep(10000);
    const std::vector<uint8_t> bytes = testsupport::ReadFileBytes(opened);
    EXPECT_EQ(std::string(bytes.begin(), bytes.end()), result + ".txt");
}

TEST_F(BridgeRunTest, AFailedAndAShortSupportReplyNeverBreakTheBook)
{
    CServiceFixture service(m_dir);
    ASSERT_TRUE(service.connected);
    ICalcService* real = nullptr;
    // The real service object is released after the faulty one is revoked.
    ASSERT_EQ(CoCreateInstance(CLSID_TalvorCalc, nullptr, IID_ICalcService, reinterpret_cast<void**>(&real)), S_OK);
    CFaultyService faulty(real);
    faulty.failAt = 2;   // support 1 (a column pier)
    faulty.shortAt = 3;  // support 2 (a column pier)
    // The faulty object is registered under its own class id, and the global link connects to it,
    // so every support request in this run passes through it.
    const CLSID kFaulty{0x7A11ED00, 0x1, 0x2, {1, 2, 3, 4, 5, 6, 7, 8}};
    uint32_t cookie = 0;
    ASSERT_EQ(CoRegisterClassObject(kFaulty, &faulty, &cookie), S_OK);
    ASSERT_TRUE(g_CalcService.Connect(kFaulty));

    CENTbridge bridge;
    const std::string data = Save(bridge, "f.brg");
    const std::string result = m_dir.File("f_结果_全桥");
    CPromptRecorder prompts;
    CNotifierRecorder notices;
    EXPECT_EQ(CENTbridgeCalcThread(Request(data, result, 0), notices), SUPPORT_CALC_DONE);
    EXPECT_EQ(notices.events, "SD");
    // The link is disconnected before the class object is revoked, and both happen before the
    // checks below, so the registration of the stack object ends whatever those checks find.
    g_CalcService.Disconnect();
    CoRevokeClassObject(cookie);
    real->Release();

    // Every support was sent under its own operation.
    EXPECT_EQ(faulty.operations, (std::vector<int>{1001, 1004, 1004, 1004, 1004, 1004, 1002}));
    // The failed request is told once; the short reply is left to the support's book.
    EXPECT_EQ(prompts.texts.size(), 1u);

    const std::string book = BookText(testsupport::ReadFileBytes(result + ".txt"));
    EXPECT_TRUE(Contains(book, "计算失败!")) << "the failed support's book says so";
    EXPECT_TRUE(Contains(book, "计算结果不完整")) << "the short reply's book says what is missing";

    const std::string text = BookText(testsupport::ReadFileBytes(result + "_桩顶力.txt"));
    EXPECT_TRUE(Contains(text, "│1 号│标准组合    │     失败 │     失败 │\r\n"));
    EXPECT_TRUE(Contains(text, "│2 号│标准组合    │     失败 │     失败 │\r\n"));
    // Code 0 prints three combination rows per support, so the two failed supports give 3 × 2 = 6
    // rows of failures.
    EXPECT_EQ(Count(text, "失败 │     失败"), 6u);
    EXPECT_TRUE(Contains(text, "\r\n计算失败的墩台：1#桥墩、2#桥墩（其桩顶力未列入汇总）\r\n"));
    // Support 3, after the two bad replies, still gets its values.
    EXPECT_TRUE(Contains(text, "│3 号│标准组合    │ "));
}

TEST_F(BridgeRunTest, FilesThatCannotBeCalculatedEndWithAMessageAndTheDoneNotice)
{
    const std::string garbage = m_dir.File("garbage.brg");
    // Nine bytes that cannot be read as a bridge file.
    testsupport::WriteFileBytes(garbage, {1, 2, 3, 4, 5, 6, 7, 8, 9});
    CENTbridge one;
    // Removing from the end leaves only the first support.
    while (one.GetAPCount() > 1)
        one.RemoveAP(one.GetAPCount() - 1);
    const std::string single = Save(one, "one.brg");
    CENTbridge backwards;
    backwards.AP(1).m_dStation = -50;
    const std::string disordered = Save(backwards, "disordered.brg");

    struct Case {
        const char* name;
        std::string data;
        int result;
        const char* message;
    } cases[] = {
        {"unreadable file", garbage, SUPPORT_CALC_NO_DATA, ""},
        {"missing file", m_dir.File("gone.brg"), SUPPORT_CALC_NO_DATA, ""},
        {"one support", single, SUPPORT_CALC_REFUSED, "全桥计算至少需要两个墩台"},
        {"a pier before the first abutment", disordered, SUPPORT_CALC_REFUSED,
            "[1#桥墩]桩号-50.000不大于0#桥台桩号0.000，墩台桩号须自首台至末台逐个增大，计算未进行！"},
    };
    for (const Case& c : cases) {
        CPromptRecorder prompts;
        CNotifierRecorder notices;
        const std::string result = m_dir.File(std::string(c.name) + "_结果_全桥");
        EXPECT_EQ(CENTbridgeCalcThread(Request(c.data, result, 0), notices), c.result) << c.name;
        EXPECT_EQ(notices.events, "SD") << c.name;
        // Each case must produce exactly one prompt that contains the case's message; an empty
        // message matches any text.
        ASSERT_EQ(prompts.texts.size(), 1u) << c.name;
        EXPECT_TRUE(Contains(prompts.texts[0], c.message)) << prompts.texts[0];
        // When the data cannot be read or the bridge is refused, neither the book nor the summary
        // is written.
        EXPECT_FALSE(Exists(result + ".txt")) << c.name;
        EXPECT_FALSE(Exists(result + "_桩顶力.txt")) << c.name;
    }
}

TEST_F(BridgeRunTest, TwoHundredSupportsLoadCalculateAndWriteTheirBook)
{
    CServiceFixture service(m_dir);
    ASSERT_TRUE(service.connected);
    CENTbridge bridge;
    bridgetest::MakeRepeatedBridge(bridge, 200);
    const std::string data = Save(bridge, "long.brg");
    const std::string result = m_dir.File("long_结果_全桥");
    CPromptRecorder prompts;
    CNotifierRecorder notices;
    CProgressLog progress;
    EXPECT_EQ(CENTbridgeCalcThread(Request(data, result, 0, &progress), notices), SUPPORT_CALC_DONE);
    EXPECT_EQ(notices.events, "SD");
    EXPECT_TRUE(prompts.texts.empty()) << prompts.texts.front();

    // One share per support plus the final share: 200 + 1.
    ASSERT_EQ(progress.shares.size(), 201u);
    EXPECT_TRUE(std::is_sorted(progress.positions.begin(), progress.positions.end()));
    for (int pos : progress.positions)
        EXPECT_TRUE(pos >= 0 && pos <= 99) << pos;
    for (int pos : progress.steps)
        EXPECT_TRUE(pos >= 0 && pos <= 99) << pos;
    std::set<int> shown(progress.positions.begin(), progress.positions.end());
    // With 200 supports and a step of 0.32, the floors of the starts alone cover 64 values, so at
    // least 60 distinct positions are expected.
    EXPECT_GE(shown.size(), 60u) << "the bar moves from support to support";
    EXPECT_EQ(progress.positions.back(), 99);

    const std::string text = BookText(testsupport::ReadFileBytes(result + "_桩顶力.txt"));
    EXPECT_EQ(Count(text, "标准组合"), 200u);
    EXPECT_FALSE(Contains(text, "失败"));
    // Three-digit numbers keep the table's width.
    EXPECT_TRUE(Contains(text, "│199 │标准组合    │ "));
    EXPECT_FALSE(BookText(testsupport::ReadFileBytes(result + ".txt")).empty());
}

}  // namespace
