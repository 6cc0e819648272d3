/*
 * Stands in for the liquify panel so that a test can see the view's requests in public fields and
 * steer the answers. The test sets createWindow, imageOrigin and imageSize, lets the view open the
 * panel, then calls onApply, onCancel or onRemove to play the user's choice. Those three are empty
 * until SetActions has run, and calling an empty std::function throws.
 */
#pragma once
// A liquify panel for the view's tests: a plain child window that records
// what the view asks of it and answers Apply, Cancel and Remove on request.
#include <functional>
#include <utility>
#include <vector>

#include "objects/CDrawObject.h"
#include "view/CLiquifyPanel.h"

class FakeLiquifyPanel : public CWnd, public CLiquifyPanel
{
public:
    CWnd* GetPanelWindow() override { return this; }
    // Map and object are kept as plain pointers, not copied, so they must outlive the checks that
    // follow them; the section is not recorded.
    void SetTarget(CWnd* view, CDrawObject* object, CDIBSection*, LiquifyEntry* map, int width, int height,
                   int bitmapObject) override
    {
        targetView = view;
        edited = object;
        targetMap = map;
        mapWidth = width;
        mapHeight = height;
        bitmap = bitmapObject;
    }
    void SetActions(std::function<void()> apply, std::function<void()> cancel, std::function<void()> remove) override
    {
        onApply = std::move(apply);
        onCancel = std::move(cancel);
        onRemove = std::move(remove);
    }
    // Setting createWindow to false lets a test play a panel that cannot open.
    BOOL CreateOverView(CWnd* view, const RECT& rect) override
    {
        if (!createWindow || view == nullptr || view->m_hWnd == nullptr)
            return FALSE;
        return Create(nullptr, L"Liquify", WS_CHILD | WS_VISIBLE, rect, view, 1);
    }
    void SetPreviewZoomTool() override { zoomMode = 0; }
    void ResetPreviewZoom() override
    {
        zoomMode = 2;
        zoom = 1.0;
    }
    void SetPreviewZoom(double factor) override { zoom = factor; }
    // Both overloads log to one list in call order; the one without an argument adds a null entry.
    // Entries are addresses, so compare them with GetResult().
    void Finish(const LiquifyEntry* result) override { finished.push_back(result); }
    void Finish() override { finished.push_back(nullptr); }
    void CopyMeshToResult() override { ++meshCopies; }
    LiquifyEntry* GetResult() override { return &result; }
    CDrawObject* GetEditedObject() const override { return edited; }
    CPoint GetImageOrigin() override { return imageOrigin; }
    int GetImageWidth() override { return imageSize.cx; }
    int GetImageHeight() override { return imageSize.cy; }
    double GetImageZoom() override { return zoom; }

    bool createWindow = true;
    CWnd* targetView = nullptr;
    CDrawObject* edited = nullptr;
    LiquifyEntry* targetMap = nullptr;
    int mapWidth = 0;
    int mapHeight = 0;
    int bitmap = -1;
    int zoomMode = 2;
    double zoom = 1.0;
    int meshCopies = 0;
    LiquifyEntry result{};
    CPoint imageOrigin{0, 0};
    CSize imageSize{0, 0};
    std::vector<const LiquifyEntry*> finished;
    std::function<void()> onApply;
    std::function<void()> onCancel;
    std::function<void()> onRemove;
};
