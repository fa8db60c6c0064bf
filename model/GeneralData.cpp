#include "model/GeneralData.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <mutex>
#include <new>
#include <set>
#include <utility>
#include <stdexcept>
#include <cstdio>
#include <thread>

#include "model/ProgramOptions.h"
#include "model/codes/CodeContent.h"
#include "model/support/SupportFile.h"
#include "platform/Codepage.h"
#include "platform/EditorLauncher.h"
#include "platform/FileIdentity.h"
#include "platform/Prompt.h"
#include "platform/TempFiles.h"
#include "output/MSWord.h"
#include "output/UnicodeTextFile.h"
#include "output/VxDebug.h"

namespace {

// The framework's message box for a file or archive failure: its text, no title, error icon.
void ShowFrameworkError(const std::string& message) {
    PromptMessage(message, MB_OK | MB_ICONERROR, "");
}
// Why the file `path` was not opened; for a file whose last write was cut (or failed), its older
// bytes kept aside, also that it was not opened and where those bytes lie.
void TellNotOpened(const std::string& path, const std::string& why) {
    const std::string interrupted = InterruptedWriteNoticeToTell(path);
    ShowFrameworkError(interrupted.empty() ? why : why + "该文件没有打开。\r\n" + interrupted);
}
// The same for the failure `e`: a write the user declined is told as a notice.
void ShowFailure(const std::exception& e) {
    TellWriteFailure(e, UserMessageOf(e), MB_OK | MB_ICONERROR);
}

// The books whose last writing in this run did not end whole (or has not ended yet): what lies on
// disk under their names is an earlier calculation's.
std::mutex g_booksMutex;
std::set<std::string> g_booksNotWritten;

void NoteBookWritten(const std::string& book, bool whole) {
    std::lock_guard<std::mutex> lock(g_booksMutex);
    if (whole)
        g_booksNotWritten.erase(book);
    else
        g_booksNotWritten.insert(book);
}

}  // namespace

namespace {
thread_local bool t_interruptedWriteTold = false;
}  // namespace

std::string InterruptedWriteNoticeToTell(const std::string& path) {
    std::string notice = InterruptedWriteNotice(path);
    if (!notice.empty())
        t_interruptedWriteTold = true;
    return notice;
}

bool TakeInterruptedWriteTold() {
    const bool told = t_interruptedWriteTold;
    t_interruptedWriteTold = false;
    return told;
}

bool BookIsOfDataFile(const std::string& book, const std::string& dataFile, const std::string& calculationTime) {
    {
        std::lock_guard<std::mutex> lock(g_booksMutex);
        if (g_booksNotWritten.count(book))
            return false;
    }
    // A book whose write an earlier run left cut (or failed), its older bytes kept aside.
    if (!InterruptedWriteNotice(book).empty())
        return false;
    const TFileIdentity b = FileIdentityOf(book);
    const TFileIdentity d = FileIdentityOf(dataFile);
    if (!b.exists || !d.exists)
        return false;
    const auto bookWritten = std::pair(b.mtimeSeconds, b.mtimeNanoseconds);
    if (std::pair(d.mtimeSeconds, d.mtimeNanoseconds) > bookWritten)
        return false;  // the data were written after the book
    if (std::pair(d.ctimeSeconds, d.ctimeNanoseconds) <= bookWritten)
        return true;
    // Only the change time is later: a change of mode, owner, access list or links leaves the book
    // the data's; a modification time put back (an older file copied over with its times) may not.
    // The book names the calculation time of the data it was written from, near its head.
    if (calculationTime.empty())
        return false;
    std::string head(65536, '\0');
    try {
        CFile file;
        file.Open(book, CFile::modeRead);
        head.resize(file.Read(head.data(), head.size()) & ~size_t(1));
    } catch (const CFileException&) {
        return false;
    }
    if (head.size() < 2 || head[0] != '\xFF' || head[1] != '\xFE')
        return false;
    std::u16string units(head.size() / 2 - 1, u'\0');
    for (size_t i = 0; i < units.size(); ++i)
        units[i] = static_cast<char16_t>(static_cast<unsigned char>(head[2 + 2 * i]) |
                                         static_cast<unsigned char>(head[3 + 2 * i]) << 8);
    return Utf16ToUtf8(units).find("计算时间：" + calculationTime + "\r\n") != std::string::npos;
}

