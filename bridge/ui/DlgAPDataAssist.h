#pragma once
// The support-data assistant ("墩台数据助手", template 413) of the whole-bridge view: shows, support
// by support, the bearing reactions that the superstructure puts on each support, exports the
// reactions of every support to a reaction-force file and imports reaction sets from such a file
// or from saved data files, which the reaction import dialog (CDlgReaction) then pairs with
// supports.
//
// The view opens it with its pages saved into the bridge (button 1566), most simply through
// RunAPDataAssist below, or with an owner of its own:
//     TReactionDialogOwner owner;   // see DlgReaction.h
//     owner.bridge = &m_bridge; owner.dataFilePath = m_strPath;
//     owner.reloadPages = [this] { ExchangeData(false); };
//     owner.setModified = [this] { SetModified(true); };
//     CDlgAPDataAssist dlg(owner);
//     dlg.DoModal();
// After an import that was applied the owner's pages are reloaded on OK and on Cancel alike (the
// reactions stay in the bridge either way); OK reloads them always.
#include <string>
#include <vector>

#include "bridge/ui/DlgReaction.h"

class CDlgAPDataAssist : public CGeneralDialog {
    Q_OBJECT
public:
    enum { IDD = 413 };
    explicit CDlgAPDataAssist(const TReactionDialogOwner& owner, QWidget* parent = nullptr);

    int GetTemplateId() const override { return IDD; }
    std::string GetCaption() const override { return "墩台数据助手"; }
    void OnComboSelChange(int id) override;
    void OnButtonClicked(int id) override;
    void SetModified(bool flag) override;

    ui::CGridCtrl* Grid() const { return Item<ui::CGridCtrl>(800); }
    int GetCurrentAP() const { return m_nCurrent; }
    // The sets of the last import (each import replaces them).
    const std::vector<TReactionSet>& ReactionSets() const { return m_sets; }
    // The name the export proposes: the data file's folder and title with ".txt" (the first filter);
    // empty while the owner has no data file (no path, or the filter "*.brg").
    std::string ProposedExportName() const;

protected:
    void OnInitDialog() override;
    void OnOK() override;
    void OnCancel() override;

private:
    bool InitReactionGrid();
    void FillAPList(int index);
    void ShowAPReactions(int index);
    bool SelectAP(int oldIndex, int newIndex);
    void OnPreviousAP();
    void OnNextAP();
    void OnImportReactions();
    void OnExportReactions();
    // Asks for the file and writes the reactions of every support; false when cancelled or failed.
    bool ExportReactions();
    // Asks whether to export first, then for the file, and reads its sets; false (sets as they
    // were, the user told why) when cancelled or when the file cannot be read.
    bool ImportReactionSets(std::vector<TReactionSet>& sets, int apIndex);

    const TReactionDialogOwner& m_owner;
    std::vector<TReactionSet> m_sets;
    int m_nLabelCount = 0;
    int m_nCode = 0;
    int m_nCurrent = 0;
    ui::LogFont m_cellFont;
    // An import dialog ended with OK during this run: the owner's records changed.
    bool m_bApplied = false;
};

// Runs the assistant modally on the bridge (its data file `dataFilePath`: the export proposes its
// title; a path holding "*" is the filter of a bridge without a file). Returns true when an import
// was applied, i.e. the bridge's supports changed: the caller then reloads its pages and marks its
// document modified (whether the assistant ended with OK or Cancel).
bool RunAPDataAssist(CENTbridge& bridge, const std::string& dataFilePath, QWidget* parent = nullptr);
