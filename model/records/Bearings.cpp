/*
 * Keeps the bearings of a support as two TBearingRow records, with row-wise setters and getters,
 * derived force-displacement values per bearing type, a text block and archive serialization.
 * ComputeRowProperties takes stiffness from GetStiffness, and for friction types it uses the
 * per-bearing reaction set beforehand with SetBearingReaction. operator<< writes one TValueRecord
 * of doubles and ints. Reading accepts several record lengths and fills defaults for fields the
 * shorter layouts lack, going through records::ReadWhole.
 */
#include "model/records/Bearings.h"

#include "model/ValueRecord.h"
#include "model/records/RecordSupport.h"
#include "platform/FormatC.h"

namespace {

// Sets only these eight inputs; G2, stopperGap, type, stopper and the derived values keep what
// they had.
void SetRow(TBearingRow& r, double count, double area, double totalHeight, double rubberThickness,
            double lineDistance, double friction, double G1, double reserved) {
    r.count = count;
    r.area = area;
    r.totalHeight = totalHeight;
    r.rubberThickness = rubberThickness;
    r.lineDistance = lineDistance;
    r.friction = friction;
    r.G1 = G1;
    r.reserved = reserved;
}

void GetRow(const TBearingRow& r, double& count, double& area, double& totalHeight, double& rubberThickness,
            double& lineDistance, double& friction, double& G1, double& reserved) {
    count = r.count;
    area = r.area;
    totalHeight = r.totalHeight;
    rubberThickness = r.rubberThickness;
    lineDistance = r.lineDistance;
    friction = r.friction;
    G1 = r.G1;
    reserved = r.reserved;
}

// The second row that a one-row file leaves: a row of no bearings.
void SetOneRowFileSecondRow(TBearingRow& r) {
    r.count = 0;
    r.area = 1.0;
    r.totalHeight = 0.1;
    r.rubberThickness = 0.01;
    r.lineDistance = 0;
    r.G1 = 1.2;
    r.reserved = 0;
    r.friction = 0.06;
    // These two are set explicitly because the one-row layouts store no second row; stopperGap
    // becomes 0 here, not the struct default of 0.05.
    r.G2 = 0.9;
    r.stopperGap = 0;
}

// Derived values become 0 rather than the -1 the struct starts with.
void ZeroDerived(TBearingRow& r) { r.k1 = r.k2 = r.u1 = r.u2 = r.F1 = r.F2 = 0.0; }

// Doubles of one row's inputs in file order.
void PutInputs(std::vector<double>& d, const TBearingRow& r) {
    // File order puts G1 and reserved before friction, unlike SetRow's argument order; GetInputs
    // must use this same order.
    d.insert(d.end(), {r.count, r.area, r.totalHeight, r.rubberThickness, r.lineDistance, r.G1, r.reserved,
                       r.friction, r.G2, r.stopperGap});
}
// Reads the first n fields in file order; n = 8 stops before G2 and stopperGap, as the
// eight-double layout needs. n must not exceed 10.
void GetInputs(const double* d, TBearingRow& r, int n) {
    double* fields[] = {&r.count, &r.area, &r.totalHeight, &r.rubberThickness, &r.lineDistance,
                        &r.G1,    &r.reserved, &r.friction, &r.G2, &r.stopperGap};
    for (int i = 0; i < n; ++i)
        *fields[i] = d[i];
}

// Count and total height are always written. Type 1 adds friction, and types 2 and 3 add area,
// rubber thickness and both moduli (service G2 before seismic G1), with friction for 3. Types 4
// and 5 add the derived values, with friction for 5; type 0 writes nothing more.
void WriteRowText(std::string& text, const TBearingRow& r) {
    text += FormatC("\r\n支座数量：%-.0f个", r.count);
    text += FormatC("\r\n支承总高度：%-.3fm", r.totalHeight);
    const std::string frictionLine = FormatC("\r\n滑动摩阻系数：%-.3f", r.friction);
    switch (r.type) {
    case 1: text += frictionLine; break;
    case 2:
    case 3:
        text += FormatC("\r\n支座面积：%-.6fm^2", r.area);
        text += FormatC("\r\n支座高度：%-.3fm", r.rubberThickness);
        text += FormatC("\r\n抗剪弹性模量：正常状态 %-.3fMPa, 抗震状态 %-.3fMPa", r.G2, r.G1);
        if (r.type == 3)
            text += frictionLine;
        break;
    case 4:
    case 5:
        text += FormatC("\r\nk1：%-.3f, k2：%-.3f", r.k1, r.k2);
        text += FormatC("\r\nu1：%-.3f, u2：%-.3f", r.u1, r.u2);
        text += FormatC("\r\nF1：%-.3f, F2：%-.3f", r.F1, r.F2);
        if (r.type == 5)
            text += frictionLine;
        break;
    default: break;
    }
}

}  // namespace

