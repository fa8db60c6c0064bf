#pragma once
// The reinforced-concrete section calculator's data object: the force and section types, the
// classes and materials, the section dimensions, the design and check load and bar tables and their
// options. It is the content of the ".rcc" data file and the request of operation 2004; the reply
// comes back as the status result and the result list:
//   status ints: 0 status, 1 shape code, 2 member kind, 3 mode echoed (0 design, 1 check),
//         6 spiral-stirrup verdict (2 met, 1 not met), 7 stirrup kind (1 ties, 2 spiral);
//   status doubles (SI units): 0 As, 1 As1, 2 As2, 3 ρ, 4 ρ1, 5 ρ2, 6/7 As min/max, 8/9 ρ min/max,
//         10/11 ρ min of As1/As2, 14/15/16 St, St min, St max, 19/20 γ0Nd and Nu, 22/23 Nu2 and
//         Nu1, 24 Φ, 25/26/27 Acor, Aso and k, 47 the gross section area;
//   status strings: 1 shape name, 2 member-kind name, 7 stirrup rule;
//   result list: ten results per load case (see rcc::GroupLoadCases), each with doubles 0-3 (As,
//         As1, As2, ρ), 19/20 (γ0Nd, Nu), 28/29 (γ0Md, Mu), 40/41/42 (Wfk, Wfk lim in mm, σss in
//         kPa), 43 Mc, 45 ηx and string 2; a check with the N-M option ends the list with the N-M
//         result (see rcc::TNMCurve).
// The calculator is run on the user-interface thread (RunCalculation); its view builds one object
// for every New, Open, Save, calculation and preview.
#include <cstdint>
#include <string>
#include <vector>

#include "model/GeneralData.h"

class CPictal;

namespace rcc {

// The force types of the general page (radios 1400-1406).
enum ForceType : int {
    AxialCompression = 0,
    AxialTension = 1,
    PureBending = 2,
    Eccentric = 3,
    BiaxialEccentric = 4,
    ShearTorsion = 5,
    Combined = 6,
};
// The section types of the general page (radios 1407-1412); 3 and 5 are not offered.
enum SectionType : int {
    Rectangular = 0,
    TSection = 1,
    ISection = 2,
    BoxSection = 3,
    Circular = 4,
    OtherSection = 5,
};

// Positions in a load row (7 values).
constexpr int kLoadRowLength = 7;
constexpr int kLoadCombination = 0;  // index in the combination-name list, -1 none
constexpr int kLoadN = 1;
constexpr int kLoadM = 2;            // M, Mx, or the maximum moment of pure bending
constexpr int kLoadV = 3;
constexpr int kLoadMy = 4;           // My, or the minimum moment of pure bending
constexpr int kLoadVy = 5;
constexpr int kLoadT = 6;
// Positions in a bar row (5 values) and the rows of a bar table.
constexpr int kBarRowLength = 5;
constexpr int kBarRows = 4;
constexpr int kBarArea = 0;      // cm2 (check page's main bars)
constexpr int kBarSpacing = 1;   // St, cm (check page's stirrups)
constexpr int kBarDiameter = 3;  // mm
constexpr int kBarCount = 4;     // bars, or legs of a stirrup
constexpr int kBarsAs1 = 0, kBarsAs2 = 1, kStirrups1 = 2, kStirrups2 = 3;
constexpr int kSectionValues = 10;
constexpr int kDesignOptions = 5;
constexpr int kCheckOptions = 4;
// The check option of the N-M curve: its flag and its value (the point count).
constexpr int kCheckNMOption = 3;

// Combination indexes of the 2004 series (list 33 of design code 0).
enum Combination : int { Basic = 0, ShortTerm = 1, LongTerm = 2, Accidental = 3 };

// The section-shape code and member kind the service reports, from the section and force types of
// the request (the one mapping of both; the book falls back on it when a reply lacks them).
// Shape: 1 circular, 2 box, 3 other, 4 T, 5 rectangular, 6 I. Kind: 0 axial compression, 1 axial
// tension, 2 pure bending, 3 eccentric, -1 a force type the service does not design.
int ShapeCode(int sectionType);
int MemberKind(int forceType);
// Whether the check takes the As2 bars: the two sides of pure bending and of eccentric force, but
// for a circular section. Elsewhere the check page shows As alone (the As1 row) and hides As2.
bool CheckTakesAs2(int forceType, int sectionType);

// A wholly blank load row: no combination and no load, what a row of the load grid left empty
// between rows typed is stored as. It keeps its place in the table, so that the rows after it keep
// their numbers, but it is no load: the request leaves it out (CTrccalc::PackInput), and no case,
// book line or result is made of it.
bool IsBlankLoadRow(const std::vector<double>& row);
// A load case: one row, or a short-term row with the long-term row next to it (blank rows between
// aside).
struct TLoadCase {
    int firstRow = 0;
    int rows = 1;          // 1 or 2
    int combination = 0;   // of the first row
    int secondRow = 0;     // the long-term row of a pair
    // The case's number in the book: its place among the cases, each blank row before it counted
    // as a case of its own, as the rows after a blank row keep their numbers.
    int number = 1;
    // The table row of the case's row k (0 or 1).
    int Row(int k) const { return k == 0 ? firstRow : secondRow; }
};
// The cases of a load table, blank rows left out: those of the request, whose reply holds ten
// results for each case in this order.
std::vector<TLoadCase> GroupLoadCases(const std::vector<std::vector<double>>& loads);
// The offset of a combination inside its case's ten results: basic 0, accidental 2, any other 4;
// the minimum-moment side of pure bending adds 5.
int CombinationOffset(int combination, bool minimumSide);
// The result element of case c for a combination.
inline int ResultElement(int caseIndex, int combination, bool minimumSide)
{
    return 10 * caseIndex + CombinationOffset(combination, minimumSide);
}

// The bar proposal of a design result: "X, nΦD=P" (F4) and with the share of the gross area A
// "X, nΦD=P (r%)" (F5); X and A in cm2, D in mm. "-" when D, X or (for F5) A is not above 0.
// provided, when given, receives P (0 for "-").
std::string FormatBarProposal(double required, double diameter, double grossArea, bool withRatio,
    double* provided = nullptr);

// The N-M result of a check run, read from the last result of the list.
struct TNMCurve {
    int n = 0;                     // the point count: 4n points
    std::vector<double> points;    // 8n values: M (kNm), N (kN) of each point
    std::vector<double> summary;   // the named summary values
    std::vector<std::string> names;
    double Nmax = 0, Nt = 0, Mmax = 0, M0plus = 0, Mmin = 0, M0minus = 0;
    int k1 = 0, k2 = 0, p = 0, q = 0;
    double M(int i) const { return points[2 * static_cast<size_t>(i)]; }
    double N(int i) const { return points[2 * static_cast<size_t>(i) + 1]; }
    int Count() const { return 4 * n; }
};
// Reads the N-M result; an empty string when it is complete, else what is missing.
std::string ReadNMCurve(const CResult& r, TNMCurve& curve);
// The point where Mmax (maxSide) or Mmin occurs, or -1 when it is not inside the curve.
int NMPointIndex(const TNMCurve& curve, bool maxSide);
// The grid step of the drawing for half the moment range.
double NMGridStep(double halfMomentRange);
// The grid step of one axis of the drawing: NMGridStep of half the axis' range, widened to the next
// 2, 5 or 10 times a power of ten until it is at least `least` (the room its values need).
double NMTickStep(double halfRange, double least);

}  // namespace rcc

