#pragma once
#include <windows.h>
#include <richedit.h>
#include <textserv.h>

#include "platform/classlib/CRect.h"
#include "platform/classlib/CSize.h"
#include "toolkit/foundation/CXTPCmdTarget.h"

class CDC;

// Draws plain or RTF text without a window through the rich-edit library's
// text services, hosted by a windowless, transparent, single-view text host
// of its own. Measuring asks the services for the natural size at trial
// widths (they report it through EN_REQUESTRESIZE). Without a rich-edit
// library or text services the renderer stays empty and does nothing.
class CXTPRichRender : public CXTPCmdTarget
{
public:
    CXTPRichRender();
    ~CXTPRichRender() override;

    ITextServices* GetTextServices() const { return m_pTextServices; }

    // Characters read. A text starting with '{' is tried as RTF first;
    // otherwise (or when that reads nothing) it is plain Unicode text.
    LRESULT SetText(LPCWSTR lpszText);
    void SetDefaultCharFormat(const CHARFORMATW* pcf);
    // The smallest width that keeps the height the text has at nMaxWidth,
    // with that height.
    CSize GetTextExtent(CDC* pDC, int nMaxWidth);
    void Draw(CDC* pDC, CRect rc);

    const CHARFORMATW& GetDefaultCharFormat() const { return m_cfDefault; }

protected:
    class XTextHost : public ITextHost
    {
    public:
        explicit XTextHost(CXTPRichRender* pOwner) : m_pOwner(pOwner) {}
        virtual ~XTextHost() = default;

        STDMETHODIMP QueryInterface(REFIID riid, void** ppv) override;
        STDMETHODIMP_(ULONG) AddRef() override { return 1; }
        STDMETHODIMP_(ULONG) Release() override { return 1; }
        HDC TxGetDC() override { return nullptr; }
        INT TxReleaseDC(HDC) override { return 0; }
        WINBOOL TxShowScrollBar(INT, WINBOOL) override { return FALSE; }
        WINBOOL TxEnableScrollBar(INT, INT) override { return FALSE; }
        WINBOOL TxSetScrollRange(INT, LONG, INT, WINBOOL) override { return FALSE; }
        WINBOOL TxSetScrollPos(INT, INT, WINBOOL) override { return FALSE; }
        void TxInvalidateRect(LPCRECT, WINBOOL) override {}
        void TxViewChange(WINBOOL) override {}
        WINBOOL TxCreateCaret(HBITMAP, INT, INT) override { return FALSE; }
        WINBOOL TxShowCaret(WINBOOL) override { return FALSE; }
        WINBOOL TxSetCaretPos(INT, INT) override { return FALSE; }
        WINBOOL TxSetTimer(UINT, UINT) override { return FALSE; }
        void TxKillTimer(UINT) override {}
        void TxScrollWindowEx(INT, INT, LPCRECT, LPCRECT, HRGN, LPRECT, UINT) override {}
        void TxSetCapture(WINBOOL) override {}
        void TxSetFocus() override {}
        void TxSetCursor(HCURSOR, WINBOOL) override {}
        WINBOOL TxScreenToClient(LPPOINT) override { return FALSE; }
        WINBOOL TxClientToScreen(LPPOINT) override { return FALSE; }
        HRESULT TxActivate(LONG*) override { return E_FAIL; }
        HRESULT TxDeactivate(LONG) override { return E_FAIL; }
        HRESULT TxGetClientRect(LPRECT) override { return E_FAIL; }
        HRESULT TxGetViewInset(LPRECT prc) override;
        HRESULT TxGetCharFormat(const CHARFORMATW** ppCF) override;
        HRESULT TxGetParaFormat(const PARAFORMAT** ppPF) override;
        COLORREF TxGetSysColor(int nIndex) override { return ::GetSysColor(nIndex); }
        HRESULT TxGetBackStyle(TXTBACKSTYLE* pstyle) override;
        HRESULT TxGetMaxLength(DWORD* plength) override;
        HRESULT TxGetScrollBars(DWORD* pdwScrollBar) override;
        HRESULT TxGetPasswordChar(TCHAR*) override { return S_FALSE; }
        HRESULT TxGetAcceleratorPos(LONG* pcp) override;
        HRESULT TxGetExtent(LPSIZEL) override { return E_NOTIMPL; }
        HRESULT OnTxCharFormatChange(const CHARFORMATW*) override { return E_FAIL; }
        HRESULT OnTxParaFormatChange(const PARAFORMAT*) override { return E_FAIL; }
        HRESULT TxGetPropertyBits(DWORD dwMask, DWORD* pdwBits) override;
        HRESULT TxNotify(DWORD iNotify, void* pv) override;
        HIMC TxImmGetContext() override { return nullptr; }
        void TxImmReleaseContext(HIMC) override {}
        HRESULT TxGetSelectionBarWidth(LONG* lSelBarWidth) override;

    private:
        CXTPRichRender* m_pOwner;
    } m_xTextHost{this};

    ITextServices* m_pTextServices = nullptr;
    HMODULE m_hRichEdit = nullptr;
    CHARFORMATW m_cfDefault = {};
    PARAFORMAT2 m_pfDefault = {};
    CSize m_szNatural;
    CPoint m_ptOrigin; // of the rectangle last drawn into

    DECLARE_INTERFACE_MAP()

private:
    // Streams bytes in through EM_STREAMIN in the given format.
    LRESULT StreamIn(const void* pData, UINT nBytes, WPARAM nFormat);
    void DrawIn(HDC hDC, const RECTL& rcBounds);
};
