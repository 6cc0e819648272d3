#pragma once
#include <windows.h>

#include "toolkit/foundation/COfficeToolTip.h"

class CXTPMarkupContext;
class CXTPMarkupEntryPoints;
class CXTPMarkupUIElement;

// The markup tip (style 7): the tool's text parsed as markup in a context
// of its own and drawn on the Office background; a text that does not
// parse is shown as the plain tip.
class CXTPToolTipContext::CMarkupToolTip : public CXTPToolTipContext::COfficeToolTip
{
public:
    explicit CMarkupToolTip(CXTPToolTipContext* pContext);
    ~CMarkupToolTip() override;

    CSize GetTipSize(TOOLITEM* pTool) override;
    void DrawContent(CDC* pDC, TOOLITEM* pTool, CRect rc) override;

    CXTPMarkupUIElement* GetMarkupElement() const { return m_pElement; }
    CXTPMarkupContext* GetMarkupContext() const { return m_pMarkupContext; }

private:
    // The ones the tip was made with, which release what they made.
    CXTPMarkupEntryPoints* m_pMarkup;
    CXTPMarkupUIElement* m_pElement = nullptr;
    CXTPMarkupContext* m_pMarkupContext = nullptr;
};