CGeneralData::CGeneralData() = default;

CGeneralData::CGeneralData(const CGeneralData& other) : m_ProjectInfo(other.m_ProjectInfo), m_Status(other.m_Status) {}

CGeneralData& CGeneralData::operator=(const CGeneralData& other) {
    if (this != &other) {
        m_ProjectInfo = other.m_ProjectInfo;
        m_Status = other.m_Status;
    }
    return *this;
}

CGeneralData::~CGeneralData() = default;

void CGeneralData::Serialize(CArchive&) {}

void CGeneralData::SerializeResults(CArchive& ar) {
    m_Status.Serialize(ar);
    SerializeResultArray(ar, m_Results);
}

void CGeneralData::WriteTextReport(CUnicodeTextFile*, int, int, int) {}
void CGeneralData::WriteWordReportCN(CMS_Word*, int, int, int) {}
void CGeneralData::WriteWordReportFR(CMS_Word*, int, int, int) {}
void CGeneralData::WriteDataCheck(CUnicodeTextFile*, CMS_Word*, int, int) {}

int CGeneralData::PrepareCalculation() { return 1; }

int CGeneralData::WriteTextResults(const std::string& basePath) {
    const std::string book = basePath + ".txt";
    // Until it is written whole, the book under this name is an earlier calculation's.
    NoteBookWritten(book, false);
    CUnicodeTextFile file;
    CFileException error(CFileException::none, book);
    if (!file.Open(book, &error)) {
        ShowFrameworkError(error.GetErrorMessage());
        return 0;
    }
    try {
        WriteTextReport(&file, 0, 1, 1);
        file.Close();
    } catch (const CFileException& e) {
        ShowFailure(e);
        return 0;
    }
    NoteBookWritten(book, true);
    return 1;
}

int CGeneralData::WriteResults(const std::string& basePath) {
    if (!WriteTextResults(basePath))
        return 0;
    // A Word book without content of its own is neither offered nor written: the text book is the
    // calculation book.
    if (m_ProjectInfo.m_nOutputForm != 2 || !WordBooksHaveContent())
        return 1;
    if (PromptMessage("是否生成中文版Word计算书？", MB_YESNO | MB_ICONQUESTION, "询问") == IDYES) {
        CMS_Word word;
        if (!word.Start(false, true, basePath + "_桥梁下部计算书.doc", CurrentOptions().wordTemplateCN))
            return 0;
        WriteWordReportCN(&word, 0, 1, 1);
        word.SaveAndQuit();
    }
    if (PromptMessage("是否生成法文版Word计算书？", MB_YESNO | MB_ICONQUESTION, "询问") == IDYES) {
        CMS_Word word;
        if (!word.Start(false, true, basePath + "_calcul de l'infrastructure du pont.doc", CurrentOptions().wordTemplateFR))
            return 0;
        WriteWordReportFR(&word, 0, 1, 1);
        word.Save();
        word.SetVisible(true);  // left open for the user
    }
    return 1;
}

void CGeneralData::ShowResults(const std::string& basePath) {
    if (m_ProjectInfo.m_nOutputForm == 2 && WordBooksHaveContent())
        return;
    OpenInEditor(CurrentOptions().EffectiveEditor(), basePath + ".txt");
}

int CGeneralData::WriteAndShowResults(const std::string& basePath, bool show) {
    const int written = WriteResults(basePath);
    if (written && show)
        ShowResults(basePath);
    return written;
}

std::string CGeneralData::GetFileExtension() const { return {}; }
std::string CGeneralData::GetTypeName() const { return {}; }
int CGeneralData::GetTypeIndex() const { return -1; }
int CGeneralData::GetCategory() const { return 0; }

bool CGeneralData::SaveToFile(const std::string& path) {
    return SaveToFile(path, nullptr);
}

