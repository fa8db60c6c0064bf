#pragma once
// The pile internal-force calculator's data object: the loads at the centre of the foundation
// bottom, the pile group, its soil, the horizontal earth pressure on the free pile length and the
// foundation values. It is the content of the ".pgf" data file and the request of operation 2002;
// the reply (the result bag in the status result, n = int 1) holds:
//   ints: 0 status (below 1 failure), 1 n, 2/3/4 curve points along/across/combined, 5/6 curve points
//         along/combined of the piles that bear the earth pressure directly;
//   doubles: 0/20 largest/smallest pile-top force; 1-5 along and 21-25 across: displacement,
//         vertical displacement and rotation of the foundation bottom, pile-top moment and force;
//         18/38 moment-scale values; 19/99 the calculation length is the larger; 50-56 along and
//         60-66 across in the soil (largest moment, its depth, largest horizontal force, largest side
//         stress, extreme displacement, largest and smallest vertical force); 70-75 the pile's largest
//         moment with its axial forces, depth, largest shear and ξM; 80, 82, 83, 84 combined extremes;
//         100-106 along for the directly loaded piles; 120-124 and 130-134 the directly loaded and the
//         other piles; 200+4i..203+4i pile i (x, y, pile-top force, force at the scour line); from
//         200+4n the curve points (z, M, X, σ, Q) in blocks along, across, combined, along and
//         combined of the directly loaded piles. z runs from the scour line downwards (negative on
//         the free length).
#include <algorithm>
#include <string>

#include "model/GeneralData.h"
#include "model/records/PileGroup.h"
#include "model/records/Soil.h"

class CPictal;

class CTpiles : public CGeneralData {
public:
    static constexpr const char* kTypeName = "桩基内力计算";
    static constexpr const char* kExtension = "pgf";
    static constexpr int kOperation = 2002;
    // The most piles the group may hold: the reply holds four values of every pile besides the
    // points along the pile (length and depth step), and must fit the reply block compressed; at the
    // default step and length, with the earth pressure on the free length, piles whose results all
    // differ (an irregular group) fill it at 1484 under every design code. A step too small for the
    // pile's length is refused by the calculation on its own.
    static constexpr int kLargestPileCount = 1300;
    // The most points along the pile (DepthPointCount) the reply holds beside the group's piles: each
    // point puts five values into every curve block (three blocks, five with the earth pressure on
    // the free length), each pile four values, and compressed a pile takes about the room of a fifth
    // of a point. Measured with the stand-in service under every design code, the earth pressure on
    // a short free length (points that compress the least), piles scattered: the reply is full at
    // 389 points beside one pile, 325 beside 300, 238 beside 800 and 126 beside 1300; the bound,
    // 350 less a point for every five piles, keeps a tenth or more below.
    static constexpr int kLargestPointCount = 350;
    static constexpr int kPilesPerPoint = 5;
    // The most points along the pile the reply holds beside `piles` piles.
    static int LargestPointCount(int piles) { return kLargestPointCount - std::max(piles, 0) / kPilesPerPoint; }
    // The points the calculation gives each curve along the pile of `group` in `soil` at `step` (the
    // free length and the length the soil bears at the step, CPilesCaculate::GetDepthPointCount).
    static int DepthPointCount(const TPileGroup& group, const CSoil& soil, double step);

    CTpiles();
    CTpiles(const CTpiles& other);
    CTpiles& operator=(const CTpiles& other);
    ~CTpiles() override;

    static CGeneralData* CreateObject() { return new CTpiles; }

    // The ".pgf" stream: project information, pile group, soil, then one value record of 12 doubles
    // (loads and step, q1, q2, foundation) and 1 int (earth-pressure flag); a last record of other
    // counts leaves the values it would carry as they were. Loading follows the data file rules
    // (model/support/SupportFile.h).
    void Serialize(CArchive& ar) override;

    void SetLoads(double Nz, double Mx, double Qx, double My, double Qy, double step);
    void GetLoads(double& Nz, double& Mx, double& Qx, double& My, double& Qy, double& step) const;
    void SetEarthPressure(int flag, double q1, double q2);
    void GetEarthPressure(int& flag, double& q1, double& q2) const;
    void SetFoundation(double hc, double sizeAcross, double sizeAlong, double m);
    void GetFoundation(double& hc, double& sizeAcross, double& sizeAlong, double& m) const;

    // One synchronous request of operation 2002 (request mode 1 when flag is 0, else 0). True when a
    // reply was read into the results.
    bool RunCalculation(int flag);

    // The calculation book "<result name>.txt" (heading, input, result bag).
    void WriteTextReport(CUnicodeTextFile* file, int noHeader, int withInput, int withResults) override;
    // Checks the result bag first: a calculated bag too short for the book gives a message, a log
    // line and no book (0); the text book alone under every output form.
    int WriteResults(const std::string& basePath) override;
    // What the result bag lacks for the book and the graphs (empty when nothing, or when the
    // calculation failed).
    std::string CheckResults() const;

    // The plan of the piles, titled "桩位布置图", fitted into the box (x0, y0, width, height) at a
    // scale of at most 100 with the extent of the piles centred; nothing when the extent is empty.
    void DrawPileLayout(CPictal* control, double x0, double y0, double width, double height, int dimensions) const;
    // Graph 0-13 of the preview (layout, curves along, across, combined, displacements); runs the
    // calculation first when there is no result; a failed or unusable result draws nothing.
    void DrawGraph(CPictal* control, int dimensions, int graph);

    // Loads.
    double m_dNz = 8600;
    double m_dMx = 5400;
    double m_dQx = 360;
    double m_dMy = 3600;
    double m_dQy = 240;
    double m_dStep = 0.1;
    TPileGroup m_PileGroup;
    CSoil m_Soil;
    int32_t m_nEarthPressure = 0;
    double m_dQ1 = 0;
    double m_dQ2 = 0;
    // The foundation.
    double m_dHc = 0;
    double m_dFoundationAcross = 10;
    double m_dFoundationAlong = 6;
    double m_dFoundationM = 5000;
};
