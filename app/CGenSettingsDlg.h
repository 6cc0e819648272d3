#pragma once
#include <windows.h>

#include "platform/classlib/CDialog.h"
#include "platform/classlib/CString.h"
#include "resources/Resource.h"

// "General Settings": start-up and project defaults. The caller fills the
// members before DoModal and stores them after IDOK; the dialog itself only
// keeps Settings/maxFont (the number of fonts listed).
class CGenSettingsDlg : public CDialog
{
    DECLARE_DYNAMIC(CGenSettingsDlg)
public:
    enum { IDD = IDD_GENERAL_SETTINGS };
    enum {
        kIdEmbedTextures = 1013,
        kIdHiddenList = 1023,
        kIdHiddenEdit = 1028,
        kIdBackup = 1030,
        kIdMaxFont = 1031,
        kIdWidth = 1041,
        kIdHeight = 1042,
        kIdAlwaysEmbed = 1063,
        kIdUndo = 1082,
        kIdTablet = 1109,
        kIdTabletName = 1110,
        kIdFreeform = 1171,
        kIdPadding = 1174,
        kIdResetToolbars = 1185
    };
    enum { kMaxWidth = 1800, kMaxHeight = 1500, kMinFonts = 10 };

    explicit CGenSettingsDlg(CWnd* pParent = nullptr);

    BOOL OnInitDialog() override;

    int m_embedTextures = 0;
    int m_alwaysEmbed = 0;
    UINT m_defWidth = 400;
    UINT m_defHeight = 300;
    UINT m_backup = 5;
    UINT m_undo = 4;
    int m_tablet = 0;
    int m_freeform = 0;
    UINT m_padding = 15;
    UINT m_maxFont = 1000;
    int m_resetToolbars = 0;
    CString m_skin;

protected:
    void DoDataExchange(CDataExchange* pDX) override;
    void OnOK() override;
};
