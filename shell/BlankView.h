#pragma once
// The blank work view, shown when no structure type is open: a white form of 480 x 400 units.
#include "platform/ui/Form.h"

class CBlankView : public ui::CForm {
    Q_OBJECT
public:
    enum { IDD = 101 };
    explicit CBlankView(QWidget* parent = nullptr);
    void InitialUpdate(QWidget* parent);
    virtual void OnInitialUpdate();

protected:
    void OnOK() override {}
    void OnCancel() override {}
};
