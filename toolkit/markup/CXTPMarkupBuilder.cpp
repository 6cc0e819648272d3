/*
 * Turns a parsed XML document into a tree of markup objects. Build loads the root with LoadObject,
 * which makes an object for the tag, assigns its attributes and recurses into its child nodes;
 * texts become string objects and values in braces go through ParseExtension. m_arrElementStack
 * holds the chain of objects being loaded, which bounds the depth and is where ResolveResource
 * searches. Styles, named elements and scripts follow once the tree is complete. Builder and COM
 * errors travel as exceptions to Build, which releases the tree and keeps the message in
 * m_strErrorText.
 */
#include "toolkit/markup/CXTPMarkupBuilder.h"

#include <objbase.h>
#include <msxml.h>
#include <cstdarg>
#include <cwchar>
#include <cwctype>
#include <utility>

#include "platform/classlib/COleException.h"
#include "toolkit/markup/CXTPMarkupBrushKey.h"
#include "toolkit/markup/CXTPMarkupBuilderException.h"
#include "toolkit/markup/CXTPMarkupColorKey.h"
#include "toolkit/markup/CXTPMarkupContext.h"
#include "toolkit/markup/CXTPMarkupDependencyProperty.h"
#include "toolkit/markup/CXTPMarkupExtension.h"
#include "toolkit/markup/CXTPMarkupFrameworkContentElement.h"
#include "toolkit/markup/CXTPMarkupFrameworkElement.h"
#include "toolkit/markup/CXTPMarkupInputElement.h"
#include "toolkit/markup/CXTPMarkupObjectProperty.h"
#include "toolkit/markup/CXTPMarkupParser.h"
#include "toolkit/markup/CXTPMarkupPropertyMetadata.h"
#include "toolkit/markup/CXTPMarkupResourceDictionary.h"
#include "toolkit/markup/CXTPMarkupStaticExtension.h"
#include "toolkit/markup/CXTPMarkupString.h"
#include "toolkit/markup/CXTPMarkupStyle.h"
#include "toolkit/markup/CXTPMarkupSystemColorsStaticExtension.h"
#include "toolkit/markup/CXTPMarkupSolidColorBrush.h"
#include "toolkit/markup/CXTPMarkupColor.h"
#include "toolkit/markup/CXTPMarkupType.h"
#include "toolkit/markup/CXTPMarkupUIElement.h"

namespace {

// Failed calls on the document interfaces surface as COM errors.
void CheckCom(HRESULT hr)
{
    // Success codes other than S_OK pass, so callers still have to check the returned pointer for
    // null.
    if (FAILED(hr))
        AfxThrowOleException(hr);
}

// Holds one COM reference for the scope.
template <class T>
class CComRef
{
public:
    CComRef() = default;
    ~CComRef()
    {
        if (m_p != nullptr)
            m_p->Release();
    }
    CComRef(const CComRef&) = delete;
    CComRef& operator=(const CComRef&) = delete;
    // Gives the raw slot to an out parameter without releasing what is in it, so use it only on an
    // empty holder.
    T** operator&() { return &m_p; }
    T* operator->() const { return m_p; }
    T* Get() const { return m_p; }
    void Swap(CComRef& other) { std::swap(m_p, other.m_p); }

private:
    T* m_p = nullptr;
};

// Takes over the string: it is copied and freed here, so the caller must not free it. Null gives
// an empty text.
CStringW TakeBstr(BSTR bstr)
{
    CStringW str(bstr != nullptr ? bstr : L"");
    ::SysFreeString(bstr);
    return str;
}

CStringW NodeName(IXMLDOMNode* pNode)
{
    BSTR bstr = nullptr;
    CheckCom(pNode->get_nodeName(&bstr));
    return TakeBstr(bstr);
}

// A node without a text value, such as an element, reads as empty. The variant owns its string, so
// it is copied before the clear.
CStringW NodeText(IXMLDOMNode* pNode)
{
    VARIANT value;
    ::VariantInit(&value);
    CheckCom(pNode->get_nodeValue(&value));
    CStringW str(value.vt == VT_BSTR && value.bstrVal != nullptr ? value.bstrVal : L"");
    ::VariantClear(&value);
    return str;
}

// A prefix other than x and dav (compared over the prefix's length).
BOOL HasForeignPrefix(LPCWSTR lpszName)
{
    // "x:Key" is not foreign, while "xml:space" is: its prefix "xml" differs from "x:" within
    // three characters. A name without a colon has no prefix at all.
    LPCWSTR pColon = wcschr(lpszName, L':');
    if (pColon == nullptr)
        return FALSE;
    const size_t nPrefix = static_cast<size_t>(pColon - lpszName);
    return wcsncmp(L"x:", lpszName, nPrefix) != 0 && wcsncmp(L"dav:", lpszName, nPrefix) != 0;
}

BOOL IsMarkupSpace(WCHAR ch)
{
    // Only ASCII white space counts, so a no-break space (U+00A0) survives the collapsing as an
    // ordinary character.
    return ch < 128 && iswspace(ch);
}

// A string object of the text (the shared ones for the common texts).
CXTPMarkupObject* MakeString(LPCWSTR lpszText, int nLength = -1)
{
    return CXTPMarkupString::CreateString(lpszText, nLength);
}

// Objects whose resources a resource reference searches while they load.
BOOL IsResourceScope(CXTPMarkupObject* pObject)
{
    return pObject->IsMarkupKindOf(CXTPMarkupFrameworkElement::s_pMarkupType) ||
           pObject->IsMarkupKindOf(CXTPMarkupFrameworkContentElement::s_pMarkupType) ||
           pObject->IsMarkupKindOf(CXTPMarkupStyle::s_pMarkupType);
}

} // namespace

