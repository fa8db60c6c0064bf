#pragma once
// The wall abutment ("墙式桥台"): a front wall carrying the bearings and the back wall, side walls on
// both sides or on one side, stopper blocks, an approach slab and a cone slope, on a pile cap or a
// spread footing. CRTWabutment holds the whole input of one abutment (the content of the ".rwa" data
// file and the request of operation 1003), receives the service's results, and answers the whole
// bridge's questions: heights, extents, the 14 summary values, the stiffness along and across the
// bridge and the side view. Its text calculation book is "<result name>.txt", the result name being
// "<folder and title of the data file>_结果_墙式桥台".
#include <string>
#include <vector>

#include "abutments/AccessoryRecords.h"
#include "abutments/FrontWall.h"
#include "model/GeneralAPData.h"
#include "model/records/Soil.h"
#include "model/support/SupportCalcWorker.h"

class CUnicodeTextFile;
class CSupportRecordReader;
class CPictal;

class CRTWabutment : public CGeneralAPData {
public:
    static constexpr const char* kTypeName = "墙式桥台";
    static constexpr const char* kExtension = "rwa";
    static constexpr int kOperation = 1003;
    // The most piles the group may hold: the reply holds the forces of every pile in each of the 70
    // combination rows and of the 14 pile-cap results, and must fit the reply block compressed; piles
    // whose forces all differ (an irregular group) fill it at 58 under every design code and option.
    static constexpr int kLargestPileCount = 50;

    CRTWabutment();
    CRTWabutment(const CRTWabutment& other);
    // The support part (no results), then backfill soil, front wall, side walls, back wall, approach
    // slab, cone slope and stopper blocks.
    CRTWabutment& operator=(const CRTWabutment& other);
    ~CRTWabutment() override;

    static CGeneralData* CreateObject() { return new CRTWabutment; }

    // The ".rwa" stream (also the request of operation 1003): project information, superstructure,
    // backfill soil, seismic record, front wall, side walls, back wall, approach slab, cone slope,
    // stopper blocks, bearings, foundation block, pile group, foundation soil, trailer. Loading
    // follows the data file rules (model/support/SupportFile.h): an older layout loads what it
    // holds with the older-file warning; a damaged file (a front-wall record of fewer than 9
    // doubles is one) throws the archive error, and LoadFromFile leaves the object as it was.
    void Serialize(CArchive& ar) override;
    // The calculation data base part, the support part, then three arrays: a string array that is
    // not kept, the result texts and the result codes (storing writes the texts in both places).
    void SerializeResults(CArchive& ar) override;
    // The calculation book: header (unless noHeader), input echo, results.
    void WriteTextReport(CUnicodeTextFile* file, int noHeader, int withInput, int withResults) override;
    // Checks the results against every position the book reads before the book file is created: a
    // calculated reply that is too short gives a message and no book (0). Output form 2: the Word
    // books of this type hold no content; the user is told so and the text book is opened.
    int WriteResults(const std::string& basePath) override;
    // The Word books and the data check of a wall abutment hold no content: log lines only.
    void WriteWordReportCN(CMS_Word* word, int noHeader, int withInput, int withResults) override;
    void WriteWordReportFR(CMS_Word* word, int noHeader, int withInput, int withResults) override;
    void WriteDataCheck(CUnicodeTextFile* file, CMS_Word* word, int flag1, int flag2) override;

    std::string GetFileExtension() const override { return kExtension; }
    std::string GetTypeName() const override { return kTypeName; }
    int GetTypeIndex() const override { return 2; }
    int GetCategory() const override { return 1; }

    // The front-wall height (the flag is not read: there is no cap beam).
    double GetTopHeight(bool withCap) const override;
    // Back wall and front wall; with the foundation block when the flag is set.
    double GetBodyHeight(bool withFoundation) const override;
    // Design code 1: the status doubles 3088..3101; code 0 and the 2013 series (2): values 4 and 5 of the
    // third result record into 0 and 1; otherwise, or for a reply too short for them, zeros.
    void GetBridgeSummary(std::vector<double>& values) const override;
    // The front wall (given, or computed when 2^-32 or less), the foundation with option 1, the
    // bearings by mode (1 always, -1 without seismic stoppers, 0 never). A wall that cannot be rated
    // gives -1, logged.
    double GetTransverseStiffness(int mode, int state, int unused) const override;
    // (The longitudinal stiffness is the base's: the bearings of row 1, or -1.)

