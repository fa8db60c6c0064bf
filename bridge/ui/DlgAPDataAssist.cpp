/*
 * Shows, one support at a time, the bearing reactions held in each support's superstructure
 * record, in a read-only grid, and lets the user step through the supports with the combo box and
 * the previous/next buttons. Export asks for a file and writes every support's reactions in the
 * separator chosen by the dialog filter. Import reads reaction sets from a data file or a reaction
 * list into m_sets, then opens CDlgReaction on them so the user can pair sets with supports.
 * m_bApplied records that such a pairing was accepted, so that Cancel still reloads the owner's
 * pages. RunAPDataAssist builds an owner whose setModified callback sets a local flag and returns
 * that flag.
 */
#include "bridge/ui/DlgAPDataAssist.h"

#include <QComboBox>
#include <algorithm>
#include <new>

#include "bridge/ui/ReactionGrid.h"
#include "model/support/SupportFile.h"
#include "model/util/Text.h"
#include "platform/Archive.h"
#include "platform/Prompt.h"
#include "platform/ui/FileDialog.h"

namespace {

// The ids of controls handled in code (800, 1230, 1500 to 1503) must match the constants and
// switch cases below.
const ui::FormDef kAssistForm = {"墩台数据助手", 0, 0, {
    {1700, ui::Group, "支座参数及支反力"},
    {800, ui::Grid, "", 0, 0, 250, 190},
    {0, ui::EndGroup},
    {1502, ui::Button, "导入墩台支反力"},
    {1503, ui::Button, "导出墩台支反力", 0, 0, 0, 0, ui::SameRow},
    {1500, ui::Button, "前一个", 0, 0, 0, 0, ui::SameRow},
    {1230, ui::Combo, "", 0, 0, 0, 0, ui::SameRow},
    {1501, ui::Button, "后一个", 0, 0, 0, 0, ui::SameRow},
    {1701, ui::Group, "墩台主要参数", 0, 0, 0, 0, ui::NewColumn},
    {801, ui::Grid, "", 0, 0, 120, 190},
    {0, ui::EndGroup},
    {1, ui::Button, "确定", 0, 0, 0, 0, ui::DefaultButton},
    {2, ui::Button, "取消"},
}};
// Ties template IDD to the form above, so the base dialog builds these controls.
const ui::FormRegistration kRegistration(CDlgAPDataAssist::IDD, kAssistForm);

// These ids repeat those in kAssistForm, and the handlers below depend on them matching.
constexpr int kAPList = 1230;
constexpr int kPrevious = 1500;
constexpr int kNext = 1501;

// The save dialog's filters: their numbers (from 1) are the reaction file's separator codes.
const char* const kExportFilter =
    "支反力信息(文本文件,空格分隔)(*.txt)|*.txt|"
    "支反力信息(文本文件,制表符分隔)(*.txt)|*.txt|"
    "支反力信息(文本文件,逗号分隔)(*.csv)|*.csv|";
// The open dialog's filters: 1 the data files, 2 and 3 reaction files.
const char* const kImportFilter =
    "全桥及单墩台计算(数据文件)(*.brg;*.pla;*.rba;*.rwa;*.prp;*.hrp;*.mrp)|*.brg;*.pla;*.rba;*.rwa;*.prp;*.hrp;*.mrp|"
    "支反力信息(文本文件)(*.txt)|*.txt|"
    "支反力信息(文本文件,逗号分隔)(*.csv)|*.csv|";
// This number is passed to data-file imports, and every text import receives a number above it.
constexpr int kDataFileFilter = 1;

// Writes the bytes through a temporary file beside the path; false, told, where they were not
// written.
bool WriteBytes(const std::string& path, const std::string& bytes)
{
    try {
        WriteFileReplacing(path, [&bytes](CFile& file) { file.Write(bytes.data(), bytes.size()); });
        return true;
    } catch (const CFileException& e) {
        // The user is told here, so a caller that gets false needs to report nothing more.
        TellWriteFailure(e, e.GetErrorMessage(), MB_OK | MB_ICONERROR);
        return false;
    }
}

// The whole file; false with the file error's text.
bool ReadBytes(const std::string& path, std::string& bytes, std::string& error)
{
    try {
        bytes = ReadWholeFile(path);  // only a regular file
        return true;
    } catch (const CFileException& e) {
        error = e.GetErrorMessage();
    } catch (const std::bad_alloc&) {
        // Running out of memory on a huge file is turned into the generic file error text, so
        // every failure gives the caller a message.
        error = CFileException(CFileException::generic, path).GetErrorMessage();
    }
    return false;
}

}  // namespace

CDlgAPDataAssist::CDlgAPDataAssist(const TReactionDialogOwner& owner, QWidget* parent)
    : CGeneralDialog(IDD, parent), m_owner(owner)
{
}

