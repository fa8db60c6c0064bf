#include "model/support/SupportFile.h"

#include <cstdint>

#include "model/GeneralAPData.h"
#include "platform/FormatC.h"
#include "platform/Prompt.h"
#include "platform/TempFiles.h"

CSupportRecordReader& CSupportRecordReader::Read(const std::function<void(CArchive&)>& read)
{
    if (m_stopped)
        return *this;
    if (m_mode == Mode::Strict) {
        read(m_ar);
        return *this;
    }
    const bool first = m_first;
    m_first = false;
    if (!first && m_ar.Remaining() == 0) {
        // The file ends where this record would begin: an older layout with fewer records.
        m_stopped = true;
        m_cause = CArchiveException::endOfFile;
        return *this;
    }
    // Anything this record's reader cannot read (a record cut short, a number that is not finite,
    // counts of no layout it knows) is damage: the error goes to the caller and the file is refused.
    read(m_ar);
    return *this;
}

void CSupportRecordReader::Finish() const
{
    if (m_stopped)
        ShowOlderFileWarning(m_ar.GetFileName(), m_cause);
    else if (m_mode == Mode::Lenient && m_ar.IsLoading() && m_ar.Remaining() != 0)
        // Every record was read and the file goes on: a layout this program does not know.
        ShowOlderFileWarning(m_ar.GetFileName(), CArchiveException::badSchema);
}

bool OpensLikeDataFile(const std::string& path)
{
    // Read as every reader opens a file: only a regular file, never waited on.
    unsigned char head[12] = {};
    try {
        CFile file;
        file.Open(path, CFile::modeRead);
        if (file.Read(head, sizeof head) != sizeof head)
            return false;  // too short for a value record, or unreadable
    } catch (const CFileException&) {
        return false;
    }
    // The three int32 counts (little-endian) of the first value record; a negative one reads as
    // larger than any.
    constexpr uint32_t kLargestFirstCount = 0xFFFF;
    for (int k = 0; k < 3; ++k) {
        const unsigned char* b = head + 4 * k;
        const uint32_t count = uint32_t(b[0]) | uint32_t(b[1]) << 8 | uint32_t(b[2]) << 16 | uint32_t(b[3]) << 24;
        if (count > kLargestFirstCount)
            return false;
    }
    return true;
}

std::string NoDataFileText(const std::string& path)
{
    return CFileException(CFileException::invalidFile, path).GetErrorMessage();
}

void ShowOlderFileWarning(const std::string& fileName, int cause)
{
    // A file whose last write was cut is no older file: the message names the write and the copy.
    if (const std::string notice = InterruptedWriteNoticeToTell(fileName); !notice.empty()) {
        PromptMessage(notice, MB_OK | MB_ICONWARNING, "提醒");
        return;
    }
    PromptMessage(FormatC("    打开数据文件 %s 时遇到错误，错误代码%d。\n"
                          "这可能是由于您打开了一个老版本的数据文件造成的，计算所需的部分数据需要您手工输入！",
                      fileName.c_str(), cause),
        MB_OK | MB_ICONWARNING, "提醒");
}

void SetPierDefaults(CGeneralAPData& pier)
{
    TSuperstructure& deck = pier.m_Superstructure;
    deck.SetDeckData(11.5, 0.75, 0.75, 30, 30, 90, 0, 0, 1, 0, 0, 0);
    deck.SetHorizontalForceData(2, 2, 0, 30, 0.00001);
    deck.SetShrinkageDrop(20);
    std::vector<double>& loads = deck.m_Reactions;
    loads.resize(26, 0.0);
    loads[0] = 3000;
    loads[1] = 3000;
    loads[2] = 100;
    loads[3] = -100;
    loads[4] = 600;
    loads[5] = -100;
    loads[11] = 0.25;
    loads[12] = 0;
    loads[25] = 0;
    deck.m_nTwoRows = 0;

    pier.m_Bearings.SetRow1(8, 0.11, 0.3, 0.04, 0.6, 0.06, 1.2, 70);
    pier.m_Bearings.SetRow1Types(0, 0);
    pier.m_Bearings.SetRow1SecondModulus(0.9);

    pier.m_Soil.SetPileSoil(20, 30, 45, 20000, 20000);
}
