#pragma once
// The base of the structure pages (the body pages of the supports and the shared general-data,
// superstructure and foundation pages): the span mode of the view that holds the page and the
// sketch operations, and the way to the owning view and the sibling pages.
#include "shell/GeneralDialog.h"

class CPictal;
class CTabsView;

class CTabBODY : public CGeneralDialog {
    Q_OBJECT
public:
    explicit CTabBODY(int templateId = 0, QWidget* parent = nullptr) : CGeneralDialog(templateId, parent) {}

    // The support group of the view that holds the page: 1 abutment, 2 pier, 3 whole bridge.
    int m_nSpanMode = 0;

    virtual bool IsCapTypeAllowed(int capType) { return true; }
    virtual void UpdateControlStates() {}
    virtual void RedrawSketch(int controlId, CPictal* target = nullptr) {}
    virtual void DrawElevationSketch(CPictal* target) {}
    virtual void DrawPlanSketch(CPictal* target) {}
    virtual void DrawSideSketch(CPictal* target) {}
    // The page's sketch as it stands with no control in focus: drawn whenever the page is shown and
    // after every load into the page (the base draws nothing).
    virtual void DrawPageSketch() {}

    // The tabbed view holding the page (nullptr when there is none).
    CTabsView* GetOwnerView() const;
    // Page n of the owning view (nullptr when out of range or without a view).
    CGeneralDialog* GetPage(int n) const;

protected:
    // Draws the page's sketch once the page is on screen (on the next turn of the event loop, when
    // the drawing control has its size).
    void showEvent(QShowEvent* e) override;
};
