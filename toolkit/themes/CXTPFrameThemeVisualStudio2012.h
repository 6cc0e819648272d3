#pragma once
#include <windows.h>

#include "toolkit/foundation/DAVZip.h"
#include "toolkit/themes/CXTPFrameThemeOffice2007System.h"

class CXTPMarkupContext;
class CXTPMarkupThemePart;

// The frame of the Visual Studio 2012 command-bar themes, loaded from the
// style archive "DAV_VAV_VS2012_STYLE" by the theme that makes it.
// Least form: draws as the default frame theme in its caption colours; it keeps the style's parts for its drawn form.
class CXTPFrameThemeVisualStudio2012 : public CXTPFrameThemeOffice2007System
{
public:
    enum { xtpPartCount = 8 };

    explicit CXTPFrameThemeVisualStudio2012(CXTPPaintManager* pPaintManager);
    ~CXTPFrameThemeVisualStudio2012() override;

    static LPCWSTR GetStyleResourceName() { return L"DAV_VAV_VS2012_STYLE"; }

    // The four border and four caption-button parts of the archive, in the
    // context that outlives this frame. Only the first call loads: a part
    // that failed stays empty.
    void LoadFrameParts(HZIP hZip, CXTPMarkupContext* pContext);
    // Whether any part holds a drawing.
    BOOL HasFrameParts() const;

    // The caption colours of the loaded style, light grey where it sets none.
    virtual void RefreshCaptionColors();

protected:
    // The caption background, active and inactive, as the variant shows it
    // until a style says otherwise.
    void SetCaptionBackground(COLORREF clr);

private:
    BOOL m_bPartsLoaded = FALSE;
    CXTPMarkupThemePart* m_arrParts[xtpPartCount] = {};
};
