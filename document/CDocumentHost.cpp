#include "document/CDocumentHost.h"

#include "core/CHostSlot.h"

#include "document/CPasswordDlg.h"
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
    void NewDocument() override
    {
        if (CWinApp* app = AfxGetApp())
            app->OnFileNew();
    }
    // Without the application there is no history to keep.
    void RememberSavedFile(const CString&) override {}
    INT_PTR RunFileDialog(CFileDialog& dialog) override { return RunFileDialogModally(dialog); }
    CString AskPassword() override { return AskPasswordWithDialog(); }
};

CNoMainFrameHost g_none;
constinit CHostSlot<CDocumentHost> g_slot(g_none);

} // namespace

template <>
CHostSlot<CDocumentHost>& CHostInterface<CDocumentHost>::Slot()
{
    return g_slot;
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
