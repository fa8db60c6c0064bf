/*
 * Keeps the program's diagnostic log. theLog holds an atomic mode word and, behind one mutex, the
 * console flag, the text attribute, the remembered file name and the open CUnicodeTextFile. Printf
 * reads the mode without locking, so a log that is off returns before any formatting, and
 * formatting is done before the lock is taken. Methods ending in Locked expect the caller to hold
 * m_mutex. Open failures are collected as message text under the lock and shown by ReportOpenError
 * only after the lock is released.
 */
#include "output/VxDebug.h"

#include <cstdarg>
#include <cstdio>

#include "platform/FormatC.h"
#include "platform/Prompt.h"

// Constant-initialised, so usable from any other global's construction.
constinit VX_DEBUG theLog;

namespace {

// The text cut to at most `max` bytes without splitting a UTF-8 character.
void CutUtf8(std::string& s, size_t max)
{
    // Backs up from byte max over UTF-8 continuation bytes (10xxxxxx) to a lead byte. For example,
    // with max 2047 and a three-byte character starting at 2046, the cut is at 2046 and that
    // character is dropped whole.
    if (s.size() <= max)
        return;
    size_t n = max;
    while (n > 0 && (static_cast<unsigned char>(s[n]) & 0xC0) == 0x80)
        --n;
    s.resize(n);
}

}  // namespace

VX_DEBUG::~VX_DEBUG()
{
    // Closing under the lock keeps the file from being closed in the middle of a write made under
    // the same lock.
    std::lock_guard<std::mutex> lock(m_mutex);
    CloseLogFileLocked();
    m_consoleOpen = false;
}

void VX_DEBUG::SetMode(int mode, const std::string& fileName)
{
    std::string error;
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        m_mode.store(mode, std::memory_order_relaxed);
        if (mode & modeConsole) {
            if (!m_consoleOpen) {
                m_consoleOpen = true;
                // The attribute is set only when the console goes from closed to open, so a later
                // SetMode keeps a value chosen by SetTextAttribute.
                m_textAttribute = 10;  // bright green
            }
        } else {
            m_consoleOpen = false;
        }
        if (mode & modeFile) {
            // Each SetMode with the file bit replaces the name and opens the file again through
            // OpenLogFileLocked, even when one is already open.
            m_logFileName = std::make_unique<std::string>(fileName.empty() ? "debug.txt" : fileName);
            m_logFileOpen = OpenLogFileLocked(error);
        } else if (m_logFileOpen) {
            CloseLogFileLocked();
        }
    }
    if (!error.empty())
        ReportOpenError(error);
}

void VX_DEBUG::Printf(const char* fmt, ...)
{
    // The mode is read once. Changes made after this read are still caught by the open flags,
    // which are checked under the lock.
    const int mode = GetMode();
    if ((mode & (modeConsole | modeFile)) == 0)
        return;
    va_list args;
    va_start(args, fmt);
    std::string text = VFormatC(fmt, args);
    va_end(args);
    CutUtf8(text, kMaxLine);

    std::lock_guard<std::mutex> lock(m_mutex);
    if ((mode & modeConsole) && m_consoleOpen) {
        std::fwrite(text.data(), 1, text.size(), stderr);
        std::fflush(stderr);
    }
    if ((mode & modeFile) && m_logFileOpen && m_logFile) {
        try {
            m_logFile->WriteString(text);
        } catch (const CFileException&) {
            // A full disk must not stop a calculation because of its log.
        }
    }
}

bool VX_DEBUG::WriteToFile(const std::string& text)
{
    std::lock_guard<std::mutex> lock(m_mutex);
    // Returns false both when no file is open and when the write throws, so callers cannot tell
    // these cases apart.
    if (!m_logFileOpen || !m_logFile)
        return false;
    try {
        m_logFile->WriteString(text);
    } catch (const CFileException&) {
        return false;
    }
    return true;
}

bool VX_DEBUG::SetLogFile(const std::string& name)
{
    std::string error;
    bool ok;
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        m_logFileName = std::make_unique<std::string>(name.empty() ? "debug.txt" : name);
        m_logFileOpen = ok = OpenLogFileLocked(error);
    }
    if (!error.empty())
        ReportOpenError(error);
    return ok;
}

bool VX_DEBUG::OpenLogFile()
{
    std::string error;
    bool ok;
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        // Reuses the name from SetMode or SetLogFile. With no remembered name, an empty name is
        // passed to OpenLog.
        m_logFileOpen = ok = OpenLogFileLocked(error);
    }
    if (!error.empty())
        ReportOpenError(error);
    return ok;
}

bool VX_DEBUG::OpenLogFileLocked(std::string& error)
{
    // Closing first means that after a failed reopen no file is open, not the old one.
    CloseLogFileLocked();
    auto file = std::make_unique<CUnicodeTextFile>();
    const std::string name = m_logFileName ? *m_logFileName : std::string();
    // Seeding the exception with the name lets the error text name the file.
    CFileException e(CFileException::none, name);
    if (!file->OpenLog(name, &e)) {
        error = e.GetErrorMessage();
        return false;
    }
    // Only a file that opened replaces m_logFile; one that failed is destroyed with the local
    // pointer.
    m_logFile = std::move(file);
    return true;
}

void VX_DEBUG::CloseLogFile()
{
    std::lock_guard<std::mutex> lock(m_mutex);
    CloseLogFileLocked();
}

void VX_DEBUG::CloseLogFileLocked()
{
    if (m_logFile) {
        try {
            // A failing Close is ignored, so closing always ends with no file object and the flag
            // cleared.
            m_logFile->Close();
        } catch (const CFileException&) {
        }
        m_logFile.reset();
    }
    m_logFileOpen = false;
}

void VX_DEBUG::ReportOpenError(const std::string& error)
{
    // Shown outside the lock: the prompt handler may itself write to the log.
    PromptMessage(error, MB_OK | MB_ICONERROR, "");
}

bool VX_DEBUG::OpenConsole(int, int)
{
    std::lock_guard<std::mutex> lock(m_mutex);
    // The width and height are not used.
    m_consoleOpen = true;
    return true;
}

void VX_DEBUG::SetTextAttribute(int a, int b)
{
    std::lock_guard<std::mutex> lock(m_mutex);
    // The two values are combined bitwise, e.g. 8 | 2 gives 10, and the result is only stored.
    m_textAttribute = a | b;
}

void VX_DEBUG::Close()
{
    std::lock_guard<std::mutex> lock(m_mutex);
    CloseLogFileLocked();
    m_consoleOpen = false;
}

bool VX_DEBUG::IsConsoleOpen() const
{
    std::lock_guard<std::mutex> lock(m_mutex);
    return m_consoleOpen;
}

bool VX_DEBUG::IsLogFileOpen() const
{
    std::lock_guard<std::mutex> lock(m_mutex);
    return m_logFileOpen;
}

std::string VX_DEBUG::GetLogFileName() const
{
    std::lock_guard<std::mutex> lock(m_mutex);
    return m_logFileName ? *m_logFileName : std::string();
}
