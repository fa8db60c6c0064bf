#pragma once
// What the records of temporary files hold, line by line, and the small file helpers that the record
// (TempFiles.cpp) and the start's sweep (TempSweep.cpp) share. For those two only.
//
// A record is a sequence of lines, each a sign and its text (paths escaped: a backslash, a newline and
// a tab):
//   ">path"          a temporary file listed;           "<path"  taken off the list
//   "+path", "-path" the same in records of earlier runs (the path as it is)
//   "*copy<TAB>..."  the copy of a file's old bytes, kept while the file is written over in place
//                    (ParseCopy names the fields); its companion, the copy of the new bytes, goes with it
//   "!copy"          the write that copy was kept for failed while its run went on
//   "=copy<TAB>size<TAB>digest"  another run wrote the copy's file whole since: those bytes
//   "#copy<TAB>size<TAB>digest"  the bytes a cut write (or its put-back) left in the copy's file
// A line cut by the end of its process (no newline) is no line.
#include "platform/TempFiles.h"

#include <sys/stat.h>
#include <sys/types.h>

#include <cstdint>
#include <ctime>
#include <map>
#include <string>
#include <utility>
#include <vector>

namespace tempfiles {

constexpr char kRecordSuffix[] = ".rec";

std::string BaseName(const std::string& path);
std::string FolderOfPath(const std::string& path);
// `path` made absolute against the working folder.
std::string Absolute(const std::string& path);

// Writes the whole buffer where the file stands (`at` negative) or at `at` from its start; false with
// errno set when it cannot.
bool WriteAllBytes(int fd, const char* bytes, size_t size, off_t at);
bool WriteAll(int fd, const std::string& bytes);
std::string ReadAll(int fd);
// The bytes of the regular file `path`, reached without following a link; false where it is none.
bool ReadFileBytes(const std::string& path, std::string* bytes);

std::string Escaped(const std::string& path);
std::string Unescaped(const std::string& text);
uint64_t Digest(const std::string& bytes);
std::string DigestText(uint64_t digest);

// What a record lists of one file: a temporary file, or the copy of a file's old bytes kept while the
// file was written over in place.
struct TListed {
    bool copy = false;
    std::string target;  // the file written over
    uint64_t size = 0;   // what was to be written: its size and digest
    uint64_t digest = 0;
    // What the entries of earlier runs lack: the file written over (device and number), its times
    // before, and the copy of what was to be written.
    bool identified = false;
    uint64_t device = 0;
    uint64_t inode = 0;
    bool born = false;  // whether the file system told the file's birth (a number used again is not)
    timespec birth {};
    timespec times[2] {};  // access, modification
    std::string companion;
    std::string line;  // the entry as it stands in the record (without its sign)
    // The write failed while its run went on (and told the user so), its old bytes not put back:
    // no run was cut short.
    bool failed = false;
    // A later complete write of the file by another run of the program, noted in this record: the
    // size and digest of the bytes it wrote.
    bool savedWhole = false;
    uint64_t wholeSize = 0;
    uint64_t wholeDigest = 0;
    // The user kept the copy when a complete write of the file in this run made it needless: the
    // file is no longer named as cut, and the copy is not asked about again in this run.
    bool superseded = false;
    // What the file held when the write was found cut (a start that could not put the old bytes back,
    // or a failed write whose put-back failed): its size and digest. While the file holds just these
    // bytes it is known as cut, whether or not the copy is still there.
    bool cut = false;
    uint64_t cutSize = 0;
    uint64_t cutDigest = 0;
};

// The fields of a copy's entry: copy, target, size, digest; then device, number, access and
// modification times, companion and birth ("-" where unknown); entries of earlier runs end after
// the digest.
bool ParseCopy(const std::string& rest, std::string* copy, TListed* entry);
std::string CopyLine(const std::string& copy, const TListed& e);
std::string CutLine(const std::string& copy, uint64_t size, uint64_t digest);
// The lines that list a copy kept in a record, with what is known of its write.
std::string KeptLines(const std::string& copy, const TListed& e);
// The files a record still lists, each with what is noted of it.
std::map<std::string, TListed> ListedFiles(const std::string& record);
// The entry of a copy as this process's record lists it (`line` and its notes); false where the line
// does not parse.
bool EntryOfListing(const CTempRecord::TListing& listing, TListed* entry);
// Whether the copy `copy` itself carries the note of a failed write (NoteFailedWrite made it
// read-only).
bool IsCopyMarkedFailed(const std::string& copy);

// When the file open as `fd` (or, `fd` negative, named `path`, links followed) was made, where the
// file system tells.
bool BirthOf(int fd, const std::string& path, timespec* birth);
// Whether the file open as `fd` (or named `path`) with device and number `st` is the one `entry`
// recorded (entries of earlier runs record none: any is).
bool IsRecordedFile(const TListed& entry, const struct stat& st, int fd, const std::string& path);
// Whether `path` is a temporary file of the program in `folder` (a plain file of the user under a
// name of the program's own); `folder` empty: in any folder.
bool IsOwnTemp(const std::string& path, const std::string& folder);
// The records of processes in `folder` (each "<pid>.rec").
std::vector<std::string> RecordsIn(const std::string& folder);

// The copies of old bytes that this process's record lists, each with its listing.
std::vector<std::pair<std::string, CTempRecord::TListing>> OwnCopies();

}  // namespace tempfiles
