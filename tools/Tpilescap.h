#pragma once
// The pile-cap calculator's data object: a rectangular pile cap with the columns standing on it, the
// piles under it and their soil, and the design loads at the centre of the cap bottom. It is the
// content of the ".cap" data file and the request of operation 2003; the reply (the result bag in
// the status result) holds the pile forces, the bottom reinforcement in both directions and the
// shear and punching checks:
//   ints: 0 status, 2 shear sections along the bridge, 3/4 along left/right, 5/6 across left/right,
//         7 the pile count n;
//   doubles: 0..n-1 pile forces, n..n+3 required and minimum reinforcement along then across,
//         n+4+7c..n+10+7c reinforcement case c (Md, As, Dd, Du, As, Td, Tu), n+32..n+39 the four
//         punching pairs, n+40+2k / n+41+2k shear section k (Vd, Vu).
#include <string>

#include "model/GeneralData.h"
#include "model/records/FoundationBlock.h"
#include "model/records/PileGroup.h"
#include "model/records/Soil.h"

class CTpilescap : public CGeneralData {
public:
    static constexpr int kOperation = 2003;
    // The most piles the group may hold: the reply holds the force of every pile besides the cap's
    // results, and must fit the reply block compressed; piles whose forces all differ (an irregular
    // group) fill it at 8131 under every design code.
    static constexpr int kLargestPileCount = 7000;

    CTpilescap();
    CTpilescap(const CTpilescap& other);
    CTpilescap& operator=(const CTpilescap& other);
    ~CTpilescap() override;

    static CGeneralData* CreateObject() { return new CTpilescap; }

    // The ".cap" stream: project information, cap block, pile group, soil, then one value record of
    // 13 doubles (loads and column layout) and 1 int (geology flag). Loading follows the data file
    // rules (model/support/SupportFile.h).
    void Serialize(CArchive& ar) override;

    void SetLoads(double Nz, double Mx, double Qx, double My, double Qy);
    void GetLoads(double& Nz, double& Mx, double& Qx, double& My, double& Qy) const;
    void SetGeologyFlag(int flag) { m_nGeology = flag; }
    void GetGeologyFlag(int& flag) const { flag = m_nGeology; }
    // count across, count along, width across, width along, spacing across, spacing along,
    // eccentricity across, eccentricity along.
    void SetColumnLayout(double countAcross, double countAlong, double widthAcross, double widthAlong,
        double spacingAcross, double spacingAlong, double eccAcross, double eccAlong);
    void GetColumnLayout(double& countAcross, double& countAlong, double& widthAcross, double& widthAlong,
        double& spacingAcross, double& spacingAlong, double& eccAcross, double& eccAlong) const;

    // The calculation book "<result name>.txt" (heading, input, result bag). A result bag too short
    // for a position the book reads ends the results with a line that says so.
    void WriteTextReport(CUnicodeTextFile* file, int noHeader, int withInput, int withResults) override;
    // Checks the result bag first: a calculated bag too short for the book gives a message and no
    // book (0).
    int WriteResults(const std::string& basePath) override;
    // Why the result bag cannot be printed (empty when it can, or when the calculation failed).
    std::string CheckResults() const;

    // One synchronous request of operation 2003 (request mode 1 when flag is 0, else 0). True when a
    // reply was read into the results.
    bool RunCalculation(int flag);

    // Loads.
    double m_dNz = 51408;
    double m_dMx = 6000;
    double m_dQx = 0;
    double m_dMy = 3000;
    double m_dQy = 0;
    TFoundationBlock m_Cap;
    TPileGroup m_PileGroup;
    CSoil m_Soil;
    int32_t m_nGeology = 0;
    // The columns on the cap.
    double m_dColumnWidthAcross = 3;
    double m_dColumnWidthAlong = 2;
    double m_dColumnCountAcross = 1;
    double m_dColumnCountAlong = 1;
    double m_dColumnSpacingAcross = 0;
    double m_dColumnSpacingAlong = 0;
    double m_dColumnEccAcross = 0;
    double m_dColumnEccAlong = 0;

private:
    void WriteResultPart(CUnicodeTextFile* file) const;
};