bool CGeneralData::SaveToFile(const std::string& path, std::string* error, bool* declined) {
    if (declined)
        *declined = false;
    if (path.find('*') != std::string::npos)
        return true;
    try {
        WriteFileReplacing(path, [this](CFile& file) {
            CArchive ar(file, CArchive::store);
            Serialize(ar);
        });
        return true;
    } catch (const CFileException& e) {
        if (declined)
            *declined = IsDeclinedWrite(e);
        if (error)
            *error = e.GetErrorMessage();
        else
            ShowFailure(e);
    } catch (const CArchiveException& e) {
        if (!e.m_strDetail.empty())
            theLog.Printf("%s（%s）\r\n", e.what(), e.m_strDetail.c_str());
        if (error)
            *error = e.GetErrorMessage();
        else
            ShowFrameworkError(e.GetErrorMessage());
    }
    return false;
}

bool CGeneralData::LoadFromFile(const std::string& path) {
    if (path.find('*') != std::string::npos)
        return true;
    CFile file;
    try {
        file.Open(path, CFile::modeRead);
    } catch (const CFileException& e) {
        TellNotOpened(path, e.GetErrorMessage());
        return false;
    }
    // A file that opens as no data file does (a text file, whatever its name) is refused as such.
    if (!OpensLikeDataFile(path)) {
        TellNotOpened(path, NoDataFileText(path));
        return false;
    }
    return LoadFromStream(file);
}

bool CGeneralData::LoadsWholeQuietly(const std::string& path) {
    if (!OpensLikeDataFile(path))
        return false;
    // Read once: the project record's switches, the load and the comparison all take these bytes.
    std::string read;
    try {
        read = ReadWholeFile(path);
    } catch (const CFileException&) {
        return false;
    }
    const std::vector<uint8_t> bytes(read.begin(), read.end());
    // The switches the file's project record holds, which a save writes from the options: read and
    // saved again under them, the file's own type gives its bytes back.
    TProgramOptions options = CurrentOptions();
    try {
        CMemFile head(bytes);
        CArchive ar(head, CArchive::load);
        TValueRecord project;
        ar >> project;
        const size_t count = project.ints.size();
        const int64_t standards = count >= 7 ? project.ints[5] : -1;
        if (standards >= 0 && static_cast<int64_t>(count) == standards + 18)
            for (size_t i = 0; i < options.options.size(); ++i)
                options.options[i] = project.ints[6 + static_cast<size_t>(standards) + i];
    } catch (const std::exception&) {
        return false;
    }
    CCalculationOptionsScope switches(options);
    CGradeAdditionScope grades;  // never committed: the grades a file brings along are dropped
    CQuietPrompts quiet;
    CMemFile file(bytes);
    if (!LoadFromStream(file) || quiet.Count() != 0 || file.Remaining() != 0)
        return false;
    CMemFile again;
    {
        CArchive ar(again, CArchive::store);
        Serialize(ar);
    }
    return again.Data() == bytes;
}

bool CGeneralData::LoadFromStream(CArchiveStream& stream) {
    // What the object holds now, to be put back when the stream does not load.
    CMemFile backup;
    {
        CArchive ar(backup, CArchive::store);
        Serialize(ar);
    }
    const TProjectInfo infoBefore(m_ProjectInfo);
    const int codeBefore = GetCurrentCodeIndex();
    // Grades the stream brings along join the grade files only when it loads.
    CGradeAdditionScope grades;
    auto restore = [&] {
        try {
            backup.SeekToBegin();
            CArchive ar(backup, CArchive::load);
            Serialize(ar);
        } catch (const std::exception&) {
        }
        m_ProjectInfo = infoBefore;
        m_ProjectInfo.m_OptionSnapshot = infoBefore.m_OptionSnapshot;
        m_ProjectInfo.m_nRequestMode = infoBefore.m_nRequestMode;
        SetCurrentCodeIndex(codeBefore);
    };
    // A file whose last write was cut is named as such, whatever its reader found.
    const auto told = [&stream](const std::string& message) { TellNotOpened(stream.FileName(), message); };
    try {
        CArchive ar(stream, CArchive::load);
        Serialize(ar);
        grades.Commit();
        return true;
    } catch (const CFileException& e) {
        restore();
        told(e.GetErrorMessage());
    } catch (const CArchiveException& e) {
        restore();
        if (!e.m_strDetail.empty())
            theLog.Printf("%s（%s）\r\n", e.what(), e.m_strDetail.c_str());
        told(e.GetErrorMessage());
    } catch (const std::bad_alloc&) {
        throw;
    } catch (const std::exception& e) {
        // A reader that found values it cannot use: the file's format is wrong.
        theLog.Printf("%s：%s\r\n", stream.FileName().c_str(), e.what());
        restore();
        told(CArchiveException(CArchiveException::badFormat, stream.FileName()).GetErrorMessage());
    }
    return false;
}

