/*
 * Runs the modal editor around a picture object that holds the image and its undo history. The
 * dialog keeps the tool, the selected colour cell and the icon size, and turns images into the
 * picture's format and back. The caller sets an image or a size first; OnInitDialog then creates
 * the shared image and paint managers, the two bars and the colour cells, in that order because
 * the bars need the managers. Button commands arrive through the message map and either change the
 * tool or go on to the picture. Clicks on cells end in SelectPicker, which decides what
 * GetSelectedColor answers.
 */
#include "toolkit/commandbars/CXTPImageEditorDlg.h"

#include "platform/classlib/AfxIds.h"
#include "platform/classlib/CColorDialog.h"
#include "platform/classlib/CImageList.h"
#include "toolkit/commandbars/CXTPMouseManager.h"
#include "toolkit/foundation/CXTPDpiHelper.h"
#include "toolkit/foundation/CXTPImageManager.h"
#include "toolkit/foundation/CXTPImageManagerIconImage.h"
#include "toolkit/commandbars/CXTPPaintManager.h"
#include "toolkit/foundation/CXTPResourceHandleScope.h"
#include "toolkit/foundation/CXTPResourceManager.h"
#include "resources/Resource.h"

IMPLEMENT_DYNAMIC(CXTPImageEditorDlg, CDialog)

BEGIN_MESSAGE_MAP(CXTPImageEditorDlg, CDialog)
    ON_WM_DESTROY()
    ON_MESSAGE(WM_KICKIDLE, OnKickIdle)
    ON_NOTIFY_RANGE(NM_CLICK, XTP_IDS_CLR_BLACK, XTP_IDS_CLR_BLACK + 46, OnPaletteClick)
    ON_NOTIFY_RANGE(NM_CLICK, XTP_IDC_IMAGEEDITOR_TRANSPARENT, XTP_IDC_IMAGEEDITOR_TRANSPARENT, OnPaletteClick)
    ON_NOTIFY(NM_CLICK, XTP_IDC_IMAGEEDITOR_CURRENT, OnCurrentClick)
    ON_NOTIFY_EX_RANGE(TTN_NEEDTEXTW, 0, 0xFFFF, OnToolTipText)
    ON_NOTIFY_EX_RANGE(TTN_NEEDTEXTA, 0, 0xFFFF, OnToolTipText)
    ON_COMMAND_RANGE(XTP_ID_IMAGEEDITOR_PENCIL, XTP_ID_IMAGEEDITOR_ELLIPSE, OnTool)
    ON_UPDATE_COMMAND_UI_RANGE(XTP_ID_IMAGEEDITOR_PENCIL, XTP_ID_IMAGEEDITOR_ELLIPSE, OnUpdateTool)
    ON_COMMAND(XTP_ID_IMAGEEDITOR_COPY, OnCopy)
    ON_COMMAND(XTP_ID_IMAGEEDITOR_PASTE, OnPaste)
    ON_COMMAND(XTP_ID_IMAGEEDITOR_CLEAR, OnClear)
    ON_COMMAND(XTP_ID_IMAGEEDITOR_UNDO, OnUndo)
    ON_UPDATE_COMMAND_UI(XTP_ID_IMAGEEDITOR_UNDO, OnUpdateUndo)
    ON_COMMAND(XTP_ID_IMAGEEDITOR_REDO, OnRedo)
    ON_UPDATE_COMMAND_UI(XTP_ID_IMAGEEDITOR_REDO, OnUpdateRedo)
    ON_COMMAND(XTP_ID_IMAGEEDITOR_OPEN, OnOpen)
    ON_COMMAND_RANGE(XTP_ID_IMAGEEDITOR_MOVE_LEFT, XTP_ID_IMAGEEDITOR_MOVE_RIGHT, OnMoveImage)
END_MESSAGE_MAP()

