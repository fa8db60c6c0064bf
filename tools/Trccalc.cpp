// The reinforced-concrete section calculator: its defaults, the ".rcc" stream and the request.
#include "tools/Trccalc.h"

#include <cmath>
#include <cstdint>

#include <algorithm>

#include "model/ValueRecord.h"
#include "model/support/SupportFile.h"
#include "output/VxDebug.h"

namespace {

// The ints of the value record.
constexpr int kIntsNow = 18;
// An older record holds the seven option ints and only the six counts from the section count to
// the design pairs, so it has 13 ints and no check counts.
constexpr int kIntsOlder = 13;
constexpr int kOptionInts = 7;
// Counts (positions in the value record's ints).
constexpr int kSectionCount = 7;
// These positions follow the seven option ints (0 to 6) in the order Serialize writes them, and
// ReadValueRecord reads them back by the same positions.
constexpr int kDesignLoadRows = 8;
constexpr int kDesignLoadLength = 9;
constexpr int kDesignBarRows = 10;
constexpr int kDesignBarLength = 11;
constexpr int kDesignPairs = 12;
constexpr int kCheckLoadRows = 13;
constexpr int kCheckLoadLength = 14;
constexpr int kCheckBarRows = 15;
constexpr int kCheckBarLength = 16;
constexpr int kCheckPairs = 17;
// An older record implies three check option pairs.
constexpr int kOlderCheckPairs = 3;
// The default value of the N-M option. It is set by the constructor and again for records that
// hold only three check pairs.
constexpr int kDefaultNMPoints = 100;

using Table = std::vector<std::vector<double>>;

// The counts of one value record, checked before anything is taken.
struct TCounts {
    // The counts are widened to 64 bits, so that the products in Doubles cannot overflow once
    // Sound has bounded the lengths.
    int64_t section = 0, dlRows = 0, dlLength = 0, dbRows = 0, dbLength = 0, designPairs = 0;
    int64_t clRows = 0, clLength = 0, cbRows = 0, cbLength = 0, checkPairs = 0;

    // Counts not below 0, rows of a table with values in them, rows no longer than a load or bar
    // row, pairs no more than the option arrays hold.
    bool Sound() const
    {
        const int64_t all[] = {section, dlRows, dlLength, dbRows, dbLength, designPairs, clRows, clLength, cbRows,
            cbLength, checkPairs};
        for (int64_t v : all)
            if (v < 0)
                return false;
        // A table with rows must have a positive length, and no table may be longer than its row
        // limit. For example, 3 rows of length 0 fail, while 0 rows of length 7 pass.
        const auto table = [](int64_t rows, int64_t length, int64_t limit) {
            return length <= limit && (rows == 0 || length > 0);
        };
        return table(dlRows, dlLength, rcc::kLoadRowLength) && table(dbRows, dbLength, rcc::kBarRowLength)
            && table(clRows, clLength, rcc::kLoadRowLength) && table(cbRows, cbLength, rcc::kBarRowLength)
            && designPairs <= rcc::kDesignOptions && checkPairs <= rcc::kCheckOptions;
    }
    // This is called only after Sound has passed. With lengths of at most 7 and pairs of at most
    // 5, the sum of products of 32-bit counts stays well inside int64.
    int64_t Doubles() const
    {
        return section + dlRows * dlLength + dbRows * dbLength + 2 * designPairs + clRows * clLength
            + cbRows * cbLength + 2 * checkPairs;
    }
};

// Each row is written at exactly `length` values. Short rows are filled with zeros and longer rows
// are cut off, so a row of 3 values written at length 7 gives the 3 values and then 4 zeros.
void WriteTable(std::vector<double>& out, const Table& table, size_t length)
{
    for (const std::vector<double>& row : table)
        for (size_t k = 0; k < length; ++k)
            out.push_back(k < row.size() ? row[k] : 0.0);
}

// This takes rows times length values from d, starting at `at`, and moves `at` past them. The
// caller must already have checked that d holds that many values.
Table ReadTable(const std::vector<double>& d, size_t& at, int64_t rows, int64_t length)
{
    Table t(static_cast<size_t>(rows), std::vector<double>(static_cast<size_t>(length)));
    for (std::vector<double>& row : t)
        for (double& v : row)
            v = d[at++];
    return t;
}

// Rows are appended up to `rows`, using the defaults' row of the same index when there is one and
// a row of zeros otherwise. Every row is then widened to `length`; nothing is ever shrunk.
void PadTable(Table& table, size_t rows, size_t length, const Table& defaults)
{
    if (table.size() < rows)
        for (size_t r = table.size(); r < rows; ++r)
            table.push_back(r < defaults.size() ? defaults[r] : std::vector<double>(length, 0.0));
    for (std::vector<double>& row : table)
        if (row.size() < length)
            row.resize(length, 0.0);
}

}  // namespace

