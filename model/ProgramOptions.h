#pragma once
// The settings of the installation rather than of a project: the text editor for the text outputs,
// the Word templates of the Word books and eleven integer switches that steer the whole-bridge
// calculation and the supports' stiffness. Kept in "option.ini" in the per-user configuration folder.
#include <array>
#include <cstdint>
#include <string>

#include "platform/Archive.h"

// The Word templates the books start from unless the user picks others. A bare file name means
// the program's own template of that name.
inline constexpr const char* kDefaultWordTemplateCN = "下部结构计算书模板_CN.dotx";
inline constexpr const char* kDefaultWordTemplateFR = "下部结构计算书模板_FR.dotx";

struct TProgramOptions {
    static constexpr int kOptionCount = 11;

    // The editor program for the text outputs; empty: the desktop's default application.
    std::string editorPath;
    std::string wordTemplateCN;
    std::string wordTemplateFR;
    // Switches 1 to 11 at indexes 0 to 10 (0 off, non-zero on):
    //  0 sliding bearings' friction in the whole-bridge seismic distribution, 1 pile-group transverse
    //  deformation in the transverse stiffness, 2 superstructure transverse seismic force per support,
    //  3 save each support of a whole bridge as its own data file, 4 pile-group longitudinal
    //  deformation in the longitudinal stiffness, 5 (whole-bridge force distribution), 6 the larger of
    //  the pier's own and the distributed force, 7 abutments: larger of static and spectrum method,
    //  8 abutments on sliding bearings: static method, 9 stopper-block gaps, 10 hollow and slab
    //  piers: virtual moment of inertia for their own seismic force.
    std::array<int32_t, kOptionCount> options {1, 1, 1, 0, 1, 0, 1, 1, 0, 0, 0};

    TProgramOptions();

    // The editor to start for a text output: empty for the desktop's default application, also when
    // the stored path is a Windows path (from an older options file) that does not exist here.
    std::string EffectiveEditor() const;

    bool operator==(const TProgramOptions&) const = default;
};

// The three strings, then the eleven ints; nothing else.
CArchive& operator<<(CArchive& ar, const TProgramOptions& o);
CArchive& operator>>(CArchive& ar, TProgramOptions& o);

// The per-user configuration folder: $XDG_CONFIG_HOME/Talvor-S, else ~/.config/Talvor-S (no
// trailing "/"). Settings files of the program live here.
std::string ConfigFolder();
// Creates the configuration folder (and its parents) when missing; false when that fails.
bool EnsureConfigFolder();
// Whether a file can be written in the configuration folder (created when missing): a small file is
// written and removed. False with the reason in the user's words ("没有写入权限", "磁盘已满", ...).
bool CheckConfigFolderWritable(std::string& reason);
// ConfigFolder() + "/option.ini".
std::string OptionsFilePath();

// What reading the options file met, beyond a file that loaded or was not there.
struct TOptionsFileTrouble {
    // The file is there but cannot be read (no permission to read it, a read that failed, anything
    // but a regular file in its place): it is left as it is and must never be written over.
    bool unreadable = false;
    std::string reason;  // unreadable: why, in the user's words ("没有读取权限", ...)
    // A damaged file was kept beside the new defaults under this name (empty: it could not be moved
    // aside, and is then left in place, never written over, like an unreadable one).
    std::string keptAs;
    // Whether its bytes were copied there (the options file reached through a symbolic link, which
    // stays) rather than the file moved there.
    bool copied = false;
    // Whether the file in place must not be written (unreadable, or damaged and not moved aside).
    bool KeepInPlace() const { return unreadable || keptAs.empty(); }
};

// Reads the options file into `o`. A missing file leaves `o` as it is and gives true. A file that
// cannot be read leaves `o` as it is, is left untouched and gives false (`trouble->unreadable`). A
// damaged file (one that ends early or is longer than its layout) is logged, `o` is reset to the
// defaults, the file is moved aside under a name of its own ("option.ini.damaged", then
// ".damaged.2", ... never over another file) and the defaults are written in its place; the result
// is then false, with the name in `trouble->keptAs` (empty where it could not be moved, and the file
// is left in place).
bool LoadProgramOptions(TProgramOptions& o, const std::string& path, TOptionsFileTrouble* trouble = nullptr);
// Why the options file was not written: the writer's own words, naming the file and the reason, and
// whether it was because the user answered 否 (IsDeclinedWrite).
struct TOptionsWriteFailure {
    std::string message;
    bool declined = false;
};
// Writes the options file through the one writer of files (WriteFileReplacing); the old file stays
// when anything fails. A file that already holds just these options is left as it is, its bytes and
// times unchanged. Creates the folder when missing. Returns whether the file holds the options;
// where it does not, `failure` receives why.
bool SaveProgramOptions(const TProgramOptions& o, const std::string& path, TOptionsWriteFailure* failure = nullptr);

// The program's options, built with the defaults. The user interface owns them; a calculation
// worker reads its own copy through CurrentOptions().
extern TProgramOptions g_Options;

// The options that apply on this thread: the copy of the innermost CCalculationOptionsScope, else
// g_Options.
const TProgramOptions& CurrentOptions();

// While it lives, CurrentOptions() on this thread answers a copy of the options taken when the
// calculation started, so that a worker never reads g_Options while the user edits them.
class CCalculationOptionsScope {
public:
    explicit CCalculationOptionsScope(const TProgramOptions& options);
    ~CCalculationOptionsScope();
    CCalculationOptionsScope(const CCalculationOptionsScope&) = delete;
    CCalculationOptionsScope& operator=(const CCalculationOptionsScope&) = delete;

private:
    TProgramOptions m_options;
    const TProgramOptions* m_previous;
};
// g_Options from / to OptionsFilePath().
bool LoadOptions();
bool SaveOptions();
