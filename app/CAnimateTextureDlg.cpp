/*
 * Edits two packed parameter sets, FROM and TO, and previews the transition between them. Pads,
 * random buttons and pasted codes all end in ReadFromPads or ReadToPads, which repack the pad
 * positions into the keyframe's ints and render its preview and code text. The engine is shared,
 * so changing it renders both keyframes. A timer advances the frame counter and blends the two
 * sets byte by byte for the third preview, which therefore picks up edits on its next tick.
 * OnInitDialog must create the pads, previews and code labels before the first render uses them.
 */
#include "app/CAnimateTextureDlg.h"

#include <cstdlib>
#include <cstring>
#include <vector>

#include "platform/classlib/CScrollBar.h"
#include "platform/classlib/DDX.h"

namespace {

// Pairs a caption with the engine number handed to the slider along with it. The array order is
// the order in which OnInitDialog adds the ticks.
struct EngineLabel
{
    const wchar_t* text;
    int engine;
};

// The engine slider's order, not the engines' own.
const EngineLabel kEngineLabels[CTextureFactory::kEngineCount] = {
    {L"Rainbow Cone 1", 1},        {L"Rainbow Cone 2", 13}, {L"Rainbow Cone 3", 8},   {L"Rainbow Beams 1", 2},
    {L"Rainbow Beams 2", 12},      {L"Spiral Mirror 1", 0}, {L"Spiral Mirror 2", 10}, {L"Spiral Mirror 3", 11},
    {L"Magic Cells", 3},           {L"Psycho Lolly A", 4},  {L"Psycho Lolly B", 5},   {L"Psycho Lolly C", 6},
    {L"Spectral Polarization", 7}, {L"Crazy Strings", 9},
};

int DnaByte(const int params[3], int index)
{
    // Three bytes sit in each int, lowest first: index 4 is byte 1 of params[1]. For params[0] =
    // 2334 (0x091E), index 0 gives 0x1E and index 1 gives 0x09. The index must be 0 to 7.
    return (params[index / 3] >> (8 * (index % 3))) & 0xFF;
}

void PackDna(const int bytes[8], int params[3])
{
    // The inverse of DnaByte: 0x1E and 0x09 followed by 0 pack back to 2334. Masking keeps a
    // negative or oversized value from spilling into its neighbours, and params[2] ends up with
    // only its low 16 bits used.
    params[0] = (bytes[0] & 0xFF) | (bytes[1] & 0xFF) << 8 | (bytes[2] & 0xFF) << 16;
    params[1] = (bytes[3] & 0xFF) | (bytes[4] & 0xFF) << 8 | (bytes[5] & 0xFF) << 16;
    params[2] = (bytes[6] & 0xFF) | (bytes[7] & 0xFF) << 8;
}

} // namespace

IMPLEMENT_DYNAMIC(CAnimateTextureDlg, CDialogEx)

BEGIN_MESSAGE_MAP(CAnimateTextureDlg, CDialogEx)
    ON_BN_CLICKED(CAnimateTextureDlg::kIdRandomFrom, OnRandomFrom)
    ON_BN_CLICKED(CAnimateTextureDlg::kIdRandomTo, OnRandomTo)
    ON_BN_CLICKED(CAnimateTextureDlg::kIdAnimate, OnAnimate)
    ON_BN_CLICKED(CAnimateTextureDlg::kIdStop, OnStop)
    ON_BN_CLICKED(CAnimateTextureDlg::kIdUseLength, OnUseFrameLength)
    ON_BN_CLICKED(CAnimateTextureDlg::kIdVariation, OnVariationFrom)
    ON_WM_HSCROLL()
    ON_WM_TIMER()
END_MESSAGE_MAP()

CAnimateTextureDlg::CAnimateTextureDlg(CWnd* pParent) : CDialogEx(IDD, pParent) {}

CAnimateTextureDlg::~CAnimateTextureDlg() = default;

