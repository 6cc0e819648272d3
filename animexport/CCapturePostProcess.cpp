/*
 * Builds the picture a document shows from its unprocessed capture, applying the steps that the
 * document's settings switch on. Each run starts from the raw pixels again, so effects never pile
 * up and the order of the steps is fixed: crop, resize, sharpening and detail, colour, edges and
 * shadow. The note strip is added last, below the finished picture, and the result may then go to
 * the clipboard before the views are told. Pixels are packed RGB with no row padding and the top
 * row first, which every step here relies on. Note texts are kept in a map beside the documents.
 */
#include "animexport/CCapturePostProcess.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <new>

#include "app/CZelkoraApp.h"
#include "document/CZelkoraDoc.h"
#include "imaging/C2PassScale.h"
#include "imaging/CBilinearFilter.h"
#include "imaging/CBoxFilter.h"
#include "imaging/CDataRGB_UBYTE.h"
#include "imaging/CLUTfunc.h"
#include "imaging/CLaplacePyramid.h"
#include "imaging/GaussianBlur2.h"
#include "core/CUserPrompt.h"
#include "platform/classlib/AfxFrameworkString.h"
#include "platform/classlib/AfxIds.h"
#include "platform/classlib/CMemoryGuard.h"
#include "platform/classlib/CWaitCursor.h"
#include "platform/imagelib/ImgSource.h"

