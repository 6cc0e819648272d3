/*
 * Runs a small topmost tray window from which the current picture is dragged out as a file. A
 * press on the icon arms the tray and captures the mouse; once the pointer has moved far enough, a
 * file is written, its path is wrapped in a CF_HDROP block and an OLE copy drag begins. The
 * document's editing mode decides both what is written and whether the format choices are shown.
 * The main frame holds the tray and it is reused, so closing only hides it, and the view it was
 * opened for is checked before each use.
 */
#include "commands/CDDSinkDlg.h"

#include <cstdlib>

#include "app/CMainFrame.h"
#include "commands/CClipboardCommands.h"
#include "commands/CClipboardFilesHost.h"
#include "core/CUserDiffData.h"
#include "core/CUserPrompt.h"
#include "document/CZelkoraDoc.h"
#include "objects/CDrawObject.h"
#include "platform/classlib/CWaitCursor.h"
#include "view/CViewHost.h"
#include "view/CZelkoraView.h"

namespace {

constexpr int kFirstFormat = IDC_TRAY_PNG;
constexpr int kLastFormat = IDC_TRAY_VECTOR_AI;
constexpr int kFixedFormatText = IDC_TRAY_FIXED_FORMAT;
constexpr int kFirstIcon = IDC_TRAY_IDLE_ICON;
// The choices and the pictures are counted from the first one's id.
static_assert(IDC_TRAY_SVG == kFirstFormat + 1 && IDC_TRAY_ILLUSTRATOR == kFirstFormat + 2 &&
              kLastFormat == kFirstFormat + 3);
static_assert(IDC_TRAY_READY_ICON == kFirstIcon + 1 && IDC_TRAY_EMPTY_ICON == kFirstIcon + 2);
constexpr int kIconSize = 40;

// A page with a corner turned down and, over it, an arrow pointing out
// (idle: blue, ready: green) or a cross (nothing to drag: red).
HBITMAP DrawIcon(int icon)
{
    HDC screen = ::GetDC(nullptr);
    HDC dc = ::CreateCompatibleDC(screen);
    // Made from the screen DC, because a bitmap compatible with a fresh memory DC would be
    // monochrome.
    HBITMAP bitmap = ::CreateCompatibleBitmap(screen, kIconSize, kIconSize);
    ::ReleaseDC(nullptr, screen);
    // Without a DC the bitmap goes back undrawn, and a failed bitmap goes back as null, so the
    // caller has to accept null.
    if (dc == nullptr || bitmap == nullptr) {
        if (dc != nullptr)
            ::DeleteDC(dc);
        return bitmap;
    }
    HGDIOBJ oldBitmap = ::SelectObject(dc, bitmap);
    RECT all = {0, 0, kIconSize, kIconSize};
    ::FillRect(dc, &all, ::GetSysColorBrush(COLOR_BTNFACE));

    HPEN outline = ::CreatePen(PS_SOLID, 1, RGB(96, 96, 96));
    HBRUSH paper = ::CreateSolidBrush(RGB(255, 255, 255));
    // The DC's first pen and brush are kept to be selected back at the end, since GDI does not
    // delete a pen or brush that is still selected.
    HGDIOBJ oldPen = ::SelectObject(dc, outline);
    HGDIOBJ oldBrush = ::SelectObject(dc, paper);
    const POINT page[] = {{6, 3}, {26, 3}, {33, 10}, {33, 36}, {6, 36}};
    ::Polygon(dc, page, 5);
    const POINT fold[] = {{26, 3}, {26, 10}, {33, 10}};
    ::Polyline(dc, fold, 3);

    // Indexed by the icon number, so the order must stay idle, ready, empty.
    const COLORREF colours[] = {RGB(40, 90, 200), RGB(30, 150, 50), RGB(200, 40, 40)};
    HPEN mark = ::CreatePen(PS_SOLID, 3, colours[icon]);
    HBRUSH fill = ::CreateSolidBrush(colours[icon]);
    ::SelectObject(dc, mark);
    ::SelectObject(dc, fill);
    if (icon == CDDSinkDlg::iconEmpty) {
        ::MoveToEx(dc, 12, 14, nullptr);
        ::LineTo(dc, 27, 29);
        ::MoveToEx(dc, 27, 14, nullptr);
        ::LineTo(dc, 12, 29);
    } else {
        ::MoveToEx(dc, 11, 30, nullptr);
        ::LineTo(dc, 24, 17);
        const POINT head[] = {{28, 13}, {28, 22}, {19, 13}};
        ::Polygon(dc, head, 3);
    }
    ::SelectObject(dc, oldPen);
    ::SelectObject(dc, oldBrush);
    ::DeleteObject(mark);
    ::DeleteObject(fill);
    ::DeleteObject(outline);
    ::DeleteObject(paper);
    ::SelectObject(dc, oldBitmap);
    ::DeleteDC(dc);
    // The caller owns the bitmap. MakeIcons keeps it in m_icons and the destructor deletes it.
    return bitmap;
}

// Gives the path of the written file, or an empty string after a CException, which DragOut takes
// as nothing to drag. Any format other than SVG is written as AI, so callers pass only those two.
CString WriteVectorFile(CZelkoraDoc& document, const CDrawObjectList& objects, int format)
{
    try {
        CClipboardFilesHost& files = CClipboardFilesHost::Current();
        return format == CDDSinkDlg::formatSvg ? files.SaveSelectionAsSVG(document, objects)
                                               : files.SaveSelectionAsAI(document, objects);
    } catch (CException* e) {
        // A damaged package writes nothing and there is nothing to drag.
        e->Delete();
        return CString();
    }
}

} // namespace

