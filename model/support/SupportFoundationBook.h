#pragma once
// The foundation part of the pier books ("<4>基础计算": pile-top forces, pile reinforcement and
// stirrups, the pile-cap checks) and the summary that closes every pier book. The column pier and
// the thin-walled hollow pier print the same tables from different result records; what differs is
// a TFoundationBookLayout.
//
// The writer reads the support's results at fixed positions through supportbook::At, which throws
// CShortResult for a position the reply does not hold; run without a file it only checks.
#include <string>
#include <vector>

#include "model/support/SupportBook.h"

class CGeneralAPData;
class CGeneralCodeContent;
class CUnicodeTextFile;

namespace supportbook {

// One line of the book's closing summary.
struct TSummaryItem {
    std::string name;
    double value;
};
using TSummary = std::vector<TSummaryItem>;

// "\r\n=====...", "本桥墩结果汇总" and one "[%3d]%s  : %.2f" line per item, numbered from 0.
void WriteSummary(CUnicodeTextFile* file, const TSummary& summary);

// "<2>荷载符号的规定：" with its five lines, then "<3>组合说明：" with the combination counts of the
// design code's rules (those of 0 for the 2013 series, 2, and of 1; other codes print no counts).
void WriteSignsAndCombinationCounts(CUnicodeTextFile* file, int code);

// The foundation's part of a pier book's input: "──基础信息──", the foundation block, the piles and
// the soil, and the note when the stiffness counts the foundation as rigid because its pile-group
// analysis fails.
void WritePierFoundationInput(const CGeneralAPData& pier, std::string& text, CUnicodeTextFile* file);

// Where a pier's foundation results are and how its book prints them.
struct TFoundationBookLayout {
    int pileBarsRecord = 6;      // result record of the pile reinforcement areas
    int stirrupRecord = 8;       // result record of the pile stirrup spacing (design code 1)
    int pileCapRecord = 9;       // result record of the packed pile-cap results
    int pileShape = 1;           // the pile's section in the first section array
    bool leadingBreak = true;    // a line break before "本桥墩采用扩大基础。" / "本桥墩采用桩基础。"
    double stirrupScale = 1.0;   // factor of the printed stirrup spacing (design code 1)
    bool capHeading = false;     // "<5>承台计算" before the pile-cap part (every design code)
};

// The column pier's layout.
inline constexpr TFoundationBookLayout kColumnPierFoundation{};

class CFoundationBookWriter {
public:
    // `content` is the design-code object of `code` (may be null: names are then empty); the part
    // follows the rules of `code` (the 2013 series, 2, those of the 2004 series, 0).
    CFoundationBookWriter(const CGeneralAPData& support, CUnicodeTextFile* file, int code,
        const CGeneralCodeContent* content, const TFoundationBookLayout& layout, TSummary& summary);

    // "<4>基础计算": a spread footing in one line; piles with their top forces and reinforcement; a
    // pile cap with its checks (design code 0). A packed cap result whose count K is 0 or below
    // (-2: the service found nothing to check) prints "本桥墩采用的承台不需要验算。".
    void WriteFoundation();

private:
    const CResult& R(int n) const;
    const std::vector<double>& D(int n) const { return R(n).doubles; }
    std::string ComboName(int g) const;
    void PileTopForces();
    void PileReinforcement();
    void PileCap();
    void PileForceTable(const std::string& comboName, int firstRow, int maxOffset, int minOffset);
    void PileBarTable(const std::string& comboName, bool stirrups, int rows, const std::vector<double>& left1,
        const std::vector<double>& left2, const std::vector<double>& left3, const std::vector<double>& right1,
        const std::vector<double>& right2, const std::vector<double>& right3);

    const CGeneralAPData& p;
    CUnicodeTextFile* file;
    int code;
    const CGeneralCodeContent* cc;
    TFoundationBookLayout layout;
    TSummary& summary;
};

}  // namespace supportbook
