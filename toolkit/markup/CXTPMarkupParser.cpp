/*
 * Loads markup text or a stream into an MSXML document and keeps either the document or a
 * description of what failed. LoadText wraps the characters in a memory stream and hands it to
 * LoadStream, which creates the document, loads it synchronously and records the parse error. When
 * the error is an undeclared x prefix, LoadStream calls itself once more on a copy with the
 * declaration inserted. GetDocument and GetErrorText then report the outcome of the latest load.
 * COM is initialised for the constructing thread, so the parser must be destroyed on that same
 * thread.
 */
#include "toolkit/markup/CXTPMarkupParser.h"

#include <objbase.h>
#include <ole2.h>
#include <msxml.h>
#include <algorithm>
#include <cwchar>
#include <cwctype>
#include <vector>

#include "toolkit/foundation/DAVDecodeText.h"

namespace {

// DOMDocument and its document interface, declared here so that no import
// library of the component is needed.
const CLSID kClsidDomDocument = {0x2933BF90, 0x7B36, 0x11D2, {0xB2, 0x0E, 0x00, 0xC0, 0x4F, 0x98, 0x3E, 0x60}};
const IID kIidXmlDomDocument = {0x2933BF81, 0x7B36, 0x11D2, {0xB2, 0x0E, 0x00, 0xC0, 0x4F, 0x98, 0x3E, 0x60}};

constexpr HRESULT kUndeclaredPrefix = static_cast<HRESULT>(0xC00CE01DUL);
const WCHAR kXamlNamespace[] = L"xmlns:x='http://schemas.microsoft.com/winfx/2006/xaml'";

// Takes ownership of the string and frees it; null gives an empty result, and SysFreeString
// accepts null.
CStringW TakeBstr(BSTR bstr)
{
    CStringW str(bstr != nullptr ? bstr : L"");
    ::SysFreeString(bstr);
    return str;
}

CStringW WithoutLineBreaks(const CStringW& str)
{
    CStringW result(str);
    result.Replace(L"\r", L"");
    result.Replace(L"\n", L"");
    return result;
}

} // namespace

CXTPMarkupParser::CXTPMarkupParser() : m_hrComInit(::CoInitialize(nullptr)) {}

// The document must go before COM is shut down. S_FALSE means COM was already initialised on this
// thread, but still counts as a call to balance; a failed CoInitialize must not be balanced.
CXTPMarkupParser::~CXTPMarkupParser()
{
    if (m_pDocument != nullptr)
        m_pDocument->Release();
    if (m_hrComInit == S_OK || m_hrComInit == S_FALSE)
        ::CoUninitialize();
}

BOOL CXTPMarkupParser::LoadText(LPCWSTR lpszStart, LPCWSTR lpszEnd)
{
    if (lpszStart == nullptr || lpszEnd == nullptr)
        return FALSE;
    LPCWSTR p = lpszStart;
    while (p < lpszEnd && iswspace(*p))
        ++p;
    // Text whose first non-blank character is not an opening bracket is refused without touching
    // the error fields or the document of an earlier load.
    if (p == lpszEnd || *p != L'<')
        return FALSE;
    if (static_cast<size_t>(lpszEnd - lpszStart) > kMaxTextLength) {
        SetError(E_INVALIDARG);
        // Written after SetError, which fills m_strReason with the system's text for the code.
        m_strReason.Format(L"Markup text longer than %u characters", static_cast<unsigned>(kMaxTextLength));
        return FALSE;
    }

    IStream* pStream = CreateTextStream(lpszStart, static_cast<size_t>(lpszEnd - lpszStart), TRUE, 0, nullptr);
    if (pStream == nullptr) {
        if (m_pDocument != nullptr) {
            m_pDocument->Release();
            m_pDocument = nullptr;
        }
        // A last error of 0 would convert to S_OK and be reported as no error, so it is replaced
        // by the out-of-memory code.
        SetError(HRESULT_FROM_WIN32(::GetLastError() != 0 ? ::GetLastError() : ERROR_NOT_ENOUGH_MEMORY));
        return FALSE;
    }
    const BOOL bLoaded = LoadStream(pStream);
    pStream->Release();
    return bLoaded;
}

