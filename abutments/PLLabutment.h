#pragma once
// The column abutment ("柱式桥台"): the piles go on upward as a row of columns carrying the cap beam,
// with no pile cap between; on the cap beam stand the back wall, the ear walls and the stopper
// blocks, and the approach slab and the cone slope complete it. CPLLabutment holds the whole input
// of one abutment (the content of the ".pla" data file and the request of operation 1002), receives
// the service's results, and answers the whole bridge's questions. Its foundation block is always of
// type 5 (piles joined to the cap beam). Its text calculation book is "<result name>.txt", the result
// name being "<folder and title of the data file>_结果_柱式桥台".
#include <string>
#include <vector>

#include "abutments/AccessoryRecords.h"
#include "model/GeneralAPData.h"
#include "model/records/ColumnBody.h"
#include "model/records/FoundationBlock.h"
#include "model/records/Soil.h"
#include "model/support/SupportCalcWorker.h"

class CUnicodeTextFile;
class CSupportRecordReader;
class CPictal;

class CPLLabutment : public CGeneralAPData {
public:
    static constexpr const char* kTypeName = "柱式桥台";
    static constexpr const char* kExtension = "pla";
    static constexpr int kOperation = 1002;
    // The most piles the group may hold: the reply holds the forces of every pile in each of the 70
    // combination rows, and must fit the reply block compressed; piles whose forces all differ (an
    // irregular group) fill it at 97 under every design code and option.
    static constexpr int kLargestPileCount = 85;

    // The rib abutment's defaults for the shared records; the columns follow the pile group of the
    // record's own defaults (its first count and spacing), one row of piles of 1.4 m, block type 5.
    CPLLabutment();
    CPLLabutment(const CPLLabutment& other);
    // The support part (no results, not the first-section flag), then backfill soil, cap beam,
    // columns, ear walls, back wall, approach slab, cone slope and stopper blocks.
    CPLLabutment& operator=(const CPLLabutment& other);
    ~CPLLabutment() override;

    static CGeneralData* CreateObject() { return new CPLLabutment; }

    // The ".pla" stream (also the request of operation 1002): the rib abutment's records with the
    // columns in place of the ribs at position 6, then the trailer. Loading follows the data file
    // rules (model/support/SupportFile.h): an older layout loads what it holds with the older-file
    // warning; a damaged file (one cut inside a record, or with counts of no known layout) throws
    // the archive error, and LoadFromFile leaves the object as it was.
    void Serialize(CArchive& ar) override;
    // The calculation data base part, the support part, then one byte: the first-section flag
    // (stored 0 or 1, read true for any byte but 0).
    void SerializeResults(CArchive& ar) override;
    // The calculation book: header (unless noHeader), input echo, results.
    void WriteTextReport(CUnicodeTextFile* file, int noHeader, int withInput, int withResults) override;
    // Checks the results against every position the book reads before the book file is created; a
    // reply too short gives a message and no book (0). Output form 2: this type has no Word book;
    // the log says so and the text book is opened as for the other forms.
    int WriteResults(const std::string& basePath) override;

    std::string GetFileExtension() const override { return kExtension; }
    std::string GetTypeName() const override { return kTypeName; }
    int GetTypeIndex() const override { return 1; }
    int GetCategory() const override { return 1; }

    // Column height, with the cap beam when the flag is set.
    double GetTopHeight(bool withCap) const override;
    // Ear wall above the back wall plus the cone's height below the back-wall top over back wall, cap
    // beam and ear-wall rise (the flag is not used).
    double GetBodyHeight(bool withFoundation) const override;
    // Design code 1: the status doubles 0..13; code 0 and the 2013 series (2): values 4 and 5 of the third
    // result record into 0 and 1; otherwise, or for a reply too short for them, zeros.
    void GetBridgeSummary(std::vector<double>& values) const override;
    // The pile group under 1000 kN at the cap-beam height, with the bearings in series (withBearings
    // != 0) for the state (1 service, 0 seismic); -1 when the pile analysis fails.
    double GetLongitudinalStiffness(int withBearings, int state, int unused) const override;
    // The columns' given stiffness (never computed), the foundation with option 1, the bearings of
    // row 1 by mode (1 always, -1 without seismic stoppers, 0 never), all in series; -1 when nothing
    // can be rated.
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
    // The height of the horizontal test force above the pile group: the cap beam's.
    double GetLeverArm() const { return m_CapBeam.m_dSize[0]; }
    // Along the bridge: from the back wall's front face to the column axis.
    double GetColumnAxisDistance() const;

    // From the reply: the book leaves out the first checked section and the column bars.
    bool m_bNoFirstSection = false;
    CSoil m_BackfillSoil;
    TFoundationBlock m_CapBeam;
    TColumnBody m_Columns;
    TWingWall m_WingWalls;
    TBackWall m_BackWall;
    TApproachSlab m_ApproachSlab;
    TConeSlope m_ConeSlope;
    TStopperBlock m_Stoppers;  // alike flag set

    // The records of the ".pla" file in their order (the whole bridge reads them strictly).
    void WriteRecords(CArchive& ar) const;
    void ReadRecords(CSupportRecordReader& in);
};

// The whole bridge's file stores a column abutment with these: the records of the ".pla" file in
// the same order and the same trailer; archive errors reach the caller, no message.
CArchive& operator<<(CArchive& ar, const CPLLabutment& a);
CArchive& operator>>(CArchive& ar, CPLLabutment& a);

// The column abutment's worker: operation 1002, progress text "柱式桥台计算".
int CPLLabutmentCalcThread(const TSupportCalcRequest& request, ISupportCalcNotifier& notifier);
