#include "model/support/SupportBook.h"

#include "model/util/Text.h"

namespace supportbook {

std::string ComboDescription(const std::string& text)
{
    std::string s = text;
    for (char& c : s)
        if (c == ' ')
            c = '+';
    std::string out;
    for (size_t i = 0; i < s.size(); ++i) {
        if (s[i] == '+' && i + 1 < s.size() && s[i + 1] == '-')
            continue;
        out += s[i];
    }
    return out;
}

std::string ShortName(const std::string& name) { return CutToWidth(name, 6); }

bool UnpackResults(const CResult& packed, std::vector<CResult>& results)
{
    results.clear();
    const std::vector<int32_t>& in = packed.ints;
    if (in.size() < 3)
        return false;
    const long long K = in[0], nd = in[1], ni = in[2];
    if (K < 0 || nd < 0 || ni < 0)
        return false;
    if (static_cast<long long>(in.size()) < 3 + K * ni || static_cast<long long>(packed.doubles.size()) < K * nd)
        return false;
    results.resize(static_cast<size_t>(K));
    for (long long b = 0; b < K; ++b) {
        CResult& r = results[static_cast<size_t>(b)];
        r.SetSizes(static_cast<int>(nd), static_cast<int>(ni), 0);
        for (long long i = 0; i < ni; ++i)
            r.ints[static_cast<size_t>(i)] = in[static_cast<size_t>(3 + b * ni + i)];
        for (long long i = 0; i < nd; ++i)
            r.doubles[static_cast<size_t>(i)] = packed.doubles[static_cast<size_t>(b * nd + i)];
    }
    return true;
}

}  // namespace supportbook
