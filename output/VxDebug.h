#pragma once
// The diagnostic log: formatted lines mirrored to the console (standard error) and/or to a UTF-16
// log file. The program's one instance, theLog, is off unless something switches it on, so its
// Printf calls then cost a flag test. Every operation is safe to call from any thread.
#include <atomic>
#include <memory>
#include <mutex>
#include <string>

#include "output/UnicodeTextFile.h"

class VX_DEBUG {
public:
    enum : int { modeConsole = 1, modeFile = 2 };
    // The longest formatted line; longer ones are cut (never inside a character).
    static constexpr size_t kMaxLine = 2047;

    constexpr VX_DEBUG() = default;
    virtual ~VX_DEBUG();
    VX_DEBUG(const VX_DEBUG&) = delete;
    VX_DEBUG& operator=(const VX_DEBUG&) = delete;

    // Remembers the mode; bit 1 opens the console (standard error) or closes it, bit 2 opens the log
    // file `fileName` (empty: "debug.txt") or closes an open one.
    void SetMode(int mode, const std::string& fileName);
    int GetMode() const { return m_mode.load(std::memory_order_relaxed); }

    // Formats in the C locale (at most kMaxLine bytes) and writes the text to the console and/or the
    // log file, as the mode says.
    void Printf(const char* fmt, ...) __attribute__((format(printf, 2, 3)));

    // Writes the text to the log file when one is open (true), else false.
    bool WriteToFile(const std::string& text);
    // Opens the log file `name` (empty: "debug.txt"); returns whether it is open.
    bool SetLogFile(const std::string& name);
    // (Re)creates the remembered log file. A file that cannot be created is reported in a message
    // box with the file-error text and gives false.
    bool OpenLogFile();
    void CloseLogFile();
    // Starts mirroring to the console (standard error here; the size is that of the terminal).
    bool OpenConsole(int width, int height);
    // The console's text attribute a | b (kept; standard error shows plain text).
    void SetTextAttribute(int a, int b);
    // Closes the log file and the console.
    void Close();

    bool IsConsoleOpen() const;
    bool IsLogFileOpen() const;
    std::string GetLogFileName() const;

private:
    bool OpenLogFileLocked(std::string& error);
    void CloseLogFileLocked();
    static void ReportOpenError(const std::string& error);

    mutable std::mutex m_mutex;
    std::atomic<int> m_mode {0};
    bool m_consoleOpen = false;
    bool m_logFileOpen = false;
    int m_textAttribute = 0;
    // Held through a pointer (made on first use): a std::string member would keep the object from
    // being constant-initialised with clang and the GNU C++ library 12.
    std::unique_ptr<std::string> m_logFileName;
    std::unique_ptr<CUnicodeTextFile> m_logFile;
};

// The program's diagnostic log; off by default.
extern VX_DEBUG theLog;