CTrccalc::CTrccalc()
{
    // The calculator follows the 2004 series; the process-wide design code stays as it is.
    m_ProjectInfo.m_nCodeIndex = 0;
    m_ProjectInfo.m_nClass1 = 1;
    m_ProjectInfo.m_nClass2 = 1;
    m_ProjectInfo.m_Standards = {2};
    // The section holds 10 values, kSectionValues.
    m_dSection = {5, 5, 60, 100, 0, 0, 0, 0, 0, 0};
    m_DesignLoads = {std::vector<double>(rcc::kLoadRowLength, 0.0)};
    m_DesignBars = DefaultDesignBars();
    m_nDesignFlags.assign(rcc::kDesignOptions, 0);
    // There are five values, one for each design option.
    m_dDesignValues = {0, 0, 0, 0.2, 1};
    m_CheckLoads = {std::vector<double>(rcc::kLoadRowLength, 0.0)};
    m_CheckBars = DefaultCheckBars();
    m_nCheckFlags.assign(rcc::kCheckOptions, 0);
    // Index 3 is the N-M option, whose value is the point count.
    m_dCheckValues = {0, 0, 1, kDefaultNMPoints};
}

CTrccalc::~CTrccalc() = default;

std::vector<std::vector<double>> CTrccalc::DefaultDesignBars()
{
    return {{0, 0, 0, 25, 0}, {0, 0, 0, 25, 0}, {0, 0, 0, 10, 1}, {0, 0, 0, 10, 1}};
}

std::vector<std::vector<double>> CTrccalc::DefaultCheckBars()
{
    return {{0, 0, 0, 25, 1}, {0, 0, 0, 25, 1}, {0, 40, 0, 10, 1}, {0, 40, 0, 10, 1}};
}

void CTrccalc::PadTables()
{
    if (m_dSection.size() < rcc::kSectionValues)
        m_dSection.resize(rcc::kSectionValues, 0.0);
    PadTable(m_DesignLoads, 1, rcc::kLoadRowLength, {});
    PadTable(m_CheckLoads, 1, rcc::kLoadRowLength, {});
    PadTable(m_DesignBars, rcc::kBarRows, rcc::kBarRowLength, DefaultDesignBars());
    PadTable(m_CheckBars, rcc::kBarRows, rcc::kBarRowLength, DefaultCheckBars());
    m_nDesignFlags.resize(rcc::kDesignOptions, 0);
    m_dDesignValues.resize(rcc::kDesignOptions, 0.0);
    m_nCheckFlags.resize(rcc::kCheckOptions, 0);
    m_dCheckValues.resize(rcc::kCheckOptions, 0.0);
}

void CTrccalc::Serialize(CArchive& ar)
{
    if (ar.IsStoring()) {
        ar << m_ProjectInfo;
        TValueRecord rec;
        const auto rows = [](const Table& t) { return static_cast<int32_t>(t.size()); };
        // An empty table stores length 0 and any other table stores the full row length, which
        // matches what WriteTable writes and the rule in Sound.
        const auto length = [](const Table& t, int full) { return t.empty() ? 0 : full; };
        // The shorter of the two arrays sets the pair count, so both indexes stay in range.
        const int32_t designPairs = static_cast<int32_t>(std::min(m_nDesignFlags.size(), m_dDesignValues.size()));
        const int32_t checkPairs = static_cast<int32_t>(std::min(m_nCheckFlags.size(), m_dCheckValues.size()));
        // These are the 18 ints: the seven options first, then the eleven counts at the
        // kSectionCount to kCheckPairs positions.
        rec.ints = {m_nForceType, m_nSectionType, m_nEnvironmentClass, m_nSafetyClass, m_nConcrete, m_nMainBar,
            m_nStirrup, static_cast<int32_t>(m_dSection.size()), rows(m_DesignLoads),
            length(m_DesignLoads, rcc::kLoadRowLength), rows(m_DesignBars), length(m_DesignBars, rcc::kBarRowLength),
            designPairs, rows(m_CheckLoads), length(m_CheckLoads, rcc::kLoadRowLength), rows(m_CheckBars),
            length(m_CheckBars, rcc::kBarRowLength), checkPairs};
        std::vector<double>& d = rec.doubles;
        // The doubles go in this order: section, design loads, design bars, design pairs (each as
        // flag then value), check loads, check bars, check pairs. ReadValueRecord reads them in
        // the same order.
        d = m_dSection;
        WriteTable(d, m_DesignLoads, rcc::kLoadRowLength);
        WriteTable(d, m_DesignBars, rcc::kBarRowLength);
        for (int i = 0; i < designPairs; ++i) {
            d.push_back(m_nDesignFlags[i]);
            d.push_back(m_dDesignValues[i]);
        }
        WriteTable(d, m_CheckLoads, rcc::kLoadRowLength);
        WriteTable(d, m_CheckBars, rcc::kBarRowLength);
        for (int i = 0; i < checkPairs; ++i) {
            d.push_back(m_nCheckFlags[i]);
            d.push_back(m_dCheckValues[i]);
        }
        ar << rec;
    } else {
        CSupportRecordReader in(ar);
        in >> m_ProjectInfo;
        in.Read([this](CArchive& ar) {
            TValueRecord rec;
            ar >> rec;
            ReadValueRecord(rec, ar.GetFileName());
        });
        in.Finish();
    }
}

