/*
 * Checks that a render transform holder takes one transform and refuses a second one or other
 * content, and that an element gives scripts the held transform rather than the holder. Content
 * goes in through AddContent, and AddContentError turns a thrown build error into text, so
 * accepted and refused children are compared the same way. The first test reads the child back
 * both by GetTransformChild and by the property of its kind. The second hangs a filled holder on
 * an element and reads RenderTransform through IDispatch, as a script would.
 */
#include <gtest/gtest.h>
#include <windows.h>

#include <string>

#include "tests/toolkit/markup/MarkupRecordingDispatch.h"
#include "toolkit/markup/CXTPMarkupAutoPtr.h"
#include "toolkit/markup/CXTPMarkupBuilder.h"
#include "toolkit/markup/CXTPMarkupBuilderException.h"
#include "toolkit/markup/CXTPMarkupContext.h"
#include "toolkit/markup/CXTPMarkupDouble.h"
#include "toolkit/markup/CXTPMarkupRenderTransform.h"
#include "toolkit/markup/CXTPMarkupRotateTransform.h"
#include "toolkit/markup/CXTPMarkupScaleTransform.h"
#include "toolkit/markup/CXTPMarkupSkewTransform.h"
#include "toolkit/markup/CXTPMarkupString.h"
#include "toolkit/markup/CXTPMarkupTranslateTransform.h"
#include "toolkit/markup/CXTPMarkupType.h"
#include "toolkit/markup/CXTPMarkupUIElement.h"
#include "toolkit/markup/DAVMarkup.h"

namespace {

// The build error of adding the content, or an empty text.
std::wstring AddContentError(CXTPMarkupObject* pHolder, CXTPMarkupObject* pContent)
{
    // Zero-filled, so that the text stays empty when AddContent does not throw.
    WCHAR szError[256] = {};
    try {
        pHolder->AddContent(nullptr, pContent);
    } catch (CXTPMarkupBuilderException* pException) {
        // The exception arrives as a pointer that the catcher frees with Delete, so the message is
        // copied out first.
        pException->GetErrorMessage(szError, 256);
        pException->Delete();
    }
    return szError;
}

} // namespace

TEST(MarkupRenderTransformTest, HoldsExactlyOneTransform)
{
    CXTPMarkupContext* pContext = DAVMarkupCreateContext(nullptr, FALSE);
    struct Case
    {
        CXTPMarkupType* pType;
        CXTPMarkupDependencyProperty* pProperty;
    };
    // Each row pairs a transform type with the holder property under which a child of that type
    // must be found.
    const Case cases[] = {
        {CXTPMarkupRotateTransform::s_pMarkupType, CXTPMarkupRenderTransform::m_pRotateTransformProperty},
        {CXTPMarkupScaleTransform::s_pMarkupType, CXTPMarkupRenderTransform::m_pScaleTransformProperty},
        {CXTPMarkupTranslateTransform::s_pMarkupType, CXTPMarkupRenderTransform::m_pTranslateTransformProperty},
        {CXTPMarkupSkewTransform::s_pMarkupType, CXTPMarkupRenderTransform::m_pSkewTransformProperty},
    };
    EXPECT_EQ(CXTPMarkupRenderTransform::s_pMarkupType, CXTPMarkupType::LookupTag(L"RenderTransform"));
    for (const Case& c : cases) {
        CXTPMarkupAutoPtr holder(pContext->CreateMarkupObject(CXTPMarkupRenderTransform::s_pMarkupType));
        CXTPMarkupAutoPtr transform(pContext->CreateMarkupObject(c.pType));
        EXPECT_EQ(L"", AddContentError(holder, transform));
        // One reference belongs to the auto pointer, the other was taken by the holder when it
        // accepted the child.
        EXPECT_EQ(2, transform->GetRefCount());
        auto* pHolder = static_cast<CXTPMarkupRenderTransform*>(static_cast<CXTPMarkupObject*>(holder));
        EXPECT_EQ(static_cast<CXTPMarkupObject*>(transform), pHolder->GetTransformChild());
        EXPECT_EQ(static_cast<CXTPMarkupObject*>(transform), pHolder->GetValue(c.pProperty));
        // A second transform breaks the one-child rule.
        CXTPMarkupAutoPtr second(pContext->CreateMarkupObject(CXTPMarkupRotateTransform::s_pMarkupType));
        EXPECT_EQ(
            L"'CXTPMarkupRenderTransform' already has a child and cannot add 'CXTPMarkupRotateTransform'. "
            L"'CXTPMarkupRenderTransform' can accept only one child.",
            AddContentError(holder, second));
        // Only the auto pointer's reference is left: a refused child is not kept by the holder.
        EXPECT_EQ(1, second->GetRefCount());
    }
    // Anything else is no content of the holder.
    CXTPMarkupAutoPtr holder(pContext->CreateMarkupObject(CXTPMarkupRenderTransform::s_pMarkupType));
    // A number stands for unrelated content. Only the presence of an error is checked here, not
    // its wording.
    CXTPMarkupAutoPtr other(new CXTPMarkupDouble(1.0));
    EXPECT_NE(L"", AddContentError(holder, other));
    EXPECT_EQ(nullptr,
              static_cast<CXTPMarkupRenderTransform*>(static_cast<CXTPMarkupObject*>(holder))->GetTransformChild());
    DAVMarkupReleaseContext(&pContext);
}