void CAnimateTextureDlg::DoDataExchange(CDataExchange* pDX)
{
    CDialogEx::DoDataExchange(pDX);
    DDX_Control(pDX, kIdEngine, m_engineSlider);
    DDX_Control(pDX, kIdCodeFrom, m_codeFrom);
    DDX_Control(pDX, kIdCodeTo, m_codeTo);
    DDX_Control(pDX, kIdHeadFrom, m_headFrom);
    DDX_Control(pDX, kIdHeadTo, m_headTo);
    DDX_Control(pDX, kIdHeadEngine, m_headEngine);
    DDX_Text(pDX, kIdFromFrame, m_fromFrame);
    DDX_Text(pDX, kIdToFrame, m_toFrame);
    DDX_Text(pDX, kIdFrameLength, m_frameLength);
    DDX_Check(pDX, kIdUseLength, m_useActualLength);
}

BOOL CAnimateTextureDlg::OnInitDialog()
{
    // Needed before the base call, whose data exchange copies m_frameLength into its edit field.
    m_frameLength = m_toFrame - m_fromFrame;
    CDialogEx::OnInitDialog();

    // The pads are counted from the first one's id.
    static_assert(IDC_ANIMATED_TEXTURE_TO_PAD4 == IDC_ANIMATED_TEXTURE_FROM_PAD1 + kPadCount - 1);
    for (int i = 0; i < kPadCount; ++i)
        CreateParamPad(m_pads[i], GetDlgItem(kIdFirstPad + i));

    CPreviewWndSimple* previews[3] = {&m_previewFrom, &m_previewTo, &m_previewAnim};
    const int placeholders[3] = {kIdPreviewFrom, kIdPreviewTo, kIdPreviewAnim};
    // The previews must exist before the first render, because the texture is drawn straight into
    // their bitmaps.
    for (int i = 0; i < 3; ++i) {
        previews[i]->CreateFromPlaceholder(this, GetDlgItem(placeholders[i]));
        previews[i]->Reset();
    }

    SetPads(0, m_fromParams);
    SetPads(4, m_toParams);

    // The positions 0 to 13 match the 14 entries of the label table.
    m_engineSlider.SetRange(0, 13, CBlackSlider::styleStepper);
    m_engineSlider.m_bStepNotify = TRUE;
    for (const EngineLabel& label : kEngineLabels)
        m_engineSlider.AddTickLabel(label.text, label.engine);
    m_engineSlider.SetValue(m_engine);

    // Zone 0 shows the code, 1 copies and 2 pastes, as OnCodeSlider expects. The zeros are only a
    // first caption: RenderKeyframe replaces the label at index 0, so it has to be added before
    // the renders below.
    for (CBlackSlider* slider : {&m_codeFrom, &m_codeTo}) {
        slider->SetRange(0, 2, CBlackSlider::styleZones);
        slider->AddTickLabel(L"00000000", -1);
        slider->AddTickLabel(L"Copy", -1);
        slider->AddTickLabel(L"Paste", -1);
        slider->SetValue(0);
    }

    RenderFromKeyframe();
    RenderToKeyframe();

    m_frameCounter = 0;
    StartPreviewTimer();
    return TRUE;
}

void CAnimateTextureDlg::CreateParamPad(CBlackXYSlider& pad, CWnd* pPlaceholder)
{
    // The stops are placed in the 0 to 255 coordinate range of a DNA byte. They and the display
    // flags are set before the window is created and the picture rendered.
    pad.AddColorStop(0, 255, 0x4040FF);
    pad.AddColorStop(255, 255, 0xFF4040);
    pad.AddColorStop(127, 0, 0x40FF40);
    pad.m_bSphere = TRUE;
    pad.m_bPicture = TRUE;
    // A pad whose window cannot be created gets no picture, and the dialog carries on with the
    // others.
    if (!pad.CreateOver(this, pPlaceholder))
        return;
    pad.RenderPicture();
    pad.Invalidate(FALSE);
}

// Timers and randomness.

