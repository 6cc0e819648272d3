#pragma once
#include <memory>
#include <vector>

#include "document/CAnimManager.h"
#include "document/CSceneList.h"
#include "document/DocumentHint.h"
#include "document/UndoKind.h"
#include "imaging/CDIBSection.h"
#include "objects/CGroup.h"
#include "platform/classlib/classlib.h"
#include "platform/classlib/classlib_framework.h"
#include "resources/Resource.h"

class CDrawObject;
class CMemFile;
class CPackBuildDlg;
class CPSDLayerList;
class CProgressDlg;
class CSceneAside;
struct XRayCover;

// Undo and redo snapshots, newest first.
typedef CTypedPtrList<CPtrList, CMemFile*> CSnapshotList;

// The settings of the inherited screen-capture functions, read from the
// profile when a document is made (the capture functions use them).
struct CaptureSettings
{
    enum { kCount = 48 };
    int Values[kCount]; // in the order of the table in CZelkoraDoc.cpp
    double Gamma; // Settings/DGamma / 100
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
// at its head, at most UndoDepth + 1 snapshots; the undo and redo lists of
// all open documents together hold no more bytes than UndoMemoryLimit beyond
// the snapshots each keeps for its last step and its next redo (CUndoMemory).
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
    // Yes saves (a new name for a document without one), No drops the
    // changes, Cancel keeps the document open: FALSE.
    BOOL SaveModified() override;
    // A change of the flag retitles the frames ("*" marks a changed document).
    void SetModifiedFlag(BOOL bModified = TRUE) override;
    BOOL DoSave(LPCTSTR lpszPathName, BOOL bReplace = TRUE) override;
    BOOL DoFileSave() override;
    // The last frame of the document asks the open package editors that
    // write into it before the document itself.
    BOOL CanCloseFrame(CFrameWnd* pFrame) override;

    // Asks about each changed document, every package editor before the
    // document it writes into (a Yes there changes that document); FALSE at
    // the first Cancel, with nothing closed.
    static BOOL SaveModifiedEditorsFirst(std::vector<CDocument*> documents);
    // Every open document of the application, in the templates' order.
    static std::vector<CDocument*> OpenDocuments();
    // The document a package editor writes into while its window is open.
    CZelkoraDoc* GetPackageParent() const;

    // Project file parts.
    void SerializeNewObjectDefaults(CArchive& ar);
    void FillPreview(BYTE* buffer);

    // Undo and redo.
    void SaveUndoState(UndoKind kind);
    // The checkpoint of a command or an edit: as SaveUndoState, but a
    // snapshot that holds what the newest one holds is no step and no change
    // (a command that changed nothing, a click that moved nothing). True
    // when it took a step.
    bool SaveChangedUndoState(UndoKind kind);
    // The checkpoint of one step of a run of small steps (the arrow-key
    // nudges): the run's first step takes a snapshot, each later one takes
    // its place, so that one Undo takes back the whole run without filling
    // the history. Any other checkpoint, Undo, Redo or EndUndoRun ends the run.
    void SaveUndoRunState(UndoKind kind);
    void EndUndoRun() { UndoRunOpen = false; }
    void WriteSnapshot(CMemFile* file, UndoKind kind);
    void PushUndo(CMemFile* file);
    // Drops the farthest snapshots of the open documents while their undo
    // and redo lists together hold more bytes than UndoMemoryLimit, always
    // keeping each document's current state, the one before and the next redo.
    void TrimUndoMemory();
    ULONGLONG UndoMemoryBytes() const;
    int RestoreSnapshot(CMemFile* file);
    int Undo();
    int Redo();
    BOOL CanUndo() const { return UndoList.GetCount() > 1; }
    BOOL CanRedo() const { return !RedoList.IsEmpty(); }
    void ClearUndo();
    void ClearRedo();
    // A new or opened document's history: one snapshot of what it holds,
    // nothing to undo or redo. The modified mark is left to the caller.
    void StartUndoHistory();
    void SerializeObjects(CArchive& ar);

    // Scenes: the current one kept in the scene list, switching and removal.
    void StoreCurrentScene(int index);
    void SerializeScene(CArchive& ar);
    void SelectScene(int index);
    int NewScene();
    BOOL DeleteSceneAsk(int index);

    // Opening pictures and metafiles; the frame size dialog.
    BOOL OpenImageFile(const CString& path);
    BOOL OpenMetafile(const CString& path);
    BOOL EditAnimationSize();

