// Closing with package editors open. An editor's Save writes into the
// document it was opened from, so each editor is asked about its changes
// before that document is: a Yes in the editor leaves the parent changed,
// and the parent's own question then saves the edit too.
#include "document/CZelkoraDoc.h"

#include <algorithm>
#include <utility>
#include <vector>

namespace {

// Deeper than any chain of editors a person opens; it only guards against a
// chain closed on itself through a reused window handle.
constexpr int kMaxEditorDepth = 64;

CZelkoraDoc* AsProjectDocument(CDocument* document)
{
    if (document == nullptr || !document->IsKindOf(RUNTIME_CLASS(CZelkoraDoc)))
        return nullptr;
    return static_cast<CZelkoraDoc*>(document);
}

// How many editors lie between the document and one that edits nothing.
int EditorDepth(CDocument* document)
{
    int depth = 0;
    const CZelkoraDoc* doc = AsProjectDocument(document);
    while (doc != nullptr && depth < kMaxEditorDepth && (doc = doc->GetPackageParent()) != nullptr)
        ++depth;
    return depth;
}

// Whether the document is an editor of the other, directly or through editors.
bool WritesInto(CDocument* document, const CZelkoraDoc* other)
{
    const CZelkoraDoc* doc = AsProjectDocument(document);
    for (int depth = 0; doc != nullptr && depth < kMaxEditorDepth; ++depth) {
        doc = doc->GetPackageParent();
        if (doc == other)
            return true;
    }
    return false;
}

} // namespace

CZelkoraDoc* CZelkoraDoc::GetPackageParent() const
{
    if (!PackageEditor || PackageParentView == nullptr || !::IsWindow(PackageParentWindow))
        return nullptr;
    return AsProjectDocument(PackageParentView->GetDocument());
}

std::vector<CDocument*> CZelkoraDoc::OpenDocuments()
{
    std::vector<CDocument*> documents;
    CWinApp* app = AfxGetApp();
    if (app == nullptr)
        return documents;
    POSITION templates = app->GetFirstDocTemplatePosition();
    while (templates != nullptr) {
        CDocTemplate* docTemplate = app->GetNextDocTemplate(templates);
        POSITION docs = docTemplate->GetFirstDocPosition();
        while (docs != nullptr)
            documents.push_back(docTemplate->GetNextDoc(docs));
    }
    return documents;
}

BOOL CZelkoraDoc::SaveModifiedEditorsFirst(std::vector<CDocument*> documents)
{
    // The deepest editors first; the rest keep the order they came in.
    std::vector<std::pair<int, CDocument*>> order;
    for (CDocument* document : documents)
        order.emplace_back(EditorDepth(document), document);
    std::stable_sort(order.begin(), order.end(), [](const auto& a, const auto& b) { return a.first > b.first; });
    for (const auto& entry : order) {
        if (!entry.second->SaveModified())
            return FALSE;
    }
    return TRUE;
}

BOOL CZelkoraDoc::CanCloseFrame(CFrameWnd* pFrame)
{
    // Another frame still shows the document: closing this one loses nothing.
    POSITION pos = GetFirstViewPosition();
    while (pos != nullptr) {
        CView* view = GetNextView(pos);
        CFrameWnd* frame = view->m_hWnd != nullptr ? view->GetParentFrame() : nullptr;
        if (frame != nullptr && frame != pFrame)
            return TRUE;
    }
    std::vector<CDocument*> asked;
    for (CDocument* document : OpenDocuments()) {
        if (WritesInto(document, this))
            asked.push_back(document);
    }
    asked.push_back(this);
    return SaveModifiedEditorsFirst(asked);
}
