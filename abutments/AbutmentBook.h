#pragma once
// The result part of an abutment's calculation book as the three abutments share it: the sections
// and sign conventions, the single-load and combination tables by section, the body reinforcement,
// the foundation (pile-top forces, pile reinforcement, pile-cap checks) and the closing summary.
//
// Every result is read through supportbook::At, which throws supportbook::CShortResult for a
// position the reply does not hold; a book run without a file (file null) checks a reply completely
// before any book is written. The 2013 series (design code 2) follows the 2004 layout.
#include <string>
#include <vector>

#include "model/GeneralAPData.h"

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

    // "1>计算内容说明": the checked sections (status strings 0 .. sections - 1), the signs, the
    // combination counts.
    void Introduction(int sections);
    // "2>计算结果" and "<1>截面单项荷载计算": per section the envelope table of every load case but the
    // last seven; the section `singleSection` (-1 none) as one force table of every load case.
    void LoadCases(int sections, int singleSection);
    // "<2>截面荷载组合计算": per kind and section the combination envelopes (singleSection: the maxima).
    void Combinations(int sections, int singleSection);
    // "<3>台身截面配筋计算": body sections 0 and 1, their reinforcement in result records
    // firstRecord and firstRecord + 1.
    void BodyReinforcement(int firstRecord, const TMaterial& material);
    // "<4>基础计算": a spread footing's sentence, or the piles and, for the 2004 layout, the pile cap.
    void Foundation(const TAbutmentFoundationRecords& records);
    // "本桥墩结果汇总" with the entries collected on the way.
    void Summary();

    std::vector<TAbutmentSummaryItem> summary;

private:
    std::string ComboName(int kind) const;
    std::string LoadName(int id) const;
    std::string SectionName(int s) const;
    const std::vector<double>& D(int record) const;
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
