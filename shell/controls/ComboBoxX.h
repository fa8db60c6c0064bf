#pragma once
// The drop-down list of every page, dialog and tool view: it shows one vocabulary list of the current
// design code (or a list of its own) and refills itself when the design code changes, keeping the
// selected index. The object exists before its window; Attach binds it to the form's combo box.
#include <string>
#include <vector>

class QComboBox;

class CComboBoxX {
public:
    enum : int { kNoList = -1, kOwnList = -2 };

    void Attach(QComboBox* box) { m_box = box; }
    QComboBox* GetBox() const { return m_box; }

    // Stores the list id (-1 none, -2 the own list, n >= 0 list n of the current design code) and
    // refills.
    void SetList(int listId);
    int GetListId() const { return m_nListId; }
    // Rebuilds the items from the list, keeping the selected index (no selection counts as 0; an
    // index beyond the new list leaves no selection); the drop-down widens to the widest text.
    void Refill();

    // The own list (shown with list id -2).
    std::vector<std::string> m_ownList;

    // Framework calls on the bound box (nothing without one).
    int GetCurSel() const;
    int SetCurSel(int index);
    int GetCount() const;
    int AddString(const std::string& text);
    void ResetContent();
    std::string GetLBText(int index) const;
    void EnableWindow(bool enable);
    void ShowWindow(bool show);

private:
    QComboBox* m_box = nullptr;
    int m_nListId = kNoList;
};
