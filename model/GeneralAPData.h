#pragma once
// The support data base shared by the six support types, and the result envelopes that the
// calculation service returns for a support.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "model/GeneralData.h"
#include "model/records/Bearings.h"
#include "model/records/FoundationBlock.h"
#include "model/records/PileGroup.h"
#include "model/records/Seismic.h"
#include "model/records/Soil.h"
#include "model/records/Superstructure.h"
#include "model/sections/SectionShape.h"
#include "platform/Archive.h"

class CPictal;

// A force vector: N, Mx, Qx, My, Qy and a sixth component (the hollow pier's behaviour factor).
// Archive form: an int count, then that many values.
template <typename T = double>
class TTForce {
public:
    TTForce() : m_Value(6, T(0)) {}
    virtual ~TTForce() = default;
    TTForce(const TTForce&) = default;
    TTForce& operator=(const TTForce&) = default;

    T& operator[](size_t i) { return m_Value[i]; }
    const T& operator[](size_t i) const { return m_Value[i]; }
    size_t size() const { return m_Value.size(); }

    void Serialize(CArchive& ar)
    {
        if (ar.IsStoring()) {
            ar << static_cast<int32_t>(m_Value.size());
            for (const T& v : m_Value)
                ar << static_cast<double>(v);
        } else {
            int32_t n = 0;
            ar >> n;
            if (n < 0)
                throw CArchiveException(CArchiveException::badFormat, ar.GetFileName());
            ar.CheckCount(static_cast<uint64_t>(n), sizeof(double));
            m_Value.assign(static_cast<size_t>(n), T(0));
            for (T& v : m_Value) {
                double d = 0;
                ar >> d;
                v = static_cast<T>(d);
            }
        }
    }

    std::vector<T> m_Value;
};

// The envelope of one load case: the maximum vector, then the minimum vector.
template <typename F = TTForce<>>
class TTMaxMin {
public:
    void Serialize(CArchive& ar)
    {
        m_Max.Serialize(ar);
        m_Min.Serialize(ar);
    }

    F m_Max;
    F m_Min;
};

// The envelopes of one load combination, one pair per combination group.
// Archive form: an int count, then each pair (maximum, then minimum).
template <typename M = TTMaxMin<>>
class TTCombo {
public:
    M& operator[](size_t i) { return m_Items[i]; }
    const M& operator[](size_t i) const { return m_Items[i]; }
    size_t size() const { return m_Items.size(); }

    void Serialize(CArchive& ar)
    {
        if (ar.IsStoring()) {
            ar << static_cast<int32_t>(m_Items.size());
            for (M& m : m_Items)
                m.Serialize(ar);
        } else {
            int32_t n = 0;
            ar >> n;
            if (n < 0)
                throw CArchiveException(CArchiveException::badFormat, ar.GetFileName());
            // Each pair holds at least its two counts.
            ar.CheckCount(static_cast<uint64_t>(n), 2 * sizeof(int32_t));
            m_Items.assign(static_cast<size_t>(n), M());
            for (M& m : m_Items)
                m.Serialize(ar);
        }
    }

    std::vector<M> m_Items;
};


// The base of the six support data classes (rib, column and wall abutments; column, wall and
// thin-walled hollow piers): the member records every support has, the result tables the calculation
// service returns for a support, and the operations through which the whole bridge and the views ask
// any support for its heights, stiffness, self-weight, drawings and extents.
class CGeneralAPData : public CGeneralData {
public:
    CGeneralAPData();
    // A copy takes what assignment takes; the result tables start empty.
    CGeneralAPData(const CGeneralAPData& other);
    // The calculation data base part, the station, the member records and the fixed-bearing flag;
    // no result table.
    CGeneralAPData& operator=(const CGeneralAPData& other);
    ~CGeneralAPData() override;

    // The support result stream: load-case ids, envelope, force and combination tables, two string
    // arrays, the three- and two-level tables, both section arrays, the four result doubles and ints,
    // the superstructure record and three results. The supports' own SerializeResults write the
    // calculation data base part first (CGeneralData::SerializeResults), then this stream.
    // Loading checks every count against the bytes left; a damaged stream throws CArchiveException.
    void SerializeResults(CArchive& ar) override;