CXTPMarkupBuilder::CXTPMarkupBuilder(CXTPMarkupContext* pContext)
    : m_hrComInit(::CoInitialize(nullptr)), m_pMarkupContext(pContext)
{}

CXTPMarkupBuilder::~CXTPMarkupBuilder()
{
    // S_FALSE means COM was already initialised on this thread, but it still counts and needs its
    // own CoUninitialize. A failed call must not be balanced. Both calls belong to one thread, so
    // a builder has to be destroyed on the thread that made it.
    if (m_hrComInit == S_OK || m_hrComInit == S_FALSE)
        ::CoUninitialize();
}

// Does not return: ConvertValue and ParseExtension end with this call and have no return after it.
// The exception is thrown by pointer, so whoever catches it has to call Delete, as Build does.
void CXTPMarkupBuilder::ThrowError(LPCWSTR lpszFormat, ...)
{
    WCHAR szMessage[512];
    va_list args;
    va_start(args, lpszFormat);
    vswprintf(szMessage, 512, lpszFormat, args);
    va_end(args);
    throw new CXTPMarkupBuilderException(szMessage);
}

void CXTPMarkupBuilder::FormatComError(HRESULT hr, LPWSTR lpszText, int nMaxText)
{
    if (lpszText == nullptr || nMaxText <= 0)
        return;
    const CStringW strText = CXTPMarkupParser::FormatErrorMessage(hr);
    // wcsncpy adds no terminator when the text fills the space, so one place is kept for the 0
    // below: with 512, at most 511 characters are copied.
    wcsncpy(lpszText, strText.GetString(), static_cast<size_t>(nMaxText) - 1);
    lpszText[nMaxText - 1] = 0;
}

void CXTPMarkupBuilder::ThrowComError(HRESULT hr)
{
    WCHAR szMessage[512];
    FormatComError(hr, szMessage, 512);
    throw new CXTPMarkupBuilderException(szMessage);
}

// Tries the property's own converter first, then the ConvertFrom of the property's type, and
// throws if neither gives an object. For a property of type CXTPMarkupBrush the second way makes a
// temporary brush, whose ConvertFrom turns a colour text into a solid brush. The result is a
// reference for the caller to release.
CXTPMarkupObject* CXTPMarkupBuilder::ConvertValue(CXTPMarkupDependencyProperty* pProperty, CXTPMarkupObject* pValue)
{
    CXTPMarkupPropertyMetadata* pMetadata = pProperty->GetMetadata();
    if (pMetadata != nullptr && pMetadata->m_pfnConverter != nullptr) {
        CXTPMarkupObject* pResult = pMetadata->m_pfnConverter(this, pValue, pProperty);
        // Null from the converter is no error; the conversion by type still gets its turn.
        if (pResult != nullptr)
            return pResult;
    }
    CXTPMarkupType* pType = pProperty->GetPropetyType();
    CXTPMarkupObject* pPrototype = nullptr;
    if (pType != nullptr)
        pPrototype =
            m_pMarkupContext != nullptr ? m_pMarkupContext->CreateMarkupObject(pType) : pType->CreateObject(nullptr);
    if (pPrototype != nullptr) {
        // Set before ConvertFrom runs, so that the prototype can know which property the value is
        // for.
        pPrototype->SetConversionTarget(pProperty);
        CXTPMarkupObject* pResult = nullptr;
        try {
            pResult = pPrototype->ConvertFrom(this, pValue);
        } catch (...) {
            // The prototype serves only this conversion and is released on the failing way too.
            pPrototype->Release();
            throw;
        }
        pPrototype->Release();
        if (pResult != nullptr)
            return pResult;
    }
    ThrowError(L"Cannot convert string in attribute '%ls' to object of type '%ls'", pProperty->GetName(),
               pType != nullptr ? pType->GetClassName() : L"");
}

