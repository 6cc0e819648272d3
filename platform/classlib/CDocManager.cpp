/*
 * Keeps the list of document templates and carries out what spans all of them. Opening a file
 * turns its name into a full path, asks the templates how well they suit it, and either activates
 * the window of a document already open or passes the path to the best template. File Open gets
 * the name from a dialog whose filter is built from the same templates, then goes through the
 * application object if there is one. Saving, closing, counting and idle work walk the list.
 */
#include "platform/classlib/CDocManager.h"
#include "platform/classlib/AfxFrameworkString.h"
#include "platform/classlib/AfxIds.h"
#include "platform/classlib/AfxMessageBox.h"
#include "platform/classlib/CDocTemplate.h"
#include "platform/classlib/CDocument.h"
#include "platform/classlib/CFileDialog.h"
#include "platform/classlib/CFrameWnd.h"
#include "platform/classlib/CView.h"
#include "platform/classlib/CWinApp.h"

namespace {

// Adds "Name|*.ext;*.ext2|" for a template (or all of them) to a filter.
void AppendFilterSuffix(CString& filter, CDocTemplate* pTemplate, CString* pstrDefaultExt)
{
    // A template with the name "Text" and the extensions ".txt;.log" adds "Text|*.txt;*.log|", and
    // an empty default extension becomes "txt", without the dot. A template lacking either string
    // adds nothing.
    CString strFilterExt;
    CString strFilterName;
    if (!pTemplate->GetDocString(strFilterExt, CDocTemplate::filterExt) || strFilterExt.IsEmpty() ||
        !pTemplate->GetDocString(strFilterName, CDocTemplate::filterName) || strFilterName.IsEmpty())
        return;
    CString strPatterns;
    int nStart = 0;
    CString strExt = strFilterExt.Tokenize(L";", nStart);
    // Tokenize sets nStart to -1 when no token is left, so the last extension is still handled.
    while (nStart >= 0) {
        strExt.Trim();
        if (!strExt.IsEmpty() && strExt[0] == L'.') {
            if (pstrDefaultExt != nullptr && pstrDefaultExt->IsEmpty())
                *pstrDefaultExt = strExt.Mid(1);
            if (!strPatterns.IsEmpty())
                strPatterns += L';';
            strPatterns += L"*" + strExt;
        }
        strExt = strFilterExt.Tokenize(L";", nStart);
    }
    filter += strFilterName + L"|" + strPatterns + L"|";
}

} // namespace

CDocManager::~CDocManager()
{
    POSITION pos = m_templateList.GetHeadPosition();
    while (pos != nullptr)
        delete static_cast<CDocTemplate*>(m_templateList.GetNext(pos));
    m_templateList.RemoveAll();
}

void CDocManager::AddDocTemplate(CDocTemplate* pTemplate)
{
    // A template listed twice would be deleted twice by the destructor.
    if (pTemplate == nullptr || m_templateList.Find(pTemplate) != nullptr)
        return;
    // The strings are loaded before listing, since matching and the file filter read them.
    pTemplate->LoadTemplate();
    m_templateList.AddTail(pTemplate);
}

POSITION CDocManager::GetFirstDocTemplatePosition() const
{
    return m_templateList.GetHeadPosition();
}

CDocTemplate* CDocManager::GetNextDocTemplate(POSITION& pos) const
{
    return static_cast<CDocTemplate*>(const_cast<CPtrList&>(m_templateList).GetNext(pos));
}

int CDocManager::GetDocumentCount()
{
    int nCount = 0;
    POSITION pos = GetFirstDocTemplatePosition();
    while (pos != nullptr) {
        CDocTemplate* pTemplate = GetNextDocTemplate(pos);
        POSITION posDoc = pTemplate->GetFirstDocPosition();
        while (posDoc != nullptr) {
            pTemplate->GetNextDoc(posDoc);
            ++nCount;
        }
    }
    return nCount;
}

