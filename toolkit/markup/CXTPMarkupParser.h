#pragma once
#include <windows.h>
#include <objidl.h>

#include "platform/classlib/CString.h"

struct IXMLDOMDocument;

// Loads markup text into an XML document through MSXML and keeps the last
// error in a form a user can read. Lives on the stack for one parse.
class CXTPMarkupParser
{
public:
    // What the document reported after a failed load.
    struct CParseError
    {
        HRESULT hrCode = 0;
        long nLine = 0;
        long nColumn = 0;
        CStringW strReason;
        CStringW strSource;
    };

    CXTPMarkupParser();
    virtual ~CXTPMarkupParser();

    CXTPMarkupParser(const CXTPMarkupParser&) = delete;
    CXTPMarkupParser& operator=(const CXTPMarkupParser&) = delete;

    // Loads [lpszStart, lpszEnd); FALSE without an error when the first
    // non-white character is not '<', FALSE with an error when the text is
    // longer than kMaxTextLength characters.
    BOOL LoadText(LPCWSTR lpszStart, LPCWSTR lpszEnd);

    // Longest markup text loaded: far more than any caption or tip holds.
    static constexpr size_t kMaxTextLength = 256 * 1024;
    // The loaded document with a new reference, or null.
    IXMLDOMDocument* GetDocument() const;
    HRESULT GetErrorCode() const { return m_hrError; }
    CStringW GetErrorText() const;

    // The reason text the system gives for hr, without its line end, else
    // "IDispatch error #n" or "Unknown error 0x..".
    static CStringW FormatErrorMessage(HRESULT hr);

protected:
    // The document's load of the stream; *pbLoaded tells whether it took.
    virtual HRESULT LoadDocumentStream(IXMLDOMDocument* pDocument, IStream* pStream, BOOL* pbLoaded);
    // The parse error of a document whose load failed.
    virtual void ReadParseError(IXMLDOMDocument* pDocument, CParseError& error);

private:
    BOOL LoadStream(IStream* pStream);
    void SetError(HRESULT hr);
    // A stream of the text with the x namespace declared on its root
    // element, or null when the text cannot be repaired.
    static IStream* CreateRepairedStream(IStream* pStream);
    static IStream* CreateTextStream(const WCHAR* pText, size_t nChars, BOOL bMark, size_t nInsertAt,
                                     LPCWSTR lpszInsert);

    HRESULT m_hrComInit;
    IXMLDOMDocument* m_pDocument = nullptr;
    HRESULT m_hrError = 0;
    BOOL m_bHasPosition = FALSE;
    long m_nLine = 0;
    long m_nColumn = 0;
    CStringW m_strReason;
    CStringW m_strSource;
    BOOL m_bRetrying = FALSE;
};
