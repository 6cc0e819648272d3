/*
 * Keeps one windowless text-services object and drives it for text input, measuring and drawing.
 * The constructor fills the default formats first and then creates the services with the embedded
 * text host, which answers their questions from those same fields. Text goes in through
 * EM_STREAMIN, while measuring and drawing both end in DrawIn. During a draw the services can
 * report the size they need to TxNotify, which leaves it in m_szNatural for GetTextExtent to read.
 */
#include "toolkit/foundation/CXTPRichRender.h"

#include <algorithm>
#include <cwchar>

#include "platform/classlib/CDC.h"
#include "platform/classlib/CMemFile.h"
#include "toolkit/foundation/DAVFindRichEditClass.h"
#include "toolkit/foundation/DAVGetNonClientMetrics.h"
#include "toolkit/foundation/DAVNarrowText.h"

namespace {

// Used when the library does not export its own interface ids.
const IID kIIDTextServices = {0x8d33f740, 0xcf58, 0x11ce, {0xa8, 0x9d, 0x00, 0xaa, 0x00, 0x6c, 0xad, 0xc5}};
const IID kIIDTextHost = {0xc5bdd8d0, 0xd26e, 0x11ce, {0xa8, 0x9e, 0x00, 0xaa, 0x00, 0x6c, 0xad, 0xc5}};

using PFNCREATETEXTSERVICES = HRESULT(WINAPI*)(IUnknown*, ITextHost*, IUnknown**);

// The library's exported id when it has one, else the documented one.
IID ExportedIID(HMODULE hModule, LPCSTR lpszName, const IID& iidDefault)
{
    // The export is a data symbol, so the address returned is that of the IID itself, not of a
    // function.
    const IID* pIID = reinterpret_cast<const IID*>(reinterpret_cast<void*>(::GetProcAddress(hModule, lpszName)));
    return pIID != nullptr ? *pIID : iidDefault;
}

// The number of bytes read goes back through pcb, and 0 at the end of the file ends the stream.
// The return value stays 0 because a nonzero one would abort the read.
DWORD CALLBACK ReadMemFile(DWORD_PTR dwCookie, LPBYTE pbBuff, LONG cb, LONG* pcb)
{
    CMemFile* pFile = reinterpret_cast<CMemFile*>(dwCookie);
    *pcb = static_cast<LONG>(pFile->Read(pbBuff, static_cast<UINT>(std::max<LONG>(cb, 0))));
    return 0;
}

} // namespace

BEGIN_INTERFACE_MAP(CXTPRichRender, CXTPCmdTarget)
    INTERFACE_PART(CXTPRichRender, kIIDTextHost, TextHost)
END_INTERFACE_MAP()

CXTPRichRender::CXTPRichRender()
{
    const NONCLIENTMETRICS ncm = DAVGetNonClientMetrics();
    m_cfDefault.cbSize = sizeof(CHARFORMATW);
    // dwEffects stays 0, so bold, italic, underline and strikeout are set to off, and crTextColor
    // applies instead of the automatic colour.
    m_cfDefault.dwMask =
        CFM_BOLD | CFM_ITALIC | CFM_UNDERLINE | CFM_STRIKEOUT | CFM_SIZE | CFM_COLOR | CFM_FACE | CFM_CHARSET;
    HDC hScreen = ::GetDC(nullptr);
    const int nLogPixelsY = ::GetDeviceCaps(hScreen, LOGPIXELSY);
    ::ReleaseDC(nullptr, hScreen);
    // A negative lfHeight is a character height in pixels, while yHeight is in twips, 1440 to the
    // inch: -12 at 96 dpi gives 12 * 1440 / 96 = 180, which is 9 points.
    m_cfDefault.yHeight = nLogPixelsY > 0 ? -ncm.lfMessageFont.lfHeight * 1440 / nLogPixelsY : 0;
    m_cfDefault.crTextColor = ::GetSysColor(COLOR_BTNTEXT);
    m_cfDefault.bCharSet = 0;
    // Copies at most LF_FACESIZE - 1 characters; the zero-initialized structure supplies the
    // terminator.
    wcsncpy(m_cfDefault.szFaceName, ncm.lfMessageFont.lfFaceName, LF_FACESIZE - 1);

    m_pfDefault.cbSize = sizeof(PARAFORMAT2);
    m_pfDefault.dwMask = 0x8001003F;
    m_pfDefault.wAlignment = PFA_LEFT;

    int nVersion = 1;
    WNDCLASS wc = {};
    if (!DAVFindRichEditClass(1, &nVersion, &wc) || wc.hInstance == nullptr)
        return;
    m_hRichEdit = wc.hInstance;
    PFNCREATETEXTSERVICES pfnCreate = reinterpret_cast<PFNCREATETEXTSERVICES>(
        reinterpret_cast<void*>(::GetProcAddress(m_hRichEdit, "CreateTextServices")));
    IUnknown* pUnknown = nullptr;
    // The formats above must be filled by now, since the services may ask the host for them while
    // they are being created. A failure leaves m_pTextServices null, which the public methods
    // test.
    if (pfnCreate == nullptr || FAILED(pfnCreate(nullptr, &m_xTextHost, &pUnknown)) || pUnknown == nullptr)
        return;
    const IID iidServices = ExportedIID(m_hRichEdit, "IID_ITextServices", kIIDTextServices);
    if (FAILED(pUnknown->QueryInterface(iidServices, reinterpret_cast<void**>(&m_pTextServices))))
        m_pTextServices = nullptr;
    // A successful query holds its own reference, so the one from creation is given back in either
    // case.
    pUnknown->Release();
}