    // Object list: creation and stacking order (selections are in the
    // view's selection order).
    CDrawObject* InsertNewObject();
    CDrawObject* AppendNewObject();
    void BringForward(CDrawObject* object);
    void SendBackward(CDrawObject* object);
    void BringToFront(CDrawObject* object);
    void SendToBack(CDrawObject* object);
    void PlaceBelow(CDrawObject* object, CDrawObject* reference);
    void PlaceAbove(CDrawObject* object, CDrawObject* reference);
    void BringSelectionForward(const CDrawObjectList& selection);
    void SendSelectionToBack(const CDrawObjectList& selection);
    void BringSelectionToFront(const CDrawObjectList& selection);

    // Hit testing (canvas pixels).
    CDrawObject* ObjectAtPoint(CPoint point, BOOL byRectangle, BOOL showHint);
    CGroup* GroupAtPoint(CPoint point) const;

    // Guides.
    int GetHorzGuide(int index) const;
    int GetVertGuide(int index) const;
    void SetHorzGuide(int index, int position);
    void SetVertGuide(int index, int position);
    int HorzGuideAt(int y) const;
    int VertGuideAt(int x) const;
    int SnapToHorzGuides(int value, int offset, int extent) const;
    int SnapToVertGuides(int value, int offset, int extent) const;

    // Groups and keys.
    CGroup* GroupSelection(const CDrawObjectList& selection);
    void Ungroup(CGroup* group);
    void UpdateGroupBounds();
    void PruneGroups();
    void RelockGroupMembers();
    CDrawObject* FindObjectByKey(const CString& key) const;
    void MakeKeysUnique();

    // Visibility, selection, lookups and statistics.
    void HideObjectsInFront(CDrawObject* object);
    void SyncOtherViewsSelection(CView* view, CDrawObject* object, const CDrawObjectList& selection);
    // Every view but the sender hears a hint, with what it carries.
    void TellViews(DocumentHint hint, CView* sender = nullptr, CObject* data = nullptr);
    // Before objects (groups) are deleted: every view lets go of them,
    // closing what works on one of them, so that nothing holds one that is
    // gone. Whoever deletes an object or group of the document tells this first.
    void TellObjectsGoing(const CDrawObjectList& objects);
    void TellGroupsGoing(const CTypedPtrList<CObList, CGroup*>& groups);
    COLORREF GetBackgroundColor() const { return BackgroundColor; }
    CSize GetCanvasSize() const;
    BOOL HasBitmapLayer() const { return !BitmapLayer.IsEmpty(); }
    BOOL HasPackageObjects() const;
    int CountPathPoints() const;
    int GetTextureCount() const;
    void StoreScene();
    void StoreAllSubpictures();
    void GetStoredDefaults();
    void EnterEditingMode();
    BOOL LoadBlueprint();
    void RemoveBlueprint();
    void WriteCaptureSettings();
    // Appends the object (an outline or path object; others write nothing) as
    // one SVG path element with its fill, opacity and stroke. A text path is
    // detached first: the caller hands in its own copy.
    static void WriteObjectSVGPath(CDrawObject* object, CFile* file);
    // General Settings (32864), Guidelines & Grid (32938, also the rulers'
    // right click), Lock Guidelines (33194), Snap To Guidelines (32937) and
    // the dynamic canvas outline (33308).
    void OnGeneralSettings();
    void EditGuidelinesCommand();
    void OnLockGuidelines();
    void OnSnapToGuidelines();
    void OnShowDynCanvas();
    void OnUpdateEditGuidelines(CCmdUI* pCmdUI);
    void OnUpdateLockGuidelines(CCmdUI* pCmdUI);
    void OnUpdateSnapToGuidelines(CCmdUI* pCmdUI);
    void OnUpdateShowDynCanvas(CCmdUI* pCmdUI);
    // Animation > Canvas Color... (32801): the Document Properties dialog;
    // OK takes its colour, size and package options and re-zooms the views.
    afx_msg void OnCanvasColor();
    // Set Print Size (CZelkoraDocPrint.cpp): the application's print layout
    // over this document's picture.
    afx_msg void OnSetPrintSize();
    // Places in Capture.Values of the values these commands read and set.
    enum CaptureValueIndex {
        kCaptureJpegQuality = 0,
        kCaptureDragType = 10,
        kCaptureWait = 42,
        kCaptureShade = 43,
        kCaptureIncludeCursor = 44,
        kCaptureCursorS = 45,
        kCaptureCursorG = 46,
    };
    // Static canvas size: TRUE when a static size was set.
    BOOL SetStaticCanvas();
    afx_msg void OnIncludeCursor();
    afx_msg void OnUpdateIncludeCursor(CCmdUI* pCmdUI);
    afx_msg void OnCursorOptionS();
    afx_msg void OnUpdateCursorOptionS(CCmdUI* pCmdUI);
    afx_msg void OnCursorOptionG();
    afx_msg void OnUpdateCursorOptionG(CCmdUI* pCmdUI);
    afx_msg void OnCaptureSettings();
    afx_msg void OnStartupSettings();
    afx_msg void OnStaticCanvas();
    afx_msg void OnUpdateStaticCanvas(CCmdUI* pCmdUI);
    void ToggleCursorOption(int option, int other);
    void UpdateCursorOption(CCmdUI* pCmdUI, int option);
    void PrepareTexturesForSave();

