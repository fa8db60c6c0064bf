// The whole bridge's data object: the default bridge, copies, the supports and their names, and the
// ".brg" data file.
#include "bridge/ENTbridge.h"

#include <cstdint>
#include <stdexcept>
#include <utility>

#include "abutments/PLLabutment.h"
#include "abutments/RIBabutment.h"
#include "bridge/BridgeSupports.h"
#include "model/ProjectInfo.h"
#include "model/ValueRecord.h"
#include "model/support/SupportFile.h"
#include "output/VxDebug.h"
#include "piers/PLLpier.h"
#include "platform/FormatC.h"

namespace {

// The column piers of the default bridge (between a rib abutment at 0 m and a column abutment at
// 165 m): station, the two-row flag of the superstructure record, the transition-pier flag and the
// column height.
struct TDefaultPier {
    double station;  // m
    int twoRows;
    bool transition;
    double columnHeight;  // m
};

constexpr TDefaultPier kDefaultPiers[] = {
    {25.0, 0, false, 6.0},
    {50.0, 0, false, 8.5},
    {75.0, 1, true, 10.0},
    {105.0, 0, false, 7.0},
    {135.0, 0, false, 5.5},
};
constexpr double kDefaultLastStation = 165.0;

// The type table: ints[0] the number of supports, then kind and subtype of each.
constexpr int kTableCount = 0;
// Every support's stream begins with its project record, at least the three counts of a value record.
constexpr size_t kMinSupportBytes = 3 * sizeof(int32_t);

// Puts the thread's current design code back when a load fails (reading a project record sets it).
class CCodeRestorer {
public:
    CCodeRestorer() : m_code(GetCurrentCodeIndex()) {}
    ~CCodeRestorer()
    {
        if (m_restore)
            SetCurrentCodeIndex(m_code);
    }
    void Keep() { m_restore = false; }

private:
    int m_code;
    bool m_restore = true;
};

CArchiveException BadFormat(const CArchive& ar, const std::string& detail)
{
    return CArchiveException(CArchiveException::badFormat, ar.GetFileName(), detail);
}

}  // namespace

// ---- construction, copies ---------------------------------------------------------------------

CENTbridge::CENTbridge()
{
    // The bridge starts in the 2004 series without changing the current design code.
    m_ProjectInfo.m_nCodeIndex = 0;
    m_ProjectInfo.m_Standards = {0, 1, 2, 3};

    m_APs.push_back(std::make_unique<CRIBabutment>());
    for (const TDefaultPier& d : kDefaultPiers) {
        auto pier = std::make_unique<CPLLpier>();
        pier->m_dStation = d.station;
        pier->m_Superstructure.m_nTwoRows = d.twoRows;
        if (d.twoRows) {
            pier->m_Bearings.StartSecondRowFromFirst();
            pier->m_Bearings.m_nRowLayout = 2;  // as the two rows are printed
        }
        pier->SetTransitionPier(d.transition);
        pier->m_ColumnBody.m_dHeight = d.columnHeight;
        m_APs.push_back(std::move(pier));
    }
    auto last = std::make_unique<CPLLabutment>();
    last->m_dStation = kDefaultLastStation;
    m_APs.push_back(std::move(last));
    // Every support carries the bridge's shared data as the bridge hands it over, so that showing
    // and saving a support of the new bridge changes none of its values.
    for (const std::unique_ptr<CGeneralAPData>& support : m_APs) {
        support->m_Superstructure.m_nRowState = m_Common.m_Superstructure.m_nRowState;
        support->m_Superstructure.CopyGeneralFrom(m_Common.m_Superstructure);
        support->m_Seismic = m_Common.m_Seismic;
    }
}

CENTbridge::CENTbridge(const CENTbridge& other) : CGeneralData(other), m_Common(other.m_Common)
{
    // A support of a class the bridge does not know stops the copy there.
    for (const std::unique_ptr<CGeneralAPData>& support : other.m_APs) {
        std::unique_ptr<CGeneralAPData> copy = CloneSupport(*support);
        if (!copy) {
            theLog.Printf("未知的墩台类型!\r\n");
            break;
        }
        m_APs.push_back(std::move(copy));
    }
}

