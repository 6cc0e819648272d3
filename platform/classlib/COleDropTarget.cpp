/*
 * Receives drops for one registered window. OLE calls the inner XDropTarget, which finds the
 * window, converts the point to client coordinates and calls the owner's virtual handlers; by
 * default these pass the step to a CView. The answer is then cut down to what the source allows.
 * The data object is held from DragEnter until the drag leaves, drops or the target is revoked.
 */
#include "platform/classlib/COleDropTarget.h"
#include "platform/classlib/CComObject.h"
#include "platform/classlib/COleDataObject.h"
#include "platform/classlib/CView.h"

IMPLEMENT_DYNAMIC(COleDropTarget, CCmdTarget)

class COleDropTarget::XDropTarget : public CComObject<IDropTarget, &IID_IDropTarget>
{
public:
    explicit XDropTarget(COleDropTarget* pOwner) : m_pOwner(pOwner) {}

    STDMETHODIMP DragEnter(IDataObject* pDataObj, DWORD grfKeyState, POINTL pt, DWORD* pdwEffect) override
    {
        CWnd* pWnd = Window();
        if (pWnd == nullptr) {
            *pdwEffect = DROPEFFECT_NONE;
            return S_OK;
        }
        // Kept because DragOver is not given the data object.
        SetDataObject(pDataObj);
        COleDataObject dataObject;
        dataObject.Attach(pDataObj, FALSE);
        CPoint point = ClientPoint(pWnd, pt);
        // Scrolling is asked first; if it answers with an effect, OnDragEnter is not called.
        // DragOver works the same way.
        DROPEFFECT dropEffect = m_pOwner->OnDragScroll(pWnd, grfKeyState, point);
        if (dropEffect == DROPEFFECT_NONE)
            dropEffect = m_pOwner->OnDragEnter(pWnd, &dataObject, grfKeyState, point);
        *pdwEffect = Allowed(dropEffect, *pdwEffect);
        return S_OK;
    }
    STDMETHODIMP DragOver(DWORD grfKeyState, POINTL pt, DWORD* pdwEffect) override
    {
        CWnd* pWnd = Window();
        // No data object is held before DragEnter or after Revoke, and the drop is refused.
        if (pWnd == nullptr || m_lpDataObject == nullptr) {
            *pdwEffect = DROPEFFECT_NONE;
            return S_OK;
        }
        COleDataObject dataObject;
        dataObject.Attach(m_lpDataObject, FALSE);
        CPoint point = ClientPoint(pWnd, pt);
        DROPEFFECT dropEffect = m_pOwner->OnDragScroll(pWnd, grfKeyState, point);
        if (dropEffect == DROPEFFECT_NONE)
            dropEffect = m_pOwner->OnDragOver(pWnd, &dataObject, grfKeyState, point);
        *pdwEffect = Allowed(dropEffect, *pdwEffect);
        return S_OK;
    }
    STDMETHODIMP DragLeave() override
    {
        CWnd* pWnd = Window();
        if (pWnd != nullptr)
            m_pOwner->OnDragLeave(pWnd);
        // Released after the handler has run, so the data lives through OnDragLeave.
        SetDataObject(nullptr);
        return S_OK;
    }
    STDMETHODIMP Drop(IDataObject* pDataObj, DWORD grfKeyState, POINTL pt, DWORD* pdwEffect) override
    {
        CWnd* pWnd = Window();
        if (pWnd == nullptr) {
            *pdwEffect = DROPEFFECT_NONE;
            SetDataObject(nullptr);
            return S_OK;
        }
        COleDataObject dataObject;
        dataObject.Attach(pDataObj, FALSE);
        CPoint point = ClientPoint(pWnd, pt);
        // What a move over this point would give is the default.
        DROPEFFECT dropDefault = m_pOwner->OnDragOver(pWnd, &dataObject, grfKeyState, point);
        dropDefault = Allowed(dropDefault, *pdwEffect);
        // Saved now, as *pdwEffect carries the allowed effects in and the result out.
        DROPEFFECT dropList = *pdwEffect;
        // OnDropEx has the first say. Its -1 means not handled, and then OnDrop runs with the
        // default effect, unless that is DROPEFFECT_NONE.
        DROPEFFECT dropEffect = m_pOwner->OnDropEx(pWnd, &dataObject, dropDefault, dropList, point);
        if (dropEffect == static_cast<DROPEFFECT>(-1)) {
            dropEffect = dropDefault;
            if (dropEffect == DROPEFFECT_NONE || !m_pOwner->OnDrop(pWnd, &dataObject, dropEffect, point))
                dropEffect = DROPEFFECT_NONE;
        }
        *pdwEffect = Allowed(dropEffect, dropList);
        // OLE sends no DragLeave after a drop, so the data object is let go here.
        SetDataObject(nullptr);
        return S_OK;
    }

    // Set to null by the owner's destructor, since OLE can keep this object longer than the owner
    // lives.
    COleDropTarget* m_pOwner;
    LPDATAOBJECT m_lpDataObject = nullptr;

    void SetDataObject(LPDATAOBJECT lpDataObject)
    {
        // The new object is referenced before the old one is released, so setting the same object
        // again cannot destroy it.
        if (lpDataObject != nullptr)
            lpDataObject->AddRef();
        if (m_lpDataObject != nullptr)
            m_lpDataObject->Release();
        m_lpDataObject = lpDataObject;
    }

private:
    virtual ~XDropTarget() { SetDataObject(nullptr); }

