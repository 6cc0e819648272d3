// Animation > Canvas Color...: the canvas colour and the package options
// through the Document Properties dialog.
#include "document/CZelkoraDoc.h"

#include "app/CDocPropertDlg.h"

void CZelkoraDoc::OnCanvasColor()
{
    CDocPropertDlg dialog;
    dialog.m_color = BackgroundColor;
    dialog.m_width = static_cast<UINT>(CanvasWidth);
    dialog.m_height = static_cast<UINT>(CanvasHeight);
    dialog.m_objectCount = static_cast<UINT>(Objects.GetCount());
    dialog.m_textureCount = static_cast<UINT>(GetTextureCount());
    dialog.m_groupCount = static_cast<UINT>(Groups.GetCount());
    dialog.m_pointCount = static_cast<UINT>(CountPathPoints());
    dialog.m_dynamicPackageSize = PackageFixedCanvas ? 0 : 1;
    dialog.m_packageTransparent = PackageOpaque ? 0 : 1;
    dialog.m_packageMode = PackageEditor;
    dialog.m_doc = this;
    if (dialog.DoModal() != IDOK)
        return;

    CanvasWidth = static_cast<int>(dialog.m_width);
    CanvasHeight = static_cast<int>(dialog.m_height);
    BackgroundColor = dialog.m_color;
    PackageFixedCanvas = dialog.m_dynamicPackageSize ? 0 : 1;
    PackageOpaque = dialog.m_packageTransparent ? 0 : 1;
    // Only a layer that holds a picture is centred; an empty one keeps its place.
    CenterBitmapLayer();
    // A capture document shows its processed capture, made for the canvas again.
    if (!EditingMode) {
        POSITION pos = GetFirstViewPosition();
        PostProcessCapture(pos != nullptr ? GetNextView(pos) : nullptr);
    }
    // No undo snapshot: the canvas colour is not an object edit.
    TellViews(DocumentHint::Replaced);
}