CDocument* CDocManager::OpenDocumentFile(LPCTSTR lpszFileName)
{
    if (lpszFileName == nullptr || *lpszFileName == 0)
        return nullptr;
    // Quotes around a path (from the shell) are not part of it.
    CString strName(lpszFileName);
    strName.Trim();
    // For example "C:\a.txt" with its quotes has 10 characters; Mid(1, 8) leaves the path.
    if (strName.GetLength() >= 2 && strName[0] == L'"' && strName[strName.GetLength() - 1] == L'"')
        strName = strName.Mid(1, strName.GetLength() - 2);
    WCHAR szPath[MAX_PATH];
    // The result is 0 on failure and the needed size when the buffer is too small; the name is
    // then used as given. A full path matters because documents are compared by theirs.
    DWORD n = ::GetFullPathNameW(strName, MAX_PATH, szPath, nullptr);
    CString strPath = (n != 0 && n < MAX_PATH) ? CString(szPath) : strName;

    CDocTemplate::Confidence bestMatch = CDocTemplate::noAttempt;
    CDocTemplate* pBestTemplate = nullptr;
    CDocument* pOpenDocument = nullptr;
    POSITION pos = GetFirstDocTemplatePosition();
    while (pos != nullptr) {
        CDocTemplate* pTemplate = GetNextDocTemplate(pos);
        CDocument* pMatchDoc = nullptr;
        CDocTemplate::Confidence match = pTemplate->MatchDocType(strPath, pMatchDoc);
        // Only a strictly better match replaces the best one, so among equals the template added
        // first wins.
        if (match > bestMatch) {
            bestMatch = match;
            pBestTemplate = pTemplate;
        }
        if (match == CDocTemplate::yesAlreadyOpen) {
            pOpenDocument = pMatchDoc;
            break;
        }
    }

    if (pOpenDocument != nullptr) {
        // Bring its window forward instead of opening it twice.
        POSITION posView = pOpenDocument->GetFirstViewPosition();
        if (posView != nullptr) {
            CView* pView = pOpenDocument->GetNextView(posView);
            CFrameWnd* pFrame = pView->GetParentFrame();
            if (pFrame != nullptr) {
                pFrame->ActivateFrame();
                CWinApp* pApp = AfxGetApp();
                CFrameWnd* pAppFrame =
                    pApp != nullptr && pApp->m_pMainWnd != nullptr ? pApp->m_pMainWnd->AsFrameWnd() : nullptr;
                // A frame with a parent sits inside the main frame, which must come forward as
                // well.
                if (pFrame->GetParent() != nullptr && pAppFrame != nullptr && pAppFrame != pFrame)
                    pAppFrame->ActivateFrame();
            }
        }
        return pOpenDocument;
    }
    // Reached with an empty list or when every template answered noAttempt.
    if (pBestTemplate == nullptr) {
        AfxMessageBox(AfxLoadFrameworkString(AFX_IDP_FAILED_TO_OPEN_DOC));
        return nullptr;
    }
    return pBestTemplate->OpenDocumentFile(strPath);
}

BOOL CDocManager::SaveAllModified()
{
    POSITION pos = GetFirstDocTemplatePosition();
    while (pos != nullptr) {
        // The first refusal stops the walk; documents saved before it stay saved.
        if (!GetNextDocTemplate(pos)->SaveAllModified())
            return FALSE;
    }
    return TRUE;
}

void CDocManager::CloseAllDocuments(BOOL bEndSession)
{
    POSITION pos = GetFirstDocTemplatePosition();
    while (pos != nullptr)
        GetNextDocTemplate(pos)->CloseAllDocuments(bEndSession);
}

BOOL CDocManager::DoPromptFileName(CString& fileName, UINT nIDSTitle, DWORD lFlags, BOOL bOpenFileDialog,
                                   CDocTemplate* pTemplate)
{
    CFileDialog dlgFile(bOpenFileDialog);
    CString title = AfxLoadFrameworkString(nIDSTitle);
    CString strFilter;
    CString strDefault;
    if (pTemplate != nullptr) {
        AppendFilterSuffix(strFilter, pTemplate, &strDefault);
    } else {
        // Once a template has supplied the default extension, null is passed and the later ones
        // add just their filters.
        POSITION pos = GetFirstDocTemplatePosition();
        while (pos != nullptr)
            AppendFilterSuffix(strFilter, GetNextDocTemplate(pos), strDefault.IsEmpty() ? &strDefault : nullptr);
    }
    // The double bar ends the whole filter list.
    strFilter += AfxLoadFrameworkString(AFX_IDS_ALLFILTER) + L"|*.*||";
    dlgFile.SetFilter(strFilter);
    dlgFile.m_ofn.Flags |= lFlags;
    // The structure holds only a pointer, so title has to live until DoModal returns.
    dlgFile.m_ofn.lpstrTitle = title;
    if (!strDefault.IsEmpty())
        dlgFile.SetDefExt(strDefault);
    // fileName is both the proposal and the result; it is unchanged on cancel.
    dlgFile.SetInitialFileName(fileName);
    INT_PTR nResult = dlgFile.DoModal();
    if (nResult != IDOK)
        return FALSE;
    fileName = dlgFile.GetPathName();
    return TRUE;
}

void CDocManager::OnFileNew()
{
    if (m_templateList.IsEmpty()) {
        AfxMessageBox(AfxLoadFrameworkString(AFX_IDP_FAILED_TO_CREATE_DOC));
        return;
    }
    // The first template makes new documents.
    CDocTemplate* pTemplate = static_cast<CDocTemplate*>(m_templateList.GetHead());
    pTemplate->OpenDocumentFile(nullptr);
}

void CDocManager::OnFileOpen()
{
    CString newName;
    if (!DoPromptFileName(newName, AFX_IDS_OPENFILE, OFN_HIDEREADONLY | OFN_FILEMUSTEXIST, TRUE, nullptr))
        return;
    CWinApp* pApp = AfxGetApp();
    // The manager opens the file itself only when there is no application object.
    if (pApp != nullptr)
        pApp->OpenDocumentFile(newName);
    else
        OpenDocumentFile(newName);
}

void CDocManager::OnIdle()
{
    POSITION pos = GetFirstDocTemplatePosition();
    while (pos != nullptr)
        GetNextDocTemplate(pos)->OnIdle();
}
