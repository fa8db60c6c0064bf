#pragma once
// Where the program keeps what a start needs to undo or name a cut write: the copies of the old and
// the new bytes of a file written over in place, the records of the runs' temporary files (see
// platform/TempFiles.h), and its other private copies (the Word document shown after a save that
// failed).
//
// The place is one a restart of the machine keeps, as careful editors keep their swap and backup
// files: "Talvor-S" in the user's state folder, $XDG_STATE_HOME where that is an absolute path, else
// ~/.local/state (folders made with permissions 0700 where missing). So a write cut by a power cut or a
// crash is settled at the next start, and a start in an ssh or sudo session of the same user sees the
// same copies as the desktop's. Only where that folder cannot serve do the copies go to
// "Talvor-S-<uid>" under $XDG_RUNTIME_DIR, else under $TMPDIR (or /tmp where that is not set): folders
// that a logout or a restart empties, which the start tells.
//
// Whichever it is, the folder is the user's alone: created with permissions 0700 (narrowed to 0700
// where wider), owned by the user, never a symbolic link, and one the user may write; a folder removed
// while the program runs is made again, with the same checks, when it is next needed.
#include <string>
#include <vector>

// The private folder in use, made on first use and again where it was removed since; empty when none
// can be had safely, with why in *why (each place that stands in the way, with its reason).
std::string PrivateTempFolder(std::string* why = nullptr);
// "Talvor-S-<uid>" under the folder `base` (an absolute path), made with permissions 0700 if need be,
// its permissions narrowed to 0700 when wider; empty unless it is a folder of the user, no symbolic
// link, and the user may write it.
std::string PrivateFolderUnder(const std::string& base);
// Every private folder a run may have used (the state folder, the runtime and the temporary one) that
// is there and serves, the one in use first: a start settles what runs left in any of them.
std::vector<std::string> PrivateFoldersInUse();
// How a message names the private folder `folder`: "恢复文件夹" for the state folder, "临时文件夹"
// for the others.
std::string PrivateFolderWord(const std::string& folder);
// What the user is told at start where the private folder does not serve as it should: none can be had
// (each place that stands in the way named, with why: another user's, no folder, not writable...),
// the state folder cannot serve and the copies go where a restart does not keep them, or the disk
// that holds it is full; empty where it serves.
std::string PrivateFolderTrouble();
// Makes the folder entries of new files in `folder` (and of `folder` in its parent, where
// `withParent`) durable, as far as the file system lets it.
void SyncFolder(const std::string& folder, bool withParent = false);
