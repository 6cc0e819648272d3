/*
 * Each override tests its std::function and either calls it or forwards the same arguments to the
 * host that was current at construction. Installing and restoring are tied to the object's
 * lifetime, so fakes can be nested but must end in the reverse order of their creation. Ending an
 * outer one first would leave the inner one forwarding to a dead host and later reinstalling it.
 */
#pragma once
// A document host for a test: installed while it lives, the host it replaced
// again afterwards. A member answers through its On... function when the
// test sets one, else as the replaced host does (with none installed: no
// main frame, the document's own dialogs and readers).
#include <functional>

#include "document/CDocumentHost.h"
#include "imaging/CDIBSection.h"
#include "platform/classlib/CFileDialog.h"

class FakeDocumentHost final : public CDocumentHost
{
public:
    // Current() must be read before Install(this). Otherwise m_replaced would be this fake, and a
    // member without a function would call itself without end.
    FakeDocumentHost() : m_replaced(CDocumentHost::Current()), m_restore(CDocumentHost::Install(this)) {}
    ~FakeDocumentHost() override { CDocumentHost::Install(m_restore); }
    // A copy would run the destructor's Install a second time and put the old host back too early.
    FakeDocumentHost(const FakeDocumentHost&) = delete;
    FakeDocumentHost& operator=(const FakeDocumentHost&) = delete;

    std::function<void()> OnShowButtonObjectPane;
    std::function<void(CDocument* document)> OnRefreshViewOfOtherDocument;
    std::function<void(int closeToTray)> OnSetCloseToTray;
    // The references go straight through, so what the test's function writes reaches the caller.
    std::function<bool(int& megaRender, int& frameRate, int& width, int& height)> OnEditAnimationSize;
    std::function<void(int canvasWidth, int canvasHeight, CDIBSection* picture)> OnEditPrintSize;
    std::function<void()> OnNewDocument;
    std::function<void(const CString& path)> OnRememberSavedFile;
    std::function<INT_PTR(CFileDialog& dialog)> OnRunFileDialog;
    std::function<CString()> OnAskPassword;

    void ShowButtonObjectPane() override
    {
        OnShowButtonObjectPane ? OnShowButtonObjectPane() : m_replaced.ShowButtonObjectPane();
    }
    void RefreshViewOfOtherDocument(CDocument* document) override
    {
        OnRefreshViewOfOtherDocument ? OnRefreshViewOfOtherDocument(document)
                                     : m_replaced.RefreshViewOfOtherDocument(document);
    }
    void SetCloseToTray(int closeToTray) override
    {
        OnSetCloseToTray ? OnSetCloseToTray(closeToTray) : m_replaced.SetCloseToTray(closeToTray);
    }
    bool EditAnimationSize(int& megaRender, int& frameRate, int& width, int& height) override
    {
        return OnEditAnimationSize ? OnEditAnimationSize(megaRender, frameRate, width, height)
                                   : m_replaced.EditAnimationSize(megaRender, frameRate, width, height);
    }
    void EditPrintSize(int canvasWidth, int canvasHeight, CDIBSection* picture) override
    {
        OnEditPrintSize ? OnEditPrintSize(canvasWidth, canvasHeight, picture)
                        : m_replaced.EditPrintSize(canvasWidth, canvasHeight, picture);
    }
    void NewDocument() override { OnNewDocument ? OnNewDocument() : m_replaced.NewDocument(); }
    void RememberSavedFile(const CString& path) override
    {
        OnRememberSavedFile ? OnRememberSavedFile(path) : m_replaced.RememberSavedFile(path);
    }
    INT_PTR RunFileDialog(CFileDialog& dialog) override
    {
        return OnRunFileDialog ? OnRunFileDialog(dialog) : m_replaced.RunFileDialog(dialog);
    }
    CString AskPassword() override { return OnAskPassword ? OnAskPassword() : m_replaced.AskPassword(); }

private:
    // Declared after the functions, so those are already constructed and empty when the
    // constructor installs the fake. The order of these two also matters, as members are
    // initialised in the order of declaration.
    CDocumentHost& m_replaced;
    CDocumentHost* m_restore;
};