BEGIN_MESSAGE_MAP(CDDSinkDlg, CDialog)
    ON_WM_CLOSE()
    ON_WM_LBUTTONDOWN()
    ON_WM_LBUTTONUP()
    ON_WM_MOUSEMOVE()
    ON_COMMAND_RANGE(kFirstFormat, kLastFormat, OnFormatClicked)
END_MESSAGE_MAP()

CDDSinkDlg::CDDSinkDlg() = default;

CDDSinkDlg::~CDDSinkDlg()
{
    for (HBITMAP& icon : m_icons) {
        if (icon != nullptr)
            ::DeleteObject(icon);
        icon = nullptr;
    }
}

// ------------------------------------------------------------ opening

CDDSinkDlg* CDDSinkDlg::OpenFor(CZelkoraView& view, CMainFrame* frame)
{
    if (frame == nullptr)
        return nullptr;
    const int editingMode = view.IsEditingMode() ? 1 : 0;
    // A tray the frame already holds is shown again and pointed at the new view instead of making
    // a second one. The cast gives null when the frame holds none, or a window of another class.
    if (auto* tray = dynamic_cast<CDDSinkDlg*>(frame->GetTrayDropWnd())) {
        tray->ShowWindow(SW_SHOW);
        tray->SetTargetView(&view);
        tray->SetShownMode(editingMode);
        return tray;
    }
    auto* tray = new CDDSinkDlg;
    // Set before Create, because OnInitDialog runs inside that call and may need this view to
    // learn the editing mode.
    tray->SetTargetView(&view);
    if (!tray->Create(IDD, CWnd::GetDesktopWindow())) {
        // The frame has not been given the tray yet, so it is freed here.
        delete tray;
        return nullptr;
    }
    frame->SetTrayDropWnd(tray);
    tray->ShowWindow(SW_SHOW);
    return tray;
}

