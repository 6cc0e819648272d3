#pragma once
#include "toolkit/markup/CXTPMarkupMouseEventArgs.h"

// Asks the elements under the mouse for a cursor.
class CXTPMarkupQueryCursorEventArgs : public CXTPMarkupMouseEventArgs
{
public:
    explicit CXTPMarkupQueryCursorEventArgs(CXTPMarkupObject* pSource) : CXTPMarkupMouseEventArgs(nullptr, pSource) {}

    HCURSOR m_hCursor = nullptr;
};
