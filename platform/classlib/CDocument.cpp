/*
 * Holds a document's path, title and views, and moves its contents to and from files. When the
 * last view leaves, an auto-deleting document closes itself, and closing it destroys the frames
 * that still show it. Loading and saving open a CFile, run Serialize through an archive and report
 * failures through one method. The save commands and the question asked before closing end in
 * DoSave, which finds a name if needed and calls OnSaveDocument. OnCloseDocument may delete the
 * object, so nothing may use the document after it.
 */
#include "platform/classlib/CDocument.h"
#include "platform/classlib/AfxFrameworkString.h"
#include "platform/classlib/AfxIds.h"
#include "platform/classlib/AfxMessageBox.h"
#include "platform/classlib/CArchive.h"
#include "platform/classlib/CArchiveException.h"
#include "platform/classlib/CAtomicFile.h"
#include "platform/classlib/CDocTemplate.h"
#include "platform/classlib/CException.h"
#include "platform/classlib/CFile.h"
#include "platform/classlib/CFileException.h"
#include "platform/classlib/CFrameWnd.h"
#include "platform/classlib/CMultiDocTemplate.h"
#include "platform/classlib/CView.h"
#include "platform/classlib/CWaitCursor.h"
#include "platform/classlib/CWinApp.h"

IMPLEMENT_DYNAMIC(CDocument, CCmdTarget)

BEGIN_MESSAGE_MAP(CDocument, CCmdTarget)
    ON_COMMAND(ID_FILE_CLOSE, OnFileClose)
    ON_COMMAND(ID_FILE_SAVE, OnFileSave)
    ON_COMMAND(ID_FILE_SAVE_AS, OnFileSaveAs)
END_MESSAGE_MAP()

CDocument::~CDocument()
{
    // Views outliving their document must not reach back into it.
    DisconnectViews();
    if (m_pDocTemplate != nullptr)
        m_pDocTemplate->RemoveDocument(this);
}

void CDocument::SetTitle(LPCTSTR lpszTitle)
{
    m_strTitle = lpszTitle;
    UpdateFrameCounts();
}

void CDocument::SetPathName(LPCTSTR lpszPathName, BOOL bAddToMRU)
{
    WCHAR szFullPath[MAX_PATH];
    DWORD n = ::GetFullPathNameW(lpszPathName, MAX_PATH, szFullPath, nullptr);
    // When the full path cannot be had or does not fit the buffer, the name is kept as given.
    m_strPathName = (n != 0 && n < MAX_PATH) ? CString(szFullPath) : CString(lpszPathName);
    // "C:\docs\a.txt" has its last backslash at 7, so the title is "a.txt"; without a backslash,
    // -1 + 1 takes the whole name.
    SetTitle(m_strPathName.Mid(m_strPathName.ReverseFind(L'\\') + 1));
    if (bAddToMRU) {
        if (CWinApp* pApp = AfxGetApp())
            pApp->AddToRecentFileList(m_strPathName);
    }
}

// Views.

POSITION CDocument::GetFirstViewPosition() const
{
    return m_viewList.GetHeadPosition();
}

CView* CDocument::GetNextView(POSITION& rPosition) const
{
    return static_cast<CView*>(const_cast<CPtrList&>(m_viewList).GetNext(rPosition));
}

void CDocument::AddView(CView* pView)
{
    if (pView == nullptr || m_viewList.Find(pView) != nullptr)
        return;
    m_viewList.AddTail(pView);
    pView->m_pDocument = this;
    OnChangedViewList();
}

void CDocument::RemoveView(CView* pView)
{
    POSITION pos = m_viewList.Find(pView);
    if (pos == nullptr)
        return;
    m_viewList.RemoveAt(pos);
    // Cleared before OnChangedViewList, which may delete the document; nothing may follow that
    // call.
    pView->m_pDocument = nullptr;
    OnChangedViewList();
}

void CDocument::OnChangedViewList()
{
    // The last view gone: so is an auto-deleting document.
    if (m_bAutoDelete && m_viewList.IsEmpty()) {
        OnCloseDocument();
        return;
    }
    UpdateFrameCounts();
}

void CDocument::UpdateAllViews(CView* pSender, LPARAM lHint, CObject* pHint)
{
    POSITION pos = GetFirstViewPosition();
    while (pos != nullptr) {
        // GetNextView has moved pos on before OnUpdate runs. A null pSender updates every view.
        CView* pView = GetNextView(pos);
        if (pView != pSender)
            pView->OnUpdate(pSender, lHint, pHint);
    }
}

void CDocument::DisconnectViews()
{
    // OnChangedViewList is not called here: it could close and delete the document, which must not
    // happen inside the destructor.
    while (!m_viewList.IsEmpty()) {
        CView* pView = static_cast<CView*>(m_viewList.RemoveHead());
        pView->m_pDocument = nullptr;
    }
}

