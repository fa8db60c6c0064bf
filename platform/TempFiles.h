#pragma once
// The program's temporary files, and what becomes of them when a run ends before it could remove them.
//
// A file that replaces another is first written beside it under a short name of the program's own,
// ".~Talvor-S-XXXXXX.tmp" (NewSiblingTemp), never longer than any name a file system takes; a copy
// the program makes for itself (the Word document shown after a save that failed, the old bytes of a
// file written over in place) goes into the user's private folder (platform/PrivateFolder.h: where a
// restart keeps it, readable by the user alone), never reached through a symbolic link
// (NewPrivateCopy).
//
// Every such file is listed, while it exists, in a record of the running process in the private
// folder ("<pid>.rec"), which the process holds locked (flock) as long as it runs; a path is listed
// whatever bytes it holds (a newline, a tab, a backslash are escaped). A line is appended whole or
// taken back; a whole line whose flush to the disk failed stays (it is in the page cache, and outlives
// a kill or an exit). At start the program removes the files listed in the records of processes that
// are gone (SweepLeftoverTemps, platform/TempSweep.cpp), in every private folder a run may have used:
// only those whose names are the program's own and that are plain files of the user, never any other
// file the record might name; the records of running processes are left alone.
//
// A file written over in place is recorded with the copy of its old bytes, a copy of the bytes that
// were to go in, the file's device and number and its times, all on the disk before a byte of the
// file changes. The sweep puts the old bytes back only into that very file (the same device and
// number, its name reached without following a link), and only where it holds what the program's own
// cut write or put-back can leave: a mix of the old and the new bytes in place. A file found as it was
// or as it was to be just loses the copy, unless its write failed while its run went on (see below).
// In every other case (the name now a link, another file under it, the file rewritten by another
// program or saved whole by another run, or the old bytes cannot go back) nothing is changed: the copy
// stays recorded, and the user is told where it lies at every start until it is put back or the user
// removes it (InterruptedWriteNotice names it when the file is opened). A file put back keeps the
// access and modification times it had. A copy counts only once its entry is on the disk in the
// record: where the entry cannot be written the copy goes, and the write is one without its copy. A
// write that failed while its run went on is noted as such before its old bytes are put back
// (NoteFailedWrite: in the record, and on the copy itself, which becomes read-only, so that the note
// stands whatever the record could take), and the start tells it as a failed write, not as a run cut
// short; its copy is never dropped by a start, whatever the file holds (a read after a failed flush
// proves nothing of the disk): each start says what the file holds and where the copy lies, until the
// user removes it.
//
// Without a private folder (none can be made safely) nothing is recorded and temporary files are
// still written and removed as usual; the start tells the user so (PrivateFolderTrouble), and no file
// is written over in place without its copy unless the user agrees to it first. A later complete
// write of a file supersedes the copies of its older bytes that this run kept after its own failed
// writes; a copy a start told of goes only when the user agrees (DropCopiesSupersededBy).
#include "platform/PrivateFolder.h"

#include <cstdint>
#include <ctime>
#include <map>
#include <utility>
#include <string>
#include <vector>
#include <sys/types.h>

// True for the name (no folder) of a temporary file of the program: ".~Talvor-S-XXXXXX.tmp" or a
// private copy "Talvor-S-copy-XXXXXX<suffix>".
bool IsProgramTempName(const std::string& name);

// Creates a new empty temporary file in `folder` (".~Talvor-S-XXXXXX.tmp") with the permissions
// `mode` asks (as an open that creates a file: the umask, or the folder's default access list, take
// their part), records it, and returns its descriptor (close-on-exec) and its path in *path; -1 with
// errno set when it cannot be created.
int NewSiblingTemp(const std::string& folder, std::string* path, mode_t mode = 0600);

// Creates a new empty file in the private folder ("Talvor-S-copy-XXXXXX" followed by `suffix`,
// permissions 0600), records it, and returns its path; empty when there is no private folder or the
// file cannot be made.
std::string NewPrivateCopy(const std::string& suffix);

