#pragma once
// Reading the max/min tables of a support's calculation book (on its own or copied into the whole
// bridge's book) row by row: the pile-top forces with their summary lines and the pile section
// forces. A book's tables hold no row whose maximum is below its minimum, and a summary line is the
// extremes of the table rows it stands under.
#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <limits>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include "platform/FormatC.h"

namespace supporttest {

// The numbers of a line cut at "│"; a cell without a number ("──", a label) is NaN.
inline std::vector<double> TableCells(const std::string& line)
{
    std::vector<double> cells;
    const std::string bar = "│";
    size_t from = 0;
    while (true) {
        const size_t to = line.find(bar, from);
        const std::string cell = line.substr(from, to == std::string::npos ? std::string::npos : to - from);
        char* end = nullptr;
        const double v = std::strtod(cell.c_str(), &end);
        const bool number = end != cell.c_str() && cell.find("──") == std::string::npos;
        cells.push_back(number ? v : std::numeric_limits<double>::quiet_NaN());
        if (to == std::string::npos)
            return cells;
        from = to + bar.size();
    }
}

// The lines of `text` from each `begin` up to the first of `ends` after it, one list per part.
inline std::vector<std::vector<std::string>> BookParts(const std::string& text, const std::string& begin,
    const std::vector<std::string>& ends)
{
    std::vector<std::vector<std::string>> parts;
    for (size_t at = text.find(begin); at != std::string::npos; at = text.find(begin, at + begin.size())) {
        size_t end = std::string::npos;
        for (const std::string& e : ends)
            end = std::min(end, text.find(e, at + begin.size()));
        std::istringstream in(text.substr(at, end == std::string::npos ? std::string::npos : end - at));
        std::vector<std::string> lines;
        for (std::string line; std::getline(in, line);) {
            if (!line.empty() && line.back() == '\r')
                line.pop_back();
            lines.push_back(line);
        }
        parts.push_back(lines);
    }
    return parts;
}

// The summary lines of a pile-top part by their label (without its blanks): largest, smallest.
struct TSummaryValues {
    double largest, smallest;
};

// What reading the tables found.
struct TBookTables {
    int pileTopParts = 0;   // pile-top parts read
    int rows = 0;           // max/min pairs of table rows compared
    std::vector<std::map<std::string, TSummaryValues>> summaries;  // per pile-top part
    std::vector<std::string> faults;
};

// The label of a summary line, its blanks taken away.
inline std::string SummaryLabel(const std::string& line)
{
    std::string label = line.substr(0, line.find("│"));
    label.erase(std::remove(label.begin(), label.end(), ' '), label.end());
    return label;
}

// Reads every pile-top part ("1)桩顶力计算：") and pile section part ("2)桩身截面配筋计算：") of a book.
// The Algerian table's rows are (number, four Max/Min pairs), the 2004 grid's rows (number, the
// piles, MAX, MIN); a pile section row is (number, N, second value, third, N, second value, third)
// with N at its maximum and at its minimum.
inline TBookTables ReadBookTables(const std::string& book)
{
    TBookTables t;
    const double inf = std::numeric_limits<double>::infinity();
    // The Algerian summary lines and the pair of columns each stands for.
    const std::map<std::string, int> algerian = {
        {"ELUFondamental", 0}, {"ELUAccidentel", 1}, {"ELSRare", 2}, {"ELSQuasiPermanent", 3}};
    for (const std::vector<std::string>& part : BookParts(book, "1)桩顶力计算：", {"2)桩身截面配筋计算："})) {
        ++t.pileTopParts;
        std::vector<double> largest(5, -inf), smallest(5, inf);  // four Algerian pairs, the grid
        std::map<std::string, TSummaryValues> summary;
        const bool limitStates = std::any_of(part.begin(), part.end(),
            [](const std::string& line) { return line.rfind("荷载│    ELU Fondamental", 0) == 0; });
        for (const std::string& line : part) {
            const std::vector<double> cells = TableCells(line);
            if (cells.size() == 3 && std::isnan(cells[0]) && !std::isnan(cells[1]) && !std::isnan(cells[2])) {
                summary[SummaryLabel(line)] = {cells[1], cells[2]};
                continue;
            }
            if (cells.size() < 3 || std::isnan(cells[0]))
                continue;
            const size_t n = cells.size();
            std::vector<std::pair<size_t, int>> pairs;  // first cell of a Max/Min pair, its column pair
            if (limitStates) {
                if (n != 9)
                    t.faults.push_back("a row of the limit states without its eight cells: " + line);
                for (int p = 0; p < 4 && 2 + 2 * p < static_cast<int>(n); ++p)
                    pairs.push_back({static_cast<size_t>(1 + 2 * p), p});
            } else {
                pairs.push_back({n - 2, 4});
                for (size_t i = 1; i + 2 < n; ++i)
                    if (cells[i] > cells[n - 2] || cells[i] < cells[n - 1])
                        t.faults.push_back("a pile outside its row's MAX and MIN: " + line);
            }
            for (const auto& [at, p] : pairs) {
                const double max = cells[at], min = cells[at + 1];
                if (std::isnan(max) || std::isnan(min))
                    continue;
                ++t.rows;
                if (max < min)
                    t.faults.push_back("Max below Min: " + line);
                largest[static_cast<size_t>(p)] = std::max(largest[static_cast<size_t>(p)], max);
                smallest[static_cast<size_t>(p)] = std::min(smallest[static_cast<size_t>(p)], min);
            }
        }
        for (const auto& [label, v] : summary) {
            const auto a = algerian.find(label);
            int p = a != algerian.end() ? a->second : -1;
            if (p < 0 && label.size() > 6 && label.compare(label.size() - 6, 6, "组合") == 0)
                p = 4;  // "%s组合" of the 2004 grid
            if (p < 0)
                continue;  // a line no table stands over (the Chinese combinations)
            if (v.largest != largest[static_cast<size_t>(p)] || v.smallest != smallest[static_cast<size_t>(p)])
                t.faults.push_back(FormatC("summary %s %.2f / %.2f, its table %.2f / %.2f", label.c_str(), v.largest,
                    v.smallest, largest[static_cast<size_t>(p)], smallest[static_cast<size_t>(p)]));
        }
        t.summaries.push_back(summary);
    }
    for (const std::vector<std::string>& part :
        BookParts(book, "2)桩身截面配筋计算：", {"3)承台计算：", "本桥墩结果汇总", "本桥台结果汇总", "1)桩顶力计算："})) {
        for (const std::string& line : part) {
            const std::vector<double> cells = TableCells(line);
            if (cells.size() != 7 || std::isnan(cells[0]))
                continue;
            ++t.rows;
            if (cells[1] < cells[4])
                t.faults.push_back("N at its maximum below N at its minimum: " + line);
        }
    }
    return t;
}

// The faults, one a line, for a test's message.
inline std::string Faults(const TBookTables& t)
{
    std::string text;
    for (const std::string& f : t.faults)
        text += f + "\n";
    return text;
}

}  // namespace supporttest
