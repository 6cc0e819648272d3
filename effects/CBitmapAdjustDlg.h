#pragma once
#include "platform/classlib/classlib.h"
#include "platform/classlib/classlib_windows.h"

class CZelkoraView;

// The adjustment dialogs that preview on the active object's own bitmap:
// the caller hands in the pixels, an untouched backup of them, their size
// and the view; each preview starts again from the backup.
class CBitmapAdjustDlg : public CDialog
{
public:
    CBitmapAdjustDlg(UINT nIDTemplate, CWnd* pParent) : CDialog(nIDTemplate, pParent) {}

    BYTE* m_pPixels = nullptr;
    BYTE* m_pBackup = nullptr;
    int m_nWidth = 0;
    int m_nHeight = 0;
    CZelkoraView* m_pView = nullptr;

protected:
    // Both buffers given and of a positive size.
    bool HasPicture() const;
    void RestoreBackup();
    // Renders the view's active object again and selects it again.
    void RefreshActiveObject();
};
