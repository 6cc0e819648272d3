#pragma once
#include <windows.h>

#include <initializer_list>
#include <vector>

#include "commands/CCanvasCommands.h"
#include "objects/CDrawObject.h"
#include "tests/commands/CanvasCommandRouting.h"
#include "tests/view/ViewTestSupport.h"

// A shown 400 x 300 canvas of a still picture whose present state is its one
// snapshot; the view's commands reach the canvas commands through the view
// host, as the program's host hands them on. The dialogs the import seam
// would show are recorded and answered.
class ImportDialogView : public CZelkoraView
{
public:
    void PostNcDestroy() override {}
    INT_PTR RunImportDialog(CDialog& dialog) override
    {
        dialogs.push_back(&dialog);
        return IDCANCEL;
    }
    std::vector<CDialog*> dialogs;
};

class CanvasCommandFixture : public CanvasFixture<ImportDialogView>
{
protected:
    CanvasCommandRouting routing;

    CanvasCommandFixture() : CanvasFixture(400, 300) { RouteCanvasCommands(document); }
    void SetUp() override
    {
        ASSERT_TRUE(Show(400, 300));
        document.SaveUndoState(kUndoObjects);
    }

    // An empty picture again, its present state the one snapshot.
    void Reset()
    {
        view.SetSelection(nullptr);
        view.ClearMultiSelection();
        while (!document.Objects.IsEmpty())
            view.RemoveObject(document.Objects.GetTail());
        document.ClearUndo();
        document.SaveUndoState(kUndoObjects);
    }
    void Command(UINT id) { view.SendMessage(WM_COMMAND, id, 0); }
    void Select(std::initializer_list<CDrawObject*> objects)
    {
        view.SetSelection(nullptr);
        for (CDrawObject* object : objects)
            view.m_multiSelection.AddTail(object);
    }
    int Snapshots() const { return static_cast<int>(document.UndoList.GetCount()); }
    int Count() const { return static_cast<int>(document.Objects.GetCount()); }
    bool Holds(const CDrawObject* object) const
    {
        return document.Objects.Find(const_cast<CDrawObject*>(object)) != nullptr;
    }
    CDrawObject* Front() const { return document.Objects.GetTail(); }

    // A bitmap object at `at` whose picture is one colour (0xAARRGGBB).
    CDrawObject* AddBitmap(CPoint at, int width, int height, DWORD color)
    {
        CDrawObject* object = document.InsertNewObject();
        object->Image.Create(width, height);
        auto* bits = reinterpret_cast<DWORD*>(object->Image.GetBits());
        for (int i = 0; i < width * height; ++i)
            bits[i] = color;
        object->InitAsBitmap(at);
        return object;
    }
    // A text path in DejaVu Sans.
    CDrawObject* AddText(CPoint at, const wchar_t* text)
    {
        CDrawObject* object = document.InsertNewObject();
        wcscpy(object->Font.lfFaceName, L"DejaVu Sans");
        object->FontSize = 40;
        object->CreateText(at, text, false);
        return object;
    }
};
