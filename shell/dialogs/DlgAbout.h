/*
 * Declares the about dialog under form id 403; its logo member is bound and loaded in
 * OnInitDialog.
 */
#pragma once
// The about box.
#include "platform/ui/Form.h"
#include "shell/controls/TransparentImageStatic.h"

class CDlgAbout : public ui::CForm {
    Q_OBJECT
public:
    enum { IDD = 403 };
    explicit CDlgAbout(QWidget* parent = nullptr) : ui::CForm(IDD, parent) {}
    CTransparentImageStatic m_logo;

protected:
    void OnInitDialog() override;
};
