/*
 * Draws an owner-drawn button with a picture and a caption, and follows the mouse for a hover
 * look. Loading a bitmap fills m_images with up to three pictures (normal, grey, disabled), and
 * ImageIndexFor picks one from the button's state. DrawItem leads the painting: it refreshes the
 * font, lets Layout place picture and caption, and then draws face, picture, caption and focus
 * mark. TrackMouse keeps the hover flag with the help of the mouse capture, and OnCaptureChanged
 * has it checked again when the capture is lost. The window text carries both caption and tooltip,
 * so setting the text also updates the tip.
 */
#include "controls/COXBitmapButton.h"

#include <algorithm>
#include <cstring>
#include <vector>

#include "platform/classlib/AfxResources.h"
#include "platform/classlib/CDC.h"

// Width and height of the small ellipse that marks the focus in transparent mode.
SIZE COXBitmapButton::s_focusEllipse = {6, 5};

namespace {

// Where the parts of a packed device-independent bitmap lie, after checking
// that they fit its data.
struct DibParts
{
    BITMAPINFOHEADER header;
    DWORD tableOffset; // colour table (after any bit-field masks)
    int colours; // colour table entries
    DWORD bitsOffset;
};

// Returns false unless header, colour table and pixels fit into cbData, so callers can index the
// data by the offsets in parts. On false, parts may be half filled.
bool ParseDib(const BYTE* pData, DWORD cbData, DibParts& parts)
{
    if (pData == nullptr || cbData < sizeof(BITMAPINFOHEADER))
        return false;
    BITMAPINFOHEADER& h = parts.header;
    std::memcpy(&h, pData, sizeof(h));
    if (h.biSize < sizeof(BITMAPINFOHEADER) || h.biSize > cbData || h.biPlanes != 1)
        return false;
    // A negative height means that the rows run from top to bottom. The limits also keep the later
    // size arithmetic small.
    if (h.biWidth <= 0 || h.biWidth > 32767 || h.biHeight == 0 || h.biHeight > 32767 || h.biHeight < -32767)
        return false;
    const int bits = h.biBitCount;
    if (bits != 1 && bits != 4 && bits != 8 && bits != 16 && bits != 24 && bits != 32)
        return false;
    // A plain 40-byte header with BI_BITFIELDS is followed by three DWORD masks before the colour
    // table; longer headers hold the masks themselves.
    const DWORD masks = (h.biCompression == BI_BITFIELDS && h.biSize == sizeof(BITMAPINFOHEADER)) ? 12 : 0;
    DWORD colours = h.biClrUsed;
    // A zero biClrUsed stands for the full table: 2, 16 or 256 entries. Deeper bitmaps may still
    // carry an optional table, which is counted in as well.
    if (bits <= 8 && colours == 0)
        colours = 1u << bits;
    if (colours > 256 || (bits <= 8 && colours > (1u << bits)))
        return false;
    parts.tableOffset = h.biSize + masks;
    parts.colours = static_cast<int>(colours);
    parts.bitsOffset = parts.tableOffset + colours * sizeof(RGBQUAD);
    unsigned long long needed = h.biSizeImage;
    if (h.biCompression == BI_RGB || h.biCompression == BI_BITFIELDS) {
        // Rows are padded to four bytes: 10 pixels of 24 bits are 240 bits, so (240 + 31) / 32 = 8
        // words or 32 bytes. Compressed data has no fixed row length, so there biSizeImage counts.
        const unsigned long long stride = ((static_cast<unsigned long long>(h.biWidth) * bits + 31) / 32) * 4;
        needed = stride * static_cast<unsigned long long>(h.biHeight < 0 ? -h.biHeight : h.biHeight);
    }
    // The first test must come first, or the unsigned subtraction would wrap around.
    return parts.bitsOffset <= cbData && needed <= cbData - parts.bitsOffset;
}

// The screen's device context makes the bitmap match the display, and the palette is selected
// during the conversion so that colours map to it. The caller has to delete the bitmap, which is
// null when the conversion failed.
HBITMAP MakeDeviceBitmap(const std::vector<BYTE>& dib, const DibParts& parts, HPALETTE hPalette)
{
    HDC hScreen = ::GetDC(nullptr);
    HPALETTE hOld = nullptr;
    if (hPalette != nullptr) {
        hOld = ::SelectPalette(hScreen, hPalette, FALSE);
        ::RealizePalette(hScreen);
    }
    const auto* pInfo = reinterpret_cast<const BITMAPINFO*>(dib.data());
    HBITMAP hBitmap =
        ::CreateDIBitmap(hScreen, &parts.header, CBM_INIT, dib.data() + parts.bitsOffset, pInfo, DIB_RGB_COLORS);
    if (hOld != nullptr)
        ::SelectPalette(hScreen, hOld, FALSE);
    ::ReleaseDC(nullptr, hScreen);
    return hBitmap;
}

// The weights add up to 255, so white stays 255. The result is cut to four levels: pure red gives
// 77 and becomes 128, pure blue gives 25 and becomes 0, and a grey of 192 stays 192.
BYTE GreyLevel(const RGBQUAD& q)
{
    const int l = (77 * q.rgbRed + 153 * q.rgbGreen + 25 * q.rgbBlue) / 255;
    return static_cast<BYTE>(l < 64 ? 0 : l < 160 ? 128 : l < 224 ? 192 : 255);
}

} // namespace

