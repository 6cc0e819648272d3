/*
 * Passes effect work on to the engine's free functions and keeps only the path of the last effect
 * that loaded. The engine calls take no object handle, so nothing but that path belongs to an
 * object. Results are fetched by a separate pair of calls, one for the output size and one for the
 * pixels.
 */
#include "effects/CVFBoxProcess.h"

#include "platform/effectengine/KivranaEngine.h"

CVFBoxProcess::CVFBoxProcess()
{
    kivrana_ReInitGraph();
    if (kivrana_IsIS6Static() != 0)
        kivrana_InitializeIS6();
}

CVFBoxProcess::~CVFBoxProcess()
{
    // Memory is cleaned before the engine is shut down, the reverse of the constructor's order.
    kivrana_CleanMemory();
    if (kivrana_IsIS6Static() != 0)
        kivrana_DeInitializeIS6();
}

int CVFBoxProcess::LoadVfBox(LPCTSTR lpszPath)
{
    // The engine gets a writable buffer, so it works on a copy; ReleaseBuffer then measures the
    // text again.
    CString path(lpszPath);
    const int result = kivrana_LoadVfBox(path.GetBuffer());
    path.ReleaseBuffer();
    if (result != 0)
        m_strPath = path;
    return result;
}

CString CVFBoxProcess::GetFileName() const
{
    const int slash = m_strPath.ReverseFind(L'\\');
    // Without a backslash the whole path is the name; "Boxes\Soft.box" gives "Soft.box".
    return slash < 0 ? m_strPath : m_strPath.Mid(slash + 1);
}

int CVFBoxProcess::ProcessQuickImage(BYTE* pBits, int nWidth, int nHeight, CWnd* pWnd, int nFullWidth, int nFullHeight,
                                     double dScale)
{
    return kivrana_ProcessQuickImageNoMT(pBits, nWidth, nHeight, pWnd, nFullWidth, nFullHeight, dScale);
}

int CVFBoxProcess::ProcessFullImage(BYTE* pBits, int nWidth, int nHeight, CWnd* pWnd)
{
    return kivrana_ProcessFullImage(pBits, nWidth, nHeight, pWnd);
}

int CVFBoxProcess::IsRunning()
{
    return kivrana_IsRunning();
}

int CVFBoxProcess::IsFinalImage()
{
    return kivrana_IsFinalImage();
}

void CVFBoxProcess::GetOutputSize(int& nWidth, int& nHeight)
{
    // Zeroed first, so the caller has defined values even if the engine sets none.
    nWidth = 0;
    nHeight = 0;
    kivrana_GetOutputSize(nWidth, nHeight);
}

int CVFBoxProcess::GetOutputBuffer(BYTE* pBits, int nWidth, int nHeight)
{
    return kivrana_GetOutputBuffer(pBits, nWidth, nHeight);
}

void CVFBoxProcess::Abort(int nWait)
{
    kivrana_Abort(nWait);
}

void CVFBoxProcess::SetMessages(UINT nDoneId, UINT nSecondId, UINT nProgressMessage)
{
    kivrana_SetMessages(nDoneId, nSecondId, nProgressMessage);
}

void CVFBoxProcess::CreateMultiControl(CWnd* pParent, CRect rect, COLORREF clrBackground)
{
    kivrana_CreateMultiControl(pParent, rect, clrBackground);
}

void CVFBoxProcess::UpdateMultiControl(int nRebuild, CWnd* pWnd)
{
    kivrana_UpdateMultiControl(nRebuild, pWnd);
}

void CVFBoxProcess::MultiControlLock(int nLock)
{
    kivrana_MultiControlLock(nLock);
}

void CVFBoxProcess::SetMultiControlLabelColor(COLORREF clrLabel, COLORREF clrValue)
{
    kivrana_SetMultiControlLabelColor(clrLabel, clrValue);
}

CString CVFBoxProcess::GetVersionString()
{
    CString text;
    // The engine counts in hundredths: 215 becomes "Version 2.15".
    text.Format(L"Version %.2f", static_cast<double>(static_cast<float>(kivrana_GetVersion()) / 100.0f));
    if (kivrana_IsIS6Static() != 0)
        text += L"S";
    return text;
}
