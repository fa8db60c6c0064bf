#pragma once
// Damaged copies of a data file, made from the file's own bytes, for the tests that open them: the
// classes of damage that no save writes (every data file type refuses them), and the copies that go
// on after the last record (every type loads them with the older-file warning).
#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <string>
#include <vector>

namespace testsupport {

struct TDamagedCopy {
    std::string name;
    std::vector<uint8_t> bytes;
    // Part of the message that opening the copy shows (empty: any).
    std::string message;
};

// The first double of the file, from `from` on, that holds a value a page would show (not zero, at
// most two decimals): where a test puts a NaN. The message of the refusal shows that it hit a number.
inline size_t FirstShownValue(const std::vector<uint8_t>& file, size_t from)
{
    for (size_t at = from; at + 8 <= file.size(); ++at) {
        double v = 0;
        std::memcpy(&v, file.data() + at, 8);
        if (std::isfinite(v) && std::fabs(v) >= 0.01 && std::fabs(v) <= 1e6 && v * 100 == std::round(v * 100))
            return at;
    }
    return file.size();
}

inline std::vector<uint8_t> PseudoRandomBytes(size_t n)
{
    std::vector<uint8_t> b(n);
    for (size_t i = 0; i < n; ++i)
        b[i] = static_cast<uint8_t>((i * 2654435761u + 97u) >> 11);
    return b;
}

// Copies that every reader refuses: an empty file, random bytes, 32 bytes that hold no first
// record, the file cut inside its first and its last record, a NaN in place of its first shown
// value, a design code outside 0 to 2 (in the files that open with the project record), and 64 bytes 0xFF inserted at its middle.
inline std::vector<TDamagedCopy> RefusedCopies(const std::vector<uint8_t>& file)
{
    std::vector<TDamagedCopy> copies;
    copies.push_back({"empty file", {}, ""});
    copies.push_back({"600 random bytes", PseudoRandomBytes(600), ""});
    copies.push_back({"32 bytes that hold no first record", std::vector<uint8_t>(32, ' '), ""});
    copies.push_back({"cut inside the first record", {file.begin(), file.begin() + std::min<long>(20, long(file.size()))}, ""});
    copies.push_back({"cut inside the last record", {file.begin(), file.end() - (file.empty() ? 0 : 1)}, ""});
    std::vector<uint8_t> nan = file;
    const size_t at = FirstShownValue(file, 12);
    const uint8_t bits[8] = {0, 0, 0, 0, 0, 0, 0xF8, 0x7F};
    if (at < nan.size())
        std::copy(bits, bits + 8, nan.begin() + static_cast<long>(at));
    copies.push_back({"a number that is not finite", nan, "不是有限数的数值"});
    // Design code 5, which no program writes, in a file that opens with the project record: three
    // int32 counts (no doubles, its ints, three texts), then its ints, of which the design code is the
    // third.
    int32_t counts[3] = {-1, -1, -1};
    constexpr size_t kDesignCodeAt = 3 * 4 + 2 * 4;
    if (file.size() >= kDesignCodeAt + 4)
        std::memcpy(counts, file.data(), sizeof counts);
    if (counts[0] == 0 && counts[1] >= 3 && counts[2] == 3) {
        std::vector<uint8_t> code = file;
        const uint8_t five[4] = {5, 0, 0, 0};
        std::copy(five, five + 4, code.begin() + static_cast<long>(kDesignCodeAt));
        copies.push_back({"design code 5", code, "的格式不正确：其中的计算规范代码5超出了0至2的范围。"});
    }
    std::vector<uint8_t> inserted = file;
    inserted.insert(inserted.begin() + static_cast<long>(file.size() / 2), 64, 0xFF);
    copies.push_back({"64 bytes inserted at the middle", inserted, ""});
    return copies;
}

// Copies that go on after the last record: one byte, 64 bytes, and an empty value record.
inline std::vector<TDamagedCopy> LongerCopies(const std::vector<uint8_t>& file)
{
    const auto longer = [&file](std::vector<uint8_t> tail) {
        std::vector<uint8_t> b = file;
        b.insert(b.end(), tail.begin(), tail.end());
        return b;
    };
    return {{"one byte after the last record", longer({0}), "老版本的数据文件"},
        {"64 bytes after the last record", longer(std::vector<uint8_t>(64, 0x5A)), "老版本的数据文件"},
        {"an empty value record after the last record", longer(std::vector<uint8_t>(12, 0)), "老版本的数据文件"}};
}

}  // namespace testsupport