// Keeps `old`, the bytes of the open file `fd` (named `target`) that are about to be written over in
// place by `incoming`, in a new private copy ("Talvor-S-copy-XXXXXX.old"), on the disk before this
// returns, and records it with the file's device, number and times and a copy of `incoming`
// ("Talvor-S-copy-XXXXXX.new"). Returns the copy's path (removed with RemoveTemp, its companion with
// it, once the write is whole); empty when no copy could be kept, with the reason for the user in
// *why (no usable private folder, naming it, the copy that could not be written, or its entry that
// the record could not take). Should the run end before that, the sweep of the next start settles
// it (see above).
std::string KeepCopyBeforeWritingOver(const std::string& target, int fd, const std::string& old, const std::string& incoming,
    std::string* why = nullptr);
// After a complete write of the file `target` (open as `fd` where it was written in place, else -1):
// the copies of its older bytes are no longer the newest whole bytes of the file. Those that failed
// writes of this run kept (the user was told then) go with their record entries; one that an earlier
// run left and the start told of goes only where the user answers 是 to the question that names it
// (default 否: kept, and no longer named as a cut write in this run). The records of other runs
// that list a copy of the file note what was written whole, for the start that settles them.
void DropCopiesSupersededBy(const std::string& target, int fd);
// Notes that the write over a file in place for which the copy `copy` was kept failed while the run
// went on: in the record, on the disk, and on the copy itself (made read-only), before its old bytes
// are put back, so that a run ended meanwhile is settled as a failed write (its copy kept whatever the
// file holds), also where the record's flush fails with the disk.
void NoteFailedWrite(const std::string& copy);
// After the put-back of a failed write over the open file `fd` failed too: where the file holds
// neither its `old` bytes nor the `incoming` ones, notes what it holds, so that it stays known as cut
// while it holds just that, whether or not the copy is still there.
void NoteCutLeftBy(const std::string& copy, int fd, const std::string& old, const std::string& incoming);

// The whole content of the open file `fd`, read from its start (its position stays); false with errno
// set where it cannot be read.
bool ReadWholeOpenFile(int fd, std::string* bytes);
// Puts `size` bytes into the open file `fd` whole: written from its start, cut to their length and on
// the disk; false with errno set when it cannot.
bool PutWholeFile(int fd, const char* bytes, size_t size);
// PutWholeFile for the new bytes of a file written over in place.
bool WriteNewBytesOver(int fd, const std::string& incoming);
// Puts a file's old bytes back whole with the access and modification times it had (`times`, as
// fstat gave them before it was written over): only the bytes that differ from them are written, then
// the length and the times. True where the file holds its old bytes again (or still).
bool PutBackWholeFile(int fd, const std::string& old, const struct timespec times[2]);
// For the tests of failures: faults put into the writes over a file in place and into the record, each
// failing with `error`; a default one ends them.
struct TWriteOverFault {
    int error = 0;
    // The next `newWrites` writes of new bytes (WriteNewBytesOver) stop half way, or, `atFlush`, put
    // every byte in and then fail as their flush to the disk does.
    int newWrites = 0;
    bool atFlush = false;
    // The next `putBacks` put-backs (PutBackWholeFile) fail after `putBackBytes` bytes of them went in
    // (0: before a byte), or, `putBackAtFlush`, once all went in, as their flush; `endRun`: the run is
    // ended there instead (SIGKILL), as a kill or a power cut would.
    int putBacks = 0;
    size_t putBackBytes = 0;
    bool putBackAtFlush = false;
    bool endRun = false;
    // From the first of those writes of new bytes on (one failing disk under both), the next
    // `recordFlushes` flushes of lines of the record to the disk fail (the lines are in), and the
    // next `recordLines` lines appended to the record stop half way.
    int recordFlushes = 0;
    int recordLines = 0;
};
void SetWriteOverFaultForTests(const TWriteOverFault& fault);

// Whether `now`, the bytes of a file that a write of `incoming` over `old` (from the file's start,
// then cut to its length) was cut short in, is what that write, a put-back of `old` after it (in the
// run, or at a start) or a power cut in either can leave: every byte where it stands one of `old` or
// of `incoming`, and a length between theirs; `old` whole and `incoming` whole among them.
bool LeftByWriteOver(const std::string& now, const std::string& old, const std::string& incoming);

// For a file that a cut write left with its old bytes kept aside (not put back): the sentence that
// names the interrupted write and the copy; empty for any other file. The file is known by its
// device and number (links followed).
std::string InterruptedWriteNotice(const std::string& path);

