#pragma once
// The output pane under the work area (closed at height 0): a list and two progress bars with
// their texts.
#include "platform/ui/Form.h"

class COutputView : public ui::CForm {
    Q_OBJECT
public:
    enum { IDD = 328 };
    explicit COutputView(QWidget* parent = nullptr) : ui::CForm(IDD, parent) {}
    void InitialUpdate(QWidget* parent);
    // 0: the list fills the pane; 1: list from x = 244, bars and texts shown; else all hidden.
    void SetLayout(int mode);

protected:
    void resizeEvent(QResizeEvent* e) override;
    void OnOK() override {}
    void OnCancel() override {}

private:
    int m_mode = -1;
};
