#pragma once
// The thin-walled hollow pier ("薄壁空心墩"): one rectangular shaft, hollow or solid
// (THollowPierBody), standing on a pile cap with its piles or on a spread footing and carrying a
// pier cap or nothing. Without a void the structure is a rectangular slab pier ("板式桥墩"), in its
// type name, book title, logs and the bridge's tables; everything else stays. CHLWpier holds the
// whole input of one pier with its wind-load parameters (it is the content of the ".hrp" data file
// and the request of operation 1006), receives the calculation service's results, and answers the
// whole bridge's questions as the column pier does. Its text calculation book is
// "<result name>.txt", the result name being "<folder and title of the data file>_结果_薄壁空心墩".
#include <string>
#include <vector>

#include "model/GeneralAPData.h"
#include "model/records/FoundationBlock.h"
#include "model/records/HollowPierBody.h"
#include "model/records/WindLoad.h"
#include "model/support/SupportCalcWorker.h"

class CUnicodeTextFile;
class CMS_Word;
class CPictal;
class CSupportRecordReader;

class CHLWpier : public CGeneralAPData {
public:
    static constexpr const char* kTypeName = "薄壁空心墩";
    static constexpr const char* kSlabTypeName = "板式桥墩";
    static constexpr const char* kExtension = "hrp";
    static constexpr int kOperation = 1006;
    // The most piles the group may hold: the reply holds the forces of every pile in each of the 30
    // combination rows and of the 6 pile-cap results, and must fit the reply block compressed; piles
    // whose forces all differ (an irregular group) on a pile cap under two bearing rows fill it at 190
    // under every design code and option.
    static constexpr int kLargestPileCount = 170;

    CHLWpier();
    CHLWpier(const CHLWpier& other);
    // The support part (no results), the pier cap, the body and the wind load; the working values
    // of the stiffness stay.
    CHLWpier& operator=(const CHLWpier& other);
    ~CHLWpier() override;

    static CGeneralData* CreateObject() { return new CHLWpier; }

    // The ".hrp" stream (also the request of operation 1006): the column pier's records with the
    // hollow body in place of the columns, the trailer, then the wind load. Loading follows the
    // data file rules (model/support/SupportFile.h): an older layout loads what it holds with the
    // older-file warning (a file written before the wind record keeps its trailer's station and
    // sliding flag); a damaged file (a body record under 17 doubles is one) throws the archive
    // error, and LoadFromFile leaves the object as it was.
    void Serialize(CArchive& ar) override;
    // The calculation data base part, then the support part.
    void SerializeResults(CArchive& ar) override;
    // The calculation book. noHeader 0: title, project and superstructure text (the single pier's
    // book); else the whole bridge's part without them.
    void WriteTextReport(CUnicodeTextFile* file, int noHeader, int withInput, int withResults) override;
    // The Word books hold nothing of the hollow pier (two log lines each).
    void WriteWordReportCN(CMS_Word* word, int noHeader, int withInput, int withResults) override;
    void WriteWordReportFR(CMS_Word* word, int noHeader, int withInput, int withResults) override;
    // Checks the results against every position the book reads before the book file is created:
    // a calculated reply that is too short gives a message and no book (0).
    int WriteResults(const std::string& basePath) override;

    std::string GetFileExtension() const override { return kExtension; }
    // "薄壁空心墩", or "板式桥墩" when the body has no void.
    std::string GetTypeName() const override;
    int GetTypeIndex() const override { return 2; }
    int GetCategory() const override { return 2; }

    // H, with the cap height when asked and a cap sits on the body.
    double GetTopHeight(bool withCap) const override;
    // H, with the foundation block's height when asked.
    double GetBodyHeight(bool withFoundation) const override;
    bool IsTransitionPier() const override;
    void SetTransitionPier(bool flag) override;
    // Design code 1: status doubles 1212-1225; codes 0 and 2: R[2] doubles 4 and 5; else zeros.
    void GetBridgeSummary(std::vector<double>& values) const override;
    bool IgnoresBehaviourFactor() const override;
    // gamma x body volume + gamma x cap volume / sin(skew); 0 for a transition pier.
    double GetSelfWeight() const override;
    // As the column pier's, with the hollow body in place of the columns.
    double GetLongitudinalStiffness(int withBearings, int service, int side) const override;
    double GetTransverseStiffness(int mode, int state, int unused) const override;
    // View 0 all three, 1 elevation and 2 plan (title and extents), 3 the side view; scale 100.
    void DrawViews(CPictal* pictal, bool dimensions, int view) override;
    // The side view of the whole pier; (x, y) is the axis at the top level the caller reserves.
    void DrawSide(CPictal* pictal, double x, double y, bool showDimensions, bool detailDimensions, double scale,
        bool unused1, bool unused2) override;
    double GetLengthAlong(int unused = 0) const override;
    double GetWidthAcross(int unused = 0) const override;
    double GetDrawingHeight(int unused = 0) const override;

    // Why the results cannot be printed (empty when every position the book reads exists, or when
    // the calculation failed and no table is printed).
    std::string CheckResults() const;

    TFoundationBlock m_PierCap;
    THollowPierBody m_Body;
    TWindLoad m_Wind;

    // Working values of the last longitudinal stiffness computation (not stored, not copied).
    mutable double m_dBodyStiffness = 0.0;
    mutable double m_dBearingStiffnessSer = -1.0;
    mutable double m_dPierStiffnessSer = 0.0;
    mutable double m_dBearingStiffnessEq = -1.0;
    mutable double m_dPierStiffnessEq = 0.0;

    // The records of the ".hrp" file in their order. exactWind (the whole bridge's strict reading):
    // a wind record of other counts than 8 doubles and 1 int is a format error.
    void WriteRecords(CArchive& ar) const;
    void ReadRecords(CSupportRecordReader& in, bool exactWind);

private:
    void WriteBook(CUnicodeTextFile* file, int noHeader, int withInput, int withResults);
};

// The whole bridge's file stores a hollow pier with these: the eleven records of the ".hrp" file
// and the same trailer rule; archive errors are left to the caller, and a wind record of other
// counts than 8 doubles and 1 int is a format error (an older bridge file fails clearly).
CArchive& operator<<(CArchive& ar, const CHLWpier& pier);
CArchive& operator>>(CArchive& ar, CHLWpier& pier);

// The hollow pier's worker: operation 1006, progress text "薄壁空心桥墩计算".
int CHLWpierCalcThread(const TSupportCalcRequest& request, ISupportCalcNotifier& notifier);