int CAnimateTextureDlg::NextRandom()
{
    return std::rand();
}

void CAnimateTextureDlg::StartPreviewTimer()
{
    // Setting a timer id that is already running replaces that timer, so pressing Animate
    // repeatedly does not add extra ticks.
    if (m_hWnd != nullptr)
        SetTimer(kPreviewTimer, kPreviewPeriod);
}

void CAnimateTextureDlg::StopPreviewTimer()
{
    if (m_hWnd != nullptr)
        KillTimer(kPreviewTimer);
}

// Pads and rendering.

void CAnimateTextureDlg::SetPads(int firstPad, const int params[3])
{
    // This only moves the pads. Callers follow it with ReadFromPads or ReadToPads when the
    // keyframe must be rendered too.
    for (int k = 0; k < 4; ++k)
        m_pads[firstPad + k].SetXY(DnaByte(params, 2 * k), DnaByte(params, 2 * k + 1));
}

void CAnimateTextureDlg::ReadPads(int firstPad, int params[3])
{
    int bytes[8];
    for (int k = 0; k < 4; ++k) {
        bytes[2 * k] = m_pads[firstPad + k].m_nX & 0xFF;
        bytes[2 * k + 1] = m_pads[firstPad + k].m_nY & 0xFF;
    }
    // Repacking overwrites all three ints, so whatever the caller held in them is lost unless
    // SetPads put it on the pads first.
    PackDna(bytes, params);
}

void CAnimateTextureDlg::ReadFromPads()
{
    ReadPads(0, m_fromParams);
    RenderFromKeyframe();
}

void CAnimateTextureDlg::ReadToPads()
{
    ReadPads(4, m_toParams);
    RenderToKeyframe();
}

void CAnimateTextureDlg::RenderKeyframe(CTextureFactory& factory, CPreviewWndSimple& preview, const int params[3],
                                        CBlackSlider& codeSlider)
{
    // Without a preview window or a valid bitmap the drawing is skipped, but the code text below
    // is still refreshed, so Copy stays in step with the parameters.
    if (preview.m_hWnd != nullptr && preview.m_shown.IsValid()) {
        factory.SetTarget(preview.m_shown.GetBits(), preview.m_shown.GetWidth(), preview.m_shown.GetHeight());
        factory.SetParams(params[0], params[1], params[2]);
        factory.SetKind(m_engine);
        factory.Render();
        // RDW_UPDATENOW paints before returning, so a preview follows a pad while it is being
        // dragged instead of waiting for an idle message queue.
        preview.RedrawWindow(nullptr, nullptr, RDW_UPDATENOW | RDW_ERASE | RDW_INVALIDATE);
    }
    codeSlider.SetTickLabel(FormatTextureCode(params), 0);
    if (codeSlider.m_hWnd != nullptr)
        codeSlider.Invalidate(FALSE);
}

void CAnimateTextureDlg::RenderFromKeyframe()
{
    RenderKeyframe(m_factoryFrom, m_previewFrom, m_fromParams, m_codeFrom);
}

void CAnimateTextureDlg::RenderToKeyframe()
{
    RenderKeyframe(m_factoryTo, m_previewTo, m_toParams, m_codeTo);
}

void CAnimateTextureDlg::RenderAnimationFrame()
{
    // A length of 0 or less counts as 1 to keep the division defined. With 30 steps OnTimer lets
    // the counter run from 0 to 29, so t peaks at 29 / 30, about 0.97, and the cycle wraps to FROM
    // just before reaching TO.
    const int length = m_animLength > 0 ? m_animLength : 1;
    const float t = static_cast<float>(static_cast<double>(m_frameCounter) / length);
    // The blended values are stored before the window check, so m_currentParams stays current even
    // when nothing can be drawn.
    for (int i = 0; i < 3; ++i)
        m_currentParams[i] = InterpolateTextureParams(m_fromParams[i], m_toParams[i], t);
    if (m_previewAnim.m_hWnd == nullptr || !m_previewAnim.m_shown.IsValid())
        return;
    m_factoryAnim.SetTarget(m_previewAnim.m_shown.GetBits(), m_previewAnim.m_shown.GetWidth(),
                            m_previewAnim.m_shown.GetHeight());
    m_factoryAnim.SetParams(m_currentParams[0], m_currentParams[1], m_currentParams[2]);
    m_factoryAnim.SetKind(m_engine);
    m_factoryAnim.Render();
    m_previewAnim.RedrawWindow(nullptr, nullptr, RDW_UPDATENOW | RDW_ERASE | RDW_INVALIDATE);
}

