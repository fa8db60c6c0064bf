#include "model/support/SupportFile.h"

#include "model/ValueRecord.h"
#include "platform/Archive.h"
#include "platform/FormatC.h"
#include "platform/Prompt.h"

void WriteSupportTrailer(CArchive& ar, double station, int32_t sliding)
{
    TValueRecord rec;
    rec.doubles = {station};
    rec.ints = {sliding};
    ar << rec;
}

void ReadSupportTrailer(CArchive& ar, double& station, int32_t& sliding, ETrailerStation rule)
{
    TValueRecord rec;
    ar >> rec;
    if (rec.doubles.size() == 1)
        station = rec.doubles[0];
    else if (rec.doubles.empty() && rule == ETrailerStation::ZeroWhenMissing)
        station = 0.0;
    if (rec.ints.size() == 1)
        sliding = rec.ints[0];
    else if (rec.ints.empty())
        sliding = 1;
}

bool ReadSupportRecords(CArchive& ar, const std::function<void()>& readRecords)
{
    try {
        readRecords();
        return true;
    } catch (const CArchiveException& e) {
        const std::string name = e.m_strFileName.empty() ? ar.GetFileName() : e.m_strFileName;
        PromptMessage(FormatC("    打开数据文件 %s 时遇到错误，错误代码%d。\n"
                              "这可能是由于您打开了一个老版本的数据文件造成的，计算所需的部分数据需要您手工输入！",
                          name.c_str(), static_cast<int>(e.m_cause)),
            MB_OK | MB_ICONWARNING, "提醒");
        return false;
    }
}
