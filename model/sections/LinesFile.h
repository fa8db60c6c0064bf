#pragma once
// The "*.lines" file of the irregular-section editor: exactly one levels section stored as a bare
// value record (the section's Serialize straight onto an archive over the file, with no object
// header, class name or version before it). The levels themselves are not stored: a reader rebuilds
// them from the outline.
#include <string>
#include <vector>

#include "model/sections/PolygonSection.h"

// Builds a levels section from the levels (SetLines(levels, 0, 0)) and writes it to the file. The
// file is written beside the target under a temporary name and renamed over it once complete, so
// an existing file is never lost. Throws CFileException or CArchiveException on failure.
void WriteLinesFile(const std::string& path, const std::vector<TLine>& levels);

// Reads the levels section of a "*.lines" file (always the value-record layout, which is the only
// one ever written to these files), rebuilds its loops and levels and returns the levels in
// `levels`. On failure `levels` is left as it was and CFileException or CArchiveException (a
// truncated or damaged file, data after the section, an outline that its levels would not draw
// again) is thrown. The levels may run in any order of heights, as the editor accepts them.
void ReadLinesFile(const std::string& path, std::vector<TLine>& levels);

// Whether the levels, stored as a "*.lines" file or as a section of a data file, read back to the
// same outline: levels whose holes the stored outline cannot tell apart (holes on adjacent runs of
// levels) would come back as other levels, or not at all.
bool LinesComeBack(const std::vector<TLine>& levels);

// The index of the first level whose hollow is wider than the level itself (its outline would
// cross itself), or -1 when every hollow lies inside its level.
int FirstLevelWithWiderHollow(const std::vector<TLine>& levels);

// The same on an archive: the levels section's stream, and reading it back (the stream must end
// with the section, else CArchiveException; `levels` is left as it was on any exception).
void StoreLines(CArchive& ar, const std::vector<TLine>& levels);
void LoadLines(CArchive& ar, std::vector<TLine>& levels);
