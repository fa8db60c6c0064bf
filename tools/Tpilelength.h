#pragma once
// The pile length calculator ("桩长计算"): the length a single pile needs to carry its design load,
// from the pile's data and a column of soil and rock layers taken from a borehole. CTpilelength is
// the content of the ".pln" data file and the request of operation 2001; the reply is the result bag
// in the status result:
//   ints: 0 status (1 or more success), 1 the layer of the pile tip (-1 with a failure when the
//         layers end first), 2 the bearing kind found (0 friction, 1 end-bearing);
//   doubles: 0 length L, 1 design vertical force, 2 allowable capacity, 3 shaft design load, 4 tip
//         capacity, 5 side capacity, 6/7 side capacity from soil/rock (end-bearing), 8 λ, 9 qr,
//         10 m0 as used, 11 γ2 (friction);
//   strings: 1 the closing text of the book.
// Its text calculation book is "<result name>.txt", the result name being
// "<folder and title of the data file>_结果_桩长计算"; the preview draws the soil column.
//
// Units: lengths and elevations in m, forces in kN, qk, [fa0] and frk in kPa (frk is shown in MPa).
// Of each CSoil layer the nature index (the position of its kind in the soil-nature list, list 38 of
// the 2004 series; 1 is rock) is kept in CSoil::m_nRock.
#include <iosfwd>
#include <string>
#include <vector>

#include "model/GeneralData.h"
#include "model/records/Soil.h"

class CPictal;

class CTpilelength : public CGeneralData {
public:
    static constexpr const char* kTypeName = "桩长计算";
    static constexpr const char* kExtension = "pln";
    static constexpr int kOperation = 2001;
    // The most layers a column may hold (the layer-count edit refuses more).
    static constexpr int kMaxLayers = 500;
    // The nature index of rock.
    static constexpr int kRockNature = 1;

    // How the pile carries its load (combo "承载性质").
    enum class CalcMode { Friction = 0, EndBearing = 1, FromGeology = 2 };
    // Whether the free-length correction tells the user (a preview that redraws tells only once).
    enum class FreeLengthNotice { Prompt, Silent };
    // Whether a layer count was taken.
    enum class LayerCountChange { Unchanged, Changed, TooFew, TooMany };

    CTpilelength();
    CTpilelength(const CTpilelength& other);
    // The project information and status, members 1 to 16 and the layers; the entered free length
    // stays this object's own.
    CTpilelength& operator=(const CTpilelength& other);
    ~CTpilelength() override;

    std::string GetFileExtension() const override { return kExtension; }
    std::string GetTypeName() const override { return kTypeName; }

    // calcMode: 0 friction, 1 end-bearing, 2 from the geology; method: 0 bored, 1 driven.
    void SetCalcOptions(int calcMode, int method, int layerCount);
    void GetCalcOptions(int& calcMode, int& method, int& layerCount) const;
    // b is taken only for a shape other than 0 and a value of 0 or more; otherwise b := D.
    void SetPileParameters(double Nd, double k, int shape, double D, double b, double delta, double L0, double m0);
    void GetPileParameters(double& Nd, double& k, int& shape, double& D, double& b, double& delta, double& L0,
        double& m0) const;

    // The ".pln" stream: one value record of 11 doubles and 5 ints, then one soil record per layer;
    // no project record. Writing takes the layer list's length as the count. Reading chooses by the
    // value record's counts (older files carry fewer values) and sets k to 1. Loading follows the
    // data file rules (model/support/SupportFile.h): the value record and the layers it counts are
    // read as one, so a record that cannot be read, fewer than 3 ints, or a layer count that is
    // negative or more than the rest of the stream holds, throws the archive error and
    // LoadFromFile leaves the object as it was; a file that goes on after its last layer gets the
    // older-file warning (everything read stays) and LoadComplete() is false.
    void Serialize(CArchive& ar) override;
    // Whether the last reading of the stream came to its end, without the warning.
    bool LoadComplete() const { return m_bLoadComplete; }

    // The free-length correction before each request: the entered free length := L0; when the soil
    // top lies below the entry level (pile top - L0, a negative L0 counting as 0), L0 grows so that
    // the free length reaches the soil top, and the user is told (with Prompt). Returns whether L0
    // was corrected.
    bool PrepareSoilLayers(FreeLengthNotice notice = FreeLengthNotice::Prompt);
    // One synchronous request of operation 2001 after the correction. True when a reply was read into
    // the status; a request without reply leaves the status as it was.
    bool RunCalculation(FreeLengthNotice notice = FreeLengthNotice::Prompt);