    // View 0 all three with their titles, 1 elevation, 2 plan, 3 side; at scale 100.
    void DrawViews(CPictal* pictal, bool dimensions, int view) override;
    // The plan from the base point (x, y) (see DrawViews).
    void DrawPlan(CPictal* pictal, double x, double y, bool showDimensions, bool dimensions, double scale,
        bool plan, bool rotation) override;
    // The elevation, seen square to the front wall: x the foundation's centre across the bridge, y its
    // bottom. Lengths across are drawn as given at every skew, square or not.
    void DrawElevation(CPictal* pictal, double x, double y, bool showDimensions, bool dimensions, double scale,
        bool square, bool unused) override;
    // The side view, seen along the front wall, at the bearing point (x, y); towards -x when mirrored;
    // square, the side walls, the approach slab and the cone slope as long as given rather than as far
    // as they reach square to the front wall. Stores the drawing skew (m_dResults[0]) and the ground
    // line's toe and far end in m_dGround[0..3].
    void DrawSide(CPictal* pictal, double x, double y, bool showDimensions, bool dimensions, double scale,
        bool square, bool mirror) override;
    // skewed != 0: the side walls' top length at the skew alone; else the whole extent along the bridge.
    double GetLengthAlong(int skewed) const override;
    double GetWidthAcross(int unused = 0) const override;
    // The foundation's length across as the elevation draws it about the abutment's centre: its
    // base's extent across, as given (TFoundationBlock::GetLayerExtent).
    double GetFoundationWidth() const;
    double GetDrawingHeight(int unused = 0) const override;
    // The back wall's height less the total height of the bearings of row 1.
    double GetBackWallHeight() const override;

    // Why the results cannot be printed (empty when every position the book reads exists for the
    // project's design code, or when the calculation failed and no table is printed).
    std::string CheckResults() const;
    // The height of the transverse test force above the pile group: front wall and foundation block.
    double GetLeverArm() const;

    CSoil m_BackfillSoil;
    TFrontWall m_FrontWall;
    TWingWall m_SideWalls;
    TBackWall m_BackWall;
    TApproachSlab m_ApproachSlab;
    TConeSlope m_ConeSlope;
    TStopperBlock m_Stoppers;
    std::vector<std::string> m_strResultTexts;  // the combination names of the side-wall rows
    std::vector<int32_t> m_nResultCodes;        // the load-case codes of the side-wall sections

    // The records of the ".rwa" file in their order (the whole bridge reads them strictly).
    void WriteRecords(CArchive& ar) const;
    void ReadRecords(CSupportRecordReader& in);
};

// The sizes that place a wall abutment's walls on its block, as the body page gives them (metres).
struct TWallPlacing {
    double outer = 0;            // 外侧至承台距离: the front wall's end in from the block's, along its face
    double width = 0;            // 前墙宽度, along the face
    double frontDistance = 0;    // 前缘至承台距离: the face behind the block's front edge
    double bottomThickness = 0;  // 前墙底厚
    double capEdge = 0;          // the back wall's face behind the front wall's
    double sideThickness = 0;    // 侧墙厚度, along the front wall's face
    double topLength = 0;        // 侧墙顶长度, along the skew
    double cantilever = 0;       // 侧墙悬臂长, along the skew
    bool oneSide = false;        // one side wall, at the left end
};
// What the walls stand on the block with, where the plan draws them: about the block's reference
// point, y along and x across less the walls' lean with the bridge axis (AxisLean(skew) a metre
// along, undone about y = 0), so that each is a rectangle. The front wall's foot stands on the top
// layer (TFoundationBlock::GetLayerExtent), its face `frontDistance` behind the top layer's front
// edge, its end `outer` in from the top layer's end along the face. Each side wall stands from the
// front wall's face back to where its cantilever starts (the back wall's face, then the top length
// less the cantilever, those two square to the front edge as far as they reach along the skew);
// none where the cantilever takes it all. Nothing where the block's top layer has no plan.
std::vector<TPlanFootprint> FrontWallFoot(const TFoundationBlock& block, double skew, const TWallPlacing& walls);
std::vector<TPlanFootprint> SideWallFeet(const TFoundationBlock& block, double skew, const TWallPlacing& walls);

// The whole bridge's file stores a wall abutment with these: the records of the ".rwa" file in the
// same order and the same trailer; archive errors (a refused front-wall record too) reach the caller.
CArchive& operator<<(CArchive& ar, const CRTWabutment& a);
CArchive& operator>>(CArchive& ar, CRTWabutment& a);

// The wall abutment's worker: operation 1003, progress text "墙式桥台计算".
int CRTWabutmentCalcThread(const TSupportCalcRequest& request, ISupportCalcNotifier& notifier);
