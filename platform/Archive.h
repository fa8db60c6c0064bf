#pragma once
// The framework's binary archive: little-endian int32 and float64, narrow strings in code page 936
// with the framework's length prefixes, times, and the compact count form of its arrays.
// Strings are UTF-8 inside the program and converted here.
//
// Reading never trusts the stream: reading past its end throws CArchiveException(endOfFile), and a
// count read from the stream is checked (CheckCount) against the bytes the stream can still hold
// before anything is allocated; a count that cannot fit throws CArchiveException(badFormat). A
// double that is not finite (NaN or an infinity, which no save writes) throws
// CArchiveException(badFormat) with a message of its own.
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <functional>
#include <stdexcept>
#include <string>
#include <vector>

#include "platform/DateTime.h"

// The framework's archive exception; m_cause tells what went wrong.
class CArchiveException : public std::runtime_error {
public:
    enum Cause {
        none = 0,
        genericException = 1,
        readOnly = 2,
        endOfFile = 3,
        writeOnly = 4,
        badIndex = 5,
        badClass = 6,
        badSchema = 7,
        badFormat = 8,  // a count or length that the stream cannot hold
    };
    // `detail` says in the program's own terms where the reader stopped (e.g. "tie-beam count"): it is
    // kept in m_strDetail for the diagnostic log and never becomes part of the message.
    CArchiveException(Cause cause, const std::string& fileName = {}, const std::string& detail = {});
    // badFormat for a number read from the stream that is not finite.
    static CArchiveException NotFinite(const std::string& fileName);
    // badSchema for a stream that goes on after its last record.
    static CArchiveException TrailingData(const std::string& fileName);
    // badFormat for content that reads but is not what the file holds: the message names it
    // ("<file>的格式不正确：<what>。").
    static CArchiveException Malformed(const std::string& fileName, const std::string& what);
    // The same failure told of another file (its message names `fileName` where it named the old one).
    CArchiveException WithFileName(const std::string& fileName) const;
    Cause m_cause;
    std::string m_strFileName;
    // The stream ended before what it promised: a short read, or a count that the rest of the stream
    // cannot hold (a file cut short or damaged, never an older layout).
    bool m_bPastEnd = false;
    // A number that is not finite was read (NotFinite): damage, never an older layout.
    bool m_bNotFinite = false;
    // Where the reader stopped, for the diagnostic log only (empty when the constructor had none).
    std::string m_strDetail;
    // The framework's message for the cause, in Chinese, with the file name where known.
    std::string GetErrorMessage() const;

private:
    struct TMessage {
        std::string text;
    };
    CArchiveException(Cause cause, const std::string& fileName, TMessage message);
};

// A file that cannot be opened, read or written.
class CFileException : public std::runtime_error {
public:
    // invalidFile: the path names no regular file (a named pipe, a device, a folder, a socket), which
    // is never read; its message is the one for a file that is no data file of this program.
    enum Cause {
        none = 0,
        generic = 1,
        fileNotFound = 2,
        badPath = 3,
        accessDenied = 5,
        invalidFile = 6,
        diskFull = 14,
        endOfFile = 15
    };
    CFileException(Cause cause, const std::string& fileName, int osError = 0);
    // A file that could not be written, created or put in its place, told with the system's reason
    // `osError` (errno): a full disk, a denied access, a name too long, a file larger than allowed...
    static CFileException Writing(const std::string& fileName, int osError);
    // A file that is not replaced because the name reaches no regular file (a device, a named pipe, a
    // folder, a socket): nothing is written there.
    static CFileException NotRegularTarget(const std::string& fileName);
    // A file that the user protected against writing: it is never replaced.
    static CFileException ReadOnlyTarget(const std::string& fileName);
    // A file protected otherwise (`reason`, e.g. a flag of the file system that allows no change).
    static CFileException ProtectedTarget(const std::string& fileName, const std::string& reason);
    // A new file in a folder that the user may not write.
    static CFileException FolderNotWritable(const std::string& fileName, const std::string& folder);
    // A file not written over in place because its old bytes could not be kept first and the user
    // did not agree to write it without them: nothing was written.
    static CFileException NotWrittenWithoutCopy(const std::string& fileName);
    // A write over a file in place that failed and whose old bytes could not be put back: they are
    // kept in `copy`, which the message names.
    CFileException WithKeptCopy(const std::string& copy) const;
    Cause m_cause;
    std::string m_strFileName;
    int m_lOsError;
    // Nothing was written because the user answered 否 (NotWrittenWithoutCopy): the user chose it,
    // and is told it as a notice, never as an error (TellWriteFailure).
    bool m_bDeclined = false;
    // The framework's file-error text for the cause.
    std::string GetErrorMessage() const;

private:
    struct TMessage {
        std::string text;
    };
    CFileException(Cause cause, const std::string& fileName, int osError, TMessage message);
};

