#include "model/FaultFile.h"

#include <cstdio>
#include <ctime>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <mutex>
#include <system_error>

#include "model/ProgramOptions.h"
#include "platform/Archive.h"
#include "output/VxDebug.h"

namespace {

std::mutex g_faultMutex;

std::string TimeStamp()
{
    const std::time_t now = std::time(nullptr);
    std::tm local {};
    localtime_r(&now, &local);
    char text[32];
    std::strftime(text, sizeof text, "%Y-%m-%d %H:%M:%S", &local);
    return text;
}

// The detail without the line ends around it, at most kFaultDetailLimit bytes (whole characters).
std::string Trimmed(const std::string& detail)
{
    size_t begin = detail.find_first_not_of("\r\n");
    if (begin == std::string::npos)
        return {};
    size_t end = detail.find_last_not_of("\r\n") + 1;
    std::string s = detail.substr(begin, end - begin);
    if (s.size() > kFaultDetailLimit) {
        size_t n = kFaultDetailLimit;
        while (n > 0 && (static_cast<unsigned char>(s[n]) & 0xC0) == 0x80)
            --n;
        s.resize(n);
    }
    return s;
}

// Keeps the newer part of the file (at most half the limit, from the start of an entry) so that
// `incoming` more bytes fit; through the program's one writer of files that replace others.
bool MakeRoom(const std::string& path, size_t incoming)
{
    std::error_code ec;
    const auto size = std::filesystem::file_size(path, ec);
    if (ec || size + incoming <= kFaultFileLimit)
        return true;
    std::ifstream in(path, std::ios::binary);
    std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    in.close();
    const size_t keep = kFaultFileLimit / 2;
    size_t from = text.size() > keep ? text.size() - keep : 0;
    // Entries begin on a line of their own with the time stamp's "[".
    const size_t entry = text.find("\n[", from == 0 ? 0 : from - 1);
    from = entry == std::string::npos ? text.size() : entry + 1;
    try {
        WriteFileReplacing(path, [&](CFile& file) { file.Write(text.data() + from, text.size() - from); });
    } catch (const std::exception&) {
        return false;
    }
    return true;
}

}  // namespace

std::string FaultFilePath()
{
    return ConfigFolder() + "/" + kFaultFileName;
}

bool RecordFault(const std::string& detail)
{
    const std::string text = Trimmed(detail);
    theLog.Printf("\r\n%s\r\n", text.c_str());
    const std::string entry = "[" + TimeStamp() + "] " + text + "\n";
    std::lock_guard<std::mutex> lock(g_faultMutex);
    const std::string path = FaultFilePath();
    bool written = false;
    // Appended only to a regular file (or a new one): a named pipe in its place is never waited on.
    std::error_code ec;
    const bool appendable = !std::filesystem::exists(path, ec) || IsRegularFile(path);
    if (appendable && EnsureConfigFolder() && MakeRoom(path, entry.size())) {
        std::ofstream out(path, std::ios::binary | std::ios::app);
        out.write(entry.data(), static_cast<std::streamsize>(entry.size()));
        out.close();
        written = bool(out);
    }
    if (!written)
        std::fprintf(stderr, "Talvor-S: %s (%s could not be written)\n", text.c_str(), path.c_str());
    return written;
}
