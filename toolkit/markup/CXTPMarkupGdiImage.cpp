/*
 * Turns a source string into an image-manager icon. Load drops what is held, picks a loader by
 * prefix, and the loaders end in TakeIcon, which keeps the manager together with its icon.
 * Numbered icons come from a shared manager, while files and resources get a private one holding a
 * single entry under id 0. A loader owns one reference to its manager and hands it to TakeIcon,
 * which stores it on success and releases it on failure.
 */
#include "toolkit/markup/CXTPMarkupGdiImage.h"

#include <cwchar>
#include <cwctype>

#include "platform/classlib/CBitmap.h"
#include "toolkit/foundation/CXTPImageManager.h"
#include "toolkit/foundation/CXTPImageManagerIcon.h"
#include "toolkit/markup/CXTPMarkupContext.h"
#include "toolkit/markup/IXTPMarkupDeviceDependentImageSite.h"

namespace {

BOOL StartsWith(LPCWSTR lpszText, LPCWSTR lpszPrefix)
{
    return std::wcsncmp(lpszText, lpszPrefix, std::wcslen(lpszPrefix)) == 0;
}

// Takes over the bitmap and adds it whole as icon 0; FALSE without a bitmap.
BOOL AddBitmapAsIcon(CXTPImageManager* pManager, HBITMAP hBitmap, BOOL bAlpha)
{
    if (hBitmap == nullptr)
        return FALSE;
    // The local CBitmap owns the handle after Attach, so the bitmap does not outlive this call.
    CBitmap bitmap;
    bitmap.Attach(hBitmap);
    const UINT nCommand = 0;
    return pManager->SetIcons(bitmap, &nCommand, 1, CSize(0, 0), CXTPImageManager::xtpImageNormal, bAlpha);
}

} // namespace

CXTPMarkupGdiImage::CXTPMarkupGdiImage(IXTPMarkupDeviceDependentImageSite* pSite)
    : CXTPMarkupDeviceDependentImage(pSite)
{}

CXTPMarkupGdiImage::~CXTPMarkupGdiImage()
{
    ReleaseIcon();
}

void CXTPMarkupGdiImage::SetIcon(CXTPImageManagerIcon* pIcon)
{
    // The new icon is referenced before the old one is released, so setting the icon already held
    // cannot destroy it in between.
    if (pIcon != nullptr)
        pIcon->InternalAddRef();
    if (m_pIcon != nullptr)
        m_pIcon->InternalRelease();
    m_pIcon = pIcon;
    m_szImage = pIcon != nullptr ? SIZE{pIcon->GetWidth(), pIcon->GetHeight()} : SIZE{0, 0};
}

void CXTPMarkupGdiImage::ReleaseIcon()
{
    SetIcon(nullptr);
    if (m_pImageManager != nullptr)
        m_pImageManager->InternalRelease();
    m_pImageManager = nullptr;
}

BOOL CXTPMarkupGdiImage::TakeIcon(CXTPImageManager* pManager, UINT nCommand, int nWidth)
{
    // Also the point where a failed load shows: the loaders ignore the results of filling the
    // manager, and an empty one yields no icon here.
    CXTPImageManagerIcon* pIcon = pManager->GetImage(nCommand, nWidth);
    if (pIcon == nullptr) {
        pManager->InternalRelease();
        return FALSE;
    }
    m_pImageManager = pManager;
    SetIcon(pIcon);
    return TRUE;
}

BOOL CXTPMarkupGdiImage::LoadManagerIcon(UINT nCommand, int nWidth)
{
    CXTPMarkupContext* pContext = m_pSite != nullptr ? m_pSite->GetMarkupContext() : nullptr;
    CXTPImageManager* pManager = pContext != nullptr ? pContext->GetImageManager() : DAVGetImageManager();
    if (pManager == nullptr)
        return FALSE;
    // The shared manager gets a reference of its own, because TakeIcon uses one up on either path.
    pManager->InternalAddRef();
    return TakeIcon(pManager, nCommand, nWidth);
}

CXTPImageManager* CXTPMarkupGdiImage::CreatePrivateManager() const
{
    auto* pManager = new CXTPImageManager();
    CXTPMarkupContext* pContext = m_pSite != nullptr ? m_pSite->GetMarkupContext() : nullptr;
    if (pContext != nullptr)
        pManager->SetMaskColor(pContext->GetImageTransparentColor());
    return pManager;
}

LPCWSTR CXTPMarkupGdiImage::ResourceName(LPCWSTR lpszName)
{
    if (lpszName[0] != L'#')
        return lpszName[0] != L'\0' ? lpszName : nullptr;
    // wcstoul would accept blanks or a sign, so a digit is required first. "#201" gives 201, while
    // "#-1", "#0" and "#70000" give null.
    if (!std::iswdigit(lpszName[1]))
        return nullptr;
    const unsigned long nId = std::wcstoul(lpszName + 1, nullptr, 10);
    // Resource numbers are 16-bit; 0 names nothing.
    return nId > 0 && nId <= 0xFFFF ? MAKEINTRESOURCEW(nId) : nullptr;
}

BOOL CXTPMarkupGdiImage::LoadResourceIcon(LPCWSTR lpszResource, int nWidth)
{
    if (lpszResource == nullptr)
        return FALSE;
    CXTPImageManager* pManager = CreatePrivateManager();
    BOOL bAlpha = FALSE;
    HBITMAP hBitmap = CXTPImageManagerIcon::LoadBitmapFromResource(lpszResource, &bAlpha);
    if (hBitmap == nullptr)
        pManager->SetIcon(lpszResource, 0);
    else
        AddBitmapAsIcon(pManager, hBitmap, bAlpha);
    return TakeIcon(pManager, 0, nWidth);
}

BOOL CXTPMarkupGdiImage::LoadFileIcon(LPCWSTR lpszPath, int nWidth)
{
    CXTPImageManager* pManager = CreatePrivateManager();
    const size_t nLength = std::wcslen(lpszPath);
    // Compares just the last three characters, ignoring case, so "A.ICO" counts as an icon file.
    if (nLength >= 3 && ::_wcsicmp(lpszPath + nLength - 3, L"ico") == 0) {
        pManager->SetIconFromIcoFile(lpszPath, 0, CSize(0, 0));
    } else {
        BOOL bAlpha = FALSE;
        HBITMAP hBitmap = CXTPImageManagerIcon::LoadBitmapFromFile(lpszPath, &bAlpha);
        AddBitmapAsIcon(pManager, hBitmap, bAlpha);
    }
    return TakeIcon(pManager, 0, nWidth);
}

BOOL CXTPMarkupGdiImage::Load(LPCWSTR lpszSource, int nWidth)
{
    // Released before anything else, so a failed load leaves no image rather than the previous
    // one.
    ReleaseIcon();
    if (lpszSource == nullptr)
        return FALSE;
    // The prefix match is case-sensitive, and 7 and 6 are the prefix lengths. Other text is read
    // as a number, and text without leading digits becomes id 0.
    if (StartsWith(lpszSource, L"file://"))
        return LoadFileIcon(lpszSource + 7, nWidth);
    if (StartsWith(lpszSource, L"res://"))
        return LoadResourceIcon(ResourceName(lpszSource + 6), nWidth);
    return LoadManagerIcon(static_cast<UINT>(std::wcstol(lpszSource, nullptr, 10)), nWidth);
}