BEGIN_MESSAGE_MAP(COXBitmapButton, CButton)
    ON_WM_MOUSEMOVE()
    ON_WM_LBUTTONDOWN()
    ON_WM_LBUTTONUP()
    ON_WM_CAPTURECHANGED()
    ON_MESSAGE(WM_RECHECK_HOVER, OnRecheckHover)
    ON_WM_SETCURSOR()
    ON_MESSAGE(WM_SETTEXT, OnSetTextMessage)
    ON_WM_SIZE()
    ON_WM_MOVE()
    ON_WM_ERASEBKGND()
    ON_WM_SYSCOLORCHANGE()
    ON_WM_KEYDOWN()
    ON_WM_KEYUP()
    ON_WM_CHAR()
END_MESSAGE_MAP()

COXBitmapButton::COXBitmapButton() : m_clrBackground(::GetSysColor(COLOR_BTNFACE)) {}

// The animation is a window of its own, which has to be closed and destroyed.
COXBitmapButton::~COXBitmapButton()
{
    CloseAnimation();
}

// Text parts.

CString COXBitmapButton::GetCaption() const
{
    // The caption is the window text up to the first line break: "Save" from "Save\nWrites the
    // file".
    CString text;
    if (m_hWnd != nullptr)
        GetWindowText(text);
    const int nBreak = text.Find(L'\n');
    return nBreak < 0 ? text : text.Left(nBreak);
}

CString COXBitmapButton::GetTipText() const
{
    // What follows the first line break is the tip, further breaks included. Without a break it is
    // empty, which UpdateTool takes as no tool.
    CString text;
    if (m_hWnd != nullptr)
        GetWindowText(text);
    const int nBreak = text.Find(L'\n');
    return nBreak < 0 ? CString() : text.Mid(nBreak + 1);
}

// Pictures.

BOOL COXBitmapButton::LoadBitmap(UINT nIDResource, BOOL bResize, COLORREF clrMask)
{
    LPCTSTR lpszName = MAKEINTRESOURCEW(nIDResource);
    HINSTANCE hInst = AfxFindResourceHandle(lpszName, RT_BITMAP);
    HRSRC hResource = ::FindResourceW(hInst, lpszName, RT_BITMAP);
    if (hResource == nullptr)
        return FALSE;
    HGLOBAL hData = ::LoadResource(hInst, hResource);
    const void* pData = hData != nullptr ? ::LockResource(hData) : nullptr;
    if (pData == nullptr)
        return FALSE;
    // A bitmap resource is stored without a file header and so already has the packed form
    // expected here. Resource memory needs no release.
    return LoadBitmapFromDib(pData, ::SizeofResource(hInst, hResource), bResize, clrMask);
}