void CDlgAPDataAssist::SetModified(bool flag)
{
    if (flag)
        m_owner.SetModified();
}

void CDlgAPDataAssist::OnInitDialog()
{
    CGeneralDialog::OnInitDialog();
    // The code index must be read first: the label count, and with it the grid's row count,
    // depends on it.
    m_nCode = m_owner.CodeIndex();
    m_nLabelCount = ReactionLabelCount(m_nCode);
    m_cellFont.height = -10;
    m_cellFont.faceName = font().family().toStdString();
    // Index 0 matches the combo entry that FillAPList(0) selects below.
    m_nCurrent = 0;
    m_bApplied = false;
    // A grid failure is reported, but the dialog stays open with its list and buttons.
    if (!InitReactionGrid())
        PromptMessage("支反力数据表格初始化失败!", MB_OK | MB_ICONERROR);
    FillAPList(0);
}

bool CDlgAPDataAssist::InitReactionGrid()
{
    // Column 0's header is replaced by each support's heading in ShowReactionCells.
    static const char* const headers[3] = {"第0#桥台", "第1排支座", "第2排支座"};
    if (!reaction::SetUpReactionGrid(Grid(), m_nCode, headers, m_cellFont))
        return false;
    // The first support is filled in before AutoSize, so the column widths fit its text.
    ShowAPReactions(0);
    Grid()->AutoSize();
    return true;
}

void CDlgAPDataAssist::FillAPList(int index)
{
    auto* combo = Item<QComboBox>(kAPList);
    if (!combo)
        return;
    combo->clear();
    if (m_owner.bridge)
        for (int i = 0; i < m_owner.bridge->GetAPCount(); ++i)
            combo->addItem(QString::fromStdString(m_owner.bridge->GetAPName(i)));
    // An index past the entries, as with a bridge of no supports, leaves the combo with no
    // selection.
    combo->setCurrentIndex(index < combo->count() ? index : -1);
}

void CDlgAPDataAssist::ShowAPReactions(int index)
{
    // With no bridge or an index out of range, the grid keeps whatever it showed before.
    if (index < 0 || !m_owner.bridge || index >= m_owner.bridge->GetAPCount())
        return;
    const TSuperstructure& record = m_owner.bridge->AP(index).m_Superstructure;
    const bool twoRows = record.m_nTwoRows != 0;
    // The heading combines the support name with its row kind; a two-row record gives, for
    // example, "name-双排支座".
    reaction::ShowReactionCells(Grid(), m_nLabelCount,
        m_owner.bridge->GetAPName(index) + "-" + (twoRows ? "双排支座" : "单排支座"),
        reaction::ReactionCells(record.m_Reactions, twoRows, m_nLabelCount), m_cellFont);
}

bool CDlgAPDataAssist::SelectAP(int, int newIndex)
{
    // Always succeeds; the old index plays no part.
    ShowAPReactions(newIndex);
    m_nCurrent = newIndex;
    return true;
}

// Looking at another support changes nothing: the document's flag stays.
void CDlgAPDataAssist::OnComboSelChange(int id)
{
    if (id != kAPList)
        return;
    auto* combo = Item<QComboBox>(kAPList);
    // An index of -1, meaning an emptied or unselected combo, is ignored.
    if (combo && combo->currentIndex() >= 0)
        SelectAP(m_nCurrent, combo->currentIndex());
}

void CDlgAPDataAssist::OnPreviousAP()
{
    auto* combo = Item<QComboBox>(kAPList);
    if (!combo || m_nCurrent <= 0)
        return;  // at the first support there is none before
    // Moving from support 1 to support 0 disables Previous, because no support lies before the
    // first.
    if (m_nCurrent <= 1)
        EnableControl(kPrevious, false);
    EnableControl(kNext, true);
    combo->setCurrentIndex(m_nCurrent - 1);
    // The handler is called directly so that the grid and m_nCurrent follow the new entry.
    OnComboSelChange(kAPList);
}

void CDlgAPDataAssist::OnNextAP()
{
    auto* combo = Item<QComboBox>(kAPList);
    if (!combo || m_nCurrent + 1 >= combo->count())
        return;  // at the last support there is none after
    // With 5 supports and current index 3, 4 >= 4 disables Next, and the move goes to the last
    // support, index 4.
    if (m_nCurrent + 1 >= combo->count() - 1)
        EnableControl(kNext, false);
    EnableControl(kPrevious, true);
    combo->setCurrentIndex(m_nCurrent + 1);
    OnComboSelChange(kAPList);
}

void CDlgAPDataAssist::OnButtonClicked(int id)
{
    switch (id) {
    case kPrevious: OnPreviousAP(); break;
    case kNext: OnNextAP(); break;
    case 1502: OnImportReactions(); break;
    case 1503: OnExportReactions(); break;
    default: break;
    }
}

