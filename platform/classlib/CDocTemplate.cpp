/*
 * Creates documents and their frames from runtime classes and judges how well a file suits them.
 * The list of documents itself is left to derived classes, through GetFirstDocPosition and
 * GetNextDoc; the loops here that match, save, close and idle rely on those two. A new document is
 * tied to its template by AddDocument, and a frame gets the document and view class through a
 * creation context while it loads.
 */
#include "platform/classlib/CDocTemplate.h"
#include "platform/classlib/AfxFrameworkString.h"
#include "platform/classlib/AfxIds.h"
#include "platform/classlib/AfxMessageBox.h"
#include "platform/classlib/AfxResources.h"
#include "platform/classlib/CCreateContext.h"
#include "platform/classlib/CDocument.h"
#include "platform/classlib/CFrameWnd.h"
#include "platform/classlib/CView.h"

IMPLEMENT_DYNAMIC(CDocTemplate, CCmdTarget)

CDocTemplate::CDocTemplate(UINT nIDResource, CRuntimeClass* pDocClass, CRuntimeClass* pFrameClass,
                           CRuntimeClass* pViewClass)
    : m_nIDResource(nIDResource), m_pDocClass(pDocClass), m_pFrameClass(pFrameClass), m_pViewClass(pViewClass)
{}

CDocTemplate::~CDocTemplate() = default;

void CDocTemplate::LoadTemplate()
{
    if (m_strDocStrings.IsEmpty())
        AfxLoadString(m_nIDResource, m_strDocStrings);
}

BOOL CDocTemplate::GetDocString(CString& rString, DocStringIndex index) const
{
    // The index counts from 0, so filterExt, at 4, takes the fifth part of the string.
    return AfxExtractSubString(rString, m_strDocStrings, static_cast<int>(index));
}

CDocTemplate::Confidence CDocTemplate::MatchDocType(LPCTSTR lpszPathName, CDocument*& rpDocMatch)
{
    rpDocMatch = nullptr;
    POSITION pos = GetFirstDocPosition();
    while (pos != nullptr) {
        CDocument* pDoc = GetNextDoc(pos);
        // lpszPathName should be a full path, as the documents keep theirs; case makes no
        // difference.
        if (pDoc->GetPathName().CompareNoCase(lpszPathName) == 0) {
            rpDocMatch = pDoc;
            return yesAlreadyOpen;
        }
    }
    // The extension decides; the filter may list several (".a;.b").
    CString strFilterExt;
    if (GetDocString(strFilterExt, filterExt) && !strFilterExt.IsEmpty()) {
        CString strPath(lpszPathName);
        int nSlash = strPath.ReverseFind(L'\\');
        int nDot = strPath.ReverseFind(L'.');
        // A dot before the last backslash belongs to a folder: in "C:\v1.2\readme" the dot is at 5
        // and the backslash at 7, so there is no extension.
        if (nDot > nSlash) {
            CString strDotExt = strPath.Mid(nDot);
            int nStart = 0;
            CString strExt = strFilterExt.Tokenize(L";", nStart);
            while (nStart >= 0) {
                strExt.Trim();
                if (strExt.CompareNoCase(strDotExt) == 0)
                    return yesAttemptNative;
                strExt = strFilterExt.Tokenize(L";", nStart);
            }
        }
    }
    // An unknown extension is still accepted, ranked below a native match, so such a file can be
    // opened too.
    return yesAttemptForeign;
}

void CDocTemplate::AddDocument(CDocument* pDoc)
{
    pDoc->m_pDocTemplate = this;
}

void CDocTemplate::RemoveDocument(CDocument* pDoc)
{
    pDoc->m_pDocTemplate = nullptr;
}

CDocument* CDocTemplate::CreateNewDocument()
{
    if (m_pDocClass == nullptr)
        return nullptr;
    CObject* pObject = m_pDocClass->CreateObject();
    CDocument* pDocument =
        pObject != nullptr && pObject->IsKindOf(RUNTIME_CLASS(CDocument)) ? static_cast<CDocument*>(pObject) : nullptr;
    // An object of another class is deleted here instead of being passed off as a document.
    if (pDocument == nullptr) {
        delete pObject;
        return nullptr;
    }
    AddDocument(pDocument);
    return pDocument;
}

CFrameWnd* CDocTemplate::CreateNewFrame(CDocument* pDoc, CFrameWnd* pOther)
{
    if (m_pFrameClass == nullptr)
        return nullptr;
    // The context lives on the stack, so the frame may use it only while LoadFrame runs.
    CCreateContext context;
    context.m_pCurrentFrame = pOther;
    context.m_pCurrentDoc = pDoc;
    context.m_pNewViewClass = m_pViewClass;
    context.m_pNewDocTemplate = this;

    CObject* pObject = m_pFrameClass->CreateObject();
    CFrameWnd* pFrame = pObject != nullptr && pObject->IsKindOf(RUNTIME_CLASS(CWnd))
                            ? static_cast<CWnd*>(pObject)->AsFrameWnd()
                            : nullptr;
    if (pFrame == nullptr) {
        delete pObject;
        return nullptr;
    }
    // A frame that fails to load has destroyed itself.
    if (!pFrame->LoadFrame(m_nIDResource, WS_OVERLAPPEDWINDOW | FWS_ADDTOTITLE, nullptr, &context))
        return nullptr;
    return pFrame;
}

void CDocTemplate::InitialUpdateFrame(CFrameWnd* pFrame, CDocument* pDoc, BOOL bMakeVisible)
{
    pFrame->InitialUpdateFrame(pDoc, bMakeVisible);
}

BOOL CDocTemplate::SaveAllModified()
{
    POSITION pos = GetFirstDocPosition();
    while (pos != nullptr) {
        // A FALSE here ends the walk, and the remaining documents are not asked about.
        if (!GetNextDoc(pos)->SaveModified())
            return FALSE;
    }
    return TRUE;
}

void CDocTemplate::CloseAllDocuments(BOOL bEndSession)
{
    POSITION pos = GetFirstDocPosition();
    while (pos != nullptr) {
        CDocument* pDoc = GetNextDoc(pos); // the next one before this one goes
        // With its views disconnected, the document has none left in OnCloseDocument, so the
        // frames are not destroyed there.
        if (bEndSession)
            pDoc->DisconnectViews();
        pDoc->OnCloseDocument();
    }
}

void CDocTemplate::OnIdle()
{
    POSITION pos = GetFirstDocPosition();
    while (pos != nullptr)
        GetNextDoc(pos)->OnIdle();
}
