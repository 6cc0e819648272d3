#include "document/CDocumentHost.h"

#include "core/CHostSlot.h"

#include "document/CPasswordDlg.h"
#include "imaging/CISImageEx.h"
#include "imaging/ReadImagePicture.h"
#include "platform/classlib/CFileDialog.h"
#include "platform/classlib/CWinApp.h"

namespace {

// The host while the program has installed none: no frame, no panes, the
// document's own dialogs and readers.
class CNoMainFrameHost final : public CDocumentHost
{
public:
    void ShowButtonObjectPane() override {}
    void RefreshViewOfOtherDocument(CDocument*) override {}
    void SetCloseToTray(int) override {}
    bool EditAnimationSize(int&, int&, int&, int&) override { return false; }
    void EditPrintSize(int, int, CDIBSection*) override {}
    bool LoadImageFile(const CString& path, CDIBSection& picture, CString&) override
    {
        return ReadImageFile(path, picture);
    }
    bool LoadImageWithDialog(CDIBSection&) override { return false; }
    void NewDocument() override
    {
        if (CWinApp* app = AfxGetApp())
            app->OnFileNew();
    }
    // Without the application there is no history to keep.
    void RememberSavedFile(const CString&) override {}
    INT_PTR RunFileDialog(CFileDialog& dialog) override { return RunFileDialogModally(dialog); }
    CString AskPassword() override { return AskPasswordWithDialog(); }
    bool EditGeneralSettings(GeneralSettings&) override { return false; }
    bool EditGuidelines(CArray<int, int>&, CArray<int, int>&, int&, int&) override { return false; }
    bool EditCaptureSettings(CaptureSettings&) override { return false; }
    bool EditStartupSettings(BOOL&, BOOL&) override { return false; }
    bool EditDocumentProperties(CZelkoraDoc*, DocumentProperties&) override { return false; }
};

CNoMainFrameHost g_none;
constinit CHostSlot<CDocumentHost> g_slot(g_none);

} // namespace

CDocumentHost& CDocumentHost::None()
{
    return g_slot.Fallback();
}

CDocumentHost& CDocumentHost::Current()
{
    return g_slot.Current();
}

CDocumentHost* CDocumentHost::Install(CDocumentHost* host)
{
    return g_slot.Install(host);
}

INT_PTR CDocumentHost::RunFileDialogModally(CFileDialog& dialog)
{
    return dialog.DoModal();
}

CString CDocumentHost::AskPasswordWithDialog()
{
    CPasswordDlg dialog(AfxGetMainWnd());
    dialog.DoModal();
    return dialog.m_password;
}

bool CDocumentHost::ReadImageFile(const CString& path, CDIBSection& picture)
{
    return ReadImagePicture(path, CISImageEx::typeUnknown, picture);
}
