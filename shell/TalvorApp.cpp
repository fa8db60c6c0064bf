#include "shell/TalvorApp.h"

#include <QStringList>

#include "platform/EditorLauncher.h"
#include "platform/ui/Form.h"
#include "output/MSWord.h"
#include "shell/MainFrame.h"
#include "shell/dialogs/DlgMaterialTables.h"
#include "shell/dialogs/DlgPictal.h"

CTalvorApp::CTalvorApp(int& argc, char** argv) : QApplication(argc, argv)
{
    setApplicationName(QStringLiteral("Talvor-S"));
    setFont(ui::FormFont());
    SetMessagePrompt(&m_prompt);
    // A Word document left visible is shown by the desktop's opener.
    CMS_Word::SetViewer([](const std::string& path) { OpenInEditor(std::string(), path); });
    // The preview command of every input view opens the drawing preview.
    InstallPreviewDialog();
    // The concrete and steel tables of the Tools menu.
    InstallMaterialDialogs();
}

CTalvorApp::~CTalvorApp()
{
    m_frame.reset();
    SetMessagePrompt(nullptr);
}

bool CTalvorApp::InitInstance()
{
    m_frame = std::make_unique<CMainFrame>();
    if (!m_frame->Create())
        return false;
    m_frame->show();
    const QStringList args = arguments();
    if (args.size() > 1)
        m_frame->OpenDataFileFromCommandLine(args.at(1).toStdString());
    return true;
}

int CTalvorApp::Run()
{
    if (!InitInstance())
        return 1;
    return exec();
}