// Builds a UTF-16 stream from pText with lpszInsert spliced in before character nInsertAt, which
// must not exceed nChars. With a mark, 10 characters and an insert of 4, it holds 2 + 14 * 2 = 30
// bytes. The caller releases the result; null means failure.
IStream* CXTPMarkupParser::CreateTextStream(const WCHAR* pText, size_t nChars, BOOL bMark, size_t nInsertAt,
                                            LPCWSTR lpszInsert)
{
    const size_t nInsert = lpszInsert != nullptr ? wcslen(lpszInsert) : 0;
    const size_t nBytes = (bMark ? 2 : 0) + (nChars + nInsert) * sizeof(WCHAR);
    HGLOBAL hMemory = ::GlobalAlloc(GMEM_MOVEABLE, nBytes != 0 ? nBytes : 1);
    if (hMemory == nullptr)
        return nullptr;
    auto* pBytes = static_cast<BYTE*>(::GlobalLock(hMemory));
    if (pBytes == nullptr) {
        ::GlobalFree(hMemory);
        return nullptr;
    }
    BYTE* pOut = pBytes;
    // FF FE is the little-endian UTF-16 byte order mark, which tells the XML parser the encoding.
    if (bMark) {
        *pOut++ = 0xFF;
        *pOut++ = 0xFE;
    }
    memcpy(pOut, pText, nInsertAt * sizeof(WCHAR));
    pOut += nInsertAt * sizeof(WCHAR);
    if (nInsert != 0) {
        memcpy(pOut, lpszInsert, nInsert * sizeof(WCHAR));
        pOut += nInsert * sizeof(WCHAR);
    }
    memcpy(pOut, pText + nInsertAt, (nChars - nInsertAt) * sizeof(WCHAR));
    ::GlobalUnlock(hMemory);

    IStream* pStream = nullptr;
    // TRUE makes the stream own the memory and free it on its last release, so it is freed by hand
    // only when this call fails.
    if (FAILED(::CreateStreamOnHGlobal(hMemory, TRUE, &pStream))) {
        ::GlobalFree(hMemory);
        return nullptr;
    }
    ULARGE_INTEGER size;
    size.QuadPart = nBytes;
    // The allocated block can be larger than requested and the stream takes its size from the
    // block; without this the parser could read stray bytes after the markup.
    pStream->SetSize(size);
    return pStream;
}

HRESULT CXTPMarkupParser::LoadDocumentStream(IXMLDOMDocument* pDocument, IStream* pStream, BOOL* pbLoaded)
{
    VARIANT source;
    ::VariantInit(&source);
    source.vt = VT_UNKNOWN;
    // The stream is only lent to the variant, which is therefore never cleared; clearing it would
    // release a reference not added here.
    source.punkVal = pStream;
    VARIANT_BOOL bSuccess = VARIANT_FALSE;
    const HRESULT hr = pDocument->load(source, &bSuccess);
    *pbLoaded = bSuccess != VARIANT_FALSE;
    return hr;
}

void CXTPMarkupParser::ReadParseError(IXMLDOMDocument* pDocument, CParseError& error)
{
    IXMLDOMParseError* pError = nullptr;
    if (FAILED(pDocument->get_parseError(&pError)) || pError == nullptr) {
        error.hrCode = E_FAIL;
        return;
    }
    long nCode = 0;
    pError->get_errorCode(&nCode);
    error.hrCode = static_cast<HRESULT>(nCode);
    pError->get_line(&error.nLine);
    pError->get_linepos(&error.nColumn);
    BSTR bstr = nullptr;
    pError->get_reason(&bstr);
    error.strReason = TakeBstr(bstr);
    bstr = nullptr;
    pError->get_srcText(&bstr);
    error.strSource = TakeBstr(bstr);
    pError->Release();
}