    // Heights: of the top (with the cap beam when the flag is set) and of the body above the
    // foundation.
    virtual double GetTopHeight(bool flag) const;
    virtual double GetBodyHeight(bool flag) const;
    virtual bool IsTransitionPier() const;
    virtual void SetTransitionPier(bool flag);
    // The 14 values the whole bridge's pile-top force table takes from the support (0 in the base).
    virtual void GetBridgeSummary(std::vector<double>& values) const;
    virtual bool IgnoresBehaviourFactor() const;
    virtual double GetSelfWeight() const;
    // Stiffness along / across the bridge, kN/m. The base answers the bearings' stiffness in the
    // state (1 service, 0 seismic) when the with-bearings flag is set, else -1.
    virtual double GetLongitudinalStiffness(int withBearings, int state, int unused) const;
    virtual double GetTransverseStiffness(int withBearings, int state, int unused) const;
    // Drawings (nothing in the base): all views (0) or view 1 elevation, 2 plan, 3 side.
    virtual void DrawViews(CPictal* pictal, bool dimensions, int view);
    virtual void DrawPlan(CPictal* pictal, double x, double y, bool showDimensions, bool dimensions, double scale,
        bool noSkew, bool mirror);
    virtual void DrawElevation(CPictal* pictal, double x, double y, bool showDimensions, bool dimensions,
        double scale, bool noSkew, bool mirror);
    virtual void DrawSide(CPictal* pictal, double x, double y, bool showDimensions, bool dimensions, double scale,
        bool noSkew, bool mirror);
    // Overall extents (0 in the base).
    virtual double GetLengthAlong(int unused) const;
    virtual double GetWidthAcross(int unused) const;
    virtual double GetDrawingHeight(int unused) const;
    virtual double GetBackWallHeight() const;

    // The pile-group analysis (m-method, model/piles) under a horizontal force of 1000 kN at the body
    // top (GetBodyHeight(true) above the pile tops) in one direction (1 along, 0 across the bridge):
    // the foundation's displacement and rotation. False (and both 0) when the analysis failed or
    // gave too few values; the failure is logged with the type name.
    bool GetFoundationMovement(int direction, double& displacement, double& rotation) const;
    // Whether a pier's stiffness would count the foundation as rigid because its pile-group analysis
    // fails (with the foundation options on and a pile foundation).
    bool PileAnalysisFails() const;

    // 1. The support's chainage along the bridge.
    double m_dStation = 0.0;
    // 2-7. The member records.
    TSuperstructure m_Superstructure;
    TSeismic m_Seismic;
    TBearings m_Bearings;
    TFoundationBlock m_Foundation;
    TPileGroup m_PileGroup;
    CSoil m_Soil;
    // 8. The fixed-bearing (sliding) flag and a spare int.
    int32_t m_nFixedBearing = 1;
    int32_t m_nSpare = 0;
    // 9. Two arrays of double.
    std::vector<double> m_dValues1;
    std::vector<double> m_dValues2;
    // 10-12. The result tables: per checked section an envelope per load case, a force per load
    // case, and per combination row the envelopes of its groups.
    std::vector<std::vector<TTMaxMin<>>> m_EnvelopeTable;
    std::vector<std::vector<TTForce<>>> m_ForceTable;
    std::vector<std::vector<TTCombo<>>> m_ComboTable;
    // 13. Two string arrays (the second: one combination description per row).
    std::vector<std::string> m_strTexts1;
    std::vector<std::string> m_strTexts2;
    // 14. The load-case ids.
    std::vector<int32_t> m_nLoadCases;
    // 15. Working lists that no stream carries.
    std::vector<TTCombo<>> m_WorkCombos;
    std::vector<std::string> m_strWorkTexts;
    // 16. Three-level table of doubles (pile values per combination row).
    std::vector<std::vector<std::vector<double>>> m_Table3;
    // 17. The checked sections (owned).
    std::vector<std::unique_ptr<CSectionShape>> m_Sections1;
    std::vector<std::unique_ptr<CSectionShape>> m_Sections2;
    // 18. Four doubles and four ints of results; the side drawing puts the drawing skew in the first
    // double.
    double m_dResults[4] = {0, 0, 0, 0};
    int32_t m_nResults[4] = {0, 0, 0, 0};
    // 19. Three further results.
    CResult m_ExtraResults[3];
    // 20. An int and a double.
    int32_t m_nSpare2 = 0;
    double m_dSpare2 = 0.0;
    // 21. Two-level table of doubles.
    std::vector<std::vector<double>> m_Table2;
    // 22. Twelve doubles: the side drawing's ground line (left x, right x, left y, right y), then the
    // whole bridge's own values.
    double m_dGround[12] = {0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0};
    // 23, 24.
    double m_dFactor = 1.0;
    std::string m_strNote;

    // The whole bridge's transverse seismic force on bearing row 1 and row 2 (Ft1, kN): set by the
    // whole-bridge run, read by its book; no stream carries it.
    double m_dBridgeTransverseSeismic[2] = {0, 0};
    // The result double that holds the transverse seismic force of the support's own calculation.
    static constexpr int kTransverseSeismicResult = 1;
    // The transverse seismic force of the support's own calculation (Ft2, kN), which the
    // calculation service returns among the result doubles; 0 before a calculation.
    double GetTransverseSeismicForce() const { return m_dResults[kTransverseSeismicResult]; }

private:
    void AssignSupport(const CGeneralAPData& other);
};

// The trailer record that closes a support's data file: one value record with the station (1
// double) and the fixed-bearing (sliding) flag (1 int).
void WriteSupportTrailer(CArchive& ar, const CGeneralAPData& support);
// A double count of 1 takes the station, 0 sets it to 0.0 when `emptyClearsStation`; an int count of
// 1 takes the flag, 0 sets it to 1; any other count leaves the value.
void ReadSupportTrailer(CArchive& ar, CGeneralAPData& support, bool emptyClearsStation);
