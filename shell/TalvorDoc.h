#pragma once
// The program's one document: it carries only the modified flag that every input view shares and
// the calculating flag; the data of a project live in the input views.
class CTalvorDoc {
public:
    bool IsModified() const { return m_bModified; }
    void SetModifiedFlag(bool modified = true) { m_bModified = modified; }
    // The framework's new document: clears the calculating flag.
    bool OnNewDocument();
    void SetCalculating(int flag) { m_nCalculating = flag; }
    int IsCalculating() const { return m_nCalculating; }

private:
    bool m_bModified = false;
    int m_nCalculating = 0;
};

// The active document (the one of the main frame; one per process).
CTalvorDoc* GetActiveDocument();
