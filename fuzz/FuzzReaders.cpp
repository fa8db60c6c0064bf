#include "fuzz/FuzzReaders.h"

#include <unistd.h>

#include <cmath>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <memory>
#include <sstream>
#include <system_error>

#include "model/CalcServiceLink.h"
#include "model/GeneralData.h"
#include "model/ProgramOptions.h"
#include "model/ProjectInfo.h"
#include "model/ValueRecord.h"
#include "model/codes/CodeContent.h"
#include "model/records/Bearings.h"
#include "model/records/BridgeCommonData.h"
#include "model/records/ColumnBody.h"
#include "model/records/FoundationBlock.h"
#include "model/records/Material.h"
#include "model/records/PileGroup.h"
#include "model/records/Seismic.h"
#include "model/records/Soil.h"
#include "model/records/Superstructure.h"
#include "model/records/WindLoad.h"
#include "model/sections/LinesFile.h"
#include "model/sections/PolygonSection.h"
#include "model/sections/SectionShape.h"
#include "output/UnicodeTextFile.h"
#include "platform/TempFiles.h"
#include "abutments/PLLabutment.h"
#include "abutments/RIBabutment.h"
#include "abutments/RTWabutment.h"
#include "bridge/BridgeSupports.h"
#include "bridge/ENTbridge.h"
#include "bridge/ReactionFile.h"
#include "piers/HLWpier.h"
#include "piers/MURpier.h"
#include "piers/PLLpier.h"
#include "platform/Archive.h"
#include "platform/Codepage.h"
#include "platform/ComponentRegistry.h"
#include "platform/Prompt.h"
#include "tools/Tpilelength.h"
#include "tools/Tpiles.h"
#include "tools/Trccalc.h"
#include "tools/Tpilescap.h"

