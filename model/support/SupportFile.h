#pragma once
// How a data file is read, record by record in its type's order, so that every type (the six
// supports and the four calculators) tells an older file from a damaged one the same way:
//   - the first record must read: a file whose first record cannot be read (random bytes, an empty
//     file, another program's file) is refused, the archive error going to the caller;
//     CGeneralData::LoadFromFile then puts the object back as it was and shows the framework's
//     file-error text;
//   - a file that ends exactly where a later record would begin is an older layout (older files
//     hold fewer records): the remaining records keep their values;
//   - anything else that a record's reader cannot read is damage and refused like an unreadable
//     first record: a file that ends inside a record, a count that the rest of the file cannot hold,
//     a number that is not finite (NaN or an infinity, which no save writes), counts that fit no
//     layout the record's reader knows (bytes inserted into a record, or a record that no version
//     ever wrote); no record's bytes are then handed to the object;
//   - a file that goes on after its last record keeps every record and gets the older-file warning.
// After an older layout, Finish shows the older-file warning once.
#include <functional>
#include <string>

#include "platform/Archive.h"

class CGeneralAPData;

class CSupportRecordReader {
public:
    // strict: every archive error goes to the caller, also the end of the stream where a record
    // would begin (the whole bridge reads its supports so and handles the errors itself); otherwise
    // the rules above.
    enum class Mode { Lenient, Strict };

    explicit CSupportRecordReader(CArchive& ar, Mode mode = Mode::Lenient) : m_ar(ar), m_mode(mode) {}

    // Reads the next record with `read`, unless reading already stopped at an older layout.
    CSupportRecordReader& Read(const std::function<void(CArchive&)>& read);
    template <class R>
    CSupportRecordReader& operator>>(R& record)
    {
        return Read([&record](CArchive& ar) { ar >> record; });
    }

    // True when the file was of an older layout and some records were not read.
    bool StoppedEarly() const { return m_stopped; }
    // Shows the older-file warning when reading stopped early or the file goes on after the last
    // record; the same text for every support.
    void Finish() const;

private:
    CArchive& m_ar;
    Mode m_mode;
    bool m_first = true;
    bool m_stopped = false;
    int m_cause = 0;
};

// Whether the file opens as every data file of this program does: with a value record, whose three
// counts (doubles, ints, texts) are small and never negative (the project record's, or the pile
// length's values). A text file (a borehole or reaction list, whatever its name), a UTF-16 text,
// random bytes and a file too short to hold the three counts open otherwise: they are no data file
// of this program, whatever filter or extension they came with; so is a file that cannot be read
// (its reader tells why) and anything that is no regular file (a named pipe, a folder, a device),
// which is never waited on.
bool OpensLikeDataFile(const std::string& path);
// What the user is told of a file that is no data file of this program, known by its extension or
// by its first bytes: "无法打开文件<path>：不是本程序的数据文件类型。"
std::string NoDataFileText(const std::string& path);

// The older-file warning: "打开数据文件 <file> 时遇到错误，错误代码<cause>。 ..."
void ShowOlderFileWarning(const std::string& fileName, int cause);

// The values every new pier starts with beside its own records: the superstructure's deck,
// horizontal-force and shrinkage data, the bearing loads of one row (room for two), the bearings and
// the foundation soil.
void SetPierDefaults(CGeneralAPData& pier);
