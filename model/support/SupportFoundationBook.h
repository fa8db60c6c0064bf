#pragma once
// The foundation part of the pier books ("<4>基础计算"): pile-top forces, the pile section's
// reinforcement and stirrups, and the pile-cap checks, read from the support's result records at
// fixed positions through supportbook::At (a position the reply does not hold throws CShortResult).
// Every pier writes it with this writer; the records it reads and a few details of the layout are
// the pier's (TFoundationBookLayout).
#include <string>
#include <vector>

#include "model/support/SupportBook.h"

class CGeneralAPData;
class CGeneralCodeContent;

namespace supportbook {

// A label and its governing value, printed in the summary at the end of a book.
struct TSummaryItem {
    std::string name;
    double value;
};

// Where the foundation part reads and how it writes. Records 1 to 4 (pile-top forces and their
// extremes, pile section forces) are the same for every pier.
struct TFoundationBookLayout {
    int pileBarsRecord = 6;     // pile reinforcement areas
    int stirrupRecord = 8;      // pile stirrup spacing (design code 1)
    int capRecord = 9;          // the packed pile-cap results
    int pileShape = 1;          // the pile's section shape in the first section array
    bool leadingBreaks = true;  // "\r\n" before the opening line "    本桥墩采用..."
    bool stirrupsInCm = false;  // design code 1: the stirrup spacing column times 100
    bool capHeading = false;    // "<5>承台计算" before the cap part of a pile cap, for every design code
};

class CFoundationBookWriter {
public:
    // file null: the reads are made and nothing is written (the results check).
    CFoundationBookWriter(const CGeneralAPData& support, CUnicodeTextFile* file, int code,
        const CGeneralCodeContent* codeContent, const TFoundationBookLayout& layout, std::vector<TSummaryItem>& summary);

    // "<4>基础计算": a spread footing gets its line only; piles their forces and section; a pile cap
    // (design code 0) its checks, or "本桥墩采用的承台不需要验算。" when the cap result holds no cap
    // (a count of 0 or less).
    void WriteFoundation();

private:
    const CResult& R(int n) const;
    const std::vector<double>& D(int n) const { return R(n).doubles; }
    std::string ComboName(int g) const;

    void PileTopForces();
    void PileReinforcement();
    void PileCap();
    void PileForceTable(const std::string& comboName, int firstRow, int maxOffset, int minOffset);
    void PileBarTable(const std::string& comboName, bool stirrups, int rows,
        const std::vector<double>& left1, const std::vector<double>& left2, const std::vector<double>& left3,
        const std::vector<double>& right1, const std::vector<double>& right2, const std::vector<double>& right3);

    const CGeneralAPData& p;
    CUnicodeTextFile* file;
    int code;
    const CGeneralCodeContent* cc;
    TFoundationBookLayout m_layout;
    std::vector<TSummaryItem>& summary;
};

// The summary that ends a pier book: a rule, "本桥墩结果汇总", one line per item, a rule.
void WriteSummary(CUnicodeTextFile* file, const std::vector<TSummaryItem>& summary);

}  // namespace supportbook