namespace {

// One palette cell: its id (the id of the colour's name), place in the 8 by 2
// grid and colour, in the order the cells are created.
struct PALETTE_CELL
{
    // Doubles as the control id of the cell's window, which is how OnPaletteClick finds the cell
    // that was clicked.
    UINT nID;
    int nColumn;
    int nRow;
    COLORREF clr;
};

// Entry i describes m_wndPalette[i], and OnInitDialog selects entry 0, so black has to stay first.
// The colours are COLORREF values with red in the lowest byte: 0x000080 is dark red and 0x800000
// dark blue.
const PALETTE_CELL kPalette[CXTPImageEditorDlg::kPaletteCount] = {
    {XTP_IDS_CLR_BLACK, 0, 0, 0x000000},        {XTP_IDS_CLR_DARK_RED, 2, 0, 0x000080},
    {XTP_IDS_CLR_DARK_YELLOW, 3, 0, 0x008080},  {XTP_IDS_CLR_DARK_BLUE, 6, 0, 0x800000},
    {XTP_IDS_CLR_GREEN, 4, 0, 0x008000},        {XTP_IDS_CLR_TEAL, 5, 0, 0x808000},
    {XTP_IDS_CLR_BLUE, 6, 1, 0xFF0000},         {XTP_IDS_CLR_GRAY_50, 1, 0, 0x808080},
    {XTP_IDS_CLR_RED, 2, 1, 0x0000FF},          {XTP_IDS_CLR_VIOLET, 7, 0, 0x800080},
    {XTP_IDS_CLR_PINK, 7, 1, 0xFF00FF},         {XTP_IDS_CLR_YELLOW, 3, 1, 0x00FFFF},
    {XTP_IDS_CLR_BRIGHT_GREEN, 4, 1, 0x00FF00}, {XTP_IDS_CLR_TURQUOISE, 5, 1, 0xFFFF00},
    {XTP_IDS_CLR_GRAY_25, 1, 1, 0xC0C0C0},      {XTP_IDS_CLR_WHITE, 0, 1, 0xFFFFFF},
};

// This is the order of the buttons on the bar. It is independent of the order of the command ids,
// which OnTool relies on.
const UINT kToolButtons[] = {XTP_ID_IMAGEEDITOR_PENCIL,  XTP_ID_IMAGEEDITOR_FILL,      XTP_ID_IMAGEEDITOR_UNDO,
                             XTP_ID_IMAGEEDITOR_REDO,    XTP_ID_IMAGEEDITOR_PICKCOLOR, XTP_ID_IMAGEEDITOR_LINE,
                             XTP_ID_IMAGEEDITOR_COPY,    XTP_ID_IMAGEEDITOR_PASTE,     XTP_ID_IMAGEEDITOR_RECTANGLE,
                             XTP_ID_IMAGEEDITOR_ELLIPSE, XTP_ID_IMAGEEDITOR_CLEAR,     XTP_ID_IMAGEEDITOR_OPEN};
const UINT kMoveButtons[] = {XTP_ID_IMAGEEDITOR_MOVE_LEFT, XTP_ID_IMAGEEDITOR_MOVE_DOWN, XTP_ID_IMAGEEDITOR_MOVE_UP,
                             XTP_ID_IMAGEEDITOR_MOVE_RIGHT};

} // namespace

CXTPImageEditorDlg::CDlgToolBar::CDlgToolBar()
{
    CXTPDpiHelper* pDpi = DAVGetDpiHelper();
    SetIconSize(CSize(pDpi->ScaleX(16), pDpi->ScaleY(16)));
    SetButtonSize(CSize(pDpi->ScaleX(23), pDpi->ScaleY(23)));
}

CXTPImageEditorDlg::CXTPImageEditorDlg(CWnd* pParent, BOOL bRegisterWithMouseManager)
    : m_bRegisterWithMouseManager(bRegisterWithMouseManager)
{
    CXTPDpiHelper* pDpi = DAVGetDpiHelper();
    // The size in force until SetIcon or SetIconSize replaces it.
    m_szIcon = CSize(pDpi->ScaleX(16), pDpi->ScaleY(16));
    m_wndPicture.SetImageSize(m_szIcon);
    // A translated template of the resource manager replaces ours.
    InitModalIndirect(DAVGetResourceManager()->LoadDialogTemplate(XTP_IDD_IMAGEEDITOR_DIALOG), pParent);
}

CXTPImageEditorDlg::~CXTPImageEditorDlg()
{
    // The bars and cells are members: their windows go before they do.
    if (m_hWnd != nullptr && FromHandlePermanent(m_hWnd) == this)
        DestroyWindow();
    // Gives up only the dialog's own references; CreateBar added separate ones for the bars. Both
    // pointers are still null if the dialog was never initialised.
    if (m_pImageManager != nullptr)
        m_pImageManager->InternalRelease();
    if (m_pPaintManager != nullptr)
        m_pPaintManager->InternalRelease();
}

// ---- the image in and out -------------------------------------------------------

