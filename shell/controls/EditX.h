#pragma once
// An edit box whose owner gives it its own text colour, background colour and font. The object
// exists before its window; Attach binds it to the form's edit.
#include <string>

#include "platform/ui/GridCtrl.h"  // COLORREF, LogFont

class QWidget;

class CEditX {
public:
    void Attach(QWidget* edit);
    QWidget* GetEdit() const { return m_edit; }
    // Colours: applied when the brush exists (CreateBrush); without a brush the edit keeps the
    // default colours.
    ui::COLORREF m_crText = 0;
    ui::COLORREF m_crBackground = 0xFFFFFF;
    void CreateBrush();
    void DeleteBrush();
    bool HasBrush() const { return m_hasBrush; }
    // Replaces the font and redraws the whole control.
    void SetLogFont(const ui::LogFont& font);

private:
    void Apply();
    QWidget* m_edit = nullptr;
    bool m_hasBrush = false;
    bool m_hasFont = false;
    ui::LogFont m_font;
};