void CDocument::UpdateFrameCounts()
{
    // Number the frames when more than one shows this document ("Title:2").
    CPtrList frames;
    POSITION pos = GetFirstViewPosition();
    while (pos != nullptr) {
        CView* pView = GetNextView(pos);
        CFrameWnd* pFrame = pView->m_hWnd != nullptr ? pView->GetParentFrame() : nullptr;
        // Several views in one frame, as in a splitter, count as one frame.
        if (pFrame != nullptr && frames.Find(pFrame) == nullptr)
            frames.AddTail(pFrame);
    }
    int nFrames = static_cast<int>(frames.GetCount());
    int iFrame = 1;
    pos = frames.GetHeadPosition();
    while (pos != nullptr) {
        CFrameWnd* pFrame = static_cast<CFrameWnd*>(frames.GetNext(pos));
        // One frame gets 0, which stands for no number; two get 1 and 2 in view order.
        pFrame->m_nWindow = nFrames == 1 ? 0 : iFrame++;
        pFrame->OnUpdateFrameTitle(TRUE);
    }
}

// Life of the contents.

BOOL CDocument::OnNewDocument()
{
    DeleteContents();
    m_strPathName.Empty();
    SetModifiedFlag(FALSE);
    return TRUE;
}

CFile* CDocument::GetFile(LPCTSTR lpszFileName, UINT nOpenFlags, CFileException* pError)
{
    // The caller owns the returned file and gives it back through ReleaseFile.
    CFile* pFile = new CFile;
    if (!pFile->Open(lpszFileName, nOpenFlags, pError)) {
        delete pFile;
        return nullptr;
    }
    return pFile;
}

void CDocument::ReleaseFile(CFile* pFile, BOOL bAbort)
{
    // If Close throws, the delete below is not reached, so the caller's catch block can still
    // abort and delete the same file.
    if (bAbort)
        pFile->Abort();
    else
        pFile->Close();
    delete pFile;
}

BOOL CDocument::OnOpenDocument(LPCTSTR lpszPathName)
{
    CFileException fe;
    // Others may read the file but not write to it meanwhile. The present contents are dropped
    // only once it is open, so a wrong path leaves the document as it was.
    CFile* pFile = GetFile(lpszPathName, CFile::modeRead | CFile::shareDenyWrite, &fe);
    if (pFile == nullptr) {
        ReportSaveLoadException(lpszPathName, &fe, FALSE, AFX_IDP_FAILED_TO_OPEN_DOC);
        return FALSE;
    }
    DeleteContents();
    SetModifiedFlag(); // dirty while it is being read
    try {
        // bNoFlushOnDelete keeps the archive's destructor from flushing when an exception unwinds
        // it, so a load or save that succeeds has to call Close itself.
        CArchive loadArchive(pFile, CArchive::load | CArchive::bNoFlushOnDelete);
        loadArchive.m_pDocument = this;
        CWaitCursor wait;
        // An empty file counts as an empty document; Serialize could run into the end of the file.
        if (pFile->GetLength() != 0)
            Serialize(loadArchive);
        loadArchive.Close();
        ReleaseFile(pFile, FALSE);
    } catch (CException* e) {
        ReleaseFile(pFile, TRUE);
        DeleteContents(); // no half-read contents
        ReportSaveLoadException(lpszPathName, e, FALSE, AFX_IDP_FAILED_TO_OPEN_DOC);
        e->Delete();
        return FALSE;
    }
    SetModifiedFlag(FALSE);
    return TRUE;
}

BOOL CDocument::OnSaveDocument(LPCTSTR lpszPathName)
{
    CAtomicFile out(lpszPathName);
    CFileException fe;
    // Serialize writes to the path that out supplies; Commit follows only when the file has been
    // closed without error.
    CFile* pFile = GetFile(out.GetWritingPath(), CFile::modeCreate | CFile::modeReadWrite | CFile::shareExclusive, &fe);
    if (pFile == nullptr) {
        ReportSaveLoadException(lpszPathName, &fe, TRUE, AFX_IDP_INVALID_FILENAME);
        return FALSE;
    }
    try {
        CArchive saveArchive(pFile, CArchive::store | CArchive::bNoFlushOnDelete);
        saveArchive.m_pDocument = this;
        CWaitCursor wait;
        Serialize(saveArchive);
        saveArchive.Close();
        ReleaseFile(pFile, FALSE);
    } catch (CException* e) {
        ReleaseFile(pFile, TRUE);
        ReportSaveLoadException(lpszPathName, e, TRUE, AFX_IDP_FAILED_TO_SAVE_DOC);
        e->Delete();
        return FALSE;
    }
    if (!out.Commit()) {
        const LONG nError = static_cast<LONG>(out.GetError());
        // Turned into a file exception so that the message is chosen from the same causes as for
        // other file errors.
        CFileException error(CFileException::OsErrorToException(nError), nError, lpszPathName);
        ReportSaveLoadException(lpszPathName, &error, TRUE, AFX_IDP_FAILED_TO_SAVE_DOC);
        return FALSE;
    }
    // Reached only after a successful Commit; after any failure the flag stays as it was.
    SetModifiedFlag(FALSE);
    return TRUE;
}