    // Rendering and compositing. Target windows cover the canvas from x0 and
    // from the row y0 above the canvas bottom; fill colours below 0 mean the
    // background colour.
    void CompositeObject(CDIBSection& target, CDrawObject* object, int x0, int y0, int targetWidth, int targetHeight,
                         BOOL withShadow);
    void CompositeObjectAt(CDIBSection& target, CDrawObject* object, int x0, int y0, int targetWidth, int targetHeight,
                           int canvasHeight);
    // A progress window, when given, advances one step an object.
    CRect RenderObjectsToBitmap(CDIBSection& target, const CDrawObjectList& list, int margin, int fillColor,
                                BOOL fixedFrame, BOOL opaque, CProgressDlg* progress = nullptr);
    void RenderDocument(CDIBSection& target, BOOL transparent, COLORREF fillColor, CDrawObject* marker,
                        BOOL blueprintOnly, BOOL inclusive, BOOL afterMarker);
    void RenderXRayObject(CDrawObject* object, const CDrawObjectList* list);
    void RefreshXRayObjects();
    void RefreshXRayObjectsIn(const CDrawObjectList& list);
    CRect ExtendRectByLenses(const CRect& rect, CDrawObject* from) const;
    void RenderPlain(CDIBSection& target);
    BOOL SaveImageAs(const CString& path, int type);
    static BOOL WritePng(const CString& path, const BYTE* rgba, int width, int height);
    static BOOL WriteAlphaPng(const CString& path, const BYTE* bgra, int width, int height);
    static BOOL WriteJpeg(const CString& path, const BYTE* bgra, int width, int height, int quality, int dpi);

    // Mega-Render: the document at an integer magnification (the caller has
    // multiplied the canvas size by it).
    int MegaRender(CDIBSection& target, int scale, CPSDLayerList* layers, int transparent);
    void MegaRenderPackage(CDrawObject* object, int scale);
    void CollectXRayCover(CDrawObject* xray, std::vector<XRayCover>& entries,
                          std::vector<std::unique_ptr<CDrawObject>>& copies, const CDrawObjectList& list);
    void AddPsdLayers(CPSDLayerList* layers, CDrawObject* copy, int x0, int y0);
    // Whether an object of that name grows its fill texture, surface maps and
    // transparency mask with the magnification (1) or keeps their pixel size.
    void GetMegaRenderUpsampling(const CString& name, int& texture, int& surface, int& transparency) const;

    // Packages (animation groups) and their clones. The canvas view's
    // package commands act through these on its selection.
    CDrawObject* CreatePackage(CDrawObject* selected, const CDrawObjectList& selection);
    BOOL ReloadPackage(CDrawObject* package, int option, BOOL resetAll, COLORREF defaultBackground, CRect& repaint);
    BOOL UnpackPackage(CDrawObject* package, CDrawObjectList& members);
    CDrawObject* ClonePackage(CDrawObject* package);
    CRect UpdateClones(CDrawObject* package);
    CRect UpdateAllClones();
    CDrawObject* FindPackageByCloneId(int id) const;
    BOOL HasCloneOf(int id) const;
    // Clears the id from the clone-source and clone fields of every object.
    void ClearCloneId(int id);
    BOOL IsCloneIdUsed(int id) const;
    int NewCloneId() const;

    // Package editor.
    BOOL EditPackageInside(CView* view, CDrawObject* selected);
    CDrawObject* GetPackageEditTarget(CDrawObject* selected);
    void BuildPackageDocument();
    BOOL UpdateParentPackage();
    void UpdateAndClose();
    void CancelPackageEditor();

