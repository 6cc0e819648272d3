#pragma once
#include <gtest/gtest.h>
#include <windows.h>

#include <string>

#include "tests/support/TestDib.h"
#include "toolkit/markup/CXTPMarkupBuilder.h"
#include "toolkit/markup/CXTPMarkupContext.h"
#include "toolkit/markup/CXTPMarkupDrawingContext.h"
#include "toolkit/markup/CXTPMarkupParser.h"
#include "toolkit/markup/CXTPMarkupUIElement.h"
#include "toolkit/markup/DAVMarkup.h"

inline bool operator==(const SIZE& a, const SIZE& b)
{
    return a.cx == b.cx && a.cy == b.cy;
}

// Builds markup text in a context of its own and lays the root out.
class MarkupElementFixture : public ::testing::Test
{
protected:
    void SetUp() override { m_pContext = DAVMarkupCreateContext(nullptr, FALSE); }
    void TearDown() override
    {
        ReleaseRoot();
        DAVMarkupReleaseContext(&m_pContext);
    }
    void ReleaseRoot()
    {
        if (m_pRoot != nullptr)
            m_pRoot->Release();
        m_pRoot = nullptr;
    }

    // The root stays for the test; the build's message is kept.
    CXTPMarkupUIElement* Build(const std::wstring& text)
    {
        ReleaseRoot();
        CXTPMarkupParser parser;
        parser.LoadText(text.c_str(), text.c_str() + text.size());
        CXTPMarkupBuilder builder(m_pContext);
        m_pRoot = builder.Build(&parser);
        m_strError = builder.GetErrorText().GetString();
        return m_pRoot;
    }

    template <class T>
    T* BuildAs(const std::wstring& text)
    {
        return static_cast<T*>(MarkupDynamicCast(T::s_pMarkupType, Build(text)));
    }

    SIZE Measure(SIZE szAvailable)
    {
        CXTPMarkupDrawingContext dc(m_pContext);
        m_pRoot->Measure(&dc, szAvailable);
        return m_pRoot->GetDesiredSize();
    }

    // Measures and arranges the root into rc.
    void Layout(const RECT& rc)
    {
        CXTPMarkupDrawingContext dc(m_pContext);
        m_pRoot->Measure(&dc, SIZE{rc.right - rc.left, rc.bottom - rc.top});
        m_pRoot->Arrange(rc);
    }

    // Lays the root out over the whole white DIB and renders it there.
    void Render(TestDib& dib)
    {
        const RECT rc = {0, 0, dib.width, dib.height};
        ::FillRect(dib.dc, &rc, static_cast<HBRUSH>(::GetStockObject(WHITE_BRUSH)));
        DAVMarkupRenderElement(m_pRoot, dib.dc, &rc);
    }

    CXTPMarkupContext* m_pContext = nullptr;
    CXTPMarkupUIElement* m_pRoot = nullptr;
    std::wstring m_strError;
};