// The reason of a failure that the system gives as `osError` (errno), in words for the user.
std::string SystemErrorText(int osError);

// What the user is told of an exception: the framework's text of a file or archive error; for any
// other exception (an internal fault, whose own words are for the diagnostic log) a plain sentence.
std::string UserMessageOf(const std::exception& e);
// Whether `e` tells of a write the user declined (CFileException::m_bDeclined).
bool IsDeclinedWrite(const std::exception& e);
// Tells the failure `e` of a write: one the user declined (IsDeclinedWrite) in its own words
// ("没有写入…，它保持原样：…") as a notice, with the information icon and titled 提醒, never as a
// failure; any other as `failure`, the caller's text, with the message-box flags `flags`
// (platform/Prompt.h) and `caption`.
void TellWriteFailure(const std::exception& e, const std::string& failure, unsigned flags, const std::string& caption = {});

// The bytes an archive reads from or writes to.
class CArchiveStream {
public:
    virtual ~CArchiveStream() = default;
    // Reads up to n bytes; returns how many were read.
    virtual size_t Read(void* dst, size_t n) = 0;
    // Writes n bytes or throws CFileException.
    virtual void Write(const void* src, size_t n) = 0;
    // Bytes left to read from the current position.
    virtual uint64_t Remaining() const = 0;
    virtual std::string FileName() const { return {}; }
};

// A growable memory buffer (the framework's memory file).
class CMemFile : public CArchiveStream {
public:
    CMemFile() = default;
    explicit CMemFile(std::vector<uint8_t> bytes) : m_data(std::move(bytes)) {}
    CMemFile(const uint8_t* bytes, size_t n) : m_data(bytes, bytes + n) {}
    size_t Read(void* dst, size_t n) override;
    void Write(const void* src, size_t n) override;
    uint64_t Remaining() const override { return m_data.size() - m_pos; }
    const std::vector<uint8_t>& Data() const { return m_data; }
    std::vector<uint8_t>& Data() { return m_data; }
    size_t GetPosition() const { return m_pos; }
    void SeekToBegin() { m_pos = 0; }

private:
    std::vector<uint8_t> m_data;
    size_t m_pos = 0;
};