void CDocument::ReportSaveLoadException(LPCTSTR lpszPathName, CException* e, BOOL bSaving, UINT nIDPDefault)
{
    // The caller's default stands unless the cause below is more telling. For example,
    // accessDenied gives the write message when bSaving is TRUE and the read message otherwise.
    // The exception stays the caller's to delete.
    UINT nIDP = nIDPDefault;
    CString prompt;
    if (e != nullptr) {
        if (e->IsKindOf(RUNTIME_CLASS(CUserException)))
            return; // the user was told already
        if (e->IsKindOf(RUNTIME_CLASS(CArchiveException))) {
            // These causes mean that the file was read but its contents do not fit the format.
            switch (static_cast<CArchiveException*>(e)->m_cause) {
            case CArchiveException::badSchema:
            case CArchiveException::badClass:
            case CArchiveException::badIndex:
            case CArchiveException::endOfFile:
                nIDP = AFX_IDP_FAILED_INVALID_FORMAT;
                break;
            default:
                break;
            }
        } else if (e->IsKindOf(RUNTIME_CLASS(CFileException))) {
            switch (static_cast<CFileException*>(e)->m_cause) {
            case CFileException::fileNotFound:
            case CFileException::badPath:
                nIDP = AFX_IDP_FAILED_INVALID_PATH;
                break;
            case CFileException::diskFull:
                nIDP = AFX_IDP_FAILED_DISK_FULL;
                break;
            case CFileException::accessDenied:
                nIDP = bSaving ? AFX_IDP_FAILED_ACCESS_WRITE : AFX_IDP_FAILED_ACCESS_READ;
                break;
            case CFileException::badSeek:
            case CFileException::genericException:
            case CFileException::tooManyOpenFiles:
            case CFileException::invalidFile:
            case CFileException::hardIO:
            case CFileException::directoryFull:
                nIDP = bSaving ? AFX_IDP_FAILED_IO_ERROR_WRITE : AFX_IDP_FAILED_IO_ERROR_READ;
                break;
            case CFileException::endOfFile:
                nIDP = AFX_IDP_FAILED_INVALID_FORMAT;
                break;
            default:
                break;
            }
        } else if (e->IsKindOf(RUNTIME_CLASS(CMemoryException))) {
            nIDP = AFX_IDP_FAILED_MEMORY_ALLOC;
        }
    }
    prompt = AfxFormatFrameworkString1(nIDP, lpszPathName);
    AfxMessageBox(prompt, MB_ICONEXCLAMATION);
}

void CDocument::DeleteContents() {}

void CDocument::OnCloseDocument()
{
    // Closing the frames destroys the views; the document must outlive that.
    BOOL bAutoDelete = m_bAutoDelete;
    // While this is TRUE, the last view to go would call OnCloseDocument again through
    // OnChangedViewList and delete the document inside this loop.
    m_bAutoDelete = FALSE;
    while (!m_viewList.IsEmpty()) {
        // The head is fetched anew each time, since one destroyed frame can take several views
        // with it.
        CView* pView = static_cast<CView*>(m_viewList.GetHead());
        CFrameWnd* pFrame = pView->m_hWnd != nullptr ? pView->GetParentFrame() : nullptr;
        if (pFrame != nullptr) {
            PreCloseFrame(pFrame);
            pFrame->DestroyWindow();
        } else if (pView->m_hWnd != nullptr) {
            pView->DestroyWindow();
        }
        // A view that is still listed (no window at all) is let go here.
        if (!m_viewList.IsEmpty() && m_viewList.GetHead() == pView)
            RemoveView(pView);
    }
    // Restored so that an auto-deleting document goes below, while another one lives on, emptied.
    m_bAutoDelete = bAutoDelete;
    DeleteContents();
    if (m_bAutoDelete)
        delete this;
}

// Closing and saving.

