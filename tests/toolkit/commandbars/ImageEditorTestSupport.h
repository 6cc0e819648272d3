#pragma once
#include <windows.h>

#include <functional>

#include "platform/classlib/CColorDialog.h"
#include "platform/classlib/CCommonDialog.h"
#include "platform/classlib/CFileDialog.h"
#include "toolkit/commandbars/CXTPImageEditorDlg.h"
#include "toolkit/commandbars/CXTPImageEditorPicture.h"

// A button editor created modeless (hidden) from its template, so that a
// test can drive its picture, cells and bars with messages.
class EditorScope
{
public:
    explicit EditorScope(CSize szIcon = CSize(16, 16), BOOL bRegister = FALSE,
                         const std::function<void(CXTPImageEditorDlg&)>& pfnBefore = nullptr)
        : m_dlg(nullptr, bRegister)
    {
        m_dlg.SetIconSize(szIcon);
        if (pfnBefore)
            pfnBefore(m_dlg);
        m_dlg.CreateIndirect(m_dlg.m_lpDialogTemplate, nullptr);
    }
    EditorScope(const EditorScope&) = delete;
    EditorScope& operator=(const EditorScope&) = delete;

    CXTPImageEditorDlg& Dlg() { return m_dlg; }
    CXTPImageEditorPicture& Picture() { return m_dlg.GetPicture(); }

    void Command(UINT nID) { m_dlg.SendMessage(WM_COMMAND, nID, 0); }
    void Tool(int nTool) { Command(static_cast<UINT>(9135 + nTool)); }
    // The palette cell of that colour becomes the selected one, by a click.
    void Select(COLORREF clr)
    {
        for (int i = 0; i < CXTPImageEditorDlg::kPaletteCount; i++) {
            if (m_dlg.GetPalettePicker(i).GetColor() == clr)
                m_dlg.GetPalettePicker(i).SendMessage(WM_LBUTTONDOWN, MK_LBUTTON, 0);
        }
    }
    LPARAM CellPoint(int x, int y)
    {
        const CSize szCell = Picture().GetCellSize();
        return MAKELPARAM(x * szCell.cx + szCell.cx / 2, y * szCell.cy + szCell.cy / 2);
    }
    // A press at one cell, a drag to another and the release.
    void Drag(int x0, int y0, int x1, int y1)
    {
        Picture().SendMessage(WM_LBUTTONDOWN, MK_LBUTTON, CellPoint(x0, y0));
        Picture().SendMessage(WM_MOUSEMOVE, MK_LBUTTON, CellPoint(x1, y1));
        Picture().SendMessage(WM_LBUTTONUP, 0, CellPoint(x1, y1));
    }
    void Click(int x, int y) { Drag(x, y, x, y); }

    // The whole 32-bit value of an image pixel counted from the top.
    DWORD Pixel(int x, int y)
    {
        CXTPImageEditorPicture::CAlphaBitmap* pImage = Picture().GetCurrentImage();
        DIBSECTION ds = {};
        if (pImage == nullptr || ::GetObjectW(*pImage, sizeof(ds), &ds) != sizeof(ds))
            return 0xDEADBEEF;
        ::GdiFlush();
        const int nRow = ds.dsBmih.biHeight > 0 ? ds.dsBm.bmHeight - 1 - y : y;
        return static_cast<const DWORD*>(ds.dsBm.bmBits)[nRow * ds.dsBm.bmWidth + x];
    }
    COLORREF Color(int x, int y) { return Picture().GetPixelColor(x, y); }
    // A fresh 16 x 16 image of the key colour becomes the current one.
    void SetBlankImage(BOOL bAlpha)
    {
        const COLORREF clrKey = CXTPImageEditorPicture::kKeyColor;
        auto* pImage = Picture().CopyImage(nullptr, FALSE, CSize(16, 16), CPoint(0, 0), clrKey, clrKey);
        pImage->m_bAlpha = bAlpha;
        Picture().SetCurrentImage(pImage);
    }

private:
    CXTPImageEditorDlg m_dlg;
};

// Answers the next common dialogs: a file dialog with a path, a colour
// dialog with a colour, with the given button.
class CommonDialogAnswer
{
public:
    CommonDialogAnswer(INT_PTR nAnswer, LPCWSTR lpszPath, COLORREF clr = 0)
    {
        m_previous = CCommonDialog::SetRedirect([this, nAnswer, lpszPath, clr](CCommonDialog& dialog) -> INT_PTR {
            if (auto* pFile = dynamic_cast<CFileDialog*>(&dialog); pFile != nullptr && lpszPath != nullptr)
                ::lstrcpynW(pFile->m_ofn.lpstrFile, lpszPath, static_cast<int>(pFile->m_ofn.nMaxFile));
            if (auto* pColor = dynamic_cast<CColorDialog*>(&dialog); pColor != nullptr && nAnswer == IDOK)
                pColor->m_cc.rgbResult = clr;
            m_nAsked++;
            return nAnswer;
        });
    }
    ~CommonDialogAnswer() { CCommonDialog::SetRedirect(m_previous); }
    CommonDialogAnswer(const CommonDialogAnswer&) = delete;
    CommonDialogAnswer& operator=(const CommonDialogAnswer&) = delete;

    int m_nAsked = 0;

private:
    CCommonDialog::Redirect m_previous;
};