// A disk file opened for reading or for writing (buffered).
class CFile : public CArchiveStream {
public:
    enum OpenMode { modeRead = 0, modeWrite = 1 };
    CFile() = default;
    ~CFile() override;
    CFile(const CFile&) = delete;
    CFile& operator=(const CFile&) = delete;
    // Throws CFileException when the file cannot be opened. Only a regular file is opened for reading
    // (links followed): anything else is refused at once with CFileException(invalidFile), never
    // waited on (a named pipe without a writer).
    void Open(const std::string& path, OpenMode mode);
    // Opens for writing a new content that is to replace the file `path` whole, changing nothing of
    // it but its bytes. Where `path` is a symbolic link (or a chain of them, relative or not) the
    // file the last link points to gets the bytes and the links stay. A file the user may not write
    // (its own write permission) is refused at once (ReadOnlyTarget), and so is one that a flag of
    // the file system protects (no change, or additions only: ProtectedTarget) and a name that
    // reaches no regular file.
    // Two roads, chosen as careful editors choose them:
    // - where a rename keeps everything the file was (the user may write the folder, the file has
    //   one link and no extended attributes, and its owner, group and flags can be given to a new
    //   file, which sheds whatever it took from its folder), the bytes go to a temporary file beside
    //   it (see platform/TempFiles.h) that Close renames into its place once everything is written
    //   and on the disk; a new file takes this road too, and gets what any new file gets there (the
    //   umask, or the folder's default access list);
    // - otherwise (a folder the user may not write, hard links, another owner or group, attributes,
    //   flags, or a name no rename can replace: a file mounted over its name, EBUSY, or on another
    //   file system, EXDEV) the bytes are gathered and Close writes them over the file in place,
    //   its old bytes first kept in a recorded copy in the user's private folder and put back, with
    //   the file's times, if the write fails; the file keeps its number, mode, owner, group, links,
    //   access list and attributes. Where no copy can be kept (no usable private folder, or no room
    //   there) the user is asked first, with why; without a yes nothing is written
    //   (NotWrittenWithoutCopy).
    // A complete write supersedes the copies of the file's older bytes that earlier writes kept.
    // A file destroyed or opened again before Close, or whose Close fails, leaves the old file as it
    // was (or none where there was none) and no temporary file. Every failure, here or later, throws
    // CFileException naming `path` (or the folder that cannot be written) with the reason in words,
    // never a temporary file; a file name longer than the file system takes is refused at once. A
    // limit on the size of files makes the write fail (EFBIG), never ends the program.
    void OpenReplacing(const std::string& path);
    bool IsOpen() const { return m_fp != nullptr; }
    // Flushes and closes (and, after OpenReplacing, puts the new file in place); throws CFileException
    // when the data could not be written completely.
    void Close();
    size_t Read(void* dst, size_t n) override;
    // Reading: whether a read failed (rather than reached the end).
    bool ReadFailed() const;
    // Throws CFileException where the bytes cannot be written; a file opened by OpenReplacing is then
    // given up at once (as by Abandon: the old file stays, its temporary file goes), before the
    // failure reaches whoever tells it, and Close throws the same failure.
    void Write(const void* src, size_t n) override;
    uint64_t Remaining() const override;
    std::string FileName() const override { return m_path; }

private:
    static std::FILE* OpenRegularForReading(const std::string& path);
    // Closes without writing anything more; a replacing file's temporary file goes.
    void Abandon();
    // The in-place road of OpenReplacing: the file `target` is opened for reading and writing.
    void OpenInPlace(const std::string& target);
    // Close on the in-place road: the gathered bytes go over the file.
    void CloseInPlace(bool failed, int error);
    // Writes `incoming` over the open file `fd` (the replaced file), its old bytes kept aside until
    // they are whole and put back, with the file's times, where they are not; closes `fd`.
    void WriteOver(int fd, const std::string& incoming);
    // The bytes written to the temporary file `temp` go over the replaced file in place (where no
    // rename can replace it); the temporary file goes.
    void WriteTempOverTarget(const std::string& temp);
    std::FILE* m_fp = nullptr;
    std::string m_path;
    OpenMode m_mode = modeRead;
    // After OpenReplacing: the temporary file and the file it is to replace (links followed).
    std::string m_tempPath;
    std::string m_replacedPath;
    std::string m_replacingFor;  // the name OpenReplacing was given
    // On the in-place road: the file written over and the bytes gathered for it.
    int m_inPlaceFd = -1;
    char* m_gathered = nullptr;
    size_t m_gatheredSize = 0;
    // A write that failed gave the replacing file up at once (its temporary file gone before anyone
    // is told): the reason, which Write and Close tell again.
    int m_failedError = 0;
};

// A process whose files may not grow past a limit (a quota, `ulimit -f`) gets a failed write
// (EFBIG), told like any other, instead of being ended by SIGXFSZ; the program calls this at its
// start, and every writer of a file before it writes.
void KeepRunningPastFileSizeLimit();

