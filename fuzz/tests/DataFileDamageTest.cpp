// Every data file type answers each class of damage the same way. The damaged files are made from
// each type's own default file: what no save writes is refused with the framework's message and
// leaves the object as it was; a file that ends where a record would begin, or goes on after its
// last record, loads with the older-file warning and keeps every record it holds.
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "abutments/PLLabutment.h"
#include "abutments/RIBabutment.h"
#include "abutments/RTWabutment.h"
#include "bridge/ENTbridge.h"
#include "piers/HLWpier.h"
#include "piers/MURpier.h"
#include "piers/PLLpier.h"
#include "testsupport/SupportTestSupport.h"
#include "tools/Tpilelength.h"
#include "tools/Tpiles.h"
#include "tools/Tpilescap.h"
#include "tools/Trccalc.h"

namespace {

using Bytes = std::vector<uint8_t>;
using supporttest::CPromptRecorder;

struct TFileType {
    const char* extension;
    std::function<std::unique_ptr<CGeneralData>()> make;
    // The bytes after which the file could end at a record boundary; 0 when the type has no such
    // place (the pile length's value record counts its layers; the bridge's type table counts its
    // supports, so neither ends early without being cut).
    size_t (*firstRecord)(CGeneralData&);
};

Bytes Save(CGeneralData& data)
{
    CMemFile mem;
    {
        CArchive ar(mem, CArchive::store);
        data.Serialize(ar);
    }
    return mem.Data();
}

size_t ProjectRecord(CGeneralData& data)
{
    CMemFile mem;
    {
        CArchive ar(mem, CArchive::store);
        ar << data.m_ProjectInfo;
    }
    return mem.Data().size();
}

size_t NoBoundary(CGeneralData&) { return 0; }

template <class T>
std::unique_ptr<CGeneralData> Make()
{
    auto data = std::make_unique<T>();
    data->m_ProjectInfo.m_tCreated = CTime(1700000000);
    data->m_ProjectInfo.m_tModified = CTime(1700000000);
    return data;
}

const TFileType kTypes[] = {
    {"prp", Make<CPLLpier>, ProjectRecord},
    {"mrp", Make<CMURpier>, ProjectRecord},
    {"hrp", Make<CHLWpier>, ProjectRecord},
    {"rba", Make<CRIBabutment>, ProjectRecord},
    {"pla", Make<CPLLabutment>, ProjectRecord},
    {"rwa", Make<CRTWabutment>, ProjectRecord},
    {"brg", Make<CENTbridge>, NoBoundary},
    {"cap", Make<CTpilescap>, ProjectRecord},
    {"pgf", Make<CTpiles>, ProjectRecord},
    {"rcc", Make<CTrccalc>, ProjectRecord},
    {"pln", Make<CTpilelength>, NoBoundary},
};

// The first double of the file that holds a value a page would show (not zero, a few decimals):
// where a NaN goes. The message of the refusal proves that it was a number.
size_t FirstValue(const Bytes& file, size_t from)
{
    for (size_t at = from; at + 8 <= file.size(); ++at) {
        double v = 0;
        std::memcpy(&v, file.data() + at, 8);
        if (std::isfinite(v) && std::fabs(v) >= 0.01 && std::fabs(v) <= 1e6 && v * 100 == std::round(v * 100))
            return at;
    }
    return file.size();
}

Bytes RandomBytes(size_t n)
{
    Bytes b(n);
    for (size_t i = 0; i < n; ++i)
        b[i] = static_cast<uint8_t>((i * 2654435761u + 97u) >> 11);
    return b;
}

enum class TAnswer { Refused, Warned };

struct TDamage {
    const char* name;
    std::function<Bytes(const Bytes& file, size_t firstRecord)> make;
    TAnswer answer;
    const char* message;  // part of the message the answer shows
};

const TDamage kDamages[] = {
    {"empty file", [](const Bytes&, size_t) { return Bytes(); }, TAnswer::Refused, ""},
    {"600 random bytes", [](const Bytes&, size_t) { return RandomBytes(600); }, TAnswer::Refused, ""},
    {"32 bytes that hold no project record", [](const Bytes&, size_t) { return Bytes(32, ' '); }, TAnswer::Refused,
        ""},
    {"cut inside the first record", [](const Bytes& f, size_t) { return Bytes(f.begin(), f.begin() + 20); },
        TAnswer::Refused, ""},
    {"cut inside the last record", [](const Bytes& f, size_t) { return Bytes(f.begin(), f.end() - 1); },
        TAnswer::Refused, ""},
    {"a number that is not finite",
        [](const Bytes& f, size_t) {
            Bytes b = f;
            const size_t at = FirstValue(f, 12);
            const uint8_t nan[8] = {0, 0, 0, 0, 0, 0, 0xF8, 0x7F};
            if (at < b.size())
                std::copy(nan, nan + 8, b.begin() + static_cast<long>(at));
            return b;
        },
        TAnswer::Refused, "不是有限数的数值"},
    {"64 bytes inserted at the middle",
        [](const Bytes& f, size_t) {
            Bytes b = f;
            b.insert(b.begin() + static_cast<long>(f.size() / 2), 64, 0xFF);
            return b;
        },
        TAnswer::Refused, ""},
    {"one byte after the last record",
        [](const Bytes& f, size_t) {
            Bytes b = f;
            b.push_back(0);
            return b;
        },
        TAnswer::Warned, "老版本的数据文件"},
    {"64 bytes after the last record",
        [](const Bytes& f, size_t) {
            Bytes b = f;
            b.insert(b.end(), 64, 0x5A);
            return b;
        },
        TAnswer::Warned, "老版本的数据文件"},
    {"an empty value record after the last record",
        [](const Bytes& f, size_t) {
            Bytes b = f;
            b.insert(b.end(), 12, 0);
            return b;
        },
        TAnswer::Warned, "老版本的数据文件"},
};

class DataFileDamageTest : public ::testing::Test {
protected:
    void SetUp() override { supporttest::PrepareCodes(); }
    testsupport::TempDir m_dir;
};

TEST_F(DataFileDamageTest, EveryTypeAnswersEachClassOfDamageTheSameWay)
{
    for (const TFileType& type : kTypes) {
        const std::unique_ptr<CGeneralData> model = type.make();
        const Bytes file = Save(*model);
        const size_t first = type.firstRecord(*model);
        for (const TDamage& damage : kDamages) {
            SCOPED_TRACE(std::string(type.extension) + ": " + damage.name);
            const std::string path = m_dir.File(std::string("bad.") + type.extension);
            testsupport::WriteFileBytes(path, damage.make(file, first));

            // What the user has open: not the defaults, so that defaults put in its place show.
            const std::unique_ptr<CGeneralData> open = type.make();
            open->m_ProjectInfo.m_strName = "在用的项目";
            if (auto* pile = dynamic_cast<CTpilelength*>(open.get()))
                pile->SetLayerCount(5);
            const Bytes before = Save(*open);
            CPromptRecorder prompts;
            const bool loaded = open->LoadFromFile(path);

            ASSERT_EQ(prompts.texts.size(), 1u);
            EXPECT_NE(prompts.texts[0].find(damage.message), std::string::npos) << prompts.texts[0];
            if (damage.answer == TAnswer::Refused) {
                EXPECT_FALSE(loaded);
                EXPECT_EQ(prompts.texts[0].find("老版本"), std::string::npos) << prompts.texts[0];
                EXPECT_EQ(prompts.flags[0] & 0xF0u, static_cast<unsigned>(MB_ICONERROR));
                EXPECT_EQ(Save(*open), before);
            } else {
                EXPECT_TRUE(loaded);
                EXPECT_EQ(prompts.flags[0] & 0xF0u, static_cast<unsigned>(MB_ICONWARNING));
                EXPECT_EQ(Save(*open), file);  // every record kept, nothing taken from the bytes after them
            }
        }
    }
}

// A file that ends where its second record would begin is an older layout: the warning, the first
// record read, every other record as the object held it.
TEST_F(DataFileDamageTest, AFileThatEndsAtARecordBoundaryKeepsWhatItHolds)
{
    for (const TFileType& type : kTypes) {
        const std::unique_ptr<CGeneralData> model = type.make();
        model->m_ProjectInfo.m_strName = "文件里的项目";
        const size_t first = type.firstRecord(*model);
        if (first == 0)
            continue;
        SCOPED_TRACE(type.extension);
        const Bytes file = Save(*model);
        const std::string path = m_dir.File(std::string("old.") + type.extension);
        testsupport::WriteFileBytes(path, Bytes(file.begin(), file.begin() + static_cast<long>(first)));

        const std::unique_ptr<CGeneralData> open = type.make();
        open->m_ProjectInfo.m_strName = "在用的项目";
        const Bytes before = Save(*open);
        const size_t firstBefore = type.firstRecord(*open);
        CPromptRecorder prompts;
        const bool loaded = open->LoadFromFile(path);
        ASSERT_EQ(prompts.texts.size(), 1u);
        ASSERT_TRUE(loaded) << prompts.texts[0];
        EXPECT_NE(prompts.texts[0].find("老版本的数据文件"), std::string::npos) << prompts.texts[0];
        EXPECT_EQ(open->m_ProjectInfo.m_strName, "文件里的项目");
        const Bytes after = Save(*open);
        EXPECT_EQ(Bytes(after.begin() + static_cast<long>(first), after.end()),
            Bytes(before.begin() + static_cast<long>(firstBefore), before.end()));
    }
}

// The worker builds its object from the file: a file that does not load is refused with the
// framework's message, no book is written, and both notices still come.
TEST_F(DataFileDamageTest, TheWorkerRefusesAFileThatDoesNotLoad)
{
    const struct {
        const char* extension;
        std::unique_ptr<CGeneralData> (*make)();
        int (*worker)(const TSupportCalcRequest&, ISupportCalcNotifier&);
    } supports[] = {
        {"rba", Make<CRIBabutment>, CRIBabutmentCalcThread},
        {"pla", Make<CPLLabutment>, CPLLabutmentCalcThread},
        {"rwa", Make<CRTWabutment>, CRTWabutmentCalcThread},
        {"prp", Make<CPLLpier>, CPLLpierCalcThread},
        {"mrp", Make<CMURpier>, CMURpierCalcThread},
        {"hrp", Make<CHLWpier>, CHLWpierCalcThread},
    };
    for (const auto& s : supports) {
        SCOPED_TRACE(s.extension);
        Bytes file = Save(*s.make());
        file.resize(file.size() - 1);
        const std::string path = m_dir.File(std::string("cut.") + s.extension);
        testsupport::WriteFileBytes(path, file);
        CPromptRecorder prompts;
        supporttest::CNotifierRecorder notices;
        EXPECT_EQ(s.worker(supporttest::Request(path, m_dir.File("cut_结果")), notices), SUPPORT_CALC_NO_DATA);
        EXPECT_EQ(notices.events, "SD");
        ASSERT_EQ(prompts.texts.size(), 1u);
        EXPECT_EQ(prompts.texts[0].find("老版本"), std::string::npos) << prompts.texts[0];
        EXPECT_FALSE(std::filesystem::exists(m_dir.File("cut_结果.txt")));
    }
}

}  // namespace
