// The pile length calculator: data, the ".pln" stream, the free-length correction and the request.
#include "tools/Tpilelength.h"

#include <algorithm>

#include "model/ValueRecord.h"
#include "model/support/SupportFile.h"
#include "platform/FileIdentity.h"
#include "platform/Prompt.h"

namespace {

// Positions in the value record of the ".pln" stream.
constexpr int kNd = 0;           // d[0]
constexpr int kK = 1;            // d[1]
constexpr int kD = 2;            // d[2]
constexpr int kDelta = 3;        // d[3]
constexpr int kL0 = 4;           // d[4]
constexpr int kM0 = 5;           // d[5]
constexpr int kPileTop = 6;      // d[6]
constexpr int kSoilTop = 7;      // d[7]
constexpr int kB = 8;            // d[8]
constexpr int kGroundwater = 9;  // d[9]
constexpr int kLength = 10;      // d[10]
constexpr int kDoubles = 11;

constexpr int kCalcMode = 0;         // n[0]
constexpr int kMethod = 1;           // n[1]
constexpr int kLayerCount = 2;       // n[2]
constexpr int kShape = 3;            // n[3]
constexpr int kGroundwaterFlag = 4;  // n[4]
constexpr int kInts = 5;

// The least bytes a soil record takes (three counts and the int its reader needs).
constexpr size_t kSoilRecordMinBytes = 16;

const char* const kFreeLengthText =
    "考虑自由桩长之后，仍有部分桩身高出已有土层，高出部分程序将自动按自由桩长考虑！";

void SetDefaultLayer(CSoil& s, double thickness, int nature, double qk, double fa0, double frk)
{
    s.SetLayer(thickness, nature, qk, fa0, frk, 18, 1, 1, 2, 0.4, 0.024);
}

}  // namespace

CTpilelength::CTpilelength()
{
    // The calculator follows the 2004 series; the process-wide design code stays as it is.
    m_ProjectInfo.m_nCodeIndex = 0;
    m_ProjectInfo.m_Standards = {3};
    m_Status.ClearArrays(true, true, true);
    m_Status.ints = {-1};
    m_Layers.resize(3);
    SetDefaultLayer(m_Layers[0], 5, 0, 50, 300, 0);
    SetDefaultLayer(m_Layers[1], 10, kRockNature, 60, 200, 2000);
    SetDefaultLayer(m_Layers[2], 60, kRockNature, 55, 350, 3000);
    m_nLayerCount = 3;
    m_dEnteredL0 = m_dL0;
}

CTpilelength::CTpilelength(const CTpilelength& other) : CGeneralData(other)
{
    *this = other;
    m_dEnteredL0 = other.m_dEnteredL0;
}

CTpilelength& CTpilelength::operator=(const CTpilelength& other)
{
    if (this == &other)
        return *this;
    CGeneralData::operator=(other);
    m_nCalcMode = other.m_nCalcMode;
    m_nMethod = other.m_nMethod;
    m_nShape = other.m_nShape;
    m_dNd = other.m_dNd;
    m_dK = other.m_dK;
    m_dD = other.m_dD;
    m_dB = other.m_dB;
    m_dDelta = other.m_dDelta;
    m_dL0 = other.m_dL0;
    m_dM0 = other.m_dM0;
    m_dPileTop = other.m_dPileTop;
    m_dSoilTop = other.m_dSoilTop;
    m_dGroundwater = other.m_dGroundwater;
    m_nGroundwater = other.m_nGroundwater;
    m_dDesignLength = other.m_dDesignLength;
    m_Layers = other.m_Layers;
    m_nLayerCount = static_cast<int32_t>(m_Layers.size());
    return *this;
}

CTpilelength::~CTpilelength() = default;

void CTpilelength::SetCalcOptions(int calcMode, int method, int layerCount)
{
    m_nCalcMode = calcMode;
    m_nMethod = method;
    m_nLayerCount = layerCount;
}

void CTpilelength::GetCalcOptions(int& calcMode, int& method, int& layerCount) const
{
    calcMode = m_nCalcMode;
    method = m_nMethod;
    layerCount = m_nLayerCount;
}

void CTpilelength::SetPileParameters(double Nd, double k, int shape, double D, double b, double delta, double L0,
    double m0)
{
    m_dNd = Nd;
    m_dK = k;
    m_nShape = shape;
    m_dD = D;
    m_dB = shape != 0 && b >= 0 ? b : D;
    m_dDelta = delta;
    m_dL0 = L0;
    m_dM0 = m0;
}

void CTpilelength::GetPileParameters(double& Nd, double& k, int& shape, double& D, double& b, double& delta,
    double& L0, double& m0) const
{
    Nd = m_dNd;
    k = m_dK;
    shape = m_nShape;
    D = m_dD;
    b = m_dB;
    delta = m_dDelta;
    L0 = m_dL0;
    m0 = m_dM0;
}

