/*
 * Keeps the list of open documents for one template and builds each new document together with its
 * frame. OpenDocumentFile drives the work: it creates the document and frame, fills the document
 * from a file or as a new one, and finishes with InitialUpdateFrame. AddDocument and
 * RemoveDocument keep m_docList in step with the base class, and the destructor walks that list to
 * clear the back pointers.
 */
#include "platform/classlib/CMultiDocTemplate.h"
#include "platform/classlib/AfxFrameworkString.h"
#include "platform/classlib/AfxIds.h"
#include "platform/classlib/AfxMessageBox.h"
#include "platform/classlib/AfxResources.h"
#include "platform/classlib/CDocument.h"
#include "platform/classlib/CFrameWnd.h"
#include "platform/classlib/CWaitCursor.h"

IMPLEMENT_DYNAMIC(CMultiDocTemplate, CDocTemplate)

CMultiDocTemplate::CMultiDocTemplate(UINT nIDResource, CRuntimeClass* pDocClass, CRuntimeClass* pFrameClass,
                                     CRuntimeClass* pViewClass)
    : CDocTemplate(nIDResource, pDocClass, pFrameClass, pViewClass)
{}

CMultiDocTemplate::~CMultiDocTemplate()
{
    // Documents still open lose their template, not their life.
    POSITION pos = m_docList.GetHeadPosition();
    while (pos != nullptr)
        static_cast<CDocument*>(m_docList.GetNext(pos))->m_pDocTemplate = nullptr;
    if (m_hMenuShared != nullptr)
        ::DestroyMenu(m_hMenuShared);
    if (m_hAccelTable != nullptr)
        ::DestroyAcceleratorTable(m_hAccelTable);
}

void CMultiDocTemplate::LoadTemplate()
{
    CDocTemplate::LoadTemplate();
    // Once the menu is loaded, a repeated call skips this block, so the handles already held are
    // not overwritten.
    if (m_nIDResource != 0 && m_hMenuShared == nullptr) {
        LPCTSTR lpszName = MAKEINTRESOURCEW(m_nIDResource);
        HINSTANCE hInst = AfxFindResourceHandle(lpszName, reinterpret_cast<LPCTSTR>(RT_MENU));
        m_hMenuShared = ::LoadMenuW(hInst, lpszName);
        hInst = AfxFindResourceHandle(lpszName, reinterpret_cast<LPCTSTR>(RT_ACCELERATOR));
        m_hAccelTable = ::LoadAcceleratorsW(hInst, lpszName);
    }
}

void CMultiDocTemplate::AddDocument(CDocument* pDoc)
{
    CDocTemplate::AddDocument(pDoc);
    m_docList.AddTail(pDoc);
}

void CMultiDocTemplate::RemoveDocument(CDocument* pDoc)
{
    CDocTemplate::RemoveDocument(pDoc);
    // A document that is not in the list is tolerated: Find gives null and nothing is removed.
    POSITION pos = m_docList.Find(pDoc);
    if (pos != nullptr)
        m_docList.RemoveAt(pos);
}

POSITION CMultiDocTemplate::GetFirstDocPosition() const
{
    return m_docList.GetHeadPosition();
}

CDocument* CMultiDocTemplate::GetNextDoc(POSITION& rPos) const
{
    return static_cast<CDocument*>(const_cast<CPtrList&>(m_docList).GetNext(rPos));
}

CDocument* CMultiDocTemplate::OpenDocumentFile(LPCTSTR lpszPathName, BOOL bMakeVisible)
{
    CDocument* pDocument = CreateNewDocument();
    if (pDocument == nullptr) {
        AfxMessageBox(AfxLoadFrameworkString(AFX_IDP_FAILED_TO_CREATE_DOC));
        return nullptr;
    }
    // The document must survive a frame that fails half-way.
    BOOL bAutoDelete = pDocument->m_bAutoDelete;
    pDocument->m_bAutoDelete = FALSE;
    CFrameWnd* pFrame = CreateNewFrame(pDocument, nullptr);
    // The flag goes back before the document is filled, because the failure paths below count on
    // the frame taking the document with it.
    pDocument->m_bAutoDelete = bAutoDelete;
    if (pFrame == nullptr) {
        AfxMessageBox(AfxLoadFrameworkString(AFX_IDP_FAILED_TO_CREATE_DOC));
        // There is no frame to take the document down, so it is deleted directly.
        delete pDocument;
        return nullptr;
    }

    if (lpszPathName == nullptr) {
        SetDefaultTitle(pDocument);
        if (!pDocument->OnNewDocument()) {
            // The document told the user; its frame (and with it the
            // document) goes.
            pFrame->DestroyWindow();
            return nullptr;
        }
        // Counted only after OnNewDocument succeeds, so a failed attempt does not use up a number.
        m_nUntitledCount++;
    } else {
        CWaitCursor wait;
        if (!pDocument->OnOpenDocument(lpszPathName)) {
            pFrame->DestroyWindow();
            return nullptr;
        }
        pDocument->SetPathName(lpszPathName);
    }
    InitialUpdateFrame(pFrame, pDocument, bMakeVisible);
    return pDocument;
}

void CMultiDocTemplate::SetDefaultTitle(CDocument* pDocument)
{
    CString strDocName;
    if (GetDocString(strDocName, docName) && !strDocName.IsEmpty()) {
        CString strNumber;
        // With two untitled documents counted so far and a docName of Sheet, the title becomes
        // Sheet3.
        strNumber.Format(L"%u", m_nUntitledCount + 1);
        strDocName += strNumber;
    } else {
        strDocName = AfxLoadFrameworkString(AFX_IDS_UNTITLED);
    }
    pDocument->SetTitle(strDocName);
}
