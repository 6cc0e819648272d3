/*
 * Tests the object base of the library: runtime class records, exception objects with their
 * messages, and memory exceptions from a failing new. Three small classes, declared with the
 * dynamic, dyncreate and serial macros, show what each level adds. Exceptions are caught by
 * pointer and released with Delete, which also has to work for shared static ones.
 */
#include <gtest/gtest.h>

#include <new>

#include "platform/classlib/classlib.h"

namespace {

// Has type information only: IsKindOf works, but CreateObject on its runtime class returns null.
class CShape : public CObject
{
    DECLARE_DYNAMIC(CShape)
};
IMPLEMENT_DYNAMIC(CShape, CObject)

class CCircle : public CShape
{
    DECLARE_DYNCREATE(CCircle)
public:
    int m_radius = 3;
};
IMPLEMENT_DYNCREATE(CCircle, CShape)

class CBoxItem : public CShape
{
    DECLARE_SERIAL(CBoxItem)
};
// The schema word combines the version number 5 with the VERSIONABLE_SCHEMA flag, and the test
// expects both in m_wSchema.
IMPLEMENT_SERIAL(CBoxItem, CShape, VERSIONABLE_SCHEMA | 5)

char* volatile g_sink = nullptr;

} // namespace

TEST(Object, RuntimeClassRecords)
{
    CRuntimeClass* rc = RUNTIME_CLASS(CCircle);
    EXPECT_STREQ("CCircle", rc->m_lpszClassName);
    EXPECT_EQ(static_cast<int>(sizeof(CCircle)), rc->m_nObjectSize);
    // This schema value marks a class that is not serializable, matching the IsSerializable check
    // below.
    EXPECT_EQ(0xFFFFu, rc->m_wSchema);
    EXPECT_EQ(RUNTIME_CLASS(CShape), rc->m_pBaseClass);
    EXPECT_TRUE(rc->IsDerivedFrom(RUNTIME_CLASS(CObject)));
    EXPECT_FALSE(RUNTIME_CLASS(CShape)->IsDerivedFrom(rc));
    EXPECT_EQ(VERSIONABLE_SCHEMA | 5, RUNTIME_CLASS(CBoxItem)->m_wSchema);

    CObject* p = rc->CreateObject();
    ASSERT_NE(nullptr, p);
    EXPECT_EQ(rc, p->GetRuntimeClass());
    EXPECT_TRUE(p->IsKindOf(RUNTIME_CLASS(CShape)));
    EXPECT_FALSE(p->IsKindOf(RUNTIME_CLASS(CBoxItem)));
    EXPECT_FALSE(p->IsSerializable());
    EXPECT_EQ(3, static_cast<CCircle*>(p)->m_radius);
    delete p;
    EXPECT_EQ(nullptr, RUNTIME_CLASS(CShape)->CreateObject());

    EXPECT_EQ(RUNTIME_CLASS(CBoxItem), CRuntimeClass::FromName("CBoxItem"));
    EXPECT_EQ(RUNTIME_CLASS(CBoxItem), CRuntimeClass::FromName(L"CBoxItem"));
    EXPECT_EQ(nullptr, CRuntimeClass::FromName("CNothing"));
    EXPECT_EQ(RUNTIME_CLASS(CObList), CRuntimeClass::FromName("CObList"));
    CObject* box = CRuntimeClass::CreateObject(L"CBoxItem");
    ASSERT_NE(nullptr, box);
    EXPECT_TRUE(box->IsSerializable());
    delete box;
}

TEST(Object, ExceptionHierarchyAndTexts)
{
    CFileException fe(CFileException::diskFull, ERROR_DISK_FULL, L"a.bin");
    EXPECT_TRUE(fe.IsKindOf(RUNTIME_CLASS(CException)));
    EXPECT_FALSE(fe.IsKindOf(RUNTIME_CLASS(CArchiveException)));
    WCHAR text[256];
    EXPECT_TRUE(fe.GetErrorMessage(text, 256));
    EXPECT_STREQ(L"Disk full while accessing a.bin.", text);
    // The size counts the terminator, so 5 leaves room for the four characters "Disk".
    EXPECT_TRUE(fe.GetErrorMessage(text, 5));
    EXPECT_STREQ(L"Disk", text);

    CArchiveException ae(CArchiveException::endOfFile, L"x.prj");
    EXPECT_TRUE(ae.GetErrorMessage(text, 256));
    EXPECT_STREQ(L"An attempt was made to access x.prj past its end.", text);

    // Static, so the lambda can write to it without a capture; a lambda with captures would not
    // convert to a plain function pointer.
    static CString s_reported;
    AfxReportErrorHandler old = AfxSetReportErrorHandler([](LPCTSTR t, UINT) {
        s_reported = t;
        return IDOK;
    });
    try {
        AfxThrowMemoryException();
    } catch (CException* e) {
        EXPECT_TRUE(e->IsKindOf(RUNTIME_CLASS(CMemoryException)));
        EXPECT_EQ(IDOK, e->ReportError(MB_ICONEXCLAMATION));
        e->Delete(); // the static object survives
        e->Delete();
    }
    EXPECT_STREQ(L"Out of memory.", s_reported);
    // The handler is global state and would otherwise stay in place for later tests.
    AfxSetReportErrorHandler(old);

    int caught = 0;
    // Every lambda has its own type. The unary plus turns each into the same function pointer
    // type, which the braced list needs.
    for (auto thrower :
         {+[] { AfxThrowNotSupportedException(); }, +[] { AfxThrowInvalidArgException(); },
          +[] { AfxThrowUserException(); }, +[] { AfxThrowArchiveException(CArchiveException::badClass); },
          +[] { AfxThrowFileException(CFileException::accessDenied); }}) {
        try {
            thrower();
        } catch (CException* e) {
            ++caught;
            e->Delete();
        }
    }
    EXPECT_EQ(5, caught);
}

TEST(Object, FailedNewThrowsMemoryException)
{
    // Beyond the 47-bit address space, so that the failure is immediate.
    volatile size_t huge = static_cast<size_t>(1) << 62;
    bool caught = false;
    try {
        // Storing the pointer in the volatile g_sink keeps the compiler from dropping an
        // allocation whose result is unused.
        g_sink = new char[huge];
    } catch (CMemoryException* e) {
        caught = true;
        e->Delete();
    }
    EXPECT_TRUE(caught);

    caught = false;
    // The same failure through a direct call of operator new, without a new expression.
    try {
        g_sink = static_cast<char*>(::operator new(huge));
    } catch (CMemoryException* e) {
        caught = true;
        e->Delete();
    }
    EXPECT_TRUE(caught);

    // The nothrow form must return null instead of letting the memory exception out.
    g_sink = new (std::nothrow) char[huge];
    EXPECT_EQ(nullptr, g_sink);
    // An ordinary allocation still works after the failures.
    g_sink = new char[16];
    delete[] g_sink;
}
