#pragma once
#include <windows.h>
#include <commctrl.h>
#include <oaidl.h>

#include "platform/classlib/CArchive.h"
#include "platform/classlib/CArray.h"
#include "platform/classlib/CBitmap.h"
#include "platform/classlib/CMap.h"
#include "platform/classlib/CRect.h"
#include "platform/classlib/CSize.h"
#include "toolkit/foundation/CXTPCmdTarget.h"
#include "toolkit/foundation/CXTPImageManagerIcon.h"
#include "toolkit/foundation/CXTPImageManagerIconImage.h"
#include "toolkit/foundation/CXTPImageManagerIconSet.h"
#include "toolkit/foundation/CXTPImageManagerImageList.h"
#include "toolkit/foundation/CXTPImageManagerResource.h"

class CDC;
class COleDataObject;
class CXTPPropExchange;

// The toolkit's store of command icons: command id -> icon set -> icon per
// width -> eight state pictures. Same-sized pictures go into shared strips
// (one per size) when both the manager and the picture use resources.
//
// Exchange form (DoPropExchange), in the order an archive holds it: an
// enumerator "IconSet" (compact count) of sections, each with "Id"
// (PX_IntNoDefault), "CheckSum" (the string "CXTPImageManagerIcons"; any
// other text raises the archive exception badClass) and an enumerator
// "Icon" (compact count) of sections with "Width" and "Data" (the icon's
// archive form, see CXTPImageManagerIcon). Loading first removes every set.
// The clipboard format "Drovel ToolBar Image" carries one set's exchange
// ("CheckSum" and "Icon") as an archive stream in a global block.
class CXTPImageManager : public CXTPCmdTarget
{
    DECLARE_DYNAMIC(CXTPImageManager)
public:
    enum { xtpImageNormal = 0, xtpImageDisabled, xtpImageHot, xtpImageChecked, xtpImagePressed };
    static constexpr UINT kFirstCustomID = 0x10AAA;
    static constexpr UINT kSkippedID = 0xDEADBEAF;

    CXTPImageManager();
    ~CXTPImageManager() override;

    void Serialize(CArchive& ar) override;

    // Lookup.
    CXTPImageManagerIcon* GetImage(UINT nCommand, int nWidth = 16);
    BOOL Lookup(UINT nCommand, int nWidth = 0);
    CXTPImageManagerIconSet* GetIconSet(UINT nCommand) const;
    CXTPImageManagerImageList* GetImageList(UINT nCommand) const;
    CMap<UINT, UINT, CXTPImageManagerIconSet*, CXTPImageManagerIconSet*>* GetImages() { return &m_mapImages; }
    // Takes an image-list entry (the manager frees it).
    void AddImageList(CXTPImageManagerImageList* pImageList) { m_arrImageList.Add(pImageList); }

    // Storing pictures. szIcon (0, 0) takes the picture's extent.
    BOOL SetIcon(const CXTPImageManagerIconImage& image, UINT nCommand, CSize szIcon = CSize(0, 0),
                 int imageState = xtpImageNormal);
    UINT AddCustomIcon(const CXTPImageManagerIconImage& image);
    CXTPImageManagerResource* GetResource(CSize szIcon);

    // Bulk loaders.
    BOOL SetIcons(UINT nIDResToolBar, int imageState = xtpImageNormal);
    BOOL SetIcons(UINT nIDResToolBar, UINT nIDResBitmap, int imageState = xtpImageNormal);
    BOOL SetIcons(UINT nIDResToolBar, CBitmap& bmpIcons, int imageState = xtpImageNormal);
    BOOL SetIconsFromResource(UINT nIDResBitmap, const UINT* pCommands, int nCount, CSize szIcon,
                              int imageState = xtpImageNormal);
    BOOL SetIcons(LPCTSTR lpszResourceBitmap, const UINT* pCommands, int nCount, CSize szIcon,
                  int imageState = xtpImageNormal);
    BOOL SetIcons(CBitmap& bmpIcons, const UINT* pCommands, int nCount, CSize szIcon, int imageState, BOOL bAlpha);
    BOOL SetIcons(HIMAGELIST hImageList, const UINT* pCommands, int nCount, CSize szIcon,
                  int imageState = xtpImageNormal);
    BOOL SetIcon(LPCTSTR lpszResourceIcon, UINT nCommand, CSize szIcon = CSize(0, 0), int imageState = xtpImageNormal);
    BOOL SetIconFromIconResource(HMODULE hModule, LPCTSTR lpszResourceIcon, UINT nCommand, CSize szIcon,
                                 int imageState = xtpImageNormal);
    BOOL SetIconFromIcoFile(LPCTSTR lpszFileName, UINT nCommand, CSize szIcon, int imageState = xtpImageNormal);
    // The ids of a toolbar resource without its separators (a new[] block
    // the caller deletes) and its button size.
    static BOOL LoadToolbar(UINT nIDResToolBar, UINT*& pItems, int& nCount, CSize& szButton);