    // Compaction and the rebuild after loading.
    BOOL CompactPackages(CDrawObject* selected, const CDrawObjectList& selection);
    BOOL CompactObject(CDrawObject* object);
    BOOL IsCompacted(const CDrawObject* object) const;
    void CapturePreview();
    BOOL RebuildPackage(CDrawObject* package, CPackBuildDlg* dialog);
    void ResaveAfterRebuild();
    int RebuildAfterLoad(CWnd* view);

    // Small operations.
    BOOL HasFixedFrameSize() const { return FixedFrameSize != 0; }
    void SetCanvasSize(int width, int height);
    void CenterBitmapLayer();
    void ShowAllObjects();
    void ApplyMirrorFlags(CDrawObject* object) const;
    void ApplyNewObjectDefaults(CDrawObject* object) const;
    void PurgeOrphanTracks();
    void ClearObjectId(int id);
    CRect RemoveObjectGetRect(CDrawObject* object);
    void ClearDocument();
    // Puts the path at the head of the application's history of saved files
    // (which keeps drag-out files from being cleaned away); answers an empty
    // string.
    CString RememberSavedFile(const CString& path);
    void SetCaptureText(const CString& text);
    int GetCaptureWidth() const { return CaptureWidth; }

    // The document's picture for the clipboard, captured images and their
    // paste. Images are 24-bit RGB, rows of 3 x width bytes.
    CString SaveClipboardPng(CString& path);
    void PasteCapture(CView* view);
    void SetCaptureImage(const BYTE* pixels, int width, int height);
    BOOL HasCaptureImage() const { return CaptureImage != nullptr; }
    int GetCaptureHeight() const { return CaptureHeight; }
    void PostProcessCapture(CView* view);
    // The processed capture drawn 1 : 1 at the point, as much of it as the
    // rectangle's width and height hold.
    void DrawCapture(CDC* dc, CPoint point, const CRect& rect) const;
    // Lights a bottom-up image by the relief of a top-down grey map of its
    // size; angles in degrees, strength in percent.
    static void EmbossCapture(BYTE* image, const BYTE* greyMap, int width, int height, double azimuth, double elevation,
                              int depth, int strength, BOOL squared);

    // Caller link: a Save writes the project and its picture for the caller
    // and tells its window.
    void UpdateCaller();

    // Edit > Copy w/ Transparency: the whole picture on the clipboard as a
    // version-5 DIB, as "PNG" file data or as a file-drop list naming
    // "clipboard.png". The writers are silent on failure and never leave the
    // clipboard open. SharpenObjectBitmap sharpens (amount >= 1) or softens
    // an object's own bitmap in place, alpha untouched.
    static void PutDibOnClipboard(const CDIBSection& bitmap);
    static int PutPngFileOnClipboard(const CString& path);
    static void PutFileDropOnClipboard(const CString& path);
    // A movable CF_HDROP block naming one file, path wide; null for an empty
    // path or when no memory is left. The caller owns the block.
    static HGLOBAL MakeDropFilesBlock(const CString& path);
    int SharpenObjectBitmap(CDrawObject* object, int amount);
    afx_msg void OnCopyAllDib();
    afx_msg void OnCopyAllPng();
    afx_msg void OnCopyAllFileDrop();
    afx_msg void OnUpdateCopyAll(CCmdUI* pCmdUI);

    // Members, in declared order.
    CAnimManager Animation;
    int MegaRenderSetting; // the animation's (0 off, 1 twice, 2 four times the size)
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
    // The raw captured image, 24-bit RGB, rows of 3 x width bytes; the
    // capture post-processing makes CaptureImage from it.
    BYTE* CaptureRaw;
    int CaptureRawWidth;
    int CaptureRawHeight;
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
    // Bytes all open documents' undo lists may hold together (profile
    // Settings/UndoMemory, megabytes); 0: no limit.
    ULONGLONG UndoMemoryLimit;
    int UndoSuspend;
    // The head of the undo list is the snapshot of an open run of small steps.
    bool UndoRunOpen = false;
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
    // Export Canvas (33375) shows the crop frame of an animation; the canvas
    // outline can be drawn as corner crop marks. Neither is saved.
    int CanvasCrop;
    int CropMarks;
    int TimelineShown;
    // The number of slice rectangles; nothing makes slices yet.
    int SliceCount = 0;
    int LastObjectId;
    int StartKind;

    enum { kPreviewSize = 120 * 120 * 3 };