CENTbridge& CENTbridge::operator=(const CENTbridge& other)
{
    if (this == &other)
        return *this;
    // Every support is copied before anything changes: a support of a class the bridge does not
    // know leaves this bridge as it was.
    std::vector<std::unique_ptr<CGeneralAPData>> copies;
    copies.reserve(other.m_APs.size());
    for (const std::unique_ptr<CGeneralAPData>& support : other.m_APs) {
        std::unique_ptr<CGeneralAPData> copy = CloneSupport(*support);
        if (!copy) {
            theLog.Printf("未知的墩台类型!\r\n");
            return *this;
        }
        copies.push_back(std::move(copy));
    }
    CGeneralData::operator=(other);
    m_Common = other.m_Common;
    m_APs.swap(copies);
    return *this;
}

CENTbridge::~CENTbridge()
{
    ClearAPs();
    ClearCalculationState();
}

void CENTbridge::ClearCalculationState()
{
    m_nTransitionPiers = 0;
    m_nUnits = 0;
    m_nAPs = 0;
    m_UnitBounds.clear();
    m_UnitAPIndex.clear();
    for (Table* t : {&m_Coord, &m_Friction, &m_Braking, &m_TempForce, &m_Combined, &m_Sliding, &m_Span,
             &m_KTransReport, &m_KNormal, &m_KSeismic, &m_KTransverse, &m_SeisLong, &m_SeisTrans, &m_SeisTransExtra,
             &m_SeisCoef})
        t->clear();
    m_UnitDeckWeight.clear();
    m_UnitSelfWeight.clear();
    m_UnitAPCount.clear();
    m_UnitTempZero.clear();
    m_APSummary.clear();
    m_APTransition.clear();
}

// ---- supports ---------------------------------------------------------------------------------

namespace {

void CheckIndex(int index, size_t count, const char* operation)
{
    if (index < 0 || static_cast<size_t>(index) >= count)
        throw std::invalid_argument(FormatC("CENTbridge::%s: support %d outside 0..%zu", operation, index, count));
}

}  // namespace

CGeneralAPData& CENTbridge::AP(int index)
{
    CheckIndex(index, m_APs.size(), "AP");
    return *m_APs[static_cast<size_t>(index)];
}

const CGeneralAPData& CENTbridge::AP(int index) const
{
    CheckIndex(index, m_APs.size(), "AP");
    return *m_APs[static_cast<size_t>(index)];
}

void CENTbridge::ShareCommonData(int index)
{
    CGeneralAPData& support = AP(index);
    support.m_Superstructure.CopyGeneralFrom(m_Common.m_Superstructure);
    support.m_Seismic = m_Common.m_Seismic;
}

void CENTbridge::ShareCommonDataWithAll()
{
    for (int i = 0; i < GetAPCount(); ++i)
        ShareCommonData(i);
}

void CENTbridge::GetAP(int index, int& kind, int& subtype) const
{
    const TBridgeSupportClass* c = SupportClassOf(AP(index));
    if (!c) {
        theLog.Printf("CENTbridge::GetAP() says 未知的墩台类型!\r\n");
        return;
    }
    kind = c->kind;
    subtype = c->subtype;
}

