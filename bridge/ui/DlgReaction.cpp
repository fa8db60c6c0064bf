/*
 * Pairs imported reaction sets with the supports that receive them. m_pairing holds the offered
 * sets, the remaining targets and the chosen pairs; each button calls one pairing operation and,
 * when that operation reports a change, refills the target and pair lists from it. Selecting an
 * entry in the set list shows that set in the grid. While lists are being rebuilt, m_bFilling
 * keeps their selection changes from being handled. On OK, each pair's set is written into its
 * target's record through the owner, which hides whether the target is a whole bridge or a single
 * support.
 */
#include "bridge/ui/DlgReaction.h"

#include <QListWidget>
#include <algorithm>
#include <new>

#include "bridge/ui/ReactionGrid.h"
#include "platform/FormatC.h"
#include "platform/Prompt.h"

namespace {

// The four lists and the grid under their titles (framed, so that each title stands above its list).
const ui::FormDef kReactionForm = {"导入支反力", 0, 0, {
    {-1, ui::Group, "支座参数及支反力"},
    {800, ui::Grid, "", 0, 0, 250, 190},
    {-1, ui::Group, "支反力序号列表", 0, 0, 0, 0, ui::NewColumn},
    {1900, ui::List, "", 0, 0, 50, 190},
    {-1, ui::Group, "墩台序号列表", 0, 0, 0, 0, ui::NewColumn},
    {1901, ui::List, "", 0, 0, 120, 70},
    {-1, ui::Group, "已选定的导入项目列表"},
    {1902, ui::List, "", 0, 0, 120, 70},
    {0, ui::EndGroup},
    {1500, ui::Button, "添加导入项目"},
    {1503, ui::Button, "全部添加导入", 0, 0, 0, 0, ui::SameRow},
    {1501, ui::Button, "删除导入项目"},
    {1502, ui::Button, "清空导入列表", 0, 0, 0, 0, ui::SameRow},
    {1, ui::Button, "确定", 0, 0, 0, 0, ui::DefaultButton},
    {2, ui::Button, "取消"},
}};
// Registers the form for IDD; the ids 800 and 1500 to 1503 must match the handlers below.
const ui::FormRegistration kRegistration(CDlgReaction::IDD, kReactionForm);

constexpr int kSetList = 1900;
constexpr int kTargetList = 1901;
constexpr int kPairList = 1902;

}  // namespace

// ---- the owner ----

int TReactionDialogOwner::StructureKind() const
{
    // A bridge gives its category; a single record gives 1 when its reaction array has exactly
    // kReactionRowValues entries, and 2 otherwise, including when no record is given.
    if (bridge)
        return CENTbridge::kCategory;
    return support && support->m_Reactions.size() == size_t(kReactionRowValues) ? 1 : 2;
}

int TReactionDialogOwner::TargetCount() const
{
    if (bridge)
        return bridge->GetAPCount();
    // A single support counts as one target only when its record is given.
    return support ? 1 : 0;
}

std::string TReactionDialogOwner::TargetName(int index) const
{
    if (bridge)
        return bridge->GetAPName(index);
    // For a single support the index is ignored; there is only the one entry.
    return "当前墩台";
}

TSuperstructure* TReactionDialogOwner::TargetRecord(int index) const
{
    // Checking the index against TargetCount limits a single support to index 0.
    if (index < 0 || index >= TargetCount())
        return nullptr;
    return bridge ? &bridge->AP(index).m_Superstructure : support;
}

TBearings* TReactionDialogOwner::TargetBearings(int index) const
{
    // Only a bridge can give bearings; a single support's bearings are held elsewhere.
    if (!bridge || index < 0 || index >= TargetCount())
        return nullptr;
    return &bridge->AP(index).m_Bearings;
}

void TReactionDialogOwner::ReloadPages() const
{
    // An owner that leaves the callback empty gets nothing done here.
    if (reloadPages)
        reloadPages();
}

void TReactionDialogOwner::SetModified() const
{
    if (setModified)
        setModified();
}

