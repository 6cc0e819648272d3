#pragma once
#include <windows.h>
#include "platform/classlib/CRect.h"
#include "platform/classlib/CSize.h"
#include "platform/classlib/CString.h"

class CObject;
class CXTPPropExchange;
struct CRuntimeClass;

// The named-value helpers through which exchange routines work. Each returns
// FALSE for a null exchange and otherwise what the exchange answers.
BOOL PX_Bool(CXTPPropExchange* pPX, LPCTSTR pszPropName, BOOL& bValue, BOOL bDefault);
BOOL PX_Byte(CXTPPropExchange* pPX, LPCTSTR pszPropName, BYTE& nValue, BYTE nDefault);
BOOL PX_Short(CXTPPropExchange* pPX, LPCTSTR pszPropName, short& nValue, short nDefault);
BOOL PX_Int(CXTPPropExchange* pPX, LPCTSTR pszPropName, int& nValue, int nDefault);
BOOL PX_IntNoDefault(CXTPPropExchange* pPX, LPCTSTR pszPropName, int& nValue);
BOOL PX_String(CXTPPropExchange* pPX, LPCTSTR pszPropName, CString& strValue, LPCTSTR lpszDefault);
BOOL PX_StringNoDefault(CXTPPropExchange* pPX, LPCTSTR pszPropName, CString& strValue);
BOOL PX_Size(CXTPPropExchange* pPX, LPCTSTR pszPropName, CSize& szValue, CSize szDefault);
BOOL PX_Binary(CXTPPropExchange* pPX, LPCTSTR pszPropName, BYTE*& pData, DWORD& nBytes);
BOOL PX_ClassRef(CXTPPropExchange* pPX, LPCTSTR pszPropName, CRuntimeClass*& pClass, CRuntimeClass* pDefaultClass);
// The object's Serialize through the exchange's binary archive; archive and
// OLE exceptions it raises make the result FALSE, others pass through.
BOOL PX_Serialize(CXTPPropExchange* pPX, LPCTSTR pszPropName, CObject* pObject);

// Pixel lengths stored in 96-DPI units and scaled to the screen's DPI on
// load. The rectangle with all edges 0x80000000 (no rectangle) is never
// scaled.
BOOL PX_IntDpiX(CXTPPropExchange* pPX, LPCTSTR pszPropName, int& nValue, int nDefault);
BOOL PX_IntDpiY(CXTPPropExchange* pPX, LPCTSTR pszPropName, int& nValue, int nDefault);
BOOL PX_PointDpi(CXTPPropExchange* pPX, LPCTSTR pszPropName, CSize& szValue, CSize szDefault);
BOOL PX_RectDpi(CXTPPropExchange* pPX, LPCTSTR pszPropName, CRect& rcValue, const RECT* pDefault);
