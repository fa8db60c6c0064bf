#pragma once
// The tab control of the tabbed views (control 999): a tab bar over an area that shows one page at a
// time. The pages are objects of the view (never owned here); each is made as a child form from its
// template id when CreatePages runs, inside a scrolling host so that a tall page stays usable.
#include <QPointer>
#include <QWidget>
#include <string>
#include <vector>

class QTabBar;
class QScrollArea;
class CGeneralDialog;

class CTabs : public QWidget {
    Q_OBJECT
public:
    explicit CTabs(QWidget* parent = nullptr);
    ~CTabs() override;

    bool AddPage(const std::string& title, CGeneralDialog* page, int templateId);
    void CreatePages();
    void LayoutPages(int index);
    int SelectPage(int index);
    CGeneralDialog* GetPage(int index) const;
    int GetPageCount() const { return m_nPageCount; }
    int GetCurSel() const { return m_nCurrent; }
    int GetPreviousIndex() const { return m_nPrevious; }
    bool ReplacePage(int index, const std::string& title, CGeneralDialog* page, int templateId, bool force);
    QTabBar* TabBar() const { return m_bar; }
    // The size the control needs to show its largest page whole, tab bar and frame included.
    QSize PagesSize() const;
    // The scrolling host of page n (nullptr before the pages are made).
    QScrollArea* Host(int index) const;
    std::string GetTitle(int index) const;

protected:
    // A control of a page about to be named by a message (ui::CRevealEvent): its page is shown.
    bool event(QEvent* e) override;
    void resizeEvent(QResizeEvent*) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void CreatePage(int index);
    // False (the number message shown once, the focus in the field) while the current page holds a
    // value that is no number: the user's switch to another tab is refused.
    bool MayLeaveCurrentPage();
    int m_nPrevious = 0;
    std::vector<std::string> m_titles;
    std::vector<int> m_templateIds;
    std::vector<QPointer<CGeneralDialog>> m_pages;  // not owned
    std::vector<QScrollArea*> m_hosts;
    int m_nPageCount = 0;
    int m_nCurrent = 0;
    QTabBar* m_bar;
    bool m_inSelect = false;
};
