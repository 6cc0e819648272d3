/*
 * Blurs or sharpens a bitmap from an untouched backup and previews the outcome while the dialog is
 * open. Settings go from the profile to the sliders at the start, from the sliders to the members
 * on scroll messages, and back to the profile on OK. The filter is a static function that takes
 * its input as parameters: a horizontal pass into a byte buffer, a vertical pass over that buffer,
 * then a mix with the backup channel by channel.
 */
#include "effects/CGaussianBlurDlg.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <memory>
#include <new>
#include <vector>

#include "core/CSettings.h"
#include "imaging/GaussianBlur.h"
#include "platform/classlib/CMemoryGuard.h"
#include "platform/classlib/CWaitCursor.h"

namespace {

constexpr int kIdRadius = IDC_GAUSSIAN_RADIUS;
constexpr int kIdAmount = IDC_GAUSSIAN_AMOUNT;
constexpr int kIdThreshold = IDC_GAUSSIAN_THRESHOLD;
constexpr double kMaxRadius = 10.0;

// Cuts the fraction off instead of rounding: 99.9 gives 99, and 300 gives 255.
int ClampByte(float value)
{
    return static_cast<int>(std::clamp(value, 0.0f, 255.0f));
}

// The horizontal pass over bytes 0..2 of one row of `count` pixels.
void ConvolveRow(const BYTE* source, std::vector<float>& line, const float* kernel, int half, int count)
{
    for (int x = 0; x < count; ++x) {
        float sum[3] = {0.0f, 0.0f, 0.0f};
        for (int i = -half; i <= half; ++i) {
            // Past either end the edge pixel is repeated, so border pixels still get the full
            // kernel weight: x = 0 with i = -2 reads pixel 0.
            const int at = std::clamp(x + i, 0, count - 1);
            const BYTE* p = source + static_cast<size_t>(at) * 4;
            const float tap = kernel[i + half];
            sum[0] += tap * p[0];
            sum[1] += tap * p[1];
            sum[2] += tap * p[2];
        }
        // The line holds three floats a pixel while the source has four bytes, hence the two
        // strides. The clamp keeps the caller's cast to BYTE in range.
        for (int c = 0; c < 3; ++c)
            line[static_cast<size_t>(x) * 3 + c] = std::clamp(sum[c], 0.0f, 255.0f);
    }
}

} // namespace

BEGIN_MESSAGE_MAP(CGaussianBlurDlg, CDialog)
    ON_WM_HSCROLL()
END_MESSAGE_MAP()

CGaussianBlurDlg::CGaussianBlurDlg(CWnd* pParent) : CBitmapAdjustDlg(static_cast<UINT>(IDD), pParent) {}

void CGaussianBlurDlg::DoDataExchange(CDataExchange* pDX)
{
    CDialog::DoDataExchange(pDX);
    DDX_Control(pDX, kIdThreshold, m_thresholdSlider);
    DDX_Control(pDX, kIdAmount, m_amountSlider);
    DDX_Control(pDX, kIdRadius, m_radiusSlider);
}

// Blur and sharpen keep separate settings, so m_nMode has to be set before the dialog opens.
LPCTSTR CGaussianBlurDlg::Section() const
{
    return m_nMode == ModeSharpen ? L"GausSh" : L"GausBl";
}

BOOL CGaussianBlurDlg::OnInitDialog()
{
    CDialog::OnInitDialog();
    const bool sharpen = m_nMode == ModeSharpen;
    SetWindowText(sharpen ? L"Gaussian Sharpen (Unsharp Mask)" : L"Gaussian Blur");

    m_nThreshold = CSettings::GetInt(Section(), L"Tresh", 0);
    // The profile holds hundredths as whole numbers: 150 is read as 1.5.
    m_dAmount = CSettings::GetInt(Section(), L"Amount", 100) / 100.0;
    m_dRadius = CSettings::GetInt(Section(), L"Radius", 100) / 100.0;

    m_thresholdSlider.m_nMin = 0;
    m_thresholdSlider.m_nMax = 255;
    m_thresholdSlider.m_bShowLabel = 1;
    m_thresholdSlider.SetValue(m_nThreshold);

    // Position 128 is amount 1.0 when sharpening, so the slider reaches almost 2; for blur the
    // full 255 is 1.0. OnHScroll must use the same scales to turn positions back.
    const double amountScale = sharpen ? 128.0 : 255.0;
    m_amountSlider.m_nMin = 0;
    m_amountSlider.m_nMax = 255;
    m_amountSlider.m_bShowLabel = 1;
    m_amountSlider.m_dLabelDivisor = amountScale;
    // Through double, so that a huge profile value clamps instead of overflowing.
    m_amountSlider.SetValue(static_cast<int>(std::clamp(std::trunc(m_dAmount * amountScale), 0.0, 255.0)));

    m_radiusSlider.m_nMin = 0;
    m_radiusSlider.m_nMax = 100;
    m_radiusSlider.m_bShowLabel = 1;
    m_radiusSlider.m_dLabelDivisor = 10.0;
    // The slider works in tenths. A stored radius of 1.25 shows as position 12, yet m_dRadius
    // stays 1.25 until the first scroll message.
    m_radiusSlider.SetValue(static_cast<int>(std::clamp(std::trunc(m_dRadius * 10.0), 0.0, 100.0)));

    if (m_pPixels != nullptr && m_pBackup != nullptr)
        Preview();
    return TRUE;
}

