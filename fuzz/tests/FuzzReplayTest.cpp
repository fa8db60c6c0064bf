// Every corpus file and crash reproducer of every fuzz target, through the same invariant checks as
// the fuzz targets (fuzz/FuzzReaders.h), so that a fixed finding stays fixed in the normal suite.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <random>
#include <string>
#include <vector>

#include "fuzz/FuzzReaders.h"
#include "model/CalcServiceLink.h"
#include "platform/ComponentRegistry.h"
#include "testsupport/TestSupport.h"

namespace fs = std::filesystem;

namespace {

const std::string kFuzzDir = TALVOR_FUZZ_DIR;

std::vector<fs::path> FilesIn(const fs::path& folder)
{
    std::vector<fs::path> files;
    std::error_code ec;
    if (!fs::is_directory(folder, ec))
        return files;
    for (const auto& entry : fs::directory_iterator(folder))
        if (entry.is_regular_file())
            files.push_back(entry.path());
    std::sort(files.begin(), files.end());
    return files;
}

class FuzzReplay : public ::testing::Test {
protected:
    static void SetUpTestSuite() { fuzz::PrepareFuzzEnvironment(); }
};

TEST_F(FuzzReplay, EveryCorpusFileAndReproducerKeepsTheInvariant)
{
    for (const fuzz::TFuzzReader& reader : fuzz::FuzzReaders()) {
        const std::vector<fs::path> seeds = FilesIn(fs::path(kFuzzDir) / "corpus" / reader.name);
        EXPECT_FALSE(seeds.empty()) << "no corpus for " << reader.name;
        std::vector<fs::path> files = seeds;
        for (const fs::path& p : FilesIn(fs::path(kFuzzDir) / "crashes" / reader.name))
            files.push_back(p);
        for (const fs::path& file : files) {
            const std::vector<uint8_t> bytes = testsupport::ReadFileBytes(file.string());
            try {
                reader.check(bytes.data(), bytes.size());
            } catch (const fuzz::TInvariantFailure& e) {
                ADD_FAILURE() << reader.name << ": " << file.filename().string() << ": " << e.what();
            }
        }
    }
}

// Random bytes are no data file: a fixed series of them, of every length up to a few records, is
// refused by every data file type.
TEST_F(FuzzReplay, RandomBytesAreNoDataFileOfAnyType)
{
    std::mt19937 random(20261214);
    std::vector<std::vector<uint8_t>> inputs = {{}, std::vector<uint8_t>(600, 0), std::vector<uint8_t>(600, 0xFF)};
    for (int i = 0; i < 60; ++i) {
        std::vector<uint8_t> bytes(random() % 3000);
        for (uint8_t& b : bytes)
            b = static_cast<uint8_t>(random());
        inputs.push_back(std::move(bytes));
    }
    for (const fuzz::TFuzzReader& reader : fuzz::FuzzReaders()) {
        if (!reader.loads)
            continue;
        for (size_t i = 0; i < inputs.size(); ++i)
            EXPECT_FALSE(reader.loads(inputs[i].data(), inputs[i].size())) << reader.name << ": input " << i;
    }
}

// The seeds are what the program writes; TALVOR_UPDATE_GOLDEN=1 writes them anew (replies come from
// the stand-in service). Without it the test checks that every reader's seeds pass its own check.
TEST_F(FuzzReplay, SeedsAreWhatTheProgramWritesAndKeepTheInvariant)
{
    testsupport::TempDir dir;
    testsupport::ScopedEnv registry("TALVOR_REGISTRY", dir.File("components.reg"));
    ASSERT_EQ(RegisterServer(testsupport::BinaryDir() + "/libTalvorCalc.so"), S_OK);
    ASSERT_TRUE(g_CalcService.Connect());
    const bool update = std::getenv("TALVOR_UPDATE_GOLDEN") != nullptr;
    for (const fuzz::TFuzzReader& reader : fuzz::FuzzReaders()) {
        const std::vector<fuzz::TSeed> seeds = reader.seeds();
        EXPECT_FALSE(seeds.empty()) << reader.name;
        for (const fuzz::TSeed& seed : seeds) {
            try {
                reader.check(seed.second.data(), seed.second.size());
            } catch (const fuzz::TInvariantFailure& e) {
                ADD_FAILURE() << reader.name << " seed " << seed.first << ": " << e.what();
            }
            if (update) {
                const fs::path folder = fs::path(kFuzzDir) / "corpus" / reader.name;
                fs::create_directories(folder);
                testsupport::WriteFileBytes((folder / ("seed-" + seed.first)).string(), seed.second);
            }
        }
    }
    g_CalcService.Disconnect();
}

}  // namespace