// Commands.

void CAnimateTextureDlg::RandomParams(int firstPad, int params[3])
{
    // Maps 0..32767 onto 0..16777214, which fits in the three packed bytes; adding 0.5 rounds to
    // the nearest int. One random step moves the result by about 512. For params[2] this also
    // fills bits 16 to 23, which no pad holds and which the following read of the pads clears.
    for (int i = 0; i < 3; ++i)
        params[i] = static_cast<int>(NextRandom() / 32767.0 * 16777214 + 0.5);
    SetPads(firstPad, params);
}

void CAnimateTextureDlg::OnRandomFrom()
{
    RandomParams(0, m_fromParams);
    // Reading the pads back normalises the packed ints to what the pads show, then renders the
    // preview and its code.
    ReadFromPads();
}

void CAnimateTextureDlg::OnRandomTo()
{
    RandomParams(4, m_toParams);
    ReadToPads();
}

void CAnimateTextureDlg::OnVariationFrom()
{
    int v[8];
    // Each FROM byte gets an offset of 0 to 100, and the 50 subtracted below centres it: a byte of
    // 120 with an offset of 80 gives 150. The result goes to the TO pads, leaving FROM unchanged.
    for (int i = 0; i < 8; ++i)
        v[i] = DnaByte(m_fromParams, i) + static_cast<int>(NextRandom() / 32767.0 * 100);
    for (int k = 0; k < 4; ++k)
        m_pads[4 + k].SetXY(v[2 * k] - 50, v[2 * k + 1] - 50);
    ReadToPads();
}

void CAnimateTextureDlg::OnAnimate()
{
    m_frameCounter = 0;
    StartPreviewTimer();
}

void CAnimateTextureDlg::OnStop()
{
    // The counter and the last animation picture stay as they are; Animate is what returns the
    // counter to 0.
    StopPreviewTimer();
    RenderFromKeyframe();
}

void CAnimateTextureDlg::OnUseFrameLength()
{
    // Pulls the typed frame numbers and the check box into the members first; the length below
    // would otherwise use old values.
    UpdateData(TRUE);
    // Keyframes on one frame (or out of order) still give a cycle of one step.
    const int distance = m_toFrame - m_fromFrame;
    // Frames 10 to 40 give 30 steps, and 40 to 10 gives 1. With the box cleared, the default
    // length applies whatever the frames say.
    m_animLength = m_useActualLength ? (distance > 0 ? distance : 1) : kDefaultLength;
    // A shorter cycle can leave the counter past its end; resetting it keeps t below 1.
    if (m_frameCounter >= m_animLength)
        m_frameCounter = 0;
}

void CAnimateTextureDlg::OnTimer(UINT_PTR nIDEvent)
{
    if (nIDEvent == kPreviewTimer) {
        ++m_frameCounter;
        // Wrapping before the render keeps the counter within 0 to m_animLength - 1 for the blend.
        if (m_frameCounter >= m_animLength)
            m_frameCounter = 0;
        RenderAnimationFrame();
    }
    CDialogEx::OnTimer(nIDEvent);
}

