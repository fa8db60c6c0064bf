#pragma once
// The page "上部数据" of every support view and of the whole-bridge view: the forces the superstructure
// hands to the support through its bearings (vertical reactions by load case, longitudinal and
// transverse forces), the bearings themselves, the bearing-line distance and a deck-width override.
// A pier may carry two bearing rows; the page then edits one row at a time (the caption of button
// 1500 tells which) and can copy one row into the other. The page edits its own copies of the
// superstructure and bearings records; the view moves them to and from its data object.
#include <string>
#include <utility>
#include <vector>

#include "model/records/Bearings.h"
#include "model/records/Superstructure.h"
#include "shell/TabBODY.h"
#include "shell/controls/TransparentImageStatic.h"

class CTabSuperstructure : public CTabBODY {
    Q_OBJECT
public:
    enum { IDD = 307 };
    explicit CTabSuperstructure(QWidget* parent = nullptr);

    int GetTemplateId() const override { return IDD; }
    std::string GetCaption() const override { return "上部数据"; }

    // 1 abutment, 2 pier (set by every support view from its constructor).
    void SetStructureKind(int kind) { m_nKind = kind; }
    int GetStructureKind() const { return m_nKind; }

    void ShowDeckWidthControls();
    // kind 3: the stored kind.
    void ApplyStructureKind(int kind);
    void OnCodeChanged() override;
    void OnBearingTypeChanged();
    void UpdateBearingValues();
    bool ExchangeRecords(bool save);
    bool ExchangeData(bool save) override;
    bool IsFirstRowShown() const;
    // On a pier with two rows, the row not shown meets the ranges of the fields that show it (as
    // its type shows them) at Save and Calculate, and the data check lists its faults.
    bool FindHiddenBadValue(int& id, std::string& message) const override;
    bool CheckHiddenValues() override;
    std::vector<std::string> HiddenValuesOutOfRange() const override;
    void OnSwitchBearingRow();
    void OnCopyBearingRow();
    void OnTwoRowsCheck();
    void OnDeckWidthCheck();
    void CopyDeckWidth();
    void LockLiveLoadReactions(bool lock);

    // The bitmap the picture 1800 shows (314 pier, 315 two rows, 316 abutment; 0 none yet).
    int GetPictureId() const { return m_nPictureId; }

    CTransparentImageStatic m_picture;
    TSuperstructure m_Superstructure;
    TBearings m_Bearings;
    int m_nKind = -1;

protected:
    void OnInitDialog() override;
    void OnControlsCreated() override;
    void DoDataExchange(ui::CDataExchange* pDX) override;
    void OnEditChange(int id) override;
    void OnComboSelChange(int id) override;
    void OnButtonClicked(int id) override;
    void OnCheckClicked(int id) override;
    void showEvent(QShowEvent* e) override;

private:
    int ProjectCode() const;
    bool IsPier() const { return m_nKind == 2; }
    void StoreRow(bool row1);
    // The page's values (taken from the controls) into the records: the row shown into its row.
    void StoreRecords();
    // The values of the controls as they stand into the page's arrays, a value outside its field's
    // range too; text that is no number leaves its value as it was.
    void TakeValuesAsTyped();
    // The values on the page as they stand into the records (the shown row into its row), a value
    // its field would refuse too; text that is no number leaves its value as it was. No message.
    void StoreAsTyped();
    // "两排支座" cleared with the second row shown: the second row stored as it stands, the first shown.
    void LeaveSecondRow();
    void LoadRow(bool row1);
    // The values of the row's fields (doubles 0 and 4-32 of the page's layout), its type and stopper
    // flag, as loading the row would show them.
    void RowValues(bool row1, std::vector<double>& d, int& type, int& stopper) const;
    // The fields of the row not shown (on a pier with two rows) whose values they would refuse,
    // each with its message naming the row.
    std::vector<std::pair<int, std::string>> HiddenRowFaults() const;
    void SetRowButtons(bool firstRowShown);
    void SetPicture(int id);
    void EnsureArrays(bool twoRows);
    // The value of edit 1100 + k as typed, or the stored array value when the text is no number.
    double EditValue(int k) const;

    int m_nPictureId = 0;
};

// The page's elevation of bitmap 314 (pier, one bearing row), 315 (two rows) or 316 (abutment).
class QImage;
QImage BearingPicture(int id);

// The texts of the page's controls that name the shown bearing row.
namespace SuperstructureTexts {
inline constexpr const char* kSwitchToSecond = "切换到第二排支座";
inline constexpr const char* kSwitchToFirst = "切换到第一排支座";
inline constexpr const char* kCopyFromSecond = "从第二排支座复制";
inline constexpr const char* kCopyFromFirst = "从第一排支座复制";
inline constexpr const char* kFirstRowCaption = "第一排支座反力(前进方向)";
inline constexpr const char* kSecondRowCaption = "第二排支座反力(后退方向)";
inline constexpr const char* kOneRowCaption = "竖向支座反力";
}  // namespace SuperstructureTexts