// ---- the dialog ----

CDlgReaction::CDlgReaction(const TReactionDialogOwner& owner, const std::vector<TReactionSet>& sets, QWidget* parent)
    : CGeneralDialog(IDD, parent), m_owner(owner), m_sets(sets)
{
}

void CDlgReaction::SetModified(bool flag)
{
    if (flag)
        m_owner.SetModified();
}

void CDlgReaction::OnControlsCreated()
{
    CGeneralDialog::OnControlsCreated();
    if (auto* l = Item<QListWidget>(kSetList)) {
        l->setSelectionMode(QAbstractItemView::SingleSelection);
        // The set list uses single selection, so SelectedSet reads only the first selected row.
        l->setMaximumWidth(Units().X(60));  // entries of a few characters
    }
    // The target and pair lists allow several selected rows, so one set can go to many supports,
    // and several pairs can be removed at once.
    for (int id : {kTargetList, kPairList})
        if (auto* l = Item<QListWidget>(id))
            l->setSelectionMode(QAbstractItemView::MultiSelection);
}

void CDlgReaction::OnInitDialog()
{
    CGeneralDialog::OnInitDialog();
    m_nLabelCount = ReactionLabelCount(m_owner.CodeIndex());
    m_cellFont.height = -10;
    m_cellFont.faceName = font().family().toStdString();
    // The pairing must be reset before the grid is set up, because the grid shows the first
    // offered set.
    m_pairing.Reset(m_sets, m_owner.TargetCount());
    if (!InitReactionGrid())
        PromptMessage("支反力数据表格初始化失败!", MB_OK | MB_ICONERROR);
    FillSetList();
    FillTargetList();
    FillPairList();
}

bool CDlgReaction::InitReactionGrid()
{
    static const char* const headers[3] = {"0#", "第1排支座", "第2排支座"};
    if (!reaction::SetUpReactionGrid(Grid(), m_owner.CodeIndex(), headers, m_cellFont))
        return false;
    const std::vector<int>& offered = m_pairing.OfferedSets();
    // When nothing is offered, -1 is shown, which is not an offered set, so the grid keeps only
    // its labels and headers.
    ShowReactionSet(offered.empty() ? -1 : offered.front());
    Grid()->AutoSize();
    return true;
}

void CDlgReaction::ShowReactionSet(int setIndex)
{
    const std::vector<int>& offered = m_pairing.OfferedSets();
    // Only offered indices pass, and this also keeps the index into m_sets in range.
    if (std::find(offered.begin(), offered.end(), setIndex) == offered.end())
        return;
    const TReactionSet& set = m_sets[size_t(setIndex)];
    reaction::ShowReactionCells(Grid(), m_nLabelCount, reaction::SetHeading(setIndex, set),
        reaction::SetCells(set, m_nLabelCount), m_cellFont);
}

void CDlgReaction::FillSetList()
{
    auto* list = Item<QListWidget>(kSetList);
    if (!list)
        return;
    // Rebuilding the list changes its selection; the flag keeps OnListSelChange from reacting to
    // that.
    m_bFilling = true;
    list->clear();
    for (int set : m_pairing.OfferedSets())
        list->addItem(QString::fromStdString(reaction::SetEntry(set)));
    // Row 0 matches the set that InitReactionGrid already showed.
    if (list->count() > 0)
        list->setCurrentRow(0);
    m_bFilling = false;
}

void CDlgReaction::FillTargetList()
{
    auto* list = Item<QListWidget>(kTargetList);
    if (!list)
        return;
    m_bFilling = true;
    list->clear();
    // The list rows follow the order of Targets(), and OnAddItems passes these row numbers to the
    // pairing.
    for (int target : m_pairing.Targets())
        list->addItem(QString::fromStdString(m_owner.TargetName(target)));
    m_bFilling = false;
}

