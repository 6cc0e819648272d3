/*
 * Edits a small bitmap shown as enlarged cells, and turns mouse input, clipboard data and files
 * into new current images. A fill runs Begin, edit and Commit in one press; a drag runs Begin on
 * the press, TrackTo on each move, and Commit when the capture goes. Whole-image commands build
 * their result first and hand it to CommitReplacing, so a failed import or paste adds no history.
 * Pixels are reached either directly through DibPixels or by GDI through one shared memory DC, and
 * RepairAlpha mends the alpha bytes that the drawing tools reset. RedrawAll then refreshes both
 * this window and the dialog's preview.
 */
#include "toolkit/commandbars/CXTPImageEditorPicture.h"

#include <ole2.h>
#include <olectl.h>
#include <shlwapi.h>

#include <algorithm>
#include <vector>

#include "platform/classlib/CFileDialog.h"
#include "platform/classlib/COleDataObject.h"
#include "platform/classlib/CPaintDC.h"
#include "toolkit/commandbars/CXTPImageEditorDlg.h"
#include "toolkit/foundation/CXTPDpiHelper.h"
#include "toolkit/foundation/CXTPImageManager.h"
#include "toolkit/foundation/CXTPImageManagerIcon.h"
#include "toolkit/foundation/CXTPResourceManager.h"
#include "resources/Resource.h"

IMPLEMENT_DYNAMIC(CXTPImageEditorPicture, CStatic)

BEGIN_MESSAGE_MAP(CXTPImageEditorPicture, CStatic)
    ON_WM_PAINT()
    ON_WM_ERASEBKGND()
    ON_MESSAGE(WM_PRINTCLIENT, OnPrintClient)
    ON_WM_LBUTTONDOWN()
    ON_WM_LBUTTONUP()
    ON_WM_MOUSEMOVE()
    ON_WM_CAPTURECHANGED()
    ON_WM_SETCURSOR()
END_MESSAGE_MAP()

namespace {

// The same colour as kKeyColor in the byte order of a section, with alpha 0. The two constants
// must be changed together.
constexpr DWORD kKeyPixel = 0x00FFFEFF;
constexpr COLORREF kCheckColor = RGB(235, 235, 235);

// A COLORREF keeps red in the low byte, a 32-bit section keeps blue there. RGB(255, 0, 0) is
// 0x000000FF as a COLORREF and becomes 0x00FF0000 here; the alpha byte comes out as 0.
DWORD ToPixel(COLORREF clr)
{
    return (static_cast<DWORD>(GetRValue(clr)) << 16) | (static_cast<DWORD>(GetGValue(clr)) << 8) | GetBValue(clr);
}

COLORREF ToColor(DWORD dwPixel)
{
    return RGB((dwPixel >> 16) & 0xFF, (dwPixel >> 8) & 0xFF, dwPixel & 0xFF);
}

// The pixels of a 32-bit section, rows counted from the top.
struct DibPixels
{
    // Borrowed from the bitmap, so valid only while that bitmap exists.
    DWORD* pBits = nullptr;
    int cx = 0;
    int cy = 0;
    bool bTopDown = false;

