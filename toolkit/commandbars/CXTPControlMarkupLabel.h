#pragma once
#include <windows.h>

#include "toolkit/commandbars/CXTPControlLabel.h"

class CXTPMarkupContext;
class CXTPMarkupUIElement;

// A label whose caption may be markup: parsed again whenever the caption
// or the theme changes, measured and drawn as an element; a caption that
// is not markup is measured and drawn as a plain label.
class CXTPControlMarkupLabel : public CXTPControlLabel
{
    DECLARE_SERIAL(CXTPControlMarkupLabel)
public:
    CXTPControlMarkupLabel() = default;
    ~CXTPControlMarkupLabel() override;

    void OnCaptionChanged() override;
    void OnThemeChanged() override;
    CSize GetSize(CDC* pDC) override;
    void Draw(CDC* pDC) override;

    CXTPMarkupUIElement* GetMarkupElement() const { return m_pMarkupElement; }

private:
    void ParseCaption();
    CFont* GetTextFont() const;

    CXTPMarkupContext* m_pMarkupContext = nullptr;
    CXTPMarkupUIElement* m_pMarkupElement = nullptr;
};