    // The calculation book (continued 0: with its heading; input and result part as asked). A result
    // bag too short for what the book reads is printed as a failure naming what is missing.
    void WriteTextReport(CUnicodeTextFile* file, int continued, int withInput, int withResults) override;
    // What the result bag lacks for the book and the drawing (empty when complete, or when the
    // calculation failed or did not run).
    std::string CheckResults() const;
    // Whether the status holds a complete successful result.
    bool HasLength() const { return GetStatus() >= 1 && CheckResults().empty(); }

    // Runs the calculation, then draws the borehole as a column of layers with the pile, its load,
    // free and calculated length, the levels and the groundwater, into the control's layers "图框",
    // "土层", "桩基" and "文字". Without a complete result the pile shows "桩长待计算".
    void DrawPileSoilColumn(CPictal* control, FreeLengthNotice notice = FreeLengthNotice::Prompt);
    // The drawing's vertical scale (units per metre): 210 over the total thickness, at most 5; 5 for
    // a total of 0 or less.
    double DrawingScale() const;
    // The drawing's y of an elevation at the scale, with the fallback for one below the last layer.
    double DrawingLevelOf(double elevation, double fallback) const;

    // ---- the layer list ----
    // Sets the layer count to n: more layers copy the last one (default layers when the list is
    // empty), fewer drop the bottom ones. n below 1 or above kMaxLayers changes nothing.
    LayerCountChange SetLayerCount(int n);
    // The texts of grid columns 1 to 11 of a layer (thickness, kind, qk, [fa0], γ, permeability, k2,
    // frk in MPa, c1, c2, K); the kind is the name when that names the layer's nature, else the
    // nature's own text.
    static std::vector<std::string> LayerCells(const CSoil& layer);
    // Takes grid columns 1 to 11 into a layer: numbers by the text-to-number conversion (no number
    // gives 0; the view refuses such cells before), frk from MPa, permeable unless "不透水"; a kind
    // other than the one LayerCells shows sets the name and the nature index from it, the kind
    // shown keeps both; a number cell that still shows what LayerCells shows keeps the layer's
    // value whole.
    static void TakeLayerCells(CSoil& layer, const std::vector<std::string>& cells);
    // The soil-nature list (the first ten texts of list 38 of the 2004 series) and the permeability
    // list of the grid.
    static std::vector<std::string> NatureList();
    static const std::vector<std::string>& PermeabilityList();

    // ---- borehole text files ----
    // Writes the layers as a borehole file in code page 936, lines ending CR LF: a header line and
    // one line per layer, fields separated by a space (filter 1 and any other), a tab (2) or a comma
    // (3). A layer's kind is written as its name when the name names its nature, else as the
    // nature's own text. False (nothing written, the reason in *why) for a filter below 1 or a kind
    // text that the reader would split.
    bool ExportBoreholes(std::ostream& out, int filterIndex, std::string* why = nullptr) const;
    // Reads a borehole file (code page 936, or UTF-8) into the layer list, which starts empty: a
    // header line (12 fields, the first "序号") starts the list again; a line of 12 fields whose
    // numbers are numbers is a layer; every other non-blank line is skipped and described in
    // *problems with its line number and reason. Spaces, tabs and commas separate alike; LF and
    // CR LF end lines alike. False without reading for a filter below 2.
    bool ImportBoreholes(std::istream& in, int filterIndex, std::vector<std::string>* problems = nullptr);

    // Members in the order of the stream's description.
    int32_t m_nCalcMode = 0;   // CalcMode
    int32_t m_nMethod = 0;     // 0 "钻(挖)孔桩", 1 "沉桩"
    int32_t m_nLayerCount = 3; // the length of m_Layers
    int32_t m_nShape = 0;      // 0 circular, 1 rectangular
    double m_dNd = 7000;
    double m_dK = 1;
    double m_dD = 1.5;
    double m_dB = 1.5;
    double m_dDelta = 0;
    double m_dL0 = 0;
    double m_dM0 = 0.7;
    double m_dPileTop = 0;
    double m_dSoilTop = 0;
    double m_dGroundwater = -9999;
    int32_t m_nGroundwater = 0;  // 1 when a groundwater level is given
    double m_dDesignLength = -1; // -1 when none is given
    std::vector<CSoil> m_Layers;
    double m_dEnteredL0 = 0;     // L0 before the last correction

private:
    bool m_bLoadComplete = true;
};