// Row 2 starts with count 0, so StartRowFromOther would replace it with row 1's bearings.
TBearings::TBearings() {
    SetRow(m_Row[0], 2, 0.25, 0.2, 0.07, 0.6, 0.06, 1.2, 0);
    SetRow(m_Row[1], 0, 1.0, 0.2, 0.07, 0, 0.06, 1.2, 0);
}

void TBearings::SetRow1(double count, double area, double totalHeight, double rubberThickness, double lineDistance,
                        double friction, double G1, double reserved) {
    SetRow(m_Row[0], count, area, totalHeight, rubberThickness, lineDistance, friction, G1, reserved);
}
void TBearings::SetRow2(double count, double area, double totalHeight, double rubberThickness, double lineDistance,
                        double friction, double G1, double reserved) {
    SetRow(m_Row[1], count, area, totalHeight, rubberThickness, lineDistance, friction, G1, reserved);
}
void TBearings::GetRow1(double& count, double& area, double& totalHeight, double& rubberThickness,
                        double& lineDistance, double& friction, double& G1, double& reserved) const {
    GetRow(m_Row[0], count, area, totalHeight, rubberThickness, lineDistance, friction, G1, reserved);
}
void TBearings::GetRow2(double& count, double& area, double& totalHeight, double& rubberThickness,
                        double& lineDistance, double& friction, double& G1, double& reserved) const {
    GetRow(m_Row[1], count, area, totalHeight, rubberThickness, lineDistance, friction, G1, reserved);
}

void TBearings::SetRow1Types(int type, int stopper) {
    m_Row[0].type = type;
    m_Row[0].stopper = stopper;
}
void TBearings::GetRow1Types(int& type, int& stopper) const {
    type = m_Row[0].type;
    stopper = m_Row[0].stopper;
}
void TBearings::SetRow2Types(int type, int stopper) {
    m_Row[1].type = type;
    m_Row[1].stopper = stopper;
}
void TBearings::GetRow2Types(int& type, int& stopper) const {
    type = m_Row[1].type;
    stopper = m_Row[1].stopper;
}

// Takes a reference, so the assignment below overwrites every field, type and derived values
// included.
void TBearings::StartRowFromOther(bool row1) {
    TBearingRow& row = Row(row1);
    if (row.count != 0)
        return;
    // Saved first because copying the other row would replace it.
    const double lineDistance = row.lineDistance;
    row = Row(!row1);
    row.lineDistance = lineDistance;
}

int TBearings::IsFixedRow(bool row1) const {
    const int t = Row(row1).type;
    return (t == 1 || t == 3 || t == 5) ? 0 : 1;
}

double TBearings::GetStiffness(int n, int state, bool row1) const {
    const TBearingRow& r = Row(row1);
    // State 0 picks the seismic modulus G1. Example: count 2, G 1.2 MPa, area 0.25 m2, thickness
    // 0.07 m gives 2 * 1.2 * 1000 * 0.25 / 0.07 ≈ 8571.4 kN/m; the 1000 turns MPa into kN/m2.
    const double G = state ? r.G2 : r.G1;
    const double count = n <= 0 ? r.count : n;
    switch (r.type) {
    case 2:
    case 3: return count * G * 1000.0 * r.area / r.rubberThickness;
    case 4:
    // Types 4 and 5 return the stored k1 whatever n is.
    case 5: return r.k1;
    default: return -1.0;
    }
}

// Type 4 is left untouched, and type 5 keeps its input k1. Only types 0, 1 and 2 replace a
// negative vertical capacity; type 2 derives it from area, so 0.25 m2 gives 2500. The friction
// types 1, 3 and 5 read the row's reaction, so SetBearingReaction must come first.
void TBearings::ComputeRowProperties(int state) {
    for (int i = 0; i < 2; ++i) {
        const bool row1 = i == 0;
        TBearingRow& r = m_Row[i];
        switch (r.type) {
        case 0:
            if (r.vertical < 0)
                r.vertical = 400;
            r.k1 = -1;
            r.u1 = -1;
            r.F1 = r.F2 = 0.1 * r.vertical;
            r.k2 = -1;
            r.u2 = -1;
            break;
        case 1:
            if (r.vertical < 0)
                r.vertical = 400;
            r.k1 = -1;
            r.F1 = r.F2 = r.reaction * r.friction;
            r.k2 = 1;
            // u1 is not set for type 1, so u2 copies whatever u1 already held.
            r.u2 = r.u1;
            break;
        case 2:
            if (r.vertical < 0)
                r.vertical = r.area * 10000;
            // Stiffness of a single bearing, since n is 1.
            r.k1 = GetStiffness(1, state, row1);
            r.u1 = r.rubberThickness;
            // The yield force is the one-bearing stiffness times the rubber thickness taken as
            // displacement.
            r.F1 = r.F2 = r.k1 * r.u1;
            r.k2 = r.k1;
            r.u2 = r.u1;
            break;
        case 3:
            r.k1 = GetStiffness(1, state, row1);
            r.u1 = -1;
            r.F1 = r.F2 = r.reaction * r.friction;
            r.k2 = 1;
            r.u2 = -1;
            break;
        case 5:
            r.u1 = -1;
            r.F1 = r.F2 = r.reaction * r.friction;
            r.k2 = 1;
            r.u2 = -1;
            break;
        default: break;  // 4: the special fixed bearing's values are inputs
        }
    }
}