void CDlgReaction::FillPairList()
{
    auto* list = Item<QListWidget>(kPairList);
    if (!list)
        return;
    m_bFilling = true;
    list->clear();
    for (const reaction::TReactionPair& p : m_pairing.Pairs())
        list->addItem(QString::fromStdString(reaction::PairEntry(p.set, m_owner.TargetName(p.target))));
    m_bFilling = false;
}

int CDlgReaction::SelectedSet() const
{
    const std::vector<int> rows = SelectedRows(kSetList);
    const std::vector<int>& offered = m_pairing.OfferedSets();
    // A row beyond the offered sets yields -1, just as no selection does.
    if (rows.empty() || rows.front() >= static_cast<int>(offered.size()))
        return -1;
    return offered[size_t(rows.front())];
}

std::vector<int> CDlgReaction::SelectedRows(int listId) const
{
    std::vector<int> rows;
    if (auto* list = Item<QListWidget>(listId))
        for (int i = 0; i < list->count(); ++i)
            if (list->item(i)->isSelected())
                rows.push_back(i);
    return rows;
}

void CDlgReaction::OnListSelChange(int id)
{
    // Only user changes in the set list update the grid; the other lists only feed the buttons.
    if (m_bFilling || id != kSetList)
        return;
    const int set = SelectedSet();
    if (set >= 0)
        ShowReactionSet(set);
}

void CDlgReaction::OnButtonClicked(int id)
{
    switch (id) {
    case 1500: OnAddItems(); break;
    case 1501: OnRemoveItems(); break;
    case 1502: OnClearList(); break;
    case 1503: OnAddAll(); break;
    default: break;
    }
}

void CDlgReaction::OnAddItems()
{
    // A missing selection is passed on as -1 or as no rows; the lists are refilled only when Add
    // reports a change.
    if (m_pairing.Add(SelectedSet(), SelectedRows(kTargetList))) {
        FillTargetList();
        FillPairList();
    }
}

void CDlgReaction::OnAddAll()
{
    if (m_pairing.AddAll()) {
        FillTargetList();
        FillPairList();
    }
}

void CDlgReaction::OnRemoveItems()
{
    if (m_pairing.Remove(SelectedRows(kPairList))) {
        FillTargetList();
        FillPairList();
    }
}

void CDlgReaction::OnClearList()
{
    // Clearing always refills the lists, even when there were no pairs.
    m_pairing.Clear();
    FillTargetList();
    FillPairList();
}

void CDlgReaction::OnOK()
{
    const std::vector<reaction::TReactionPair>& pairs = m_pairing.Pairs();
    // The dialog stays open, so the user can still add pairs.
    if (pairs.empty()) {
        PromptMessage("请先设定各个墩台需要导入的支反力!", MB_OK);
        return;
    }
    // Answering no also leaves the dialog open, with nothing applied.
    if (PromptMessage("确定导入当前选定的支反力吗?", MB_YESNO | MB_ICONINFORMATION) != IDYES)
        return;
    // A single support takes the first pair's set only: it has one record.
    const size_t count = m_owner.bridge ? pairs.size() : 1;
    for (size_t i = 0; i < count; ++i) {
        // A target outside the owner's list gives null and is skipped, not applied.
        TSuperstructure* record = m_owner.TargetRecord(pairs[i].target);
        if (!record)
            continue;
        reaction::ApplyReactionSet(m_sets[size_t(pairs[i].set)], *record);
        // A set of two rows turns the second row on: one of no bearings starts as the first, as
        // every second row does that the program turns on.
        if (record->m_nTwoRows != 0)
            if (TBearings* bearings = m_owner.TargetBearings(pairs[i].target))
                bearings->StartSecondRowFromFirst();
    }
    // Marks the document modified once, after all the pairs have been written.
    m_owner.SetModified();
    EndDialog(IDOK);
}

void CDlgReaction::OnCancel()
{
    // Answering no keeps the dialog and its pairs as they were.
    if (PromptMessage("放弃当前导入支反力的操作吗?", MB_YESNO | MB_ICONINFORMATION) == IDYES)
        EndDialog(IDCANCEL);
}