// Builds the image list: 0 is the normal picture, 1 the grey one, 2 the disabled one. Data that
// does not parse leaves the old pictures in place; a failure later on leaves none, since they are
// dropped right after the check.
BOOL COXBitmapButton::LoadBitmapFromDib(const void* pDib, DWORD cbDib, BOOL bResize, COLORREF clrMask)
{
    DibParts parts;
    if (!ParseDib(static_cast<const BYTE*>(pDib), cbDib, parts))
        return FALSE;
    m_images.DeleteImageList();
    m_palette.DeleteObject();
    const auto* pBytes = static_cast<const BYTE*>(pDib);
    std::vector<BYTE> normal(pBytes, pBytes + cbDib);
    auto* pTable = reinterpret_cast<RGBQUAD*>(normal.data() + parts.tableOffset);
    const bool bPaletted = parts.header.biBitCount <= 8;
    if (bPaletted) {
        // LOGPALETTE already contains one entry, so the block has room for one more than needed.
        std::vector<BYTE> block(sizeof(LOGPALETTE) + parts.colours * sizeof(PALETTEENTRY));
        auto* pLog = reinterpret_cast<LOGPALETTE*>(block.data());
        // 0x300 is the version number Windows demands in a logical palette.
        pLog->palVersion = 0x300;
        pLog->palNumEntries = static_cast<WORD>(parts.colours);
        for (int i = 0; i < parts.colours; ++i)
            pLog->palPalEntry[i] = {pTable[i].rgbRed, pTable[i].rgbGreen, pTable[i].rgbBlue, 0};
        m_palette.CreatePalette(pLog);
    }
    HPALETTE hPalette = static_cast<HPALETTE>(m_palette.m_hObject);
    HBITMAP hNormal = MakeDeviceBitmap(normal, parts, hPalette);

    std::vector<BYTE> grey = normal;
    // Turning the picture grey means rewriting the colour table; the pixels stay as they are.
    // Bitmaps of more than 8 bits are not indexed through a table, so their second picture equals
    // the first.
    if (bPaletted) {
        auto* pGrey = reinterpret_cast<RGBQUAD*>(grey.data() + parts.tableOffset);
        for (int i = 0; i < parts.colours; ++i) {
            const RGBQUAD q = pGrey[i];
            // The mask colour is kept, or the masked add below would no longer find the
            // transparent pixels.
            if (clrMask != CLR_NONE && RGB(q.rgbRed, q.rgbGreen, q.rgbBlue) == clrMask)
                continue;
            const BYTE g = GreyLevel(q);
            pGrey[i] = {g, g, g, 0};
        }
    }
    HBITMAP hGrey = MakeDeviceBitmap(grey, parts, hPalette);

    const int w = parts.header.biWidth;
    const int h = parts.header.biHeight < 0 ? -parts.header.biHeight : parts.header.biHeight;
    const bool bMasked = clrMask != CLR_NONE;
    BOOL bDone =
        hNormal != nullptr && hGrey != nullptr && m_images.Create(w, h, ILC_COLORDDB | (bMasked ? ILC_MASK : 0), 3, 1);
    // The order fixes the indices 0 and 1 that ImageIndexFor relies on. After a failure the
    // remaining add is skipped.
    for (HBITMAP hBitmap : {hNormal, hGrey}) {
        if (bDone)
            bDone = (bMasked ? ::ImageList_AddMasked(m_images.m_hImageList, hBitmap, clrMask)
                             : ::ImageList_Add(m_images.m_hImageList, hBitmap, nullptr)) >= 0;
    }
    // The image list holds its own copies, so both bitmaps are deleted whether or not the adds
    // worked.
    for (HBITMAP hBitmap : {hNormal, hGrey}) {
        if (hBitmap != nullptr)
            ::DeleteObject(hBitmap);
    }
    if (!bDone) {
        m_images.DeleteImageList();
        return FALSE;
    }

    // The disabled picture: the first one embossed over the background.
    HICON hIcon = ::ImageList_GetIcon(m_images.m_hImageList, 0, ILD_NORMAL);
    // If making the disabled picture fails, the load still succeeds with two pictures, and
    // ImageIndexFor then falls back to picture 0.
    ICONINFO info = {};
    if (hIcon != nullptr && ::GetIconInfo(hIcon, &info)) {
        HDC hScreen = ::GetDC(nullptr);
        HDC hMem = ::CreateCompatibleDC(hScreen);
        HBITMAP hEmbossed = ::CreateCompatibleBitmap(hScreen, w, h);
        HGDIOBJ hOld = ::SelectObject(hMem, hEmbossed);
        // The background colour of the moment is painted into the picture and stays there until
        // the next load.
        HBRUSH hBack = ::CreateSolidBrush(m_clrBackground);
        RECT rc = {0, 0, w, h};
        ::FillRect(hMem, &rc, hBack);
        ::DeleteObject(hBack);
        ::DrawStateW(hMem, nullptr, nullptr, reinterpret_cast<LPARAM>(hIcon), 0, 0, 0, w, h, DST_ICON | DSS_DISABLED);
        ::SelectObject(hMem, hOld);
        ::DeleteDC(hMem);
        ::ReleaseDC(nullptr, hScreen);
        // Reuses the mask of the normal picture, so the same pixels stay transparent. The -1 below
        // appends the icon, which makes it picture 2.
        ICONINFO disabled = {TRUE, 0, 0, info.hbmMask, hEmbossed};
        HICON hDisabled = ::CreateIconIndirect(&disabled);
        if (hDisabled != nullptr) {
            ::ImageList_ReplaceIcon(m_images.m_hImageList, -1, hDisabled);
            ::DestroyIcon(hDisabled);
        }
        ::DeleteObject(hEmbossed);
        // GetIconInfo hands out new copies of the mask and colour bitmaps, which belong to this
        // code and must be deleted.
        if (info.hbmMask != nullptr)
            ::DeleteObject(info.hbmMask);
        if (info.hbmColor != nullptr)
            ::DeleteObject(info.hbmColor);
    }
    if (hIcon != nullptr)
        ::DestroyIcon(hIcon);

    // A still picture takes the place of a running animation. This must come before SizeToContent,
    // because ImageSize prefers the animation's size while there is one.
    CloseAnimation();
    if (bResize && m_hWnd != nullptr)
        SizeToContent();
    else if (m_hWnd != nullptr)
        Invalidate();
    return TRUE;
}

void COXBitmapButton::CloseAnimation()
{
    // Opening a null clip makes the control let go of its current one before the window is
    // destroyed. Without an animation only the playing flag is cleared, so repeated calls do no
    // harm.
    if (m_hAnimation != nullptr) {
        ::SendMessageW(m_hAnimation, ACM_OPENW, 0, 0);
        ::DestroyWindow(m_hAnimation);
        m_hAnimation = nullptr;
    }
    m_bAnimationPlaying = 0;
}

// Tooltip and options.

void COXBitmapButton::UpdateTool()
{
    // Brings the tool in line with the window text: an empty tip removes an existing tool, other
    // text updates or adds it. With tooltips switched off there is no tooltip window and nothing
    // to do; SetToolTip calls this again when it switches them on.
    if (m_tooltip.m_hWnd == nullptr)
        return;
    const CString tip = GetTipText();
    TOOLINFO info;
    const BOOL bExists = m_tooltip.GetToolInfo(&info, this);
    if (tip.IsEmpty()) {
        if (bExists)
            m_tooltip.DelTool(this);
    } else if (bExists) {
        m_tooltip.UpdateTipText(tip, this);
    } else {
        m_tooltip.AddTool(this, tip);
    }
}

BOOL COXBitmapButton::SetToolTip(BOOL bOn)
{
    // Switching off destroys the tooltip window, but the tip stays in the window text and comes
    // back when it is switched on again.
    if (!bOn) {
        if (m_tooltip.m_hWnd != nullptr)
            m_tooltip.DestroyWindow();
        return TRUE;
    }
    if (m_tooltip.m_hWnd == nullptr) {
        if (!m_tooltip.Create(this))
            return FALSE;
        m_tooltip.Activate(TRUE);
    }
    UpdateTool();
    return TRUE;
}

