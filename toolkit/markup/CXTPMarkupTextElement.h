#pragma once
#include "toolkit/markup/CXTPMarkupFrameworkContentElement.h"

class CXTPMarkupBrush;

// The base of text content: the font and brush settings every inline
// inherits from its parents. The properties are attached ones, so any
// element (a panel around text blocks, say) may set them for its content.
class CXTPMarkupTextElement : public CXTPMarkupFrameworkContentElement
{
public:
    static CXTPMarkupType* const s_pMarkupType;
    CXTPMarkupType* GetType() const override;

    enum { decorationUnderline = 1, decorationStrikethrough = 2 };

    // Borrowed, or null.
    CXTPMarkupBrush* GetBackground() const { return GetBackgroundOf(this); }
    CXTPMarkupBrush* GetForeground() const { return GetForegroundOf(this); }
    // -12 when unset.
    int GetFontSize() const { return GetFontSizeOf(this); }
    // 400 when unset.
    int GetFontWeight() const { return GetFontWeightOf(this); }
    int GetFontStyle() const { return GetIntOf(this, m_pFontStyleProperty); }
    int GetTextDecorations() const { return GetIntOf(this, m_pTextDecorationsProperty); }
    int GetFontQuality() const { return GetIntOf(this, m_pFontQualityProperty); }
    int GetFontCharset() const { return GetIntOf(this, m_pFontCharsetProperty); }
    // Null when unset.
    LPCWSTR GetFontFamily() const { return GetFontFamilyOf(this); }

    // Take over the reference.
    void SetBackground(CXTPMarkupBrush* pBrush);
    void SetForeground(CXTPMarkupBrush* pBrush);
    void SetFontSize(int nSize);
    void SetFontWeight(int nWeight);
    void SetFontStyle(int nStyle);
    void SetTextDecorations(int nDecorations);
    void SetFontQuality(int nQuality);
    void SetFontCharset(int nCharset);
    void SetFontFamily(LPCWSTR lpszFamily);

    // The same readings for any element holding or inheriting the values.
    static CXTPMarkupBrush* GetBackgroundOf(const CXTPMarkupObject* pObject);
    static CXTPMarkupBrush* GetForegroundOf(const CXTPMarkupObject* pObject);
    static int GetFontSizeOf(const CXTPMarkupObject* pObject);
    static int GetFontWeightOf(const CXTPMarkupObject* pObject);
    static LPCWSTR GetFontFamilyOf(const CXTPMarkupObject* pObject);
    // The integer of an integer or enumeration value; 0 when unset.
    static int GetIntOf(const CXTPMarkupObject* pObject, CXTPMarkupDependencyProperty* pProperty);
    // Stores an enumeration value (an integer one for the integer types).
    static void SetIntOf(CXTPMarkupObject* pObject, CXTPMarkupDependencyProperty* pProperty, int nValue);
    static void SetFontFamilyOf(CXTPMarkupObject* pObject, LPCWSTR lpszFamily);

    VARIANT OleGetTag();
    void OleSetTag(VARIANT* pTag);
    long OleGetTextDecorations() { return GetTextDecorations(); }
    void OleSetTextDecorations(long nValue) { SetTextDecorations(nValue); }
    long OleGetFontSize() { return GetFontSize(); }
    void OleSetFontSize(long nValue) { SetFontSize(nValue); }
    long OleGetFontWeight() { return GetFontWeight(); }
    void OleSetFontWeight(long nValue) { SetFontWeight(nValue); }
    BSTR OleGetFontFamily();
    void OleSetFontFamily(LPCWSTR lpszFamily) { SetFontFamily(lpszFamily); }
    long OleGetFontStyle() { return GetFontStyle(); }
    void OleSetFontStyle(long nValue) { SetFontStyle(nValue); }
    LPDISPATCH OleGetBackground();
    void OleSetBackground(LPDISPATCH pBrush);
    LPDISPATCH OleGetForeground();
    void OleSetForeground(LPDISPATCH pBrush);

    static CXTPMarkupDependencyProperty* m_pBackgroundProperty;
    static CXTPMarkupDependencyProperty* m_pForegroundProperty;
    static CXTPMarkupDependencyProperty* m_pFontSizeProperty;
    static CXTPMarkupDependencyProperty* m_pFontWeightProperty;
    static CXTPMarkupDependencyProperty* m_pFontFamilyProperty;
    static CXTPMarkupDependencyProperty* m_pFontStyleProperty;
    static CXTPMarkupDependencyProperty* m_pTextDecorationsProperty;
    static CXTPMarkupDependencyProperty* m_pFontQualityProperty;
    static CXTPMarkupDependencyProperty* m_pFontCharsetProperty;
    static void RegisterProperties();

    DECLARE_DISPATCH_MAP()
};