namespace fuzz {

namespace {

using Bytes = std::vector<uint8_t>;

// ---- environment ----------------------------------------------------------------------------

int g_prompts = 0;

class CCountingPrompt : public IMessagePrompt {
public:
    int Show(const std::string&, const std::string&, unsigned flags) override
    {
        ++g_prompts;
        return (flags & 0xF) == MB_YESNO || (flags & 0xF) == MB_YESNOCANCEL ? IDNO : IDOK;
    }
};

std::string& WorkFolder()
{
    static std::string folder;
    return folder;
}

std::string WorkFile(const std::string& name) { return WorkFolder() + "/" + name; }

Bytes ReadBytes(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    return Bytes(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

void WriteBytes(const std::string& path, const uint8_t* data, size_t size)
{
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
}

// ---- saving helpers -------------------------------------------------------------------------

template <class F>
Bytes Store(F&& write, bool newFormat = true)
{
    CMemFile mem;
    CArchive ar(mem, CArchive::store);
    ar.SetNewFileFormat(newFormat);
    write(ar);
    return mem.Data();
}

Bytes SaveData(CGeneralData& d)
{
    return Store([&](CArchive& ar) { d.Serialize(ar); });
}

Bytes SaveResults(CGeneralData& d)
{
    return Store([&](CArchive& ar) { d.SerializeResults(ar); });
}

// The grade lists and files of the design codes that share none (0 and 2 share one): a load that
// fails must leave both as they were; after any check they are put back, so that one input never
// changes the next one's start.
class CGradeFilesGuard {
public:
    CGradeFilesGuard()
    {
        for (int code : {0, 1}) {
            CGeneralCodeContent* c = GetCodeContent(code);
            m_sizes.push_back(c->GetValueList(3).size());
            m_files.push_back(ReadBytes(c->GetGradeFilePath()));
        }
    }
    bool Unchanged() const
    {
        for (size_t i = 0; i < 2; ++i) {
            CGeneralCodeContent* c = GetCodeContent(static_cast<int>(i));
            if (c->GetValueList(3).size() != m_sizes[i] || ReadBytes(c->GetGradeFilePath()) != m_files[i])
                return false;
        }
        return true;
    }
    ~CGradeFilesGuard()
    {
        for (size_t i = 0; i < 2; ++i) {
            CGeneralCodeContent* c = GetCodeContent(static_cast<int>(i));
            while (c->GetValueList(3).size() > m_sizes[i])
                c->RemoveConcreteGrade(static_cast<int>(c->GetValueList(3).size()) - 1);
            if (ReadBytes(c->GetGradeFilePath()) != m_files[i])
                WriteBytes(c->GetGradeFilePath(), m_files[i].data(), m_files[i].size());
        }
    }

private:
    std::vector<size_t> m_sizes;
    std::vector<Bytes> m_files;
};

// ---- data files -----------------------------------------------------------------------------

// A data file of type T (a CGeneralData): loaded as the program opens a file.
template <class T>
void CheckDataFile(const uint8_t* data, size_t size)
{
    CCalculationCodeScope code(0);
    CGradeFilesGuard grades;
    T object;
    const Bytes before = SaveData(object);
    CMemFile in(data, size);
    const int promptsBefore = g_prompts;
    const bool loaded = object.LoadFromStream(in);
    const Bytes after = SaveData(object);
    if (!loaded) {
        Require(after == before, "a data file that did not load changed the object");
        Require(grades.Unchanged(), "a data file that did not load changed a concrete-grade file");
        return;
    }
    const size_t read = in.GetPosition();
    Require(g_prompts != promptsBefore || read == size, "a data file that goes on after its last record loads "
                                                        "without a word");
    if (g_prompts != promptsBefore && read < size) {
        // The warning for bytes after the last record: what was read is a whole file of its own.
        T whole;
        CMemFile head(data, read);
        const int prompts = g_prompts;
        Require(whole.LoadFromStream(head) && g_prompts == prompts,
            "a data file that loads with the older-file warning lost records it held");
        Require(SaveData(whole) == after, "a data file that loads with the older-file warning took records from bytes "
                                          "after its last record");
    }
    T again;
    CMemFile saved(after);
    const int prompts = g_prompts;
    Require(again.LoadFromStream(saved), "the saved data file does not load again");
    Require(g_prompts == prompts, "the saved data file loads with a message");
    Require(SaveData(again) == after, "the saved data file loads to an object that saves other bytes");
}

// Whether the bytes load as a data file of type T.
template <class T>
bool LoadsAs(const uint8_t* data, size_t size)
{
    CCalculationCodeScope code(0);
    CGradeFilesGuard grades;
    T object;
    CMemFile in(data, size);
    return object.LoadFromStream(in);
}

// The object saved; the same as an older file: the project record in its older form (no options,
// no request mode) and a modification date before the new section layout.
template <class T>
std::vector<TSeed> DataFileSeeds()
{
    CCalculationCodeScope code(0);
    std::vector<TSeed> seeds;
    T object;
    object.m_ProjectInfo.m_tCreated = CTime(2024, 5, 6, 7, 8, 9);
    object.m_ProjectInfo.m_tModified = CTime(2024, 5, 6, 7, 8, 9);
    seeds.emplace_back("default", SaveData(object));

    object.m_ProjectInfo.m_tCreated = CTime(2010, 3, 4, 5, 6, 7);
    object.m_ProjectInfo.m_tModified = CTime(2010, 3, 4, 5, 6, 7);
    const Bytes whole = SaveData(object);
    // The length of the project record as written, to put the older form in its place.
    CMemFile mem(whole);
    CArchive ar(mem, CArchive::load);
    TProjectInfo info;
    ar >> info;
    const size_t rest = mem.GetPosition();
    const TProjectInfo& p = object.m_ProjectInfo;
    TValueRecord rec;
    rec.ints = {p.m_nCalcMode, p.m_nOutputForm, p.m_nCodeIndex, p.m_nClass1, p.m_nClass2,
                static_cast<int32_t>(p.m_Standards.size())};
    rec.ints.insert(rec.ints.end(), p.m_Standards.begin(), p.m_Standards.end());
    rec.strings = {p.m_strName, p.m_strDesigner, p.m_strNotes};
    Bytes older = Store([&](CArchive& out) { out << rec << p.m_tCreated << p.m_tModified; });
    older.insert(older.end(), whole.begin() + static_cast<long>(rest), whole.end());
    seeds.emplace_back("older", older);
    return seeds;
}

// Whole bridges small enough for the corpus: without supports, the two abutments, and the other
// classes (wall and hollow piers between a rib and a wall abutment).
std::vector<TSeed> BridgeSeeds()
{
    CCalculationCodeScope code(0);
    std::vector<TSeed> seeds;
    CENTbridge bridge;
    bridge.m_ProjectInfo.m_tCreated = CTime(2024, 5, 6, 7, 8, 9);
    bridge.m_ProjectInfo.m_tModified = CTime(2024, 5, 6, 7, 8, 9);
    bridge.ClearAPs();
    seeds.emplace_back("empty", SaveData(bridge));
    bridge.InsertAP(0, MakeSupport(1, 0));
    bridge.InsertAP(1, MakeSupport(1, 1));
    seeds.emplace_back("abutments", SaveData(bridge));
    bridge.ClearAPs();
    const std::pair<int, int> others[] = {{1, 0}, {2, 1}, {2, 2}, {1, 2}};
    for (const auto& [kind, subtype] : others)
        bridge.InsertAP(bridge.GetAPCount(), MakeSupport(kind, subtype));
    seeds.emplace_back("other-classes", SaveData(bridge));
    return seeds;
}

// A data file without a project record: the object saved, and with more layers.
std::vector<TSeed> PileLengthSeeds()
{
    CCalculationCodeScope code(0);
    CTpilelength object;
    std::vector<TSeed> seeds;
    seeds.emplace_back("default", SaveData(object));
    object.SetLayerCount(5);
    seeds.emplace_back("five-layers", SaveData(object));
    return seeds;
}

// A borehole text file (the first byte picks the filter of the import, 2 or 3): what is imported
// exports, and the exported file imports to layers that export the same text.
void CheckBoreholes(const uint8_t* data, size_t size)
{
    if (size < 1)
        return;
    CCalculationCodeScope code(0);
    const int filter = 2 + (data[0] & 1);
    CTpilelength object;
    const Bytes before = SaveData(object);
    std::istringstream in(std::string(reinterpret_cast<const char*>(data + 1), size - 1));
    if (!object.ImportBoreholes(in, filter)) {
        Require(SaveData(object) == before, "a borehole file that did not load changed the layers");
        return;
    }
    std::ostringstream out;
    if (!object.ExportBoreholes(out, filter))
        return;  // a kind text that the reader would split: refused with its reason
    CTpilelength again;
    std::istringstream back(out.str());
    // Exporting writes every value at its column's precision, so the layers may change once; the
    // text does not.
    Require(again.ImportBoreholes(back, filter), "the exported borehole file does not load again");
    std::ostringstream out2;
    Require(again.ExportBoreholes(out2, filter) && out2.str() == out.str(),
        "the exported borehole file loads to layers that export other text");
}

std::vector<TSeed> BoreholeSeeds()
{
    CCalculationCodeScope code(0);
    std::vector<TSeed> seeds;
    CTpilelength object;
    object.SetLayerCount(4);
    for (int filter : {2, 3}) {
        std::ostringstream out;
        if (object.ExportBoreholes(out, filter)) {
            const std::string text = out.str();
            Bytes b(text.begin(), text.end());
            b.insert(b.begin(), static_cast<uint8_t>(filter - 2));
            seeds.emplace_back(filter == 2 ? "tabs" : "commas", b);
        }
    }
    return seeds;
}

// ---- reaction-force file --------------------------------------------------------------------

// The bridge's reaction-force file: a file that is refused leaves the sets as they were and says
// why; the sets of a file that is read are whole, and on supports of their kinds they export to a
// file that reads back to sets that export the same bytes.
void CheckReactionFile(const uint8_t* data, size_t size)
{
    CCalculationCodeScope code(0);
    CENTbridge bridge;
    const std::vector<TReactionSet> before = {{42.0}};
    std::vector<TReactionSet> sets = before;
    std::string error;
    const std::string bytes(reinterpret_cast<const char*>(data), size);
    if (!bridge.ImportReactionsFromText(sets, bytes, 2, -1, error)) {
        Require(sets == before, "a reaction file that was refused changed the sets");
        Require(!error.empty(), "a reaction file was refused without a message");
        return;
    }
    Require(error.empty(), "a reaction file that was read gives a message");
    // The supports of the sets, and the file they export to.
    auto exported = [&](const std::vector<TReactionSet>& from) {
        bridge.ClearAPs();
        for (const TReactionSet& set : from) {
            if (set.empty())
                continue;
            const bool abutment = set.size() == kAbutmentSetSize;
            Require(abutment || set.size() == kPierSetSize, "a reaction set of another size");
            Require(set.back() == (abutment ? kAbutmentSetKind : kPierSetKind), "a reaction set of another kind");
            const double rows = set[set.size() - 2];
            Require(rows == 1 || (rows == 2 && !abutment), "a reaction set of another row count");
            for (double v : set)
                Require(std::isfinite(v), "a reaction value that is not finite");
            std::unique_ptr<CGeneralAPData> support = MakeSupport(abutment ? 1 : 2, 0);
            support->m_Superstructure.m_Reactions.assign(set.begin(), set.end() - 2);
            support->m_Superstructure.m_nTwoRows = rows == 2 ? 1 : 0;
            bridge.InsertAP(bridge.GetAPCount(), std::move(support));
        }
        std::string out;
        Require(bridge.ExportReactions(out, 1 + static_cast<int>(size % 3), -1), "the reaction sets cannot be exported");
        return out;
    };
    const std::string first = exported(sets);
    std::vector<TReactionSet> again;
    Require(bridge.ImportReactionsFromText(again, first, 2, -1, error), "the exported reaction file does not read back: " + error);
    Require(exported(again) == first, "the exported reaction file reads back to sets that export other bytes");
}

// The default bridge's files: each design code with its own separator, and the forms of older
// files and of a spreadsheet.
std::vector<TSeed> ReactionFileSeeds()
{
    CCalculationCodeScope code(0);
    std::vector<TSeed> seeds;
    CENTbridge bridge;
    for (int i = 0; i < bridge.GetAPCount(); ++i) {
        std::vector<double>& r = bridge.AP(i).m_Superstructure.m_Reactions;
        for (size_t k = 0; k < r.size(); ++k)
            r[k] = 100.0 * i + static_cast<double>(k) + 0.5;
    }
    const char* const names[3] = {"code0-spaces", "code1-tabs", "code2-commas"};
    for (int c = 0; c < 3; ++c) {
        bridge.m_ProjectInfo.m_nCodeIndex = c;
        std::string bytes;
        if (bridge.ExportReactions(bytes, c + 1, -1))
            seeds.emplace_back(names[c], Bytes(bytes.begin(), bytes.end()));
    }
    // An older file of code 1 (no name on line 2), saved by a spreadsheet with LF line ends.
    bridge.m_ProjectInfo.m_nCodeIndex = 1;
    std::string bytes;
    if (bridge.ExportReactions(bytes, 3, 3)) {
        std::string text = Cp936ToUtf8(bytes);
        const size_t line2 = text.find("\r\n") + 2;
        text.replace(line2, text.find(',', line2) - line2, "");
        std::string older;
        for (char ch : text)
            if (ch != '\r')
                older += ch;
        older.insert(older.find('\n'), ",,");
        const std::string cp = Utf8ToCp936(older);
        seeds.emplace_back("older-spreadsheet", Bytes(cp.begin(), cp.end()));
    }
    return seeds;
}

// ---- member records -------------------------------------------------------------------------

// One record of type R read on an archive in the layout of a new (true) or old file.
template <class R>
void CheckRecord(const uint8_t* data, size_t size, bool newFormat)
{
    CCalculationCodeScope code(0);
    CGradeFilesGuard grades;
    R record;
    const Bytes before = Store([&](CArchive& ar) { ar << record; }, newFormat);
    CMemFile in(data, size);
    CArchive ar(in, CArchive::load);
    ar.SetNewFileFormat(newFormat);
    try {
        ar >> record;
    } catch (const std::bad_alloc&) {
        throw;
    } catch (const std::exception&) {
        Require(Store([&](CArchive& out) { out << record; }, newFormat) == before,
            "a record that did not load was changed");
        return;
    }
    // The project record switches the layout of what follows.
    const bool layout = ar.IsNewFileFormat();
    const Bytes after = Store([&](CArchive& out) { out << record; }, newFormat);
    R again;
    CMemFile saved(after);
    CArchive back(saved, CArchive::load);
    back.SetNewFileFormat(newFormat);
    try {
        back >> again;
    } catch (const std::exception& e) {
        throw TInvariantFailure(std::string("the saved record does not load again: ") + e.what());
    }
    Require(saved.Remaining() == 0, "the saved record is read back only in part");
    Require(back.IsNewFileFormat() == layout, "the saved record selects another section layout");
    Require(Store([&](CArchive& out) { out << again; }, newFormat) == after,
        "the saved record loads to a record that saves other bytes");
}

// A section of kind `kind`, read and written as the shape arrays of a reply and the outlines of a
// file are (operator<< and operator>>).
void CheckSection(const uint8_t* data, size_t size, int kind, bool newFormat)
{
    auto save = [&](const CSectionShape& s) { return Store([&](CArchive& ar) { ar << s; }, newFormat); };
    std::unique_ptr<CSectionShape> shape = CreateSectionShape(kind);
    const Bytes before = save(*shape);
    CMemFile in(data, size);
    CArchive ar(in, CArchive::load);
    ar.SetNewFileFormat(newFormat);
    try {
        ar >> *shape;
    } catch (const std::bad_alloc&) {
        throw;
    } catch (const std::exception&) {
        Require(save(*shape) == before, "a section that did not load was changed");
        return;
    }
    const Bytes after = save(*shape);
    std::unique_ptr<CSectionShape> again = CreateSectionShape(kind);
    CMemFile saved(after);
    CArchive back(saved, CArchive::load);
    back.SetNewFileFormat(newFormat);
    try {
        back >> *again;
    } catch (const std::exception& e) {
        throw TInvariantFailure(std::string("the saved section does not load again: ") + e.what());
    }
    Require(saved.Remaining() == 0, "the saved section is read back only in part");
    Require(save(*again) == after, "the saved section loads to a section that saves other bytes");
}

// The records by the first byte of the input; bit 7 of it selects the old file layout.
using RecordCheck = void (*)(const uint8_t*, size_t, bool);
const std::vector<RecordCheck>& RecordChecks()
{
    static const std::vector<RecordCheck> checks = {
        &CheckRecord<TProjectInfo>,    &CheckRecord<TSuperstructure>,  &CheckRecord<TSeismic>,
        &CheckRecord<TBearings>,       &CheckRecord<TFoundationBlock>, &CheckRecord<TColumnBody>,
        &CheckRecord<TPileGroup>,      &CheckRecord<CSoil>,            &CheckRecord<TMaterial>,
        &CheckRecord<TWindLoad>,       &CheckRecord<TBridgeCommonData>,
    };
    return checks;
}
constexpr int kSectionKinds = 8;

void CheckRecords(const uint8_t* data, size_t size)
{
    if (size < 1)
        return;
    const bool newFormat = (data[0] & 0x80) == 0;
    const size_t which = data[0] & 0x7F;
    const size_t records = RecordChecks().size();
    if (which < records)
        RecordChecks()[which](data + 1, size - 1, newFormat);
    else if (which < records + kSectionKinds)
        CheckSection(data + 1, size - 1, static_cast<int>(which - records), newFormat);
}

template <class R>
Bytes RecordBytes(uint8_t selector, const R& record, bool newFormat)
{
    Bytes b = Store([&](CArchive& ar) { ar << record; }, newFormat);
    b.insert(b.begin(), static_cast<uint8_t>(selector | (newFormat ? 0 : 0x80)));
    return b;
}

std::vector<TSeed> RecordSeeds()
{
    CCalculationCodeScope code(0);
    // The records as the column pier holds them (its defaults fill every kind of record).
    CPLLpier pier;
    pier.m_ProjectInfo.m_tCreated = CTime(2024, 5, 6, 7, 8, 9);
    pier.m_ProjectInfo.m_tModified = CTime(2024, 5, 6, 7, 8, 9);
    std::vector<TSeed> seeds;
    seeds.emplace_back("projectinfo", RecordBytes(0, pier.m_ProjectInfo, true));
    seeds.emplace_back("superstructure", RecordBytes(1, pier.m_Superstructure, true));
    seeds.emplace_back("seismic", RecordBytes(2, pier.m_Seismic, true));
    seeds.emplace_back("bearings", RecordBytes(3, pier.m_Bearings, true));
    seeds.emplace_back("foundation", RecordBytes(4, pier.m_Foundation, true));
    seeds.emplace_back("foundation-old", RecordBytes(4, pier.m_Foundation, false));
    seeds.emplace_back("columnbody", RecordBytes(5, pier.m_ColumnBody, true));
    seeds.emplace_back("pilegroup", RecordBytes(6, pier.m_PileGroup, true));
    seeds.emplace_back("soil", RecordBytes(7, pier.m_Soil, true));
    seeds.emplace_back("material", RecordBytes(8, pier.m_ColumnBody.m_material, true));
    seeds.emplace_back("windload", RecordBytes(9, TWindLoad(), true));
    seeds.emplace_back("bridgecommon", RecordBytes(10, TBridgeCommonData(), true));
    CSectionLinesShape lines;
    lines.SetLines({TLine(0, 4, 0), TLine(1, 4, 2), TLine(2, 4, 2), TLine(3, 4, 0)}, 10, 0);
    const uint8_t linesKind = static_cast<uint8_t>(RecordChecks().size() + SECTION_LINES);
    seeds.emplace_back("section-lines", RecordBytes(linesKind, static_cast<const CSectionShape&>(lines), true));
    seeds.emplace_back("section-lines-old", RecordBytes(linesKind, static_cast<const CSectionShape&>(lines), false));
    return seeds;
}

// ---- settings files -------------------------------------------------------------------------

// option.ini: a damaged file gives the defaults, which are written in its place at once; the damaged
// file is kept beside them, byte for byte.
void CheckOptions(const uint8_t* data, size_t size)
{
    const std::string path = WorkFile("option.ini");
    WriteBytes(path, data, size);
    TProgramOptions options;
    options.editorPath = "/usr/bin/true";
    options.options[3] = 7;
    TOptionsFileTrouble trouble;
    const bool loaded = LoadProgramOptions(options, path, &trouble);
    auto save = [](const TProgramOptions& o) { return Store([&](CArchive& ar) { ar << o; }); };
    if (!loaded) {
        Require(!trouble.unreadable, "a damaged options file was taken as unreadable");
        Require(options == TProgramOptions(), "a damaged options file did not give the defaults");
        Require(ReadBytes(path) == save(TProgramOptions()), "a damaged options file was not replaced by the defaults");
        Require(trouble.keptAs == path + ".damaged" && ReadBytes(trouble.keptAs) == Bytes(data, data + size),
            "a damaged options file was not kept beside the defaults");
        std::error_code ec;
        std::filesystem::remove(trouble.keptAs, ec);
        return;
    }
    Require(SaveProgramOptions(options, path), "the options cannot be saved");
    const Bytes saved = ReadBytes(path);
    TProgramOptions again;
    Require(LoadProgramOptions(again, path), "the saved options file does not load again");
    Require(save(again) == saved, "the saved options file loads to options that save other bytes");
}

std::vector<TSeed> OptionSeeds()
{
    TProgramOptions edited;
    edited.editorPath = "/usr/bin/gedit";
    edited.options = {0, 1, 0, 1, 0, 1, 0, 1, 0, 1, 1};
    return {{"default", Store([](CArchive& ar) { ar << TProgramOptions(); })},
            {"edited", Store([&](CArchive& ar) { ar << edited; })}};
}

// "JTG2004.concrete" (first byte even) or "Algeria.concrete": a damaged file gives the complete
// pairs read before the damage; whatever was read saves and loads back to the same file.
void CheckGrades(const uint8_t* data, size_t size)
{
    if (size < 1)
        return;
    CGradeFilesGuard guard;
    CGeneralCodeContent* code = GetCodeContent((data[0] & 1) ? 1 : 0);
    const std::string path = code->GetGradeFilePath();
    const size_t fixed = static_cast<size_t>(code->GetFixedGradeCount());
    WriteBytes(path, data + 1, size - 1);
    code->LoadConcreteGrades();
    Require(code->GetValueList(3).size() >= fixed, "a grade file removed a fixed grade");
    const std::vector<int> values = code->GetValueList(3);
    code->SaveConcreteGrades();
    const Bytes saved = ReadBytes(path);
    code->LoadConcreteGrades();
    Require(code->GetValueList(3) == values, "the saved grade file loads to other grades");
    code->SaveConcreteGrades();
    Require(ReadBytes(path) == saved, "the saved grade file loads to grades that save other bytes");
}

std::vector<TSeed> GradeSeeds()
{
    auto file = [](uint8_t selector, std::vector<std::pair<std::string, int32_t>> grades) {
        Bytes b = Store([&](CArchive& ar) {
            ar << static_cast<int32_t>(grades.size());
            for (const auto& g : grades)
                ar << g.first << g.second;
        });
        b.insert(b.begin(), selector);
        return b;
    };
    return {{"jtg2004", file(0, {{"C55", 550}, {"C65", 650}})}, {"algeria", file(1, {{"B45", 450}})},
            {"empty", file(0, {})}};
}

// "*.lines": levels read, written and read again come back the same.
void CheckLines(const uint8_t* data, size_t size)
{
    const std::vector<TLine> start = {TLine(0, 3, 0), TLine(2, 3, 1), TLine(4, 3, 0)};
    auto save = [](const std::vector<TLine>& levels) { return Store([&](CArchive& ar) { StoreLines(ar, levels); }); };
    std::vector<TLine> levels = start;
    const Bytes before = save(levels);
    CMemFile in(data, size);
    try {
        CArchive ar(in, CArchive::load);
        LoadLines(ar, levels);
    } catch (const CArchiveException&) {
        Require(save(levels) == before, "a lines file that did not load changed the levels");
        return;
    }
    const Bytes after = save(levels);
    std::vector<TLine> again;
    CMemFile saved(after);
    try {
        CArchive ar(saved, CArchive::load);
        LoadLines(ar, again);
    } catch (const CArchiveException& e) {
        throw TInvariantFailure(std::string("the saved lines file does not load again: ") + e.what());
    }
    // Levels at one height may trade a hole of no height (the file cannot tell them apart), which
    // changes neither the outline nor the bytes; any other difference shows in the bytes.
    Require(again.size() == levels.size(), "the saved lines file loads to another number of levels");
    Require(save(again) == after, "the saved lines file loads to levels that save other bytes");
}

std::vector<TSeed> LinesSeeds()
{
    auto file = [](const std::vector<TLine>& levels) { return Store([&](CArchive& ar) { StoreLines(ar, levels); }); };
    return {{"hollow", file({TLine(0, 4, 0), TLine(1, 4, 2), TLine(3, 4, 2), TLine(4, 4, 0)})},
            {"two-holes", file({TLine(0, 6, 0), TLine(1, 6, 2), TLine(2, 6, 2), TLine(3, 6, 0), TLine(4, 6, 3),
                                TLine(5, 6, 3), TLine(6, 5, 0)})},
            {"solid", file({TLine(0, 2, 0), TLine(5, 1, 0)})},
            {"notched", file({TLine(0, 6, 0), TLine(4, 6, 2), TLine(2, 6, 2), TLine(5, 5, 0), TLine(3, 4, 0)})}};
}

// The component registry file.
void CheckRegistry(const uint8_t* data, size_t size)
{
    const std::string text(reinterpret_cast<const char*>(data), size);
    const std::vector<TComponentEntry> entries = ParseComponentRegistry(text);
    const std::string written = FormatComponentRegistry(entries);
    const std::vector<TComponentEntry> again = ParseComponentRegistry(written);
    Require(again.size() == entries.size(), "the written registry loads to another number of classes");
    for (size_t i = 0; i < entries.size(); ++i) {
        const TComponentEntry& a = entries[i];
        const TComponentEntry& b = again[i];
        Require(a.clsid == b.clsid && a.library == b.library && a.progId == b.progId && a.name == b.name &&
                    a.threadingModel == b.threadingModel,
            "the written registry loads to another entry " + std::to_string(i));
    }
    Require(FormatComponentRegistry(again) == written, "the written registry loads to entries that write other text");
}

std::vector<TSeed> RegistrySeeds()
{
    const std::string text = "; Talvor-S component registry\n"
                             "[{13539D9F-21C4-423D-85B0-AE7A7D8CEC57}]\n"
                             "Library=/opt/talvor/libPictal.so\n"
                             "ProgID=PICTAL.PictalCtrl.1\n"
                             "Name=Pictal Control\n"
                             "ThreadingModel=Apartment\n"
                             "[{0A1B2C3D-4E5F-6071-8293-A4B5C6D7E8F9}]\n"
                             "Library=/opt/talvor/libTalvorCalc.so\n";
    return {{"two-classes", Bytes(text.begin(), text.end())}};
}

// The record of a run's temporary files: the sweep of a record of a process that is gone removes
// nothing but the program's own temporary files, never a file of any other name (nor writes one: a
// copy of a file's old bytes is put back only from the record's own folder), and takes the record; a
// process of the same number that takes the record over removes nothing else either.
void CheckTempRecord(const uint8_t* data, size_t size)
{
    const std::string folder = WorkFile("records");
    std::filesystem::create_directories(folder);
    const std::string userFile = WorkFile("notes.txt"), lookalike = WorkFile(".~Talvor-S-abc123.tmp.txt");
    WriteBytes(userFile, data, size);
    WriteBytes(lookalike, data, size);
    WriteBytes(folder + "/7.rec", data, size);
    SweepLeftoverTemps(folder);
    Require(std::filesystem::exists(userFile), "the sweep removed a file of the user");
    Require(std::filesystem::file_size(userFile) == size, "the sweep wrote into a file of the user");
    Require(std::filesystem::exists(lookalike), "the sweep removed a file of another name");
    Require(!std::filesystem::exists(folder + "/7.rec"), "the sweep left the record of a process that is gone");
    // A process of the same number takes the record over as it is (no start swept it): the same.
    WriteBytes(folder + "/8.rec", data, size);
    {
        CTempRecord record(folder, 8);
    }
    Require(std::filesystem::exists(userFile), "a record taken over removed a file of the user");
    Require(std::filesystem::file_size(userFile) == size, "a record taken over wrote into a file of the user");
    Require(std::filesystem::exists(lookalike), "a record taken over removed a file of another name");
    std::filesystem::remove(folder + "/8.rec");
}

std::vector<TSeed> TempRecordSeeds()
{
    const std::string text = "+/nowhere/.~Talvor-S-abc123.tmp\n"
                             "+/nowhere/Talvor-S-copy-xyz789.docx\n"
                             "+/nowhere/notes.txt\n"
                             "-/nowhere/.~Talvor-S-abc123.tmp\n"
                             "+/nowhere/cut";
    const std::string escaped = ">/nowhere/new\\nline/.~Talvor-S-abc123.tmp\n"
                                "*/nowhere/Talvor-S-copy-xyz789.old\t/nowhere/p.prp\t5000\t1a2b3c4d\n"
                                "</nowhere/new\\nline/.~Talvor-S-abc123.tmp\n"
                                "*/nowhere/Talvor-S-copy-cut789.old\t/nowhere/p.prp\t50";
    const std::string identified = ">/nowhere/Talvor-S-copy-abc123.new\n"
                                   "*/nowhere/Talvor-S-copy-abc123.old\t/nowhere/p.prp\t5000\t1a2b3c4d5e6f7081\t2049\t"
                                   "131077\t1500000000.000000000\t1600000000.250000000\t"
                                   "/nowhere/Talvor-S-copy-abc123.new\t1400000000.5\n"
                                   "*/nowhere/Talvor-S-copy-def456.old\t/nowhere/q.prp\t0\t0\t1\t2\t0.0\t0.0\t\t-\n";
    // A copy with what is noted of its write: failed, saved whole since by another run, the bytes its
    // cut write left (and a note of a copy not listed).
    const std::string noted = "*/nowhere/Talvor-S-copy-abc123.old\t/nowhere/p.prp\t5000\t1a2b3c4d5e6f7081\t2049\t"
                              "131077\t1500000000.000000000\t1600000000.250000000\t\t-\n"
                              "!/nowhere/Talvor-S-copy-abc123.old\n"
                              "=/nowhere/Talvor-S-copy-abc123.old\t4000\tffee\n"
                              "#/nowhere/Talvor-S-copy-abc123.old\t3000\t0123456789abcdef\n"
                              "#/nowhere/Talvor-S-copy-none00.old\t1\t2\n";
    return {{"listed", Bytes(text.begin(), text.end())}, {"escaped", Bytes(escaped.begin(), escaped.end())},
        {"identified", Bytes(identified.begin(), identified.end())}, {"noted", Bytes(noted.begin(), noted.end())}};
}

// ---- calculation-service replies ------------------------------------------------------------

// The results of an object: a reply that loads saves and loads back the same; one that does not
// leaves the results as they were. A reply that loads is printed when its checks let it.
template <class T>
void CheckResultsOf(T& object, const Bytes& before, bool loaded)
{
    const Bytes after = SaveResults(object);
    if (!loaded) {
        Require(after == before, "a reply that did not load changed the results");
        return;
    }
    T again;
    const int prompts = g_prompts;
    Require(again.LoadResults(after.data(), after.size()), "the saved results do not load again");
    Require(g_prompts == prompts, "the saved results load with a message");
    Require(SaveResults(again) == after, "the saved results load to results that save other bytes");
    if (object.CheckResults().empty()) {
        CUnicodeTextFile book;
        if (book.Open(WorkFile("book.txt"))) {
            object.WriteTextReport(&book, 0, 1, 1);
            book.Close();
        }
    }
}

template <class T>
void CheckReplyOf(const uint8_t* data, size_t size)
{
    CCalculationCodeScope code(0);
    T object;
    const Bytes before = SaveResults(object);
    const bool loaded = object.LoadResults(data, size);
    CheckResultsOf(object, before, loaded);
}

// The decoded reply: the first byte selects the column pier (even) or the pile cap.
void CheckReply(const uint8_t* data, size_t size)
{
    if (size < 1)
        return;
    if (data[0] & 1)
        CheckReplyOf<CTpilescap>(data + 1, size - 1);
    else
        CheckReplyOf<CPLLpier>(data + 1, size - 1);
}

// The reply block as the service fills it (payload length, form, expected length, data), decoded and
// loaded by a column pier: the first byte selects the code index of its project (0..2).
void CheckReplyBlock(const uint8_t* data, size_t size)
{
    if (size < 1 + 12)
        return;
    CCalculationCodeScope code(data[0] % 3);
    CPLLpier pier;
    pier.m_ProjectInfo.SetCodeIndex(data[0] % 3);
    TCalcReplyBlock& block = pier.Reply().block;
    std::memcpy(&block.payloadLength, data + 1, 4);
    std::memcpy(&block.form, data + 5, 4);
    std::memcpy(&block.expectedLength, data + 9, 4);
    const size_t n = std::min(size - 13, sizeof block.data);
    std::memcpy(block.data, data + 13, n);
    const Bytes before = SaveResults(pier);
    const int prompts = g_prompts;
    pier.UnpackResults();
    // Every failure is shown; a reply that loads is not.
    CheckResultsOf(pier, before, g_prompts == prompts);
}

// The replies of the stand-in service to the default objects (only while the client is connected).
template <class T>
bool Ask(T& object, int operation, CCalcReply& reply)
{
    if (!g_CalcService.IsConnected())
        return false;
    object.PackInput();
    return g_CalcService.Request(object.GetInput().data(), object.GetInputLength(), operation, reply);
}

Bytes Decoded(const CCalcReply& reply)
{
    Bytes work(kCalcResultBufferSize);
    int32_t length = kCalcResultBufferSize;
    if (!CCalcServiceLink::ReadResult(reply, work.data(), length))
        return {};
    work.resize(static_cast<size_t>(length));
    return work;
}

std::vector<TSeed> ReplySeeds()
{
    CCalculationCodeScope code(0);
    std::vector<TSeed> seeds;
    CCalcReply reply;
    CPLLpier pier;
    pier.m_Foundation.SetKind(TFoundationBlock::RectangularCap);
    pier.m_Foundation.SetSizes(2.0, 9.0, 6.0, 0, 0, 0, 0);
    if (Ask(pier, CPLLpier::kOperation, reply)) {
        Bytes b = Decoded(reply);
        b.insert(b.begin(), 0);
        seeds.emplace_back("column-pier", b);
    }
    CTpilescap cap;
    if (Ask(cap, CTpilescap::kOperation, reply)) {
        Bytes b = Decoded(reply);
        b.insert(b.begin(), 1);
        seeds.emplace_back("pile-cap", b);
    }
    return seeds;
}

std::vector<TSeed> ReplyBlockSeeds()
{
    CCalculationCodeScope code(0);
    std::vector<TSeed> seeds;
    CCalcReply reply;
    CPLLpier pier;
    if (Ask(pier, CPLLpier::kOperation, reply)) {
        const TCalcReplyBlock& block = reply.block;
        Bytes b(1 + 12 + static_cast<size_t>(block.payloadLength));
        b[0] = 0;
        std::memcpy(b.data() + 1, &block.payloadLength, 4);
        std::memcpy(b.data() + 5, &block.form, 4);
        std::memcpy(b.data() + 9, &block.expectedLength, 4);
        std::memcpy(b.data() + 13, block.data, static_cast<size_t>(block.payloadLength));
        seeds.emplace_back("column-pier", b);
    }
    return seeds;
}

}  // namespace

// ---- the table ------------------------------------------------------------------------------

const std::vector<TFuzzReader>& FuzzReaders()
{
    static const std::vector<TFuzzReader> readers = {
        {"prp", &CheckDataFile<CPLLpier>, &DataFileSeeds<CPLLpier>, &LoadsAs<CPLLpier>},
        {"hrp", &CheckDataFile<CHLWpier>, &DataFileSeeds<CHLWpier>, &LoadsAs<CHLWpier>},
        {"mrp", &CheckDataFile<CMURpier>, &DataFileSeeds<CMURpier>, &LoadsAs<CMURpier>},
        {"rba", &CheckDataFile<CRIBabutment>, &DataFileSeeds<CRIBabutment>, &LoadsAs<CRIBabutment>},
        {"pla", &CheckDataFile<CPLLabutment>, &DataFileSeeds<CPLLabutment>, &LoadsAs<CPLLabutment>},
        {"rwa", &CheckDataFile<CRTWabutment>, &DataFileSeeds<CRTWabutment>, &LoadsAs<CRTWabutment>},
        {"cap", &CheckDataFile<CTpilescap>, &DataFileSeeds<CTpilescap>, &LoadsAs<CTpilescap>},
        {"pgf", &CheckDataFile<CTpiles>, &DataFileSeeds<CTpiles>, &LoadsAs<CTpiles>},
        {"rcc", &CheckDataFile<CTrccalc>, &DataFileSeeds<CTrccalc>, &LoadsAs<CTrccalc>},
        {"pln", &CheckDataFile<CTpilelength>, &PileLengthSeeds, &LoadsAs<CTpilelength>},
        {"brg", &CheckDataFile<CENTbridge>, &BridgeSeeds, &LoadsAs<CENTbridge>},
        {"boreholes", &CheckBoreholes, &BoreholeSeeds, nullptr},
        {"records", &CheckRecords, &RecordSeeds, nullptr},
        {"options", &CheckOptions, &OptionSeeds, nullptr},
        {"grades", &CheckGrades, &GradeSeeds, nullptr},
        {"lines", &CheckLines, &LinesSeeds, nullptr},
        {"registry", &CheckRegistry, &RegistrySeeds, nullptr},
        {"temprecords", &CheckTempRecord, &TempRecordSeeds, nullptr},
        {"reply", &CheckReply, &ReplySeeds, nullptr},
        {"replyblock", &CheckReplyBlock, &ReplyBlockSeeds, nullptr},
        {"reactions", &CheckReactionFile, &ReactionFileSeeds, nullptr},
    };
    return readers;
}

const TFuzzReader* FindFuzzReader(const std::string& name)
{
    for (const TFuzzReader& r : FuzzReaders())
        if (name == r.name)
            return &r;
    return nullptr;
}

void Require(bool condition, const std::string& what)
{
    if (!condition)
        throw TInvariantFailure(what);
}

int PromptCount() { return g_prompts; }

void PrepareFuzzEnvironment()
{
    if (!WorkFolder().empty())
        return;
    std::string pattern = (std::filesystem::temp_directory_path() / "talvor-fuzz-XXXXXX").string();
    if (!mkdtemp(pattern.data()))
        throw std::runtime_error("no temporary folder for the fuzz checks");
    WorkFolder() = pattern;
    setenv("XDG_CONFIG_HOME", pattern.c_str(), 1);
    std::atexit([] {
        std::error_code ec;
        std::filesystem::remove_all(WorkFolder(), ec);
    });
    static CCountingPrompt prompt;
    SetMessagePrompt(&prompt);
    InitializeCodeContents();
}

}  // namespace fuzz
