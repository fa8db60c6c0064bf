#pragma once
// Commands of the user (a menu command or its key, a button, a choice in a box, a field's exchange, a
// page or a tree node chosen) run through RunCommand, so that a fault inside one ends that command and
// never the program.
//
// When an exception escapes a command, the open data are put back as they were before the command
// (the state the program's taker recorded; see SetCommandStateTaker), the detail goes to the
// program's log (SetCommandFailureLog) and the user gets one message that names the command. Only the
// outermost command records the state: a command run inside another (a button of a dialog that a
// command opened) that fails puts back the state from before the outer one.
#include <functional>
#include <string>

class QWidget;

namespace ui {

// Records the state of the open data and returns what puts it back (an empty function: nothing to
// put back).
using CommandStateTaker = std::function<std::function<void()>()>;
// Installs the taker (nullptr: none); returns the previous one.
CommandStateTaker SetCommandStateTaker(CommandStateTaker taker);
// Where the detail of a failed command goes (nullptr: the standard error stream); returns the
// previous one.
using CommandFailureLog = std::function<void(const std::string& detail)>;
CommandFailureLog SetCommandFailureLog(CommandFailureLog log);

// Runs the command named `name` (as the user knows it: a button's or a menu command's text). Returns
// false when it failed as described above.
bool RunCommand(const std::string& name, const std::function<void()>& command);

// The message of a failed command.
std::string CommandFailureMessage(const std::string& name);

// Records what every input control below `root` holds (the texts of edits and grid cells, the
// choice of every box, the state of every check and radio) and returns what puts it back, without
// notifications; controls that no longer exist then are passed over.
std::function<void()> RecordControls(QWidget* root);

// Inside a catch block: the type and text of the exception being handled.
std::string DescribeCurrentException();

// Tells the user and the log about a fault that escaped outside any command (the application's last
// net); nothing is put back.
void ReportUncaughtFault(const std::string& where, const std::string& detail);

}  // namespace ui
