/*
 * Lets the user shape an easing curve, keep curves as preset files and watch the curve drive a
 * looping animation. OnInitDialog copies the keyframe's points into m_graph, which editing and
 * presets then change; the keyframe itself is written only in OnOK. Presets pass through
 * m_presetPaths, whose order matches the list box rows. Each timer tick evaluates m_graph at the
 * current frame, draws over a prepared background and advances PreviewFrame or PreviewPause, so
 * edits show in the preview at once.
 */
#include "document/CProfileGraphDlg.h"

#include <algorithm>
#include <cmath>

#include "core/CUserDiffData.h"
#include "core/CUserPrompt.h"
#include "document/CKeyFR.h"

namespace {

const wchar_t kAppFolder[] = L"Pantello";
const wchar_t kPresetFolder[] = L"Animation";
const wchar_t kPresetExtension[] = L"profile";

// Limits before converting, because a double outside the range of a byte has no defined
// conversion. Fractions are cut off: 127.5 becomes 127.
BYTE ToByte(double value)
{
    return static_cast<BYTE>(std::clamp(value, 0.0, 255.0));
}

// The picture's rows run bottom-up; y counts from the top.
BYTE* PixelAt(CQuickBitmap& picture, int x, int y)
{
    // The caller keeps x and y inside the picture. With 100 rows, y = 0 is stored row 99; each
    // pixel takes 4 bytes.
    const int row = picture.GetHeight() - 1 - y;
    return picture.GetBits() + (static_cast<size_t>(row) * picture.GetWidth() + x) * 4;
}

// A square blended with a colour at alpha a; its outermost ring of pixels is
// then scaled by ringScale. Parts outside the picture are skipped.
void BlendSquare(CQuickBitmap& picture, int left, int top, int size, COLORREF colour, double a, double ringScale)
{
    // Pixels are stored blue, green, red; the fourth byte is left alone.
    const double blue = GetBValue(colour), green = GetGValue(colour), red = GetRValue(colour);
    for (int y = top; y < top + size; ++y) {
        if (y < 0 || y >= picture.GetHeight())
            continue;
        for (int x = left; x < left + size; ++x) {
            if (x < 0 || x >= picture.GetWidth())
                continue;
            BYTE* p = PixelAt(picture, x, y);
            p[0] = ToByte(p[0] * (1.0 - a) + blue * a);
            p[1] = ToByte(p[1] * (1.0 - a) + green * a);
            p[2] = ToByte(p[2] * (1.0 - a) + red * a);
            // The ring is measured on the whole square, so a side cut off by the picture's edge
            // gets no outline at the cut.
            const bool ring = y == top || y == top + size - 1 || x == left || x == left + size - 1;
            if (ring) {
                for (int c = 0; c < 3; ++c)
                    p[c] = ToByte(p[c] * ringScale);
            }
        }
    }
}

} // namespace

BEGIN_MESSAGE_MAP(CProfileGraphDlg, CDialog)
    ON_WM_TIMER()
    ON_WM_DESTROY()
    ON_BN_CLICKED(kSaveCurrent, OnSaveCurrent)
    ON_BN_CLICKED(kCancelSave, OnCancelSave)
    ON_BN_CLICKED(kSave, OnSavePreset)
    ON_BN_CLICKED(kDeleteSelected, OnDeleteSelected)
    ON_LBN_SELCHANGE(kPresetList, OnPresetSelected)
    ON_BN_CLICKED(kLength1, OnLength1)
    ON_BN_CLICKED(kLength2, OnLength2)
    ON_BN_CLICKED(kLength5, OnLength5)
    ON_BN_CLICKED(kModeColor, OnModeColor)
    ON_BN_CLICKED(kModeSize, OnModeSize)
END_MESSAGE_MAP()

CProfileGraphDlg::CProfileGraphDlg(CWnd* pParent) : CDialog(IDD, pParent) {}

