#pragma once
#include <memory>

#include "document/CAnimManager.h"
#include "document/CSceneList.h"
#include "imaging/CDIBSection.h"
#include "objects/CGroup.h"
#include "platform/classlib/classlib.h"
#include "platform/classlib/classlib_framework.h"

class CDrawObject;
class CMemFile;
class CProgressDlg;

// Undo and redo snapshots, newest first.
typedef CTypedPtrList<CPtrList, CMemFile*> CSnapshotList;

// The settings of the inherited screen-capture functions, read from the
// profile when a document is made (the capture functions use them).
struct CaptureSettings
{
    enum { kCount = 48 };
    int Values[kCount];   // in the order of the table in CZelkoraDoc.cpp
    double Gamma;         // Settings/DGamma / 100
    int DibToClipboard;
    int QuickNote;
};

// The project document: the drawable objects in z-order, the groups, scenes,
// animation model, undo and redo snapshots, canvas, bitmap layer, guides,
// notes and per-document settings. It owns everything in its lists.
//
// Project file (".vkp", Serialize): the magic string ("VIDIRAR5" written;
// "VIDIRARW", "VIDIRAR3" and "VIDIRAR4" read), the optional 120 x 120 RGB
// preview (magic 5 only), canvas size, background, the texture bank when
// embedded, the objects (key and record each), frame rectangle, animation
// flags and groups, then optional blocks A to G (bitmap layer, guides and
// image export settings; notes; Mega-Render lists; obsolete records; carried
// values; new-object defaults; animation model and scenes), each opened by an
// int marker (0 written, -1 ends the file; -2 first marks an obsolete form,
// read and dropped), and -1. The reader stops at a -1
// marker leaving the rest as it was; a short or damaged file raises the
// archive's exception (counts are read item by item, so damaged counts cost
// no memory beyond the bytes present). A save writes a file beside the target
// and puts it in place only when it is complete.
//
// Undo snapshot (memory file): int kind (0 objects, 1 animation model, 2
// both), then the objects block (int count, key and record each, int -1)
// and/or the animation model record. The undo list holds the current state
// at its head, at most UndoDepth + 1 snapshots.
//
// Made by the document template; OnNewDocument or OnOpenDocument fills it
// (each takes the first snapshot), commands change it and take a snapshot
// after the change, OnSaveDocument writes it, OnCloseDocument ends it.
class CZelkoraDoc : public CDocument
{
    DECLARE_DYNCREATE(CZelkoraDoc)
public:
    CZelkoraDoc();
    ~CZelkoraDoc() override;

    // Framework.
    void Serialize(CArchive& ar) override;
    void DeleteContents() override;
    BOOL OnNewDocument() override;
    BOOL OnOpenDocument(LPCTSTR lpszPathName) override;
    BOOL OnSaveDocument(LPCTSTR lpszPathName) override;
    void OnCloseDocument() override;
    BOOL SaveModified() override;
    BOOL DoSave(LPCTSTR lpszPathName, BOOL bReplace = TRUE) override;
    BOOL DoFileSave() override;

    // Project file parts.
    void SerializeNewObjectDefaults(CArchive& ar);
    void FillPreview(BYTE* buffer);

    // Undo and redo.
    void SaveUndoState(int kind);
    void WriteSnapshot(CMemFile* file, int kind);
    void PushUndo(CMemFile* file);
    int RestoreSnapshot(CMemFile* file);
    int Undo();
    int Redo();
    BOOL CanUndo() const { return UndoList.GetCount() > 1; }
    BOOL CanRedo() const { return !RedoList.IsEmpty(); }
    void ClearUndo();
    void ClearRedo();
    void SerializeObjects(CArchive& ar);

    // The current scene kept in the scene list.
    void StoreCurrentScene(int index);
    void SerializeScene(CArchive& ar);

    // Opening pictures and metafiles; the frame size dialog.
    BOOL OpenImageFile(const CString& path);
    BOOL OpenMetafile(const CString& path);
    BOOL EditAnimationSize();

    // Object list.
    CDrawObject* InsertNewObject();
    CDrawObject* FindObjectByKey(const CString& key) const;
    void UpdateGroupBounds();
    void GetStoredDefaults();
    void EnterEditingMode();
    void WriteCaptureSettings();
    void PrepareTexturesForSave();

