/*
 * Loads a small picture of a file and paints it centred on grey, or shows a message. LoadPreview
 * clears the previous result, chooses a loader by the end of the path and requests a repaint. The
 * loaders leave their result in m_picture or m_strMessage, and OnPaint works from these alone,
 * without touching the file. Only image files record a source size; for a project's stored preview
 * it stays zero, which OnPaint takes into account when shrinking.
 */
#include "controls/CImageStatic.h"

#include <algorithm>
#include <vector>

#include "controls/CMemDC2.h"
#include "imaging/CISImageEx.h"
#include "platform/classlib/CArchive.h"
#include "platform/classlib/CArchiveException.h"
#include "platform/classlib/CFile.h"
#include "platform/classlib/CFileException.h"
#include "platform/classlib/CFont.h"
#include "platform/classlib/CPaintDC.h"

namespace {

const COLORREF kBackground = RGB(140, 140, 140);
const COLORREF kMessageColor = RGB(192, 192, 255);
// Three bytes for each pixel of the square preview.
constexpr UINT kPreviewBytes = CImageStatic::kPreviewSize * CImageStatic::kPreviewSize * 3;

} // namespace

BEGIN_MESSAGE_MAP(CImageStatic, CStatic)
    ON_WM_PAINT()
END_MESSAGE_MAP()

void CImageStatic::ClearPreview()
{
    m_picture.MakeEmpty();
    m_nSourceWidth = 0;
    m_nSourceHeight = 0;
}

BOOL CImageStatic::LoadPreview(LPCTSTR lpszPath)
{
    const CString strPath = lpszPath != nullptr ? lpszPath : L"";
    // Just the last three characters count, in either case: "A.VKP" is a project, while "a.jpeg"
    // yields "peg" and goes to the image loader.
    CString strExtension = strPath.Right(3);
    strExtension.MakeLower();
    ClearPreview();
    m_strMessage.Empty();

    BOOL bPicture = FALSE;
    if (strExtension == L"mvd") {
        m_strMessage = L"Mirvane file\nNo Preview.";
    } else if (strExtension == L"vkp") {
        BOOL bEndedEarly = FALSE;
        bPicture = LoadProjectPreview(strPath, bEndedEarly);
        if (bEndedEarly)
            return FALSE;
    } else {
        bPicture = LoadImagePreview(strPath);
    }
    if (GetSafeHwnd() != nullptr)
        Invalidate();
    return bPicture;
}

BOOL CImageStatic::LoadProjectPreview(LPCTSTR lpszPath, BOOL& bEndedEarly)
{
    CFile file;
    // A file that cannot be opened leaves neither picture nor message, so only the background is
    // painted.
    if (!file.Open(lpszPath, CFile::modeRead | CFile::shareDenyNone))
        return FALSE;
    BOOL bPicture = FALSE;
    CArchive ar(&file, CArchive::load, 4096);
    try {
        CString strVersion;
        ar >> strVersion;
        // The header text must begin with the signature, and its eighth character must be 5 for a
        // preview to follow. "VIDIRAR5" passes, "VIDIRAR4" gets the message; the length test comes
        // first so that index 7 exists.
        if (strVersion.Find(L"VIDIRAR") != 0) {
            m_strMessage = L"Not valid file";
        } else if (strVersion.GetLength() < 8 || strVersion[7] != L'5') {
            m_strMessage = L"Skarnel file\nWithout Preview";
        } else {
            int nPreview = 0;
            // The order of reads is the file's layout: the text, the flag, then the raw pixels.
            ar >> nPreview;
            if (nPreview == 0) {
                m_strMessage = L"Skarnel file\nNo Preview saved.";
            } else {
                // A preview cut short keeps the rows it has over the background.
                std::vector<BYTE> pixels(kPreviewBytes);
                for (UINT i = 0; i < kPreviewBytes; i += 3) {
                    pixels[i] = GetRValue(kBackground);
                    pixels[i + 1] = GetGValue(kBackground);
                    pixels[i + 2] = GetBValue(kBackground);
                }
                ar.Read(pixels.data(), kPreviewBytes);
                m_picture.SetFromRGB(pixels.data(), kPreviewSize, kPreviewSize);
                bPicture = TRUE;
            }
        }
    } catch (CArchiveException* e) {
        // The header ends inside the text or the flag: nothing to show.
        e->Delete();
        bEndedEarly = TRUE;
    } catch (CFileException* e) {
        e->Delete();
        bEndedEarly = TRUE;
    }
    // The archive works on the file, so it is detached before the file closes.
    ar.Abort();
    file.Close();
    return bPicture;
}