void COXBitmapButton::SetToolTipText(LPCTSTR lpszText)
{
    CString tip;
    // A pointer with an empty high part is a string resource id. Null would pass that test too, so
    // it is ruled out first and leaves the tip empty.
    if (lpszText != nullptr && IS_INTRESOURCE(lpszText))
        tip = AfxLoadString(static_cast<UINT>(reinterpret_cast<UINT_PTR>(lpszText)));
    else if (lpszText != nullptr)
        tip = lpszText;
    const CString caption = GetCaption();
    // The tip is stored behind the caption in the window text. The WM_SETTEXT this causes reaches
    // OnSetTextMessage, which updates the tool, so no direct call is needed here. An empty tip
    // drops the line break as well.
    SetWindowText(tip.IsEmpty() ? caption : caption + L"\n" + tip);
}

BOOL COXBitmapButton::SetTrackLook(BOOL bTrackLook)
{
    // Refused for other button types, as the hover look is painted by DrawItem, which is called
    // for BS_OWNERDRAW only.
    if ((GetStyle() & BS_TYPEMASK) != BS_OWNERDRAW)
        return FALSE;
    // Both sides are reduced to true or false, since a BOOL may hold nonzero values other than 1.
    // Repainting happens only on a real change.
    if ((m_bTrackLook != 0) != (bTrackLook != FALSE)) {
        m_bTrackLook = bTrackLook ? 1 : 0;
        Invalidate();
    }
    return TRUE;
}

// Layout.

CSize COXBitmapButton::ImageSize() const
{
    // An animation counts with its window size plus one pixel each way; otherwise the image list
    // decides, and without one the size is 0 by 0.
    if (m_hAnimation != nullptr) {
        RECT rc;
        ::GetWindowRect(m_hAnimation, &rc);
        return CSize(rc.right - rc.left + 1, rc.bottom - rc.top + 1);
    }
    int cx = 0, cy = 0;
    if (m_images.m_hImageList != nullptr)
        ::ImageList_GetIconSize(m_images.m_hImageList, &cx, &cy);
    return CSize(cx, cy);
}

// Keeps m_font equal to the font set for the control. CaptionSize and DrawText use m_font, so this
// has to run before them.
void COXBitmapButton::UpdateFont()
{
    HFONT hFont = m_hWnd != nullptr ? reinterpret_cast<HFONT>(SendMessage(WM_GETFONT)) : nullptr;
    if (hFont == nullptr)
        return;
    LOGFONTW lf = {};
    ::GetObjectW(hFont, sizeof(lf), &lf);
    // The font is rebuilt only when its description differs byte for byte from the last one, which
    // spares a new font at each painting.
    if (m_font.m_hObject != nullptr && std::memcmp(&lf, &m_lfCaption, sizeof(lf)) == 0)
        return;
    m_lfCaption = lf;
    m_font.DeleteObject();
    m_font.CreateFontIndirect(&lf);
}

CSize COXBitmapButton::CaptionSize(CDC* pDC)
{
    const CString caption = GetCaption();
    // An empty caption counts as no size at all, so that Layout and GetFitSize add no text margin
    // for it.
    if (caption.IsEmpty())
        return CSize(0, 0);
    HGDIOBJ hOld = m_font.m_hObject != nullptr ? ::SelectObject(pDC->m_hDC, m_font.m_hObject) : nullptr;
    CRect rc(0, 0, 0, 0);
    ::DrawTextW(pDC->m_hDC, caption, -1, &rc, DT_CALCRECT | DT_SINGLELINE);
    if (hOld != nullptr)
        ::SelectObject(pDC->m_hDC, hOld);
    return rc.Size();
}

// Places picture and caption as one block, side by side when both BS_VCENTER bits are set,
// otherwise with the picture on top. The margins are amounts for InflateRect, so a negative one
// makes the box larger than its content: with -3, a picture of 16 pixels gets a box of 22, and
// inflating by -3 at the end gives 16 again.
void COXBitmapButton::Layout(CDC* pDC, const CRect& rcButton, CRect& rcImage, CRect& rcText)
{
    const CSize image = ImageSize();
    const CSize imageBox(image.cx - 2 * kImageMargin.cx, image.cy - 2 * kImageMargin.cy);
    const CSize caption = CaptionSize(pDC);
    const CSize captionBox =
        caption.cx > 0 ? CSize(caption.cx - 2 * kTextMargin.cx, caption.cy - 2 * kTextMargin.cy) : CSize(0, 0);
    const DWORD style = GetStyle();
    const bool bSideBySide = (style & BS_VCENTER) == BS_VCENTER;
    // Boxes of 22 by 22 and 50 by 17 make 72 by 22 side by side, or 50 by 39 stacked.
    const CSize total = bSideBySide ? CSize(imageBox.cx + captionBox.cx, std::max(imageBox.cy, captionBox.cy))
                                    : CSize(std::max(imageBox.cx, captionBox.cx), imageBox.cy + captionBox.cy);
    // Centred unless exactly one alignment bit is set. BS_CENTER is BS_LEFT and BS_RIGHT together,
    // so each comparison needs the whole mask; a style with neither bit is centred too. The
    // vertical test below works the same way.
    int x = rcButton.left + (rcButton.Width() - total.cx) / 2;
    if ((style & BS_CENTER) == BS_LEFT)
        x = rcButton.left;
    else if ((style & BS_CENTER) == BS_RIGHT)
        x = rcButton.right - total.cx;
    int y = rcButton.top + (rcButton.Height() - total.cy) / 2;
    if ((style & BS_VCENTER) == BS_TOP)
        y = rcButton.top;
    else if ((style & BS_VCENTER) == BS_BOTTOM)
        y = rcButton.bottom - total.cy;
    CRect rcImageBox, rcTextBox;
    if (bSideBySide) {
        rcImageBox = CRect(CPoint(x, y + (total.cy - imageBox.cy) / 2), imageBox);
        rcTextBox = CRect(CPoint(x + imageBox.cx, y + (total.cy - captionBox.cy) / 2), captionBox);
    } else {
        rcImageBox = CRect(CPoint(x + (total.cx - imageBox.cx) / 2, y), imageBox);
        rcTextBox = CRect(CPoint(x + (total.cx - captionBox.cx) / 2, y + imageBox.cy), captionBox);
    }
    // In a button that is too small the boxes are cut to its area; one lying wholly outside
    // becomes empty.
    rcImageBox.IntersectRect(rcImageBox, rcButton);
    rcTextBox.IntersectRect(rcTextBox, rcButton);
    rcImage = rcImageBox;
    rcImage.InflateRect(kImageMargin.cx, kImageMargin.cy);
    rcText = rcTextBox;
    rcText.InflateRect(kTextMargin.cx, kTextMargin.cy);
}