CXTPRichRender::~CXTPRichRender()
{
    // Released in the destructor body, while m_xTextHost still exists. The host's AddRef and
    // Release count nothing, so its lifetime is simply that of this object.
    if (m_pTextServices != nullptr)
        m_pTextServices->Release();
}

// The caller must have checked m_pTextServices. EM_STREAMIN finishes reading before it returns, so
// the file and the stream structure can live on the stack.
LRESULT CXTPRichRender::StreamIn(const void* pData, UINT nBytes, WPARAM nFormat)
{
    CMemFile file(static_cast<BYTE*>(const_cast<void*>(pData)), nBytes);
    EDITSTREAM stream = {};
    stream.dwCookie = reinterpret_cast<DWORD_PTR>(&file);
    stream.pfnCallback = ReadMemFile;
    LRESULT lResult = 0;
    m_pTextServices->TxSendMessage(EM_STREAMIN, nFormat, reinterpret_cast<LPARAM>(&stream), &lResult);
    // The buffer belongs to the caller, so the file lets go of it before being destroyed.
    file.Detach();
    return lResult;
}

LRESULT CXTPRichRender::SetText(LPCWSTR lpszText)
{
    if (m_pTextServices == nullptr)
        return 0;
    if (lpszText == nullptr || *lpszText == 0) {
        m_pTextServices->TxSetText(L"");
        return 0;
    }
    // RTF is streamed as bytes, so the text is narrowed first and its length is taken from the
    // narrowed copy.
    if (lpszText[0] == L'{') {
        const DAVNarrowText narrow(lpszText);
        const LRESULT lRead = StreamIn(narrow.GetText(), static_cast<UINT>(strlen(narrow.GetText())), SF_RTF);
        if (lRead > 0)
            return lRead;
    }
    // The size is in bytes without the terminator: "Hello" is passed as 10.
    return StreamIn(lpszText, static_cast<UINT>(wcslen(lpszText) * sizeof(WCHAR)), SF_TEXT | SF_UNICODE);
}

// Replaces the whole structure, so cbSize and dwMask must be set by the caller. The copy is kept
// even without text services, and the host hands out the same copy.
void CXTPRichRender::SetDefaultCharFormat(const CHARFORMATW* pcf)
{
    if (pcf == nullptr)
        return;
    m_cfDefault = *pcf;
    if (m_pTextServices == nullptr)
        return;
    LRESULT lResult = 0;
    m_pTextServices->TxSendMessage(EM_SETCHARFORMAT, SCF_DEFAULT, reinterpret_cast<LPARAM>(&m_cfDefault), &lResult);
}

void CXTPRichRender::DrawIn(HDC hDC, const RECTL& rcBounds)
{
    // Set before TxDraw, because TxNotify subtracts this origin from the rectangle reported during
    // the draw.
    m_ptOrigin = CPoint(rcBounds.left, rcBounds.top);
    // The update area is the whole bounding rectangle: some text services
    // draw nothing without one.
    RECT rcUpdate = {rcBounds.left, rcBounds.top, rcBounds.right, rcBounds.bottom};
    m_pTextServices->TxDraw(DVASPECT_CONTENT, 0, nullptr, nullptr, hDC, nullptr, &rcBounds, nullptr, &rcUpdate, nullptr,
                            0, TXTVIEW_INACTIVE);
}

