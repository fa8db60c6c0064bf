/*
 * OnNewDocument clears both flags, and one function-local static document serves the whole
 * process.
 */
#include "shell/TalvorDoc.h"

bool CTalvorDoc::OnNewDocument()
{
    m_bModified = false;
    m_nCalculating = 0;
    return true;
}

CTalvorDoc* GetActiveDocument()
{
    static CTalvorDoc doc;
    return &doc;
}