// Reads one decimal number and moves the cursor past it, past spaces and past one separator, so
// that repeated calls walk a list: "10, 20" with a comma gives 10 and leaves the cursor at "20".
// On failure the cursor stays where it was, though the number may already have been set to 0.
// Exponents are not accepted.
BOOL CXTPMarkupBuilder::ReadNumber(LPCWSTR& lpszCursor, double* pNumber, WCHAR chSeparator, BOOL bMustEnd)
{
    if (lpszCursor == nullptr || pNumber == nullptr)
        return FALSE;
    LPCWSTR p = lpszCursor;
    while (*p == L' ')
        ++p;
    *pNumber = 0;
    BOOL bNegative = FALSE;
    if (*p == L'-' || *p == L'+') {
        bNegative = *p == L'-';
        ++p;
    }
    double dValue = 0;
    double dScale = 0.1;
    BOOL bFraction = FALSE;
    BOOL bDigits = FALSE;
    // Traced for "-1.25": the 1 gives 1, the 2 adds 2 * 0.1, the 5 adds 5 * 0.01, and the sign is
    // applied at the end. A second point or another character fails.
    for (; *p != 0 && *p != L' ' && (chSeparator == 0 || *p != chSeparator); ++p) {
        if (*p >= L'0' && *p <= L'9') {
            const int nDigit = *p - L'0';
            if (bFraction) {
                dValue += nDigit * dScale;
                dScale /= 10;
            } else {
                dValue = dValue * 10 + nDigit;
            }
            bDigits = TRUE;
        } else if (*p == L'.' && !bFraction) {
            bFraction = TRUE;
        } else {
            return FALSE;
        }
    }
    // Catches texts such as "-" or ".", which pass the loop without a digit; ".5" is fine.
    if (!bDigits)
        return FALSE;
    while (*p == L' ')
        ++p;
    if (chSeparator != 0 && *p == chSeparator)
        ++p;
    while (*p == L' ')
        ++p;
    // With bMustEnd the number has to be the last thing in the text.
    if (bMustEnd && *p != 0)
        return FALSE;
    lpszCursor = p;
    *pNumber = bNegative ? -dValue : dValue;
    return TRUE;
}