// Removes a temporary file made by NewSiblingTemp or NewPrivateCopy (a copy of old bytes with its
// companion) and takes it off the record.
void RemoveTemp(const std::string& path);
// Takes a temporary file off the record without removing it (it was renamed into its target's place).
void ForgetTemp(const std::string& path);

// Removes what the records in `folder` of processes that are gone list (see above) and those records;
// a file written over in place whose write was cut gets its old bytes back from its copy where that
// is safe. A record that still lists a copy kept (not put back) stays, holding only such copies, and
// is swept again at the next start.
// \returns how many files were removed. `told`, where given, receives a sentence for the user for
// every file whose write was cut (put back, or its copy kept where it could not be).
int SweepLeftoverTemps(const std::string& folder, std::vector<std::string>* told = nullptr);
// The same in every private folder a run may have used (PrivateFoldersInUse).
int SweepLeftoverTemps(std::vector<std::string>* told = nullptr);
// What the program's start does: sweeps the private folders (SweepLeftoverTemps) and returns every
// sentence the user is to be told, the trouble of a private folder that cannot serve
// (PrivateFolderTrouble) last.
std::vector<std::string> SweepAtStart();

// One process's record of its temporary files in a folder, held locked while it exists. The program
// keeps one (in the private folder) for its process; a record that goes away while it still lists
// files leaves them for the sweep, as the record of a process that was ended does.
class CTempRecord {
public:
    explicit CTempRecord(const std::string& folder, pid_t owner);
    ~CTempRecord();
    CTempRecord(const CTempRecord&) = delete;
    CTempRecord& operator=(const CTempRecord&) = delete;
    bool IsOpen() const { return m_fd >= 0; }
    // Why the record could not be opened (errno), where it is not.
    int OpenError() const { return m_openError; }
    void Add(const std::string& path);
    // Lists `entry` (a line of the record's own form, see TempFiles.cpp) for the copy `copy` of the old
    // bytes of a file written over in place; `companion`, the copy of the new bytes, is listed with it.
    // \returns true once the line is in the record and on the disk; false (errno set) where it could
    // not be written or flushed, or the record is not open: the copy is then no copy, and is listed
    // only where its line stands, so that its removal is noted too.
    bool AddCopy(const std::string& copy, const std::string& companion, const std::string& entry);
    // Notes that the write the listed copy `copy` was kept for failed while the run went on (and said
    // so), its old bytes not put back: no run was cut short. The note stands once its line is whole in
    // the record, whether or not its flush succeeded.
    void NoteFailedWrite(const std::string& copy);
    // Notes what the write the listed copy `copy` was kept for left in its file, cut: `size` bytes of
    // the digest `digest`.
    void NoteCutBytes(const std::string& copy, uint64_t size, uint64_t digest);
    void Remove(const std::string& path);
    // The copy of the new bytes listed with the copy `copy` of old bytes (empty: none).
    std::string CompanionOf(const std::string& copy) const;
    // A file listed: its line where it is a copy of old bytes (with its companion and what is noted
    // of its write), else empty.
    struct TListing {
        std::string line;
        std::string companion;
        bool failed = false;  // NoteFailedWrite
        bool cut = false;     // NoteCutBytes
        uint64_t cutSize = 0;
        uint64_t cutDigest = 0;
    };
    // The copies of old bytes listed, each with its listing.
    std::vector<std::pair<std::string, TListing>> Copies() const;
    const std::string& Path() const { return m_path; }
    // Whether the record is still where it was made (a removed private folder takes it along).
    bool StillInPlace() const;
    // Lists in `other` what this record lists and is still there, and lists nothing more itself.
    void MoveListingsTo(CTempRecord& other);
    // Lets go of a record that a forked child inherited: closed, neither emptied nor removed (the
    // parent still holds it).
    void Detach();

private:
    // Appends a line whole or not at all (a line cut short is taken back; a whole one whose flush
    // failed stays); true once it is in, and on the disk where `sync` asks; false with errno set.
    // `whole`, where given, tells whether the line is in.
    bool Append(char sign, const std::string& entry, bool sync = false, bool* whole = nullptr);
    std::string m_path;
    int m_fd = -1;
    int m_openError = 0;
    // Lists a copy with what is noted of its write, as another record listed it.
    void CarryCopy(const std::string& copy, const TListing& listing);
    std::map<std::string, TListing> m_listed;
};