    // ---- production notes and small document operations
    // Commands of menus the main window never loads (and Ctrl+Alt+Shift+S).
    enum { kCmdProductionNotes = ID_PRODUCTION_NOTES, kCmdResaveStyles = ID_RESAVE_STYLES, kCmdReadPsd = ID_READ_PSD };
    // The "Production Notes" dialog on the seven note members; no undo
    // snapshot, the document is not marked changed.
    afx_msg void EditProductionNotes();
    // After a project is loaded: the notes when NotesShowOnLoad is set.
    void ShowNotesIfRequested();
    // Resave Styles: "Object<n>" files of the user's object library get
    // four-digit numbers (Object7.obj becomes Object0007.obj).
    afx_msg void RenumberUserObjects();
    // The same on any folder; returns how many files were renamed.
    static int RenumberObjectFiles(const CString& folder);
    // Reads a chosen PSD file and discards it; the document is not changed.
    afx_msg void ReadPsdFile();
    // File > Animation Export... and Animation > Export Animation: the views
    // drop their selection, the current scene is kept in the scene list, then
    // the export dialog runs; afterwards the scene's own objects, history and
    // change mark are back as they were.
    afx_msg void OnExportAnimation();
    // File > Image Export...: the Export dialog over the still picture; the
    // views keep their selection afterwards.
    afx_msg void OnExportImage();
    // The three vector exports, run by the file export subsystem.
    afx_msg void OnExportIllustrator();
    afx_msg void OnExportSvgPaths();
    afx_msg void OnPureVectorExport();
    // Export Layered PSD and Mega Render, run by the file export subsystem.
    afx_msg void OnExportLayeredPsd();
    afx_msg void OnMegaRenderExport();
    afx_msg void OnUpdateExportPaths(CCmdUI* pCmdUI);
    afx_msg void OnUpdateExportAnimation(CCmdUI* pCmdUI);
    // File > Save Project and Save Project As...: the project is written with
    // its bitmaps packed.
    afx_msg void OnSaveProject();
    afx_msg void OnSaveProjectAs();
    // Neighbours in the object list: the object itself at either end or when
    // it is not in the list, none for none.
    CDrawObject* GetNextObject(CDrawObject* object) const;
    CDrawObject* GetPreviousObject(CDrawObject* object) const;
    // Objects linked to or from a removed package become plain objects.
    void ForgetLinkId(int id);
    // Selects the scene, reverses every lane's keyframe order and stores the
    // scene back; FALSE (nothing changed) for an index outside the list.
    BOOL ReverseSceneAnimation(int index);
    // ---- view playback and timers

private:
    friend class CSceneAside;
    // While an animation export runs, the scene on the canvas waiting to
    // come back; DeleteObjects and DeleteGroups hand it their lists first.
    CSceneAside* SceneAside = nullptr;
    // The tracks of objects that cannot be selected stay locked on the canvas.
    void LockUnselectableTracks();
    // One object over target; additive is the object library's variant.
    void ComposeObjectInto(CDIBSection& target, CDrawObject* object, int x0, int y0, int height, bool withShadow,
                           bool additive);
    static std::unique_ptr<CProgressDlg> OpenProgressWindow(int count, LPCTSTR caption);
    void DeleteObjects();
    void DeleteGroups();
    void TakeCallerLink();
    void ReplaceRawCapture(const BYTE* pixels, int width, int height, int stride, CView* view);
    void FreeCaptureImages();
    void ClampCanvasSize();
    void ReadCaptureSettings();
    BOOL OpenAnyFile(const CString& path);
    BOOL OpenProjectFile(const CString& path);
    BOOL WriteProjectFile(const CString& path);
    void StoreProject(CArchive& ar);
    void LoadProject(CArchive& ar);
    bool LoadOptionalBlocks(CArchive& ar);
    void LoadObsoleteForm(CArchive& ar);
    bool CheckPassword();
    void ShowWorkingProgress(int visited, int count) const;
    enum GroupWalk { WalkUpdate, WalkPrune, WalkRelock };
    void WalkGroups(GroupWalk walk);
    void MoveObject(CDrawObject* object, POSITION at, bool after);
    void AfterPackageChange();
    UndoKind GetUndoKind() const { return TimelineShown ? kUndoObjectsAndAnimation : kUndoObjects; }

    afx_msg void OnPackageUpdateClose();
    afx_msg void OnPackageCancel();
    DECLARE_MESSAGE_MAP()
};