// Returns the root with a reference for the caller, or null with the reason in the error text. The
// text stays empty when there is no parser, or when there is no document and the parser reports no
// error code.
CXTPMarkupUIElement* CXTPMarkupBuilder::Build(CXTPMarkupParser* pParser)
{
    m_strErrorText.Empty();
    m_nObjects = 0;
    IXMLDOMDocument* pDocument = pParser != nullptr ? pParser->GetDocument() : nullptr;
    if (pDocument == nullptr) {
        if (pParser != nullptr && pParser->GetErrorCode() != 0)
            m_strErrorText = pParser->GetErrorText();
        return nullptr;
    }

    CXTPMarkupObject* pRoot = nullptr;
    IXMLDOMElement* pElement = nullptr;
    // Clears the pointer as well, so a handler may call this again after the root has been
    // released.
    const auto releaseRoot = [&pRoot] {
        if (pRoot != nullptr)
            pRoot->Release();
        pRoot = nullptr;
    };
    try {
        // A new build discards the scripts of the previous one.
        if (m_pMarkupContext != nullptr)
            m_pMarkupContext->ResetScripts();
        CheckCom(pDocument->get_documentElement(&pElement));
        if (pElement != nullptr)
            pRoot = LoadObject(nullptr, pElement);
        // The root is null for a document without a root element and also for a root tag with a
        // foreign prefix, which LoadObject skips.
        if (pRoot == nullptr || !pRoot->IsMarkupKindOf(CXTPMarkupUIElement::s_pMarkupType)) {
            releaseRoot();
            ThrowError(L"Root element have to be 'CXTPMarkupUIElement' type");
        }
        // Order matters: the tree is complete and styled, and its named elements are with the
        // context, before the scripts run.
        ApplyStylesDeep(pRoot);
        if (m_pMarkupContext != nullptr) {
            m_pMarkupContext->AddNamedElements(this, pRoot);
            m_pMarkupContext->RunScripts(this);
        }
    } catch (CXTPMarkupBuilderException* e) {
        WCHAR szMessage[512] = {};
        // The message is copied out before Delete, after which the exception may no longer be
        // touched.
        e->GetErrorMessage(szMessage, 512);
        e->Delete();
        m_strErrorText = szMessage;
        releaseRoot();
    } catch (COleException* e) {
        WCHAR szMessage[512] = {};
        FormatComError(e->m_sc, szMessage, 512);
        m_strErrorText.Format(L"COM Error [0x%08X]: %ls", static_cast<unsigned>(e->m_sc), szMessage);
        e->Delete();
        releaseRoot();
    } catch (...) {
        // Other exceptions are not turned into an error text. Since they leave the method here,
        // the clean-up at its end has to be repeated before the rethrow.
        releaseRoot();
        m_arrElementStack.RemoveAll();
        if (pElement != nullptr)
            pElement->Release();
        pDocument->Release();
        throw;
    }
    // The stack's entries are plain pointers, so none may stay behind for the next build.
    m_arrElementStack.RemoveAll();
    if (pElement != nullptr)
        pElement->Release();
    pDocument->Release();
    return static_cast<CXTPMarkupUIElement*>(pRoot);
}

// Works from the leaves up: the children get their styles before the object itself. Only input
// elements have a style to apply, but the walk passes through the others to reach elements below
// them.
void CXTPMarkupBuilder::ApplyStylesDeep(CXTPMarkupObject* pObject)
{
    if (pObject == nullptr)
        return;
    const int nCount = pObject->GetChildCount();
    for (int i = 0; i < nCount; ++i)
        ApplyStylesDeep(pObject->GetChild(i));
    if (pObject->IsMarkupKindOf(CXTPMarkupInputElement::s_pMarkupType))
        static_cast<CXTPMarkupInputElement*>(pObject)->ApplyStyle();
}

void CXTPMarkupBuilder::PopElement()
{
    // Needs at least one entry. The object is not released here; LoadObject still holds its
    // reference.
    m_arrElementStack.SetSize(m_arrElementStack.GetSize() - 1);
}

// Returns a new reference, or null for a foreign tag, which skips the element with everything
// below it. An unknown tag without such a prefix throws.
CXTPMarkupObject* CXTPMarkupBuilder::LoadObject(CXTPMarkupObject* pParent, IXMLDOMElement* pElement)
{
    const CStringW strTag = NodeName(pElement);
    if (HasForeignPrefix(strTag))
        return nullptr;
    // Nesting is bounded so that loading, styling and releasing the tree
    // stay well within the thread's stack.
    if (m_arrElementStack.GetSize() >= kMaxDepth)
        ThrowError(L"Markup elements are nested deeper than %d levels", kMaxDepth);
    CountObject();

    CXTPMarkupObject* pObject = CreateObjectForTag(strTag, pParent);
    if (pObject == nullptr)
        ThrowError(L"The tag '%ls' does not exist in XML namespace", strTag.GetString());
    // The tag text has to be set before the children load, as CreateObjectForTag checks the owner
    // of a property element against it.
    pObject->SetTagText(strTag);
    pObject->SetSourceNode(pElement);

    // On the stack before its attributes and children load, so that resource references in them
    // search this object too, ahead of its ancestors.
    m_arrElementStack.Add(pObject);
    try {
        LoadAttributes(pObject, pElement);
        LoadChildren(pObject, pElement);
        // Comes after the attributes and children, so the object sees itself fully loaded.
        pObject->OnBuilt(this);
    } catch (...) {
        // The entry goes before the object, so the stack never holds a released pointer.
        PopElement();
        pObject->Release();
        throw;
    }
    PopElement();
    return pObject;
}