void CAnimateTextureDlg::OnCodeSlider(BOOL bFrom, int nValue)
{
    int* params = bFrom ? m_fromParams : m_toParams;
    if (nValue == 1) {
        // The label at index 0 is the code text that RenderKeyframe last wrote, so the copied text
        // is exactly what the slider shows.
        CopyTextToClipboard((bFrom ? m_codeFrom : m_codeTo).GetTickLabel(0), m_hWnd);
    } else if (nValue == 2) {
        const CString text = GetClipboardText();
        if (text.IsEmpty())
            return;
        // Parsing writes directly into the keyframe's own array. The pads must then be set before
        // they are read, because ReadFromPads and ReadToPads rebuild that array from the pads and
        // would undo the paste.
        ParseTextureCode(text, params);
        if (bFrom) {
            SetPads(0, params);
            ReadFromPads();
        } else {
            SetPads(4, params);
            ReadToPads();
        }
    }
}

void CAnimateTextureDlg::OnHScroll(UINT nSBCode, UINT nPos, CScrollBar* pScrollBar)
{
    const HWND source = pScrollBar != nullptr ? pScrollBar->m_hWnd : nullptr;
    // The null test also protects the comparisons below: a control without a window has a null
    // handle and would otherwise match a message that came from no control.
    if (source != nullptr) {
        if (source == m_engineSlider.m_hWnd) {
            // Both keyframes share the engine, so both are rendered again; the animation uses the
            // new one on its next tick.
            m_engine = m_engineSlider.GetValue();
            RenderFromKeyframe();
            RenderToKeyframe();
        } else if (source == m_codeFrom.m_hWnd) {
            OnCodeSlider(TRUE, m_codeFrom.GetValue());
        } else if (source == m_codeTo.m_hWnd) {
            OnCodeSlider(FALSE, m_codeTo.GetValue());
        } else {
            for (int i = 0; i < kPadCount; ++i) {
                if (source != m_pads[i].m_hWnd)
                    continue;
                // The array index decides the keyframe, so the order in which OnInitDialog created
                // the pads must hold: 0 to 3 are FROM, 4 to 7 are TO.
                if (i < 4)
                    ReadFromPads();
                else
                    ReadToPads();
                break;
            }
        }
    }
    CDialogEx::OnHScroll(nSBCode, nPos, pScrollBar);
}

// Texture codes.

CString CAnimateTextureDlg::FormatTextureCode(const int params[3])
{
    CString code;
    // The bytes are written in DNA order, not as three hexadecimal ints. The default {2334, 243,
    // 243} therefore reads 1E0900F30000F300.
    code.Format(L"%02X%02X%02X%02X%02X%02X%02X%02X", DnaByte(params, 0), DnaByte(params, 1), DnaByte(params, 2),
                DnaByte(params, 3), DnaByte(params, 4), DnaByte(params, 5), DnaByte(params, 6), DnaByte(params, 7));
    return code;
}

int CAnimateTextureDlg::ParseHexByte(const char* text)
{
    int value = 0;
    // Null or empty text gives 0, and a bad character ends the number: "1G" gives 1 and "G1" gives
    // 0. Nothing limits the length, so callers should pass short text, as ParseTextureCode does
    // with its pairs.
    for (const char* p = text; p != nullptr && *p != '\0'; ++p) {
        int digit = 0;
        if (*p >= '0' && *p <= '9')
            digit = *p - '0';
        else if (*p >= 'a' && *p <= 'f')
            digit = *p - 'a' + 10;
        else if (*p >= 'A' && *p <= 'F')
            digit = *p - 'A' + 10;
        else
            break;
        value = value * 16 + digit;
    }
    return value;
}