// Every count and size is checked before any member is assigned. A bad record therefore throws and
// leaves the object exactly as it was.
void CTrccalc::ReadValueRecord(const TValueRecord& rec, const std::string& fileName)
{
    const std::vector<int32_t>& I = rec.ints;
    TCounts c;
    // Only 13 or 18 ints are accepted; any other size goes to the throw below.
    const bool now = I.size() == kIntsNow;
    const bool older = I.size() == kIntsOlder;
    if (now || older) {
        c.section = I[kSectionCount];
        c.dlRows = I[kDesignLoadRows];
        c.dlLength = I[kDesignLoadLength];
        c.dbRows = I[kDesignBarRows];
        c.dbLength = I[kDesignBarLength];
        c.designPairs = I[kDesignPairs];
        if (now) {
            c.clRows = I[kCheckLoadRows];
            c.clLength = I[kCheckLoadLength];
            c.cbRows = I[kCheckBarRows];
            c.cbLength = I[kCheckBarLength];
            c.checkPairs = I[kCheckPairs];
        } else {
            // An older record still stores three check pairs (6 doubles) after the design pairs,
            // and Doubles counts them.
            c.checkPairs = kOlderCheckPairs;
        }
    }
    // The option flags are stored as doubles: each must be a number an int can hold.
    const auto flagsFit = [&rec](int64_t at, int64_t pairs) {
        for (int64_t i = 0; i < pairs; ++i) {
            const double f = rec.doubles[static_cast<size_t>(at + 2 * i)];
            if (!std::isfinite(f) || f < static_cast<double>(INT32_MIN) || f > static_cast<double>(INT32_MAX))
                return false;
        }
        return true;
    };
    const auto flagsOfBothFit = [&] {
        // This is the offset of the first design flag. For example, 10 section values, one load
        // row of 7 and four bar rows of 5 put it at 37.
        const int64_t design = c.section + c.dlRows * c.dlLength + c.dbRows * c.dbLength;
        const int64_t check = design + 2 * c.designPairs + c.clRows * c.clLength + c.cbRows * c.cbLength;
        return flagsFit(design, c.designPairs) && flagsFit(check, c.checkPairs);
    };
    // The order of these tests matters. Sound bounds the counts before Doubles multiplies them,
    // and the size match comes before flagsOfBothFit indexes rec.doubles.
    if (!(now || older) || !c.Sound() || c.Doubles() != static_cast<int64_t>(rec.doubles.size()) ||
        !flagsOfBothFit()) {
        theLog.Printf("\r\n钢筋混凝土计算数据：整数%zu个，实数%zu个，数据不符，未读入\r\n", I.size(), rec.doubles.size());
        throw CArchiveException(CArchiveException::badFormat, fileName, "value record");
    }
    m_nForceType = I[0];
    m_nSectionType = I[1];
    m_nEnvironmentClass = I[2];
    m_nSafetyClass = I[3];
    m_nConcrete = I[4];
    m_nMainBar = I[5];
    m_nStirrup = I[6];
    // Pure bending is never designed on the circular section (the page hides that choice).
    if (m_nForceType == rcc::PureBending && m_nSectionType == rcc::Circular)
        m_nSectionType = rcc::Rectangular;
    const std::vector<double>& d = rec.doubles;
    size_t at = 0;
    m_dSection.assign(d.begin(), d.begin() + c.section);
    at = static_cast<size_t>(c.section);
    m_DesignLoads = ReadTable(d, at, c.dlRows, c.dlLength);
    m_DesignBars = ReadTable(d, at, c.dbRows, c.dbLength);
    // Positions past the stored pairs keep the values the object already held. The resize only
    // fixes the length at five.
    m_nDesignFlags.resize(rcc::kDesignOptions, 0);
    m_dDesignValues.resize(rcc::kDesignOptions, 0.0);
    for (int64_t i = 0; i < c.designPairs; ++i) {
        m_nDesignFlags[i] = static_cast<int32_t>(d[at++]);
        m_dDesignValues[i] = d[at++];
    }
    m_CheckLoads = ReadTable(d, at, c.clRows, c.clLength);
    m_CheckBars = ReadTable(d, at, c.cbRows, c.cbLength);
    m_nCheckFlags.resize(rcc::kCheckOptions, 0);
    m_dCheckValues.resize(rcc::kCheckOptions, 0.0);
    for (int64_t i = 0; i < c.checkPairs; ++i) {
        m_nCheckFlags[i] = static_cast<int32_t>(d[at++]);
        m_dCheckValues[i] = d[at++];
    }
    // This is true for older records and for any record storing exactly three check pairs. In both
    // cases the file has no N-M pair, so the option is set off with the default point count.
    if (c.checkPairs == kOlderCheckPairs) {
        m_nCheckFlags[rcc::kCheckNMOption] = 0;
        m_dCheckValues[rcc::kCheckNMOption] = kDefaultNMPoints;
    }
    // This fills out tables that the file stored short or empty.
    PadTables();
}