namespace {

using Image = CCapturePostProcess::Image;

// Places in the document's capture settings.
enum {
    // These are indices into Capture.Values, so renumbering one makes the code read another
    // setting. An effect's switch and its amount are separate places: kBoost turns the boost on
    // and kBoostValue says how much. Gamma is an exception, as its amount is the document's
    // Capture.Gamma.
    kBorder = 1,
    kButonize = 2,
    kFeather = 3,
    kTightCrop = 4,
    kShadow = 5,
    kSharpen = 6,
    kDetail = 7,
    kResize1 = 8,
    kPhoto = 9,
    kResize2 = 16,
    kResize3 = 22,
    kSharpenValue = 28,
    kDetailValue = 29,
    kContrast = 30,
    kBright = 31,
    kBoost = 32,
    kGamma = 33,
    kAutoLevel = 34,
    kGrey = 35,
    kLevels255 = 36,
    kLevels0 = 37,
    kLevels = 38,
    kContrastValue = 39,
    kBrightValue = 40,
    kBoostValue = 41,
};

bool SamePixel(const BYTE* a, const BYTE* b)
{
    return a[0] == b[0] && a[1] == b[1] && a[2] == b[2];
}

// The margin runs along one direction: `lines` lines of `length` pixels,
// pixel(line, i) the i-th pixel of a line. Gives the near margin and the far limit.
template <class PixelOf>
void MarginRuns(int lines, int length, PixelOf pixel, int& nearMargin, int& farLimit)
{
    int best = -1;
    for (int line = 0; line < lines; ++line) {
        const BYTE* first = pixel(line, 0);
        int run = 1;
        while (run < length && SamePixel(pixel(line, run), first))
            ++run;
        if (run == length)
            continue; // one colour
        // A single end pixel that differs from its neighbour counts as content, not as a margin of
        // one, so such a line keeps the whole side.
        const int margin = run == 1 ? 0 : run;
        best = best < 0 ? margin : std::min(best, margin);
    }
    nearMargin = best < 0 ? 0 : best;
    int limit = -1;
    for (int line = 0; line < lines; ++line) {
        const BYTE* last = pixel(line, length - 1);
        int run = 1;
        // The far scan stops at the second pixel of the line.
        while (length - 1 - run >= 1 && SamePixel(pixel(line, length - 1 - run), last))
            ++run;
        if (length - 1 - run < 1)
            continue; // one colour as far as this scan looks
        const int value = run == 1 ? length : length - run;
        limit = std::max(limit, value);
    }
    farLimit = limit < 0 ? length : limit;
}

// The target must come with its size set and its pixels allocated, as the scaler writes straight
// into them. Filter 1 is the box filter; any other value means bilinear.
void Resample(const Image& source, Image& target, int filter)
{
    if (filter == 1) {
        C2PassScale<CBoxFilter, CDataRGB_UBYTE> scaler;
        scaler.Scale(source.pixels.data(), source.width, source.height, target.pixels.data(), target.width,
                     target.height);
    } else {
        C2PassScale<CBilinearFilter, CDataRGB_UBYTE> scaler;
        scaler.Scale(source.pixels.data(), source.width, source.height, target.pixels.data(), target.width,
                     target.height);
    }
}

// Works in place, each correction on the output of the one before, so the order matters: levels
// and gamma shape the colours before grey and boost see them, and brightness and contrast come
// last.
void PhotoCorrections(Image& image, const CZelkoraDoc& document)
{
    const int* v = document.Capture.Values;
    BYTE* pixels = image.pixels.data();
    if (v[kAutoLevel]) {
        CLUTfunc lut;
        lut.AutoLevels24(pixels, image.width, image.height, 0);
    }
    // Levels and gamma share one table, so the pixels are mapped and rounded once. Whichever is
    // off gets its neutral value: a gamma of 1.0, or the full input range 0 to 255.
    if (v[kGamma] || v[kLevels]) {
        const double gamma = v[kGamma] ? std::clamp(document.Capture.Gamma, 0.0, 10.0) : 1.0;
        CLUTfunc lut;
        if (v[kLevels])
            lut.SetLevels(v[kLevels0], v[kLevels255], 0, 255, gamma);
        else
            lut.SetLevels(0, 255, 0, 255, gamma);
        lut.ApplyToRGB24(pixels, image.width, image.height);
    }
    const size_t count = static_cast<size_t>(image.width) * image.height;
    if (v[kGrey]) {
        for (size_t i = 0; i < count; ++i) {
            BYTE* p = pixels + i * 3;
            // The weights add up to 1, so white stays white. The small addend keeps a sum that
            // lands just below a whole number from being cut to the one beneath it. For (100, 50,
            // 200) the sum is 30 + 29.5 + 22 = 81.5, which gives 81.
            const int grey = std::min(255, static_cast<int>(0.3 * p[0] + 0.59 * p[1] + 0.11 * p[2] + 0.001));
            p[0] = p[1] = p[2] = static_cast<BYTE>(grey);
        }
    }
    // Pushes each channel away from the other two. With an amount of 100 the divisor is 310, so
    // (200, 100, 100) gives red 82000 / 310 = 264, clamped to 255, and green 21000 / 310 = 67. A
    // grey pixel stays as it is, and so does any pixel at amount 0. An amount of 255 would make
    // the divisor zero, so the step is then left out.
    if (v[kBoost]) {
        const int a = v[kBoostValue];
        const int divisor = 510 - 2 * a;
        if (divisor != 0) {
            for (size_t i = 0; i < count; ++i) {
                BYTE* p = pixels + i * 3;
                // The three values are copied first, because each new channel needs the old values
                // of the others.
                const int c[3] = {p[0], p[1], p[2]};
                for (int k = 0; k < 3; ++k) {
                    const int others = c[(k + 1) % 3] + c[(k + 2) % 3];
                    p[k] = static_cast<BYTE>(std::clamp((510 * c[k] - a * others) / divisor, 0, 255));
                }
            }
        }
    }
    if (v[kBright] || v[kContrast]) {
        CLUTfunc lut;
        lut.SetBrightnessContrast(v[kBright] ? v[kBrightValue] : 0, v[kContrast] ? v[kContrastValue] : 0);
        lut.ApplyToRGB24(pixels, image.width, image.height);
    }
}

void Relief(Image& image)
{
    std::vector<BYTE> map(static_cast<size_t>(image.width) * image.height, 0);
    GaussianBlur2().BlurPlane(map.data(), image.width, image.height, 1.6);
    // The lighting reads its image bottom row first.
    std::vector<BYTE> flipped(map.size());
    for (int y = 0; y < image.height; ++y)
        std::memcpy(&flipped[static_cast<size_t>(y) * image.width],
                    &map[static_cast<size_t>(image.height - 1 - y) * image.width], image.width);
    CZelkoraDoc::EmbossCapture(image.pixels.data(), flipped.data(), image.width, image.height, 45, 30, 255, 75, FALSE);
}

BYTE BackgroundChannel(COLORREF background, int channel)
{
    return channel == 0 ? GetRValue(background) : channel == 1 ? GetGValue(background) : GetBValue(background);
}

} // namespace