void CGeneralData::UpdateProgress(int overall, const std::string& text1, int step, const std::string& text2) {
    IProgressSink* p = m_pProgress;
    if (!p)
        return;
    bool overallSet = false;
    if (step >= 0 && step <= 99) {
        p->SetStepPos(step);
        const double start = p->GetStart();
        const double span = p->GetSpan();
        if (static_cast<int>(start) >= 0 && static_cast<int>(span) > 0) {
            int pos = static_cast<int>(start + span * step / 99.0);
            // The bars run from 0 to 99.
            p->SetOverallPos(pos < 0 ? 0 : (pos > 99 ? 99 : pos));
            overallSet = true;
        }
    } else if (step < -1) {
        p->OffsetStepPos(-step);
    }
    if (!overallSet) {
        if (overall >= 0 && overall <= 99)
            p->SetOverallPos(overall);
        else if (overall < -1)
            p->OffsetOverallPos(-overall);
    }
    if (!text1.empty())
        p->SetOverallText(text1);
    if (!text2.empty())
        p->SetStepText(text2);
    p->Repaint();
}

void CGeneralData::PackInput() {
    m_Input.clear();
    m_nInputLength = 0;
    CMemFile mem;
    CArchive ar(mem, CArchive::store);
    UpdateProgress(-1, "", 0, "计算进度：正在向Korvi传送计算数据...");
    Serialize(ar);
    m_Input = mem.Data();
    m_nInputLength = static_cast<int>(m_Input.size());
    UpdateProgress(-1, "", 20, "计算进度：计算数据传送完毕，正在计算...");
}

CCalcReply& CGeneralData::Reply() {
    if (!m_pReply)
        m_pReply = std::make_unique<CCalcReply>();
    return *m_pReply;
}

bool CGeneralData::RequestCalculation(int operation) {
    return g_CalcService.Request(m_Input.data(), m_nInputLength, operation, Reply());
}

void CGeneralData::UnpackResults() {
    if (!m_pReply || m_pReply->block.payloadLength < 1)
        return;
    m_Reply.clear();
    m_nReplyLength = 0;
    UpdateProgress(-1, "", 80, "计算进度：计算完毕，正在接收计算结果...");
    std::vector<uint8_t> work(kCalcResultBufferSize);
    int32_t length = kCalcResultBufferSize;
    if (!m_pReply->GetErrorText().empty())
        theLog.Printf("计算服务：%s\r\n", m_pReply->GetErrorText().c_str());
    if (!CCalcServiceLink::ReadResult(*m_pReply, work.data(), length))
        return;  // the message has been shown; the results stay as they were
    m_Reply.assign(work.begin(), work.begin() + length);
    m_nReplyLength = length;
    LoadResults(m_Reply.data(), m_Reply.size());
    UpdateProgress(-1, "", 99, "计算进度：计算结果接收完毕，等待输出结果。");
    m_Reply.clear();
    m_nReplyLength = 0;
}

bool CGeneralData::LoadResults(const uint8_t* data, size_t length) {
    // The results as they are, to be put back when the reply ends before its results do.
    CMemFile backup;
    {
        CArchive ar(backup, CArchive::store);
        SerializeResults(ar);
    }
    try {
        CMemFile mem(data, length);
        CArchive ar(mem, CArchive::load);
        SerializeResults(ar);
        if (ar.Remaining() != 0)
            theLog.Printf("计算服务：计算结果之后还有%llu字节数据，未读入。\r\n",
                          static_cast<unsigned long long>(ar.Remaining()));
        return true;
    } catch (const std::exception& e) {
        if (dynamic_cast<const std::bad_alloc*>(&e))
            throw;
        try {
            backup.SeekToBegin();
            CArchive ar(backup, CArchive::load);
            SerializeResults(ar);
        } catch (const std::exception&) {
        }
        PromptMessage("Korvi服务器返回的数据不完整，请与技术人员联系！", MB_OK | MB_ICONERROR, "错误");
    }
    return false;
}
