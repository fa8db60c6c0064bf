#include "abutments/Abutment.h"

#include "model/ValueRecord.h"
#include "platform/FormatC.h"
#include "platform/Prompt.h"

void WriteAbutmentTrailer(CArchive& ar, double station, int32_t fixedBearing)
{
    TValueRecord rec;
    rec.doubles = {station};
    rec.ints = {fixedBearing};
    ar << rec;
}

void ReadAbutmentTrailer(CArchive& ar, double& station, int32_t& fixedBearing)
{
    TValueRecord rec;
    ar >> rec;
    if (rec.doubles.size() == 1)
        station = rec.doubles[0];
    if (rec.ints.size() == 1)
        fixedBearing = rec.ints[0];
    else if (rec.ints.empty())
        fixedBearing = 1;
}

void WarnOlderAbutmentFile(const CArchive& ar, const CArchiveException& e)
{
    const std::string name = e.m_strFileName.empty() ? ar.GetFileName() : e.m_strFileName;
    PromptMessage(FormatC("    打开数据文件 %s 时遇到错误，错误代码%d。\n"
                          "这可能是由于您打开了一个老版本的数据文件造成的，计算所需的部分数据需要您手工输入！",
                      name.c_str(), static_cast<int>(e.m_cause)),
        MB_OK | MB_ICONWARNING, "提醒");
}
