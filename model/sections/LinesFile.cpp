#include "model/sections/LinesFile.h"

#include <cstdio>
#include <system_error>

#include "platform/Archive.h"

void StoreLines(CArchive& ar, const std::vector<TLine>& levels) {
    CSectionLinesShape section;
    section.SetLines(levels, 0, 0);
    section.Serialize(ar);
}

void LoadLines(CArchive& ar, std::vector<TLine>& levels) {
    // Export always writes the value-record layout, whatever project was read last.
    ar.SetNewFileFormat(true);
    CSectionLinesShape section;
    ar >> section;  // Serialize, then the loops from the parameters and the levels from the loops
    ar.CheckEnd();  // the file holds exactly one section
    // The levels are rebuilt point by point from the outline, in any order of heights; they must
    // give back the very outline of the file, else it is no section of levels (a hole that no run
    // of levels holds, or holes that could not be told apart and would come back elsewhere).
    CSectionLinesShape rebuilt;
    rebuilt.SetLines(section.Lines(), 0, 0);
    if (rebuilt.Loops() != section.Loops())
        throw CArchiveException::Malformed(ar.GetFileName(), "其中的截面轮廓不能由节线构成");
    section.GetLines(levels);
}

bool LinesComeBack(const std::vector<TLine>& levels) {
    CMemFile stored;
    {
        CArchive ar(stored, CArchive::store);
        StoreLines(ar, levels);
    }
    CMemFile again(stored.Data());
    CArchive ar(again, CArchive::load);
    std::vector<TLine> back;
    try {
        LoadLines(ar, back);
    } catch (const CArchiveException&) {
        return false;
    }
    return true;
}

int FirstLevelWithWiderHollow(const std::vector<TLine>& levels) {
    for (size_t i = 0; i < levels.size(); ++i)
        if (levels[i].inner > levels[i].outer)
            return static_cast<int>(i);
    return -1;
}

void WriteLinesFile(const std::string& path, const std::vector<TLine>& levels) {
    WriteFileReplacing(path, [&levels](CFile& file) {
        CArchive ar(file, CArchive::store);
        StoreLines(ar, levels);
    });
}

void ReadLinesFile(const std::string& path, std::vector<TLine>& levels) {
    CFile file;
    file.Open(path, CFile::modeRead);
    CArchive ar(file, CArchive::load);
    LoadLines(ar, levels);
}
