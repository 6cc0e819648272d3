/*
 * Runs a character picker that paints its grid and preview straight onto the dialog, at the
 * rectangles of two placeholder controls. A click turns the mouse position into a code, stores the
 * code and its text, and invalidates the window so that OnPaint shows the choice. ImportFont fills
 * m_font, which both painters and the insertion use, and keeps the font file loaded until another
 * import or the destructor releases it. Whether m_view is set decides which buttons appear and
 * whether Insert does anything, so it has to be set before the dialog starts.
 */
#include "geometry/CFontMap.h"

#include <cwchar>

#include "core/CSettings.h"
#include "core/CUserPrompt.h"
#include "geometry/CCanvasTarget.h"
#include "resources/Resource.h"

namespace {

// 23 x 10 cells give 230 places for the 224 codes 32 to 255, so the last six cells of the bottom
// row stay empty.
const int kColumns = 23;
const int kRows = 10;
const int kFirstCode = 32;
const COLORREF kChosenCell = RGB(255, 128, 128);
const COLORREF kGridLine = RGB(192, 192, 192);

// The dialog's font with another height, upright and of normal weight.
LOGFONTW FontAtHeight(const LOGFONTW& font, int height)
{
    // A positive lfHeight asks for the height of the whole character cell, so the glyphs fit the
    // square they are drawn in.
    LOGFONTW result = font;
    result.lfHeight = height;
    result.lfItalic = 0;
    result.lfWeight = FW_NORMAL;
    return result;
}

} // namespace

// The three zoom buttons share one handler because DDX_Radio turns the group into a single index,
// 0 to 2, in m_zoom.
BEGIN_MESSAGE_MAP(CFontMap, CDialog)
    ON_WM_PAINT()
    ON_WM_LBUTTONDOWN()
    ON_BN_CLICKED(IDC_CHARMAP_ZOOM_1X, OnZoom)
    ON_BN_CLICKED(IDC_CHARMAP_ZOOM_2X, OnZoom)
    ON_BN_CLICKED(IDC_CHARMAP_ZOOM_4X, OnZoom)
    ON_BN_CLICKED(IDC_CHARMAP_MULTIPLE, OnMultiple)
    ON_BN_CLICKED(IDC_CHARMAP_INSERT, OnInsert)
END_MESSAGE_MAP()

CFontMap::CFontMap(CWnd* pParent)
    : CDialog(IDD, pParent), m_zoom(0), m_multiple(0), m_view(nullptr), m_font{}, m_chosenCode(0), m_cellSize(26)
{}

CFontMap::~CFontMap()
{
    // Balances the one AddFontResourceW call still outstanding; m_fontPath is empty unless an
    // import succeeded.
    if (!m_fontPath.IsEmpty())
        ::RemoveFontResourceW(m_fontPath);
}

CString CFontMap::CharacterOf(int code)
{
    const char byte = static_cast<char>(code);
    // The conversion follows the system's ANSI code page, so codes above 127 can give different
    // characters on different machines.
    wchar_t character = 0;
    if (::MultiByteToWideChar(CP_ACP, 0, &byte, 1, &character, 1) != 1)
        return CString();
    return CString(character);
}

BOOL CFontMap::ImportFont(LPCTSTR path)
{
    // ReadNameTable writes straight into the members, even when it fails later, so they are copied
    // first and put back on failure. Loading the font is the last condition tested, which means a
    // failed import has nothing to unload.
    CString names[8];
    for (int i = 0; i < 8; ++i)
        names[i] = m_names[i];
    const CString platform = m_platformText;
    const CString encoding = m_encodingText;
    const CString language = m_languageText;
    // A file that is no font leaves the dialog as it was.
    if (!ReadNameTable(path) || m_names[1].IsEmpty() || ::AddFontResourceW(path) == 0) {
        for (int i = 0; i < 8; ++i)
            m_names[i] = names[i];
        m_platformText = platform;
        m_encodingText = encoding;
        m_languageText = language;
        CUserPrompt::Ask(CString(L"This file is not a font that can be loaded:\n") + path);
        return FALSE;
    }
    // The previous file is released only once the new one is loaded. Windows counts loads per
    // file, so importing the same file twice still leaves it loaded once.
    if (!m_fontPath.IsEmpty())
        ::RemoveFontResourceW(m_fontPath);
    m_fontPath = path;
    // Clearing the record also supplies the terminating zero, which wcsncpy leaves out when the
    // name has 31 characters or more.
    m_font = LOGFONTW{};
    m_font.lfHeight = 10;
    m_font.lfWeight = FW_NORMAL;
    m_font.lfCharSet = DEFAULT_CHARSET;
    // A longer family name does not fit: the face is cut to what the font record holds.
    wcsncpy(m_font.lfFaceName, m_names[1], LF_FACESIZE - 1);
    m_infoText = L"Face name :" + m_names[1] + L"\r\nFull Name :" + m_names[4] + L"\r\nLanguage :" + m_languageText +
                 L"\r\nVersion :" + m_names[5] + L"\r\nPlatform :" + m_platformText + L"\r\n" + m_encodingText +
                 L"\r\n(c) :" + m_names[0] + L"\r\n(tm) :" + m_names[7];
    return TRUE;
}

