#pragma once
// The whole bridge ("全桥"): the data every support of the bridge shares, the supports in stationing
// order (an abutment at each end, piers between them) and, once a calculation has run, the per-unit
// results of the horizontal-force distribution. It is the content of the ".brg" data file; the
// bridge itself is never sent to the calculation service, only its supports are, one by one.
//
// A run (on the worker, from the data file) goes:
//   InitCalculation            cut into continuous units at the transition piers; spans, distances,
//                              stiffnesses, friction forces and weights per unit and support
//   DistributeHorizontalForces braking and temperature forces per support, sliding bearings
//   CalculateAPs               every support gets the bridge data and its share, is calculated by
//                              the service under its own operation, and hands back its 14 summary
//                              values; then the pile-top summary is written
//   WriteResults/ShowResults   the book "<result name>.txt": the bridge sections, then every
//                              support's own book
//
// The calculation state below is sized by InitCalculation on every run; it is neither stored in the
// data file nor copied by assignment. Indexes: t the unit, j the place of a support in its unit, i
// the support's index in the bridge. A transition pier closes one unit and opens the next: it is the
// last support of unit t and the first of unit t + 1.
#include <memory>
#include <string>
#include <vector>

#include "model/GeneralAPData.h"
#include "model/GeneralData.h"
#include "model/records/BridgeCommonData.h"

class CUnicodeTextFile;
class CMS_Word;
class CPictal;

// One reaction set of the reaction-force file: the bearing reactions of one support (13 values of
// row 1 for an abutment set, 26 of both rows for a pier set), then the bearing-row count and the
// kind (1 abutment, 2 pier). An empty set stands for a support the file announced but did not hold.
using TReactionSet = std::vector<double>;

class CENTbridge : public CGeneralData {
public:
    static constexpr const char* kTypeName = "全桥";
    static constexpr const char* kExtension = "brg";
    static constexpr int kCategory = 3;
    // The number of values each support hands to the bridge (GetBridgeSummary).
    static constexpr int kSummaryValues = 14;

    // The default bridge: seven supports (rib abutment at 0 m, column piers at 25, 50, 75 (two
    // bearing rows, transition pier), 105 and 135 m, column abutment at 165 m), design code 0.
    CENTbridge();
    CENTbridge(const CENTbridge& other);
    // The calculation data base part, the shared data and a copy of every support (by its class);
    // not the calculation state.
    CENTbridge& operator=(const CENTbridge& other);
    ~CENTbridge() override;

    static CGeneralData* CreateObject() { return new CENTbridge; }

    // The ".brg" stream: project information, the type table (one value record of 2n + 1 ints: n,
    // then kind and subtype of each support), the shared data, then each support with its class's
    // whole-bridge stream (carrying the bridge's project information). Loading is whole or nothing:
    // a type table that is not 2n + 1 ints with known pairs, or a support that does not read whole,
    // throws the archive's format error and LoadFromFile leaves the bridge as it was.
    void Serialize(CArchive& ar) override;
    // The calculation book (see the file comment).
    void WriteTextReport(CUnicodeTextFile* file, int noHeader, int withInput, int withResults) override;
    // The data-check listing: the bridge's input, then every support's own listing. A bridge that
    // the calculation refuses is listed as well, the reason at the head (its units and spans only
    // when its supports can be cut into units).
    void WriteDataCheck(CUnicodeTextFile* file, CMS_Word* word, int flag1, int flag2) override;
    // PrepareCalculation(0).
    int PrepareCalculation() override;
    // Mode 0: the whole run (initialisation, distribution, every support); 1: only the
    // initialisation; status 1 and 1 returned. Any other mode: status 0, 0 returned.
    int PrepareCalculation(int mode);

    std::string GetFileExtension() const override { return kExtension; }
    std::string GetTypeName() const override { return kTypeName; }
    int GetCategory() const override { return kCategory; }

    // --- Supports ---------------------------------------------------------------------------
    int GetAPCount() const { return static_cast<int>(m_APs.size()); }
    // Support `index`; std::invalid_argument outside the list.
    CGeneralAPData& AP(int index);
    const CGeneralAPData& AP(int index) const;
    // Kind and subtype of support `index`; both unchanged (and a log line) for an object of none
    // of the six classes. std::invalid_argument outside the list.
    void GetAP(int index, int& kind, int& subtype) const;
    // Replaces or overwrites support `target` (kind 3: the kind and subtype of `source`); see the
    // view's type change and copy commands. superFlag/stationFlag: 1 copy the source's record or
    // station, -1 keep the target's own; copyFlag > -1 copies the source's data (1 always, else when
    // the target was replaced). A type change (source = target) keeps the record and, within the
    // kind, the bearings. A target that ends with a record of two rows and the bearings of another
    // support has a second row of no bearings started from its first (TBearings::
    // StartSecondRowFromFirst). A pair outside the six is logged and changes nothing; false then.
    bool SwitchAP(int source, int target, int kind, int subtype, int superFlag, int stationFlag, int copyFlag);
    // Inserts `support` at `index` (0..count); removes support `index`.
    void InsertAP(int index, std::unique_ptr<CGeneralAPData> support);
    void RemoveAP(int index);
    void ClearAPs();
    // Hands support `index` the data every support shares with the bridge: the deck, the horizontal
    // forces, the shrinkage drop and the seismic record, as the general page shows them with it.
    void ShareCommonData(int index);
    // The same for every support, so that the file holds in each what the bridge holds.
    void ShareCommonDataWithAll();
    // "%d#桥台" / "%d#桥墩" with GetAPNumber and the design code of the bridge's project.
    std::string GetAPName(int index) const;
    // "[3#桥墩]": how a message about support `index` begins, as the data check lists it.
    std::string GetAPSubject(int index) const;
    int GetCodeIndex() const { return m_ProjectInfo.m_nCodeIndex; }

