/*
 * Implements the default behaviour of a document's view window: joining the document, drawing,
 * activation, command routing, printing and preview. On creation the view registers with the
 * document from the create context, and its destructor removes it again. Screen painting, client
 * printing and the default OnPrint end in the same OnDraw. Printing runs from OnPreparePrinting
 * through OnBeginPrinting, a page loop and OnEndPrinting, with one CPrintInfo carrying the page
 * state between the steps. Scrolling and drag and drop are answered with refusals that derived
 * views override.
 */
#include "platform/classlib/CView.h"
#include "platform/classlib/AfxFrameworkString.h"
#include "platform/classlib/AfxIds.h"
#include "platform/classlib/AfxMessageBox.h"
#include "platform/classlib/CCreateContext.h"
#include "platform/classlib/CDC.h"
#include "platform/classlib/CDocument.h"
#include "platform/classlib/CFrameWnd.h"
#include "platform/classlib/CPaintDC.h"
#include "platform/classlib/CPrintDialog.h"
#include "platform/classlib/CPrintInfo.h"
#include "platform/classlib/CPrintPreviewWnd.h"
#include "platform/classlib/CWinApp.h"

IMPLEMENT_DYNAMIC(CView, CWnd)

BEGIN_MESSAGE_MAP(CView, CWnd)
    ON_WM_CREATE()
    ON_WM_DESTROY()
    ON_WM_PAINT()
    ON_WM_MOUSEACTIVATE()
    ON_WM_PRINTCLIENT()
    ON_MESSAGE(WM_INITIALUPDATE, OnInitialUpdateMessage)
END_MESSAGE_MAP()

CView::~CView()
{
    // A view may have no document, for instance when it was created without a context. Otherwise
    // it must leave the document's list before its memory goes.
    if (m_pDocument != nullptr)
        m_pDocument->RemoveView(this);
}

BOOL CView::PreCreateWindow(CREATESTRUCT& cs)
{
    // A class chosen by a derived view is kept. The default one has CS_DBLCLKS, without which the
    // window gets no double-click messages.
    if (cs.lpszClass == nullptr)
        cs.lpszClass = AfxRegisterWndClass(CS_DBLCLKS, ::LoadCursorW(nullptr, IDC_ARROW),
                                           reinterpret_cast<HBRUSH>(COLOR_WINDOW + 1));
    // A view's border is the sunken edge.
    if (cs.style & WS_BORDER) {
        cs.dwExStyle |= WS_EX_CLIENTEDGE;
        // The plain border is taken away so that the window does not show both edges.
        cs.style &= ~WS_BORDER;
    }
    return TRUE;
}

// Runs after the window's last message, so no code may touch the view once its window has been
// destroyed.
void CView::PostNcDestroy()
{
    delete this; // views are always made with new, by their frame
}

int CView::OnCreate(LPCREATESTRUCT lpcs)
{
    if (CWnd::OnCreate(lpcs) == -1)
        return -1;
    // The creation parameter is cast without a check: whoever creates a view must pass a
    // CCreateContext or null.
    CCreateContext* pContext = static_cast<CCreateContext*>(lpcs->lpCreateParams);
    if (pContext != nullptr && pContext->m_pCurrentDoc != nullptr)
        pContext->m_pCurrentDoc->AddView(this);
    return 0;
}

void CView::OnDestroy()
{
    // A preview never outlives the view it shows.
    if (auto* preview = static_cast<CPrintPreviewWnd*>(m_pPrintPreview))
        preview->Close();
    CFrameWnd* pFrame = GetParentFrame();
    // The frame must not go on pointing at a view whose window is going away.
    if (pFrame != nullptr && pFrame->GetActiveView() == this)
        pFrame->SetActiveView(nullptr);
    CWnd::OnDestroy();
}

void CView::OnPaint()
{
    CPaintDC dc(this);
    OnPrepareDC(&dc);
    OnDraw(&dc);
}

LRESULT CView::OnPrintClient(CDC* pDC, UINT /*nFlags*/)
{
    // The same two steps as OnPaint, but into a context supplied by the sender, so no paint cycle
    // is begun here.
    OnPrepareDC(pDC);
    OnDraw(pDC);
    return 0;
}

int CView::OnMouseActivate(CWnd* pDesktopWnd, UINT nHitTest, UINT message)
{
    // The base class is asked first, and a refusal to activate is passed on before the active view
    // or the focus changes.
    int nResult = CWnd::OnMouseActivate(pDesktopWnd, nHitTest, message);
    if (nResult == MA_NOACTIVATE || nResult == MA_NOACTIVATEANDEAT)
        return nResult;
    CFrameWnd* pParentFrame = GetParentFrame();
    if (pParentFrame != nullptr) {
        CView* pView = pParentFrame->GetActiveView();
        HWND hWndFocus = ::GetFocus();
        // The view is already the frame's active one but the focus is outside it and its children,
        // so it is activated directly. In the other cases the frame is asked to make it the active
        // view.
        if (pView == this && m_hWnd != hWndFocus && !::IsChild(m_hWnd, hWndFocus))
            OnActivateView(TRUE, this, this); // the focus comes back
        else
            pParentFrame->SetActiveView(this);
    }
    return nResult;
}