void CXTPImageEditorDlg::SetIcon(CXTPImageManagerIconImage& image)
{
    if (image.IsEmpty())
        return;
    // The size is set before the image is converted, so the picture already has the new dimensions
    // when it receives the image.
    m_szIcon = image.GetExtent();
    m_wndPicture.SetImageSize(m_szIcon);
    // A private copy: a picture in a shared strip becomes a bitmap or icon of its own.
    CXTPImageManagerIconImage own;
    own.Copy(image);
    CXTPImageEditorPicture::CAlphaBitmap* pImage = nullptr;
    // Alpha images are converted from their premultiplied bitmap, others from an icon. If an alpha
    // image yields no bits or the conversion answers null, the picture keeps the image it had.
    if (own.IsAlpha()) {
        if (own.GetBits() != nullptr)
            pImage = m_wndPicture.CreateFromPremultiplied(own.GetBitmap());
    } else {
        pImage = m_wndPicture.CreateFromIcon(own.GetIcon());
    }
    if (pImage != nullptr)
        m_wndPicture.SetCurrentImage(pImage);
}

void CXTPImageEditorDlg::SetIconSize(CSize szIcon)
{
    m_szIcon = szIcon;
    m_wndPicture.SetImageSize(szIcon);
}

// An alpha image is copied straight out as a bitmap. Any other image goes through a masked image
// list, which turns the key colour into an icon's transparent mask. On every early return, the
// caller's image is left untouched.
void CXTPImageEditorDlg::GetIcon(CXTPImageManagerIconImage& image)
{
    CXTPImageEditorPicture::CAlphaBitmap* pCurrent = m_wndPicture.GetCurrentImage();
    if (pCurrent == nullptr)
        return;
    if (pCurrent->m_bAlpha) {
        image.CopyBitmap(*pCurrent);
        return;
    }
    CImageList imageList;
    // The list starts with no images and uses 24-bit colour with a separate mask, so transparency
    // does not depend on the display's colour depth.
    if (!imageList.Create(m_szIcon.cx, m_szIcon.cy, ILC_COLOR24 | ILC_MASK, 0, 1))
        return;
    // Adding with a mask colour blackens the source's masked pixels: add a copy.
    CXTPImageEditorPicture::CAlphaBitmap* pCopy = m_wndPicture.CopyImage(
        pCurrent, m_szIcon, CPoint(0, 0), CXTPImageEditorPicture::kKeyColor, CXTPImageEditorPicture::kKeyColor);
    if (pCopy == nullptr)
        return;
    imageList.Add(pCopy, CXTPImageEditorPicture::kKeyColor);
    // The image list keeps its own copy of the pixels, so the temporary bitmap can go at once.
    delete pCopy;
    // A count of one shows that the Add above succeeded; otherwise there is no icon to extract.
    if (imageList.GetImageCount() == 1)
        image.Attach(imageList.ExtractIcon(0));
}

// ---- initialisation -------------------------------------------------------------