// Drops the previous document and error before starting, so a failed load leaves no document
// behind.
BOOL CXTPMarkupParser::LoadStream(IStream* pStream)
{
    if (m_pDocument != nullptr) {
        m_pDocument->Release();
        m_pDocument = nullptr;
    }
    m_hrError = 0;
    m_bHasPosition = FALSE;
    m_nLine = 0;
    m_nColumn = 0;
    m_strReason.Empty();
    m_strSource.Empty();

    IUnknown* pUnknown = nullptr;
    IXMLDOMDocument* pDocument = nullptr;
    HRESULT hr =
        ::CoCreateInstance(kClsidDomDocument, nullptr, CLSCTX_ALL, IID_IUnknown, reinterpret_cast<void**>(&pUnknown));
    if (SUCCEEDED(hr))
        hr = ::OleRun(pUnknown);
    if (SUCCEEDED(hr))
        hr = pUnknown->QueryInterface(kIidXmlDomDocument, reinterpret_cast<void**>(&pDocument));
    if (pUnknown != nullptr)
        pUnknown->Release();

    if (FAILED(hr)) {
        SetError(hr);
    } else {
        // Synchronous loading makes the result of load final on return. Whitespace has to be
        // requested before loading, since the parser otherwise discards whitespace-only text.
        pDocument->put_async(VARIANT_FALSE);
        pDocument->put_preserveWhiteSpace(VARIANT_TRUE);
        pStream->Seek(LARGE_INTEGER{}, STREAM_SEEK_SET, nullptr);
        BOOL bLoaded = FALSE;
        const HRESULT hrLoad = LoadDocumentStream(pDocument, pStream, &bLoaded);
        if (hrLoad >= 0 && bLoaded) {
            m_pDocument = pDocument;
            return TRUE;
        }
        CParseError error;
        ReadParseError(pDocument, error);
        pDocument->Release();
        // A parse error carries a failure code and wins, with its position. If the code is not a
        // failure but load did not return S_OK, the load result is reported without a position.
        if (error.hrCode >= 0 && hrLoad != 0) {
            SetError(hrLoad);
        } else {
            m_hrError = error.hrCode;
            m_bHasPosition = TRUE;
            m_nLine = error.nLine;
            m_nColumn = error.nColumn;
            m_strReason = error.strReason;
            m_strSource = error.strSource;
        }
    }

    // One retry, for markup that uses the x prefix without declaring it.
    BOOL bResult = FALSE;
    // The flag limits the nested LoadStream to one level. That call resets the error fields, so a
    // failed retry reports its own error, with positions counted in the repaired text; if no
    // repaired stream can be made, the first error stays.
    if (!m_bRetrying) {
        m_bRetrying = TRUE;
        if (m_hrError == kUndeclaredPrefix && m_strReason.Find(L"'x'") >= 0) {
            IStream* pRepaired = CreateRepairedStream(pStream);
            if (pRepaired != nullptr) {
                bResult = LoadStream(pRepaired);
                pRepaired->Release();
            }
        }
        m_bRetrying = FALSE;
    }
    return bResult;
}