// Finds the rectangle left after the flat margins are taken off, with right and bottom exclusive.
// Top and bottom come from scanning the columns, left and right from scanning the rows.
CRect CCapturePostProcess::TightCropRect(const Image& image)
{
    const int w = image.width;
    const int h = image.height;
    int top = 0, bottom = h, left = 0, right = w;
    MarginRuns(
        w, h, [&](int x, int y) { return image.At(x, y); }, top, bottom);
    MarginRuns(
        h, w, [&](int y, int x) { return image.At(x, y); }, left, right);
    if (top > bottom)
        std::swap(top, bottom);
    // An extent of nothing falls back to the full one. Columns of two flat halves, 2 + 2 pixels,
    // give a near margin of 2 and a far limit of 2, and would otherwise leave no picture.
    if (top == bottom) {
        top = 0;
        bottom = h;
    }
    if (left > right)
        std::swap(left, right);
    if (left == right) {
        left = 0;
        right = w;
    }
    return CRect(left, top, right, bottom);
}

// Type 0 scales by percent, 1 fits the width, 2 the height, 3 both, and 4 takes the target size
// without keeping the proportions. Types 1 to 3 only shrink: a target at or above the present size
// changes nothing. Any other type keeps the size.
CSize CCapturePostProcess::ResizedSize(int width, int height, int type, int percent, int targetWidth, int targetHeight)
{
    double w = width;
    double h = height;
    auto byWidth = [&]() {
        if (targetWidth < w) {
            // The height is worked out first because it needs the old width, which the next line
            // overwrites.
            h = static_cast<int>(targetWidth * h / w);
            w = targetWidth;
        }
    };
    auto byHeight = [&]() {
        if (targetHeight < h) {
            w = static_cast<int>(h > 0 ? targetHeight * w / h : w);
            h = targetHeight;
        }
    };
    switch (type) {
    case 0:
        w = static_cast<int>(width * static_cast<double>(percent) / 100);
        h = static_cast<int>(height * static_cast<double>(percent) / 100);
        break;
    case 1:
        byWidth();
        break;
    case 2:
        byHeight();
        break;
    // The second fit starts from the result of the first, so the picture ends up inside both
    // limits. For 1600 x 900 and a target of 800 x 300, the width gives 800 x 450, then the height
    // gives 533 x 300.
    case 3:
        byWidth();
        byHeight();
        break;
    case 4:
        w = targetWidth;
        h = targetHeight;
        break;
    default:
        break;
    }
    // A size of nothing would leave no picture at all.
    return CSize(std::max(1, static_cast<int>(w)), std::max(1, static_cast<int>(h)));
}

// Fades the picture into the background along an ellipse that touches its edges; the corners
// outside it become pure background blend. The fade follows the squared distance, so it is slow
// near the centre and faster outwards.
void CCapturePostProcess::Feather(Image& image, COLORREF background)
{
    // At least 1, so that a picture one pixel wide or high does not divide by zero.
    const int hx = std::max(1, image.width / 2);
    const int hy = std::max(1, image.height / 2);
    for (int y = 0; y < image.height; ++y) {
        for (int x = 0; x < image.width; ++x) {
            const double dx = x - image.width / 2;
            const double dy = y - image.height / 2;
            // Halfway out along one axis d is 0.25, so m is 191 and the background weight 64. A
            // channel of 200 over a background of 255 then gives (200 * 191 + 64 * 255) >> 8 =
            // 212.
            const double d = std::min(1.0, dx * dx / (double(hx) * hx) + dy * dy / (double(hy) * hy));
            const int m = static_cast<int>(255 * (1 - d));
            const int weight = 255 - m;
            BYTE* p = image.At(x, y);
            for (int k = 0; k < 3; ++k)
                p[k] = static_cast<BYTE>((p[k] * (255 - weight) + weight * BackgroundChannel(background, k)) >> 8);
        }
    }
}

