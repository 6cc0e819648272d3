#pragma once
#include <windows.h>

struct CRuntimeClass;
class CView;
class CDocument;
class CDocTemplate;
class CFrameWnd;

// What a frame needs to create its view: passed through the window creation
// (lpCreateParams) down to the view, which joins the document with it.
struct CCreateContext
{
    CRuntimeClass* m_pNewViewClass = nullptr;
    CDocument* m_pCurrentDoc = nullptr;
    CDocTemplate* m_pNewDocTemplate = nullptr;
    CView* m_pLastView = nullptr;
    CFrameWnd* m_pCurrentFrame = nullptr;
};