class CTrccalc : public CGeneralData {
public:
    static constexpr const char* kTypeName = "钢筋混凝土计算";
    static constexpr const char* kExtension = "rcc";
    static constexpr int kOperation = 2004;

    CTrccalc();
    ~CTrccalc() override;

    static CGeneralData* CreateObject() { return new CTrccalc; }

    // The ".rcc" stream: the project record (its last int the request mode), then one value record
    // of 18 ints (the seven option ints, then the eleven counts) and the doubles of the section,
    // the tables row by row and the option pairs. Older records of 13 ints load without the check
    // tables. Loading follows the data file rules (model/support/SupportFile.h): a value record
    // whose counts are not sound or do not add up is damage, and LoadFromFile refuses the file and
    // leaves the object as it was.
    void Serialize(CArchive& ar) override;
    std::string GetFileExtension() const override { return kExtension; }
    std::string GetTypeName() const override { return kTypeName; }

    // The calculation book (design or check by the request mode sent); see TrccalcReport.cpp.
    void WriteTextReport(CUnicodeTextFile* file, int noHeader, int withInput, int withResults) override;
    // The "[N-M曲线]" block of the check book (nothing without the N-M option or a usable result).
    void WriteNMTable(CUnicodeTextFile* file);
    // Why the results cannot be printed in full (empty when they can); the book prints it.
    std::string CheckResults() const;

    // The request: the object's stream with what its force and section types hide sent as none
    // (the check's As2 bars where the check takes As alone); the object keeps what was typed.
    void PackInput() override;
    // One synchronous request of operation 2004: tab 1 asks for a design (request mode 0), any other
    // for a check (mode 1). True when a reply was read into the results.
    bool RunCalculation(int tab);

    // Draws the N-M curve after its own check request; an empty string when drawn, else why not
    // (the drawing is then left as it was).
    std::string DrawNMCurve(CPictal* control);
    // The drawing of the N-M result the object holds (the second half of DrawNMCurve).
    std::string DrawNMResult(CPictal* control) const;

    bool NMCurveWanted() const;
    // The section shape and member kind of the results: from the reply when it holds them, else
    // from the request.
    int ResultShape() const;
    int ResultKind() const;

    // Makes every table at least as large as the pages expect (10 dimensions, 4 bar rows of 5, one
    // load row of 7, 5 and 4 option pairs); rows are padded with zeros, missing bar rows take the
    // defaults. Called after every load.
    void PadTables();

    int32_t m_nForceType = rcc::AxialCompression;
    int32_t m_nSectionType = rcc::Rectangular;
    int32_t m_nEnvironmentClass = 1;
    int32_t m_nSafetyClass = 1;
    int32_t m_nConcrete = 3;
    int32_t m_nMainBar = 1;
    int32_t m_nStirrup = 0;
    std::vector<double> m_dSection;
    std::vector<std::vector<double>> m_DesignLoads;
    std::vector<std::vector<double>> m_DesignBars;
    std::vector<int32_t> m_nDesignFlags;
    std::vector<double> m_dDesignValues;
    std::vector<std::vector<double>> m_CheckLoads;
    std::vector<std::vector<double>> m_CheckBars;
    std::vector<int32_t> m_nCheckFlags;
    std::vector<double> m_dCheckValues;

    static std::vector<std::vector<double>> DefaultDesignBars();
    static std::vector<std::vector<double>> DefaultCheckBars();

private:
    void ReadValueRecord(const TValueRecord& rec, const std::string& fileName);
    void WriteDesignBook(CUnicodeTextFile* file, int withResults) const;
    void WriteCheckBook(CUnicodeTextFile* file) const;
    void WriteInputPart(CUnicodeTextFile* file) const;
    void WriteDesignLoads(CUnicodeTextFile* file) const;
};