LRESULT CView::OnInitialUpdateMessage(WPARAM, LPARAM)
{
    OnInitialUpdate();
    return 0;
}

void CView::OnInitialUpdate()
{
    // A null sender never equals this, so the default OnUpdate invalidates the whole view.
    OnUpdate(nullptr, 0, nullptr);
}

void CView::OnUpdate(CView* pSender, LPARAM /*lHint*/, CObject* /*pHint*/)
{
    // The view that reports a change is skipped here, so it has to redraw its own part itself.
    if (pSender != this)
        Invalidate(TRUE);
}

void CView::OnActivateView(BOOL bActivate, CView* /*pActivateView*/, CView* /*pDeactiveView*/)
{
    if (bActivate) {
        // Take the focus when the top-level window is the active one.
        CWnd* pTop = GetTopLevelParent();
        // SetFocus would also activate the top-level window, so a view in a background window must
        // not call it.
        if (pTop != nullptr && pTop->m_hWnd == ::GetActiveWindow())
            SetFocus();
    }
}

void CView::OnActivateFrame(UINT /*nState*/, CFrameWnd* /*pFrameWnd*/) {}

// With an unknown last page (0xFFFF) page 1 sets the flag to TRUE and page 2 sets it to FALSE,
// which ends the loop in OnFilePrint. Views that find their page count while printing override
// this and set the flag themselves.
void CView::OnPrepareDC(CDC* pDC, CPrintInfo* pInfo)
{
    (void)pDC;
    // Without a known page count, one page is printed.
    if (pInfo != nullptr)
        pInfo->m_bContinuePrinting = pInfo->GetMaxPage() != 0xFFFF || pInfo->m_nCurPage == 1;
}

BOOL CView::IsSelected(const CObject* /*pDocItem*/) const
{
    return FALSE;
}

BOOL CView::OnCmdMsg(UINT nID, int nCode, void* pExtra, AFX_CMDHANDLERINFO* pHandlerInfo)
{
    // The view's own handlers come first; the document sees just the commands the view did not
    // handle.
    if (CWnd::OnCmdMsg(nID, nCode, pExtra, pHandlerInfo))
        return TRUE;
    return m_pDocument != nullptr && m_pDocument->OnCmdMsg(nID, nCode, pExtra, pHandlerInfo);
}

// Printing.

BOOL CView::OnPreparePrinting(CPrintInfo* pInfo)
{
    return DoPreparePrinting(pInfo);
}

void CView::OnBeginPrinting(CDC*, CPrintInfo*) {}

// Draws the same content for each page; a view with several pages has to use m_nCurPage in
// OnPrepareDC or in its own OnPrint.
void CView::OnPrint(CDC* pDC, CPrintInfo*)
{
    OnDraw(pDC);
}

void CView::OnEndPrinting(CDC*, CPrintInfo*) {}

void CView::OnEndPrintPreview(CDC* pDC, CPrintInfo* pInfo, POINT, CView*)
{
    // Lets the clean-up written for printing serve preview as well.
    OnEndPrinting(pDC, pInfo);
}

BOOL CView::DoPreparePrinting(CPrintInfo* pInfo)
{
    CWinApp* pApp = AfxGetApp();
    if (pApp == nullptr)
        return FALSE;
    PRINTDLGW& pd = pInfo->m_pPD->m_pd;
    // Preview and direct printing use the default printer without asking, and a device context
    // that is already present is kept.
    if (pInfo->m_bPreview || pInfo->m_bDirect) {
        if (pd.hDC == nullptr) {
            if (!pApp->GetPrinterDeviceDefaults(&pd)) {
                // No printer: the dialog tells the user.
                if (pApp->DoPrintDialog(pInfo->m_pPD) != IDOK)
                    return FALSE;
            }
            if (pd.hDC == nullptr && pInfo->m_pPD->CreatePrinterDC() == nullptr)
                return FALSE;
        }
        // Written after the possible dialog, so the document's full range replaces whatever was
        // chosen there.
        pd.nFromPage = static_cast<WORD>(pInfo->GetMinPage());
        pd.nToPage = static_cast<WORD>(pInfo->GetMaxPage());
    } else {
        // Here the range is set before the dialog opens, so that it starts from the document's
        // pages.
        pd.nFromPage = static_cast<WORD>(pInfo->GetMinPage());
        pd.nToPage = static_cast<WORD>(pInfo->GetMaxPage());
        if (pApp->DoPrintDialog(pInfo->m_pPD) != IDOK)
            return FALSE;
    }
    return pd.hDC != nullptr;
}