// Returns a copy of the markup with the x namespace declared on the first element, or null when
// the text can't be read, decoded or matched. The scan stops at the first blank or closing bracket
// after the tag name: for a root named Page at the very start, that is offset 5.
IStream* CXTPMarkupParser::CreateRepairedStream(IStream* pStream)
{
    STATSTG stat = {};
    if (FAILED(pStream->Stat(&stat, STATFLAG_NONAME)) || stat.cbSize.QuadPart == 0 || stat.cbSize.QuadPart > 0x7FFFFFFF)
        return nullptr;
    const auto nBytes = static_cast<ULONG>(stat.cbSize.QuadPart);
    std::vector<BYTE> bytes(nBytes);
    ULONG nRead = 0;
    pStream->Seek(LARGE_INTEGER{}, STREAM_SEEK_SET, nullptr);
    if (FAILED(pStream->Read(bytes.data(), nBytes, &nRead)) || nRead != nBytes)
        return nullptr;
    std::vector<WCHAR> text(static_cast<size_t>(nBytes) + 2);
    // Passed in as the buffer's capacity and returned as the number of characters decoded.
    UINT nChars = static_cast<UINT>(text.size());
    if (!DAVDecodeText(bytes.data(), nBytes, text.data(), &nChars))
        return nullptr;

    const WCHAR* pBegin = text.data();
    const WCHAR* pEnd = pBegin + nChars;
    const WCHAR* p = std::find(pBegin, pEnd, L'<');
    // An XML declaration cannot carry the namespace, so the search moves on to the next opening
    // bracket.
    if (p != pEnd && p + 1 != pEnd && p[1] == L'?')
        p = std::find(p + 1, pEnd, L'<');
    if (p == pEnd)
        return nullptr;
    while (p != pEnd && !iswspace(*p) && *p != L'>')
        ++p;
    if (p == pEnd)
        return nullptr;

    CStringW strInsert(L" ");
    strInsert += kXamlNamespace;
    // A mark that survived decoding is copied along with the text, so a second one is not added.
    const BOOL bHasMark = nChars > 0 && pBegin[0] == 0xFEFF;
    return CreateTextStream(pBegin, nChars, !bHasMark, static_cast<size_t>(p - pBegin), strInsert.GetString());
}

// Adds a reference that the caller must release; null when no document is loaded.
IXMLDOMDocument* CXTPMarkupParser::GetDocument() const
{
    if (m_pDocument != nullptr)
        m_pDocument->AddRef();
    return m_pDocument;
}

void CXTPMarkupParser::SetError(HRESULT hr)
{
    m_hrError = hr;
    // Without a position, GetErrorText returns the reason alone instead of the XML error format.
    m_bHasPosition = FALSE;
    m_nLine = 0;
    m_nColumn = 0;
    m_strSource.Empty();
    m_strReason = FormatErrorMessage(hr);
}

CStringW CXTPMarkupParser::FormatErrorMessage(HRESULT hr)
{
    WCHAR szText[512] = {};
    // No arguments are supplied, so insert markers in system messages must be left as they are.
    const DWORD nLength = ::FormatMessageW(FORMAT_MESSAGE_FROM_SYSTEM | FORMAT_MESSAGE_IGNORE_INSERTS, nullptr,
                                           static_cast<DWORD>(hr), 0, szText, 512, nullptr);
    if (nLength != 0) {
        size_t nEnd = wcslen(szText);
        // System messages end in a carriage return and line feed; they are cut from the back, line
        // feed first.
        if (nEnd > 0 && szText[nEnd - 1] == L'\n')
            szText[--nEnd] = 0;
        if (nEnd > 0 && szText[nEnd - 1] == L'\r')
            szText[--nEnd] = 0;
        return CStringW(szText);
    }
    const auto code = static_cast<unsigned long>(hr);
    CStringW str;
    // Codes in this range are shown as an offset from 0x80040200, so 0x80040205 becomes error #5.
    if (code >= 0x80040201UL && code <= 0x8004FFFFUL)
        str.Format(L"IDispatch error #%d", static_cast<int>(code - 0x80040200UL));
    else
        str.Format(L"Unknown error 0x%0lX", code);
    return str;
}

CStringW CXTPMarkupParser::GetErrorText() const
{
    CStringW str;
    if (m_hrError < 0 && m_bHasPosition) {
        const CStringW strReason = WithoutLineBreaks(m_strReason);
        const CStringW strSource = WithoutLineBreaks(m_strSource);
        str.Format(L"XML Error [0x%08X] '%ls' at %i:%i '%ls'", static_cast<unsigned>(m_hrError),
                   m_strReason.IsEmpty() ? L"{reason unknown}" : strReason.GetString(), static_cast<int>(m_nLine),
                   static_cast<int>(m_nColumn), m_strSource.IsEmpty() ? L"{source unknown}" : strSource.GetString());
    } else if (m_hrError < 0) {
        str.Format(L"%ls", m_strReason.GetString());
    } else {
        str = L"No Error";
    }
    return str;
}