void CTrccalc::PackInput()
{
    // The As2 row that the check page hides goes as no bars, and the blank load rows go not at all;
    // the file and the page keep them.
    const std::vector<std::vector<double>> typed = m_CheckBars, designLoads = m_DesignLoads, checkLoads = m_CheckLoads;
    const auto restore = [&] {
        m_CheckBars = typed;
        m_DesignLoads = designLoads;
        m_CheckLoads = checkLoads;
    };
    // The row is widened first so that kBarCount (index 4) exists, even for a short row.
    if (!rcc::CheckTakesAs2(m_nForceType, m_nSectionType) && m_CheckBars.size() > rcc::kBarsAs2) {
        std::vector<double>& as2 = m_CheckBars[rcc::kBarsAs2];
        as2.resize(std::max<size_t>(as2.size(), rcc::kBarRowLength), 0.0);
        as2[rcc::kBarArea] = 0;
        as2[rcc::kBarCount] = 0;
    }
    for (std::vector<std::vector<double>>* loads : {&m_DesignLoads, &m_CheckLoads})
        loads->erase(std::remove_if(loads->begin(), loads->end(), rcc::IsBlankLoadRow), loads->end());
    // The typed tables are restored on both the success and the exception path, and the exception
    // is rethrown.
    try {
        CGeneralData::PackInput();
    } catch (...) {
        restore();
        throw;
    }
    restore();
}

bool CTrccalc::RunCalculation(int tab)
{
    // Tab 1 sends mode 0 (design); any other tab sends mode 1 (check).
    m_ProjectInfo.m_nRequestMode = tab == 1 ? 0 : 1;
    // The status and the results are cleared before the request, so a failed request leaves none
    // of the previous results behind.
    m_Status = CResult();
    m_Results.clear();
    PackInput();
    if (!RequestCalculation(kOperation))
        return false;
    UnpackResults();
    // This is true only when a reply exists, the reply did not fail, and the status is not -1.
    return GetReply() && !GetReply()->Failed() && GetStatus() != -1;
}

bool CTrccalc::NMCurveWanted() const
{
    // Both sizes are checked before index 3 is read, so arrays of any length are handled.
    return m_nCheckFlags.size() > rcc::kCheckNMOption && m_dCheckValues.size() > rcc::kCheckNMOption
        && m_nCheckFlags[rcc::kCheckNMOption] != 0;
}

int CTrccalc::ResultShape() const
{
    // When the reply holds fewer than two status ints, the shape is taken from the request's
    // section type.
    return m_Status.ints.size() > 1 ? m_Status.ints[1] : rcc::ShapeCode(m_nSectionType);
}

int CTrccalc::ResultKind() const
{
    return m_Status.ints.size() > 2 ? m_Status.ints[2] : rcc::MemberKind(m_nForceType);
}
