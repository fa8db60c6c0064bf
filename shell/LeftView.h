#pragma once
// The navigation tree: root "桥梁下部综合分析计算", the groups "全桥计算" (which stands for the
// whole-bridge node itself), "单个墩台计算" and "实用计算工具", and under the last two the support and
// tool nodes of the frame's node table. Double-click or Enter on an item switches to its node.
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
