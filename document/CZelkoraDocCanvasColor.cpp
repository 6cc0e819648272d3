// Animation > Canvas Color...: the canvas colour and the package options
// through the Document Properties dialog.
#include "document/CZelkoraDoc.h"

#include "document/CSettingsDialogHost.h"

void CZelkoraDoc::OnCanvasColor()
{
    CSettingsDialogHost::DocumentProperties dialog;
    dialog.color = BackgroundColor;
    dialog.width = static_cast<UINT>(CanvasWidth);
    dialog.height = static_cast<UINT>(CanvasHeight);
    dialog.objectCount = static_cast<UINT>(Objects.GetCount());
    dialog.textureCount = static_cast<UINT>(GetTextureCount());
    dialog.groupCount = static_cast<UINT>(Groups.GetCount());
    dialog.pointCount = static_cast<UINT>(CountPathPoints());
    dialog.dynamicPackageSize = PackageFixedCanvas ? 0 : 1;
    dialog.packageTransparent = PackageOpaque ? 0 : 1;
    dialog.packageMode = PackageEditor;
    if (!CSettingsDialogHost::Current().EditDocumentProperties(this, dialog))
        return;

    const bool changed = CanvasWidth != static_cast<int>(dialog.width) ||
                         CanvasHeight != static_cast<int>(dialog.height) || BackgroundColor != dialog.color ||
                         PackageFixedCanvas != (dialog.dynamicPackageSize ? 0 : 1) ||
                         PackageOpaque != (dialog.packageTransparent ? 0 : 1);
    CanvasWidth = static_cast<int>(dialog.width);
    CanvasHeight = static_cast<int>(dialog.height);
    BackgroundColor = dialog.color;
    PackageFixedCanvas = dialog.dynamicPackageSize ? 0 : 1;
    PackageOpaque = dialog.packageTransparent ? 0 : 1;
    // Saved with the project though never undone.
    if (changed)
        SetModifiedFlag(TRUE);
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
