#pragma once
#include <windows.h>

#include "platform/classlib/CArchive.h"
#include "platform/classlib/CPoint.h"
#include "platform/classlib/CSize.h"
#include "toolkit/foundation/CXTPCmdTarget.h"
#include "toolkit/foundation/CXTPImageManagerIconImage.h"

class CDC;
class CXTPImageManagerIconSet;
class CXTPImageManagerImageList;

// One command icon at one width: eight pictures, one per state. Normal,
// hot, checked, pressed and disabled come from callers; faded, shadow and
// the generated disabled picture are made from them on demand and dropped
// whenever a picture they derive from changes.
//
// Archive form (Serialize), little-endian: height (int32), schema (int32,
// written as 42), then the image records of the normal, disabled and hot
// pictures, of the checked picture when schema > 7 and of the pressed
// picture when schema > 16. An image record is two DIB records, colour then
// mask: an alpha picture is its premultiplied 32-bit bitmap and an absent
// mask; an icon is its colour and mask bitmaps; an empty picture is two
// absent records. A DIB record is a header length (uint32; 0 = absent, and
// nothing follows), that many bytes of BITMAPINFOHEADER and colour table
// (16 entries at 4 bits, 256 at 8 bits, else 3), a pixel length (uint32) and
// the pixels. Records whose lengths do not fit the stream or the header
// raise the archive exception before anything larger than the stream's own
// bytes is allocated.
class CXTPImageManagerIcon : public CXTPCmdTarget
{
    DECLARE_DYNAMIC(CXTPImageManagerIcon)
public:
    // Picture slots, in their declared order.
    enum {
        xtpImageNormal,
        xtpImageFaded,
        xtpImageShadow,
        xtpImageHot,
        xtpImageChecked,
        xtpImagePressed,
        xtpImageDisabled,
        xtpImageDisabledAuto,
        xtpImageCount
    };
    static constexpr int kSchema = 42;

    CXTPImageManagerIcon(UINT nID, int nWidth, int nHeight, CXTPImageManagerIconSet* pIconSet = nullptr,
                         CXTPImageManagerImageList* pImageList = nullptr);
    ~CXTPImageManagerIcon() override;

    void Serialize(CArchive& ar) override;

    // State 1 disabled, 2 hot, 3 checked, 4 pressed, anything else normal.
    CXTPImageManagerIconImage& GetIcon(int nState = 0);
    CXTPImageManagerIconImage& GetHotIcon();
    CXTPImageManagerIconImage& GetCheckedIcon();
    CXTPImageManagerIconImage& GetPressedIcon();
    CXTPImageManagerIconImage& GetDisabledIcon(BOOL bCreate = TRUE);
    CXTPImageManagerIconImage& GetFadedIcon();
    CXTPImageManagerIconImage& GetShadowIcon();
    BOOL HasDisabledIcon() const;
    // The picture of one slot as it is, for readers of the raw state.
    CXTPImageManagerIconImage& GetImage(int nSlot) { return m_image[nSlot]; }

    void SetIcon(const CXTPImageManagerIconImage& image);
    void SetHotIcon(const CXTPImageManagerIconImage& image);
    void SetCheckedIcon(const CXTPImageManagerIconImage& image);
    void SetPressedIcon(const CXTPImageManagerIconImage& image);
    void SetDisabledIcon(const CXTPImageManagerIconImage& image);

    void Clear(BOOL bIncludeNormal = FALSE);
    // Drops the generated pictures.
    void Refresh();

    CSize GetExtent() const { return m_image[xtpImageNormal].GetExtent(); }
    UINT GetID() const { return m_nID; }
    int GetWidth() const { return m_nWidth; }
    int GetHeight() const { return m_nHeight; }
    BOOL IsAlpha() const { return m_image[xtpImageNormal].IsAlpha(); }
    CXTPImageManagerIconSet* GetIconSet() const { return m_pIconSet; }
    CXTPImageManagerImageList* GetImageList() const { return m_pImageList; }
    BOOL IsDrawComposited() const { return m_bDrawComposited; }
    void SetDrawComposited(BOOL bDrawComposited) { m_bDrawComposited = bDrawComposited; }

    // Drawing. A size of 0 takes the icon's width, and its height in proportion.
    void DrawImage(CDC* pDC, CPoint pt, CXTPImageManagerIconImage& image, CSize szIcon = CSize(0, 0),
                   COLORREF clrBK = static_cast<COLORREF>(-1), COLORREF clrFG = static_cast<COLORREF>(-1),
                   UINT uiFlags = 0);
    void Draw(CDC* pDC, CPoint pt, CSize szIcon = CSize(0, 0));
    // Every non-white pixel of the picture in one colour; alpha pictures are not drawn.
    void DrawMono(CDC* pDC, CPoint pt, CXTPImageManagerIconImage& image, CSize szIcon, COLORREF clr);

    // Generated pictures. Both colours -1: grey.
    void CreateDisabledIcon(COLORREF clrDisabledLight = static_cast<COLORREF>(-1),
                            COLORREF clrDisabledDark = static_cast<COLORREF>(-1));
    void CreateFadedIcon();
    void CreateShadowIcon();

    // Loaders of bitmaps and icons. The alpha flag tells a 32-bit picture
    // with meaningful alpha.
    static HBITMAP LoadBitmapFromResource(LPCTSTR lpszResourceName, BOOL* pbAlphaBitmap);
    static HBITMAP LoadBitmapFromResource(HMODULE hModule, LPCTSTR lpszResourceName, BOOL* pbAlphaBitmap);
    static HBITMAP LoadBitmapFromFile(LPCTSTR lpszFileName, BOOL* pbAlphaBitmap);
    static HBITMAP LoadAlphaBitmap(HMODULE hModule, LPCTSTR lpszResourceName);
    static HBITMAP LoadAlphaIcon(LPCTSTR lpszFileName, int nWidth = 0);
    static BOOL IsPngBitmapFile(LPCTSTR lpszFileName);
    static BOOL IsPngBitmapResource(HMODULE hModule, LPCTSTR lpszResourceName);
    static BOOL IsAlphaBitmapFile(LPCTSTR lpszFileName);
    static BOOL IsAlphaBitmapResource(HMODULE hModule, LPCTSTR lpszResourceName);

    // Archive forms of one picture and of one DIB.
    static void SerializeImage(CXTPImageManagerIconImage& image, CArchive& ar, int nSchema);
    // Null for an absent or unusable record.
    static HBITMAP ReadDIB(CArchive& ar, LPBYTE* ppBits = nullptr);
    static void WriteDIB(CArchive& ar, HBITMAP hBitmap);

    // Changes one blue, green, red, alpha pixel of a generated picture.
    using PFNPIXEL = void (*)(BYTE* pPixel, const void* pContext);

private:
    // The size to draw at: a width of 0 is the icon's, a height of 0 keeps its proportions.
    CSize DrawExtent(CSize szIcon) const;
    // A copy of source whose alpha pixels (pfnAlpha) or mask-covered icon
    // pixels (pfnMasked, may be null) are changed, into slot nTarget.
    void ClearImage(int nSlot);
    void CreateGeneratedIcon(int nTarget, const CXTPImageManagerIconImage& source, PFNPIXEL pfnAlpha,
                             PFNPIXEL pfnMasked, const void* pContext);

    BOOL m_bDrawComposited = FALSE;
    UINT m_nID;
    int m_nWidth;
    int m_nHeight;
    CXTPImageManagerIconImage m_image[xtpImageCount];
    CXTPImageManagerIconSet* m_pIconSet;
    CXTPImageManagerImageList* m_pImageList;
};
