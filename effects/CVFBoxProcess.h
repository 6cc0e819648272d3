#pragma once
#include "platform/classlib/CRect.h"
#include "platform/classlib/CString.h"
#include "platform/classlib/CWnd.h"

// The program's one gateway to the effect engine (KivranaDll_U.dll): it keeps
// the path of the loaded effect and forwards everything else. Constructing
// one starts the engine, destroying it cleans the engine up.
class CVFBoxProcess
{
public:
    CVFBoxProcess();
    virtual ~CVFBoxProcess();

    // Non-zero when the engine loaded the effect; a failed load keeps the previous path.
    int LoadVfBox(LPCTSTR lpszPath);
    CString GetPath() const { return m_strPath; }
    CString GetFileName() const;

    int ProcessQuickImage(BYTE* pBits, int nWidth, int nHeight, CWnd* pWnd, int nFullWidth, int nFullHeight,
                          double dScale);
    int ProcessFullImage(BYTE* pBits, int nWidth, int nHeight, CWnd* pWnd);
    int IsRunning();
    int IsFinalImage();
    void GetOutputSize(int& nWidth, int& nHeight);
    int GetOutputBuffer(BYTE* pBits, int nWidth, int nHeight);
    void Abort(int nWait);
    void SetMessages(UINT nDoneId, UINT nSecondId, UINT nProgressMessage);

    void CreateMultiControl(CWnd* pParent, CRect rect, COLORREF clrBackground);
    void UpdateMultiControl(int nRebuild, CWnd* pWnd);
    void MultiControlLock(int nLock);
    void SetMultiControlLabelColor(COLORREF clrLabel, COLORREF clrValue);

    CString GetVersionString();

private:
    CString m_strPath;

    CVFBoxProcess(const CVFBoxProcess&) = delete;
    CVFBoxProcess& operator=(const CVFBoxProcess&) = delete;
};