void CGaussianBlurDlg::OnHScroll(UINT nSBCode, UINT, CScrollBar*)
{
    m_nThreshold = m_thresholdSlider.GetValue();
    // 0.0078125 is 1/128, the inverse of the sharpen scale in OnInitDialog.
    m_dAmount = m_nMode == ModeSharpen ? m_amountSlider.GetValue() * 0.0078125 : m_amountSlider.GetValue() / 255.0;
    m_dRadius = m_radiusSlider.GetValue() / 10.0;
    // The members follow the slider on all scroll messages, but the filter walks the whole picture
    // and so waits for the end of the scroll.
    if (nSBCode == SB_ENDSCROLL && m_pPixels != nullptr && m_pBackup != nullptr)
        Preview();
}

void CGaussianBlurDlg::OnOK()
{
    CSettings::WriteInt(Section(), L"Tresh", m_nThreshold);
    CSettings::WriteInt(Section(), L"Amount", static_cast<int>(m_dAmount * 100.0));
    CSettings::WriteInt(Section(), L"Radius", static_cast<int>(m_dRadius * 100.0));
    CDialog::OnOK();
}

void CGaussianBlurDlg::Preview()
{
    ApplyGaussian(m_nMode, m_pBackup, m_pPixels, m_nWidth, m_nHeight, m_dRadius, m_dAmount, m_nThreshold);
    RefreshActiveObject();
}

// Both buffers hold width * height * 4 bytes without row padding and must not overlap.
void CGaussianBlurDlg::ApplyGaussian(int mode, const BYTE* backup, BYTE* pixels, int width, int height, double radius,
                                     double amount, int threshold)
{
    if (backup == nullptr || pixels == nullptr || width <= 0 || height <= 0)
        return;
    CWaitCursor wait;
    const size_t rowBytes = static_cast<size_t>(width) * 4;
    const size_t bytes = rowBytes * height;
    // The copy comes before the early returns, so a zero radius or a failed allocation shows the
    // original. It also supplies the alpha and the blur-mode channels below the threshold, which
    // are not written later.
    std::memcpy(pixels, backup, bytes);
    const bool sharpen = mode == ModeSharpen;
    amount = std::clamp(amount, 0.0, sharpen ? 2.0 : 1.0);
    // Written as a negation so that a NaN radius is turned away too.
    if (!(radius > 0.0))
        return;
    radius = std::min(radius, kMaxRadius);

    int half = 0;
    std::unique_ptr<float[]> kernel(MakeGaussianKernel(radius + 0.5, half));
    std::vector<BYTE> temporary;
    std::vector<float> line;
    if (!CMemoryGuard::Run(false, [&] {
            temporary.resize(bytes);
            line.resize(static_cast<size_t>(width) * 3);
            return true;
        }))
        return; // the pixels stay as the backup

    for (int y = 0; y < height; ++y) {
        const size_t row = rowBytes * y;
        ConvolveRow(backup + row, line, kernel.get(), half, width);
        for (int x = 0; x < width; ++x)
            for (int c = 0; c < 3; ++c)
                temporary[row + static_cast<size_t>(x) * 4 + c] =
                    static_cast<BYTE>(line[static_cast<size_t>(x) * 3 + c]);
    }

    // The vertical pass row by row, adding one source row per tap, so that
    // the picture is read in memory order.
    for (int y = 0; y < height; ++y) {
        // The line buffer now serves as the sums of one output row and has to start from zero.
        std::fill(line.begin(), line.begin() + static_cast<size_t>(width) * 3, 0.0f);
        for (int i = -half; i <= half; ++i) {
            const BYTE* source = temporary.data() + rowBytes * std::clamp(y + i, 0, height - 1);
            const float tap = kernel[i + half];
            for (int x = 0; x < width; ++x)
                for (int c = 0; c < 3; ++c)
                    line[static_cast<size_t>(x) * 3 + c] += tap * source[static_cast<size_t>(x) * 4 + c];
        }
        for (int x = 0; x < width; ++x) {
            const size_t at = rowBytes * y + static_cast<size_t>(x) * 4;
            for (int c = 0; c < 3; ++c) {
                const float b = std::clamp(line[static_cast<size_t>(x) * 3 + c], 0.0f, 255.0f);
                const int o = backup[at + c];
                if (!sharpen) {
                    // Blur compares the original channel value with the threshold: at 100, a 99
                    // stays and a 100 is mixed. With amount 0.5, original 200 and blur 100 give
                    // 150.
                    if (o >= threshold)
                        pixels[at + c] = static_cast<BYTE>(o * (1.0 - amount) + b * amount);
                    continue;
                }
                // The unsharp mask against the truncated blur.
                int d = o - ClampByte(b);
                // The doubled difference is tested: with threshold 10, a difference of 4 is
                // dropped and 5 is kept.
                if (std::abs(2 * d) < threshold)
                    d = 0;
                // Original 100 over blur 80 with amount 1.5 gives 100 + 30 = 130.
                pixels[at + c] = static_cast<BYTE>(std::clamp(static_cast<int>(d * amount + o), 0, 255));
            }
        }
    }
}
