#pragma once
// The start-up splash: a picture over the whole window and a centred status line at the bottom,
// on a white background, without caption.
#include "platform/ui/Form.h"
#include "shell/controls/TransparentImageStatic.h"

class CDlgWelcome : public ui::CForm {
    Q_OBJECT
public:
    enum { IDD = 404 };
    explicit CDlgWelcome(QWidget* parent = nullptr);
    void SetStatusText(const std::string& text);
    CTransparentImageStatic m_picture;

protected:
    void OnInitDialog() override;
    void OnOK() override {}
    void OnCancel() override {}
};
