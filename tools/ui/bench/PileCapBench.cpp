// The pile-cap calculator's sketch of the largest group it accepts, redrawn as the user redraws it in
// the shown main window: a count typed again and Tab (the sketch drawn, its labels placed, painted),
// and a double click that fits the sketch to its window again (painted only). Each should take well
// under a second in a release build.
#include <benchmark/benchmark.h>

#include <QApplication>
#include <QLineEdit>
#include <QTest>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>

#include "platform/Prompt.h"
#include "shell/MainFrame.h"
#include "shell/TalvorDoc.h"
#include "shell/ViewRegistry.h"
#include "tools/ui/TpilescapView.h"

namespace {

// Every question answered No, every message taken as read: nothing waits for a user.
class CQuietPrompt : public IMessagePrompt {
public:
    int Show(const std::string&, const std::string&, unsigned flags) override
    {
        return (flags & 0xF) == MB_YESNO || (flags & 0xF) == MB_YESNOCANCEL ? IDNO : IDOK;
    }
};

// The main window with the pile-cap calculator: 99 x 70 piles at the spacings it starts with (the
// most it accepts is 7,000) on a cap that holds them.
class CLargestCap {
public:
    CLargestCap()
    {
        std::string folder = (std::filesystem::temp_directory_path() / "talvor-bench-XXXXXX").string();
        if (mkdtemp(folder.data())) {
            m_folder = folder;
            setenv("XDG_CONFIG_HOME", folder.c_str(), 1);
            setenv("XDG_RUNTIME_DIR", folder.c_str(), 1);
            setenv("TALVOR_REGISTRY", (folder + "/components.reg").c_str(), 1);
        }
        SetMessagePrompt(&m_prompt);
        RegisterViewClass(254, [] { return new CTpilescapView; }, "cap");
        m_frame = std::make_unique<CMainFrame>();
        m_frame->Create();
        m_frame->CloseSplash();
        m_frame->SelectStructure(*m_frame->FindNode(254));
        m_view = dynamic_cast<CTpilescapView*>(m_frame->GetWorkForm());
        m_frame->show();
        if (!QTest::qWaitForWindowExposed(m_frame.get()))
            m_view = nullptr;
        if (!m_view)
            return;
        for (const auto& [id, text] : {std::pair{1100, "500"}, {1101, "500"}, {1109, "99"}, {1110, "70"}})
            Type(id, text);
    }
    ~CLargestCap()
    {
        GetActiveDocument()->SetModifiedFlag(false);
        m_frame.reset();
        if (!m_folder.empty())
            std::filesystem::remove_all(m_folder);
    }
    bool Ready() const { return m_view && m_view->ListValuesOutOfRange().empty(); }
    // The text typed into the field, then Tab: the field left redraws the sketch.
    void Type(int id, const char* text)
    {
        QLineEdit* edit = m_view->Item<QLineEdit>(id);
        edit->setFocus();
        edit->setText(QString::fromUtf8(text));
        QTest::keyClick(edit, Qt::Key_Tab);
        QApplication::processEvents();
    }
    void FitAgain()
    {
        auto* window = static_cast<QWidget*>(m_view->GetPictal().GetWindow());
        QTest::mouseDClick(window, Qt::LeftButton);
        QApplication::processEvents();
    }

private:
    std::string m_folder;
    CQuietPrompt m_prompt;
    std::unique_ptr<CMainFrame> m_frame;
    CTpilescapView* m_view = nullptr;
};

CLargestCap* theCap = nullptr;

void BM_LargestCapCountTypedAndTab(benchmark::State& state)
{
    if (!theCap || !theCap->Ready()) {
        state.SkipWithError("the cap's sketch was not set up");
        return;
    }
    for (auto _ : state)
        theCap->Type(1110, "70");
}
BENCHMARK(BM_LargestCapCountTypedAndTab)->Unit(benchmark::kMillisecond);

void BM_LargestCapFittedAgain(benchmark::State& state)
{
    if (!theCap || !theCap->Ready()) {
        state.SkipWithError("the cap's sketch was not set up");
        return;
    }
    for (auto _ : state)
        theCap->FitAgain();
}
BENCHMARK(BM_LargestCapFittedAgain)->Unit(benchmark::kMillisecond);

}  // namespace

// The window stands before the first benchmark and goes before the application does.
int main(int argc, char** argv)
{
    if (!std::getenv("QT_QPA_PLATFORM"))
        setenv("QT_QPA_PLATFORM", "offscreen", 1);
    QApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv))
        return 1;
    {
        CLargestCap cap;
        theCap = &cap;
        benchmark::RunSpecifiedBenchmarks();
        theCap = nullptr;
    }
    benchmark::Shutdown();
    return 0;
}