BOOL CDocument::CanCloseFrame(CFrameWnd* pFrameArg)
{
    // Another frame still shows the document: closing this one loses nothing.
    POSITION pos = GetFirstViewPosition();
    while (pos != nullptr) {
        CView* pView = GetNextView(pos);
        CFrameWnd* pFrame = pView->m_hWnd != nullptr ? pView->GetParentFrame() : nullptr;
        if (pFrame != nullptr && pFrame != pFrameArg)
            return TRUE;
    }
    // No other frame shows the document, so closing this one would lose unsaved changes.
    return SaveModified();
}

BOOL CDocument::SaveModified()
{
    if (!IsModified())
        return TRUE;
    CString name = m_strPathName;
    if (name.IsEmpty()) {
        name = m_strTitle;
        if (name.IsEmpty())
            name = AfxLoadFrameworkString(AFX_IDS_UNTITLED);
    }
    CString prompt = AfxFormatFrameworkString1(AFX_IDP_ASK_TO_SAVE, name);
    switch (AfxMessageBox(prompt, MB_YESNOCANCEL, AFX_IDP_ASK_TO_SAVE)) {
    case IDCANCEL:
        return FALSE;
    case IDYES:
        // A save that fails or is cancelled in the file dialog also returns FALSE, so the document
        // stays open.
        return DoFileSave();
    case IDNO:
    default:
        return TRUE;
    }
}

void CDocument::PreCloseFrame(CFrameWnd* /*pFrame*/) {}

BOOL CDocument::DoSave(LPCTSTR lpszPathName, BOOL bReplace)
{
    // A null or empty path means that the user is asked. bReplace FALSE saves a copy: the document
    // keeps its own path and title.
    CString newName = lpszPathName != nullptr ? CString(lpszPathName) : CString();
    if (newName.IsEmpty()) {
        CDocTemplate* pTemplate = GetDocTemplate();
        newName = m_strPathName;
        if (bReplace && newName.IsEmpty()) {
            newName = m_strTitle;
            // A title is no path: cut it at the first path character.
            int iBad = newName.FindOneOf(L":/\\");
            // The title "Report: May" has its colon at 6 and becomes "Report"; with the extensions
            // ".txt;.log" the proposal is "Report.txt".
            if (iBad != -1)
                newName = newName.Left(iBad);
            CString strExt;
            if (pTemplate != nullptr && pTemplate->GetDocString(strExt, CDocTemplate::filterExt) && !strExt.IsEmpty()) {
                int nSemi = strExt.Find(L';');
                if (nSemi >= 0)
                    strExt = strExt.Left(nSemi);
                newName += strExt;
            }
        }
        CWinApp* pApp = AfxGetApp();
        if (pApp == nullptr ||
            !pApp->DoPromptFileName(newName, bReplace ? AFX_IDS_SAVEFILE : AFX_IDS_SAVEFILECOPY,
                                    OFN_HIDEREADONLY | OFN_PATHMUSTEXIST | OFN_OVERWRITEPROMPT, FALSE, pTemplate))
            return FALSE;
    }

    CWaitCursor wait;
    if (!OnSaveDocument(newName)) {
        if (lpszPathName == nullptr) {
            // A file made by this save is not left half-written.
            ::DeleteFileW(newName);
        }
        return FALSE;
    }
    // Renamed only after the save worked, so a failed save keeps the old path.
    if (bReplace)
        SetPathName(newName);
    return TRUE;
}

BOOL CDocument::DoFileSave()
{
    // A read-only or missing file is saved under a new name.
    DWORD dwAttrib = m_strPathName.IsEmpty() ? INVALID_FILE_ATTRIBUTES : ::GetFileAttributesW(m_strPathName);
    // The invalid value covers a document never saved as well as a file now missing; the null path
    // makes DoSave ask.
    if (dwAttrib == INVALID_FILE_ATTRIBUTES || (dwAttrib & FILE_ATTRIBUTE_READONLY))
        return DoSave(nullptr);
    return DoSave(m_strPathName);
}

HMENU CDocument::GetDefaultMenu()
{
    return nullptr;
}

HACCEL CDocument::GetDefaultAccelerator()
{
    return nullptr;
}

void CDocument::OnIdle() {}

BOOL CDocument::OnCmdMsg(UINT nID, int nCode, void* pExtra, AFX_CMDHANDLERINFO* pHandlerInfo)
{
    // The document's own handlers come first, then those of its template.
    if (CCmdTarget::OnCmdMsg(nID, nCode, pExtra, pHandlerInfo))
        return TRUE;
    return m_pDocTemplate != nullptr && m_pDocTemplate->OnCmdMsg(nID, nCode, pExtra, pHandlerInfo);
}

void CDocument::OnFileClose()
{
    if (!SaveModified())
        return;
    // May delete this object, so it is the last thing done.
    OnCloseDocument();
}

void CDocument::OnFileSave()
{
    DoFileSave();
}

void CDocument::OnFileSaveAs()
{
    DoSave(nullptr);
}
