#include "document/CZelkoraDoc.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "document/DocumentHost.h"
#include "imaging/C2PassScale.h"
#include "imaging/CISImageEx.h"
#include "objects/CDrawObject.h"
#include "platform/classlib/AfxMessageBox.h"

// The document rendered opaque on its background, over the canvas or the
// animation frame: the blueprint sketch, then every visible object's shadow
// and picture in z-order. Lens objects join when the document's compositing
// of lenses, flares and x-rays is built.
void CZelkoraDoc::RenderOpaque(CDIBSection& target)
{
    CWaitCursor wait;
    if (TimelineShown)
        DocumentHost::Call(DocumentHost::StopPlayback);
    if (TimelineShown && !ExportCrop)
        FrameRect.SetRect(0, 0, CanvasWidth, CanvasHeight);
    int x0 = 0, y0 = 0, width = CanvasWidth, height = CanvasHeight;
    if (FixedFrameSize || ExportCrop) {
        x0 = FrameRect.left;
        y0 = CanvasHeight - FrameRect.bottom;
        width = FrameRect.Width();
        height = FrameRect.Height();
    }
    target.Create(std::max(width, 1), std::max(height, 1));
    target.FillColor(BackgroundColor);
    if (!BitmapLayer.IsEmpty() && BitmapLayerVisible) {
        BitmapLayer.SetAlpha(255);
        target.ComposeFrom(&BitmapLayer, BitmapLayerX - x0, CanvasHeight - BitmapLayerY - BitmapLayer.m_nHeight - y0,
                           0);
    }
    target.SetAlpha(255);

    const int count = static_cast<int>(Objects.GetCount());
    int visited = 0;
    POSITION pos = Objects.GetHeadPosition();
    while (pos != nullptr) {
        CDrawObject* object = Objects.GetNext(pos);
        object->LensFlareFrame = 0;
        if (!object->Hidden) {
            const int margin = object->Box.m_border;
            const int left = object->Box.m_leftInt - margin;
            const int row = CanvasHeight - object->Box.m_bottomInt - margin;
            const int kind = object->DropType;
            if (kind >= 1 && kind <= 9 && kind != EFF_CUTOUT && !object->ShadowImage.IsEmpty()) {
                const double radians = object->DropAngle * 3.1415926535 / 180;
                const double distance = static_cast<double>(object->RenderScale) * object->DropOffset;
                int dy = static_cast<int>(std::sin(radians) * distance);
                int dx = static_cast<int>(std::cos(radians) * distance);
                if (kind == EFF_INSETCUTOUT)
                    dx = dy = 0;
                if (kind == EFF_SUNSHADOW)
                    dy += 5;
                target.ComposeFrom(&object->ShadowImage, left - object->ShadowMargin + dx - x0,
                                   row - object->ShadowMargin - dy - y0, 0);
            }
            if (kind <= 10 || object->LensEnvFlag)
                target.ComposeFrom(&object->WorkImage, left - x0, row - y0, object->MixingMode);
        }
        ++visited;
        CString text;
        text.Format(L"Working: %d%%", static_cast<int>(static_cast<double>(visited) / count * 100));
        DocumentHost::Call(DocumentHost::SetStatusText, text.GetString());
    }
}

// 120 x 120 pixels of red, green, blue, top row first: the document scaled
// down (never up) with its proportions, centred on grey.
void CZelkoraDoc::FillPreview(BYTE* buffer)
{
    constexpr int kSide = 120;
    CDIBSection picture;
    RenderOpaque(picture);
    int width = picture.m_nWidth;
    int height = picture.m_nHeight;
    if (width > kSide || height > kSide) {
        const double f = std::max(width / static_cast<double>(kSide), height / static_cast<double>(kSide));
        const int newWidth = std::max(1, static_cast<int>(width / f));
        const int newHeight = std::max(1, static_cast<int>(height / f));
        std::vector<BYTE> scaled(static_cast<size_t>(newWidth) * newHeight * 4);
        C2PassScale<CBilinearFilter, CDataRGBA_UBYTE> scaler;
        scaler.Scale(picture.GetBits(), static_cast<UINT>(width), static_cast<UINT>(height), scaled.data(),
                     static_cast<UINT>(newWidth), static_cast<UINT>(newHeight));
        picture.SetFromBGRA(scaled.data(), newWidth, newHeight);
        width = newWidth;
        height = newHeight;
    }
    picture.Sharpen(40);
    const int left = (kSide - width) / 2;
    const int bottom = (kSide - height) / 2;
    const BYTE* bits = picture.GetBits();
    BYTE* out = buffer;
    for (int r = 0; r < kSide; ++r) {
        const int row = kSide - 1 - r - bottom;   // picture rows are stored bottom first
        for (int x = 0; x < kSide; ++x, out += 3) {
            const int column = x - left;
            if (row < 0 || row >= height || column < 0 || column >= width) {
                out[0] = out[1] = out[2] = 128;
                continue;
            }
            const BYTE* p = bits + (static_cast<size_t>(row) * width + column) * 4;
            out[0] = p[2];
            out[1] = p[1];
            out[2] = p[0];
        }
    }
}

// The document as a picture file: type 2 PNG, 3 BMP, 4 (GIF) nothing, any
// other JPEG of quality 92.
BOOL CZelkoraDoc::SaveImageAs(const CString& path, int type)
{
    CWaitCursor wait;
    BOOL ok = TRUE;
    if (type != 4) {
        CDIBSection picture;
        RenderOpaque(picture);
        CISImageEx image;
        UINT32 result = image.SetFromDIB32(picture.GetBits(), picture.m_nWidth, picture.m_nHeight);
        if (result == 0) {
            if (type == 2) {
                result = image.SaveFile(path, CISImageEx::typePNG);
            } else if (type == 3) {
                result = image.SaveFile(path, CISImageEx::typeBMP);
            } else {
                image.m_jpegQuality = 92;
                result = image.SaveFile(path, CISImageEx::typeJPEG);
            }
        }
        if (result != 0) {
            AfxMessageBox(CISImageEx::GetErrorText(result), MB_OK | MB_ICONINFORMATION);
            ok = FALSE;
        }
    }
    UpdateAllViews(nullptr, 10);
    return ok;
}
