#pragma once
// The fault file: "诊断日志.txt" in the per-user configuration folder, beside "option.ini". Whenever
// the user is told that the detail of a fault went to the diagnostic log (a command that failed, a
// fault that escaped outside every command, an internal fault that ended a calculation), the detail
// is appended there after a time stamp, whatever the mode of the diagnostic log (theLog, which is
// off unless something switches it on and gets the same text as its mode says). The file is UTF-8
// text, one entry per fault, and never grows past kFaultFileLimit bytes: when an entry would pass
// it, the older entries go, the newer half of the file stays.
#include <cstddef>
#include <string>

inline constexpr const char* kFaultFileName = "诊断日志.txt";
inline constexpr size_t kFaultFileLimit = 1024 * 1024;
// The longest detail an entry keeps (a longer one is cut, never inside a character).
inline constexpr size_t kFaultDetailLimit = 16 * 1024;

// ConfigFolder() + "/诊断日志.txt".
std::string FaultFilePath();

// Writes `detail` to the diagnostic log and appends it to the fault file (the folder is made when
// missing). Safe to call from any thread. False when the file could not be written: the detail then
// goes to the standard error stream.
bool RecordFault(const std::string& detail);
