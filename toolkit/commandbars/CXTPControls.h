#pragma once
#include <windows.h>

#include "platform/classlib/CArray.h"
#include "platform/classlib/CPoint.h"
#include "toolkit/foundation/CXTPCmdTarget.h"

class CMenu;
class CWnd;
class CXTPCommandBar;
class CXTPCommandBars;
class CXTPControl;
class CXTPOriginalControls;

// The ordered controls of one bar, the only way controls enter or leave
// it. Each element holds one reference to its control; after every change
// each control's index, collection and bar follow its place here. The
// original controls are the copy a bar's reset returns to.
//
// The bars read their controls through this header: keep GetCount and
// GetAt inline.
class CXTPControls : public CXTPCmdTarget
{
    DECLARE_DYNCREATE(CXTPControls)
public:
    CXTPControls();
    ~CXTPControls() override;

    int GetCount() const { return static_cast<int>(m_arrControls.GetSize()); }
    CXTPControl* GetAt(int nIndex) const
    {
        return nIndex >= 0 && nIndex < GetCount() ? m_arrControls[nIndex] : nullptr;
    }
    CXTPCommandBar* GetParent() const { return m_pParent; }
    void SetParent(CXTPCommandBar* pParent);
    CXTPCommandBars* GetCommandBars() const;
    void SetCommandBars(CXTPCommandBars* pCommandBars) { m_pCommandBars = pCommandBars; }
    BOOL IsOriginalControls() const { return m_bOriginalControls; }

    // Creation. Types: 1 button, 2-4 popups, 5 combo box, 6 edit, 8 label,
    // 9 check box, 11 radio button; others give null.
    CXTPControl* Add(int nType, int nId, LPCTSTR lpszParameter = nullptr, int nBefore = -1,
                     BOOL bTemporary = FALSE);
    // Takes over the caller's reference.
    CXTPControl* Add(CXTPControl* pControl, int nId, LPCTSTR lpszParameter = nullptr, int nBefore = -1,
                     BOOL bTemporary = FALSE)
    {
        return AddControl(pControl, nId, lpszParameter, nBefore, bTemporary);
    }
    CXTPControl* AddControl(CXTPControl* pControl, int nId, LPCTSTR lpszParameter, int nBefore, BOOL bTemporary);
    // Takes over the caller's reference; -1 or past the end appends.
    CXTPControl* InsertAt(CXTPControl* pControl, int nBefore);
    CXTPControl* AddClone(CXTPControl* pControl, int nBefore = -1, BOOL bRecursive = FALSE);
    CXTPControl* AddMenuItem(CMenu* pMenu, int nIndex);
    BOOL LoadMenu(CMenu* pMenu);

    // Removal.
    virtual void Remove(CXTPControl* pControl);
    void RemoveAt(int nIndex);
    void RemoveAll();

    // Lookup.
    CXTPControl* FindControl(int nId) const { return FindControl(0, nId, FALSE, FALSE); }
    CXTPControl* FindControl(int nType, int nId, BOOL bVisible, BOOL bRecursive) const;
    CXTPControl* HitTest(CPoint point) const;
    int GetNextIndex(int nIndex, int nDirection, BOOL bSkipNoKeyboard = TRUE, BOOL bSkipTemporary = FALSE,
                     BOOL bKeepPersonalHidden = FALSE) const;
    int GetVisibleCount(BOOL bStrict = TRUE) const;

    // Copies and originals.
    virtual void Copy(CXTPControls* pControls, BOOL bRecursive = FALSE);
    CXTPControls* Duplicate(BOOL bRecursive = FALSE) const;
    void CreateOriginalControls();
    void SetOriginalControls(CXTPOriginalControls* pControls);
    void ClearOriginalControls();
    CXTPOriginalControls* GetOriginalControls() const { return m_pOriginalControls; }

    virtual BOOL IsControlLocked(CXTPControl* /*pControl*/) const { return FALSE; }
    virtual void OnControlAdded(CXTPControl* /*pControl*/) { RefreshIndexes(); }
    virtual void OnControlRemoved(CXTPControl* pControl);
    virtual void RefreshIndexes();

protected:
    // The site that answers the creation requests: the bar's site, else
    // the command bars'.
    CWnd* GetSite() const;
    CXTPControl* CreatePopupControl(int nType, int nId, CMenu* pSubMenu, const CString& strCaption);

    CXTPCommandBar* m_pParent = nullptr;
    CArray<CXTPControl*, CXTPControl*> m_arrControls;
    CXTPCommandBars* m_pCommandBars = nullptr;
    CXTPOriginalControls* m_pOriginalControls = nullptr;
    BOOL m_bOriginalControls = FALSE;
};
