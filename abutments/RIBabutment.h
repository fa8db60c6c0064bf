#pragma once
// The rib abutment ("肋式桥台"): a cap beam on a row of ribs standing on a pile cap or spread
// footing, with a back wall, two ear walls, an approach slab, a cone slope and retaining boards at
// the cap-beam ends. CRIBabutment holds the whole input of one abutment (the content of the ".rba"
// data file and the request of operation 1001), receives the service's results, and answers the
// whole bridge's questions: heights, extents, the 14 summary values, the stiffness along and across
// the bridge and the side view. Its text calculation book is "<result name>.txt", the result name
// being "<folder and title of the data file>_结果_肋式桥台".
#include <string>
#include <vector>

#include "abutments/AccessoryRecords.h"
#include "abutments/RibBody.h"
#include "model/GeneralAPData.h"
#include "model/records/FoundationBlock.h"
#include "model/records/Soil.h"
#include "model/support/SupportCalcWorker.h"

class CUnicodeTextFile;
class CSupportRecordReader;
class CPictal;

class CRIBabutment : public CGeneralAPData {
public:
    static constexpr const char* kTypeName = "肋式桥台";
    static constexpr const char* kExtension = "rba";
    static constexpr int kOperation = 1001;
    // The most piles the group may hold: the reply holds the forces of every pile in each of the 70
    // combination rows and of the 14 pile-cap results, and must fit the reply block compressed; piles
    // whose forces all differ (an irregular group) fill it at 64 under every design code and option.
    static constexpr int kLargestPileCount = 55;

    CRIBabutment();
    CRIBabutment(const CRIBabutment& other);
    // The support part (no results), then backfill soil, cap beam, ribs, ear walls, back wall,
    // approach slab, cone slope and retaining boards.
    CRIBabutment& operator=(const CRIBabutment& other);
    ~CRIBabutment() override;

    static CGeneralData* CreateObject() { return new CRIBabutment; }

    // The ".rba" stream (also the request of operation 1001): project information, superstructure,
    // backfill soil, seismic record, cap beam, ribs, ear walls, back wall, approach slab, cone
    // slope, retaining boards, bearings, foundation block, pile group, foundation soil, trailer.
    // Loading follows the data file rules (model/support/SupportFile.h): an older layout loads what
    // it holds with the older-file warning; a damaged file (a rib record of fewer than 10 doubles
    // is one) throws the archive error, and LoadFromFile leaves the object as it was.
    void Serialize(CArchive& ar) override;
    // The calculation data base part, then the support part; nothing of its own.
    void SerializeResults(CArchive& ar) override;
    // The calculation book: header (unless noHeader), input echo, results.
    void WriteTextReport(CUnicodeTextFile* file, int noHeader, int withInput, int withResults) override;
    // Checks the results against every position the book reads before the book file is created:
    // a calculated reply that is too short gives a message and no book (0).
    int WriteResults(const std::string& basePath) override;

    std::string GetFileExtension() const override { return kExtension; }
    std::string GetTypeName() const override { return kTypeName; }
    int GetTypeIndex() const override { return 0; }
    int GetCategory() const override { return 1; }

    // Rib height, with the cap beam when the flag is set.
    double GetTopHeight(bool withCap) const override;
    // Back wall, ear wall above it, cap beam and ribs; with the foundation block when the flag is set.
    double GetBodyHeight(bool withFoundation) const override;
    // Design code 1: the status doubles 2928..2941; code 0 and the 2013 series (2): values 4 and 5 of the
    // third result record into 0 and 1; otherwise, or for a reply too short for them, zeros.
    void GetBridgeSummary(std::vector<double>& values) const override;
    // The pile group under 1000 kN at ribs + cap beam + foundation block, with the bearings in series
    // (withBearings != 0) for the state (1 service, 0 seismic).
    double GetLongitudinalStiffness(int withBearings, int state, int unused) const override;
    // The ribs (given, or computed when 2^-32 or less), the foundation with option 1, the bearings by
    // mode (1 always, -1 without seismic stoppers, 0 never).
    double GetTransverseStiffness(int mode, int state, int unused) const override;
    // View 0 (all) or 3 (side): the side view "侧面图" at scale 100; 1 and 2 only the layer.
    void DrawViews(CPictal* pictal, bool dimensions, int view) override;
    // The abutment cut along the bridge at (x, y), the front face of the back wall at the bearing top.
    // Stores the drawing skew (m_dResults[0]) and, for a cone of positive ratio, the ground points.
    void DrawSide(CPictal* pictal, double x, double y, bool showDimensions, bool dimensions, double scale,
        bool noSkew, bool mirror) override;
    // skewed != 0: the ear walls' top length at the skew alone; else the whole extent along the bridge.
    double GetLengthAlong(int skewed) const override;
    double GetWidthAcross(int unused = 0) const override;
    double GetDrawingHeight(int unused = 0) const override;
    // The back wall's height less the total height of the bearings of row 1.
    double GetBackWallHeight() const override;

    // Why the results cannot be printed (empty when every position the book reads exists for the
    // project's design code, or when the calculation failed and no table is printed).
    std::string CheckResults() const;
    // The height of the horizontal test force above the pile group: ribs, cap beam, foundation block.
    double GetLeverArm() const;
    // Along the bridge P: from the back wall's front face to the front of the ribs' bottom, the
    // foundation block's centre and the bearing line all follow from it.
    double GetFrontDistance() const;

    CSoil m_BackfillSoil;
    TFoundationBlock m_CapBeam;
    TRibBody m_Ribs;
    TWingWall m_WingWalls;
    TBackWall m_BackWall;
    TApproachSlab m_ApproachSlab;
    TConeSlope m_ConeSlope;
    TStopperBlock m_Stoppers;  // the retaining boards (alike flag set)

    // The records of the ".rba" file in their order (the whole bridge reads them strictly).
    void WriteRecords(CArchive& ar) const;
    void ReadRecords(CSupportRecordReader& in);
};

// The whole bridge's file stores a rib abutment with these: the records of the ".rba" file in the
// same order and the same trailer; archive errors (a refused rib record too) reach the caller.
CArchive& operator<<(CArchive& ar, const CRIBabutment& a);
CArchive& operator>>(CArchive& ar, CRIBabutment& a);

// The rib abutment's worker: operation 1001, progress text "肋式桥台计算".
int CRIBabutmentCalcThread(const TSupportCalcRequest& request, ISupportCalcNotifier& notifier);