TEST(MarkupRenderTransformTest, ElementsHandTheirTransformToScripts)
{
    CXTPMarkupContext* pContext = DAVMarkupCreateContext(nullptr, FALSE);
    auto* pElement =
        static_cast<CXTPMarkupUIElement*>(pContext->CreateMarkupObject(CXTPMarkupUIElement::s_pMarkupType));
    VARIANT result;
    ASSERT_EQ(S_OK, MarkupInvokeByName(pElement->GetIDispatch(FALSE), L"RenderTransform", DISPATCH_PROPERTYGET, nullptr,
                                       0, &result));
    // With nothing set the call still succeeds but gives a null object, so result holds no
    // reference when it is used again below.
    EXPECT_EQ(nullptr, result.pdispVal);

    auto* pHolder =
        static_cast<CXTPMarkupRenderTransform*>(pContext->CreateMarkupObject(CXTPMarkupRenderTransform::s_pMarkupType));
    CXTPMarkupAutoPtr rotate(pContext->CreateMarkupObject(CXTPMarkupRotateTransform::s_pMarkupType));
    // The new double, and later the holder, are not released here: their references are left to
    // SetValue. AddContent differs, as it takes a reference of its own.
    rotate->SetValue(CXTPMarkupRotateTransform::m_pAngleProperty, new CXTPMarkupDouble(30.0));
    pHolder->AddContent(nullptr, rotate);
    pElement->SetValue(CXTPMarkupUIElement::m_pRenderTransformProperty, pHolder);
    EXPECT_EQ(pElement, pHolder->GetOwner());
    EXPECT_EQ(pHolder, pElement->GetRenderTransform());
    ASSERT_EQ(S_OK, MarkupInvokeByName(pElement->GetIDispatch(FALSE), L"RenderTransform", DISPATCH_PROPERTYGET, nullptr,
                                       0, &result));
    // The script gets the rotation itself, although the property's value is the holder around it.
    EXPECT_EQ(static_cast<CXTPMarkupObject*>(rotate), MarkupObjectFromDispatch(result.pdispVal));
    ::VariantClear(&result);

    // Unset transform properties read 0.0; set ones their value.
    auto* pRotate = static_cast<CXTPMarkupRotateTransform*>(static_cast<CXTPMarkupObject*>(rotate));
    EXPECT_DOUBLE_EQ(30.0, pRotate->GetAngle());
    EXPECT_DOUBLE_EQ(0.0, pRotate->GetCenterX());
    EXPECT_EQ(nullptr, pRotate->TransformMatrix(nullptr)); // no transforming device yet
    pElement->Release();
    DAVMarkupReleaseContext(&pContext);
}