CProfileGraphDlg::~CProfileGraphDlg() = default;

void CProfileGraphDlg::DoDataExchange(CDataExchange* pDX)
{
    CDialog::DoDataExchange(pDX);
    DDX_Control(pDX, kPresetList, m_presetList);
    DDX_Text(pDX, kName, m_presetName);
}

BOOL CProfileGraphDlg::OnInitDialog()
{
    // The base call binds m_presetList through DoDataExchange; RefreshPresets below fills nothing
    // until that has happened.
    CDialog::OnInitDialog();
    m_headGraph.SubclassDlgItem(kHeadGraph, this);
    m_headPreview.SubclassDlgItem(kHeadPreview, this);
    m_headLibrary.SubclassDlgItem(kHeadLibrary, this);

    m_graph.CreateOver(this, GetDlgItem(kGraph));
    m_graph.SetDisplay(FALSE, FALSE, FALSE, FALSE);
    m_graph.SetMode(TRUE);
    // A keyframe without at least both end points keeps the flat line: the
    // editor cannot draw a curve from fewer.
    if (m_pKey != nullptr && m_pKey->Profile.HasTable() && m_pKey->Easing == 100 &&
        m_pKey->Profile.GetPointCount() >= 2) {
        m_graph.DeleteAllPoints();
        for (int i = 0; i < m_pKey->Profile.GetPointCount(); ++i) {
            double x = 0.0, y = 0.0;
            m_pKey->Profile.GetPoint(i, x, y);
            m_graph.AddPoint(x, y);
        }
        m_graph.Rebuild();
    }

    SquareSize = 30;
    if (CWnd* pPlaceholder = GetDlgItem(kPreview)) {
        m_preview.CreateFromPlaceholder(this, pPlaceholder);
        pPlaceholder->ShowWindow(SW_HIDE);
    }
    m_preview.Reset();
    m_preview.ResetBackBuffer();
    // The background is drawn once into the back picture; each tick only copies it. It depends on
    // SquareSize, so that is set earlier.
    DrawPreviewBackground();
    PreviewFrames = 30;
    PreviewPause = 0;

    RefreshPresets();
    ShowNamingControls(FALSE);
    if (!s_bNoTimer)
        SetTimer(kTimerPreview, kTimerPeriod);
    return TRUE;
}

void CProfileGraphDlg::OnDestroy()
{
    KillTimer(kTimerPreview);
    CDialog::OnDestroy();
}

void CProfileGraphDlg::OnOK()
{
    // Without a keyframe there is nowhere to store the curve, so the dialog stays open.
    if (m_pKey == nullptr)
        return;
    CEaseProfile& profile = m_pKey->Profile;
    profile.Clear();
    for (int i = 0; i < m_graph.GetPointCount(); ++i) {
        const CBlackProfile::CProfilePoint* point = m_graph.GetPoint(i);
        profile.AddPoint(point->x, point->y);
    }
    profile.SetTable(m_graph.m_table);
    // 100 marks the custom curve; OnInitDialog loads the stored points again only when it finds
    // this value.
    m_pKey->Easing = 100;
    CDialog::OnOK();
}

void CProfileGraphDlg::ShowNamingControls(BOOL bShow)
{
    for (int id : {kSave, kCancelSave, kName, kNameLabel}) {
        if (CWnd* pControl = GetDlgItem(id))
            pControl->ShowWindow(bShow ? SW_SHOW : SW_HIDE);
    }
}

void CProfileGraphDlg::OnSaveCurrent()
{
    UpdateData(TRUE);
    // While this is set, PreTranslateMessage keeps Return and Escape from the dialog.
    m_bNaming = TRUE;
    ShowNamingControls(TRUE);
    if (CWnd* pSave = GetDlgItem(kSave))
        pSave->SetFocus();
}

void CProfileGraphDlg::OnCancelSave()
{
    m_bNaming = FALSE;
    ShowNamingControls(FALSE);
}