CXTPMarkupObject* CXTPMarkupBuilder::CreateObjectForTag(LPCWSTR lpszTag, CXTPMarkupObject* pParent)
{
    // A dot marks a property element: "Border.Background" splits into the owner "Border" and the
    // property "Background", and yields a holder for the value in place of an element.
    LPCWSTR pDot = wcschr(lpszTag, L'.');
    if (pDot != nullptr) {
        // A property element cannot be the root, as it has no object to set the property on.
        if (pParent == nullptr)
            return nullptr;
        const CStringW strOwner(lpszTag, static_cast<int>(pDot - lpszTag));
        CXTPMarkupType* pOwnerType = CXTPMarkupType::LookupTag(strOwner);
        CXTPMarkupDependencyProperty* pProperty =
            pOwnerType != nullptr ? CXTPMarkupDependencyProperty::FindByName(pOwnerType, pDot + 1) : nullptr;
        if (pProperty == nullptr)
            return nullptr;
        BOOL bOwnerFound = FALSE;
        // An attached property may be used anywhere below its owner, so the logical parents are
        // searched; any other property has to sit directly in an element with the owner's tag.
        // Tags are compared as texts, so the tag of a derived type does not match.
        if (pProperty->IsAttached()) {
            for (CXTPMarkupObject* p = pParent; p != nullptr && !bOwnerFound; p = p->GetLogicalParent())
                bOwnerFound = p->GetTagText() != nullptr && strOwner == p->GetTagText();
        } else {
            bOwnerFound = pParent->GetTagText() != nullptr && strOwner == pParent->GetTagText();
        }
        if (!bOwnerFound)
            ThrowError(L"Invalid use of dependency property %ls", lpszTag);
        auto* pObjectProperty = new CXTPMarkupObjectProperty(pProperty);
        pObjectProperty->SetMarkupContext(m_pMarkupContext);
        if (m_pMarkupContext != nullptr)
            m_pMarkupContext->AddRef();
        return pObjectProperty;
    }
    CXTPMarkupType* pType = CXTPMarkupType::LookupTag(lpszTag);
    if (pType == nullptr)
        return nullptr;
    return m_pMarkupContext != nullptr ? m_pMarkupContext->CreateMarkupObject(pType) : pType->CreateObject(nullptr);
}

// Never returns null: an unknown name throws, so LoadAttributes can use the result unchecked.
CXTPMarkupDependencyProperty* CXTPMarkupBuilder::ResolveProperty(CXTPMarkupType* pType, LPCWSTR lpszName)
{
    CXTPMarkupDependencyProperty* pProperty = CXTPMarkupDependencyProperty::Resolve(pType, lpszName);
    if (pProperty == nullptr)
        ThrowError(L"The property '%ls' does not exist in XML namespace", lpszName);
    return pProperty;
}

void CXTPMarkupBuilder::LoadAttributes(CXTPMarkupObject* pObject, IXMLDOMElement* pElement)
{
    CComRef<IXMLDOMNamedNodeMap> pAttributes;
    CheckCom(pElement->get_attributes(&pAttributes));
    if (pAttributes.Get() == nullptr)
        return;
    long nCount = 0;
    CheckCom(pAttributes->get_length(&nCount));
    for (long i = 0; i < nCount; ++i) {
        CComRef<IXMLDOMNode> pAttribute;
        // Some components cannot hand out a default namespace declaration
        // (E_OUTOFMEMORY); declarations are skipped anyway.
        if (FAILED(pAttributes->get_item(i, &pAttribute)) || pAttribute.Get() == nullptr)
            continue;
        const CStringW strName = NodeName(pAttribute.Get());
        // "xmlns:x" and "xml:space" are passed over as foreign prefixes; LoadTextContent reads the
        // latter itself.
        if (strName == L"xmlns" || HasForeignPrefix(strName))
            continue;
        CXTPMarkupDependencyProperty* pProperty = ResolveProperty(pObject->GetType(), strName);

        const CStringW strText = NodeText(pAttribute.Get());
        LPCWSTR lpszText = strText.GetString();
        CXTPMarkupObject* pValue = nullptr;
        BOOL bString = FALSE;
        // A leading brace starts an extension, but "{}" escapes it: "{}{abc}" is assigned as the
        // plain text "{abc}". ParseExtension gets the text after the opening brace.
        if (lpszText[0] == L'{') {
            if (lpszText[1] == L'}')
                lpszText += 2;
            else
                pValue = ParseExtension(lpszText + 1);
        }
        if (pValue == nullptr) {
            pValue = MakeString(lpszText);
            bString = TRUE;
        }
        try {
            pObject->AssignProperty(this, pProperty, pValue);
            // Only strings made here are reported as built; an extension may give back an existing
            // object, such as a resource or a type.
            if (bString)
                pValue->OnBuilt(this);
        } catch (...) {
            pValue->Release();
            throw;
        }
        // The local reference goes on both ways out, so AssignProperty has to take its own if it
        // keeps the value.
        pValue->Release();
    }
}

