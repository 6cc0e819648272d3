/*
 * Edits a document's scene list through a one-column selector whose items carry their scene index
 * as data. Duplicating, deleting and moving change the document first, then rebuild the list,
 * because the indices shift, and then select an item and show its name. Typing in the name edit
 * goes straight to the item and the document. The selector reports the end of a drag or a
 * selection as a horizontal scroll message.
 */
#include "app/CArrangeAnimDlg.h"

#include "core/CUserDiffData.h"
#include "core/CUserPrompt.h"
#include "document/CZelkoraDoc.h"
#include "imaging/CISImageEx.h"
#include "platform/classlib/CScrollBar.h"
#include "platform/classlib/DDX.h"

BEGIN_MESSAGE_MAP(CArrangeAnimDlg, CDialogEx)
    ON_BN_CLICKED(CArrangeAnimDlg::kIdDuplicate, OnDuplicateScene)
    ON_BN_CLICKED(CArrangeAnimDlg::kIdReverse, OnReverseKeyframes)
    ON_BN_CLICKED(CArrangeAnimDlg::kIdDelete, OnDeleteScene)
    ON_EN_CHANGE(CArrangeAnimDlg::kIdName, OnNameChange)
    ON_WM_HSCROLL()
END_MESSAGE_MAP()

CArrangeAnimDlg::CArrangeAnimDlg(CWnd* pParent) : CDialogEx(IDD, pParent) {}

CArrangeAnimDlg::~CArrangeAnimDlg() = default;

void CArrangeAnimDlg::DoDataExchange(CDataExchange* pDX)
{
    CDialogEx::DoDataExchange(pDX);
    DDX_Control(pDX, kIdName, m_editName);
    DDX_Control(pDX, kIdPlaceholder, m_placeholder);
    DDX_Control(pDX, kIdHeadName, m_headName);
    DDX_Control(pDX, kIdHeadTools, m_headTools);
}

BOOL CArrangeAnimDlg::OnInitDialog()
{
    // The base call runs DoDataExchange, which attaches m_placeholder and the name edit. Both are
    // needed below, to create the selector and to show the first name.
    CDialogEx::OnInitDialog();
    // One column of rows, each with thumbnail, name and frame count, that
    // can be dragged within the list or out to its right to delete.
    m_selector.SetZoom(3.0);
    m_selector.m_bReorder = TRUE;
    m_selector.m_bListMode = TRUE;
    m_selector.m_bTwoLine = TRUE;
    m_selector.m_bBorder = TRUE;
    m_selector.SetColumns(1);
    m_selector.CreateFromPlaceholder(this, &m_placeholder);
    FillSceneList();
    return TRUE;
}

int CArrangeAnimDlg::CurrentScene() const
{
    return m_selector.GetItemData(m_selector.GetCurSel());
}

void CArrangeAnimDlg::FillSceneList()
{
    m_selector.RemoveAllItems();
    if (m_pDoc != nullptr) {
        // One picture for every scene; without the file the items have none.
        CISImageEx image;
        const CString path = GetProgramFilePath(L"Animation") + L"//web.bmp";
        // A nonzero result is taken as a failed load and the image is freed; HasPixels then
        // decides whether the items get a picture.
        if (FileExists(path) && image.LoadFile(path, CISImageEx::typeUnknown, 0) != 0)
            image.Free();
        const CISImageEx* pImage = image.HasPixels() ? &image : nullptr;
        const int nScenes = m_pDoc->Scenes.GetCount();
        for (int i = 0; i < nScenes; ++i) {
            CString description;
            description.Format(L"%d frames", m_pDoc->Scenes.GetSceneFrames(i));
            m_selector.AddItem(pImage, m_pDoc->Scenes.GetSceneName(i), description, L"", i, TRUE, 0);
        }
    }
    // This method is public, so it may run before the selector has a window to repaint.
    if (m_selector.m_hWnd != nullptr)
        m_selector.Invalidate(FALSE);
    ShowCurrentName();
}

void CArrangeAnimDlg::ShowCurrentName()
{
    if (m_hWnd == nullptr)
        return;
    UpdateData(TRUE);
    if (m_pDoc == nullptr || m_editName.m_hWnd == nullptr)
        return;
    const CString name = m_pDoc->Scenes.GetSceneName(CurrentScene());
    // SetWindowText raises EN_CHANGE, so OnNameChange runs before the call returns. Without the
    // flag, merely showing a name would be written back to the document as a rename.
    m_ignoreNameChange = 1;
    m_editName.SetWindowText(name);
    // The edit's change notice arrives during SetWindowText; should it not
    // come, the user's first change must still count.
    m_ignoreNameChange = 0;
}

