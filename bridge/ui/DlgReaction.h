#pragma once
// The reaction import dialog ("导入支反力", template 414): pairs imported reaction sets with the
// supports that shall receive them (one set to several supports, set i to support i for all at
// once, or any mix) and, on OK, writes the chosen sets into the supports' superstructure and load
// records. The support-data assistant opens it after an import; the rules live in the core
// (bridge/ReactionPairing.h).
//
// Its owner (the whole-bridge view) is described by a TReactionDialogOwner that the view fills:
//     TReactionDialogOwner owner;
//     owner.bridge = &m_bridge;                            // the edited bridge, pages saved into it
//     owner.dataFilePath = m_strPath;
//     owner.reloadPages = [this] { ExchangeData(false); }; // the pages from the bridge again
//     owner.setModified = [this] { SetModified(true); };
// A single support's view (no caller yet) gives `support` (its superstructure and load record) and
// `codeIndex` instead of `bridge`: the target list then holds the one entry "当前墩台".
#include <functional>
#include <string>
#include <vector>

#include "bridge/ENTbridge.h"
#include "bridge/ReactionPairing.h"
#include "platform/ui/GridCtrl.h"
#include "shell/GeneralDialog.h"

struct TReactionDialogOwner {
    // The whole bridge whose supports receive the sets; nullptr for a single support.
    CENTbridge* bridge = nullptr;
    // A single support's superstructure and load record (used when bridge is nullptr).
    TSuperstructure* support = nullptr;
    // The design code of a single support (a bridge gives its own project's code).
    int codeIndex = 0;
    // The owner's data file (empty while it has none).
    std::string dataFilePath;
    // The owner's pages reloaded from its data (the view's ExchangeData(false)).
    std::function<void()> reloadPages;
    // The owner's document marked modified.
    std::function<void()> setModified;

    // 3 for the whole bridge; else 1 (abutment) or 2 (pier) by the single record's array.
    int StructureKind() const;
    // The design code whose labels the dialogs show: the bridge project's code.
    int CodeIndex() const { return bridge ? bridge->GetCodeIndex() : codeIndex; }
    // The supports that can receive a set and their names ("%d#桥台" by the bridge's numbering;
    // "当前墩台" for a single support).
    int TargetCount() const;
    std::string TargetName(int index) const;
    // The record of target `index` (nullptr outside the list).
    TSuperstructure* TargetRecord(int index) const;
    // The bearings of target `index` in the whole bridge (nullptr for a single support, whose
    // bearings its pages hold, and outside the list).
    TBearings* TargetBearings(int index) const;
    void ReloadPages() const;
    void SetModified() const;
};

class CDlgReaction : public CGeneralDialog {
    Q_OBJECT
public:
    enum { IDD = 414 };
    // Owner and sets stay the caller's and must outlive the dialog; the dialog changes only the
    // owner's records, and only on OK.
    CDlgReaction(const TReactionDialogOwner& owner, const std::vector<TReactionSet>& sets, QWidget* parent = nullptr);

    int GetTemplateId() const override { return IDD; }
    std::string GetCaption() const override { return "导入支反力"; }
    void OnListSelChange(int id) override;
    void OnButtonClicked(int id) override;
    void SetModified(bool flag) override;

    ui::CGridCtrl* Grid() const { return Item<ui::CGridCtrl>(800); }
    const reaction::CReactionPairing& Pairing() const { return m_pairing; }

protected:
    void OnControlsCreated() override;
    void OnInitDialog() override;
    void OnOK() override;
    void OnCancel() override;

private:
    bool InitReactionGrid();
    void FillSetList();
    void FillTargetList();
    void FillPairList();
    // Shows set `setIndex` of the imported sets (nothing for one that is not offered).
    void ShowReactionSet(int setIndex);
    // The imported set of the entry selected in the set list; -1 when none.
    int SelectedSet() const;
    std::vector<int> SelectedRows(int listId) const;
    void OnAddItems();
    void OnAddAll();
    void OnRemoveItems();
    void OnClearList();

    const TReactionDialogOwner& m_owner;
    const std::vector<TReactionSet>& m_sets;
    reaction::CReactionPairing m_pairing;
    ui::LogFont m_cellFont;
    int m_nLabelCount = 0;
    bool m_bFilling = false;
};