void CXTPMarkupBuilder::CountObject()
{
    // Elements and text nodes share the count, while attribute values are not counted. Build
    // resets it, so the limit holds for one document.
    if (++m_nObjects > kMaxObjects)
        ThrowError(L"Markup text makes more than %d elements and texts", kMaxObjects);
}

void CXTPMarkupBuilder::LoadChildren(CXTPMarkupObject* pObject, IXMLDOMElement* pElement)
{
    // Sibling by sibling: the reader finds an item by its index from the
    // start of the list, which makes a long list quadratic.
    CComRef<IXMLDOMNode> pNode;
    CheckCom(pElement->get_firstChild(&pNode));
    while (pNode.Get() != nullptr) {
        DOMNodeType nodeType = NODE_INVALID;
        CheckCom(pNode->get_nodeType(&nodeType));
        // Other node types, such as comments, are passed over.
        if (nodeType == NODE_ELEMENT)
            LoadChild(pObject, pNode.Get());
        else if (nodeType == NODE_TEXT)
            LoadTextContent(pObject, pNode.Get(), FALSE);
        else if (nodeType == NODE_CDATA_SECTION)
            LoadTextContent(pObject, pNode.Get(), TRUE);
        CComRef<IXMLDOMNode> pNext;
        CheckCom(pNode->get_nextSibling(&pNext));
        // The holders trade nodes: pNode moves on, and pNext releases the old node at the end of
        // this pass.
        pNode.Swap(pNext);
    }
}

void CXTPMarkupBuilder::LoadChild(CXTPMarkupObject* pParent, IXMLDOMNode* pNode)
{
    CComRef<IXMLDOMElement> pElement;
    CheckCom(pNode->QueryInterface(IID_IXMLDOMElement, reinterpret_cast<void**>(&pElement)));
    // Null means a foreign element, which is left out without an error.
    CXTPMarkupObject* pChild = LoadObject(pParent, pElement.Get());
    if (pChild == nullptr)
        return;
    try {
        // The holder of a property element never joins the tree: its value is assigned to the
        // parent and the holder is released below.
        if (pChild->IsMarkupKindOf(CXTPMarkupObjectProperty::s_pMarkupType)) {
            auto* pObjectProperty = static_cast<CXTPMarkupObjectProperty*>(pChild);
            if (pObjectProperty->GetValue() == nullptr)
                ThrowError(L"'%ls' property does not have a value", pObjectProperty->GetProperty()->GetName());
            pParent->AssignProperty(this, pObjectProperty->GetProperty(), pObjectProperty->GetValue());
        } else if (pChild->IsMarkupKindOf(CXTPMarkupExtension::s_pMarkupType)) {
            pParent->AddExtension(static_cast<CXTPMarkupExtension*>(pChild));
        } else {
            // The parent decides what content it accepts. As with attributes, it needs its own
            // reference to keep the child.
            pParent->AddContent(this, pChild);
        }
    } catch (...) {
        pChild->Release();
        throw;
    }
    pChild->Release();
}

