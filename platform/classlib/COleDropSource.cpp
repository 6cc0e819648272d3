/*
 * Runs the source side of a drag in two stages. OnBeginDrag captures the mouse and pumps messages
 * until it is settled whether a press becomes a drag. During the drag OLE calls the inner
 * XDropSource, which forwards to the owner's virtual methods, so a derived class can change the
 * decisions and the cursor.
 */
#include "platform/classlib/COleDropSource.h"
#include "platform/classlib/CComObject.h"
#include "platform/classlib/CWnd.h"

IMPLEMENT_DYNAMIC(COleDropSource, CCmdTarget)

class COleDropSource::XDropSource : public CComObject<IDropSource, &IID_IDropSource>
{
public:
    explicit XDropSource(COleDropSource* pOwner) : m_pOwner(pOwner) {}

    STDMETHODIMP QueryContinueDrag(BOOL fEscapePressed, DWORD grfKeyState) override
    {
        return m_pOwner != nullptr ? m_pOwner->QueryContinueDrag(fEscapePressed, grfKeyState) : DRAGDROP_S_CANCEL;
    }
    STDMETHODIMP GiveFeedback(DWORD dwEffect) override
    {
        return m_pOwner != nullptr ? m_pOwner->GiveFeedback(dwEffect) : DRAGDROP_S_USEDEFAULTCURSORS;
    }

    // Null once the owner is gone; calls then cancel the drag or ask for default cursors.
    COleDropSource* m_pOwner;

private:
    ~XDropSource() override = default;
};

// The buttons are read here, so create the object while the button is down. The left button is
// assumed unless the right one alone is pressed.
COleDropSource::COleDropSource() : m_pDropSource(new XDropSource(this))
{
    // The button that started the drag drops; another one cancels.
    m_dwButtonDrop = (::GetKeyState(VK_RBUTTON) < 0 && ::GetKeyState(VK_LBUTTON) >= 0) ? MK_RBUTTON : MK_LBUTTON;
    m_dwButtonCancel = m_dwButtonDrop == MK_LBUTTON ? MK_RBUTTON : MK_LBUTTON;
}

COleDropSource::~COleDropSource()
{
    // Cut the link before Release, as OLE may still hold a reference.
    m_pDropSource->m_pOwner = nullptr;
    m_pDropSource->Release();
}

LPDROPSOURCE COleDropSource::GetDropSource()
{
    return m_pDropSource;
}

SCODE COleDropSource::QueryContinueDrag(BOOL bEscapePressed, DWORD dwKeyState)
{
    // Tested before the drop, so cancelling wins: with both buttons down the drag ends without a
    // drop.
    if (bEscapePressed || (dwKeyState & m_dwButtonCancel) != 0)
        return DRAGDROP_S_CANCEL;
    if ((dwKeyState & m_dwButtonDrop) == 0)
        return DRAGDROP_S_DROP;
    return S_OK;
}

SCODE COleDropSource::GiveFeedback(DROPEFFECT /*dropEffect*/)
{
    return DRAGDROP_S_USEDEFAULTCURSORS;
}

BOOL COleDropSource::OnBeginDrag(CWnd* pWnd)
{
    m_bDragStarted = FALSE;
    // Without a window there is no mouse to capture, and the drag may begin at once.
    if (pWnd == nullptr || pWnd->m_hWnd == nullptr)
        return TRUE;
    // The drag starts once the mouse leaves the rectangle or the drag delay
    // has passed with the button still down.
    const DWORD dwDelay = 200;
    const DWORD dwStart = ::GetTickCount();
    pWnd->SetCapture();
    BOOL bResult = FALSE;
    for (;;) {
        // If another window takes the capture, no drag starts.
        if (::GetCapture() != pWnd->m_hWnd)
            break;
        MSG msg;
        if (::PeekMessageW(&msg, nullptr, 0, 0, PM_REMOVE)) {
            if (msg.message == WM_LBUTTONUP || msg.message == WM_RBUTTONUP || msg.message == WM_KEYDOWN) {
                // Releasing either button or pressing Escape ends the wait with FALSE; other keys
                // are dispatched as usual.
                if (msg.message != WM_KEYDOWN || msg.wParam == VK_ESCAPE)
                    break;
            }
            if (msg.message == WM_MOUSEMOVE) {
                // Signed, since a captured mouse can be left of or above the window: 0xFFFB is -5.
                // m_rectStartDrag must therefore be in client coordinates.
                POINT pt = {static_cast<short>(LOWORD(msg.lParam)), static_cast<short>(HIWORD(msg.lParam))};
                if (!m_rectStartDrag.PtInRect(pt)) {
                    bResult = TRUE;
                    break;
                }
            }
            ::TranslateMessage(&msg);
            ::DispatchMessageW(&msg);
        } else {
            if (::GetTickCount() - dwStart >= dwDelay) {
                bResult = TRUE;
                break;
            }
            ::WaitMessage();
        }
    }
    ::ReleaseCapture();
    m_bDragStarted = bResult;
    return bResult;
}
