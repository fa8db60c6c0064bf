#pragma once
// The application: Qt's application object, the message boxes on the user-interface thread, the
// main frame with its start-up, and a data file given on the command line.
#include <QApplication>
#include <memory>
#include <string>
#include <vector>

#include "platform/ui/MessageBox.h"

class CMainFrame;

// Installs Qt's own Chinese translations (file dialogs, standard buttons); false when they are not
// installed on this machine.
bool LoadChineseQtTranslations(QCoreApplication& app);

class CTalvorApp : public QApplication {
    Q_OBJECT
public:
    CTalvorApp(int& argc, char** argv);
    ~CTalvorApp() override;
    // Makes and shows the main window and opens a file argument; false when the window cannot be
    // made.
    bool InitInstance();
    // InitInstance, then the event loop; returns the exit code.
    int Run();
    CMainFrame* Frame() const { return m_frame.get(); }
    // Delivers an event; an exception that escaped every command on its way (see ui::RunCommand) is
    // reported and the event counts as not handled: the program goes on.
    bool notify(QObject* receiver, QEvent* event) override;

private:
    ui::CMessageBoxPrompt m_prompt;
    std::vector<std::string> m_startNotices;  // what the sweep of the start tells, for the main window
    std::unique_ptr<CMainFrame> m_frame;
};
