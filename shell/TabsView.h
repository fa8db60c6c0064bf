#pragma once
// The tabbed input view: a CGeneralView whose form (dialog 102 unless a subclass gives another)
// holds the tab control 999 of page dialogs, the information label 997, the common buttons
// 1593-1598, the logo 995 and the maker label 996.
//
// A structure view: construct the page objects as members, then in OnInitialUpdate call
// CTabsView::OnInitialUpdate first, SetFileType, m_tabs->AddPage(title, &page, templateId) for each
// page, m_tabs->CreatePages(), then OnFileNew().
#include <QRect>
#include <map>

#include "shell/GeneralView.h"
#include "shell/Tabs.h"

class CGeneralDialog;

class CTabsView : public CGeneralView {
    Q_OBJECT
public:
    enum { IDD = 102 };
    explicit CTabsView(int templateId = IDD, QWidget* parent = nullptr);

    void ReloadCodeLists() override;
    // Every page's code change; the pages then show the project's design code.
    void OnCodeChanged() override;
    // After the view's project information was loaded (New, Open, another support shown): every
    // page runs its code change when the design code the pages show is not the project's, so that
    // their lists and captions never stay in the previous project's code. Call it before the pages
    // load their values, so that each combo box gets its value with the list it belongs to.
    void FollowProjectCode();
    int OnCalculate(int flag) override { return CGeneralView::OnCalculate(flag); }
    // The view's own fields and every page's: the first value no calculation can use is told with
    // its page shown.
    bool CheckValuesForCalculation() override;
    // The view's own fields and every page's, those a page holds unshown among them, as Save checks
    // them: the first value out of its range is told with its page shown.
    bool CheckValuesForSave() override;
    std::vector<std::string> ListValuesOutOfRange() override;
    // The same for the pages alone (a view whose pages show one of its parts at a time).
    bool CheckPageValues();
    // The values the pages hold but do not show (CGeneralDialog::FindHiddenBadValue), as Save checks
    // them: the first is told with its page and group shown.
    bool CheckHiddenPageValues();
    std::vector<std::string> PageValuesOutOfRange() const;
    CGeneralDialog* GetPage(int n) const;
    CTabs* GetTabs() const { return m_tabs; }
    QSize WorkSize() const override;
    // Grows the tab control to the largest page (up to the room) and moves the buttons and labels
    // below and beside it along; the template's layout is the starting point of every fit. A form
    // in the automatic layout grows its tab control and lets the layout place the rest.
    void FitToRoom(const QSize& room) override;

    CTabs* m_tabs = nullptr;  // control 999, made with the form

protected:
    QWidget* CreateControl(const ui::CtlDef& def, QWidget* parent) override;
    void resizeEvent(QResizeEvent* e) override;

private:
    // The pages' number fields, shown and unshown, as Save checks them.
    bool CheckPageNumbers();
    void FitLayoutToRoom(const QSize& room);
    // Places the template's controls in a view of the size (exact layout).
    void PlaceControls(const QSize& size);
    // The design code the pages were last set to by the view; -1 before the first time (a page
    // starts in the code that was current when it was made).
    int m_nShownCode = -1;
    QSize m_tabTemplateMinimum;            // the tab control's minimum of the automatic layout
    std::map<int, QRect> m_templateRects;  // every control where the template put it
    QSize m_templateSize;
    QSize m_workSize;
};
