#pragma once
// The drawing preview of the current work view: one of its drawings (all views, elevation, plan,
// side) in a resizable window where the user pans and zooms with the mouse; the dimensions can be
// hidden. The work view draws into the dialog's control through DrawPreview.
#include "platform/ui/Form.h"
#include "sketch/Pictal.h"

class CGeneralView;

class CDlgPictal : public ui::CForm {
    Q_OBJECT
public:
    enum { IDD = 405 };
    // The work view that draws the preview is the parent.
    explicit CDlgPictal(CGeneralView* view, QWidget* parent = nullptr);

    // Clears the control, lets the view draw view number `view`, and shows the control's view.
    void Redraw(bool showDimensions, int view);
    void OnFitWindow();
    void OnCenter();
    void OnRefresh();
    // Places the control below the strip of the view list; a window smaller than the initial one in
    // both directions snaps back to it.
    void LayoutControl(int type, int width, int height);

    CPictal m_pictal;
    double m_dScale = 0, m_dXbase = 0, m_dYbase = 0, m_dXoffset = 0, m_dYoffset = 0;
    int m_nCenter = 0, m_nFit = 0, m_nHideDims = 0;
    int m_nInitWidth = 0, m_nInitHeight = 0;

protected:
    void DoDataExchange(ui::CDataExchange* pDX) override;
    void OnInitDialog() override;
    QWidget* CreateControl(const ui::CtlDef& def, QWidget* parent) override;
    void OnCheckClicked(int id) override;
    void OnButtonClicked(int id) override;
    void OnComboSelChange(int id) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    int SelectedView() const;
    CGeneralView* m_pView;
    QWidget* m_pControlWindow = nullptr;
};

// Makes the work views' preview command open this dialog.
void InstallPreviewDialog();
