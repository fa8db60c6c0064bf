#pragma once
// The wall pier ("墙式桥墩"): one solid wall (TWallPierBody) standing directly on a foundation block
// with its piles, or on a spread footing, with the bearings on its top; it has no pier cap. CMURpier
// holds the whole input of one pier (it is the content of the ".mrp" data file and the request of
// operation 1005), receives the calculation service's results, and answers the whole bridge's
// questions: heights, extents, self-weight, stiffness along and across the bridge, the 14 summary
// values and the side view. Its text calculation book is "<result name>.txt", the result name being
// "<folder and title of the data file>_结果_墙式桥墩".
#include <string>
#include <vector>

#include "model/GeneralAPData.h"
#include "model/records/WallPierBody.h"
#include "model/support/SupportCalcWorker.h"

class CUnicodeTextFile;
class CPictal;
class CSupportRecordReader;

class CMURpier : public CGeneralAPData {
public:
    static constexpr const char* kTypeName = "墙式桥墩";
    static constexpr const char* kExtension = "mrp";
    static constexpr int kOperation = 1005;
    // The most piles the group may hold: the reply holds the forces of every pile in each of the 30
    // combination rows and of the 6 pile-cap results, and must fit the reply block compressed; piles
    // whose forces all differ (an irregular group) on a pile cap under two bearing rows fill it at 191
    // under every design code and option.
    static constexpr int kLargestPileCount = 170;

    CMURpier();
    CMURpier(const CMURpier& other);
    // The support part (no results) and the wall; the working values of the stiffness stay.
    CMURpier& operator=(const CMURpier& other);
    ~CMURpier() override;

    static CGeneralData* CreateObject() { return new CMURpier; }

    // The ".mrp" stream (also the request of operation 1005). Loading follows the data file rules
    // (model/support/SupportFile.h): an older layout loads what it holds with the older-file
    // warning; a damaged file (a wall record without ints is one) throws the archive error, and
    // LoadFromFile leaves the object as it was.
    void Serialize(CArchive& ar) override;
    // The calculation data base part, then the support part.
    void SerializeResults(CArchive& ar) override;
    // The calculation book. partOfBridge leaves out the title, the project header and the general
    // superstructure text (the whole-bridge book writes them once).
    void WriteTextReport(CUnicodeTextFile* file, int partOfBridge, int withInput, int withResults) override;
    // Checks the results against every position the book reads before the book file is created:
    // a calculated reply that is too short gives a message and no book (0).
    int WriteResults(const std::string& basePath) override;

    std::string GetFileExtension() const override { return kExtension; }
    std::string GetTypeName() const override { return kTypeName; }
    int GetTypeIndex() const override { return 1; }
    int GetCategory() const override { return 2; }

    // H: the wall has no cap, whatever the flag.
    double GetTopHeight(bool withCap) const override;
    // H, plus the foundation block's height with the flag (also for a spread footing).
    double GetBodyHeight(bool withFoundation) const override;
    bool IsTransitionPier() const override;
    void SetTransitionPier(bool flag) override;
    // The column pier's values: the Algerian summary block (doubles 788-801 of the status), or for
    // the 2004 and the 2013 series the maximum and minimum pile-top forces.
    void GetBridgeSummary(std::vector<double>& values) const override;
    bool IgnoresBehaviourFactor() const override;
    // The wall's concrete times the current design code's unit weight; 0 for a transition pier. The
    // foundation block is not included.
    double GetSelfWeight() const override;
    // withBearings 0: the body stiffness; else service != 0 the service and 0 the seismic pier
    // stiffness. side (transition piers only): 0 row 1 carries the force, else row 2.
    double GetLongitudinalStiffness(int withBearings, int service, int side) const override;
    // The wall's transverse stiffness (computed when not given); mode 1 always adds the bearings,
    // -1 only without seismic stoppers, others never; state 0 seismic, else service.
    double GetTransverseStiffness(int mode, int state, int unused) const override;
    // View 0 (all) or 3 (side): the side view at scale 100 with its title; 1 and 2 an empty layer.
    void DrawViews(CPictal* pictal, bool dimensions, int view) override;
    // The side view with its foundation; (x, y) is the centre of the top of the drawing height, s the
    // scale. Sets the support's ground-line end points.
    void DrawSide(CPictal* pictal, double x, double y, bool showDimensions, bool detailDimensions, double s,
        bool unused1, bool unused2) override;
    double GetLengthAlong(int unused = 0) const override;
    double GetWidthAcross(int unused = 0) const override;
    // 3 pile diameters for pile foundations, the foundation block, the wall and the bearings of row 1.
    double GetDrawingHeight(int unused = 0) const override;

    // Why the results cannot be printed (empty when every position the book reads for the
    // project's design code exists, or when the calculation failed and no table is printed).
    std::string CheckResults() const;

    TWallPierBody m_WallBody;

    // Working values of the last longitudinal stiffness computation (not stored, not copied).
    mutable double m_dBodyStiffness = 0.0;
    mutable double m_dBearingStiffnessSer = -1.0;
    mutable double m_dPierStiffnessSer = 0.0;
    mutable double m_dBearingStiffnessEq = -1.0;
    mutable double m_dPierStiffnessEq = 0.0;

    // The records of the ".mrp" file in their order (the whole bridge reads them strictly).
    void WriteRecords(CArchive& ar) const;
    void ReadRecords(CSupportRecordReader& in);

private:
    void WriteBook(CUnicodeTextFile* file, int partOfBridge, int withInput, int withResults);
};

// The whole bridge's file stores a wall pier with these: the nine records of the ".mrp" file in the
// same order and the same trailer rule; archive errors are left to the caller.
CArchive& operator<<(CArchive& ar, const CMURpier& pier);
CArchive& operator>>(CArchive& ar, CMURpier& pier);

// The wall pier's worker: operation 1005, progress text "墙式桥墩计算".
int CMURpierCalcThread(const TSupportCalcRequest& request, ISupportCalcNotifier& notifier);
