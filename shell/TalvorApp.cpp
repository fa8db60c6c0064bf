#include "shell/TalvorApp.h"

#include <QLibraryInfo>
#include <QLocale>
#include <QStringList>
#include <QTranslator>

#include "platform/Archive.h"
#include "platform/EditorLauncher.h"
#include "platform/Prompt.h"
#include "platform/TempFiles.h"
#include "platform/ui/Command.h"
#include "platform/ui/Form.h"
#include "output/MSWord.h"
#include "shell/MainFrame.h"
#include "shell/dialogs/DlgMaterialTables.h"
#include "shell/dialogs/DlgPictal.h"

CTalvorApp::CTalvorApp(int& argc, char** argv) : QApplication(argc, argv)
{
    setApplicationName(QStringLiteral("Talvor-S"));
    setFont(ui::FormFont());
    // The standard dialogs and buttons speak Chinese like the rest of the program.
    LoadChineseQtTranslations(*this);
    SetMessagePrompt(&m_prompt);
    // A limit on the size of files makes a write fail, told like any other, never ends the program.
    KeepRunningPastFileSizeLimit();
    // Temporary files that an earlier run could not remove (it was ended during a save or a
    // calculation) go now; a file it was writing over in place gets its old bytes back. A private
    // folder that cannot keep the old bytes of a file written over in place is told too, once the
    // main window stands (InitInstance).
    m_startNotices = SweepAtStart();
    // A Word document left visible is shown by the desktop's opener.
    CMS_Word::SetViewer([](const std::string& path) { OpenInEditor(std::string(), path); });
    // The preview command of every input view opens the drawing preview.
    InstallPreviewDialog();
    // The concrete and steel tables of the Tools menu.
    InstallMaterialDialogs();
}

bool LoadChineseQtTranslations(QCoreApplication& app)
{
    auto* qt = new QTranslator(&app);
    if (!qt->load(QLocale(QLocale::Chinese, QLocale::China), QStringLiteral("qtbase"), QStringLiteral("_"),
            QLibraryInfo::path(QLibraryInfo::TranslationsPath))) {
        delete qt;
        return false;
    }
    return QCoreApplication::installTranslator(qt);
}

CTalvorApp::~CTalvorApp()
{
    m_frame.reset();
    SetMessagePrompt(nullptr);
}

bool CTalvorApp::notify(QObject* receiver, QEvent* event)
{
    try {
        return QApplication::notify(receiver, event);
    } catch (...) {
        const char* type = receiver ? receiver->metaObject()->className() : "?";
        ui::ReportUncaughtFault(std::string("an event for a ") + type, ui::DescribeCurrentException());
        return false;
    }
}

bool CTalvorApp::InitInstance()
{
    m_frame = std::make_unique<CMainFrame>();
    for (const std::string& text : m_startNotices)
        m_frame->TellAtStart(text, MB_OK | MB_ICONWARNING);
    m_startNotices.clear();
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