BOOL CXTPImageEditorDlg::OnInitDialog()
{
    CDialog::OnInitDialog();
    CXTPResourceHandleScope scope;
    CXTPDpiHelper* pDpi = DAVGetDpiHelper();

    m_pImageManager = new CXTPImageManager();
    static const UINT kImageIds[] = {
        XTP_ID_IMAGEEDITOR_PENCIL,    XTP_ID_IMAGEEDITOR_FILL,      XTP_ID_IMAGEEDITOR_UNDO,
        XTP_ID_IMAGEEDITOR_REDO,      XTP_ID_IMAGEEDITOR_PICKCOLOR, XTP_ID_IMAGEEDITOR_LINE,
        XTP_ID_IMAGEEDITOR_COPY,      XTP_ID_IMAGEEDITOR_PASTE,     XTP_ID_IMAGEEDITOR_RECTANGLE,
        XTP_ID_IMAGEEDITOR_ELLIPSE,   XTP_ID_IMAGEEDITOR_CLEAR,     XTP_ID_IMAGEEDITOR_OPEN,
        XTP_ID_IMAGEEDITOR_MOVE_LEFT, XTP_ID_IMAGEEDITOR_MOVE_DOWN, XTP_ID_IMAGEEDITOR_MOVE_UP,
        XTP_ID_IMAGEEDITOR_MOVE_RIGHT};
    m_pImageManager->SetIconsFromResource(XTP_IDB_IMAGEEDITOR_TOOLS, kImageIds, static_cast<int>(std::size(kImageIds)),
                                          CSize(16, 16));

    m_pPaintManager = CXTPPaintManager::CreateThemeById(1);
    // Without a theme the dialog still opens: CreateBar tests the pointer again and leaves the
    // bars' paint manager unset.
    if (m_pPaintManager != nullptr) {
        int* pIconOptions = m_pPaintManager->GetIconOptions();
        pIconOptions[0] = FALSE; // "UseFadedIcons"
        pIconOptions[2] = FALSE; // "IconsWithShadow"
        m_pPaintManager->m_bFlatToolBar = TRUE;
    }

    // The placeholders only mark where the bars go. They have to be attached before CreateBar,
    // which reads their window rectangles.
    m_wndToolsPlaceholder.SubclassDlgItem(XTP_IDC_IMAGEEDITOR_TOOLS, this);
    m_wndMovePlaceholder.SubclassDlgItem(XTP_IDC_IMAGEEDITOR_MOVE, this);
    CreateBar(m_wndToolsBar, m_wndToolsPlaceholder, kToolButtons, static_cast<int>(std::size(kToolButtons)));
    CreateBar(m_wndMoveBar, m_wndMovePlaceholder, kMoveButtons, static_cast<int>(std::size(kMoveButtons)));

    CRect rcColors;
    if (CWnd* pColors = GetDlgItem(XTP_IDC_IMAGEEDITOR_COLORS)) {
        pColors->GetWindowRect(&rcColors);
        ScreenToClient(&rcColors);
    }
    for (int i = 0; i < kPaletteCount; i++) {
        const PALETTE_CELL& cell = kPalette[i];
        // Cells of 11 pixels at steps of 13 leave gaps of 2. At 100% scaling the blue cell, column
        // 6 and row 1, starts 78 pixels right of the frame's left edge and 9 below its top (13
        // less the 4 pixels of upward shift).
        const int x = rcColors.left + pDpi->ScaleX(cell.nColumn * 13);
        const int y = rcColors.top - pDpi->ScaleY(4) + pDpi->ScaleY(cell.nRow * 13);
        const CRect rc(x, y, x + pDpi->ScaleX(11), y + pDpi->ScaleY(11));
        m_wndPalette[i].SetColor(cell.clr);
        // SS_NOTIFY is needed for clicks: a static control without it lets the mouse through to
        // its parent.
        m_wndPalette[i].Create(nullptr, WS_CHILD | WS_VISIBLE | SS_NOTIFY, rc, this, cell.nID);
    }
    SelectPicker(&m_wndPalette[0]);

    m_wndTransparent.SubclassDlgItem(XTP_IDC_IMAGEEDITOR_TRANSPARENT, this);
    // Transparent is an ordinary colour choice here: with this cell selected, GetSelectedColor
    // answers the key colour.
    m_wndTransparent.SetColor(CXTPImageEditorPicture::kKeyColor);
    m_wndCurrent.SubclassDlgItem(XTP_IDC_IMAGEEDITOR_CURRENT, this);
    m_wndPicture.Attach(this, XTP_IDC_IMAGEEDITOR_PICTURE);
    m_wndPreview.Attach(this, XTP_IDC_IMAGEEDITOR_PREVIEW);

    // OnDestroy undoes this under the same flag, so the flag must not change while the window
    // exists.
    if (m_bRegisterWithMouseManager)
        DAVGetMouseManager()->AddTrustedWindow(m_hWnd);
    return TRUE;
}

// Hands the shared managers to the bar, creates its window and lays it out at the placeholder. A
// reference is added before each handover, so the dialog's own one remains for the destructor to
// release. If the window cannot be created, the bar stays without buttons.
void CXTPImageEditorDlg::CreateBar(CDlgToolBar& bar, CWnd& placeholder, const UINT* pIds, int nCount)
{
    if (m_pPaintManager != nullptr) {
        m_pPaintManager->InternalAddRef();
        bar.SetPaintManager(m_pPaintManager);
    }
    m_pImageManager->InternalAddRef();
    bar.SetImageManager(m_pImageManager);
    if (!bar.CreateToolBar(WS_CHILD | WS_VISIBLE | CXTPCommandBar::davStyleToolTips, this, AFX_IDW_TOOLBAR))
        return;
    bar.SetButtons(pIds, nCount);
    CXTPDpiHelper* pDpi = DAVGetDpiHelper();
    // The width offered holds four buttons of 23 pixels plus 4 spare, 96 at 100% scaling. The four
    // move buttons fit side by side, while the twelve tools have to wrap.
    const CSize sz = bar.CalcDynamicLayout(pDpi->ScaleX(4 * 23) + pDpi->ScaleX(4),
                                           CXTPToolBar::kModeHorz | CXTPToolBar::kModeCommit);
    CRect rc;
    placeholder.GetWindowRect(&rc);
    ScreenToClient(&rc);
    // Only the position comes from the placeholder, shifted 7 pixels left and 4 up; the size is
    // the one the layout calculated.
    bar.SetWindowPos(nullptr, rc.left - pDpi->ScaleX(7), rc.top - pDpi->ScaleY(4), sz.cx, sz.cy,
                     SWP_NOZORDER | SWP_NOACTIVATE);
}