    // --- Calculation ------------------------------------------------------------------------
    // The units, spans, distances, stiffnesses, friction forces and weights of the calculation state.
    void InitCalculation();
    // Braking and temperature forces per unit and support, with the sliding of sliding bearings.
    void DistributeHorizontalForces();
    // The temperature-force residual of unit `unit` at the trial zero point x (the unit's
    // temperature forces of that point are left in m_TempForce[unit]).
    double GetTemperatureResidual(double x, int unit);
    // Hands every support the bridge data and its forces, calculates it through the service, keeps
    // its summary values and writes the pile-top summary.
    void CalculateAPs();

    // --- Outputs ------------------------------------------------------------------------------
    // The pile-top summary "<base>_桩顶力.txt" (output form 0) or the Word document of that name,
    // and for design code 1 the two further Word documents.
    void WriteSummaryOutputs(const std::string& basePath);

    // --- Drawings -----------------------------------------------------------------------------
    // Sum of the spans that do not go back, m.
    double GetTotalLength() const;
    double GetOverallHeight() const;
    // One preview page: 0 and 1 the elevation, 2 empty, k >= 3 the views of support k - 3.
    void DrawBridge(CPictal* pictal, int view, bool dimensions);
    void DrawBridgeElevation(CPictal* pictal, double x0, double y0, bool dimensions, int arg, double scale);

    // --- Reaction-force file (code page 936, CR LF, C-locale numbers) ------------------------
    // The file's bytes for filter 1 (space), 2 (tab) or 3 (comma); apIndex -1 every support, else
    // that one. False (nothing written) for a filter of 0 or less.
    bool ExportReactions(std::string& bytes, int filterIndex, int apIndex) const;
    // Reads reaction sets from the file's bytes (comma, space and tab alike). False with `error`
    // naming the line when the bytes are no reaction file or break its layout; `sets` then holds
    // nothing usable and the caller changes nothing.
    bool ImportReactionsFromText(std::vector<TReactionSet>& sets, const std::string& bytes, int filterIndex,
        int apIndex, std::string& error) const;
    // One set per support of a ".brg" file, or the single set of a support data file (extension
    // matched without case). False with `error` for a file that does not load or an unknown
    // extension.
    bool ImportReactionsFromDataFile(std::vector<TReactionSet>& sets, const std::string& path, int filterIndex,
        int apIndex, std::string& error) const;

    // --- Data ---------------------------------------------------------------------------------
    TBridgeCommonData m_Common;

    // --- Calculation state (sized by InitCalculation) -----------------------------------------
    int m_nTransitionPiers = 0;
    int m_nUnits = 0;
    int m_nAPs = 0;
    std::vector<int> m_UnitBounds;                 // 0, each transition pier, m_nAPs - 1
    std::vector<std::vector<int>> m_UnitAPIndex;   // [t][j] bridge index
    using Table = std::vector<std::vector<double>>;  // [t][j]
    Table m_Coord;          // distance from the unit's first support, m
    Table m_Friction;       // friction force of the bearings, kN
    Table m_Braking;        // braking force B, kN
    Table m_TempForce;      // temperature force T, kN
    Table m_Combined;       // C = B + T after the sliding test, kN
    Table m_Sliding;        // 1 the support's sliding bearings slide, else 0
    Table m_Span;           // [t][j] span between the unit's supports j and j + 1, m
    Table m_KTransReport;   // transverse stiffness as the book prints it, kN/m
    Table m_KNormal;        // longitudinal stiffness, service state, kN/m (-1: nothing to rate)
    Table m_KSeismic;       // longitudinal stiffness, seismic state, kN/m
    Table m_KTransverse;    // transverse stiffness, seismic state, kN/m
    Table m_SeisLong;       // the whole-bridge run computes no seismic forces: these stay 0
    Table m_SeisTrans;
    Table m_SeisTransExtra;
    Table m_SeisCoef;
    std::vector<double> m_UnitDeckWeight;  // superstructure weight carried by the unit, kN
    std::vector<double> m_UnitSelfWeight;  // sum of the unit's supports' self-weights, kN
    std::vector<int> m_UnitAPCount;
    std::vector<double> m_UnitTempZero;    // temperature zero point from the unit's first support, m
    std::vector<std::vector<double>> m_APSummary;  // [i] the 14 values of support i
    std::vector<int> m_APTransition;               // [i] 1 transition pier

    // Empties the calculation state.
    void ClearCalculationState();

private:
    std::vector<std::unique_ptr<CGeneralAPData>> m_APs;
};

// The displayed number of support `index`: index + 1 for design code 1, index for code 0 and for
// code 2 (which follows the 2004-series rules; numbering every support 0 there would make labels and
// support file names collide), 0 for any other code.
int GetAPNumber(int index, int code);
// "台" for the first and the last of `count` supports, "墩" for those between them.
const char* SupportKindLabel(int index, int count);
// Degrees to grads (x * 10 / 9).
double DegreesToGrads(double x);