// Adds up the boxes by the same rules as Layout; a change to margins or arrangement has to be made
// in both. Without a window the size comes from the picture alone.
CSize COXBitmapButton::GetFitSize()
{
    UpdateFont();
    CSize caption(0, 0);
    if (m_hWnd != nullptr) {
        HDC hdc = ::GetDC(m_hWnd);
        CDC dc;
        dc.Attach(hdc);
        caption = CaptionSize(&dc);
        // Detached first, because the wrapper's destructor would otherwise delete a device context
        // that has to be released.
        dc.Detach();
        ::ReleaseDC(m_hWnd, hdc);
    }
    const CSize image = ImageSize();
    const CSize imageBox(image.cx - 2 * kImageMargin.cx, image.cy - 2 * kImageMargin.cy);
    const CSize captionBox =
        caption.cx > 0 ? CSize(caption.cx - 2 * kTextMargin.cx, caption.cy - 2 * kTextMargin.cy) : CSize(0, 0);
    if (m_hWnd != nullptr && (GetStyle() & BS_VCENTER) == BS_VCENTER)
        return CSize(imageBox.cx + captionBox.cx, std::max(imageBox.cy, captionBox.cy));
    return CSize(std::max(imageBox.cx, captionBox.cx), imageBox.cy + captionBox.cy);
}