    CWnd* Window() const
    {
        // Covers both a destroyed owner and one that is not registered; callers answer with no
        // effect.
        if (m_pOwner == nullptr || m_pOwner->m_hWnd == nullptr)
            return nullptr;
        return CWnd::FromHandle(m_pOwner->m_hWnd);
    }
    static CPoint ClientPoint(CWnd* pWnd, POINTL pt)
    {
        CPoint point(pt.x, pt.y);
        pWnd->ScreenToClient(&point);
        return point;
    }
    // Only what the source allows, keeping the scroll bit.
    static DROPEFFECT Allowed(DROPEFFECT dropEffect, DWORD dwAllowed)
    {
        DROPEFFECT dwScroll = dropEffect & DROPEFFECT_SCROLL;
        DROPEFFECT dwBase = dropEffect & ~DROPEFFECT_SCROLL;
        // The bits must all be allowed: copy and move together become none when just copy is
        // permitted. A move with the scroll bit becomes the scroll bit alone.
        if ((dwBase & dwAllowed) != dwBase)
            dwBase = DROPEFFECT_NONE;
        return dwBase | dwScroll;
    }
};

COleDropTarget::COleDropTarget() : m_pDropTarget(new XDropTarget(this)) {}

COleDropTarget::~COleDropTarget()
{
    // Must come before the Release below, as it uses m_pDropTarget. In a destructor this runs this
    // class's Revoke, not an override.
    Revoke();
    m_pDropTarget->m_pOwner = nullptr;
    m_pDropTarget->Release();
}

LPDROPTARGET COleDropTarget::GetDropTarget()
{
    return m_pDropTarget;
}

// OLE must have been initialised on this thread. Registering the same window again succeeds and
// does nothing.
BOOL COleDropTarget::Register(CWnd* pWnd)
{
    if (pWnd == nullptr || pWnd->m_hWnd == nullptr)
        return FALSE;
    if (m_hWnd == pWnd->m_hWnd)
        return TRUE;
    // One window at a time: the old one is given up first, and stays given up if the new
    // registration fails.
    Revoke();
    if (::RegisterDragDrop(pWnd->m_hWnd, m_pDropTarget) != S_OK)
        return FALSE;
    m_hWnd = pWnd->m_hWnd;
    return TRUE;
}

void COleDropTarget::Revoke()
{
    if (m_hWnd == nullptr)
        return;
    // The window may already be destroyed; the handle is forgotten either way, which makes a
    // second Revoke harmless.
    if (::IsWindow(m_hWnd))
        ::RevokeDragDrop(m_hWnd);
    m_hWnd = nullptr;
    // Lets go of the data of a drag that was still under way.
    m_pDropTarget->SetDataObject(nullptr);
}

namespace {

CView* AsView(CWnd* pWnd)
{
    // Looks for the lasting C++ object of the window, because a temporary wrapper would not be the
    // view itself. The IsKindOf test is what makes the cast below valid.
    CWnd* pPerm = pWnd != nullptr ? CWnd::FromHandlePermanent(pWnd->m_hWnd) : nullptr;
    if (pPerm == nullptr || !pPerm->IsKindOf(RUNTIME_CLASS(CView)))
        return nullptr;
    return static_cast<CView*>(pPerm);
}

} // namespace

DROPEFFECT COleDropTarget::OnDragEnter(CWnd* pWnd, COleDataObject* pDataObject, DWORD dwKeyState, CPoint point)
{
    CView* pView = AsView(pWnd);
    // A window that is not a view refuses the data; override the handler to accept drops there.
    return pView != nullptr ? pView->OnDragEnter(pDataObject, dwKeyState, point) : DROPEFFECT_NONE;
}

DROPEFFECT COleDropTarget::OnDragOver(CWnd* pWnd, COleDataObject* pDataObject, DWORD dwKeyState, CPoint point)
{
    CView* pView = AsView(pWnd);
    return pView != nullptr ? pView->OnDragOver(pDataObject, dwKeyState, point) : DROPEFFECT_NONE;
}

void COleDropTarget::OnDragLeave(CWnd* pWnd)
{
    CView* pView = AsView(pWnd);
    if (pView != nullptr)
        pView->OnDragLeave();
}

BOOL COleDropTarget::OnDrop(CWnd* pWnd, COleDataObject* pDataObject, DROPEFFECT dropEffect, CPoint point)
{
    CView* pView = AsView(pWnd);
    // FALSE makes Drop report DROPEFFECT_NONE to the source.
    return pView != nullptr && pView->OnDrop(pDataObject, dropEffect, point);
}

DROPEFFECT COleDropTarget::OnDropEx(CWnd* pWnd, COleDataObject* pDataObject, DROPEFFECT dropDefault,
                                    DROPEFFECT dropList, CPoint point)
{
    CView* pView = AsView(pWnd);
    // For a window that is not a view, -1 sends Drop on to OnDrop. An override that wants OnDrop
    // called must return -1 too.
    return pView != nullptr ? pView->OnDropEx(pDataObject, dropDefault, dropList, point) : static_cast<DROPEFFECT>(-1);
}

DROPEFFECT COleDropTarget::OnDragScroll(CWnd* pWnd, DWORD dwKeyState, CPoint point)
{
    CView* pView = AsView(pWnd);
    // DROPEFFECT_NONE means no scrolling and leaves the answer to OnDragEnter or OnDragOver.
    return pView != nullptr ? pView->OnDragScroll(dwKeyState, point) : DROPEFFECT_NONE;
}