void CAnimateTextureDlg::ParseTextureCode(const CString& text, int params[3])
{
    std::vector<char> narrow;
    const int wide = text.GetLength();
    if (wide > 0) {
        // The first call only measures. Passing the length explicitly leaves the terminator out of
        // the count, so the vector holds just the characters of the code.
        const int size = ::WideCharToMultiByte(CP_THREAD_ACP, 0, text, wide, nullptr, 0, nullptr, nullptr);
        if (size > 0) {
            narrow.resize(static_cast<size_t>(size));
            ::WideCharToMultiByte(CP_THREAD_ACP, 0, text, wide, narrow.data(), size, nullptr, nullptr);
        }
    }
    int bytes[8] = {};
    size_t at = 0;
    for (int i = 0; i < 8; ++i) {
        // The unsigned subtraction cannot wrap, since at never passes the size. "1E09F" yields
        // 0x1E and 0x09; the odd last digit is dropped and the remaining bytes stay 0. Characters
        // after the sixteenth are ignored.
        if (narrow.size() - at >= 2) {
            const char pair[3] = {narrow[at], narrow[at + 1], '\0'};
            bytes[i] = ParseHexByte(pair);
            at += 2;
        } else {
            at = narrow.size();
        }
    }
    PackDna(bytes, params);
}

int CAnimateTextureDlg::InterpolateTextureParams(int from, int to, float t)
{
    if (from == to)
        return from;
    int result = 0;
    // Each byte is blended separately so that no carry crosses into the next one. From 200 to 100
    // at t = 0.25 the result is -25 + 200 = 175. Adding 0.5 before the cast rounds to nearest, and
    // the clamp holds the byte in range if t lies outside 0 to 1.
    for (int i = 0; i < 3; ++i) {
        const int a = (from >> (8 * i)) & 0xFF;
        const int b = (to >> (8 * i)) & 0xFF;
        int v = a;
        if (a != b) {
            const float blended = static_cast<float>(b - a) * t + static_cast<float>(a);
            v = static_cast<int>(static_cast<double>(blended) + 0.5);
            v = v < 0 ? 0 : (v > 255 ? 255 : v);
        }
        result |= v << (8 * i);
    }
    return result;
}

// Clipboard.

BOOL CAnimateTextureDlg::CopyTextToClipboard(const CString& text, HWND owner)
{
    if (!::OpenClipboard(owner))
        return FALSE;
    ::EmptyClipboard();
    // Counts the terminating zero, which CF_UNICODETEXT requires and the copy below includes.
    const size_t bytes = (static_cast<size_t>(text.GetLength()) + 1) * sizeof(wchar_t);
    // The clipboard takes only movable global memory, hence the handle that is locked for writing
    // and unlocked before it is handed over.
    HGLOBAL block = ::GlobalAlloc(GMEM_MOVEABLE | GMEM_ZEROINIT, bytes);
    void* data = block != nullptr ? ::GlobalLock(block) : nullptr;
    if (data == nullptr) {
        if (block != nullptr)
            ::GlobalFree(block);
        ::CloseClipboard();
        return FALSE;
    }
    std::memcpy(data, static_cast<LPCWSTR>(text), bytes);
    ::GlobalUnlock(block);
    // On success the system owns the block and it must not be freed here; on failure it is still
    // ours, so it is released.
    const BOOL placed = ::SetClipboardData(CF_UNICODETEXT, block) != nullptr;
    if (!placed)
        ::GlobalFree(block);
    ::CloseClipboard();
    return placed;
}

CString CAnimateTextureDlg::GetClipboardText()
{
    CString text;
    // A clipboard held by another program gives an empty string, which OnCodeSlider treats as
    // nothing to paste.
    if (!::OpenClipboard(nullptr))
        return text;
    // The handle still belongs to the clipboard, so it is never freed here, and the text has to be
    // copied out before the clipboard closes.
    HANDLE block = ::GetClipboardData(CF_UNICODETEXT);
    const wchar_t* data = block != nullptr ? static_cast<const wchar_t*>(::GlobalLock(block)) : nullptr;
    if (data != nullptr) {
        // Stop at the block's end even without a terminator.
        const size_t chars = ::GlobalSize(block) / sizeof(wchar_t);
        size_t length = 0;
        while (length < chars && data[length] != L'\0')
            ++length;
        text = CString(data, static_cast<int>(length));
        ::GlobalUnlock(block);
    }
    ::CloseClipboard();
    return text;
}
