#pragma once
#include <windows.h>
#include <objidl.h>

// Where a markup source lives: a file, or a resource of a module. The type
// and name are integer identifiers (MAKEINTRESOURCE form) or point into the
// record's own buffers, so a copied record keeps pointing at the original.
struct DAV_URL_LOCATOR
{
    int nKind; // 0 a file, 1 a resource of a module
    WCHAR szPath[261]; // the file or module path
    LPCWSTR lpszType; // null: the first type of the module holding the name
    LPCWSTR lpszName;
    WCHAR szTypeBuffer[50];
    WCHAR szNameBuffer[49];
};

// Reads a reference: "file://<path>", "res://[<module>/][<type>/]<name>"
// (module "." is the executable), or a plain path. Relative paths and
// modules are taken from the executable's folder. A resource without a type
// takes *pDefaultType when given, else the type its name's extension names.
// Errors: E_POINTER, and HRESULT_FROM_WIN32 of ERROR_FILENAME_EXCED_RANGE,
// ERROR_BUFFER_OVERFLOW or ERROR_PATH_NOT_FOUND.
HRESULT ParseUrl(LPCWSTR lpszUrl, DAV_URL_LOCATOR* pLocator, LPCWSTR* pDefaultType);

// The located bytes as a read-only memory stream (a CReadOnlyStreamWrapper
// the caller releases). An empty file is HRESULT_FROM_WIN32(4306), one of
// 4 GB or more E_OUTOFMEMORY; other failures are the system's errors.
HRESULT OpenStream(DAV_URL_LOCATOR* pLocator, IStream** ppStream);