// Whether `path` names a regular file (links followed); never opens it.
bool IsRegularFile(const std::string& path);
// The whole content of a regular file (opened as CFile::Open does for reading); throws
// CFileException when it cannot be read or is no regular file.
std::string ReadWholeFile(const std::string& path);

// Writes a file through a temporary file beside it (CFile::OpenReplacing), which replaces `path` only
// once `write` has written everything and the file is closed; otherwise the temporary file goes, the
// old file stays and the error is thrown: a CFileException or CArchiveException naming `path` (never
// the temporary file), or whatever else `write` threw. The new file keeps the permissions of the one it
// replaces; a symbolic link stays and the file it points to gets the new bytes.
void WriteFileReplacing(const std::string& path, const std::function<void(CFile& file)>& write);

class CArchive {
public:
    enum Mode { store = 0, load = 1 };
    CArchive(CArchiveStream& stream, Mode mode);
    CArchive(const CArchive&) = delete;
    CArchive& operator=(const CArchive&) = delete;

    bool IsStoring() const { return m_mode == store; }
    bool IsLoading() const { return m_mode == load; }
    std::string GetFileName() const { return m_stream.FileName(); }

    // Which section layout outlines in this stream use: set by the project-information record
    // read from (or written to) this archive; new archives start with the new layout.
    bool IsNewFileFormat() const { return m_newFileFormat; }
    void SetNewFileFormat(bool v) { m_newFileFormat = v; }

    CArchive& operator<<(int32_t v);
    CArchive& operator<<(double v);
    CArchive& operator<<(const std::string& utf8);  // narrow string in code page 936
    CArchive& operator<<(const char* utf8) { return *this << std::string(utf8); }
    CArchive& operator<<(const CTime& t);           // 0x8000000A + 64-bit seconds
    CArchive& operator>>(int32_t& v);
    CArchive& operator>>(double& v);  // a value that is not finite throws (NotFinite)
    CArchive& operator>>(std::string& utf8);  // narrow or wide form
    CArchive& operator>>(CTime& t);           // new or old (32-bit) form
    // Not archived directly: store them as int32 explicitly.
    CArchive& operator<<(bool) = delete;
    CArchive& operator>>(bool&) = delete;
    CArchive& operator<<(int64_t) = delete;
    CArchive& operator<<(uint32_t) = delete;
    CArchive& operator<<(float) = delete;

    void WriteByte(uint8_t v);
    void WriteWord(uint16_t v);
    void WriteDWord(uint32_t v);
    void WriteUInt64(uint64_t v);
    uint8_t ReadByte();
    uint16_t ReadWord();
    uint32_t ReadDWord();
    uint64_t ReadUInt64();

    // The framework's compact count: 16 bits below 0xFFFF, else 0xFFFF + 32 bits, from 0xFFFFFFFF on
    // also + 64 bits.
    void WriteCount(uint64_t count);
    uint64_t ReadCount();

    // Throws CArchiveException(badFormat) unless `count` elements of at least `minBytesEach` bytes
    // can still be read from the stream (loading only; storing never throws here).
    void CheckCount(uint64_t count, size_t minBytesEach);
    uint64_t Remaining() const { return m_stream.Remaining(); }
    // Loading: throws CArchiveException::TrailingData when the stream goes on after what was read.
    void CheckEnd();

    void Write(const void* src, size_t n);
    // Reads exactly n bytes or throws CArchiveException(endOfFile).
    void Read(void* dst, size_t n);

    // Arrays in the framework's own serialisation: compact count, then the elements.
    void WriteIntArray(const std::vector<int32_t>& a);
    void ReadIntArray(std::vector<int32_t>& a);
    void WriteStringArray(const std::vector<std::string>& a);
    void ReadStringArray(std::vector<std::string>& a);

private:
    CArchiveStream& m_stream;
    Mode m_mode;
    bool m_newFileFormat = true;
};