// Replaces text rather than appending to it. Layout 1 prints the first-row header but only layout
// 2 prints the second row; other layout values print neither header.
void TBearings::WriteText(std::string& text, CUnicodeTextFile* file) const {
    text = "\r\n<支座>";
    if (m_nRowLayout == 0)
        text += "\r\n单排支座";
    else if (m_nRowLayout == 1 || m_nRowLayout == 2)
        text += "\r\n双排支座\r\n第1排支座(前进侧)参数：";
    WriteRowText(text, m_Row[0]);
    if (m_nRowLayout == 2) {
        text += "\r\n第2排支座(后退侧)参数：";
        WriteRowText(text, m_Row[1]);
    }
    records::AppendText(file, text);
}

// Doubles 0–19 are the two rows' inputs, 20–31 the six derived values per row and 32–33 the
// vertical capacities. The ints are each row's type and stopper, then the layout. ReadBearings
// depends on these positions.
CArchive& operator<<(CArchive& ar, const TBearings& b) {
    TValueRecord rec;
    PutInputs(rec.doubles, b.m_Row[0]);
    PutInputs(rec.doubles, b.m_Row[1]);
    for (const TBearingRow& r : b.m_Row)
        rec.doubles.insert(rec.doubles.end(), {r.k1, r.u1, r.F1, r.k2, r.u2, r.F2});
    rec.doubles.push_back(b.m_Row[0].vertical);
    rec.doubles.push_back(b.m_Row[1].vertical);
    rec.ints = {b.m_Row[0].type, b.m_Row[0].stopper, b.m_Row[1].type, b.m_Row[1].stopper, b.m_nRowLayout};
    return ar << rec;
}

namespace {

// The record as stored; operator>> reads it into a copy (records::ReadWhole).
CArchive& ReadBearings(CArchive& ar, TBearings& b) {
    TValueRecord rec;
    ar >> rec;
    const std::vector<double>& d = rec.doubles;
    // 34 and 32 doubles hold two rows; 32 lacks the vertical capacities, which then default to
    // 1000. Any other length leaves the doubles of b as they were.
    if (d.size() == 34 || d.size() == 32) {
        GetInputs(&d[0], b.m_Row[0], 10);
        GetInputs(&d[10], b.m_Row[1], 10);
        for (int i = 0; i < 2; ++i) {
            TBearingRow& r = b.m_Row[i];
            const double* p = &d[20 + 6 * i];
            r.k1 = p[0];
            r.u1 = p[1];
            r.F1 = p[2];
            r.k2 = p[3];
            r.u2 = p[4];
            r.F2 = p[5];
        }
        b.m_Row[0].vertical = d.size() == 34 ? d[32] : 1000.0;
        b.m_Row[1].vertical = d.size() == 34 ? d[33] : 1000.0;
    } else if (d.size() == 10 || d.size() == 8) {
        // 10 and 8 doubles hold one row; the second row gets a row of no bearings and the derived
        // values are zeroed.
        if (d.size() == 10) {
            GetInputs(&d[0], b.m_Row[0], 10);
        } else {
            GetInputs(&d[0], b.m_Row[0], 8);
            b.m_Row[0].G2 = 0.9;
            b.m_Row[0].stopperGap = 0.05;
        }
        SetOneRowFileSecondRow(b.m_Row[1]);
        ZeroDerived(b.m_Row[0]);
        ZeroDerived(b.m_Row[1]);
        b.m_Row[0].vertical = 1000.0;
        b.m_Row[1].vertical = 1000.0;
    }
    const std::vector<int32_t>& n = rec.ints;
    // Five ints hold both rows and the layout. Two or none mean one row with layout 0, and any
    // other count leaves types and layout unchanged.
    if (n.size() == 5) {
        b.m_Row[0].type = n[0];
        b.m_Row[0].stopper = n[1];
        b.m_Row[1].type = n[2];
        b.m_Row[1].stopper = n[3];
        b.m_nRowLayout = n[4];
    } else if (n.size() == 2 || n.empty()) {
        b.m_Row[0].type = n.empty() ? 0 : n[0];
        b.m_Row[0].stopper = n.empty() ? 0 : n[1];
        b.m_Row[1].type = 0;
        b.m_Row[1].stopper = 0;
        b.m_nRowLayout = 0;
    }
    return ar;
}

}  // namespace

// ReadWhole reads into a copy, so b is only changed through it.
CArchive& operator>>(CArchive& ar, TBearings& b) {
    return records::ReadWhole(ar, b, ReadBearings);
}
