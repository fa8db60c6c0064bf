// Talvor-S: the program's entry point. The program's globals (the design-code objects, the
// calculation-service client, the diagnostic log and the program options) are built before main
// runs and need nothing of one another; the main frame then fills the code lists, loads the options
// and creates the service client in that order while its splash shows.
#include <QApplication>
#include <QStringList>
#include <memory>

#include "app/ViewTable.h"
#include "platform/ui/Form.h"
#include "platform/ui/MessageBox.h"
#include "shell/MainFrame.h"
#include "shell/TalvorApp.h"

int main(int argc, char** argv)
{
    CTalvorApp app(argc, argv);
    RegisterViews();
    return app.Run();
}
