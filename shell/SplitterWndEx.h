#pragma once
// A splitter whose bars can be locked: mode 0 no bar draggable, 1 only bars between columns, 2 only
// bars between rows, any other value both kinds.
#include <QSplitter>

class CSplitterWndEx : public QSplitter {
    Q_OBJECT
public:
    explicit CSplitterWndEx(Qt::Orientation o, QWidget* parent = nullptr);
    void SetLockMode(int mode);
    bool IsBarDraggable() const;

private:
    bool m_rowBarsDraggable = true;
    bool m_columnBarsDraggable = true;
};