void CFontMap::DoDataExchange(CDataExchange* pDX)
{
    CDialog::DoDataExchange(pDX);
    DDX_Control(pDX, IDC_CHARMAP_INFO, m_info);
    DDX_Control(pDX, IDC_CHARMAP_INSERT, m_insertButton);
    DDX_Control(pDX, IDC_CHARMAP_PREVIEW, m_preview);
    DDX_Control(pDX, IDC_CHARMAP_GRID, m_grid);
    DDX_Radio(pDX, IDC_CHARMAP_ZOOM_1X, m_zoom);
    DDX_Text(pDX, IDC_CHARMAP_INFO, m_infoText);
    DDX_Check(pDX, IDC_CHARMAP_MULTIPLE, m_multiple);
}

BOOL CFontMap::OnInitDialog()
{
    m_cellSize = 26;
    // The base call runs DoDataExchange, which attaches the control members; m_insertButton and
    // m_info have no window before it.
    CDialog::OnInitDialog();
    if (m_view != nullptr) {
        m_insertButton.ShowWindow(SW_SHOW);
        GetDlgItem(IDOK)->ShowWindow(SW_HIDE);
        SetDlgItemText(IDCANCEL, L"Close");
    }
    if (!m_names[4].IsEmpty())
        SetWindowText(m_names[4]);
    if (m_view != nullptr) {
        m_info.ShowWindow(SW_SHOW);
        LOGFONTW font = {};
        font.lfHeight = -9;
        font.lfWeight = FW_NORMAL;
        wcscpy(font.lfFaceName, L"Arial");
        // The font is a member because SetFont hands the control only the handle: a local font
        // would be destroyed while the control still draws with it.
        m_infoFont.CreateFontIndirect(&font);
        m_info.SetFont(&m_infoFont);
        m_multiple = CSettings::GetInt(L"GSettings", L"InsGlMulti", 0);
        LabelInsertButton();
        // A second transfer is needed because the stored m_multiple was read after the base class
        // had filled the controls.
        UpdateData(FALSE);
    }
    return TRUE;
}

void CFontMap::LabelInsertButton()
{
    // The doubled ampersand shows as a single one; alone it would mark a keyboard shortcut.
    m_insertButton.SetWindowText(m_multiple ? L"Insert" : L"Insert && Close");
}

CRect CFontMap::AreaRect(CWnd& area) const
{
    CRect rect;
    area.GetWindowRect(&rect);
    ScreenToClient(&rect);
    return rect;
}

