#pragma once
// The program's temporary files, and what becomes of them when a run ends before it could remove them.
//
// A file that replaces another is first written beside it under a short name of the program's own,
// ".~Talvor-S-XXXXXX.tmp" (NewSiblingTemp), never longer than any name a file system takes; a copy
// the program makes for itself (the Word document shown after a save that failed) goes into a folder
// private to the user, "Talvor-S-<uid>" under $XDG_RUNTIME_DIR (else $TMPDIR, else /tmp), created
// with permissions 0700, owned by the user and never reached through a symbolic link
// (NewPrivateCopy).
//
// Every such file is listed, while it exists, in a record of the running process in the private
// folder ("<pid>.rec"), which the process holds locked (flock) as long as it runs; a path is listed
// whatever bytes it holds (a newline, a tab, a backslash are escaped). At start the
// program removes the files listed in the records of processes that are gone (SweepLeftoverTemps):
// only those whose names are the program's own and that are plain files of the user, never any other
// file the record might name; the records of running processes are left alone.
//
// Without a private folder (none can be made safely) nothing is recorded and temporary files are
// still written and removed as usual.
#include <cstdint>
#include <set>
#include <string>
#include <vector>
#include <sys/types.h>

// True for the name (no folder) of a temporary file of the program: ".~Talvor-S-XXXXXX.tmp" or a
// private copy "Talvor-S-copy-XXXXXX<suffix>".
bool IsProgramTempName(const std::string& name);

// Creates a new empty temporary file in `folder` (".~Talvor-S-XXXXXX.tmp", permissions 0600 before
// the caller sets its own), records it, and returns its descriptor (close-on-exec) and its path in
// *path; -1 with errno set when it cannot be created.
int NewSiblingTemp(const std::string& folder, std::string* path);

// Creates a new empty file in the private folder ("Talvor-S-copy-XXXXXX" followed by `suffix`,
// permissions 0600), records it, and returns its path; empty when there is no private folder or the
// file cannot be made.
std::string NewPrivateCopy(const std::string& suffix);

// Keeps `old`, the bytes of `target` that are about to be written over in place by `incoming`, in a
// new private copy ("Talvor-S-copy-XXXXXX.old"), on the disk before this returns, and records it with
// the target and what is to be written. Returns its path (removed with RemoveTemp once the write is
// whole); empty when no copy could be kept. Should the run end before that, the sweep of the next
// start finds the target as it was, as it was to be, or torn, and in the last case puts the old
// bytes back; a copy it cannot put back stays, and the sweep tells where.
std::string KeepCopyBeforeWritingOver(const std::string& target, const std::string& old, const std::string& incoming);

// Puts `size` bytes into the open file `fd` whole: written from its start, cut to their length and on
// the disk; false with errno set when it cannot.
bool PutWholeFile(int fd, const char* bytes, size_t size);

// Removes a temporary file made by NewSiblingTemp or NewPrivateCopy and takes it off the record.
void RemoveTemp(const std::string& path);
// Takes a temporary file off the record without removing it (it was renamed into its target's place).
void ForgetTemp(const std::string& path);

// The private folder of the user, created on first use; empty when none can be had safely.
std::string PrivateTempFolder();
// "Talvor-S-<uid>" under the folder `base` (an absolute path), made with permissions 0700 if need be,
// its permissions narrowed to 0700 when wider; empty unless it is a folder of the user and no symbolic
// link.
std::string PrivateFolderUnder(const std::string& base);

// Removes what the records in `folder` of processes that are gone list (see above) and those records;
// a file written over in place whose write was cut gets its old bytes back from its copy.
// \returns how many files were removed. `told`, where given, receives a sentence for the user for
// every file whose write was cut (put back, or its copy kept where it could not be).
int SweepLeftoverTemps(const std::string& folder, std::vector<std::string>* told = nullptr);
// The same in the private folder (called once at the program's start).
int SweepLeftoverTemps(std::vector<std::string>* told = nullptr);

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
    void Add(const std::string& path);
    // Lists a copy of the old bytes of `target`, written over in place by content whose size and
    // digest are given.
    void AddCopy(const std::string& copy, const std::string& target, uint64_t size, uint64_t digest);
    void Remove(const std::string& path);
    const std::string& Path() const { return m_path; }
    // Lets go of a record that a forked child inherited: closed, neither emptied nor removed (the
    // parent still holds it).
    void Detach();

private:
    void Append(char sign, const std::string& entry);
    std::string m_path;
    int m_fd = -1;
    std::set<std::string> m_listed;
};