    // Small operations.
    BOOL HasFixedFrameSize() const { return FixedFrameSize != 0; }
    void SetCanvasSize(int width, int height);
    void CenterBitmapLayer();
    void ShowAllObjects();
    void ApplyNewObjectDefaults(CDrawObject* object) const;
    void PurgeOrphanTracks();
    void ClearObjectId(int id);
    CRect RemoveObjectGetRect(CDrawObject* object);
    void ClearDocument();
    void SetCaptureText(const CString& text);
    int GetCaptureWidth() const { return CaptureWidth; }

    // Members, in declared order.
    CAnimManager Animation;
    int MegaRender;
    CSceneList Scenes;
    int SubpictureEdit;
    int ShowSubpictures;

    // New-object defaults.
    int NPROn;
    CString NPRPen;
    CString NPRPaper;
    float NPRPenStrength;
    float NPRFillStrength;
    float NPRPenSize;
    int NPRPaperMode;
    int NPRShakeTexture;
    int NPRShakeShadow;
    int NPRShadowPaint;
    int NPRUsePaperShadow;
    int NPRShakeCoef;
    int NPRBlurTexture;
    int NPRReserved;
    int m_NPRUseLayertransp;
    int NPRChangeWithSize;
    int NPRMultistage;
    int NPRMultiStageCoef;
    int NPRPenColor;
    int UseFColor;
    int NPRTextOn;
    int NPROverlapEnds;
    int StoredValue3;
    int StoredValue4;

    CaptureSettings Capture;
    BYTE* CaptureImage;
    int CaptureHeight;
    int CaptureWidth;
    CString CaptureCaption;
    LOGFONTW TextFont;
    int TextBold;
    int TextItalic;
    double TextSize;
    int TextAlign;
    int EditingMode;
    int StoredValue1;
    int StoredValue2;
    HWND CallerWindow;
    int CallerItemId;
    int ExportResizeSet;
    int ExportResize1;
    int ExportResize2;
    int ExportResize3;
    int ShowDynCanvas;
    int MegaRenderActive;
    int MegaRenderCanvas[2];
    CString NotesAuthor;
    CString NotesProject;
    CString NotesLegal;
    CString NotesVersion;
    CString NotesDate;
    CString NotesText;
    int NotesShowOnLoad;
    CString ExportFileName;
    int ExportType;
    double ExportColorR;
    double ExportColorG;
    double ExportColorB;
    int ExportQuality;
    int ExportSharpen;
    int ExportOption1;
    int ExportOption2;
    int ExportColors;
    int ExportDither;
    int ExportColorCount;
    int PasswordRefused;
    int GridSpacing;
    int PackageEditor;
    CArray<int, int> HorizontalGuides;
    CArray<int, int> VerticalGuides;
    int GuidesLocked;
    int SnapToGuides;
    CView* PackageParentView;
    CDrawObject* PackageObject;
    HWND PackageParentWindow;
    CStringArray MegaRenderTextureList;
    CStringArray MegaRenderTranspList;
    int MegaRenderTextureMode;
    int MegaRenderTranspMode;
    int MegaRenderLevel;
    int PackageFixedCanvas;
    int PackageOpaque;
    BYTE* PreviewBuffer;
    CDrawObjectList Objects;
    CTypedPtrList<CObList, CGroup*> Groups;
    int EmbedTextures;
    CSnapshotList UndoList;
    CSnapshotList RedoList;
    int UndoDepth;
    int UndoSuspend;
    CDIBSection BitmapLayer;
    BYTE BitmapLayerVisible;
    int BitmapLayerX;
    int BitmapLayerY;
    COLORREF BackgroundColor;
    int CanvasWidth;
    int CanvasHeight;
    CRect FrameRect;
    int FixedFrameSize;
    int AnimationMode;
    int ExportCrop;
    int TimelineShown;
    int LastObjectId;
    int StartKind;

    enum { kPreviewSize = 120 * 120 * 3 };

private:
    static std::unique_ptr<CProgressDlg> OpenProgressWindow(int count, LPCTSTR caption);
    void DeleteObjects();
    void DeleteGroups();
    void TakeCallerLink();
    void ClampCanvasSize();
    void ReadCaptureSettings();
    BOOL OpenProjectFile(const CString& path);
    BOOL WriteProjectFile(const CString& path);
    void StoreProject(CArchive& ar);
    void LoadProject(CArchive& ar);
    bool LoadOptionalBlocks(CArchive& ar);
    void LoadObsoleteForm(CArchive& ar);
    bool CheckPassword();
    void RenderOpaque(CDIBSection& target);
    BOOL SaveImageAs(const CString& path, int type);
};