bool CENTbridge::SwitchAP(int source, int target, int kind, int subtype, int superFlag, int stationFlag, int copyFlag)
{
    CGeneralAPData& from = AP(source);
    CGeneralAPData& old = AP(target);
    const TBridgeSupportClass* sourceClass = SupportClassOf(from);
    const TBridgeSupportClass* targetClass = SupportClassOf(old);
    // Kind 3: the pair of the source.
    const TBridgeSupportClass* wanted = kind == 3 ? sourceClass : FindSupportClass(kind, subtype);
    // Every pair is known before anything is deleted.
    if (!sourceClass || !targetClass || !wanted) {
        theLog.Printf("CENTbridge::SwitchAP() says 未知的墩台类型!\r\n");
        return false;
    }
    if (source == target && (kind == 3 || wanted == sourceClass))
        return true;

    // The class of the object that replaces the target, if any: a copy between classes makes the
    // target one of the source's class (unless nothing is copied); a type change makes it one of
    // the new class.
    const TBridgeSupportClass* replacement = nullptr;
    if (kind == 3 && targetClass != sourceClass && copyFlag > -1)
        replacement = sourceClass;
    if (source == target)
        replacement = wanted;
    // The target's superstructure record, bearings and station as they were.
    const TSuperstructure keptSuperstructure = old.m_Superstructure;
    const TBearings keptBearings = old.m_Bearings;
    const double keptStation = old.m_dStation;
    std::unique_ptr<CGeneralAPData> fresh = replacement ? replacement->create() : nullptr;
    const bool replaced = fresh != nullptr;
    CGeneralAPData& to = replaced ? *fresh : old;

    // Whether the record and the bearings the target ends with are the source's.
    bool bearingsCopied = false, recordCopied = false;
    if (source != target && copyFlag > -1 && (copyFlag == 1 || replaced)) {
        if (SupportClassOf(to) == sourceClass) {
            sourceClass->assign(to, from);
            bearingsCopied = recordCopied = true;
        } else {
            // A pair given for a copy does not make the target's class: the classes differ, so the
            // data cannot be copied.
            theLog.Printf("CENTbridge::SwitchAP() says 墩台类型不同，数据未复制!\r\n");
        }
    }
    // A type change within the kind keeps the bearing rows as the superstructure page showed them
    // with the record: every class of a kind has the same rows.
    if (source == target && wanted->kind == targetClass->kind)
        to.m_Bearings = keptBearings;
    if (superFlag >= 1) {
        to.m_Superstructure = from.m_Superstructure;
        recordCopied = true;
    } else if (superFlag == -1 || replaced) {
        to.m_Superstructure = keptSuperstructure;
        recordCopied = false;
    }
    // A record of two rows put over the bearings of another support: a second row of no bearings
    // starts as the first, as every second row does that the program turns on.
    if (recordCopied != bearingsCopied && to.m_Superstructure.m_nTwoRows != 0)
        to.m_Bearings.StartSecondRowFromFirst();
    if (stationFlag >= 1)
        to.m_dStation = from.m_dStation;
    else if (stationFlag == -1 || replaced)
        to.m_dStation = keptStation;

    if (replaced)
        m_APs[static_cast<size_t>(target)] = std::move(fresh);
    return true;
}

void CENTbridge::InsertAP(int index, std::unique_ptr<CGeneralAPData> support)
{
    if (index < 0 || static_cast<size_t>(index) > m_APs.size())
        throw std::invalid_argument(FormatC("CENTbridge::InsertAP: place %d outside 0..%zu", index, m_APs.size()));
    if (!support)
        throw std::invalid_argument("CENTbridge::InsertAP: no support");
    m_APs.insert(m_APs.begin() + index, std::move(support));
}

void CENTbridge::RemoveAP(int index)
{
    CheckIndex(index, m_APs.size(), "RemoveAP");
    m_APs.erase(m_APs.begin() + index);
}

void CENTbridge::ClearAPs() { m_APs.clear(); }

std::string CENTbridge::GetAPName(int index) const
{
    CheckIndex(index, m_APs.size(), "GetAPName");
    return FormatC("%d#桥%s", GetAPNumber(index, GetCodeIndex()), SupportKindLabel(index, GetAPCount()));
}

std::string CENTbridge::GetAPSubject(int index) const { return "[" + GetAPName(index) + "]"; }

const char* SupportKindLabel(int index, int count)
{
    return index == 0 || index == count - 1 ? "台" : "墩";
}

