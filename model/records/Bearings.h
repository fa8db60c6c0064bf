#pragma once
// The bearings on which the superstructure rests at one support: one or two rows, each with its
// type (list 18: 0 pot fixed, 1 pot sliding, 2 laminated-rubber fixed, 3 laminated-rubber sliding,
// 4 special fixed, 5 special sliding), count and geometry, rubber shear moduli, friction, vertical
// capacity and stopper blocks; and per row the derived design values k1, u1, F1, k2, u2, F2 of the
// two branches of the bearing's force-displacement law (inputs for the special types).
#include <cstdint>
#include <string>

#include "platform/Archive.h"

class CUnicodeTextFile;

struct TBearingRow {
    double count = 0;
    double area = 0;         // m2, one bearing
    double totalHeight = 0;  // m
    double rubberThickness = 0;  // m
    double lineDistance = 0;  // m, bearing line to support axis
    double G1 = 1.2;         // MPa, seismic state
    double G2 = 0.9;         // MPa, service state
    double reserved = 0.0;
    double friction = 0.06;
    double k1 = -1, k2 = -1, u1 = -1, u2 = -1, F1 = -1, F2 = -1;
    double vertical = 1000.0;  // kN, one bearing
    int32_t type = 0;
    int32_t stopper = 0;
    double stopperGap = 0.05;  // m
    double reaction = 0.0;     // kN per bearing, for the friction of sliding bearings
};

struct TBearings {
    TBearings();

    void SetRow1(double count, double area, double totalHeight, double rubberThickness, double lineDistance,
                 double friction, double G1, double reserved);
    void SetRow2(double count, double area, double totalHeight, double rubberThickness, double lineDistance,
                 double friction, double G1, double reserved);
    void GetRow1(double& count, double& area, double& totalHeight, double& rubberThickness, double& lineDistance,
                 double& friction, double& G1, double& reserved) const;
    void GetRow2(double& count, double& area, double& totalHeight, double& rubberThickness, double& lineDistance,
                 double& friction, double& G1, double& reserved) const;
    void SetRow1SecondModulus(double G2) { m_Row[0].G2 = G2; }
    double GetRow1SecondModulus() const { return m_Row[0].G2; }
    void SetRow2SecondModulus(double G2) { m_Row[1].G2 = G2; }
    double GetRow2SecondModulus() const { return m_Row[1].G2; }
    void SetRow1Types(int type, int stopper);
    void GetRow1Types(int& type, int& stopper) const;
    void SetRow2Types(int type, int stopper);
    void GetRow2Types(int& type, int& stopper) const;
    void SetRow1StopperGap(double gap) { m_Row[0].stopperGap = gap; }
    double GetRow1StopperGap() const { return m_Row[0].stopperGap; }
    void SetRow2StopperGap(double gap) { m_Row[1].stopperGap = gap; }
    double GetRow2StopperGap() const { return m_Row[1].stopperGap; }
    void SetVerticalCapacity(double value, bool row1) { Row(row1).vertical = value; }
    void GetVerticalCapacity(double& value, bool row1) const { value = Row(row1).vertical; }
    void SetBearingReaction(double value, bool row1) { Row(row1).reaction = value; }

    // A row of no bearings (count 0) becomes the other row's bearings, its own bearing line kept:
    // how a row starts that takes the other's reactions (the superstructure page's copy of a row).
    // A row with bearings stays as it is.
    void StartRowFromOther(bool row1);
    // The same for the second row: how a second row starts that the program turns on itself (a
    // bridge's default pier on two rows, the live-load reactions of simple spans, a record of two
    // rows put over another support's bearings).
    void StartSecondRowFromFirst() { StartRowFromOther(false); }

    // 0 for the sliding types 1, 3 and 5, else 1.
    int IsFixedRow(bool row1) const;
    // Horizontal stiffness of n bearings of the row (n <= 0: the row's count), kN/m; state 0 seismic,
    // any other the service state. -1 for types without an elastic stiffness.
    double GetStiffness(int n, int state, bool row1) const;
    // Fills the derived values of both rows for the state.
    void ComputeRowProperties(int state);

    // The book's bearings block.
    void WriteText(std::string& text, CUnicodeTextFile* file) const;

    TBearingRow& Row(bool row1) { return m_Row[row1 ? 0 : 1]; }
    const TBearingRow& Row(bool row1) const { return m_Row[row1 ? 0 : 1]; }

    TBearingRow m_Row[2];
    // 0 one row; 1 and 2 two rows (2 also prints the second row's parameters).
    int32_t m_nRowLayout = 0;
};

// 34 doubles and 5 ints.
CArchive& operator<<(CArchive& ar, const TBearings& b);
// Also the older layouts of 32, 10 and 8 doubles and of 2 and 0 ints.
CArchive& operator>>(CArchive& ar, TBearings& b);