// Binary search over trial widths. The first trial is at (0 + 2 * nMaxWidth) / 2 = nMaxWidth, and
// its height becomes the reference. A taller result means extra wrapping, so the search moves
// wider; otherwise it moves narrower. Each trial is a real TxDraw on pDC, with bounds one unit
// high.
CSize CXTPRichRender::GetTextExtent(CDC* pDC, int nMaxWidth)
{
    if (m_pTextServices == nullptr || pDC == nullptr)
        return CSize(0, 0);
    LRESULT lResult = 0;
    m_pTextServices->TxSendMessage(EM_SETEVENTMASK, 0, ENM_REQUESTRESIZE, &lResult);
    // Clears the size left by an earlier measurement or draw.
    m_szNatural = CSize(0, 0);
    int lo = 0;
    int hi = 2 * nMaxWidth;
    int nReference = -1;
    int nLastHeight = 0;
    while (lo < hi) {
        const int mid = (lo + hi) / 2;
        DrawIn(pDC->m_hDC, RECTL{0, 0, mid, 1});
        nLastHeight = m_szNatural.cy;
        if (nReference < 0)
            nReference = nLastHeight;
        if (nLastHeight > nReference)
            lo = mid + 1;
        else
            hi = mid - 1;
    }
    // If the last trial was too narrow, m_szNatural holds the wrong size. A fitting trial sets hi
    // to mid - 1, so hi + 1 is the narrowest width that was tried and fitted, and drawing there
    // again restores its size.
    if (nLastHeight > nReference)
        DrawIn(pDC->m_hDC, RECTL{0, 0, hi + 1, 1});
    return m_szNatural;
}

void CXTPRichRender::Draw(CDC* pDC, CRect rc)
{
    if (m_pTextServices == nullptr || pDC == nullptr)
        return;
    DrawIn(pDC->m_hDC, RECTL{rc.left, rc.top, rc.right, rc.bottom});
}

// The text host.

STDMETHODIMP CXTPRichRender::XTextHost::QueryInterface(REFIID riid, void** ppv)
{
    if (ppv == nullptr)
        return E_POINTER;
    *ppv = m_pOwner->GetInterface(&riid);
    return *ppv != nullptr ? S_OK : E_NOINTERFACE;
}

HRESULT CXTPRichRender::XTextHost::TxGetViewInset(LPRECT prc)
{
    if (prc != nullptr)
        ::SetRectEmpty(prc);
    return S_OK;
}

HRESULT CXTPRichRender::XTextHost::TxGetCharFormat(const CHARFORMATW** ppCF)
{
    *ppCF = &m_pOwner->m_cfDefault;
    return S_OK;
}

// PARAFORMAT2 begins with the PARAFORMAT fields, and its cbSize tells the services that the longer
// structure is meant.
HRESULT CXTPRichRender::XTextHost::TxGetParaFormat(const PARAFORMAT** ppPF)
{
    *ppPF = reinterpret_cast<const PARAFORMAT*>(&m_pOwner->m_pfDefault);
    return S_OK;
}

HRESULT CXTPRichRender::XTextHost::TxGetBackStyle(TXTBACKSTYLE* pstyle)
{
    *pstyle = TXTBACK_TRANSPARENT;
    return S_OK;
}

HRESULT CXTPRichRender::XTextHost::TxGetMaxLength(DWORD* plength)
{
    *plength = 0x1000000;
    return S_OK;
}

HRESULT CXTPRichRender::XTextHost::TxGetScrollBars(DWORD* pdwScrollBar)
{
    *pdwScrollBar = 0;
    return S_OK;
}

// -1 means that no character is underlined as an accelerator.
HRESULT CXTPRichRender::XTextHost::TxGetAcceleratorPos(LONG* pcp)
{
    *pcp = -1;
    return S_OK;
}

// Returns just the properties asked for in dwMask. Word wrap is what makes the height depend on
// the trial width in GetTextExtent.
HRESULT CXTPRichRender::XTextHost::TxGetPropertyBits(DWORD dwMask, DWORD* pdwBits)
{
    *pdwBits = dwMask & (TXTBIT_RICHTEXT | TXTBIT_MULTILINE | TXTBIT_WORDWRAP);
    return S_OK;
}

HRESULT CXTPRichRender::XTextHost::TxNotify(DWORD iNotify, void* pv)
{
    if (iNotify == EN_REQUESTRESIZE && pv != nullptr) {
        // With the origin at x = 10, a reported right edge of 110 gives a width of 100.
        const REQRESIZE* pResize = static_cast<const REQRESIZE*>(pv);
        // Measured from the origin of the rectangle drawn into: some text
        // services leave the reported left edge unset.
        m_pOwner->m_szNatural =
            CSize(pResize->rc.right - m_pOwner->m_ptOrigin.x, pResize->rc.bottom - m_pOwner->m_ptOrigin.y);
    }
    return S_OK;
}

HRESULT CXTPRichRender::XTextHost::TxGetSelectionBarWidth(LONG* lSelBarWidth)
{
    *lSelBarWidth = 0;
    return S_OK;
}
