/*
 * Runs the system print dialog over one PRINTDLGW and reads the user's choice back out of it. The
 * dialog or GetDefaults fills in the device names and settings blocks, from which the name getters
 * and CreatePrinterDC then work. Without those blocks the getters return empty strings and no
 * context is made.
 */
#include "platform/classlib/CPrintDialog.h"

IMPLEMENT_DYNAMIC(CPrintDialog, CCommonDialog)

namespace {

// The offsets in DEVNAMES count characters, not bytes, from the start of the block, hence the cast
// before the addition: offset 4 lies 8 bytes in. The text is copied before the block is unlocked.
CString DevNamesPart(HGLOBAL hDevNames, WORD DEVNAMES::*pOffset)
{
    if (hDevNames == nullptr)
        return CString();
    const DEVNAMES* pNames = static_cast<const DEVNAMES*>(::GlobalLock(hDevNames));
    if (pNames == nullptr)
        return CString();
    CString str(reinterpret_cast<LPCWSTR>(pNames) + pNames->*pOffset);
    ::GlobalUnlock(hDevNames);
    return str;
}

} // namespace

CPrintDialog::CPrintDialog(BOOL bPrintSetupOnly, DWORD dwFlags, CWnd* pParentWnd) : CCommonDialog(pParentWnd), m_pd()
{
    m_pd.lStructSize = sizeof(m_pd);
    // Print setup asks for no device context; the print dialog returns one in hDC.
    m_pd.Flags = dwFlags | (bPrintSetupOnly ? PD_PRINTSETUP : PD_RETURNDC);
    m_pd.nCopies = 1;
}

INT_PTR CPrintDialog::DoModal()
{
    if (INT_PTR nResult = IDCANCEL; Redirected(nResult))
        return nResult;
    m_pd.hwndOwner = GetOwnerHwnd();
    // Cancelling and a failure of the dialog both come back as IDCANCEL.
    return ::PrintDlgW(&m_pd) ? IDOK : IDCANCEL;
}

BOOL CPrintDialog::GetDefaults()
{
    // The flags are put back afterwards because this call needs its own set. No context is
    // requested, so CreatePrinterDC has to follow if one is wanted. PD_RETURNDEFAULT requires both
    // hDevNames and hDevMode to be null beforehand.
    DWORD dwFlags = m_pd.Flags;
    m_pd.Flags |= PD_RETURNDEFAULT;
    m_pd.Flags &= ~PD_RETURNDC;
    BOOL bResult = ::PrintDlgW(&m_pd);
    m_pd.Flags = dwFlags;
    return bResult;
}

HDC CPrintDialog::CreatePrinterDC(HGLOBAL hDevNames, HGLOBAL hDevMode)
{
    if (hDevNames == nullptr)
        return nullptr;
    const DEVNAMES* pNames = static_cast<const DEVNAMES*>(::GlobalLock(hDevNames));
    if (pNames == nullptr)
        return nullptr;
    // A null mode makes CreateDC use the driver's default settings. Both blocks stay locked until
    // the call has read them.
    const DEVMODEW* pMode = hDevMode != nullptr ? static_cast<const DEVMODEW*>(::GlobalLock(hDevMode)) : nullptr;
    LPCWSTR base = reinterpret_cast<LPCWSTR>(pNames);
    HDC hDC =
        ::CreateDCW(base + pNames->wDriverOffset, base + pNames->wDeviceOffset, base + pNames->wOutputOffset, pMode);
    if (pMode != nullptr)
        ::GlobalUnlock(hDevMode);
    ::GlobalUnlock(hDevNames);
    return hDC;
}

HDC CPrintDialog::CreatePrinterDC()
{
    // The earlier context is deleted first, so handles copied from it become invalid. If creation
    // fails, hDC ends up null.
    if (m_pd.hDC != nullptr)
        ::DeleteDC(m_pd.hDC);
    m_pd.hDC = CreatePrinterDC(m_pd.hDevNames, m_pd.hDevMode);
    return m_pd.hDC;
}

CString CPrintDialog::GetDeviceName() const
{
    return DevNamesPart(m_pd.hDevNames, &DEVNAMES::wDeviceOffset);
}

CString CPrintDialog::GetDriverName() const
{
    return DevNamesPart(m_pd.hDevNames, &DEVNAMES::wDriverOffset);
}

CString CPrintDialog::GetPortName() const
{
    return DevNamesPart(m_pd.hDevNames, &DEVNAMES::wOutputOffset);
}

LPDEVMODEW CPrintDialog::GetDevMode() const
{
    if (m_pd.hDevMode == nullptr)
        return nullptr;
    // Left locked: the pointer stays valid as long as the block lives.
    return static_cast<LPDEVMODEW>(::GlobalLock(m_pd.hDevMode));
}

int CPrintDialog::GetCopies() const
{
    // With this flag the copy count is kept in the printer settings; nCopies serves when there are
    // none.
    if (m_pd.Flags & PD_USEDEVMODECOPIES) {
        LPDEVMODEW pMode = GetDevMode();
        if (pMode != nullptr)
            return pMode->dmCopies;
    }
    return m_pd.nCopies;
}
