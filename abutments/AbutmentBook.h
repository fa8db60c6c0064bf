#pragma once
// The result part of an abutment's calculation book as the three abutments share it: the sections
// and sign conventions, the single-load and combination tables by section, the body reinforcement,
// the foundation (pile-top forces, pile reinforcement, pile-cap checks) and the closing summary.
//
// Every result is read through supportbook::At, which throws supportbook::CShortResult for a
// position the reply does not hold; a book run without a file (file null) checks a reply completely
// before any book is written. The 2013 series (design code 2) follows the 2004 layout.
#include <functional>
#include <string>
#include <vector>

#include "abutments/AccessoryRecords.h"
#include "model/GeneralAPData.h"
#include "model/records/FoundationBlock.h"
#include "model/records/Soil.h"

class CGeneralCodeContent;
class CUnicodeTextFile;
struct TMaterial;

struct TAbutmentSummaryItem {
    std::string name;
    double value;
};

// The result records that the foundation part reads (the column and wall abutments number them
// otherwise) and whether its values enter the closing summary.
struct TAbutmentFoundationRecords {
    int pileTopForces = 1;
    int pileTopSummary = 2;
    int pileForces = 3;
    int pileShears = 4;
    int pileBars = 7;
    int pileStirrups = 10;
    int pileCap = 11;
    int pileSection = 2;  // element of the first section array
    bool collectSummary = true;
};

class CAbutmentBook {
public:
    CAbutmentBook(const CGeneralAPData& data, CUnicodeTextFile* file);

    // The design code whose layout is printed: 1 the Algerian rules, else the 2004 series.
    int Layout() const { return m_code == 1 ? 1 : 0; }

    // "1>计算内容说明": the checked sections (status strings firstSection .. sections - 1), the signs,
    // the combination counts of the layout.
    void Introduction(int sections, int firstSection = 0);
    // "2>计算结果" and "<1>截面单项荷载计算": per section the envelope table of every load case but the
    // last seven; the section `singleSection` (-1 none) as one force table of every load case.
    void LoadCases(int sections, int singleSection);
    // "<2>截面荷载组合计算": per kind and section the combination envelopes (singleSection: the maxima).
    void Combinations(int sections, int singleSection);
    // The column abutment's layout of the same tables: "2>计算结果" with one force table per section
    // (firstSection .. sections - 1) over every load case but the last seven, and the combinations in
    // the five-column form only.
    void SectionForces(int firstSection, int sections);
    void SectionCombinations(int firstSection, int sections);
    // "<3>台身截面配筋计算" of a row of round columns: section 0's shape and one area per side from
    // result record `record` (the 2004 layout: kinds 0 and 3, then 1 and 2; the Algerian rules: the
    // empty table heads only).
    void ColumnReinforcement(int record, const TMaterial& material);
    // The pile-top forces and the pile reinforcement ("1)桩顶力计算：", "2)桩身截面配筋计算："), without a
    // heading and without the pile cap.
    void Piles(const TAbutmentFoundationRecords& records);
    // "<3>台身截面配筋计算": body sections 0 and 1, their reinforcement in result records
    // firstRecord and firstRecord + 1.
    void BodyReinforcement(int firstRecord, const TMaterial& material);
    // "<4>基础计算": a spread footing's sentence, or the piles and, for the 2004 layout, the pile cap.
    void Foundation(const TAbutmentFoundationRecords& records);
    // "本桥台结果汇总" with the entries collected on the way.
    void Summary();
    // The pile-cap checks alone ("3)承台计算：" to "(4)抗冲切验算").
    void PileCapChecks(const TAbutmentFoundationRecords& records) { PileCap(records); }

    // The project design code's combination-kind and load-case names, the first 6 bytes of the
    // section name s and the doubles of a result record; each checked.
    std::string ComboName(int kind) const;
    std::string LoadName(int id) const;
    std::string SectionName(int s) const;
    const std::vector<double>& D(int record) const;

    std::vector<TAbutmentSummaryItem> summary;

private:
    void PileGrid(int kind, int maxRecord);
    void PileTopForces(const TAbutmentFoundationRecords& r);
    void PileReinforcement(const TAbutmentFoundationRecords& r);
    void PileCap(const TAbutmentFoundationRecords& r);
    void Collect(const std::string& name, double value, bool collect);

    const CGeneralAPData& p;
    CUnicodeTextFile* file;
    int m_code = 0;
    const CGeneralCodeContent* cc = nullptr;
};

// What an abutment's input echo ("[桥台计算信息]") prints besides the support part.
struct TAbutmentInput {
    const char* typeName = "";
    const CSoil* backfill = nullptr;
    const TFoundationBlock* capBeam = nullptr;
    const TWingWall* wingWalls = nullptr;
    const TBackWall* backWall = nullptr;
    const TApproachSlab* slab = nullptr;
    const TConeSlope* cone = nullptr;
    const TStopperBlock* stoppers = nullptr;
    int coneMode = 0;                  // the cone's reference surface (ABUTMENT_TEXT_...)
    std::function<void(std::string&, CUnicodeTextFile*)> body;  // the ribs' or the columns' text
    bool foundationBlock = true;       // the foundation block's text under "──基础信息──"
    double leverArm = 0;               // of the pile analysis whose failure the book notes
};

// The log line, the heading and project information (unless noHeader) and the input echo (when
// withInput and the output form prints it): superstructure, backfill, seismic record, the abutment's
// body with its accessories, the foundation. The ear walls and the cap beam take the
// superstructure's skew.
void WriteAbutmentInput(const CGeneralAPData& a, const TAbutmentInput& in, CUnicodeTextFile* file, int noHeader,
    int withInput);
