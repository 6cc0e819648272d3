#pragma once
#include <windows.h>

#include "platform/classlib/CArray.h"
#include "platform/classlib/CString.h"

class CXTPMarkupContext;
class CXTPMarkupDependencyProperty;
class CXTPMarkupObject;
class CXTPMarkupParser;
class CXTPMarkupType;
class CXTPMarkupUIElement;
struct IXMLDOMElement;
struct IXMLDOMNode;

// Turns the document a parser loaded into a tree of markup objects of a
// context: tags become registered types, attributes and property elements
// become property values, braces become extensions. A failure anywhere
// stops the build and leaves its message. One build per builder.
class CXTPMarkupBuilder
{
public:
    explicit CXTPMarkupBuilder(CXTPMarkupContext* pContext);
    virtual ~CXTPMarkupBuilder();

    CXTPMarkupBuilder(const CXTPMarkupBuilder&) = delete;
    CXTPMarkupBuilder& operator=(const CXTPMarkupBuilder&) = delete;

    CXTPMarkupContext* GetMarkupContext() const { return m_pMarkupContext; }

    // The root element (a new reference), or null with the error text set.
    CXTPMarkupUIElement* Build(CXTPMarkupParser* pParser);
    const CStringW& GetErrorText() const { return m_strErrorText; }

    // Throw a CXTPMarkupBuilderException with the formatted message, or with
    // the system's text for the HRESULT.
    [[noreturn]] static void ThrowError(LPCWSTR lpszFormat, ...);
    [[noreturn]] static void ThrowComError(HRESULT hr);
    // The system's text for hr without its line end, else a fallback text.
    static void FormatComError(HRESULT hr, LPWSTR lpszText, int nMaxText);

    // A new value of the property's type converted from pValue; throws
    // when it cannot be converted.
    CXTPMarkupObject* ConvertValue(CXTPMarkupDependencyProperty* pProperty, CXTPMarkupObject* pValue);
    // The object an extension text (after its '{') stands for, a new
    // reference; throws when it names nothing.
    CXTPMarkupObject* ParseExtension(LPCWSTR lpszText);

    // Reads a number at *pCursor (spaces, sign, digits, one '.'), then the
    // spaces and one separator after it; with bMustEnd nothing may follow.
    static BOOL ReadNumber(LPCWSTR& lpszCursor, double* pNumber, WCHAR chSeparator, BOOL bMustEnd);
    // A colour keyword (any case) as 0xAABBGGRR.
    static BOOL LookupColorName(LPCWSTR lpszName, COLORREF* pColor);

    // Trims white space (below 128) and folds inner runs to one space; a
    // trimmed side keeps one space where a sibling stands on that side.
    static CStringW NormalizeWhitespace(LPCWSTR lpszText, int nLength, BOOL bPreviousSibling, BOOL bNextSibling);

    // The property an attribute name stands for: "Owner.Property", else a
    // property of pType or its bases; throws when there is none.
    static CXTPMarkupDependencyProperty* ResolveProperty(CXTPMarkupType* pType, LPCWSTR lpszName);

    // Deepest element nesting a build accepts.
    static constexpr int kMaxDepth = 256;
    // Most elements and text runs one build makes.
    static constexpr int kMaxObjects = 10000;

private:
    CXTPMarkupObject* LoadObject(CXTPMarkupObject* pParent, IXMLDOMElement* pElement);
    CXTPMarkupObject* CreateObjectForTag(LPCWSTR lpszTag, CXTPMarkupObject* pParent);
    void LoadAttributes(CXTPMarkupObject* pObject, IXMLDOMElement* pElement);
    void LoadChildren(CXTPMarkupObject* pObject, IXMLDOMElement* pElement);
    // Counts one more element or text run; throws past kMaxObjects.
    void CountObject();
    void LoadChild(CXTPMarkupObject* pParent, IXMLDOMNode* pNode);
    void LoadTextContent(CXTPMarkupObject* pParent, IXMLDOMNode* pNode, BOOL bCData);
    CXTPMarkupObject* ResolveResource(LPCWSTR lpszArgument);
    static void ApplyStylesDeep(CXTPMarkupObject* pObject);
    void PopElement();

    HRESULT m_hrComInit;
    CStringW m_strErrorText;
    CXTPMarkupContext* m_pMarkupContext;
    CArray<CXTPMarkupObject*, CXTPMarkupObject*> m_arrElementStack;
    int m_nObjects = 0;
};