    // Rows of 32-bit pixels need no padding, so the stride is just cx. In a bottom-up section 16
    // rows high, y = 0 gives memory row 15 and y = 15 gives row 0.
    DWORD* Row(int y) const { return pBits + static_cast<size_t>(bTopDown ? y : cy - 1 - y) * cx; }
};

// Fails for anything but a 32-bit section: GetObject fills a whole DIBSECTION only for a section,
// and returns a smaller size for a device-dependent bitmap. The flush completes batched GDI
// drawing before the bits are touched directly. On failure pixels is left as it was.
bool GetDibPixels(HBITMAP hBitmap, DibPixels& pixels)
{
    DIBSECTION ds = {};
    if (hBitmap == nullptr || ::GetObjectW(hBitmap, sizeof(ds), &ds) != sizeof(ds) || ds.dsBm.bmBits == nullptr ||
        ds.dsBmih.biBitCount != 32 || ds.dsBm.bmWidth <= 0 || ds.dsBm.bmHeight <= 0)
        return false;
    ::GdiFlush();
    pixels.pBits = static_cast<DWORD*>(ds.dsBm.bmBits);
    pixels.cx = ds.dsBm.bmWidth;
    pixels.cy = ds.dsBm.bmHeight;
    pixels.bTopDown = ds.dsBmih.biHeight < 0;
    return true;
}

// Selects a bitmap into a DC for a scope.
class CSelectBitmap
{
public:
    CSelectBitmap(HDC hDC, HBITMAP hBitmap) : m_hDC(hDC), m_hOld(::SelectObject(hDC, hBitmap)) {}
    // Puts the former bitmap back, so that the selected one can be deleted or selected elsewhere,
    // and flushes so that direct reads afterwards see what GDI drew.
    ~CSelectBitmap()
    {
        ::SelectObject(m_hDC, m_hOld);
        ::GdiFlush();
    }
    CSelectBitmap(const CSelectBitmap&) = delete;
    CSelectBitmap& operator=(const CSelectBitmap&) = delete;

private:
    HDC m_hDC;
    HGDIOBJ m_hOld;
};

// The surface of one colour around a pixel (4-connected) takes another,
// as a surface flood fill does; the new pixels carry alpha 0 as GDI leaves it.
void FillSurface(const DibPixels& pixels, int x, int y, COLORREF clrFill)
{
    if (x < 0 || y < 0 || x >= pixels.cx || y >= pixels.cy)
        return;
    const DWORD dwTarget = pixels.Row(y)[x] & 0x00FFFFFF;
    const DWORD dwFill = ToPixel(clrFill);
    // Needed for the loop to end: painted pixels are recognised by no longer matching the target,
    // which could never happen if both colours were equal.
    if (dwTarget == dwFill)
        return;
    // An explicit stack instead of recursion, so a large surface can't exhaust the call stack. A
    // pixel may be pushed by several neighbours; the later entries find it already painted and are
    // dropped.
    std::vector<POINT> stack = {{x, y}};
    while (!stack.empty()) {
        const POINT pt = stack.back();
        stack.pop_back();
        if (pt.x < 0 || pt.y < 0 || pt.x >= pixels.cx || pt.y >= pixels.cy)
            continue;
        DWORD& dwPixel = pixels.Row(pt.y)[pt.x];
        // Alpha is left out of the comparison, so pixels of one colour but different opacity
        // belong to the same surface.
        if ((dwPixel & 0x00FFFFFF) != dwTarget)
            continue;
        dwPixel = dwFill;
        stack.push_back({pt.x + 1, pt.y});
        stack.push_back({pt.x - 1, pt.y});
        stack.push_back({pt.x, pt.y + 1});
        stack.push_back({pt.x, pt.y - 1});
    }
}

} // namespace

CXTPImageEditorPicture::CXTPImageEditorPicture()
{
    CXTPResourceManager* pResources = DAVGetResourceManager();
    m_hCursorLine = pResources->LoadCursor(XTP_IDC_IMAGEEDITOR_LINE_CURSOR);
    m_hCursorFill = pResources->LoadCursor(XTP_IDC_IMAGEEDITOR_FILL_CURSOR);
    m_hCursorPencil = pResources->LoadCursor(XTP_IDC_IMAGEEDITOR_PENCIL_CURSOR);
    m_hCursorPick = pResources->LoadCursor(XTP_IDC_IMAGEEDITOR_PICK_CURSOR);
}

CXTPImageEditorPicture::~CXTPImageEditorPicture()
{
    delete m_pCurrentImage;
    delete m_pSnapshot;
    // The lists may hold null entries, which stand for an empty picture; deleting null does
    // nothing.
    DeleteList(m_lstUndo);
    DeleteList(m_lstRedo);
    if (m_hMemDC != nullptr)
        ::DeleteDC(m_hMemDC);
}

void CXTPImageEditorPicture::DeleteList(CList<CAlphaBitmap*, CAlphaBitmap*>& list)
{
    while (!list.IsEmpty())
        delete list.RemoveHead();
}

// Created on first use and shared by all drawing into images. Users select a bitmap only for a
// scope, so the DC is free again for the next one.
HDC CXTPImageEditorPicture::GetMemDC()
{
    if (m_hMemDC == nullptr)
        m_hMemDC = ::CreateCompatibleDC(nullptr);
    return m_hMemDC;
}