// Cuts inner runs of white space to one space, and keeps a space at either end only next to a
// sibling. "  Hello \n world " becomes " Hello world " between two siblings and "Hello world" on
// its own.
CStringW CXTPMarkupBuilder::NormalizeWhitespace(LPCWSTR lpszText, int nLength, BOOL bPreviousSibling, BOOL bNextSibling)
{
    int nStart = 0;
    int nEnd = nLength;
    while (nStart < nEnd && IsMarkupSpace(lpszText[nStart]))
        ++nStart;
    const BOOL bLeading = nStart > 0;
    const BOOL bOnlySpace = nStart == nEnd;
    while (nEnd > nStart && IsMarkupSpace(lpszText[nEnd - 1]))
        --nEnd;
    // A text of nothing but space counts as leading only. Otherwise it would give two spaces
    // between siblings instead of one.
    const BOOL bTrailing = !bOnlySpace && nEnd < nLength;

    CStringW strResult;
    if (bLeading && bPreviousSibling)
        strResult += L' ';
    BOOL bInSpace = FALSE;
    for (int i = nStart; i < nEnd; ++i) {
        if (IsMarkupSpace(lpszText[i])) {
            bInSpace = TRUE;
            continue;
        }
        // The space is written when the next character arrives, so a run of any length adds just
        // one.
        if (bInSpace)
            strResult += L' ';
        bInSpace = FALSE;
        strResult += lpszText[i];
    }
    if (bTrailing && bNextSibling)
        strResult += L' ';
    return strResult;
}

void CXTPMarkupBuilder::LoadTextContent(CXTPMarkupObject* pParent, IXMLDOMNode* pNode, BOOL bCData)
{
    CStringW strText = NodeText(pNode);
    if (strText.IsEmpty())
        return;
    // CDATA skips the normalising and keeps its inner spaces and line breaks.
    if (!bCData) {
        BOOL bPreserve = FALSE;
        CComRef<IXMLDOMNode> pParentNode;
        CheckCom(pNode->get_parentNode(&pParentNode));
        CComRef<IXMLDOMElement> pParentElement;
        if (pParentNode.Get() != nullptr &&
            SUCCEEDED(pParentNode->QueryInterface(IID_IXMLDOMElement, reinterpret_cast<void**>(&pParentElement)))) {
            VARIANT value;
            ::VariantInit(&value);
            BSTR bstrName = ::SysAllocString(L"xml:space");
            const HRESULT hr = pParentElement->getAttribute(bstrName, &value);
            ::SysFreeString(bstrName);
            // A missing attribute gives S_FALSE, which SUCCEEDED would let through, hence the test
            // for S_OK. Only the direct parent element is asked.
            bPreserve = hr == S_OK && value.vt == VT_BSTR && value.bstrVal != nullptr &&
                        wcscmp(value.bstrVal, L"preserve") == 0;
            ::VariantClear(&value);
        }
        if (!bPreserve) {
            CComRef<IXMLDOMNode> pPrevious;
            CComRef<IXMLDOMNode> pNext;
            CheckCom(pNode->get_previousSibling(&pPrevious));
            CheckCom(pNode->get_nextSibling(&pNext));
            strText =
                NormalizeWhitespace(strText, strText.GetLength(), pPrevious.Get() != nullptr, pNext.Get() != nullptr);
        }
    }
    if (strText.IsEmpty())
        return;
    BOOL bOnlySpace = TRUE;
    for (int i = 0; i < strText.GetLength() && bOnlySpace; ++i)
        bOnlySpace = IsMarkupSpace(strText[i]);
    // White space alone, CDATA and preserved text included, matters only between pieces of
    // content: it is dropped if the parent is still empty or does not keep it, and otherwise
    // shrinks to one space. Indentation between elements thus makes no objects in most parents.
    if (bOnlySpace) {
        if (!pParent->HasContent() || !pParent->KeepsWhitespace())
            return;
        strText = L" ";
    }
    CountObject();
    CXTPMarkupObject* pString = MakeString(strText, strText.GetLength());
    if (pString == nullptr)
        ThrowError(L"Failed to load '%ls' object content",
                   pParent->GetTagText() != nullptr ? pParent->GetTagText() : L"");
    try {
        pParent->AddContent(this, pString);
        pString->OnBuilt(this);
    } catch (...) {
        pString->Release();
        throw;
    }
    pString->Release();
}

