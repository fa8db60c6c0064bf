#pragma once
// The column pier ("柱式桥墩"): one row of round or rectangular columns on a foundation block with
// its piles, carrying a cap beam, a top tie beam, a flared head or nothing. CPLLpier holds the whole
// input of one pier (it is the content of the ".prp" data file and the request of operation 1004),
// receives the calculation service's results, and answers the whole bridge's questions: heights,
// extents, self-weight, stiffness along and across the bridge, the 14 summary values and the side
// view. Its text calculation book is "<result name>.txt", the result name being
// "<folder and title of the data file>_结果_柱式桥墩".
#include <string>
#include <vector>

#include "model/GeneralAPData.h"
#include "model/records/ColumnBody.h"
#include "model/records/FoundationBlock.h"
#include "model/support/SupportCalcWorker.h"

class CUnicodeTextFile;
class CMS_Word;
class CPictal;
class CSupportRecordReader;

// The records of the four input pages and the project-information dialog that the column pier
// exchanges with (any may be null and is then left out): the dialog's project information, the
// general page's seismic record and superstructure (deck and horizontal-force data), the
// superstructure page's bearings and superstructure (loads), the body page's pier cap and column
// body, the foundation page's foundation block, pile group and soil.
struct TPLLpierPageRecords {
    TProjectInfo* info = nullptr;
    TSeismic* seismic = nullptr;
    TSuperstructure* general = nullptr;
    TBearings* bearings = nullptr;
    TSuperstructure* loads = nullptr;
    TFoundationBlock* pierCap = nullptr;
    TColumnBody* body = nullptr;
    TFoundationBlock* foundation = nullptr;
    TPileGroup* piles = nullptr;
    CSoil* soil = nullptr;
};

class CPLLpier : public CGeneralAPData {
public:
    static constexpr const char* kTypeName = "柱式桥墩";
    static constexpr const char* kExtension = "prp";
    static constexpr int kOperation = 1004;
    // The most piles the group may hold: the reply holds the forces of every pile in each of the 30
    // combination rows and of the 6 pile-cap results, and must fit the reply block compressed; piles
    // whose forces all differ (an irregular group) on a pile cap under two bearing rows fill it at 191
    // under every design code and option.
    static constexpr int kLargestPileCount = 170;

    CPLLpier();
    CPLLpier(const CPLLpier& other);
    // The support part (no results), the pier cap and the column body; the working values of the
    // stiffness stay.
    CPLLpier& operator=(const CPLLpier& other);
    ~CPLLpier() override;

    static CGeneralData* CreateObject() { return new CPLLpier; }

    // The record copies of the exchange with the input pages (the pages move their controls into
    // their records themselves). Taking: the dialog's project information is stamped as modified
    // now and copied, then the other records in the order of the structure above.
    void TakeFromPages(const TPLLpierPageRecords& pages);
    // Giving: the same copies the other way; the project information without a stamp.
    void GiveToPages(const TPLLpierPageRecords& pages) const;

    // The ".prp" stream (also the request of operation 1004). Loading follows the data file rules
    // (model/support/SupportFile.h): an older layout loads what it holds with the older-file
    // warning; a damaged file (one cut inside a record, or with counts of no known layout) throws
    // the archive error, and LoadFromFile leaves the object as it was.
    void Serialize(CArchive& ar) override;
    // The calculation data base part, then the support part.
    void SerializeResults(CArchive& ar) override;
    // The calculation book (header mode 0: with the header and the superstructure text).
    void WriteTextReport(CUnicodeTextFile* file, int noHeader, int withInput, int withResults) override;
    // The Chinese Word book writes nothing into the document (only a log line).
    void WriteWordReportCN(CMS_Word* word, int noHeader, int withInput, int withResults) override;
    // Checks the results against every position the book reads before the book file is created:
    // a calculated reply that is too short gives a message and no book (0).
    int WriteResults(const std::string& basePath) override;

    std::string GetFileExtension() const override { return kExtension; }
    std::string GetTypeName() const override { return kTypeName; }
    int GetTypeIndex() const override { return 0; }
    int GetCategory() const override { return 2; }

    double GetTopHeight(bool withCap) const override;
    double GetBodyHeight(bool withFoundation) const override;
    bool IsTransitionPier() const override;
    void SetTransitionPier(bool flag) override;
    void GetBridgeSummary(std::vector<double>& values) const override;
    bool IgnoresBehaviourFactor() const override;
    double GetSelfWeight() const override;
    // withBearings 0: the body stiffness; else service != 0 the service and 0 the seismic pier
    // stiffness. side (transition piers only): 0 row 1 carries the force, else row 2.
    double GetLongitudinalStiffness(int withBearings, int service, int side) const override;
    // mode 1 always adds the bearings, -1 only without seismic stoppers, others never; state 0
    // seismic, else service.
    double GetTransverseStiffness(int mode, int state, int unused) const override;
    // View 0 (all) or 3 (side): the side view at scale 100 with its title; 1 and 2 an empty layer.
    void DrawViews(CPictal* pictal, bool dimensions, int view) override;
    void DrawSide(CPictal* pictal, double x, double y, bool showDimensions, bool detailDimensions, double scale,
        bool unused1, bool unused2) override;
    double GetLengthAlong(int unused = 0) const override;
    double GetWidthAcross(int unused = 0) const override;
    double GetDrawingHeight(int unused = 0) const override;

    // Why the results cannot be printed (empty when every position the book reads for the
    // project's design code exists, or when the calculation failed and no table is printed).
    std::string CheckResults() const;

    TFoundationBlock m_PierCap;
    TColumnBody m_ColumnBody;

    // Working values of the last longitudinal stiffness computation (not stored, not copied).
    mutable double m_dBodyStiffness = 0.0;
    mutable double m_dBearingStiffnessSer = -1.0;
    mutable double m_dPierStiffnessSer = 0.0;
    mutable double m_dBearingStiffnessEq = -1.0;
    mutable double m_dPierStiffnessEq = 0.0;

    // The records of the ".prp" file in their order (the whole bridge reads them strictly).
    void WriteRecords(CArchive& ar) const;
    void ReadRecords(CSupportRecordReader& in);

private:
    void WriteBook(CUnicodeTextFile* file, int noHeader, int withInput, int withResults);
};

// The whole bridge's file stores a column pier with these: the records of the ".prp" file in the
// same order and the same trailer; archive errors are left to the caller.
CArchive& operator<<(CArchive& ar, const CPLLpier& pier);
CArchive& operator>>(CArchive& ar, CPLLpier& pier);

// The tie beams between the columns as the body page forms them: `count` beams (the integer part;
// none below 1), the first at `spacing` below the top for connection types 0 and 1, at the beam
// height for type 3 and at half the beam height below the flared head (topHeight) for type 2; each
// further beam `spacing` lower.
std::vector<double> MakeTieBeamPositions(int connection, double count, double spacing, double beamHeight,
    double topHeight);
// The spacing that MakeTieBeamPositions needs to form the stored positions again: the distance of
// the first two positions, or for a single beam of connection type 0 or 1 its position; 0 without
// beams. A single beam of types 2 and 3 is placed by the other values, so any spacing forms it.
double TieBeamSpacingOf(int connection, const std::vector<double>& positions);

// The column pier's worker: operation 1004, progress text "柱式桥墩计算".
int CPLLpierCalcThread(const TSupportCalcRequest& request, ISupportCalcNotifier& notifier);