void CArrangeAnimDlg::OnNameChange()
{
    if (m_ignoreNameChange) {
        m_ignoreNameChange = 0;
        return;
    }
    CString text;
    m_editName.GetWindowText(text);
    const int nScene = CurrentScene();
    if (SelectorItem* pItem = m_selector.FindItemByData(nScene); pItem != nullptr && nScene >= 0)
        pItem->name = text;
    if (m_selector.m_hWnd != nullptr)
        m_selector.Invalidate(FALSE);
    // An empty text is stored as "<unnamed>" in the document, while the list item keeps the empty
    // text it was given above.
    if (m_pDoc != nullptr)
        m_pDoc->Scenes.RenameScene(nScene, text.IsEmpty() ? CString(L"<unnamed>") : text);
}

void CArrangeAnimDlg::OnDuplicateScene()
{
    if (m_pDoc == nullptr)
        return;
    const int nCopy = m_pDoc->Scenes.DuplicateScene(CurrentScene());
    FillSceneList();
    if (nCopy >= 0) {
        // The copy's scene index serves as a list position because FillSceneList adds the items in
        // scene order.
        m_selector.SetCurSel(nCopy);
        m_selector.Invalidate(FALSE);
    }
    ShowCurrentName();
}

void CArrangeAnimDlg::DeleteScene(int nScene)
{
    if (m_pDoc == nullptr || !m_pDoc->DeleteSceneAsk(nScene))
        return;
    // Reached only after the document has carried out the delete; a refusal leaves the list as it
    // is. The last item is then selected: of five scenes four remain, and index 3 becomes current.
    // With none left, FillSceneList has already refreshed the edit.
    FillSceneList();
    const int nCount = m_selector.GetCount();
    if (nCount > 0) {
        m_selector.SetCurSel(nCount - 1);
        ShowCurrentName();
    }
}

void CArrangeAnimDlg::OnDeleteScene()
{
    if (m_pDoc != nullptr)
        DeleteScene(CurrentScene());
}

void CArrangeAnimDlg::OnReverseKeyframes()
{
    if (m_pDoc == nullptr)
        return;
    const int nScene = CurrentScene();
    // Checked before asking, so that an empty list raises no question.
    if (!m_pDoc->Scenes.IsValidScene(nScene))
        return;
    const CString question = L"All keyframes on " + m_pDoc->Scenes.GetSceneName(nScene) +
                             L" will be rearranged in reverse order.\nContinue ? ";
    if (CUserPrompt::Ask(question, MB_YESNO | MB_ICONQUESTION) == IDYES)
        m_pDoc->ReverseSceneAnimation(nScene);
}

void CArrangeAnimDlg::OnHScroll(UINT nSBCode, UINT nPos, CScrollBar* pScrollBar)
{
    const HWND hSender = pScrollBar != nullptr ? pScrollBar->GetSafeHwnd() : nullptr;
    // Only the selector's end-of-tracking notice is handled here; every message still goes on to
    // the base class below.
    if (hSender != nullptr && hSender == m_selector.m_hWnd && nSBCode == TB_ENDTRACK) {
        if (m_selector.IsReorderDrag()) {
            int nFrom = -1;
            int nTo = -1;
            // The result and the remove state must be read before the reset below wipes the fields
            // that describe the drag.
            m_selector.GetReorderResult(nFrom, nTo);
            const BOOL bRemove = m_selector.IsRemoveDrop();
            // The drag is used up: a later selection must not repeat it.
            m_selector.m_nReorderSource = m_selector.m_nReorderInsert = -1;
            m_selector.m_bRemove = FALSE;
            if (bRemove) {
                DeleteScene(nFrom);
            } else if (m_pDoc != nullptr) {
                const int nMoved = m_pDoc->Scenes.MoveScene(nFrom, nTo);
                FillSceneList();
                // A negative index skips the selection, though the list has been refilled by then.
                if (nMoved >= 0 && nMoved < m_selector.GetCount()) {
                    m_selector.SetCurSel(nMoved);
                    ShowCurrentName();
                }
            }
        } else {
            ShowCurrentName();
        }
    }
    CDialogEx::OnHScroll(nSBCode, nPos, pScrollBar);
}