// Takes the text after the opening brace and returns a new reference. For "{StaticResource MyKey}"
// it gets "StaticResource MyKey}", cuts the last brace and passes "MyKey" on. The keywords are
// case sensitive and need one space after them; the offsets 9, 15, 16 and 7 are their lengths with
// that space.
CXTPMarkupObject* CXTPMarkupBuilder::ParseExtension(LPCWSTR lpszText)
{
    const int nLength = lpszText != nullptr ? static_cast<int>(wcslen(lpszText)) : 0;
    if (nLength == 0 || lpszText[nLength - 1] != L'}')
        ThrowError(L"Markup extension expressions must end with '}'");
    const CStringW strBody(lpszText, nLength - 1);
    const auto startsWith = [&strBody](LPCWSTR lpszKeyword) {
        return wcsncmp(strBody.GetString(), lpszKeyword, wcslen(lpszKeyword)) == 0;
    };
    if (startsWith(L"x:Static ")) {
        LPCWSTR lpszPath = strBody.GetString() + 9;
        CXTPMarkupObject* pValue =
            m_pMarkupContext != nullptr ? m_pMarkupContext->GetStaticExtensionRoot()->Resolve(lpszPath) : nullptr;
        if (pValue == nullptr)
            ThrowError(L"Cannot find the static extension '%ls'", lpszPath);
        return pValue;
    }
    if (startsWith(L"StaticResource "))
        return ResolveResource(strBody.GetString() + 15);
    // Resolved once, here and now, just as a static reference is.
    if (startsWith(L"DynamicResource "))
        return ResolveResource(strBody.GetString() + 16);
    if (startsWith(L"x:Type ")) {
        CXTPMarkupType* pType = CXTPMarkupType::LookupTag(strBody.GetString() + 7);
        if (pType == nullptr)
            ThrowError(L"Cannot find type '%ls'", strBody.GetString() + 7);
        // LookupTag's result is borrowed, but the caller releases what it gets.
        pType->AddRef();
        return pType;
    }
    ThrowError(L"The tag '%ls' does not exist in XML namespace", strBody.GetString());
}

// Finds a resource among what has been loaded so far, so it has to stand before its use in the
// document. Returns a new reference or throws.
CXTPMarkupObject* CXTPMarkupBuilder::ResolveResource(LPCWSTR lpszArgument)
{
    LPCWSTR p = lpszArgument;
    while (*p == L'\n' || *p == L'\r' || *p == L' ')
        ++p;
    CXTPMarkupObject* pKey = nullptr;
    // The key may itself be an extension, as in "{StaticResource {x:Static Name}}": the outer call
    // has cut only the last brace, so the inner text still ends with its own. "{}" escapes a key
    // that starts with a brace.
    if (p[0] == L'{' && p[1] != L'}')
        pKey = ParseExtension(p + 1);
    else
        pKey = MakeString(p[0] == L'{' ? p + 2 : p);

    // Searched from the innermost object outwards, so the nearest resource hides one with the same
    // key further out.
    for (INT_PTR i = m_arrElementStack.GetSize() - 1; i >= 0; --i) {
        CXTPMarkupObject* pScope = m_arrElementStack[i];
        CXTPMarkupObject* pFound = nullptr;
        if (IsResourceScope(pScope)) {
            pFound = CXTPMarkupResourceDictionary::FindResource(pScope, pKey);
        } else if (pScope->IsMarkupKindOf(CXTPMarkupObjectProperty::s_pMarkupType)) {
            // A dictionary inside a property element is not assigned to its owner until that
            // element ends. Looking at the holder's value lets its later entries refer to earlier
            // ones.
            CXTPMarkupObject* pValue = static_cast<CXTPMarkupObjectProperty*>(pScope)->GetValue();
            if (pValue != nullptr)
                pFound = CXTPMarkupResourceDictionary::FindResource(pValue, pKey);
        }
        if (pFound != nullptr) {
            pKey->Release();
            // The found object belongs to its dictionary, so the caller gets a reference of its
            // own.
            pFound->AddRef();
            return pFound;
        }
    }

    CXTPMarkupObject* pResult = nullptr;
    // System colours and brushes need no entry in a dictionary; a resource stored under such a key
    // was found above and takes precedence. A text key has no such fallback and ends in the error.
    if (pKey->IsMarkupKindOf(CXTPMarkupColorKey::s_pMarkupType))
        pResult = CreateSystemColorValue(static_cast<CXTPMarkupColorKey*>(pKey)->GetIndex());
    else if (pKey->IsMarkupKindOf(CXTPMarkupBrushKey::s_pMarkupType))
        pResult = CreateSystemColorBrush(static_cast<CXTPMarkupBrushKey*>(pKey)->GetIndex());
    pKey->Release();
    if (pResult == nullptr)
        ThrowError(L"Cannot find resource named '%ls'. Resource names are case sensitive", lpszArgument);
    return pResult;
}
