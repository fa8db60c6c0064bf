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
    // The levels run from the bottom to the top: an outline that goes down again is no levels
    // section (its holes could not be told apart and would come back at other levels).
    const std::vector<TLine>& read = section.Lines();
    for (size_t i = 1; i < read.size(); ++i) {
        if (read[i].y < read[i - 1].y)
            throw CArchiveException(CArchiveException::badFormat, ar.GetFileName(), "section levels");
    }
    section.GetLines(levels);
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