CString CProfileGraphDlg::UserPresetFolder()
{
    CUserDiffData folder(kAppFolder, kPresetFolder);
    return folder.GetUserFolder();
}

CString CProfileGraphDlg::PresetPathFor(const CString& name)
{
    CUserDiffData folder(kAppFolder, kPresetFolder);
    return folder.GetUserFilePath(MakeSafeFileName(name) + L"." + kPresetExtension);
}

void CProfileGraphDlg::OnSavePreset()
{
    CWnd* pSave = GetDlgItem(kSave);
    // Saving works only while the naming controls are shown. The test reads the button's own style
    // bit, so it does not depend on whether the dialog itself is visible.
    if (pSave == nullptr || (pSave->GetStyle() & WS_VISIBLE) == 0)
        return;
    UpdateData(TRUE);
    if (m_presetName.IsEmpty())
        return;
    // A failed write leaves no preset; the list shows what is on disk.
    m_graph.SaveToFile(PresetPathFor(m_presetName));
    RefreshPresets();
    m_bNaming = FALSE;
    ShowNamingControls(FALSE);
}

BOOL CProfileGraphDlg::PreTranslateMessage(MSG* pMsg)
{
    // Return and Escape would otherwise reach the base class and end the whole dialog while a name
    // is being typed.
    if (m_bNaming && pMsg->message == WM_KEYDOWN && (pMsg->wParam == VK_RETURN || pMsg->wParam == VK_ESCAPE)) {
        OnSavePreset();
        return TRUE;
    }
    return CDialog::PreTranslateMessage(pMsg);
}

BOOL CProfileGraphDlg::LoadPreset(const CString& path)
{
    // Read into a scratch editor first, so that a damaged file or one that is
    // not a preset leaves the curve as it was.
    CBlackProfile scratch;
    CFile file;
    if (!file.Open(path, CFile::modeRead))
        return FALSE;
    try {
        CArchive ar(&file, CArchive::load, 4096);
        scratch.Serialize(ar);
        ar.Close();
    } catch (CException* e) {
        e->Delete();
        return FALSE;
    }
    file.Close();
    // The same minimum of two points applies as for a keyframe's own curve; the check comes before
    // the current points are deleted.
    if (scratch.GetPointCount() < 2)
        return FALSE;
    m_graph.DeleteAllPoints();
    for (int i = 0; i < scratch.GetPointCount(); ++i)
        m_graph.AddPoint(scratch.GetPoint(i)->x, scratch.GetPoint(i)->y);
    m_graph.Rebuild();
    return TRUE;
}

void CProfileGraphDlg::OnPresetSelected()
{
    // The row number serves directly as an index into m_presetPaths, so list and array must keep
    // the same order. No selection gives -1 and is ignored.
    const int index = m_presetList.GetCurSel();
    if (index < 0 || index >= m_presetPaths.GetSize())
        return;
    LoadPreset(m_presetPaths[index]);
    m_graph.Invalidate(FALSE);
}

void CProfileGraphDlg::OnDeleteSelected()
{
    const int index = m_presetList.GetCurSel();
    if (index < 0 || index >= m_presetPaths.GetSize())
        return;
    const CString path = m_presetPaths[index];
    const CString name = StripExtension(GetFileNamePart(path));
    if (CUserPrompt::Ask(L"Selete preset '" + name + L"' ?", MB_YESNO) != IDYES)
        return;
    // A factory preset beside the program is only hidden for this user by a
    // deletion marker; a user's own copy goes.
    CUserDiffData folder(kAppFolder, kPresetFolder);
    try {
        folder.RemoveItem(path, TRUE);
    } catch (CException* e) {
        // A file that cannot be deleted stays, without a message.
        e->Delete();
    }
    RefreshPresets();
}