    COLORREF SetMaskColor(COLORREF clrMask);
    COLORREF GetMaskColor() const { return m_clrMask; }
    BOOL IsUseResources() const { return m_bUseResources; }
    void SetUseResources(BOOL bUseResources) { m_bUseResources = bUseResources; }
    // 0 never mirror icons, 1 always, 2 on right-to-left device contexts.
    int GetDrawReverted() const { return m_nDrawReverted; }
    void DrawReverted(int nMode) { m_nDrawReverted = nMode; }
    BOOL IsDrawReverted(CDC* pDC) const;
    UINT GetNextCustomID() const { return m_nCustomID; }

    void RemoveAll();
    void RefreshAll();

    // Persistence.
    void DoPropExchange(CXTPPropExchange* pPX);
    void DoPropExchangeIconSet(UINT nCommand, CXTPPropExchange* pPX);
    void SerializeIconSet(UINT nCommand, CArchive& ar);
    // Onto the open clipboard; opening and emptying it is the caller's. The
    // command bars carry the same block under a format of their own.
    void CopyToClipboard(UINT nCommand, CLIPFORMAT cfFormat = GetClipboardFormat());
    // The new command id of the pasted set, or 0.
    UINT PasteFromClipboard(COleDataObject* pData, CLIPFORMAT cfFormat = GetClipboardFormat());
    static CLIPFORMAT GetClipboardFormat();

    static CXTPImageManager* FromDispatch(LPDISPATCH pDisp);

    // Blending primitives and bitmap helpers.
    static BOOL AlphaBlend(HDC hdcDest, const CRect& rcDest, HDC hdcSrc, const CRect& rcSrc);
    // The per-pixel blend of AlphaBlend without the system's entry.
    static BOOL AlphaBlendSoftware(HDC hdcDest, const CRect& rcDest, HDC hdcSrc, const CRect& rcSrc);
    static BOOL TransparentBlt(HDC hdcDest, const CRect& rcDest, HDC hdcSrc, const CRect& rcSrc, UINT clrTransparent);
    // The masked copy of TransparentBlt without the system's entry.
    static BOOL TransparentBltSoftware(HDC hdcDest, const CRect& rcDest, HDC hdcSrc, const CRect& rcSrc,
                                       UINT clrTransparent);
    static BOOL DrawAlphaBitmap(CDC* pDC, HBITMAP hBitmap, CPoint ptDest, CSize szDest, CPoint ptSrc = CPoint(0, 0),
                                CSize szSrc = CSize(0, 0));
    // A negative width mirrors.
    static void DrawIconComposited(CDC* pDC, CPoint pt, CSize szIcon, HICON hIcon);
    static HICON ScaleIcon(HICON hIcon, CSize szIcon, int nWidth);
    static CSize GetIconSize(HICON hIcon);
    static BOOL IsAlphaIcon(HICON hIcon);
    static BOOL IsAlphaIconsSupported();
    static COLORREF LightenColor(COLORREF clr, double dFactor);
    static HBITMAP Create32BitDIBSection(HDC hDC, int cx, int cy, LPBYTE* ppBits = nullptr);
    static HBITMAP CopyAlphaBitmap(HBITMAP hBitmap, LPBYTE* ppBits = nullptr);
    // A 52-byte block with the 40-byte header and the pixels, each the
    // caller's to free (free()); FALSE with nothing allocated unless 32 bits.
    static BOOL GetBitmapBits(HDC hDC, HBITMAP hBitmap, PBITMAPINFO& pBitmapInfo, LPVOID& pBits, UINT& nSize);
    // A premultiplied copy of a 32-bit bitmap; *pbAlpha becomes 1 as soon as
    // a pixel has alpha (callers start it at -1).
    static HBITMAP PreMultiplyBitmap(HBITMAP hBitmap, int* pbAlpha = nullptr, LPBYTE* ppBits = nullptr);

private:
    BOOL SplitBitmap(HBITMAP hbmSource, int nCount, HBITMAP* pDest) const;

    BOOL m_bUseResources = TRUE;
    COLORREF m_clrMask = static_cast<COLORREF>(-1);
    CMap<UINT, UINT, CXTPImageManagerIconSet*, CXTPImageManagerIconSet*> m_mapImages;
    CArray<CXTPImageManagerImageList*, CXTPImageManagerImageList*> m_arrImageList;
    CMap<DWORD, DWORD, CXTPImageManagerResource*, CXTPImageManagerResource*> m_mapResources;
    UINT m_nCustomID = kFirstCustomID;
    int m_nDrawReverted = 2;
    // Set when an icon's data could not be read while loading a set.
    BOOL m_bIconDataFailed = FALSE;
};

// The process's image manager, made on first use.
CXTPImageManager* DAVGetImageManager();
