/*
 * Runs the canvas commands for texts and paths. Those that edit an object check the document and
 * the object first, change the object, record a checkpoint and then repaint, with a CCanvasCommand
 * holding the repaint work. Placement goes through a dialog over copies, so cancelling leaves the
 * original as it was. The font import edits no object itself and hands the chosen file to the
 * glyph map.
 */
#include "commands/CTextPathCommands.h"

#include "commands/CCanvasCommand.h"
#include "core/CSettings.h"
#include "core/CUserPrompt.h"
#include "document/CDocumentHost.h"
#include "document/CZelkoraDoc.h"
#include "geometry/CFontMap.h"
#include "geometry/CTextToPath.h"
#include "objects/CDrawObject.h"
#include "objects/CDrawObjectFitPath.h"
#include "resources/Resource.h"
#include "view/CZelkoraView.h"

namespace {

const wchar_t kCannotPlaceBitmap[] =
    L"You can't fit bitmap/package object around Polynome Path.\nYou should try Text or other Polynomes";

} // namespace

// ------------------------------------------------------------ placement

void CTextPathCommands::TextFollowPath(CZelkoraView& view)
{
    CCanvasCommand command(view);
    if (command.Document() == nullptr || view.m_multiSelection.IsEmpty())
        return;
    CWaitCursor wait;
    POSITION pos = view.m_multiSelection.GetHeadPosition();
    CDrawObject* placed = view.m_multiSelection.GetNext(pos);
    // The first selected object is the one placed and the second is the guide; further ones are
    // ignored. With a single object the dialog is skipped, but the selection still moves to that
    // object below.
    CDrawObject* guide = pos != nullptr ? view.m_multiSelection.GetNext(pos) : nullptr;
    if (placed->IsBitmap()) {
        CUserPrompt::Ask(kCannotPlaceBitmap);
        return;
    }
    // The dialog works on copies; the placed object takes its preview on OK.
    CDrawObject source;
    source.CopyFrom(*placed);
    CDrawObjectFitPath sourceFit(source);
    sourceFit.MakePlainPath();
    if (guide != nullptr) {
        CDrawObject guideCopy;
        guideCopy.CopyFrom(*guide);
        // A bitmap is allowed as the guide, unlike the placed object: its copy is traced into an
        // outline and the original stays a bitmap.
        if (guideCopy.IsBitmap())
            guideCopy.VectorizeByTransparency(-1);
        CDrawObjectFitPath guideFit(guideCopy);
        view.ClearMultiSelection();
        view.InvalidateCanvas();
        CTextToPath dialog(&view);
        // The dialog is given addresses of locals, so it has to finish within this block.
        dialog.m_source = &sourceFit;
        dialog.m_guide = &guideFit;
        dialog.m_view = &view;
        if (dialog.DoModal() == IDOK && dialog.m_preview != nullptr) {
            placed->CopyFrom(static_cast<const CDrawObjectFitPath&>(*dialog.m_preview).Object());
            placed->Render(0, nullptr, 0);
        }
    }
    command.Checkpoint();
    view.ClearMultiSelection();
    // The multi-selection was dropped, so the object becomes the single selection, provided the
    // document still holds it.
    if (view.IsInDocument(placed))
        view.SetSelection(placed);
    command.RepaintAll();
}

// ------------------------------------------------------------ text

void CTextPathCommands::EditText(CZelkoraView& view)
{
    CCanvasCommand command(view);
    CDrawObject* object = view.m_activeObject;
    if (command.Document() == nullptr || object == nullptr || !object->IsTextPath() || !object->HasText())
        return;
    // Registered before the edit, so that the area the old text covered is repainted even if the
    // new one is smaller.
    command.AddRepaint(object);
    // A text emptied in the dialog goes, as a new text without letters is never made.
    const BOOL rebuilt = object->RescaleText(true, 10);
    // The object is kept just when RescaleText succeeds and letters remain; either failure leads
    // to its removal.
    if (rebuilt && object->HasText()) {
        // New texts take this one's font and settings.
        view.m_textFont = object->Font;
        view.m_textBold = object->TextBold;
        view.m_textItalic = object->TextItalic;
        view.m_textSize = object->FontSize;
        view.m_textAlign = object->TextAlign;
        command.Checkpoint();
    } else {
        view.RemoveObject(object);
        // The active pointer is cleared before OnSelectionChanged, so that the view does not work
        // with the removed object.
        view.m_activeObject = nullptr;
        view.OnSelectionChanged();
    }
    command.RepaintArea();
    view.SetSelection(view.IsInDocument(object) ? object : nullptr);
}

void CTextPathCommands::ResetTextEnvelope(CZelkoraView& view)
{
    CCanvasCommand command(view);
    CDrawObject* object = view.m_activeObject;
    if (command.Document() == nullptr || object == nullptr)
        return;
    object->ResetTextEnvelope();
    // Taken after the change, so the checkpoint holds the reset envelope.
    command.Checkpoint();
    command.RepaintAll();
}

void CTextPathCommands::ImportFont(CZelkoraView& view)
{
    const CString start = CSettings::GetString(L"Document", L"TTF", L"");
    CFileDialog dialog(TRUE, L"*.ttf", L"*.ttf", OFN_FILEMUSTEXIST | OFN_HIDEREADONLY,
                       L"True Type Fonts (*.ttf)|*.ttf||", &view);
    dialog.m_ofn.lpstrTitle = L"Load TTF file";
    // The structure stores a bare pointer into start, which therefore has to outlive the dialog.
    dialog.m_ofn.lpstrInitialDir = start;
    if (CDocumentHost::Current().RunFileDialog(dialog) != IDOK)
        return;
    const CString path = dialog.GetPathName();
    const int slash = path.ReverseFind(L'\\');
    // "C:\Fonts\a.ttf" stores "C:\Fonts" as the next start folder. It is written before the font
    // is read, so it is remembered even for an unusable file.
    CSettings::WriteString(L"Document", L"TTF", slash >= 0 ? path.Left(slash) : CString());
    CFontMap fontMap(&view);
    // A file that is no usable font has been reported; no map opens.
    if (!fontMap.ImportFont(path))
        return;
    fontMap.m_view = &view;
    view.RunImportDialog(fontMap);
}
