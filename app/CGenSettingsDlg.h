/*
 * Declares a modal dialog whose public members carry the settings in and out. OnInitDialog loads
 * the stored font count, DoDataExchange moves the members to and from the controls, and OnOK
 * checks them before it closes the dialog.
 */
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
        kIdEmbedTextures = IDC_GENERAL_EMBED_TEXTURES,
        kIdHiddenList = IDC_GENERAL_HIDDEN_LIST,
        kIdHiddenEdit = IDC_GENERAL_HIDDEN_EDIT,
        kIdBackup = IDC_GENERAL_BACKUP,
        kIdMaxFont = IDC_GENERAL_MAX_FONT,
        kIdWidth = IDC_GENERAL_WIDTH,
        kIdHeight = IDC_GENERAL_HEIGHT,
        kIdAlwaysEmbed = IDC_GENERAL_ALWAYS_EMBED,
        kIdUndo = IDC_GENERAL_UNDO,
        kIdTablet = IDC_GENERAL_TABLET,
        kIdTabletName = IDC_GENERAL_TABLET_NAME,
        kIdFreeform = IDC_GENERAL_FREEFORM,
        kIdPadding = IDC_GENERAL_PADDING,
        kIdResetToolbars = IDC_GENERAL_RESET_TOOLBARS
    };
    // OnOK refuses a size of 0 or above the maxima and keeps the dialog open, but raises a low
    // font count silently: 3 is stored as 10.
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
    // OnInitDialog overwrites a value set by the caller with the stored one, or with 1000 if none
    // is stored.
    UINT m_maxFont = 1000;
    int m_resetToolbars = 0;
    CString m_skin;

protected:
    void DoDataExchange(CDataExchange* pDX) override;
    void OnOK() override;
};