void CXTPImageEditorDlg::OnDestroy()
{
    // Done before the base class handles the message, while m_hWnd still names the window that was
    // registered.
    if (m_bRegisterWithMouseManager)
        DAVGetMouseManager()->RemoveTrustedWindow(m_hWnd);
    CDialog::OnDestroy();
}

LRESULT CXTPImageEditorDlg::OnKickIdle(WPARAM /*wParam*/, LPARAM /*lParam*/)
{
    // The bars update their buttons while the modal loop idles.
    SendMessageToDescendants(WM_IDLEUPDATECMDUI, TRUE, 0, TRUE, TRUE);
    // Zero tells the modal loop that no idle work is left, so it waits for the next message
    // instead of calling again.
    return 0;
}

// ---- cells ------------------------------------------------------------------------

COLORREF CXTPImageEditorDlg::GetSelectedColor() const
{
    // With no cell selected the answer is 0, which is black.
    return m_pSelected != nullptr ? m_pSelected->GetColor() : 0;
}

// Moves the selection mark to pPicker; null leaves no cell selected. The old cell is cleared
// first, so selecting the same cell again leaves it marked.
void CXTPImageEditorDlg::SelectPicker(CXTPImageEditorPicker* pPicker)
{
    if (m_pSelected != nullptr)
        m_pSelected->SetSelected(FALSE);
    if (pPicker != nullptr)
        pPicker->SetSelected(TRUE);
    m_pSelected = pPicker;
}

void CXTPImageEditorDlg::OnPaletteClick(UINT nID, NMHDR* /*pNMHDR*/, LRESULT* pResult)
{
    *pResult = 0;
    if (nID == XTP_IDC_IMAGEEDITOR_TRANSPARENT) {
        SelectPicker(&m_wndTransparent);
        return;
    }
    // The message map passes on 47 consecutive ids but only 16 cells exist. An id without a cell
    // matches nothing and the selection stays.
    for (CXTPImageEditorPicker& picker : m_wndPalette) {
        if (picker.m_hWnd != nullptr && static_cast<UINT>(picker.GetDlgCtrlID()) == nID)
            SelectPicker(&picker);
    }
}

// A click on this cell opens the colour dialog each time. The cell becomes the selected one even
// if the dialog is cancelled.
void CXTPImageEditorDlg::OnCurrentClick(NMHDR* /*pNMHDR*/, LRESULT* pResult)
{
    *pResult = 0;
    CColorDialog dialog(m_wndCurrent.GetColor(), 0, this);
    dialog.DoModal();
    // A cancelled dialog answers the colour it started with.
    m_wndCurrent.SetColor(dialog.GetColor());
    SelectPicker(&m_wndCurrent);
}

void CXTPImageEditorDlg::OnColorPicked(COLORREF clr)
{
    m_wndCurrent.SetColor(clr);
    SelectPicker(&m_wndCurrent);
    // Returns to the tool used before the pick tool. The value is -1 until the first tool command
    // arrives, and then the current tool stays.
    if (m_nPreviousTool >= 0)
        m_nTool = m_nPreviousTool;
}

void CXTPImageEditorDlg::RedrawPreview()
{
    // The preview may have no window yet, because an image can be set before the dialog is shown.
    if (m_wndPreview.m_hWnd != nullptr)
        m_wndPreview.Invalidate(FALSE);
}

// ---- tooltips ---------------------------------------------------------------------

