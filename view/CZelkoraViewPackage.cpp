#include "view/CZelkoraView.h"

#include "document/CZelkoraDoc.h"

// Edit Inside: the package editor's document does the work; the view hands
// it the selection and itself as the parent.
void CZelkoraView::OnEditInside()
{
    CZelkoraDoc* document = GetDocument();
    if (document != nullptr && m_activeObject != nullptr)
        document->EditPackageInside(this, m_activeObject);
}
