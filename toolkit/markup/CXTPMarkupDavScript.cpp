/*
 * Passes script code from markup to a context's script engine by one of two routes. Inline text
 * comes in through AddContent and goes straight on; a named source is opened, read and decoded
 * once the block is built, in OnBuilt. Both routes end in AddScriptCode, with the language and the
 * context looked up at that moment. A block can't use both routes: text that arrives while a
 * source is set raises a build error.
 */
#include "toolkit/markup/CXTPMarkupDavScript.h"

#include <objidl.h>

#include <vector>

#include "toolkit/foundation/DAVDecodeText.h"
#include "toolkit/foundation/DAVUrlLocator.h"
#include "toolkit/markup/CXTPMarkupBuilder.h"
#include "toolkit/markup/CXTPMarkupContext.h"
#include "toolkit/markup/CXTPMarkupDependencyProperty.h"
#include "toolkit/markup/CXTPMarkupString.h"
#include "toolkit/markup/CXTPMarkupType.h"

namespace {

// An empty file, which OpenStream refuses: no code.
constexpr HRESULT kEmptySource = HRESULT_FROM_WIN32(4306);

// The text the located bytes hold; empty for an empty source.
HRESULT ReadSourceText(LPCWSTR lpszSource, std::vector<WCHAR>& text)
{
    // Each step runs only if the one before it succeeded, so hr holds the first failure and
    // pStream is used only after a successful open.
    DAV_URL_LOCATOR locator;
    HRESULT hr = ParseUrl(lpszSource, &locator, nullptr);
    IStream* pStream = nullptr;
    if (SUCCEEDED(hr))
        hr = OpenStream(&locator, &pStream);
    // This code is itself a failure code, so it has to be tested before FAILED; otherwise an empty
    // script file would stop the build.
    if (hr == kEmptySource)
        return S_OK;
    if (FAILED(hr))
        return hr;
    STATSTG stat = {};
    // The limit keeps the size plus one, as needed for the text buffer below, within a signed
    // 32-bit count: 0x7FFFFFFE + 1 = 0x7FFFFFFF. The narrowing casts to ULONG and UINT lose
    // nothing for the same reason.
    hr = pStream->Stat(&stat, STATFLAG_NONAME);
    if (SUCCEEDED(hr) && stat.cbSize.QuadPart > 0x7FFFFFFE)
        hr = HRESULT_FROM_WIN32(ERROR_BUFFER_OVERFLOW);
    std::vector<BYTE> bytes;
    if (SUCCEEDED(hr)) {
        bytes.resize(static_cast<size_t>(stat.cbSize.QuadPart));
        ULONG nRead = 0;
        hr = pStream->Read(bytes.data(), static_cast<ULONG>(bytes.size()), &nRead);
        // A stream may deliver fewer bytes than asked for and still succeed; the cut keeps the
        // unread zero bytes out of the text.
        if (SUCCEEDED(hr))
            bytes.resize(nRead);
    }
    // Released before hr is examined, so a failed Stat or Read doesn't leak the stream.
    pStream->Release();
    if (FAILED(hr))
        return hr;
    if (bytes.empty())
        return S_OK;
    // Room for one character per byte and one more: 10 bytes give 11. nChars goes in as that
    // capacity and comes back as the length to keep.
    text.resize(bytes.size() + 1);
    UINT nChars = static_cast<UINT>(text.size());
    if (!DAVDecodeText(bytes.data(), static_cast<UINT>(bytes.size()), text.data(), &nChars))
        return HRESULT_FROM_WIN32(ERROR_INVALID_DATA);
    text.resize(nChars);
    return S_OK;
}

} // namespace

CXTPMarkupDependencyProperty* CXTPMarkupDavScript::m_pLanguageProperty = nullptr;
CXTPMarkupDependencyProperty* CXTPMarkupDavScript::m_pSourceProperty = nullptr;

// The base type is supplied by a lambda because static objects of different source files are
// initialised in no fixed order; it is read when called, not here.
CXTPMarkupType* const CXTPMarkupDavScript::s_pMarkupType = new CXTPMarkupType(
    L"dav:Script", L"CXTPMarkupDavScript", &MarkupCreateObject<CXTPMarkupDavScript>,
    [] { return CXTPMarkupExtension::s_pMarkupType; }, &CXTPMarkupDavScript::RegisterProperties);

CXTPMarkupType* CXTPMarkupDavScript::GetType() const
{
    return s_pMarkupType;
}

void CXTPMarkupDavScript::RegisterProperties()
{
    m_pLanguageProperty =
        CXTPMarkupDependencyProperty::Register(L"Language", CXTPMarkupString::s_pMarkupType, s_pMarkupType);
    m_pSourceProperty =
        CXTPMarkupDependencyProperty::Register(L"Source", CXTPMarkupString::s_pMarkupType, s_pMarkupType);
}

LPCWSTR CXTPMarkupDavScript::GetLanguage() const
{
    const auto* pLanguage = static_cast<const CXTPMarkupString*>(
        MarkupDynamicCast(CXTPMarkupString::s_pMarkupType, LookupValue(m_pLanguageProperty)));
    return pLanguage != nullptr ? pLanguage->GetBuffer() : L"JScript";
}

LPCWSTR CXTPMarkupDavScript::GetSource() const
{
    const auto* pSource = static_cast<const CXTPMarkupString*>(
        MarkupDynamicCast(CXTPMarkupString::s_pMarkupType, LookupValue(m_pSourceProperty)));
    return pSource != nullptr ? pSource->GetBuffer() : nullptr;
}

// The block's own context wins over the builder's. The result can be null, so callers test it
// before use.
CXTPMarkupContext* CXTPMarkupDavScript::ScriptContext(CXTPMarkupBuilder* pBuilder) const
{
    CXTPMarkupContext* pContext = GetMarkupContext();
    return pContext != nullptr ? pContext : pBuilder->GetMarkupContext();
}

void CXTPMarkupDavScript::AddContent(CXTPMarkupBuilder* pBuilder, CXTPMarkupObject* pContent)
{
    const auto* pCode =
        static_cast<const CXTPMarkupString*>(MarkupDynamicCast(CXTPMarkupString::s_pMarkupType, pContent));
    if (pCode == nullptr) {
        CXTPMarkupExtension::AddContent(pBuilder, pContent);
        return;
    }
    // Sees just a source that is already set when the text arrives.
    if (GetSource() != nullptr)
        CXTPMarkupBuilder::ThrowError(L"dav:Script does not allow combining script source and content");
    if (CXTPMarkupContext* pContext = ScriptContext(pBuilder))
        pContext->AddScriptCode(pBuilder, GetLanguage(), pCode->GetBuffer());
}

void CXTPMarkupDavScript::OnBuilt(CXTPMarkupBuilder* pBuilder)
{
    const LPCWSTR lpszSource = GetSource();
    if (lpszSource == nullptr)
        return;
    std::vector<WCHAR> text;
    const HRESULT hr = ReadSourceText(lpszSource, text);
    if (FAILED(hr))
        CXTPMarkupBuilder::ThrowComError(hr);
    if (text.empty())
        return;
    // AddScriptCode gets a bare pointer without a length, and a vector adds no terminator of its
    // own.
    text.push_back(0);
    if (CXTPMarkupContext* pContext = ScriptContext(pBuilder))
        pContext->AddScriptCode(pBuilder, GetLanguage(), text.data());
}