BOOL CXTPImageEditorDlg::OnToolTipText(UINT /*nID*/, NMHDR* pNMHDR, LRESULT* pResult)
{
    UINT_PTR nID = pNMHDR->idFrom;
    const UINT uFlags = pNMHDR->code == TTN_NEEDTEXTA ? reinterpret_cast<TOOLTIPTEXTA*>(pNMHDR)->uFlags
                                                      : reinterpret_cast<TOOLTIPTEXTW*>(pNMHDR)->uFlags;
    // With this flag idFrom holds a window handle instead of an id, so the control's id is looked
    // up from it.
    if (uFlags & TTF_IDISHWND)
        nID = static_cast<UINT_PTR>(::GetDlgCtrlID(reinterpret_cast<HWND>(nID)));
    CString strTip;
    if (nID != 0) {
        CString strText;
        // Answering FALSE marks the notification as not handled, so the search for a handler goes
        // on.
        if (!DAVGetResourceManager()->LoadString(strText, static_cast<UINT>(nID)))
            return FALSE;
        // Command strings hold the status bar prompt, a line break and then the tip: "Undo the
        // last step\nUndo" gives "Undo". A string without a break gives an empty tip.
        const int nBreak = strText.Find(L'\n');
        if (nBreak >= 0)
            strTip = strText.Mid(nBreak + 1);
    }
    if (pNMHDR->code == TTN_NEEDTEXTA) {
        TOOLTIPTEXTA* pText = reinterpret_cast<TOOLTIPTEXTA*>(pNMHDR);
        ::WideCharToMultiByte(CP_ACP, 0, strTip, -1, pText->szText, static_cast<int>(std::size(pText->szText)), nullptr,
                              nullptr);
        // WideCharToMultiByte leaves the buffer unterminated when the text does not fit, so the
        // end is set by hand. lstrcpynW in the other branch terminates by itself.
        pText->szText[std::size(pText->szText) - 1] = '\0';
    } else {
        TOOLTIPTEXTW* pText = reinterpret_cast<TOOLTIPTEXTW*>(pNMHDR);
        ::lstrcpynW(pText->szText, strTip, static_cast<int>(std::size(pText->szText)));
    }
    *pResult = 0;
    ::SetWindowPos(pNMHDR->hwndFrom, HWND_TOP, 0, 0, 0, 0, SWP_NOACTIVATE | SWP_NOSIZE | SWP_NOMOVE);
    return TRUE;
}

// ---- commands ---------------------------------------------------------------------

void CXTPImageEditorDlg::OnTool(UINT nID)
{
    // The pick tool is never remembered as the previous one. Choosing line, then pick twice, still
    // leaves line to return to; otherwise OnColorPicked would return to the pick tool itself.
    if (m_nTool != toolPickColor)
        m_nPreviousTool = m_nTool;
    m_nTool = static_cast<int>(nID - XTP_ID_IMAGEEDITOR_PENCIL);
}

void CXTPImageEditorDlg::OnUpdateTool(CCmdUI* pCmdUI)
{
    // Uses the same subtraction as OnTool, so only the current tool's button is shown as checked.
    pCmdUI->SetCheck(static_cast<int>(pCmdUI->m_nID - XTP_ID_IMAGEEDITOR_PENCIL) == m_nTool);
}

// This and the other editing commands pass straight to the picture, which keeps the image and the
// undo and redo steps. The dialog has no copy that would need updating.
void CXTPImageEditorDlg::OnCopy()
{
    m_wndPicture.Copy();
}

void CXTPImageEditorDlg::OnPaste()
{
    m_wndPicture.Paste();
}

void CXTPImageEditorDlg::OnClear()
{
    m_wndPicture.Clear();
}

void CXTPImageEditorDlg::OnUndo()
{
    m_wndPicture.Undo();
}

void CXTPImageEditorDlg::OnUpdateUndo(CCmdUI* pCmdUI)
{
    // Asked again on each idle pass through OnKickIdle, so the button follows the undo count
    // without being told of edits.
    pCmdUI->Enable(m_wndPicture.GetUndoCount() > 0);
}

void CXTPImageEditorDlg::OnRedo()
{
    m_wndPicture.Redo();
}

void CXTPImageEditorDlg::OnUpdateRedo(CCmdUI* pCmdUI)
{
    pCmdUI->Enable(m_wndPicture.GetRedoCount() > 0);
}

void CXTPImageEditorDlg::OnOpen()
{
    m_wndPicture.ImportFromFile();
}

void CXTPImageEditorDlg::OnMoveImage(UINT nID)
{
    // Indexed by the distance from the move-left id, so the ids must run left, down, up, right
    // without gaps. The third one gives {0, -1}, one pixel up, since y grows downwards.
    static const POINT kSteps[] = {{-1, 0}, {0, 1}, {0, -1}, {1, 0}};
    const POINT& step = kSteps[nID - XTP_ID_IMAGEEDITOR_MOVE_LEFT];
    m_wndPicture.Move(step.x, step.y);
}
