#pragma once
// The whole bridge's calculation worker: the shared calculation road (model/support/SupportCalcWorker.h)
// with the bridge's own steps.
//   1. A new bridge (in the request's design-code and options scope) loaded from the data file; its
//      output base := the result name "<folder><title>_结果_全桥".
//   2. A bridge that cannot be calculated (CheckBridgeForRun: fewer than two supports, a transition
//      pier at either end, stations that do not rise from support to support, a skew angle outside
//      0..180) gives its message and no book.
//   3. PrepareCalculation(0): units, distribution, every support through the calculation service
//      under its own operation, the pile-top summary.
//   4. The book "<result name>.txt", opened in the configured editor when the request asks.
//   5. With the option "全桥计算时将各墩台的单独保存为数据文件", every support saved beside the data
//      file (SupportFilePath).
// The done notice is delivered exactly once, whatever fails.
#include <cstddef>
#include <string>
#include <vector>

#include "model/support/SupportCalcWorker.h"

class CENTbridge;

// The index of the program option "全桥计算时将各墩台的单独保存为数据文件" (the fourth int option).
inline constexpr int kSaveSupportFilesOption = 3;

// The worker procedure of the whole bridge (the view runs it on its worker thread).
int CENTbridgeCalcThread(const TSupportCalcRequest& request, ISupportCalcNotifier& notifier);

// The data file of support `index` of a bridge of `count` supports saved from the bridge file
// `dataPath`: "<folder><title>_<number>#<台|墩>.<extension>", e.g. "b_1#墩.prp" for the column pier at
// index 1 of "b.brg" under design code 0.
std::string SupportFilePath(const std::string& dataPath, int index, int count, int code, const std::string& extension);

// Saves every support of the bridge as its own data file (SupportFilePath); the files that cannot be
// written are told together in one message when all were tried (UnsavedSupportFilesText), the others
// are still saved. Returns how many were saved.
int SaveSupportFiles(CENTbridge& bridge, const std::string& dataPath);

// How many of the files that could not be saved the message lists by name.
inline constexpr size_t kUnsavedFilesListed = 10;
// The message for the support files that could not be saved, each failure's own message (the file and
// the reason) on a line, the first kUnsavedFilesListed of them and how many more; `declined`: every
// one of them was not written because the user answered 否, which is no failure.
std::string UnsavedSupportFilesText(const std::vector<std::string>& failures, bool declined = false);
