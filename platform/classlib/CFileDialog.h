#pragma once
#include "platform/classlib/CCommonDialog.h"
#include "platform/classlib/CollectionHelpers.h"
#include "platform/classlib/CString.h"

// The system's open and save dialogs. Filters are given in the framework's
// form, "Name|*.a;*.b|Other|*.c||". With OFN_ALLOWMULTISELECT the chosen
// files are walked with GetStartPosition and GetNextPathName; the caller
// then gives m_ofn a larger buffer for the names.
class CFileDialog : public CCommonDialog
{
    DECLARE_DYNAMIC(CFileDialog)
public:
    explicit CFileDialog(BOOL bOpenFileDialog, LPCTSTR lpszDefExt = nullptr, LPCTSTR lpszFileName = nullptr,
                         DWORD dwFlags = OFN_HIDEREADONLY | OFN_OVERWRITEPROMPT, LPCTSTR lpszFilter = nullptr,
                         CWnd* pParentWnd = nullptr, DWORD dwSize = 0, BOOL bVistaStyle = TRUE);
    ~CFileDialog() override = default;

    INT_PTR DoModal() override;

    CString GetPathName() const;
    CString GetFileName() const;
    CString GetFileExt() const;
    CString GetFileTitle() const;
    CString GetFolderPath() const;
    BOOL GetReadOnlyPref() const { return (m_ofn.Flags & OFN_READONLY) != 0; }
    POSITION GetStartPosition() const;
    CString GetNextPathName(POSITION& pos) const;

    // The framework's "|"-separated filter, stored with its separators made
    // nulls.
    void SetFilter(LPCTSTR lpszFilter);
    void SetDefExt(LPCTSTR lpszDefExt);
    void SetInitialFileName(LPCTSTR lpszFileName);

    OPENFILENAMEW m_ofn;
    BOOL m_bOpenFileDialog;

protected:
    virtual BOOL OnFileNameOK(); // TRUE refuses the name
    virtual void OnInitDone();
    virtual void OnFileNameChange();
    virtual void OnFolderChange();
    virtual void OnTypeChange();
    friend UINT_PTR CALLBACK AfxFileDialogHook(HWND, UINT, WPARAM, LPARAM);

    CString m_strFilter;
    CString m_strDefExt;
    WCHAR m_szFileName[MAX_PATH * 4];
    WCHAR m_szFileTitle[MAX_PATH];
};

UINT_PTR CALLBACK AfxFileDialogHook(HWND hWnd, UINT message, WPARAM wParam, LPARAM lParam);