BOOL CDDSinkDlg::OnInitDialog()
{
    CDialog::OnInitDialog();
    SetWindowPos(&wndTopMost, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
    MakeIcons();
    CheckRadioButton(kFirstFormat, kLastFormat, kFirstFormat + m_format);
    ShowIcon(iconIdle);
    FollowDocumentMode();
    return TRUE;
}

// Draws only the bitmaps not held yet, so a repeated call does not leak the earlier ones and tries
// a failed one again.
void CDDSinkDlg::MakeIcons()
{
    for (int icon = iconIdle; icon <= iconEmpty; ++icon) {
        if (m_icons[icon] == nullptr)
            m_icons[icon] = DrawIcon(icon);
        if (CWnd* picture = GetDlgItem(kFirstIcon + icon))
            picture->SendMessage(STM_SETIMAGE, IMAGE_BITMAP, reinterpret_cast<LPARAM>(m_icons[icon]));
    }
}

// ------------------------------------------------------------ options

void CDDSinkDlg::SetTargetView(CView* pView)
{
    m_pTargetView = pView;
    // The handle is kept beside the pointer so that GetTargetView can test whether the view is
    // still there without dereferencing it.
    m_hTargetWnd = pView != nullptr ? pView->GetSafeHwnd() : nullptr;
}

// Windows may give a closed window's handle to a new one, so a live handle alone is not enough: it
// must still map to the same view object.
CView* CDDSinkDlg::GetTargetView() const
{
    // The tray outlives the views: one whose window has gone is not touched.
    if (m_pTargetView == nullptr || m_hTargetWnd == nullptr || !::IsWindow(m_hTargetWnd) ||
        CWnd::FromHandlePermanent(m_hTargetWnd) != m_pTargetView)
        return nullptr;
    return m_pTargetView;
}

// The active canvas view comes first; the one set at opening serves only when there is none. The
// result may be null, so callers test it.
CZelkoraView* CDDSinkDlg::CurrentView() const
{
    if (auto* active = dynamic_cast<CZelkoraView*>(CViewHost::Current().GetActiveCanvasView()))
        return active;
    return dynamic_cast<CZelkoraView*>(GetTargetView());
}

// Runs at opening and on mouse moves, and touches the controls only when the mode has changed. It
// does nothing while a press is armed, so the choices do not change under a drag that is about to
// start.
void CDDSinkDlg::FollowDocumentMode()
{
    const CZelkoraView* view = CurrentView();
    if (view == nullptr || m_armed)
        return;
    const int editingMode = view->IsEditingMode() ? 1 : 0;
    if (editingMode != m_shownMode)
        SetShownMode(editingMode);
}

void CDDSinkDlg::SetShownMode(int editingMode)
{
    m_shownMode = editingMode;
    RefreshOptions();
}

void CDDSinkDlg::RefreshOptions()
{
    if (m_hWnd == nullptr)
        return;
    // Outside editing mode WriteDragFile ignores the chosen format and writes a PNG, so the fixed
    // text takes the place of the radio buttons.
    const int radios = m_shownMode ? SW_SHOW : SW_HIDE;
    // "Vector AI" stays hidden.
    for (int id = kFirstFormat; id < kLastFormat; ++id)
        if (CWnd* radio = GetDlgItem(id))
            radio->ShowWindow(radios);
    if (CWnd* fixed = GetDlgItem(kFixedFormatText))
        fixed->ShowWindow(m_shownMode ? SW_HIDE : SW_SHOW);
}

void CDDSinkDlg::OnFormatClicked(UINT nID)
{
    // The distance from the first radio button is the format number: IDC_TRAY_PNG gives 0,
    // IDC_TRAY_ILLUSTRATOR gives 2.
    m_format = static_cast<int>(nID) - kFirstFormat;
}

// Closing and Enter only hide the tray; the main frame destroys it.
void CDDSinkDlg::OnClose()
{
    ShowWindow(SW_HIDE);
}

void CDDSinkDlg::OnOK()
{
    ShowWindow(SW_HIDE);
}

void CDDSinkDlg::OnCancel()
{
    ShowWindow(SW_HIDE);
}

// ------------------------------------------------------------ the icon

void CDDSinkDlg::ShowIcon(int icon)
{
    for (int each = iconIdle; each <= iconEmpty; ++each)
        if (CWnd* picture = GetDlgItem(kFirstIcon + each))
            picture->ShowWindow(each == icon ? SW_SHOW : SW_HIDE);
}

// Reads each picture's own WS_VISIBLE style, so the answer also holds while the tray itself is
// hidden. The result is -1 when no picture is shown.
int CDDSinkDlg::GetShownIcon() const
{
    for (int each = iconIdle; each <= iconEmpty; ++each) {
        const CWnd* picture = GetDlgItem(kFirstIcon + each);
        if (picture != nullptr && (picture->GetStyle() & WS_VISIBLE) != 0)
            return each;
    }
    return -1;
}

void CDDSinkDlg::OnLButtonDown(UINT /*nFlags*/, CPoint point)
{
    // Only the part from kIconLeft rightwards starts a drag.
    if (point.x < kIconLeft)
        return;
    m_downPoint = point;
    m_armed = TRUE;
    // A quick drag leaves the small window at once: its moves must still come here.
    SetCapture();
    // The content is looked up here only to pick the icon; DragOut asks again before it writes
    // anything.
    const CZelkoraView* view = CurrentView();
    ShowIcon(view != nullptr && view->HasDragContent() ? iconReady : iconEmpty);
}

// Ends a press that did not become a drag, and also the case where DragOut found nothing and left
// the capture set.
void CDDSinkDlg::OnLButtonUp(UINT /*nFlags*/, CPoint /*point*/)
{
    if (::GetCapture() == m_hWnd)
        ::ReleaseCapture();
    m_armed = FALSE;
    ShowIcon(iconIdle);
}

void CDDSinkDlg::OnMouseMove(UINT /*nFlags*/, CPoint point)
{
    FollowDocumentMode();
    if (!m_armed)
        return;
    // Movement within kDragDistance on both axes still counts as a click; going beyond it on one
    // axis is enough to start the drag.
    if (std::abs(point.x - m_downPoint.x) <= kDragDistance && std::abs(point.y - m_downPoint.y) <= kDragDistance)
        return;
    DragOut();
}

void CDDSinkDlg::DragOut()
{
    // Disarmed first, so that mouse moves arriving during the writing or the drag do not start a
    // second one.
    m_armed = FALSE;
    CZelkoraView* view = CurrentView();
    if (view == nullptr || !view->HasDragContent()) {
        // The empty icon stays until the button comes up.
        SetCapture();
        return;
    }
    // The drag loop tracks the mouse itself.
    if (::GetCapture() == m_hWnd)
        ::ReleaseCapture();
    CString path;
    {
        CWaitCursor wait;
        path = WriteDragFile(*view, m_format);
    }
    // A path alone does not prove that there is a file: the capture branch of WriteDragFile
    // returns its path even after a failed write.
    if (!path.IsEmpty() && ::GetFileAttributesW(path) != INVALID_FILE_ATTRIBUTES) {
        if (HGLOBAL block = CZelkoraDoc::MakeDropFilesBlock(path)) {
            // The data source is a member used for each drag, so the previous block is dropped
            // before the new one goes in.
            m_dataSource.Empty();
            // The data source takes over the block, so it is not freed here.
            m_dataSource.CacheGlobalData(CF_HDROP, block);
            StartDrag(m_dataSource);
        }
    }
    ShowIcon(iconIdle);
}

DROPEFFECT CDDSinkDlg::StartDrag(COleDataSource& source)
{
    // Only copying is offered, so the drop target cannot ask for a move.
    return source.DoDragDrop(DROPEFFECT_COPY);
}

// ------------------------------------------------------------ the file

CString CDDSinkDlg::WriteDragFile(CZelkoraView& view, int format)
{
    // Picks the content in steps: the captured image outside editing mode, otherwise the
    // selection, or the whole document when nothing is selected. An empty string means there is
    // nothing to drag.
    CZelkoraDoc* document = view.GetDocument();
    if (document == nullptr)
        return CString();
    if (!document->EditingMode) {
        const int width = document->GetCaptureWidth();
        const int height = document->GetCaptureHeight();
        if (!document->HasCaptureImage() || width <= 0 || height <= 0)
            return CString();
        const CString path = CUserDiffData(L"Pantello", L"Clipboard").GetUserFilePath(L"clipboard.png");
        if (!CClipboardFilesHost::Current().WritePng24(path, document->CaptureImage, width, height))
            CUserPrompt::Ask(L"Error");
        return path;
    }
    // Both have to be checked, as a multi-selection can stand without an active object.
    const bool nothingSelected = view.m_activeObject == nullptr && view.m_multiSelection.IsEmpty();
    if (nothingSelected) {
        if (document->Objects.IsEmpty())
            return CString();
        switch (format) {
        case formatPng: {
            CString path;
            document->SaveClipboardPng(path);
            return path;
        }
        case formatSvg:
        case formatAi:
            return WriteVectorFile(*document, document->Objects, format);
        default:
            return CString();
        }
    }
    // A bitmap goes out as PNG whatever the format.
    if (view.m_activeObject != nullptr && view.m_activeObject->IsBitmap())
        return CClipboardCommands::SaveSelectionPNG(view);
    switch (format) {
    case formatPng:
        return CClipboardCommands::SaveSelectionPNG(view);
    case formatSvg:
    case formatAi: {
        // The vector writers take a CDrawObjectList, so the selection is put into one. It holds
        // pointers to the document's own objects, which are not copied.
        CDrawObjectList objects;
        for (CDrawObject* object : CClipboardCommands::SelectionList(view))
            objects.AddTail(object);
        return WriteVectorFile(*document, objects, format);
    }
    default:
        return CString();
    }
}
