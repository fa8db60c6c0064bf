/*
 * Runs the whole bridge's calculation through the shared RunCalculation path, supplying the
 * bridge's own check, calculate and after-results steps. When the save option is set, the
 * after-results step writes each support to its own data file. SaveSupportFiles tries every
 * support in turn, names each file with SupportFilePath and gathers the failure messages. It then
 * shows them all in one prompt built by UnsavedSupportFilesText.
 */
#include "bridge/BridgeCalcWorker.h"

#include <algorithm>
#include <memory>
#include <vector>

#include "bridge/BridgeRun.h"
#include "bridge/ENTbridge.h"
#include "model/ProgramOptions.h"
#include "model/util/Text.h"
#include "output/VxDebug.h"
#include "platform/Prompt.h"

std::string SupportFilePath(const std::string& dataPath, int index, int count, int code, const std::string& extension)
{
    // The bridge path loses its extension, so support 1 of "b.brg" becomes "b_1#墩.prp".
    return FormatC("%s_%d#%s.%s", (GetPathDir(dataPath) + GetPathTitle(dataPath)).c_str(), GetAPNumber(index, code),
        SupportKindLabel(index, count), extension.c_str());
}

std::string UnsavedSupportFilesText(const std::vector<std::string>& failures, bool declined)
{
    std::string text =
        FormatC(declined ? "以下%d个墩台数据文件没有写入：" : "以下%d个墩台数据文件未能保存：", static_cast<int>(failures.size()));
    // At most kUnsavedFilesListed messages are listed. For example, 13 failures give 10 lines and
    // then "另有3个".
    const size_t listed = std::min(failures.size(), kUnsavedFilesListed);
    for (size_t i = 0; i < listed; ++i)
        text += "\r\n" + failures[i];
    if (failures.size() > listed)
        text += FormatC(declined ? "\r\n……另有%d个文件没有写入。" : "\r\n……另有%d个文件未能保存。",
            static_cast<int>(failures.size() - listed));
    return text;
}

int SaveSupportFiles(CENTbridge& bridge, const std::string& dataPath)
{
    const int n = bridge.GetAPCount();
    int saved = 0;
    std::vector<std::string> failures;
    // Starts true and stays true only while every failure was declined. With no failures, no
    // prompt is shown, so the starting value never matters.
    bool allDeclined = true;  // by the user's own answers: a notice, not an error
    for (int i = 0; i < n; ++i) {
        CGeneralAPData& support = bridge.AP(i);
        const std::string path = SupportFilePath(dataPath, i, n, bridge.GetCodeIndex(), support.GetFileExtension());
        std::string error;
        bool declined = false;
        if (support.SaveToFile(path, &error, &declined)) {
            ++saved;
        } else {
            theLog.Printf("\r\n%s：%s 未能保存\r\n", CENTbridge::kTypeName, path.c_str());
            failures.push_back(error);
            allDeclined = allDeclined && declined;
        }
    }
    // Declines alone get an information icon and the title "提醒". Any real failure gets an error
    // icon and an empty title.
    if (!failures.empty())
        PromptMessage(UnsavedSupportFilesText(failures, allDeclined), MB_OK | (allDeclined ? MB_ICONINFORMATION : MB_ICONERROR),
            allDeclined ? "提醒" : "");
    return saved;
}

int CENTbridgeCalcThread(const TSupportCalcRequest& request, ISupportCalcNotifier& notifier)
{
    TCalculationSteps steps;
    steps.name = std::string(CENTbridge::kTypeName) + "计算";
    steps.check = [](CGeneralData& data) { return CheckBridgeForRun(static_cast<CENTbridge&>(data)); };
    steps.calculate = [](CGeneralData& data) { static_cast<CENTbridge&>(data).PrepareCalculation(0); };
    const std::string dataPath = request.dataPath;
    // Captures its own copy of the path, since the step runs after this function has set up the
    // request.
    steps.afterResults = [dataPath](CGeneralData& data) {
        if (CurrentOptions().options[kSaveSupportFilesOption] != 0)
            SaveSupportFiles(static_cast<CENTbridge&>(data), dataPath);
    };
    // Each run builds a new bridge through this factory.
    return RunCalculation([]() -> std::unique_ptr<CGeneralData> { return std::make_unique<CENTbridge>(); }, steps,
        request, notifier);
}
