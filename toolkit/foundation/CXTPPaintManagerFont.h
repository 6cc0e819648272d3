#pragma once
#include <windows.h>

#include "platform/classlib/CFont.h"

class CArchive;

// A font of the paint manager that follows the system settings until the
// program sets a font of its own (m_bStandardFont 0).
class CXTPPaintManagerFont : public CFont
{
    DECLARE_DYNAMIC(CXTPPaintManagerFont)
public:
    CXTPPaintManagerFont() = default;
    ~CXTPPaintManagerFont() override = default;

    // Makes the font from the record, unless there is no record or a custom
    // font exists already; TRUE then, else whether the font was made.
    BOOL SetStandardFont(const LOGFONT* pLogFont);
    void Serialize(CArchive& ar) override;

    BOOL m_bStandardFont = TRUE;
};