BOOL CImageStatic::LoadImagePreview(LPCTSTR lpszPath)
{
    CISImageEx image;
    CRect rcClient(0, 0, 0, 0);
    if (GetSafeHwnd() != nullptr)
        GetClientRect(&rcClient);
    // Set before LoadFile, which does the decoding; without a window the size is 0 by 0.
    image.SetDecodeTargetSize(rcClient.Width(), rcClient.Height());
    if (image.LoadFile(lpszPath, CISImageEx::typeUnknown, 0) != 0 || !image.HasPixels()) {
        m_strMessage = L"No preview\nfor this file type";
        return FALSE;
    }
    const CSize size = image.GetSize();
    // Pictures with alpha keep it; the others are handed over as 24-bit pixels, converted first if
    // they are not held that way.
    if (image.HasAlpha() && image.GetRGBABits() != nullptr) {
        m_picture.SetFromRGBA(image.GetRGBABits(), size.cx, size.cy);
    } else {
        // Declared outside the conversion because pBits may point into it until SetFromRGB has
        // finished.
        CISImageEx rgb;
        const BYTE* pBits = image.GetRGBBits();
        if (pBits == nullptr && image.CopyAs24(rgb) == 0)
            pBits = rgb.GetRGBBits();
        if (pBits == nullptr) {
            m_strMessage = L"No preview\nfor this file type";
            return FALSE;
        }
        m_picture.SetFromRGB(pBits, size.cx, size.cy);
    }
    // Recorded only on success, so a failed load leaves the zeros from ClearPreview.
    m_nSourceWidth = size.cx;
    m_nSourceHeight = size.cy;
    return TRUE;
}

void CImageStatic::OnPaint()
{
    CPaintDC dc(this);
    CRect rcClient;
    GetClientRect(&rcClient);
    {
        // This block ends the life of memDC before the message is drawn directly on dc.
        CMemDC2 memDC(&dc, &rcClient);
        memDC.FillSolidRect(&rcClient, kBackground);
        CRect rcArea = rcClient;
        rcArea.DeflateRect(7, 7);
        const int W = rcArea.Width();
        const int H = rcArea.Height();
        // In a window too small for the margins W or H is not positive, and the divisions below
        // are never reached.
        if (!m_picture.IsEmpty() && W > 0 && H > 0) {
            const int w = m_picture.m_nWidth;
            const int h = m_picture.m_nHeight;
            CSize szDraw(w, h);
            if (W < w || H < h) {
                // The tighter direction sets the scale: 400 by 200 in an area of 100 by 100 gives
                // f = 4 and a drawing of 100 by 50. Smaller pictures are not enlarged. With no
                // source size f is 0 and the picture fills the area.
                const double f =
                    std::max(static_cast<double>(m_nSourceWidth) / W, static_cast<double>(m_nSourceHeight) / H);
                szDraw = f > 0 ? CSize(static_cast<int>(w / f), static_cast<int>(h / f)) : CSize(W, H);
            }
            // HALFTONE averages pixels when shrinking and needs the brush origin set again
            // afterwards.
            const int nOldMode = ::SetStretchBltMode(memDC.m_hDC, HALFTONE);
            ::SetBrushOrgEx(memDC.m_hDC, 0, 0, nullptr);
            m_picture.StretchDraw(memDC.m_hDC, rcArea.left + (W - szDraw.cx) / 2, rcArea.top + (H - szDraw.cy) / 2,
                                  szDraw.cx, szDraw.cy, 0, 0, w, h);
            ::SetStretchBltMode(memDC.m_hDC, nOldMode);
        }
    }
    if (m_strMessage.IsEmpty())
        return;
    CFont* pFont = GetFont();
    // Without a font of its own the control uses the one already in the DC.
    HGDIOBJ hOldFont = pFont != nullptr ? ::SelectObject(dc.m_hDC, pFont->GetSafeHandle()) : nullptr;
    dc.SetTextColor(kMessageColor);
    dc.SetBkMode(TRANSPARENT);
    CRect rcText = rcClient;
    rcText.DeflateRect(10, 50);
    // Without DT_SINGLELINE the line breaks in the messages take effect.
    dc.DrawText(m_strMessage, &rcText, DT_CENTER | DT_NOPREFIX);
    if (hOldFont != nullptr)
        ::SelectObject(dc.m_hDC, hOldFont);
}
