#pragma once
#include <windows.h>

#include "controls/CHeadStatic.h"
#include "controls/CMultipleSelector.h"
#include "platform/classlib/CDialogEx.h"
#include "platform/classlib/CEdit.h"
#include "platform/classlib/CStatic.h"
#include "resources/Resource.h"

class CScrollBar;
class CZelkoraDoc;

// "Arrange Scenes": the document's scenes as a list of thumbnail items
// (each item's data is its scene index) to rename, duplicate, delete,
// reorder by dragging and reverse. Every change goes straight into the
// document's scene list; there is no cancel.
class CArrangeAnimDlg : public CDialogEx
{
public:
    enum { IDD = IDD_ARRANGE_SCENES };
    enum {
        kIdName = IDC_ARRANGE_NAME,
        kIdPlaceholder = IDC_ARRANGE_PLACEHOLDER,
        kIdHeadName = IDC_ARRANGE_HEAD_NAME,
        kIdHeadTools = IDC_ARRANGE_HEAD_TOOLS,
        kIdDuplicate = IDC_ARRANGE_DUPLICATE,
        kIdReverse = IDC_ARRANGE_REVERSE,
        kIdDelete = IDC_ARRANGE_DELETE
    };

    explicit CArrangeAnimDlg(CWnd* pParent = nullptr);
    ~CArrangeAnimDlg() override;

    BOOL OnInitDialog() override;

    void FillSceneList();
    void ShowCurrentName();

    CMultipleSelector m_selector;
    CEdit m_editName;
    CStatic m_placeholder;
    CHeadStatic m_headName;
    CHeadStatic m_headTools;
    // Set by the caller before DoModal; not owned.
    CZelkoraDoc* m_pDoc = nullptr;
    // The next change of the name edit is the dialog's own.
    int m_ignoreNameChange = 0;

protected:
    void DoDataExchange(CDataExchange* pDX) override;
    // The scene of the current list item, -1 when none.
    int CurrentScene() const;
    void DeleteScene(int nScene);

    afx_msg void OnDuplicateScene();
    afx_msg void OnReverseKeyframes();
    afx_msg void OnDeleteScene();
    afx_msg void OnNameChange();
    afx_msg void OnHScroll(UINT nSBCode, UINT nPos, CScrollBar* pScrollBar);
    DECLARE_MESSAGE_MAP()
};
