// A configuration folder in which nothing can be written (a file stands where it would be): the
// program still finds its own drawing control and calculation service, and tells once at start,
// naming the folder, that it cannot be written.
#include <gtest/gtest.h>

#include <fstream>

#include "app/tests/AppFrameFixture.h"
#include "model/CalcServiceLink.h"
#include "model/ProgramOptions.h"
#include "platform/ComponentIds.h"
#include "platform/Component.h"
#include "platform/ComponentRegistry.h"

namespace {

class UnwritableConfigFolderTest : public AppFrameFixture<> {
protected:
    // The start's connection is the one looked at.
    UnwritableConfigFolderTest() { g_CalcService.Disconnect(); }
    static std::string AFile(const testsupport::TempDir& dir)
    {
        std::ofstream(dir.File("文件")) << "x";
        return dir.File("文件");
    }
    testsupport::TempDir m_blocked;
    // Set after the fixture's own folders, before the frame starts.
    testsupport::ScopedEnv m_blockedConfig {"XDG_CONFIG_HOME", AFile(m_blocked)};
    testsupport::ScopedEnv m_blockedRegistry {"TALVOR_REGISTRY", m_blocked.File("文件") + "/Talvor-S/components.reg"};
};

}  // namespace

TEST_F(UnwritableConfigFolderTest, TheProgramsOwnComponentsAreFoundAndTheFolderIsToldOnce)
{
    const std::string folder = m_blocked.File("文件") + "/Talvor-S";
    ASSERT_EQ(ConfigFolder(), folder);
    int told = 0;
    for (const std::string& text : m_prompt.Texts())
        told += text.find("配置文件夹“" + folder + "”无法写入") != std::string::npos ? 1 : 0;
    EXPECT_EQ(told, 1) << testing::PrintToString(m_prompt.Texts());
    EXPECT_EQ(m_prompt.Texts().size(), 1u);

    // The stand-in service answered the start's connection, and the drawing control is created.
    EXPECT_TRUE(g_CalcService.IsConnected());
    void* control = nullptr;
    ASSERT_EQ(CoCreateInstance(CLSID_Pictal, nullptr, IID_IDispatch, &control), S_OK);
    static_cast<IDispatch*>(control)->Release();
    EXPECT_FALSE(std::filesystem::exists(folder));
}
