// Every data file type answers each class of damage the same way. The damaged files are made from
// each type's own default file (testsupport/DamagedFiles.h): what no save writes is refused with
// the framework's message and leaves the object as it was; a file that ends where a record would
// begin, or goes on after its last record, loads with the older-file warning and keeps every record
// it holds.
#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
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
#include "testsupport/DamagedFiles.h"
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
        std::vector<testsupport::TDamagedCopy> copies = testsupport::RefusedCopies(file);
        const size_t refused = copies.size();
        for (testsupport::TDamagedCopy& longer : testsupport::LongerCopies(file))
            copies.push_back(std::move(longer));
        for (size_t k = 0; k < copies.size(); ++k) {
            const testsupport::TDamagedCopy& damage = copies[k];
            SCOPED_TRACE(std::string(type.extension) + ": " + damage.name);
            const std::string path = m_dir.File(std::string("bad.") + type.extension);
            testsupport::WriteFileBytes(path, damage.bytes);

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
            // In the program's language only, beside the file's name (a reader's own words about where
            // it stopped go to the diagnostic log).
            std::string words = prompts.texts[0];
            if (const size_t at = words.find(path); at != std::string::npos)
                words.erase(at, path.size());
            EXPECT_TRUE(std::none_of(words.begin(), words.end(), [](char c) { return std::isalpha(static_cast<unsigned char>(c)); }))
                << prompts.texts[0];
            if (k < refused) {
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