BOOL COXBitmapButton::SizeToContent()
{
    if (m_hWnd == nullptr)
        return FALSE;
    const CSize size = GetFitSize();
    // The old rectangle is read before the resize, so that the parent can repaint the area a
    // shrinking button uncovers.
    CRect rcOld;
    GetWindowRect(&rcOld);
    SetWindowPos(nullptr, 0, 0, size.cx, size.cy, SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
    HWND hParent = ::GetParent(m_hWnd);
    if (hParent != nullptr) {
        ::MapWindowPoints(nullptr, hParent, reinterpret_cast<LPPOINT>(&rcOld), 2);
        ::InvalidateRect(hParent, &rcOld, TRUE);
    }
    return TRUE;
}

// Drawing.

UINT COXBitmapButton::EffectiveState(UINT nItemState) const
{
    // With m_bPseudoDisabled set, m_bPseudoEnabled decides instead of the window. The button can
    // then look disabled while the window stays enabled and goes on receiving mouse and keyboard
    // messages. The incoming disabled bit is dropped in both cases.
    const BOOL bEnabled = m_bPseudoDisabled ? m_bPseudoEnabled : (m_hWnd != nullptr && IsWindowEnabled());
    nItemState &= ~static_cast<UINT>(ODS_DISABLED);
    if (!bEnabled)
        nItemState |= ODS_DISABLED;
    return nItemState;
}

// The disabled picture comes first, except in transparent mode. The grey one is for the hover look
// at rest, neither hovered nor pressed.
int COXBitmapButton::ImageIndexFor(UINT nState) const
{
    const bool bPressed = m_bPressed || (nState & ODS_SELECTED);
    int nIndex = 0;
    if ((nState & ODS_DISABLED) && !m_bTransparent)
        nIndex = 2;
    else if (m_bTrackLook && !m_bMouseOver && !bPressed)
        nIndex = 1;
    const int nCount = m_images.m_hImageList != nullptr ? m_images.GetImageCount() : 0;
    // A picture missing from the list is replaced by the normal one: index 2 in a list of two
    // gives 0.
    return nIndex < nCount ? nIndex : 0;
}

// Must be paired with RestorePalette on the same device context, as the previous palette is held
// in a member in between. Without a palette the member stays null and the restore does nothing.
void COXBitmapButton::SelectPalette(CDC* pDC)
{
    m_hOldPalette = nullptr;
    if (m_palette.m_hObject == nullptr)
        return;
    m_hOldPalette = ::SelectPalette(pDC->m_hDC, static_cast<HPALETTE>(m_palette.m_hObject), FALSE);
    ::RealizePalette(pDC->m_hDC);
}

void COXBitmapButton::RestorePalette(CDC* pDC)
{
    if (m_hOldPalette != nullptr)
        ::SelectPalette(pDC->m_hDC, m_hOldPalette, FALSE);
    m_hOldPalette = nullptr;
}

// The looks are tried in a fixed order: transparent, flat, frameless or hover look at rest, and
// last the standard push button. Within the framed ones, pushed wins over disabled.
void COXBitmapButton::DrawButton(CDC* pDC, UINT nState, const CRect& rcButton)
{
    if (m_bTransparent) {
        if (m_background.m_hImageList != nullptr)
            ::ImageList_Draw(m_background.m_hImageList, 0, pDC->m_hDC, 0, 0, ILD_TRANSPARENT);
        return;
    }
    const bool bPushed = (nState & ODS_SELECTED) != 0;
    const bool bDisabled = (nState & ODS_DISABLED) != 0;
    if (m_bFlat) {
        pDC->FillSolidRect(rcButton, m_clrBackground);
        if (bPushed)
            pDC->Draw3dRect(rcButton, RGB(128, 128, 128), RGB(192, 192, 192));
        else if (bDisabled)
            pDC->Draw3dRect(rcButton, RGB(128, 128, 128), RGB(128, 128, 128));
        else
            pDC->Draw3dRect(rcButton, RGB(192, 192, 192), RGB(128, 128, 128));
        return;
    }
    CRect rc = rcButton;
    // In the hover look the frame appears while the mouse is over an enabled button or while it is
    // pushed; otherwise just the background is filled.
    if (m_bFrameless || (m_bTrackLook && (!m_bMouseOver || bDisabled) && !bPushed)) {
        pDC->FillSolidRect(rc, m_clrBackground);
        return;
    }
    UINT nFrame = DFCS_BUTTONPUSH;
    if (bPushed)
        nFrame |= DFCS_PUSHED;
    else if (bDisabled)
        nFrame |= DFCS_INACTIVE;
    ::DrawFrameControl(pDC->m_hDC, &rc, DFC_BUTTON, nFrame);
}

void COXBitmapButton::DrawImage(CDC* pDC, UINT nState, const CRect& rcImage)
{
    // While an animation exists, its own window shows the picture.
    if (m_images.m_hImageList == nullptr || m_hAnimation != nullptr)
        return;
    ::ImageList_Draw(m_images.m_hImageList, ImageIndexFor(nState), pDC->m_hDC, rcImage.left, rcImage.top,
                     ILD_TRANSPARENT);
}

void COXBitmapButton::DrawText(CDC* pDC, UINT nState, const CRect& rcText, const CString& strCaption)
{
    if (strCaption.IsEmpty())
        return;
    HDC hdc = pDC->m_hDC;
    HGDIOBJ hOld = m_font.m_hObject != nullptr ? ::SelectObject(hdc, m_font.m_hObject) : nullptr;
    const int nOldMode = ::SetBkMode(hdc, TRANSPARENT);
    RECT rc = rcText;
    const UINT nFormat = DT_SINGLELINE | DT_CENTER | DT_VCENTER;
    // Disabled text is embossed by the system; if that call fails, plain text in the system's grey
    // is the fallback. Transparent mode keeps the normal text.
    if ((nState & ODS_DISABLED) && !m_bTransparent) {
        if (!::DrawStateW(hdc, nullptr, nullptr, reinterpret_cast<LPARAM>(strCaption.GetString()),
                          static_cast<WPARAM>(strCaption.GetLength()), rc.left, rc.top, rc.right - rc.left,
                          rc.bottom - rc.top, DST_PREFIXTEXT | DSS_DISABLED)) {
            ::SetTextColor(hdc, ::GetSysColor(COLOR_GRAYTEXT));
            ::DrawTextW(hdc, strCaption, -1, &rc, nFormat);
        }
    } else {
        ::SetTextColor(hdc, m_bTrackLook && !m_bMouseOver ? RGB(0, 0, 0) : m_clrText);
        ::DrawTextW(hdc, strCaption, -1, &rc, nFormat);
    }
    ::SetBkMode(hdc, nOldMode);
    if (hOld != nullptr)
        ::SelectObject(hdc, hOld);
}

void COXBitmapButton::DrawFocusRect(CDC* pDC, UINT nState, const CRect& rcButton, const CRect& rcImage)
{
    if (!(nState & ODS_FOCUS) || m_bFlat || m_bFrameless)
        return;
    HDC hdc = pDC->m_hDC;
    if (m_bTransparent) {
        // Transparent buttons get a small ellipse in the middle of the picture. With a size of 6
        // by 5 it spans x - 3 to x + 3 and y - 2 to y + 3, the integer halves putting the odd
        // pixel below.
        const CPoint c = rcImage.CenterPoint();
        HGDIOBJ hOldBrush = ::SelectObject(hdc, ::GetStockObject(NULL_BRUSH));
        HGDIOBJ hOldPen = ::SelectObject(hdc, ::GetStockObject(BLACK_PEN));
        ::Ellipse(hdc, c.x - s_focusEllipse.cx / 2, c.y - s_focusEllipse.cy / 2,
                  c.x - s_focusEllipse.cx / 2 + s_focusEllipse.cx, c.y - s_focusEllipse.cy / 2 + s_focusEllipse.cy);
        ::SelectObject(hdc, hOldPen);
        ::SelectObject(hdc, hOldBrush);
        return;
    }
    CRect rc = rcButton;
    // The inset is an amount for InflateRect, like the margins in Layout. The focus rectangle
    // moves along with the picture and caption when the button is pushed.
    rc.InflateRect(kFocusInset.cx, kFocusInset.cy);
    if (nState & ODS_SELECTED)
        rc.OffsetRect(kPushedOffset.cx, kPushedOffset.cy);
    ::DrawFocusRect(hdc, &rc);
    if (!m_bTrackLook)
        ::FrameRect(hdc, &rcButton, static_cast<HBRUSH>(::GetStockObject(BLACK_BRUSH)));
}

void COXBitmapButton::DrawItem(LPDRAWITEMSTRUCT lpDIS)
{
    CDC* pDC = CDC::FromHandle(lpDIS->hDC);
    // The font must be current before Layout measures the caption with it.
    UpdateFont();
    const UINT nState = EffectiveState(lpDIS->itemState);
    const CRect rcButton(lpDIS->rcItem);
    CRect rcImage, rcText;
    Layout(pDC, rcButton, rcImage, rcText);
    if (nState & ODS_SELECTED) {
        rcImage.OffsetRect(kPushedOffset.cx, kPushedOffset.cy);
        rcText.OffsetRect(kPushedOffset.cx, kPushedOffset.cy);
    }
    SelectPalette(pDC);
    DrawButton(pDC, nState, rcButton);
    DrawImage(pDC, nState, rcImage);
    DrawText(pDC, nState, rcText, GetCaption());
    DrawFocusRect(pDC, nState, rcButton, rcImage);
    // The animation window is a separate child and has to be moved to the picture's place,
    // including the pushed offset.
    if (m_hAnimation != nullptr) {
        ::SetWindowPos(m_hAnimation, nullptr, rcImage.left, rcImage.top, 0, 0,
                       SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
        ::InvalidateRect(m_hAnimation, nullptr, FALSE);
    }
    RestorePalette(pDC);
}

BOOL COXBitmapButton::PreTranslateMessage(MSG* pMsg)
{
    // Quick clicks count twice.
    if (pMsg->message == WM_LBUTTONDBLCLK)
        pMsg->message = WM_LBUTTONDOWN;
    // The tooltip learns of mouse movement only through messages relayed here.
    if (m_tooltip.m_hWnd != nullptr)
        m_tooltip.RelayEvent(pMsg);
    return CButton::PreTranslateMessage(pMsg);
}

// Mouse.

void COXBitmapButton::TrackMouse(CPoint ptScreen)
{
    CRect rc;
    GetWindowRect(&rc);
    const bool bEnabled = !(EffectiveState(0) & ODS_DISABLED);
    if (rc.PtInRect(ptScreen) && bEnabled) {
        // The capture keeps mouse moves coming after the pointer has left the button, which is how
        // leaving is noticed. During a press the capture is left to the button's own handling.
        if (!m_bPressed && ::GetCapture() != m_hWnd)
            SetCapture();
        if (m_bTrackLook && !m_bMouseOver) {
            SetFocus();
            Invalidate();
        }
        m_bMouseOver = 1;
        // Plays the clip once, from frame 0 to the end (0xFFFF). The flag prevents a restart on
        // each move and is cleared when the mouse leaves.
        if (m_hAnimation != nullptr && !m_bAnimationPlaying) {
            ::SendMessageW(m_hAnimation, ACM_PLAY, 1, MAKELPARAM(0, 0xFFFF));
            m_bAnimationPlaying = 1;
        }
        return;
    }
    // The flag is cleared before ReleaseCapture, because that call sends WM_CAPTURECHANGED at
    // once, and OnCaptureChanged would take a set flag for a lost hover and ask for a recheck. The
    // old value is kept for the repaint below.
    const bool bWasOver = m_bMouseOver != 0;
    m_bMouseOver = 0;
    m_bAnimationPlaying = 0;
    if (!m_bPressed && ::GetCapture() == m_hWnd)
        ::ReleaseCapture();
    if (m_bTrackLook && bWasOver)
        Invalidate();
}

void COXBitmapButton::OnMouseMove(UINT nFlags, CPoint point)
{
    // Buttons with neither the hover look nor an animation do not take the capture on a mere move.
    if (m_bTrackLook || m_hAnimation != nullptr) {
        CPoint pt = point;
        ClientToScreen(&pt);
        TrackMouse(pt);
    }
    CButton::OnMouseMove(nFlags, point);
}

void COXBitmapButton::OnLButtonDown(UINT nFlags, CPoint point)
{
    // Set before the base class acts, so that a TrackMouse call during the press leaves the
    // capture alone.
    m_bPressed = 1;
    CButton::OnLButtonDown(nFlags, point);
}

void COXBitmapButton::OnLButtonUp(UINT nFlags, CPoint point)
{
    // Cleared before the base class ends the press, as that gives up the capture and reports the
    // click; a later hover check may then take the capture again.
    m_bPressed = 0;
    CButton::OnLButtonUp(nFlags, point);
}

void COXBitmapButton::OnCaptureChanged(CWnd* pWnd)
{
    CButton::OnCaptureChanged(pWnd);
    // Losing the capture to another window, or to none, ends the hover look. The pointer may still
    // be over the button, so a check is posted; it runs after the capture change is complete.
    if ((pWnd == nullptr || pWnd->m_hWnd != m_hWnd) && m_bMouseOver) {
        m_bMouseOver = 0;
        Invalidate();
        PostMessage(WM_RECHECK_HOVER);
    }
}

LRESULT COXBitmapButton::OnRecheckHover(WPARAM, LPARAM)
{
    if (m_bTrackLook || m_hAnimation != nullptr) {
        // Asks for the cursor's present position, since the mouse may have moved while the message
        // was waiting.
        CPoint pt;
        ::GetCursorPos(&pt);
        TrackMouse(pt);
    }
    return 0;
}

BOOL COXBitmapButton::OnSetCursor(CWnd* pWnd, UINT nHitTest, UINT message)
{
    // A null cursor for the present state leaves the choice to the base class.
    HCURSOR hCursor = (EffectiveState(0) & ODS_DISABLED) ? m_hDisabledCursor : m_hCursor;
    if (hCursor != nullptr) {
        ::SetCursor(hCursor);
        return TRUE;
    }
    return CButton::OnSetCursor(pWnd, nHitTest, message);
}

LRESULT COXBitmapButton::OnSetTextMessage(WPARAM, LPARAM)
{
    // The new text must be stored first, because UpdateTool reads it back from the window.
    const LRESULT lResult = Default();
    UpdateTool();
    return lResult;
}

// Transparent mode: the parent's background behind the button is captured
// once and drawn as the face.

void COXBitmapButton::CaptureBackground()
{
    // Without a parent the cached flag stays clear, so the next erase tries again.
    HWND hParent = ::GetParent(m_hWnd);
    if (hParent == nullptr)
        return;
    CRect rc;
    GetWindowRect(&rc);
    ::MapWindowPoints(nullptr, hParent, reinterpret_cast<LPPOINT>(&rc), 2);
    // The parent paints into a bitmap of the button's size. Its origin is shifted by the button's
    // position, so for a button at (40, 12) the parent's pixel (40, 12) lands at (0, 0).
    HDC hScreen = ::GetDC(nullptr);
    HDC hMem = ::CreateCompatibleDC(hScreen);
    HBITMAP hBitmap = ::CreateCompatibleBitmap(hScreen, rc.Width(), rc.Height());
    HGDIOBJ hOld = ::SelectObject(hMem, hBitmap);
    ::SetViewportOrgEx(hMem, -rc.left, -rc.top, nullptr);
    ::SendMessageW(hParent, WM_ERASEBKGND, reinterpret_cast<WPARAM>(hMem), 0);
    ::SendMessageW(hParent, WM_PRINTCLIENT, reinterpret_cast<WPARAM>(hMem), PRF_CLIENT);
    ::SelectObject(hMem, hOld);
    ::DeleteDC(hMem);
    ::ReleaseDC(nullptr, hScreen);
    // The bitmap is out of the memory device context by now, as the image list needs it
    // unselected. The list copies it, so it can be deleted afterwards.
    m_background.DeleteImageList();
    if (m_background.Create(rc.Width(), rc.Height(), ILC_COLORDDB, 1, 0))
        ::ImageList_Add(m_background.m_hImageList, hBitmap, nullptr);
    ::DeleteObject(hBitmap);
    m_bBackgroundCached = 1;
}

BOOL COXBitmapButton::OnEraseBkgnd(CDC* pDC)
{
    if (!m_bTransparent)
        return CButton::OnEraseBkgnd(pDC);
    // The picture is taken at the first erase after the flag was cleared. Nothing is erased here,
    // as DrawButton paints the captured background as the face.
    if (!m_bBackgroundCached)
        CaptureBackground();
    return TRUE;
}

void COXBitmapButton::OnSize(UINT nType, int cx, int cy)
{
    CButton::OnSize(nType, cx, cy);
    ReshowForBackground();
}

void COXBitmapButton::OnMove(int x, int y)
{
    CButton::OnMove(x, y);
    ReshowForBackground();
}

// A move or a new size puts the button over another part of the parent. Hiding it lets the
// parent's area show, and showing it again leads to an erase that captures afresh, so the flag has
// to be cleared before.
void COXBitmapButton::ReshowForBackground()
{
    if (!m_bTransparent || !IsWindowVisible())
        return;
    m_bBackgroundCached = 0;
    // Hiding a window can cost it the focus, so the focus is noted first and given back. SW_SHOWNA
    // shows the button without activating it.
    const bool bFocused = ::GetFocus() == m_hWnd;
    ShowWindow(SW_HIDE);
    ShowWindow(SW_SHOWNA);
    if (bFocused)
        SetFocus();
}

void COXBitmapButton::OnSysColorChange()
{
    CButton::OnSysColorChange();
    // The face follows the new system colour at the next painting; the disabled picture keeps the
    // colour it was built with.
    m_clrBackground = ::GetSysColor(COLOR_BTNFACE);
}

void COXBitmapButton::OnKeyDown(UINT nChar, UINT nRepCnt, UINT nFlags)
{
    // A button that is disabled by m_bPseudoDisabled still receives keys, so they are held back
    // here; otherwise the space bar could press it. OnKeyUp and OnChar do the same.
    if (!(EffectiveState(0) & ODS_DISABLED))
        CButton::OnKeyDown(nChar, nRepCnt, nFlags);
}

void COXBitmapButton::OnKeyUp(UINT nChar, UINT nRepCnt, UINT nFlags)
{
    if (!(EffectiveState(0) & ODS_DISABLED))
        CButton::OnKeyUp(nChar, nRepCnt, nFlags);
}

void COXBitmapButton::OnChar(UINT nChar, UINT nRepCnt, UINT nFlags)
{
    if (!(EffectiveState(0) & ODS_DISABLED))
        CButton::OnChar(nChar, nRepCnt, nFlags);
}