void CFontMap::DrawGrid(CDC* pDC, const CRect& area)
{
    const int saved = pDC->SaveDC();
    // The clip is set before the origin moves, because area is still in dialog coordinates here.
    // After the move, drawing counts from the grid's own corner.
    pDC->IntersectClipRect(&area);
    pDC->SetViewportOrg(area.left, area.top);
    const int cell = m_cellSize;
    pDC->FillSolidRect(0, 0, area.Width(), area.Height(), RGB(255, 255, 255));
    pDC->SetBkMode(TRANSPARENT);
    pDC->SetTextColor(RGB(0, 0, 0));
    pDC->SetTextAlign(TA_CENTER | TA_TOP);
    CFont font;
    const LOGFONTW logFont = FontAtHeight(m_font, cell);
    font.CreateFontIndirect(&logFont);
    CFont* oldFont = pDC->SelectObject(&font);
    for (int j = 0; j < kRows; ++j) {
        for (int k = 0; k < kColumns; ++k) {
            const int code = kFirstCode + j * kColumns + k;
            if (code > 255)
                continue;
            const int b = 1 + k * cell;
            if (code == m_chosenCode)
                pDC->FillSolidRect(b, cell * j + 1, cell - 2, cell - 2, kChosenCell);
            pDC->TextOut(b + cell / 2 - 1, cell * j, CharacterOf(code));
        }
    }
    // The font is taken out of the device context before its local object is destroyed at the end
    // of the method; the pen below is handled likewise.
    pDC->SelectObject(oldFont);
    CPen pen(PS_SOLID, 1, kGridLine);
    CPen* oldPen = pDC->SelectObject(&pen);
    for (int j = 0; j < kRows; ++j) {
        pDC->MoveTo(0, j * cell);
        pDC->LineTo(area.Width(), j * cell);
    }
    for (int k = 0; k < kColumns; ++k) {
        pDC->MoveTo(k * cell, 0);
        pDC->LineTo(k * cell, area.Height());
    }
    pDC->SelectObject(oldPen);
    pDC->RestoreDC(saved);
}

void CFontMap::DrawPreview(CDC* pDC, const CRect& area)
{
    // 0 means nothing has been chosen yet; real choices start at 32.
    if (m_chosenCode == 0)
        return;
    pDC->FillSolidRect(&area, RGB(255, 255, 255));
    CFont font;
    // Zoom index 0, 1 or 2 gives a height of 80, 160 or 240.
    const LOGFONTW logFont = FontAtHeight(m_font, 80 * m_zoom + 80);
    font.CreateFontIndirect(&logFont);
    CFont* oldFont = pDC->SelectObject(&font);
    const int oldMode = pDC->SetBkMode(TRANSPARENT);
    const COLORREF oldColor = pDC->SetTextColor(RGB(0, 0, 0));
    CRect rect(area);
    pDC->DrawText(CharacterOf(m_chosenCode), &rect, DT_CENTER | DT_VCENTER | DT_SINGLELINE | DT_NOPREFIX);
    pDC->SetTextColor(oldColor);
    pDC->SetBkMode(oldMode);
    pDC->SelectObject(oldFont);
}

void CFontMap::OnPaint()
{
    CPaintDC dc(this);
    DrawGrid(&dc, AreaRect(m_grid));
    DrawPreview(&dc, AreaRect(m_preview));
}

void CFontMap::OnLButtonDown(UINT nFlags, CPoint point)
{
    const CRect grid = AreaRect(m_grid);
    // With 26-pixel cells, a click 60 right and 30 below the corner gives column 2, row 1: 2 + 23
    // + 32 = 57, the digit 9. Division rounds toward zero, so a click just left of or above the
    // grid would also count as column or row 0; the position tests below reject it.
    const int code = (point.x - grid.left) / m_cellSize + ((point.y - grid.top) / m_cellSize) * kColumns + kFirstCode;
    // Only the grid's own codes: a click above or beside it is no character.
    if (code >= kFirstCode && code <= 255 && point.x >= grid.left && point.y >= grid.top) {
        m_chosenCode = static_cast<BYTE>(code);
        m_chosenText = CharacterOf(code);
        Invalidate();
    }
    CDialog::OnLButtonDown(nFlags, point);
}

void CFontMap::OnZoom()
{
    UpdateData(TRUE);
    Invalidate();
}

void CFontMap::OnMultiple()
{
    // The check box has to be read first, since both the label and the saved setting use
    // m_multiple.
    UpdateData(TRUE);
    LabelInsertButton();
    CSettings::WriteInt(L"GSettings", L"InsGlMulti", m_multiple);
}

void CFontMap::OnInsert()
{
    if (m_view == nullptr)
        return;
    if (m_chosenText.IsEmpty()) {
        CUserPrompt::Ask(L"Please select Glyph from the table first!");
        return;
    }
    m_view->InsertGlyph(m_font, m_chosenText);
    // With multiple insertion on, the dialog stays open for the next glyph.
    if (!m_multiple)
        OnOK();
}
