#pragma once
// The navigation tree: root "桥梁下部综合分析计算", the groups "全桥计算" (which stands for the
// whole-bridge node itself), "单个墩台计算" and "实用计算工具", and under the last two the support and
// tool nodes of the frame's node table. Double-click or Enter on an item switches to its node; the
// current item is always the open view's node.
#include <QTreeWidget>

class CMainFrame;

class CLeftView : public QTreeWidget {
    Q_OBJECT
public:
    explicit CLeftView(CMainFrame* frame, QWidget* parent = nullptr);
    void OnInitialUpdate();
    void BuildTree();
    int GetCurrentId() const { return m_nCurrentId; }
    void SetCurrentId(int id) { m_nCurrentId = id; }
    void ActivateSelection();
    // Switches the work view to the node. Whether the switch happens or is refused (a value the old
    // view cannot take, a "save?" answered so that it stays), the current item is then the open
    // view's node. False when refused.
    bool SwitchTo(int nodeId);
    // Makes the open view's node the current item (none for the blank view).
    void ShowCurrentNode();
    QTreeWidgetItem* FindItemByText(const QString& text) const;
    // The width the tree needs to show every label whole.
    int LabelWidth() const;

protected:
    void keyPressEvent(QKeyEvent* e) override;
    void resizeEvent(QResizeEvent* e) override;

private:
    CMainFrame* m_frame;
    int m_nCurrentId = 0;
};