void CProfileGraphDlg::RefreshPresets()
{
    m_presetPaths.RemoveAll();
    CUserDiffData folder(kAppFolder, kPresetFolder);
    folder.ListItems(kPresetExtension, m_presetPaths, FALSE, L"", TRUE, TRUE);
    // The paths are refreshed even when the list box has no window yet.
    if (m_presetList.m_hWnd == nullptr)
        return;
    m_presetList.ResetContent();
    for (INT_PTR i = 0; i < m_presetPaths.GetSize(); ++i)
        m_presetList.AddString(StripExtension(GetFileNamePart(m_presetPaths[i])));
    m_presetList.SetCurSel(-1);
}

void CProfileGraphDlg::OnLength1()
{
    // At 33 ms a tick, 30 frames last about one second; the 60 and 150 frames of the next two
    // handlers give about two and five. PreviewFrame is not reset: if it lies past the new end,
    // OnTimer's next advance sets it to the last frame and starts the pause.
    PreviewFrames = 30;
    PreviewMode = 0;
}

void CProfileGraphDlg::OnLength2()
{
    PreviewFrames = 60;
    PreviewMode = 0;
}

void CProfileGraphDlg::OnLength5()
{
    PreviewFrames = 150;
    PreviewMode = 0;
}

void CProfileGraphDlg::OnModeColor()
{
    PreviewMode = 1;
    PreviewFrames = 30;
}

void CProfileGraphDlg::OnModeSize()
{
    PreviewMode = 2;
    PreviewFrames = 30;
}

void CProfileGraphDlg::DrawPreviewBackground()
{
    CQuickBitmap& back = m_preview.m_back;
    if (!back.IsValid())
        return;
    const int w = back.GetWidth();
    const int h = back.GetHeight();
    // At least 1, since a picture narrower than 40 pixels would otherwise cause a division by
    // zero.
    const int cell = std::max(1, w / 40);
    // The zones end where the centre of the moving square starts and stops. With SquareSize 30 and
    // width 400 these are x = 45 and x = 355.
    const double startZone = SquareSize * 1.5;
    const double endZone = w - SquareSize * 1.5;
    for (int y = 0; y < h; ++y) {
        for (int x = 0; x < w; ++x) {
            BYTE* p = PixelAt(back, x, y);
            const BYTE grey = ((x / cell + y / cell) & 1) != 0 ? 64 : 50;
            p[0] = p[1] = p[2] = grey;
            p[3] = 255;
            // Darkening all channels and lifting one gives the tint: grey 50 becomes blue 110 with
            // green and red 30 at the start, and the same with red at the end.
            if (x < startZone) {
                p[0] = ToByte(p[0] * 0.6 + 80);
                p[1] = ToByte(p[1] * 0.6);
                p[2] = ToByte(p[2] * 0.6);
            } else if (x > endZone) {
                p[2] = ToByte(p[2] * 0.6 + 80);
                p[0] = ToByte(p[0] * 0.6);
                p[1] = ToByte(p[1] * 0.6);
            }
            if (x == w / 2) {
                p[0] = ToByte(p[0] * 0.6 + 51.2);
                p[1] = ToByte(p[1] * 0.6);
                p[2] = ToByte(p[2] * 0.6);
            }
        }
    }
}