std::string CDlgAPDataAssist::ProposedExportName() const
{
    const std::string& data = m_owner.dataFilePath;
    // A path holding '*' is a filter without a file, so no name is proposed and the dialog opens
    // without one.
    if (data.empty() || data.find('*') != std::string::npos || GetPathTitle(data).empty())
        return {};
    return GetPathDir(data) + GetPathTitle(data) + ".txt";
}

void CDlgAPDataAssist::OnExportReactions() { ExportReactions(); }

bool CDlgAPDataAssist::ExportReactions()
{
    if (!m_owner.bridge)
        return false;
    // The dialog starts on filter 1 and writes back the chosen number, which the export then uses
    // as the separator code.
    int filter = 1;
    ui::FileDialogRequest request;
    request.open = false;
    request.defaultExt = "*.txt";
    request.initialPath = ProposedExportName();
    request.filter = kExportFilter;
    request.chosenFilter = &filter;
    std::string path;
    if (!ui::RunFileDialog(request, path))
        return false;
    std::string bytes;
    // A failed build of the bytes leaves no file behind.
    if (!m_owner.bridge->ExportReactions(bytes, filter, -1))
        return false;
    return WriteBytes(path, bytes);
}

bool CDlgAPDataAssist::ImportReactionSets(std::vector<TReactionSet>& sets, int apIndex)
{
    if (!m_owner.bridge)
        return false;
    // Answering yes but cancelling or failing the export also abandons the import.
    if (PromptMessage("导入支反力信息前，是否导出当前支反力信息？", MB_YESNO | MB_ICONQUESTION) == IDYES &&
        !ExportReactions())
        return false;
    int filter = 1;
    ui::FileDialogRequest request;
    request.open = true;
    request.defaultExt = "*.txt";
    request.filter = kImportFilter;
    request.chosenFilter = &filter;
    std::string path;
    if (!ui::RunFileDialog(request, path))
        return false;
    // The sets read go to `sets` only when the whole file was read.
    std::vector<TReactionSet> read;
    std::string error;
    bool ok = false;
    // The file is read by what it is, whatever filter the dialog showed: a data file of the program
    // gives its supports' reactions, any other file is read as a reaction list.
    if (OpensLikeDataFile(path)) {
        ok = m_owner.bridge->ImportReactionsFromDataFile(read, path, kDataFileFilter, apIndex, error);
    } else {
        std::string bytes;
        ok = ReadBytes(path, bytes, error) &&
             m_owner.bridge->ImportReactionsFromText(read, bytes, std::max(filter, kDataFileFilter + 1), apIndex, error);
    }
    if (!ok) {
        // An empty error means nothing was read but there is no text to show, so the failure is
        // silent.
        if (!error.empty())
            PromptMessage(error, MB_OK | MB_ICONERROR);
        return false;
    }
    sets = std::move(read);
    return true;
}

void CDlgAPDataAssist::OnImportReactions()
{
    std::vector<TReactionSet> sets;
    if (!ImportReactionSets(sets, -1))
        return;
    // The sets replace m_sets even when none are usable; CDlgReaction refers to this member, so
    // the sets must live here for as long as that dialog runs.
    m_sets = std::move(sets);
    if (reaction::UsableSets(m_sets).empty()) {
        PromptMessage("所选文件中没有可以导入的支反力数据!", MB_OK | MB_ICONWARNING);
        return;
    }
    CDlgReaction dlg(m_owner, m_sets, this);
    // Only OK changes the owner's records, so only OK marks the run as applied.
    if (dlg.DoModal(this) == IDOK)
        m_bApplied = true;
    // The current support is shown again, because an applied import may have changed its record.
    ShowAPReactions(m_nCurrent);
}

void CDlgAPDataAssist::OnOK()
{
    // OK always reloads, whether or not anything was imported.
    m_owner.ReloadPages();
    EndDialog(IDOK);
}

void CDlgAPDataAssist::OnCancel()
{
    // Cancel does not undo an applied import, so the pages must still be reloaded to match the
    // bridge.
    if (m_bApplied)
        m_owner.ReloadPages();
    EndDialog(IDCANCEL);
}

bool RunAPDataAssist(CENTbridge& bridge, const std::string& dataFilePath, QWidget* parent)
{
    bool changed = false;
    // reloadPages is left empty, so ReloadPages does nothing here; the caller reloads when the
    // call returns true.
    TReactionDialogOwner owner;
    owner.bridge = &bridge;
    owner.dataFilePath = dataFilePath;
    // CDlgReaction::OnOK calls SetModified after applying, which is what sets this flag.
    owner.setModified = [&changed] { changed = true; };
    CDlgAPDataAssist dlg(owner, parent);
    dlg.DoModal(parent);
    // The result of DoModal is ignored: whether anything changed, not how the dialog ended, is
    // what the caller needs.
    return changed;
}
