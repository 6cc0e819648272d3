#pragma once
#include <windows.h>

#include "platform/classlib/CBitmap.h"
#include "platform/classlib/CList.h"
#include "platform/classlib/CPoint.h"
#include "platform/classlib/CSize.h"
#include "platform/classlib/CStatic.h"

class CXTPImageEditorDlg;

// The editing surface of the button image editor: the image as a grid of
// enlarged pixels (cells), the drawing tools, 16 undo steps with a redo
// list, and the copy, paste, clear, move and import commands.
//
// Images are bottom-up 32-bit sections. The key colour RGB(255, 254, 255)
// (pixel 0x00FFFEFF) marks a transparent pixel; an image marked alpha also
// carries straight alpha per pixel. Every change replaces the current image
// by a new bitmap: an operation saves the current image as the snapshot,
// edits a copy, and Commit moves the snapshot onto the undo list (the oldest
// step goes beyond 16) and empties the redo list.
//
// Clipboard: CF_BITMAP with key pixels shown as the button face; an alpha
// image adds the registered format "Alpha Bitmap Image" (a 1-byte block),
// whose presence (or a format whose name holds "DIB32") makes a pasted
// bitmap count as alpha. Import reads a 32-bit entry of the image's width
// from an .ico file (else the system's icon loader), .bmp and .png through
// the image manager's loader, anything else through the OLE picture loader.
// A file or clipboard that gives no bitmap leaves the image unchanged.
// The picture lives as a member of its dialog and owns every image, the
// snapshot and both lists; they go when it does.
class CXTPImageEditorPicture : public CStatic
{
    DECLARE_DYNAMIC(CXTPImageEditorPicture)
public:
    // A bitmap that may carry a meaningful alpha channel.
    class CAlphaBitmap : public CBitmap
    {
    public:
        explicit CAlphaBitmap(BOOL bAlpha = FALSE) : m_bAlpha(bAlpha) {}
        BOOL m_bAlpha;
    };

    static constexpr COLORREF kKeyColor = RGB(255, 254, 255);
    static constexpr int kMaxUndo = 16;

    CXTPImageEditorPicture();
    ~CXTPImageEditorPicture() override;

    // Subclasses the dialog's control and fits it to whole cells.
    BOOL Attach(CXTPImageEditorDlg* pDialog, UINT nID);

    void Commit();
    void Undo();
    void Redo();
    void Clear();
    void Copy();
    void Paste();
    void Move(int dx, int dy);
    // Asks for a file with the open-file dialog.
    void ImportFromFile();

    // The image shown (null after Clear or before any image); the picture owns it.
    CAlphaBitmap* GetCurrentImage() const { return m_pCurrentImage; }
    // Takes ownership; replaces the image without an undo step.
    void SetCurrentImage(CAlphaBitmap* pImage);
    CSize GetImageSize() const { return m_szImage; }
    void SetImageSize(CSize szImage) { m_szImage = szImage; }
    CSize GetCellSize() const { return m_szCell; }
    INT_PTR GetUndoCount() const { return m_lstUndo.GetCount(); }
    INT_PTR GetRedoCount() const { return m_lstRedo.GetCount(); }
    BOOL IsTracking() const { return m_bTracking; }

    // A new image of the size filled with the key colour, pSource (may be
    // null) drawn at ptOffset; when clrKey differs from clrReplace and the
    // source is not alpha, its clrKey pixels become clrReplace. The alpha
    // flag is the source's.
    CAlphaBitmap* CopyImage(HBITMAP hSource, BOOL bSourceAlpha, CSize szImage, CPoint ptOffset, COLORREF clrKey,
                            COLORREF clrReplace);
    CAlphaBitmap* CopyImage(const CAlphaBitmap* pSource, CSize szImage, CPoint ptOffset, COLORREF clrKey,
                            COLORREF clrReplace);
    // An alpha image from a premultiplied 32-bit bitmap: pixels whose four
    // bytes are 0 become the key colour, the others straight alpha.
    CAlphaBitmap* CreateFromPremultiplied(HBITMAP hBitmap);
    // A key-filled image with the icon drawn at 0,0 at its own size.
    CAlphaBitmap* CreateFromIcon(HICON hIcon);
    // The colour of an image pixel counted from the top; the key colour
    // outside the image or without one.
    COLORREF GetPixelColor(int x, int y) const;

protected:
    afx_msg void OnPaint();
    afx_msg BOOL OnEraseBkgnd(CDC* pDC);
    afx_msg LRESULT OnPrintClient(WPARAM wParam, LPARAM lParam);
    afx_msg void OnLButtonDown(UINT nFlags, CPoint point);
    afx_msg void OnLButtonUp(UINT nFlags, CPoint point);
    afx_msg void OnMouseMove(UINT nFlags, CPoint point);
    afx_msg void OnCaptureChanged(CWnd* pWnd);
    afx_msg BOOL OnSetCursor(CWnd* pWnd, UINT nHitTest, UINT message);
    DECLARE_MESSAGE_MAP()

private:
    // The current image becomes the snapshot; the current image a copy of it.
    void Begin();
    // Replaces the current image (deleting the old one).
    void ReplaceCurrent(CAlphaBitmap* pImage);
    // The current image becomes the snapshot and pImage the current one,
    // committed as one undo step.
    void CommitReplacing(CAlphaBitmap* pImage);
    // Undo and redo: the last image of lstFrom becomes current, the current
    // one goes to lstTo.
    void StepHistory(CList<CAlphaBitmap*, CAlphaBitmap*>& lstFrom, CList<CAlphaBitmap*, CAlphaBitmap*>& lstTo);
    // Gives changed pixels alpha 255 after GDI drew into an alpha image.
    void RepairAlpha(CAlphaBitmap* pImage, const CAlphaBitmap* pReference);
    void TrackTo(CPoint point);
    void ImportFile(LPCTSTR lpszFileName);
    void RedrawAll();
    // The enlarged image over its check pattern, framed in black.
    void Draw(HDC hDC);
    CPoint CellFromPoint(CPoint point) const;
    HDC GetMemDC();
    static void DeleteList(CList<CAlphaBitmap*, CAlphaBitmap*>& list);

    CSize m_szImage;
    CSize m_szCell = CSize(1, 1);
    CXTPImageEditorDlg* m_pDialog = nullptr;
    HDC m_hMemDC = nullptr;
    CAlphaBitmap* m_pSnapshot = nullptr;
    CAlphaBitmap* m_pCurrentImage = nullptr;
    CList<CAlphaBitmap*, CAlphaBitmap*> m_lstUndo;
    CList<CAlphaBitmap*, CAlphaBitmap*> m_lstRedo;
    CPoint m_ptTracking;
    BOOL m_bTracking = FALSE;
    COLORREF m_clrDraw = 0;
    HCURSOR m_hCursorLine = nullptr;
    HCURSOR m_hCursorFill = nullptr;
    HCURSOR m_hCursorPencil = nullptr;
    HCURSOR m_hCursorPick = nullptr;
};