BOOL CXTPImageEditorPicture::Attach(CXTPImageEditorDlg* pDialog, UINT nID)
{
    if (!SubclassDlgItem(nID, pDialog))
        return FALSE;
    m_pDialog = pDialog;
    // The cells are computed from this size, so the dialog must know its icon size before it calls
    // Attach.
    m_szImage = pDialog->GetIconSize();
    CRect rc;
    GetWindowRect(&rc);
    // Whole pixels per cell, rounded down: a control 200 wide with a 16-pixel image gives cells of
    // 12, and the window shrinks to 16 * 12 = 192 plus ScaleX(1). The minimum of 1 keeps
    // CellFromPoint from dividing by zero.
    m_szCell = CSize(m_szImage.cx > 0 ? std::max(1, static_cast<int>(rc.Width() / m_szImage.cx)) : 1,
                     m_szImage.cy > 0 ? std::max(1, static_cast<int>(rc.Height() / m_szImage.cy)) : 1);
    CXTPDpiHelper* pDpi = DAVGetDpiHelper();
    SetWindowPos(nullptr, 0, 0, m_szImage.cx * m_szCell.cx + pDpi->ScaleX(1),
                 m_szImage.cy * m_szCell.cy + pDpi->ScaleY(1), SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
    GetMemDC();
    return TRUE;
}

void CXTPImageEditorPicture::SetCurrentImage(CAlphaBitmap* pImage)
{
    // Passing the image already held must not delete it, since the pointer is stored again below.
    if (pImage != m_pCurrentImage)
        delete m_pCurrentImage;
    m_pCurrentImage = pImage;
    RedrawAll();
}

// ---- copies -------------------------------------------------------------------

CXTPImageEditorPicture::CAlphaBitmap* CXTPImageEditorPicture::CopyImage(HBITMAP hSource, BOOL bSourceAlpha,
                                                                        CSize szImage, CPoint ptOffset, COLORREF clrKey,
                                                                        COLORREF clrReplace)
{
    LPBYTE pBits = nullptr;
    HBITMAP hBitmap = CXTPImageManager::Create32BitDIBSection(GetMemDC(), szImage.cx, szImage.cy, &pBits);
    if (hBitmap == nullptr)
        return nullptr;
    DibPixels target;
    GetDibPixels(hBitmap, target);
    // Starting from key pixels makes every part the source doesn't cover transparent.
    std::fill(target.pBits, target.pBits + static_cast<size_t>(target.cx) * target.cy, kKeyPixel);
    if (hSource != nullptr) {
        DibPixels source;
        if (GetDibPixels(hSource, source)) {
            // Copied by hand so that alpha bytes survive exactly.
            for (int y = 0; y < target.cy; y++) {
                // Maps a target row back to its source row. With an offset of 1, target row 0 maps
                // to -1 and keeps the key colour, while row 1 receives source row 0. Columns work
                // the same way.
                const int sy = y - ptOffset.y;
                if (sy < 0 || sy >= source.cy)
                    continue;
                DWORD* pRow = target.Row(y);
                const DWORD* pSourceRow = source.Row(sy);
                for (int x = 0; x < target.cx; x++) {
                    const int sx = x - ptOffset.x;
                    if (sx >= 0 && sx < source.cx)
                        pRow[x] = pSourceRow[sx];
                }
            }
        } else {
            // Bitmaps whose bits can't be read directly, such as device-dependent ones, are drawn
            // by GDI instead.
            CSelectBitmap select(GetMemDC(), hBitmap);
            ::DrawStateW(GetMemDC(), nullptr, nullptr, reinterpret_cast<LPARAM>(hSource), 0, ptOffset.x, ptOffset.y, 0,
                         0, DST_BITMAP);
        }
        // Equal colours mean no replacement. The test also matters for the top byte, because a
        // replaced pixel is written with alpha 0.
        if (clrKey != clrReplace && !bSourceAlpha) {
            const DWORD dwKey = ToPixel(clrKey), dwReplace = ToPixel(clrReplace);
            for (size_t i = 0, n = static_cast<size_t>(target.cx) * target.cy; i < n; i++) {
                if ((target.pBits[i] & 0x00FFFFFF) == dwKey)
                    target.pBits[i] = dwReplace;
            }
        }
    }
    // The bitmap handle now belongs to the new object, and the object to the caller.
    CAlphaBitmap* pImage = new CAlphaBitmap(hSource != nullptr && bSourceAlpha);
    pImage->Attach(hBitmap);
    return pImage;
}

CXTPImageEditorPicture::CAlphaBitmap* CXTPImageEditorPicture::CopyImage(const CAlphaBitmap* pSource, CSize szImage,
                                                                        CPoint ptOffset, COLORREF clrKey,
                                                                        COLORREF clrReplace)
{
    return CopyImage(pSource != nullptr ? static_cast<HBITMAP>(*pSource) : nullptr,
                     pSource != nullptr && pSource->m_bAlpha, szImage, ptOffset, clrKey, clrReplace);
}

CXTPImageEditorPicture::CAlphaBitmap* CXTPImageEditorPicture::CreateFromPremultiplied(HBITMAP hBitmap)
{
    CAlphaBitmap* pImage = CopyImage(hBitmap, TRUE, m_szImage, CPoint(0, 0), kKeyColor, kKeyColor);
    DibPixels pixels;
    if (pImage == nullptr || !GetDibPixels(*pImage, pixels))
        return pImage;
    for (size_t i = 0, n = static_cast<size_t>(pixels.cx) * pixels.cy; i < n; i++) {
        DWORD& dwPixel = pixels.pBits[i];
        const DWORD a = dwPixel >> 24;
        // Must come before the division below, which needs a nonzero alpha. Pixels with alpha 0
        // but some colour stay as they are, including the key pixels CopyImage left around a
        // smaller source.
        if (dwPixel == 0) {
            dwPixel = kKeyPixel;
        } else if (a != 0) {
            DWORD dwOut = a << 24;
            // Undoes the premultiplication for blue, green and red in turn: with alpha 128 a
            // stored 64 becomes 64 * 255 / 128 = 127. The limit of 255 catches channels larger
            // than their alpha, which would otherwise spill into the next byte.
            for (int nShift = 0; nShift <= 16; nShift += 8)
                dwOut |= std::min<DWORD>(255, ((dwPixel >> nShift) & 0xFF) * 255 / a) << nShift;
            dwPixel = dwOut;
        }
    }
    return pImage;
}

// The icon stays the caller's to destroy. The result isn't marked alpha, so its top bytes are
// ignored when it is shown.
CXTPImageEditorPicture::CAlphaBitmap* CXTPImageEditorPicture::CreateFromIcon(HICON hIcon)
{
    if (hIcon == nullptr)
        return nullptr;
    CAlphaBitmap* pImage = CopyImage(nullptr, FALSE, m_szImage, CPoint(0, 0), kKeyColor, kKeyColor);
    if (pImage != nullptr) {
        CSelectBitmap select(GetMemDC(), *pImage);
        ::DrawStateW(GetMemDC(), nullptr, nullptr, reinterpret_cast<LPARAM>(hIcon), 0, 0, 0, 0, 0, DST_ICON);
    }
    return pImage;
}

void CXTPImageEditorPicture::RepairAlpha(CAlphaBitmap* pImage, const CAlphaBitmap* pReference)
{
    DibPixels pixels, reference;
    if (pImage == nullptr || pReference == nullptr || !GetDibPixels(*pImage, pixels) ||
        !GetDibPixels(*pReference, reference) || pixels.cx != reference.cx || pixels.cy != reference.cy)
        return;
    for (int y = 0; y < pixels.cy; y++) {
        DWORD* pRow = pixels.Row(y);
        const DWORD* pReferenceRow = reference.Row(y);
        for (int x = 0; x < pixels.cx; x++) {
            // GDI writes alpha 0, which would make a freshly drawn pixel invisible in an alpha
            // image. Opaque red 0xFFFF0000 redrawn in red becomes 0x00FF0000, differs from the
            // reference and gets its 0xFF back. Key pixels are left out so that erased cells stay
            // transparent.
            if (pRow[x] != pReferenceRow[x] && pRow[x] != kKeyPixel)
                pRow[x] |= 0xFF000000;
        }
    }
}

COLORREF CXTPImageEditorPicture::GetPixelColor(int x, int y) const
{
    DibPixels pixels;
    if (m_pCurrentImage == nullptr || !GetDibPixels(*m_pCurrentImage, pixels) || x < 0 || y < 0 || x >= pixels.cx ||
        y >= pixels.cy)
        return kKeyColor;
    // The alpha byte is dropped, so a half-transparent pixel reports its plain colour.
    return ToColor(pixels.Row(y)[x]);
}

// ---- operations ---------------------------------------------------------------

void CXTPImageEditorPicture::Begin()
{
    delete m_pSnapshot;
    m_pSnapshot = m_pCurrentImage;
    // Copying a null snapshot gives a key-filled image, which lets the tools draw after Clear. The
    // copy keeps the alpha flag.
    m_pCurrentImage = CopyImage(m_pSnapshot, m_szImage, CPoint(0, 0), kKeyColor, kKeyColor);
}

// A failed copy arrives here as null and leaves the current image in place.
void CXTPImageEditorPicture::ReplaceCurrent(CAlphaBitmap* pImage)
{
    if (pImage == nullptr)
        return;
    delete m_pCurrentImage;
    m_pCurrentImage = pImage;
}

void CXTPImageEditorPicture::Commit()
{
    DeleteList(m_lstRedo);
    // The oldest step is at the head. With 16 steps stored, one is dropped before the new one is
    // added, so the count stays at 16.
    if (m_lstUndo.GetCount() > kMaxUndo - 1)
        delete m_lstUndo.RemoveHead();
    m_lstUndo.AddTail(m_pSnapshot);
    // The undo list owns the image now; keeping the pointer would make the next Begin delete it
    // from under the list.
    m_pSnapshot = nullptr;
    RedrawAll();
}

// Takes ownership of pImage, which may be null for an empty picture.
void CXTPImageEditorPicture::CommitReplacing(CAlphaBitmap* pImage)
{
    delete m_pSnapshot;
    m_pSnapshot = m_pCurrentImage;
    m_pCurrentImage = pImage;
    Commit();
}

// Doesn't go through Commit, which would empty the redo list. The newest step is at the tail of
// both lists. A step only moves from one list to the other, so together they never hold more than
// kMaxUndo and no limit is checked here.
void CXTPImageEditorPicture::StepHistory(CList<CAlphaBitmap*, CAlphaBitmap*>& lstFrom,
                                         CList<CAlphaBitmap*, CAlphaBitmap*>& lstTo)
{
    if (lstFrom.IsEmpty())
        return;
    CAlphaBitmap* pImage = lstFrom.RemoveTail();
    lstTo.AddTail(m_pCurrentImage);
    m_pCurrentImage = pImage;
    RedrawAll();
}

void CXTPImageEditorPicture::Undo()
{
    StepHistory(m_lstUndo, m_lstRedo);
}

void CXTPImageEditorPicture::Redo()
{
    StepHistory(m_lstRedo, m_lstUndo);
}

void CXTPImageEditorPicture::Clear()
{
    // No image at all rather than a blank one: Draw shows null as bare check pattern, and Undo
    // brings the old image back.
    CommitReplacing(nullptr);
}

void CXTPImageEditorPicture::Move(int dx, int dy)
{
    // Pixels pushed over an edge are lost from the new image, and the cells they leave become
    // transparent. Positive values move right and down.
    CAlphaBitmap* pMoved = CopyImage(m_pCurrentImage, m_szImage, CPoint(dx, dy), kKeyColor, kKeyColor);
    if (pMoved == nullptr)
        return;
    CommitReplacing(pMoved);
}

void CXTPImageEditorPicture::Copy()
{
    if (!::OpenClipboard(m_hWnd))
        return;
    // Also makes this window the clipboard owner, so it has to precede SetClipboardData.
    if (!::EmptyClipboard()) {
        ::CloseClipboard();
        return;
    }
    // Other programs don't know the key colour, so it is swapped for the button face. CopyImage
    // skips the swap for an alpha image, whose pixels go out unchanged.
    CAlphaBitmap* pCopy = CopyImage(m_pCurrentImage, m_szImage, CPoint(0, 0), kKeyColor, ::GetSysColor(COLOR_BTNFACE));
    if (pCopy != nullptr) {
        const BOOL bAlpha = pCopy->m_bAlpha;
        // Detached so that deleting the wrapper doesn't destroy the handle. On success the
        // clipboard owns the bitmap; on failure it is still ours and is deleted.
        HBITMAP hBitmap = static_cast<HBITMAP>(pCopy->Detach());
        delete pCopy;
        if (::SetClipboardData(CF_BITMAP, hBitmap) == nullptr)
            ::DeleteObject(hBitmap);
        if (bAlpha) {
            // The block's content is never written; Paste looks only for the presence of the
            // format.
            if (HGLOBAL hMarker = ::GlobalAlloc(GMEM_MOVEABLE, 1)) {
                if (::SetClipboardData(::RegisterClipboardFormatW(L"Alpha Bitmap Image"), hMarker) == nullptr)
                    ::GlobalFree(hMarker);
            }
        }
    }
    ::CloseClipboard();
}

void CXTPImageEditorPicture::Paste()
{
    COleDataObject data;
    if (!data.AttachClipboard() || !data.IsDataAvailable(CF_BITMAP))
        return;
    FORMATETC format = {CF_BITMAP, nullptr, DVASPECT_CONTENT, -1, TYMED_GDI};
    STGMEDIUM medium = {};
    if (!data.GetData(CF_BITMAP, &medium, &format))
        return;
    if (medium.tymed != TYMED_GDI || medium.hBitmap == nullptr) {
        ::ReleaseStgMedium(&medium);
        return;
    }
    BOOL bAlpha = FALSE;
    data.BeginEnumFormats();
    FORMATETC offered = {};
    while (!bAlpha && data.GetNextFormat(&offered)) {
        // The enumeration hands over this memory, and the caller has to free it.
        if (offered.ptd != nullptr)
            ::CoTaskMemFree(offered.ptd);
        WCHAR szName[256] = {};
        // Predefined formats such as CF_BITMAP have no registered name and give 0, so only
        // registered ones are examined. The search is case-sensitive and wants at least one
        // character before "DIB32".
        if (::GetClipboardFormatNameW(offered.cfFormat, szName, 255) > 0) {
            const WCHAR* pFound = wcsstr(szName, L"DIB32");
            bAlpha = pFound != nullptr && pFound > szName;
        }
    }
    if (!bAlpha)
        bAlpha = data.IsDataAvailable(static_cast<CLIPFORMAT>(::RegisterClipboardFormatW(L"Alpha Bitmap Image")));
    // The reverse of the swap in Copy: button-face pixels become transparent, including any that
    // were meant as that colour. The pixels are copied, so the medium can be released at once,
    // whether or not the copy succeeded.
    CAlphaBitmap* pPasted =
        CopyImage(medium.hBitmap, bAlpha, m_szImage, CPoint(0, 0), ::GetSysColor(COLOR_BTNFACE), kKeyColor);
    ::ReleaseStgMedium(&medium);
    if (pPasted == nullptr)
        return;
    CommitReplacing(pPasted);
}

void CXTPImageEditorPicture::ImportFromFile()
{
    const CString strFilter = DAVGetResourceManager()->LoadString(XTP_IDS_IMAGEEDITOR_FILTER);
    CFileDialog dialog(TRUE, nullptr, nullptr, OFN_HIDEREADONLY | OFN_EXPLORER, strFilter, nullptr);
    if (dialog.DoModal() != IDOK)
        return;
    ImportFile(dialog.GetPathName());
}

void CXTPImageEditorPicture::ImportFile(LPCTSTR lpszFileName)
{
    CString strExtension = ::PathFindExtensionW(lpszFileName);
    // Removes the dot, so that ".ICO" ends up as "ico" and the comparisons below ignore case.
    if (!strExtension.IsEmpty())
        strExtension = strExtension.Mid(1);
    strExtension.MakeLower();

    CAlphaBitmap* pImage = nullptr;
    if (strExtension == L"ico") {
        if (HBITMAP hBitmap = CXTPImageManagerIcon::LoadAlphaIcon(lpszFileName, m_szImage.cx)) {
            pImage = CopyImage(hBitmap, TRUE, m_szImage, CPoint(0, 0), kKeyColor, kKeyColor);
            ::DeleteObject(hBitmap);
        } else if (HICON hIcon =
                       static_cast<HICON>(::LoadImageW(nullptr, lpszFileName, IMAGE_ICON, m_szImage.cx, m_szImage.cy,
                                                       LR_LOADFROMFILE | LR_CREATEDIBSECTION))) {
            pImage = CreateFromIcon(hIcon);
            ::DestroyIcon(hIcon);
        }
    } else if (strExtension == L"bmp" || strExtension == L"png") {
        BOOL bAlpha = FALSE;
        if (HBITMAP hBitmap = CXTPImageManagerIcon::LoadBitmapFromFile(lpszFileName, &bAlpha)) {
            // Copied pixel for pixel from the top left without scaling: a 32 x 32 file in a 16 x
            // 16 image keeps its upper left quarter, and a smaller file is surrounded by
            // transparent pixels.
            pImage = CopyImage(hBitmap, bAlpha, m_szImage, CPoint(0, 0), kKeyColor, kKeyColor);
            ::DeleteObject(hBitmap);
        }
    } else {
        IPicture* pPicture = nullptr;
        if (SUCCEEDED(::OleLoadPicturePath(const_cast<LPOLESTR>(lpszFileName), nullptr, 0, 0, IID_IPicture,
                                           reinterpret_cast<void**>(&pPicture))) &&
            pPicture != nullptr) {
            pImage = CopyImage(nullptr, FALSE, m_szImage, CPoint(0, 0), kKeyColor, kKeyColor);
            OLE_XSIZE_HIMETRIC cxHimetric = 0;
            OLE_YSIZE_HIMETRIC cyHimetric = 0;
            pPicture->get_Width(&cxHimetric);
            pPicture->get_Height(&cyHimetric);
            if (pImage != nullptr) {
                CSelectBitmap select(GetMemDC(), *pImage);
                // The source is measured in HIMETRIC units with the y axis pointing up, hence the
                // start at cyHimetric and the negative height. Unlike the bitmap path, this
                // stretches the whole picture to the image size.
                pPicture->Render(GetMemDC(), 0, 0, m_szImage.cx, m_szImage.cy, 0, cyHimetric, cxHimetric, -cyHimetric,
                                 nullptr);
            }
            pPicture->Release();
        }
    }
    if (pImage == nullptr)
        return;
    CommitReplacing(pImage);
}

// ---- mouse ----------------------------------------------------------------------

CPoint CXTPImageEditorPicture::CellFromPoint(CPoint point) const
{
    // With cells of 12, x = 30 falls in cell 2. During a drag the point may lie outside the
    // window, so the result can be negative or beyond the image, and users have to check it before
    // indexing.
    return CPoint(point.x / m_szCell.cx, point.y / m_szCell.cy);
}

void CXTPImageEditorPicture::OnLButtonDown(UINT /*nFlags*/, CPoint point)
{
    if (m_pDialog == nullptr)
        return;
    const CPoint ptCell = CellFromPoint(point);
    switch (m_pDialog->GetTool()) {
    case CXTPImageEditorDlg::toolFill: {
        Begin();
        DibPixels pixels;
        if (m_pCurrentImage != nullptr && GetDibPixels(*m_pCurrentImage, pixels))
            FillSurface(pixels, ptCell.x, ptCell.y, m_pDialog->GetSelectedColor());
        // Has to run before Commit, which gives the snapshot away.
        if (m_pSnapshot != nullptr && m_pSnapshot->m_bAlpha)
            RepairAlpha(m_pCurrentImage, m_pSnapshot);
        Commit();
        break;
    }
    case CXTPImageEditorDlg::toolPickColor:
        m_pDialog->OnColorPicked(GetPixelColor(ptCell.x, ptCell.y));
        break;
    default: {
        Begin();
        const COLORREF clrSelected = m_pDialog->GetSelectedColor();
        // Pressing on a cell that already has the selected colour erases instead: the entire drag
        // then draws in the key colour. The choice is made once, at the press.
        m_clrDraw = GetPixelColor(ptCell.x, ptCell.y) == clrSelected ? kKeyColor : clrSelected;
        m_ptTracking = point;
        m_bTracking = TRUE;
        // With the capture, moves and the release arrive even outside the window, and its loss is
        // the signal that ends the drag.
        SetCapture();
        TrackTo(point);
        break;
    }
    }
}

void CXTPImageEditorPicture::TrackTo(CPoint point)
{
    const CPoint ptCell = CellFromPoint(point);
    const int nTool = m_pDialog != nullptr ? m_pDialog->GetTool() : CXTPImageEditorDlg::toolPencil;
    if (nTool == CXTPImageEditorDlg::toolPencil) {
        // The pencil builds on the current image, so the cells touched so far stay painted. The
        // snapshot isn't changed, which makes the complete stroke a single undo step.
        CAlphaBitmap* pImage = CopyImage(m_pCurrentImage, m_szImage, CPoint(0, 0), kKeyColor, kKeyColor);
        if (pImage == nullptr)
            return;
        DibPixels pixels;
        if (GetDibPixels(*pImage, pixels) && ptCell.x >= 0 && ptCell.y >= 0 && ptCell.x < pixels.cx &&
            ptCell.y < pixels.cy)
            pixels.Row(ptCell.y)[ptCell.x] = ToPixel(m_clrDraw);
        if (m_pCurrentImage != nullptr && m_pCurrentImage->m_bAlpha)
            RepairAlpha(pImage, m_pCurrentImage);
        ReplaceCurrent(pImage);
    } else {
        // Shapes restart from the snapshot on each move, so the outline of the previous mouse
        // position disappears.
        CAlphaBitmap* pImage = CopyImage(m_pSnapshot, m_szImage, CPoint(0, 0), kKeyColor, kKeyColor);
        if (pImage == nullptr)
            return;
        const CPoint ptStart = CellFromPoint(m_ptTracking);
        // Sorted corners let the user drag in any direction. GDI leaves out the right and bottom
        // edge, so a box from cell 2 to cell 5 covers columns 2 to 4; LineTo leaves out its end
        // point in the same way.
        const CRect rcBox(std::min(ptStart.x, ptCell.x), std::min(ptStart.y, ptCell.y), std::max(ptStart.x, ptCell.x),
                          std::max(ptStart.y, ptCell.y));
        {
            HDC hDC = GetMemDC();
            // The inner scope ends before RepairAlpha, so the drawing is flushed by the time the
            // pixels are compared.
            CSelectBitmap select(hDC, *pImage);
            HPEN hPen = ::CreatePen(PS_SOLID, 1, m_clrDraw);
            // An ellipse is filled with the key colour, making its inside transparent; a rectangle
            // gets the null brush and keeps what it surrounds.
            HBRUSH hBrush = nTool == CXTPImageEditorDlg::toolEllipse ? ::CreateSolidBrush(kKeyColor) : nullptr;
            HGDIOBJ hOldPen = ::SelectObject(hDC, hPen);
            HGDIOBJ hOldBrush = ::SelectObject(hDC, hBrush != nullptr ? hBrush : ::GetStockObject(NULL_BRUSH));
            if (nTool == CXTPImageEditorDlg::toolRectangle) {
                ::Rectangle(hDC, rcBox.left, rcBox.top, rcBox.right, rcBox.bottom);
            } else if (nTool == CXTPImageEditorDlg::toolEllipse) {
                ::Ellipse(hDC, rcBox.left, rcBox.top, rcBox.right, rcBox.bottom);
            } else {
                ::MoveToEx(hDC, ptStart.x, ptStart.y, nullptr);
                ::LineTo(hDC, ptCell.x, ptCell.y);
            }
            ::SelectObject(hDC, hOldBrush);
            ::SelectObject(hDC, hOldPen);
            ::DeleteObject(hPen);
            if (hBrush != nullptr)
                ::DeleteObject(hBrush);
        }
        if (m_pCurrentImage != nullptr && m_pCurrentImage->m_bAlpha)
            RepairAlpha(pImage, m_pSnapshot);
        ReplaceCurrent(pImage);
    }
    RedrawAll();
}

void CXTPImageEditorPicture::OnMouseMove(UINT /*nFlags*/, CPoint point)
{
    if (m_bTracking)
        TrackTo(point);
}

void CXTPImageEditorPicture::OnLButtonUp(UINT /*nFlags*/, CPoint /*point*/)
{
    // Releasing the capture ends the drag and commits it (OnCaptureChanged).
    if (m_bTracking && ::GetCapture() == m_hWnd)
        ::ReleaseCapture();
    // Must follow ReleaseCapture, which calls OnCaptureChanged before it returns: with the flag
    // already cleared, that handler would return early and the drag would never be committed.
    m_bTracking = FALSE;
}

void CXTPImageEditorPicture::OnCaptureChanged(CWnd* /*pWnd*/)
{
    if (!m_bTracking)
        return;
    // Also reached when another window takes the capture, in which case the drawing so far is
    // committed. Clearing the flag first keeps the same drag from being committed twice.
    m_bTracking = FALSE;
    Commit();
}

BOOL CXTPImageEditorPicture::OnSetCursor(CWnd* /*pWnd*/, UINT /*nHitTest*/, UINT /*message*/)
{
    const int nTool = m_pDialog != nullptr ? m_pDialog->GetTool() : CXTPImageEditorDlg::toolPencil;
    HCURSOR hCursor = nTool == CXTPImageEditorDlg::toolFill        ? m_hCursorFill
                      : nTool == CXTPImageEditorDlg::toolPencil    ? m_hCursorPencil
                      : nTool == CXTPImageEditorDlg::toolPickColor ? m_hCursorPick
                                                                   : m_hCursorLine;
    ::SetCursor(hCursor);
    // TRUE stops further processing, which could otherwise set a different cursor.
    return TRUE;
}

// ---- painting -------------------------------------------------------------------

void CXTPImageEditorPicture::RedrawAll()
{
    if (m_hWnd != nullptr)
        Invalidate(FALSE);
    if (m_pDialog != nullptr)
        m_pDialog->RedrawPreview();
}

BOOL CXTPImageEditorPicture::OnEraseBkgnd(CDC* /*pDC*/)
{
    // Draw covers the whole client area, so erasing first would only cause flicker.
    return TRUE;
}

void CXTPImageEditorPicture::OnPaint()
{
    CPaintDC dc(this);
    Draw(dc.m_hDC);
}

// Paints into the DC supplied by the sender, using the same code as OnPaint.
LRESULT CXTPImageEditorPicture::OnPrintClient(WPARAM wParam, LPARAM /*lParam*/)
{
    Draw(reinterpret_cast<HDC>(wParam));
    return 0;
}

void CXTPImageEditorPicture::Draw(HDC hDC)
{
    CRect rcClient;
    GetClientRect(&rcClient);
    const int cx = rcClient.Width(), cy = rcClient.Height();
    if (cx <= 0 || cy <= 0)
        return;
    // The whole picture is composed in a section of its own, then copied.
    LPBYTE pBits = nullptr;
    HBITMAP hBuffer = CXTPImageManager::Create32BitDIBSection(hDC, cx, cy, &pBits);
    if (hBuffer == nullptr)
        return;
    DibPixels buffer, image;
    GetDibPixels(hBuffer, buffer);
    const bool bImage = m_pCurrentImage != nullptr && GetDibPixels(*m_pCurrentImage, image);
    const bool bAlpha = bImage && m_pCurrentImage->m_bAlpha;
    for (int j = 0; j < cy; j++) {
        DWORD* pRow = buffer.Row(j);
        // Nearest image row for a window row: with 16 image rows in a client height of 193, row
        // 100 shows image row 100 * 16 / 193 = 8.
        const DWORD* pImageRow = bImage ? image.Row(std::min(image.cy - 1, j * image.cy / cy)) : nullptr;
        for (int i = 0; i < cx; i++) {
            // Squares of 4 pixels. The + 3 puts index 0 in a group of its own and 1 to 4 in the
            // next, so the first full square begins just inside the frame.
            const DWORD dwCheck = (((i + 3) / 4 + (j + 3) / 4) & 1) ? ToPixel(kCheckColor) : 0x00FFFFFF;
            const DWORD dwPixel = bImage ? pImageRow[std::min(image.cx - 1, i * image.cx / cx)] : kKeyPixel;
            if (bAlpha) {
                const int a = static_cast<int>(dwPixel >> 24);
                DWORD dwOut = 0;
                for (int nShift = 0; nShift <= 16; nShift += 8) {
                    const int b = static_cast<int>((dwCheck >> nShift) & 0xFF);
                    const int c = static_cast<int>((dwPixel >> nShift) & 0xFF);
                    // Mixes the pixel over the check pattern: alpha 0 gives b, 255 gives c. With b
                    // = 255, c = 55 and a = 51 the result is 255 - 51 * 200 / 255 = 215.
                    dwOut |= static_cast<DWORD>(b - a * (b - c) / 255) << nShift;
                }
                pRow[i] = dwOut;
            } else {
                // Without the alpha flag the top byte means nothing, so it is masked off before
                // the comparison with the key.
                pRow[i] = (dwPixel & 0x00FFFFFF) == kKeyPixel ? dwCheck : (dwPixel & 0x00FFFFFF);
            }
        }
    }
    // Drawn last, because the loops above fill the border pixels too.
    for (int i = 0; i < cx; i++)
        buffer.Row(0)[i] = buffer.Row(cy - 1)[i] = 0;
    for (int j = 0; j < cy; j++)
        buffer.Row(j)[0] = buffer.Row(j)[cx - 1] = 0;
    HDC hBufferDC = ::CreateCompatibleDC(hDC);
    // The old bitmap is put back after the copy, since a bitmap still selected into a DC can't be
    // deleted.
    HGDIOBJ hOld = ::SelectObject(hBufferDC, hBuffer);
    ::BitBlt(hDC, 0, 0, cx, cy, hBufferDC, 0, 0, SRCCOPY);
    ::SelectObject(hBufferDC, hOld);
    ::DeleteDC(hBufferDC);
    ::DeleteObject(hBuffer);
}