int GetAPNumber(int index, int code)
{
    switch (code) {
    case 1:
        return index + 1;
    case 0:
    case 2:
        return index;
    default:
        return 0;
    }
}

double DegreesToGrads(double x) { return x * 10.0 / 9.0; }

// ---- the data file ----------------------------------------------------------------------------

void CENTbridge::Serialize(CArchive& ar)
{
    if (ar.IsStoring()) {
        // The type table first: a support of a class the file cannot name again is refused before
        // anything is written.
        TValueRecord table;
        table.ints.reserve(2 * m_APs.size() + 1);
        table.ints.push_back(static_cast<int32_t>(m_APs.size()));
        std::vector<const TBridgeSupportClass*> classes;
        for (const std::unique_ptr<CGeneralAPData>& support : m_APs) {
            const TBridgeSupportClass* c = SupportClassOf(*support);
            if (!c)
                throw CArchiveException(CArchiveException::badClass, ar.GetFileName(), "support of an unknown class");
            classes.push_back(c);
            table.ints.push_back(c->kind);
            table.ints.push_back(c->subtype);
        }
        // The records follow the bridge's design code (the grade lists of its materials), whatever
        // the current one is; the current one does not change.
        CCalculationCodeScope code(m_ProjectInfo.m_nCodeIndex);
        ar << m_ProjectInfo << table << m_Common;
        for (size_t j = 0; j < m_APs.size(); ++j) {
            // Every support carries the bridge's project information, in memory and in the file.
            m_APs[j]->m_ProjectInfo = m_ProjectInfo;
            classes[j]->write(ar, *m_APs[j]);
        }
        return;
    }

    // Loading reads into new objects and changes the bridge only when everything was read.
    CCodeRestorer code;
    TProjectInfo info(m_ProjectInfo);
    TBridgeCommonData common(m_Common);
    std::vector<std::unique_ptr<CGeneralAPData>> supports;
    try {
        TValueRecord table;
        ar >> info >> table;
        const std::vector<int32_t>& t = table.ints;
        if (t.empty() || t[kTableCount] < 0 || t.size() != 2 * static_cast<uint64_t>(t[kTableCount]) + 1)
            throw BadFormat(ar, "support type table");
        const size_t n = static_cast<size_t>(t[kTableCount]);
        std::vector<const TBridgeSupportClass*> classes(n);
        for (size_t j = 0; j < n; ++j) {
            classes[j] = FindSupportClass(t[2 * j + 1], t[2 * j + 2]);
            if (!classes[j])
                throw BadFormat(ar, "support type");
        }
        ar >> common;
        ar.CheckCount(n, kMinSupportBytes);
        supports.reserve(n);
        // The supports are read under the bridge's design code, as they are written: one whose own
        // project record names another code (an edited file) would otherwise take its materials'
        // grades from that code's lists and write them back as other grades of the bridge's.
        CProjectCodeOverride supportCode(info.m_nCodeIndex);
        for (const TBridgeSupportClass* c : classes) {
            supports.push_back(c->create());
            c->read(ar, *supports.back());
        }
    } catch (const CArchiveException&) {
        throw;
    } catch (const CFileException&) {
        throw;
    } catch (const std::bad_alloc&) {
        throw;
    } catch (const std::exception& e) {
        // A support reader that found values it cannot use.
        throw BadFormat(ar, e.what());
    }

    m_ProjectInfo = info;  // the current design code follows the bridge's project
    m_ProjectInfo.m_OptionSnapshot = info.m_OptionSnapshot;
    m_ProjectInfo.m_nRequestMode = info.m_nRequestMode;
    m_Common = std::move(common);
    m_APs.swap(supports);
    ClearCalculationState();
    code.Keep();
    if (ar.Remaining() != 0)
        // Every record was read and the file goes on: the supports' rule for such files.
        ShowOlderFileWarning(ar.GetFileName(), CArchiveException::badSchema);
}
