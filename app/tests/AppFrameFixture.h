#pragma once
// The main frame with the program's whole table of views, in a configuration folder of its own:
// messages recorded, file dialogs answered from m_fileAnswers.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "app/ViewTable.h"
#include "model/ProgramOptions.h"
#include "platform/Prompt.h"
#include "platform/ui/FileDialog.h"
#include "shell/GeneralView.h"
#include "shell/MainFrame.h"
#include "shell/TalvorDoc.h"
#include "testsupport/SupportViewFixture.h"
#include "testsupport/TestSupport.h"

template <class TBase = ::testing::Test>
class AppFrameFixture : public TBase {
protected:
    void SetUp() override
    {
        m_prevPrompt = SetMessagePrompt(&m_prompt);
        m_prevAnswerer = supporttest::AnswerFileDialogsFrom(m_fileAnswers);
        RegisterViews();
        GetActiveDocument()->SetModifiedFlag(false);
        m_frame = std::make_unique<CMainFrame>();
        ASSERT_TRUE(m_frame->Create());
        m_frame->CloseSplash();
    }
    void TearDown() override
    {
        if (auto* view = dynamic_cast<CGeneralView*>(m_frame ? m_frame->GetWorkForm() : nullptr))
            view->WaitForWorker();
        GetActiveDocument()->SetModifiedFlag(false);
        m_frame.reset();
        ui::SetFileDialogAnswerer(m_prevAnswerer);
        SetMessagePrompt(m_prevPrompt);
    }

    testsupport::TempDir m_config;
    testsupport::TempDir m_files;
    testsupport::ScopedEnv m_configEnv {"XDG_CONFIG_HOME", m_config.Path()};
    testsupport::ScopedEnv m_registryEnv {"TALVOR_REGISTRY", m_config.File("components.reg")};
    supporttest::CThreadSafePrompt m_prompt;
    IMessagePrompt* m_prevPrompt = nullptr;
    ui::FileDialogAnswerer m_prevAnswerer;
    std::vector<std::string> m_fileAnswers;
    std::unique_ptr<CMainFrame> m_frame;
};

// The main frame shown, active, at a size where no page scrolls, for tests that drive it with keys
// and clicks as a user does; books open in an editor that does nothing.
class ShownAppFrameFixture : public AppFrameFixture<> {
protected:
    void SetUp() override
    {
        AppFrameFixture::SetUp();
        g_Options.editorPath = "/bin/true";
        supporttest::ShowFrameActive(*m_frame);
    }
};