void CTpilelength::Serialize(CArchive& ar)
{
    if (ar.IsStoring()) {
        // The count is always the list's length, so that the file can be read back.
        m_nLayerCount = static_cast<int32_t>(m_Layers.size());
        TValueRecord rec;
        rec.doubles.resize(kDoubles);
        rec.doubles[kNd] = m_dNd;
        rec.doubles[kK] = m_dK;
        rec.doubles[kD] = m_dD;
        rec.doubles[kDelta] = m_dDelta;
        rec.doubles[kL0] = m_dL0;
        rec.doubles[kM0] = m_dM0;
        rec.doubles[kPileTop] = m_dPileTop;
        rec.doubles[kSoilTop] = m_dSoilTop;
        rec.doubles[kB] = m_dB;
        rec.doubles[kGroundwater] = m_dGroundwater;
        rec.doubles[kLength] = m_dDesignLength;
        rec.ints.resize(kInts);
        rec.ints[kCalcMode] = m_nCalcMode;
        rec.ints[kMethod] = m_nMethod;
        rec.ints[kLayerCount] = m_nLayerCount;
        rec.ints[kShape] = m_nShape;
        rec.ints[kGroundwaterFlag] = m_nGroundwater;
        ar << rec;
        for (const CSoil& s : m_Layers)
            ar << s;
        return;
    }

    m_bLoadComplete = false;
    CSupportRecordReader in(ar);
    // The value record and the layers it counts are one record: a count that the file does not hold
    // is damage, and nothing is taken before every layer was read.
    in.Read([this](CArchive& ar) {
        TValueRecord rec;
        ar >> rec;
        const std::vector<int32_t>& n = rec.ints;
        if (n.size() < 3)
            throw CArchiveException(CArchiveException::badFormat, ar.GetFileName(), "fewer than 3 ints");
        const int32_t count = n[kLayerCount];
        if (count < 0)
            throw CArchiveException(CArchiveException::badFormat, ar.GetFileName(), "negative layer count");
        ar.CheckCount(static_cast<uint64_t>(count), kSoilRecordMinBytes);
        std::vector<CSoil> layers(static_cast<size_t>(count));
        for (CSoil& s : layers)
            ar >> s;

        m_nCalcMode = n[kCalcMode];
        m_nMethod = n[kMethod];
        m_nShape = n.size() >= 4 && n.size() <= 5 ? n[kShape] : 0;
        m_nGroundwater = n.size() == 5 ? n[kGroundwaterFlag] : 0;
        const std::vector<double>& d = rec.doubles;
        const size_t nd = d.size();
        if (nd == 11 || nd == 9 || nd == 8 || nd == 6) {
            m_dNd = d[kNd];
            m_dK = d[kK];
            m_dD = d[kD];
            m_dDelta = d[kDelta];
            m_dL0 = d[kL0];
            m_dM0 = d[kM0];
            m_dPileTop = nd >= 8 ? d[kPileTop] : 0;
            m_dSoilTop = nd >= 8 ? d[kSoilTop] : 0;
            m_dB = nd >= 9 ? d[kB] : -1;
            m_dGroundwater = nd == 11 ? d[kGroundwater] : -9999;
            m_dDesignLength = nd == 11 ? d[kLength] : -1;
        }
        m_dK = 1;
        m_Layers = std::move(layers);
        m_nLayerCount = static_cast<int32_t>(m_Layers.size());
    });
    // A file that goes on after its last layer: the warning, with everything read kept.
    m_bLoadComplete = ar.Remaining() == 0;
    in.Finish();
    // The file holds no project record: its data are as old as its last write, which a book
    // calculated from it names.
    if (const TFileIdentity file = FileIdentityOf(ar.GetFileName()); file.exists)
        m_ProjectInfo.m_tModified = CTime(file.mtimeSeconds);
}

bool CTpilelength::PrepareSoilLayers(FreeLengthNotice notice)
{
    m_dEnteredL0 = m_dL0;
    const double entry = m_dPileTop - std::max(m_dL0, 0.0);
    if (!(m_dSoilTop < entry))
        return false;
    if (notice == FreeLengthNotice::Prompt)
        PromptMessage(kFreeLengthText, MB_OK | MB_ICONINFORMATION, "提醒");
    // The free length reaches down to the soil top (a negative L0 counts as 0 here too).
    m_dL0 = std::max(m_dL0, 0.0) + entry - m_dSoilTop;
    return true;
}

bool CTpilelength::RunCalculation(FreeLengthNotice notice)
{
    PrepareSoilLayers(notice);
    m_ProjectInfo.m_nRequestMode = 0;  // the ".pln" stream carries no project record
    PackInput();
    RequestCalculation(kOperation);
    const int before = GetReply() ? GetReply()->block.payloadLength : 0;
    UnpackResults();
    return before > 0 && GetReply() && !GetReply()->Failed();
}