// Blackens the outermost pixels in place, so the size stays the same and the picture loses one
// pixel of content on each side.
void CCapturePostProcess::Border(Image& image)
{
    for (int x = 0; x < image.width; ++x) {
        std::memset(image.At(x, 0), 0, 3);
        std::memset(image.At(x, image.height - 1), 0, 3);
    }
    for (int y = 0; y < image.height; ++y) {
        std::memset(image.At(0, y), 0, 3);
        std::memset(image.At(image.width - 1, y), 0, 3);
    }
}

// Replaces the picture with one 20 pixels wider and higher, which is therefore also larger than
// any resize target. The shadow's rectangle starts at (10, 10) and the picture at (7, 7), so the
// shadow shows 3 pixels to the right and below, plus what the blur spreads.
void CCapturePostProcess::DropShadow(Image& image, COLORREF background)
{
    Image shadow;
    shadow.width = image.width + 20;
    shadow.height = image.height + 20;
    shadow.pixels.resize(static_cast<size_t>(shadow.width) * shadow.height * 3);
    std::vector<BYTE> mask(static_cast<size_t>(shadow.width) * shadow.height, 255);
    for (int y = 10; y < 10 + image.height; ++y)
        std::memset(&mask[static_cast<size_t>(y) * shadow.width + 10], 0, image.width);
    // The mask is blurred before it is used, which turns the hard edge between 0 and 255 into a
    // soft one. The 10 pixels around the rectangle give the blur room to fade.
    GaussianBlur2().BlurPlane(mask.data(), shadow.width, shadow.height, 3.2);
    for (int y = 0; y < shadow.height; ++y)
        for (int x = 0; x < shadow.width; ++x) {
            // 255 means no shadow, and lower values darken the background by the difference: a
            // background of 200 with m at 155 becomes 100. Dark backgrounds stop at 0.
            const int m = mask[static_cast<size_t>(y) * shadow.width + x];
            BYTE* p = shadow.At(x, y);
            for (int k = 0; k < 3; ++k)
                p[k] = static_cast<BYTE>(std::max(0, BackgroundChannel(background, k) + (m - 255)));
        }
    // The picture goes on last and covers the dark middle of the shadow.
    for (int y = 0; y < image.height; ++y)
        std::memcpy(shadow.At(7, 7 + y), image.At(0, y), static_cast<size_t>(image.width) * 3);
    image = std::move(shadow);
}

