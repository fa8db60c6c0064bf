#pragma once
// What the support data files share beside their member records: the trailer record (station and
// sliding flag) and the reading of a file that stops at a record it cannot read.
#include <cstdint>
#include <functional>

class CArchive;
class CGeneralAPData;

// The values every new pier starts with beside its own records: the superstructure's deck,
// horizontal-force and shrinkage data, the bearing loads of one row (room for two), the bearings and
// the foundation soil.
void SetPierDefaults(CGeneralAPData& pier);

// What a trailer without a station does to the station the object held.
enum class ETrailerStation {
    ZeroWhenMissing,  // a double count of 0 sets 0.0 (the column pier)
    KeptWhenMissing,  // a double count of 0 keeps it (the wall pier)
};

// One value record of 1 double (the station), 1 int (the sliding flag) and no strings.
void WriteSupportTrailer(CArchive& ar, double station, int32_t sliding);
// A double count of 1 takes the station, 0 acts by the rule, others keep it; an int count of 1
// takes the sliding flag, 0 sets it to 1, others keep it.
void ReadSupportTrailer(CArchive& ar, double& station, int32_t& sliding, ETrailerStation rule);

// Runs the reading of a data file's records. An archive error stops it where it happened, shows
// the warning that the file may be of an older version (with the file name and the error's cause
// code) and returns false; the records read so far keep their new values. Never throws an archive
// error.
bool ReadSupportRecords(CArchive& ar, const std::function<void()>& readRecords);
