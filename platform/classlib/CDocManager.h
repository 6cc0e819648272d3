#pragma once
#include <windows.h>
#include "platform/classlib/CPtrList.h"
#include "platform/classlib/CString.h"

class CDocument;
class CDocTemplate;

// The application's document templates and what works across them: File
// New, File Open, finding the template for a file, saving and closing every
// document.
class CDocManager
{
public:
    CDocManager() = default;
    virtual ~CDocManager();
    CDocManager(const CDocManager&) = delete;
    CDocManager& operator=(const CDocManager&) = delete;

    virtual void AddDocTemplate(CDocTemplate* pTemplate); // owned from now on
    virtual POSITION GetFirstDocTemplatePosition() const;
    virtual CDocTemplate* GetNextDocTemplate(POSITION& pos) const;
    virtual int GetDocumentCount();
    int GetOpenDocumentCount() { return GetDocumentCount(); }

    // The document of the file: the one already open, else a new one from the
    // template that matches the file best.
    virtual CDocument* OpenDocumentFile(LPCTSTR lpszFileName);
    virtual BOOL SaveAllModified();
    virtual void CloseAllDocuments(BOOL bEndSession);
    virtual BOOL DoPromptFileName(CString& fileName, UINT nIDSTitle, DWORD lFlags, BOOL bOpenFileDialog,
                                  CDocTemplate* pTemplate);
    virtual void OnFileNew();
    virtual void OnFileOpen();
    virtual void OnIdle();

protected:
    CPtrList m_templateList;
};