// Rebuilds CaptureImage and its size from CaptureRaw, which is only read. Without a raw capture
// nothing changes. The view serves only the clipboard copy; null leaves that copy out, but the
// views are still updated.
void CCapturePostProcess::Run(CZelkoraDoc& document, CView* view)
{
    if (document.CaptureRaw == nullptr || document.CaptureRawWidth <= 0 || document.CaptureRawHeight <= 0)
        return;
    CWaitCursor wait;
    const int* v = document.Capture.Values;
    delete[] document.CaptureImage;
    // Cleared at once, because the steps below can run out of memory and return. The document then
    // holds no processed picture, rather than a pointer to freed memory.
    document.CaptureImage = nullptr;
    Image image;
    try {
        image.width = document.CaptureRawWidth;
        image.height = document.CaptureRawHeight;
        image.pixels.assign(document.CaptureRaw,
                            document.CaptureRaw + static_cast<size_t>(image.width) * image.height * 3);
        // The first stage that is on gives the resize.
        const int stages[3] = {kResize1, kResize2, kResize3};
        int stage = -1;
        for (int s : stages)
            if (v[s]) {
                stage = s;
                break;
            }
        // Cropping comes before resizing, so that the resize works from the size of the content
        // without its margins.
        if (v[kTightCrop]) {
            const CRect crop = TightCropRect(image);
            // A crop that takes nothing off needs no copy.
            if (!crop.IsRectEmpty() && crop != CRect(0, 0, image.width, image.height)) {
                Image cropped;
                cropped.width = crop.Width();
                cropped.height = crop.Height();
                cropped.pixels.resize(static_cast<size_t>(cropped.width) * cropped.height * 3);
                for (int y = 0; y < cropped.height; ++y)
                    std::memcpy(cropped.At(0, y), image.At(crop.left, crop.top + y),
                                static_cast<size_t>(cropped.width) * 3);
                image = std::move(cropped);
            }
        }
        if (stage >= 0) {
            const CSize size =
                ResizedSize(image.width, image.height, v[stage + 1], v[stage + 2], v[stage + 3], v[stage + 4]);
            if (size.cx != image.width || size.cy != image.height) {
                Image resized;
                resized.width = size.cx;
                resized.height = size.cy;
                resized.pixels.resize(static_cast<size_t>(size.cx) * size.cy * 3);
                Resample(image, resized, v[stage + 5]);
                image = std::move(resized);
            }
        }
        if (v[kSharpen] && v[kSharpenValue] > 0) {
            // The second buffer receives the sharpened pixels, so the filter does not read
            // neighbours it has already changed; the swap then makes it the picture. An amount of
            // 50 is passed as 0.25.
            std::vector<BYTE> copy(image.pixels);
            _is6_SharpenImage(image.pixels.data(), image.width, image.height, 3, image.width * 3, copy.data(),
                              image.width * 3, 3, v[kSharpenValue] * 0.5 / 100, 7);
            image.pixels.swap(copy);
        }
        if (v[kDetail] && v[kDetailValue] > 0)
            CLaplacePyramid::EnhanceDetail24(image.pixels.data(), image.width, image.height, 8,
                                             static_cast<int>(1 + v[kDetailValue] / 80.0));
        if (v[kPhoto])
            PhotoCorrections(image, document);
        // Feathering rules out the relief and the shadow below, as the edges they would work on
        // have already faded into the background. A border is still drawn.
        if (v[kFeather])
            Feather(image, document.BackgroundColor);
        if (v[kButonize] && !v[kFeather])
            Relief(image);
        if (v[kBorder])
            Border(image);
        if (v[kShadow] && !v[kFeather])
            DropShadow(image, document.BackgroundColor);
        // Allocated inside the try block so that a failure here is reported like the others.
        // Nothing after it in the block can throw, so the new buffer cannot leak.
        document.CaptureImage = new BYTE[image.pixels.size()];
    } catch (CMemoryException* error) {
        error->Delete();
        CUserPrompt::Ask(AfxLoadFrameworkString(AFX_IDP_FAILED_MEMORY_ALLOC));
        return;
    } catch (const std::bad_alloc&) {
        CUserPrompt::Ask(AfxLoadFrameworkString(AFX_IDP_FAILED_MEMORY_ALLOC));
        return;
    }
    std::memcpy(document.CaptureImage, image.pixels.data(), image.pixels.size());
    // The size must be set before the note is added, since the note reads it and then raises the
    // height. Passing no view keeps AddQuickNote from copying to the clipboard, so the copy
    // happens once, below.
    document.CaptureWidth = image.width;
    document.CaptureHeight = image.height;
    if (document.Capture.QuickNote)
        AddQuickNote(document, nullptr);
    const CZelkoraApp* app = GetZelkoraApp();
    if (view != nullptr && app != nullptr && app->m_bSendClipboard)
        CopyToClipboard(document, view);
    document.UpdateAllViews(nullptr, 0);
}