void CView::OnFilePrint()
{
    CPrintInfo printInfo;
    // The same handler serves two commands; the message being handled tells whether it was the
    // direct one, which skips the dialog.
    const MSG* pMsg = GetCurrentMessage();
    if (pMsg != nullptr && pMsg->message == WM_COMMAND && LOWORD(pMsg->wParam) == ID_FILE_PRINT_DIRECT)
        printInfo.m_bDirect = TRUE;
    if (!OnPreparePrinting(&printInfo))
        return;

    CDC dcPrint;
    dcPrint.Attach(printInfo.m_pPD->m_pd.hDC);
    printInfo.m_pPD->m_pd.hDC = nullptr; // the context is ours now
    dcPrint.m_bPrinting = TRUE;

    CString strTitle = m_pDocument != nullptr ? m_pDocument->GetTitle() : CString();
    // Keeps the job name to 31 characters: a title of 40 loses its last 9.
    if (strTitle.GetLength() > 31)
        strTitle = strTitle.Left(31);
    DOCINFOW docInfo = {};
    docInfo.cbSize = sizeof(docInfo);
    // Points into strTitle, which must stay unchanged until StartDoc has run.
    docInfo.lpszDocName = strTitle;

    OnBeginPrinting(&dcPrint, &printInfo);
    if (dcPrint.StartDoc(&docInfo) <= 0) {
        // OnBeginPrinting has already run, so its counterpart is called on this path too, while
        // the context still exists.
        OnEndPrinting(&dcPrint, &printInfo);
        dcPrint.DeleteDC();
        AfxMessageBox(AfxLoadFrameworkString(AFX_IDP_COMMAND_FAILURE));
        return;
    }
    UINT nFrom = printInfo.GetFromPage();
    UINT nTo = printInfo.GetToPage();
    // The page numbers count only when the user picked a range in the dialog; otherwise the
    // document's whole range is printed.
    if (!(printInfo.m_pPD->m_pd.Flags & PD_PAGENUMS)) {
        nFrom = printInfo.GetMinPage();
        nTo = printInfo.GetMaxPage();
    }
    BOOL bError = FALSE;
    for (printInfo.m_nCurPage = nFrom; printInfo.m_nCurPage <= nTo && printInfo.m_bContinuePrinting;
         printInfo.m_nCurPage++) {
        OnPrepareDC(&dcPrint, &printInfo);
        // Checked before StartPage, so that a view ending the job here does not leave a blank page
        // behind.
        if (!printInfo.m_bContinuePrinting)
            break;
        if (dcPrint.StartPage() < 0) {
            bError = TRUE;
            break;
        }
        // Starting a page resets the context: prepare it again.
        OnPrepareDC(&dcPrint, &printInfo);
        // The page area is taken in device pixels and then converted with the mapping just
        // prepared, so this has to follow the second OnPrepareDC.
        printInfo.m_rectDraw.SetRect(0, 0, dcPrint.GetDeviceCaps(HORZRES), dcPrint.GetDeviceCaps(VERTRES));
        dcPrint.DPtoLP(&printInfo.m_rectDraw);
        OnPrint(&dcPrint, &printInfo);
        if (dcPrint.EndPage() < 0) {
            bError = TRUE;
            break;
        }
    }
    // After a failed page the job is dropped; a normal end, including one through
    // m_bContinuePrinting, completes it.
    if (bError)
        dcPrint.AbortDoc();
    else
        dcPrint.EndDoc();
    // The view gets the context once more to release what it made for it, so DeleteDC has to come
    // afterwards.
    OnEndPrinting(&dcPrint, &printInfo);
    dcPrint.DeleteDC();
}

void CView::OnFilePrintPreview()
{
    // One preview at a time: a second command does nothing while the pointer is set.
    if (m_pPrintPreview != nullptr)
        return;
    CWnd* over = AfxGetMainWnd();
    if (over == nullptr)
        return;
    // Made on the heap because the preview goes on using it after this method returns.
    auto* info = new CPrintInfo;
    info->m_bPreview = TRUE;
    if (!OnPreparePrinting(info) || info->m_pPD->m_pd.hDC == nullptr) {
        delete info;
        return;
    }
    auto* preview = new CPrintPreviewWnd(this, info);
    if (!preview->Create(over)) {
        delete preview;
        return;
    }
    // Stored only after the window exists; from then on OnDestroy closes the preview along with
    // the view.
    m_pPrintPreview = preview;
}

// Scrolling: a plain view does not scroll.

BOOL CView::OnScroll(UINT, UINT, BOOL)
{
    return FALSE;
}

BOOL CView::OnScrollBy(CSize, BOOL)
{
    return FALSE;
}

// Drag and drop: a plain view accepts nothing.

DROPEFFECT CView::OnDragEnter(COleDataObject*, DWORD, CPoint)
{
    return DROPEFFECT_NONE;
}

DROPEFFECT CView::OnDragOver(COleDataObject*, DWORD, CPoint)
{
    return DROPEFFECT_NONE;
}

void CView::OnDragLeave() {}

BOOL CView::OnDrop(COleDataObject*, DROPEFFECT, CPoint)
{
    return FALSE;
}

DROPEFFECT CView::OnDropEx(COleDataObject*, DROPEFFECT, DROPEFFECT, CPoint)
{
    return static_cast<DROPEFFECT>(-1); // not handled: OnDrop decides
}

DROPEFFECT CView::OnDragScroll(DWORD, CPoint)
{
    return DROPEFFECT_NONE;
}
