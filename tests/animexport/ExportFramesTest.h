#pragma once
#include <gtest/gtest.h>

#include <vector>

#include "animexport/CExportAnimationDlg.h"
#include "document/CZelkoraDoc.h"
#include "objects/CDrawObject.h"
#include "imaging/CISImageEx.h"
#include "platform/classlib/CCommonDialog.h"
#include "platform/classlib/CFileDialog.h"
#include "tests/document/DocumentTestSupport.h"
#include "tests/imaging/ScratchFolder.h"

// The export dialog open over a scratch folder, with frame files made by the
// test: frame i is a JPEG 8 + i pixels wide, so the width of a loaded frame
// tells which one it was.
class ExportFramesTest : public DocumentTest
{
protected:
    void SetUp() override
    {
        DocumentTest::SetUp();
        dialog.SetTempFolder(folder.path);
    }
    void TearDown() override
    {
        CCommonDialog::SetRedirect(nullptr);
        if (dialog.m_hWnd != nullptr)
            dialog.DestroyWindow();
        DocumentTest::TearDown();
    }

    void Open() { ASSERT_TRUE(dialog.Create(CExportAnimationDlg::IDD, nullptr)); }

    // A 16 x 12 document of one scene whose object moves over frames 0..last,
    // opened in the dialog.
    void OpenWithDocument(int last)
    {
        ASSERT_TRUE(doc.OnNewDocument());
        doc.SetCanvasSize(16, 12);
        CDrawObject* object = AddShape(doc, L"mover", false, 0, 0, 8, 8);
        object->ObjectId = 1;
        CKeyFR snapshot;
        doc.Animation.AddKeyframe(0, 1, L"mover", snapshot, LANE_MOTION, 0);
        doc.Animation.AddKeyframe(last, 1, L"mover", snapshot, LANE_MOTION, 0);
        doc.StoreScene();
        dialog.SetDocument(&doc);
        Open();
    }

    static CString Numbered(const CString& base, int number, LPCTSTR extension)
    {
        CString name;
        name.Format(L"%s%06d.%s", base.GetString(), number, extension);
        return name;
    }

    // A JPEG of solid colour.
    static void WriteJpeg(const CString& path, int width, int height, BYTE red = 200)
    {
        CISImageEx image;
        ASSERT_EQ(0u, image.Create24(CSize(width, height)));
        for (int y = 0; y < height; ++y) {
            BYTE* row = image.GetBits() + static_cast<size_t>(y) * image.BytesPerRow();
            for (int x = 0; x < width; ++x) {
                row[x * 3] = red;
                row[x * 3 + 1] = 40;
                row[x * 3 + 2] = 90;
            }
        }
        ASSERT_EQ(0u, image.SaveFile(path, CISImageEx::typeJPEG));
    }

    // A transparent PNG whose every pixel is (r, g, b, a).
    static void WritePng(const CString& path, int width, int height, const BYTE pixel[4])
    {
        CISImageEx image;
        ASSERT_EQ(0u, image.Create(width, height, 32));
        for (int p = 0; p < width * height; ++p)
            std::copy(pixel, pixel + 4, image.GetBits() + p * 4);
        image.m_hasAlpha = true;
        ASSERT_EQ(0u, image.SaveFile(path, CISImageEx::typePNGRGBA));
    }

    // count frames frame000001.jpg ... into the frame list.
    void MakeFrames(int count, int height = 6)
    {
        dialog.m_frames.RemoveAll();
        for (int i = 0; i < count; ++i) {
            const CString name = Numbered(folder.File(L"frame"), i + 1, L"jpg");
            WriteJpeg(name, 8 + i, height);
            dialog.m_frames.Add(name);
        }
    }

    // Every save dialog answers OK with the path; the count of those asked.
    void AnswerSaveWith(const CString& path)
    {
        CCommonDialog::SetRedirect([this, path](CCommonDialog& common) -> INT_PTR {
            auto* file = dynamic_cast<CFileDialog*>(&common);
            if (file == nullptr)
                return IDCANCEL;
            ++saveDialogs;
            file->SetInitialFileName(path);
            return IDOK;
        });
    }

    CString Text(int id)
    {
        CString text;
        dialog.GetDlgItemText(id, text);
        return text;
    }

    CZelkoraDoc doc;
    ScratchFolder folder;
    CExportAnimationDlg dialog;
    int saveDialogs = 0;
};