// Appends the stored note under the processed picture as black text on the background colour. It
// extends whatever CaptureImage holds, so calling it twice without a rebuild between would add two
// strips. An empty note turns the switch off instead.
void CCapturePostProcess::AddQuickNote(CZelkoraDoc& document, CView* view)
{
    if (document.CaptureImage == nullptr)
        return;
    const CString note = NoteText(document);
    if (note.IsEmpty()) {
        document.Capture.QuickNote = 0;
        return;
    }
    document.Capture.QuickNote = 1;
    const int width = document.CaptureWidth;
    const int bodyHeight = document.CaptureHeight;
    // The text is 5 pixels narrower than the picture and starts 2 from the left. A picture of 5
    // pixels or less has no room for text and stays as it is.
    const int textWidth = width - 5;
    if (textWidth <= 0)
        return;
    LOGFONTW logFont = document.TextFont;
    // A negative height asks GDI for the character height without the internal leading. Sizes
    // below 5 are raised to 5.
    logFont.lfHeight = -std::max(5, static_cast<int>(document.TextSize));
    logFont.lfItalic = document.TextItalic ? TRUE : FALSE;
    logFont.lfWeight = document.TextBold ? 700 : 400;
    HFONT font = ::CreateFontIndirectW(&logFont);
    HDC dc = ::CreateCompatibleDC(nullptr);
    if (font == nullptr || dc == nullptr) {
        if (font != nullptr)
            ::DeleteObject(font);
        if (dc != nullptr)
            ::DeleteDC(dc);
        return;
    }
    HGDIOBJ oldFont = ::SelectObject(dc, font);
    UINT format = DT_WORDBREAK | DT_NOPREFIX;
    format |= document.TextAlign == 1 ? DT_CENTER : document.TextAlign == 2 ? DT_RIGHT : DT_LEFT;
    // The first drawing call only measures: DT_CALCRECT moves layout.bottom to the height of the
    // wrapped text. Font, width and format must match those of the real drawing, or the lines
    // would break elsewhere.
    RECT layout = {0, 0, textWidth, 1000};
    ::DrawTextW(dc, note, note.GetLength(), &layout, format | DT_CALCRECT);
    // A note too long for the system's bitmaps is cut off at the bottom.
    const int textHeight = std::clamp(static_cast<int>(layout.bottom), 1, 30000);
    BITMAPINFO info = {};
    info.bmiHeader.biSize = sizeof(BITMAPINFOHEADER);
    info.bmiHeader.biWidth = textWidth;
    // Negative for a top-down bitmap, so that its row y is also row y of the text in the strip.
    info.bmiHeader.biHeight = -textHeight;
    info.bmiHeader.biPlanes = 1;
    info.bmiHeader.biBitCount = 32;
    void* bits = nullptr;
    HBITMAP bitmap = ::CreateDIBSection(nullptr, &info, DIB_RGB_COLORS, &bits, nullptr, 0);
    BYTE* strip = nullptr;
    if (bitmap != nullptr) {
        HGDIOBJ oldBitmap = ::SelectObject(dc, bitmap);
        // White stands for no text. At 32 bits a pixel the rows have no padding, so one call fills
        // them all.
        std::memset(bits, 0xFF, static_cast<size_t>(textWidth) * textHeight * 4);
        ::SetTextColor(dc, RGB(0, 0, 0));
        ::SetBkMode(dc, TRANSPARENT);
        RECT draw = {0, 0, textWidth, textHeight};
        ::DrawTextW(dc, note, note.GetLength(), &draw, format);
        ::GdiFlush();
        // Five rows of background separate picture and text: a body of 300 rows and a text of 40
        // give 345.
        const int newHeight = bodyHeight + 5 + textHeight;
        strip = CMemoryGuard::Run<BYTE*>(nullptr, [&] { return new BYTE[static_cast<size_t>(width) * newHeight * 3]; });
        if (strip != nullptr) {
            const size_t bodyBytes = static_cast<size_t>(width) * bodyHeight * 3;
            std::memcpy(strip, document.CaptureImage, bodyBytes);
            const COLORREF bg = document.BackgroundColor;
            // Everything below the body is filled, including the gap and the side margins, as the
            // text loop writes only the text's own pixels.
            for (size_t i = bodyBytes; i < static_cast<size_t>(width) * newHeight * 3; i += 3) {
                strip[i] = GetRValue(bg);
                strip[i + 1] = GetGValue(bg);
                strip[i + 2] = GetBValue(bg);
            }
            const auto* text = static_cast<const BYTE*>(bits);
            for (int y = 0; y < textHeight; ++y)
                for (int x = 0; x < textWidth && x + 2 < width; ++x) {
                    // The first byte of the picture's RGB pixel, red: the third of the bitmap's BGRA.
                    const BYTE value = text[(static_cast<size_t>(y) * textWidth + x) * 4 + 2];
                    // Untouched white lets the background show through; any other value is written
                    // as a grey, which keeps the smoothed edges of the letters.
                    if (value == 255)
                        continue;
                    BYTE* p = strip + (static_cast<size_t>(bodyHeight + 5 + y) * width + x + 2) * 3;
                    p[0] = p[1] = p[2] = value;
                }
            // The old picture is released only after its rows have been copied into the strip. If
            // the strip could not be allocated, the picture without a note stays in place.
            delete[] document.CaptureImage;
            document.CaptureImage = strip;
            document.CaptureHeight = newHeight;
        }
        ::SelectObject(dc, oldBitmap);
        ::DeleteObject(bitmap);
    }
    ::SelectObject(dc, oldFont);
    ::DeleteObject(font);
    ::DeleteDC(dc);
    // For callers that pass a view. Run passes none and does its own copy afterwards.
    const CZelkoraApp* app = GetZelkoraApp();
    if (strip != nullptr && view != nullptr && app != nullptr && app->m_bSendClipboard)
        CopyToClipboard(document, view);
}