void CProfileGraphDlg::OnTimer(UINT_PTR nIDEvent)
{
    if (nIDEvent != kTimerPreview) {
        CDialog::OnTimer(nIDEvent);
        return;
    }
    CQuickBitmap& shown = m_preview.m_shown;
    // Without a valid background nothing is drawn, but the frame and pause counters still advance.
    const bool canDraw = m_preview.m_back.IsValid();
    if (canDraw)
        shown.CopyFrom(m_preview.m_back);

    // f is the square's visibility. A positive PreviewPause counts down while the last frame fades
    // out, so 5 gives 0.5; a negative one counts up while the first frame fades in, so -10 gives
    // 0.0 and -5 gives 0.5. Zero means the animation is playing.
    double f = 1.0;
    if (PreviewPause > 0) {
        f = PreviewPause / 10.0;
        if (--PreviewPause == 0) {
            f = 1.0;
            PreviewFrame = 0;
            PreviewPause = -10;
        }
    } else if (PreviewPause < 0) {
        f = 1.0 + PreviewPause / 10.0;
        if (++PreviewPause == 0) {
            f = 1.0;
            PreviewFrame = 0;
        }
    }

    // Keeps the divisions by frames valid when PreviewFrames is 0. Frame 15 of 30 evaluates the
    // curve at 0.5.
    const int frames = std::max(1, PreviewFrames);
    double v = m_graph.Evaluate(static_cast<double>(PreviewFrame) / frames, 0.0, 1.0);

    if (canDraw) {
        const int w = shown.GetWidth();
        const int h = shown.GetHeight();
        const COLORREF blue = RGB(0, 127, 255);
        // The colour and size squares use only the upper half of the fade: f = 0.75 gives 0.5, and
        // below 0.5 they are gone. At g = 0 the blend has alpha 0 and ring scale 1, which leaves
        // the background unchanged.
        const double g = f < 0.5 ? 0.0 : (f - 0.5) * 2.0;
        switch (PreviewMode) {
        case 1: {
            v = std::clamp(v, 0.0, 1.0);
            // Runs from blue at 0 to red at 1; v = 0.25 gives red 63 and blue 191.
            const COLORREF colour = RGB(ToByte(255 * v), 0, ToByte(255 * (1.0 - v)));
            BlendSquare(shown, w / 2 - SquareSize, h / 2 - SquareSize, 2 * SquareSize, colour, g, 1.0 - g);
            break;
        }
        case 2: {
            // The side grows from a tenth of the height to eight tenths: at height 200, v = 0
            // gives 20, 0.5 gives 90 and 1 gives 160.
            const int side = static_cast<int>(h * 0.7 * v + h * 0.1);
            BlendSquare(shown, (w - side) / 2, (h - side) / 2, side, blue, 0.7 * g, 1.0 - 0.7 * g);
            break;
        }
        default: {
            // At width 400 and SquareSize 30 the left edge runs from 30 to 340, and v = 0.5 gives
            // 185, centring the square on the middle line. v is not limited here, so a curve that
            // overshoots carries the square further; BlendSquare skips what leaves the picture.
            const int left = SquareSize + static_cast<int>((w - 3 * SquareSize) * v + 0.5);
            BlendSquare(shown, left, (h - SquareSize) / 2, SquareSize, blue, 0.7 * f, 1.0 - f);
            break;
        }
        }
        if (PreviewMode == 1 || PreviewMode == 2) {
            // In these modes the square stays in place, so a white bar shows elapsed time,
            // independent of the curve. At width 400, frame 15 of 30 gives 170 pixels.
            const int length = static_cast<int>(static_cast<double>(w - 2 * SquareSize) * PreviewFrame / frames);
            // Rows 3 and 4 of the picture as stored, bottom-up.
            for (int row = 3; row <= 4 && row < h; ++row) {
                for (int x = SquareSize; x < SquareSize + length && x < w; ++x) {
                    BYTE* p = shown.GetBits() + (static_cast<size_t>(row) * w + x) * 4;
                    p[0] = p[1] = p[2] = 255;
                }
            }
        }
        if (m_preview.m_hWnd != nullptr)
            m_preview.Invalidate(FALSE);
    }

    // The frame stands still during a pause. The tick that ends the fade-in has drawn frame 0 and
    // brought the pause to zero, so it goes on to frame 1.
    if (PreviewPause != 0)
        return;
    // Frame PreviewFrames itself is drawn, which shows the curve's end at exactly 1.0, before the
    // ten-tick fade-out begins.
    if (++PreviewFrame > PreviewFrames) {
        PreviewFrame = PreviewFrames;
        PreviewPause = 10;
    }
}
