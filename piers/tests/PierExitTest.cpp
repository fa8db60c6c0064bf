// A process that prepares every design code's lists as the program does at start-up, then runs the
// column pier's calculation under output form 2 and writes a Word document must end cleanly (nothing
// left running or dangling when the process's objects are torn down at exit).
#include <gtest/gtest.h>

#include <elf.h>
#include <link.h>

#include <cstring>

#include "model/codes/CodeContent.h"
#include "output/MSWord.h"
#include "piers/PLLpier.h"
#include "model/support/SupportCalcWorker.h"
#include "piers/tests/PierTestSupport.h"

namespace {

using piertest::CPromptRecorder;
using piertest::CServiceFixture;

class CNotices : public ISupportCalcNotifier {
public:
    void CalcStarted() override { events += "S"; }
    void CalcDone() override { events += "D"; }
    std::string events;
};

// What the loaded calculation service asks of thread-local storage: whether it has thread-locals and
// whether they live in the static TLS area (no block allocated on the heap per thread).
struct TServiceTls {
    bool found = false;
    bool hasTls = false;
    bool staticTls = false;
};

TServiceTls ServiceTls()
{
    TServiceTls result;
    dl_iterate_phdr(
        [](dl_phdr_info* info, size_t, void* data) {
            const char* name = info->dlpi_name ? std::strrchr(info->dlpi_name, '/') : nullptr;
            if (!name || std::strcmp(name, "/libTalvorCalc.so") != 0)
                return 0;
            auto* r = static_cast<TServiceTls*>(data);
            r->found = true;
            for (int i = 0; i < info->dlpi_phnum; ++i) {
                const ElfW(Phdr)& ph = info->dlpi_phdr[i];
                if (ph.p_type == PT_TLS)
                    r->hasTls = true;
                if (ph.p_type != PT_DYNAMIC)
                    continue;
                for (auto* d = reinterpret_cast<const ElfW(Dyn)*>(info->dlpi_addr + ph.p_vaddr); d->d_tag != DT_NULL; ++d)
                    if (d->d_tag == DT_FLAGS && (d->d_un.d_val & DF_STATIC_TLS))
                        r->staticTls = true;
            }
            return 1;
        },
        &result);
    return result;
}

TEST(PierExitTest, AllCodesFilledThenOutputFormTwoAndAWordDocument)
{
    // The grade files live in a folder of the test process's own; it outlives the test.
    static testsupport::TempDir grades;
    for (int c = 0; c < 3; ++c)
        GetCodeContent(c)->SetGradeFolder(grades.Path());
    InitializeCodeContents();
    ASSERT_TRUE(GetCodeContent(0)->IsFilled() && GetCodeContent(1)->IsFilled() && GetCodeContent(2)->IsFilled());

    testsupport::TempDir dir;
    CServiceFixture service(dir);
    ASSERT_TRUE(service.connected);
    // The service carries the program's thread-locals (code-page converters, calculation scope); the
    // calls below reach them from this thread, which lives on until the process ends.
    const TServiceTls tls = ServiceTls();
    ASSERT_TRUE(tls.found);
    EXPECT_TRUE(!tls.hasTls || tls.staticTls) << "the calculation service uses dynamically allocated TLS";
    for (int code : {0, 1, 2}) {
        CPLLpier pier;
        pier.m_ProjectInfo.m_nCodeIndex = code;
        pier.m_ProjectInfo.m_nOutputForm = 2;
        const std::string data = dir.File("pier" + std::to_string(code) + ".prp");
        ASSERT_TRUE(pier.SaveToFile(data));
        CPromptRecorder yes(IDYES);
        CNotices notices;
        TSupportCalcRequest request;
        request.dataPath = data;
        request.resultName = dir.File("pier" + std::to_string(code) + "_结果");
        request.showResults = false;
        EXPECT_EQ(CPLLpierCalcThread(request, notices), SUPPORT_CALC_DONE) << code;
        EXPECT_EQ(notices.events, "SD") << code;
        // The pier's Word books hold no content: none is written.
        EXPECT_TRUE(yes.texts.empty()) << code;
        EXPECT_TRUE(testsupport::ReadFileBytes(request.resultName + "_桥梁下部计算书.docx").empty()) << code;
    }
    // A Word document of content, as the data check writes one.
    CMS_Word word;
    ASSERT_TRUE(word.Start(false, true, dir.File("listing.doc")));
    word.WriteMarked("Ostrel下部计算软件Talvor-S计算数据复核单\r\n");
    word.SaveAndQuit();
    EXPECT_FALSE(testsupport::ReadFileBytes(dir.File("listing.docx")).empty());
}

}  // namespace