// The note is filed under the document's address, so it belongs to that one object and a copy of
// the document would not share it. Setting an empty text removes the entry, and NoteText then
// returns an empty string.
void CCapturePostProcess::SetNoteText(const CZelkoraDoc& document, const CString& text)
{
    if (text.IsEmpty())
        s_notes.erase(&document);
    else
        s_notes[&document] = text;
}

CString CCapturePostProcess::NoteText(const CZelkoraDoc& document)
{
    const auto found = s_notes.find(&document);
    return found != s_notes.end() ? found->second : CString();
}

// Puts the processed picture on the clipboard as a 24-bit DIB, which wants rows bottom first, blue
// before red, and each row padded to 4 bytes. The memory is filled before the clipboard is opened,
// so a failed allocation leaves the old contents there.
BOOL CCapturePostProcess::CopyToClipboard(const CZelkoraDoc& document, CView* view)
{
    if (document.CaptureImage == nullptr || document.CaptureWidth <= 0 || document.CaptureHeight <= 0)
        return FALSE;
    const int width = document.CaptureWidth;
    const int height = document.CaptureHeight;
    // Rounds up to a multiple of 4: 5 pixels take 15 bytes, and the row becomes 16.
    const size_t stride = (static_cast<size_t>(width) * 3 + 3) & ~size_t(3);
    HGLOBAL memory = ::GlobalAlloc(GMEM_MOVEABLE, sizeof(BITMAPINFOHEADER) + stride * height);
    if (memory == nullptr)
        return FALSE;
    auto* header = static_cast<BITMAPINFOHEADER*>(::GlobalLock(memory));
    *header = {};
    header->biSize = sizeof(BITMAPINFOHEADER);
    header->biWidth = width;
    header->biHeight = height;
    header->biPlanes = 1;
    header->biBitCount = 24;
    header->biCompression = BI_RGB;
    BYTE* rows = reinterpret_cast<BYTE*>(header + 1);
    for (int y = 0; y < height; ++y) {
        const BYTE* source = document.CaptureImage + static_cast<size_t>(y) * width * 3;
        // A positive biHeight means bottom-up, so the top row of the picture goes to the last row
        // of the block.
        BYTE* target = rows + static_cast<size_t>(height - 1 - y) * stride;
        for (int x = 0; x < width; ++x) {
            target[x * 3] = source[x * 3 + 2];
            target[x * 3 + 1] = source[x * 3 + 1];
            target[x * 3 + 2] = source[x * 3];
        }
    }
    ::GlobalUnlock(memory);
    if (!::OpenClipboard(view != nullptr ? view->GetSafeHwnd() : nullptr)) {
        ::GlobalFree(memory);
        return FALSE;
    }
    ::EmptyClipboard();
    // On success the system owns the memory and it must not be freed here; it is released only
    // when the call fails.
    const BOOL set = ::SetClipboardData(CF_DIB, memory) != nullptr;
    if (!set)
        ::GlobalFree(memory);
    ::CloseClipboard();
    return set;
}
