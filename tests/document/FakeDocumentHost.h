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
    FakeDocumentHost() : m_replaced(CDocumentHost::Current()), m_restore(CDocumentHost::Install(this)) {}
    ~FakeDocumentHost() override { CDocumentHost::Install(m_restore); }
    FakeDocumentHost(const FakeDocumentHost&) = delete;
    FakeDocumentHost& operator=(const FakeDocumentHost&) = delete;

    std::function<void()> OnShowButtonObjectPane;
    std::function<void(CDocument* document)> OnRefreshViewOfOtherDocument;
    std::function<void(int closeToTray)> OnSetCloseToTray;
    std::function<bool(int& megaRender, int& frameRate, int& width, int& height)> OnEditAnimationSize;
    std::function<void(int canvasWidth, int canvasHeight, CDIBSection* picture)> OnEditPrintSize;
    std::function<bool(const CString& path, CDIBSection& picture, CString& lastLoaded)> OnLoadImageFile;
    std::function<bool(CDIBSection& picture)> OnLoadImageWithDialog;
    std::function<void()> OnNewDocument;
    std::function<void(const CString& path)> OnRememberSavedFile;
    std::function<INT_PTR(CFileDialog& dialog)> OnRunFileDialog;
    std::function<CString()> OnAskPassword;
    std::function<bool(GeneralSettings& settings)> OnEditGeneralSettings;
    std::function<bool(CArray<int, int>& vertical, CArray<int, int>& horizontal, int& gridDistance, int& lockGuides)>
        OnEditGuidelines;
    std::function<bool(CaptureSettings& settings)> OnEditCaptureSettings;
    std::function<bool(BOOL& hideToTray, BOOL& startHidden)> OnEditStartupSettings;
    std::function<bool(CZelkoraDoc* document, DocumentProperties& properties)> OnEditDocumentProperties;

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
    bool LoadImageFile(const CString& path, CDIBSection& picture, CString& lastLoaded) override
    {
        return OnLoadImageFile ? OnLoadImageFile(path, picture, lastLoaded)
                               : m_replaced.LoadImageFile(path, picture, lastLoaded);
    }
    bool LoadImageWithDialog(CDIBSection& picture) override
    {
        return OnLoadImageWithDialog ? OnLoadImageWithDialog(picture) : m_replaced.LoadImageWithDialog(picture);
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
    bool EditGeneralSettings(GeneralSettings& settings) override
    {
        return OnEditGeneralSettings ? OnEditGeneralSettings(settings) : m_replaced.EditGeneralSettings(settings);
    }
    bool EditGuidelines(CArray<int, int>& vertical, CArray<int, int>& horizontal, int& gridDistance,
                        int& lockGuides) override
    {
        return OnEditGuidelines ? OnEditGuidelines(vertical, horizontal, gridDistance, lockGuides)
                                : m_replaced.EditGuidelines(vertical, horizontal, gridDistance, lockGuides);
    }
    bool EditCaptureSettings(CaptureSettings& settings) override
    {
        return OnEditCaptureSettings ? OnEditCaptureSettings(settings) : m_replaced.EditCaptureSettings(settings);
    }
    bool EditStartupSettings(BOOL& hideToTray, BOOL& startHidden) override
    {
        return OnEditStartupSettings ? OnEditStartupSettings(hideToTray, startHidden)
                                     : m_replaced.EditStartupSettings(hideToTray, startHidden);
    }
    bool EditDocumentProperties(CZelkoraDoc* document, DocumentProperties& properties) override
    {
        return OnEditDocumentProperties ? OnEditDocumentProperties(document, properties)
                                        : m_replaced.EditDocumentProperties(document, properties);
    }

private:
    CDocumentHost& m_replaced;
    CDocumentHost* m_restore;
};
