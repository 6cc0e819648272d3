/*
 * Declares the exception that carries a cause code and an archive name from the failing operation
 * to whoever shows the message.
 */
#pragma once
#include <windows.h>
#include "platform/classlib/CException.h"
#include "platform/classlib/CString.h"

class CArchiveException : public CException
{
    DECLARE_DYNAMIC(CArchiveException)
public:
    enum {
        // GetErrorMessage uses these values as table indexes and bufferFull as the upper limit, so
        // a new cause needs a text at the same position.
        none,
        genericException,
        readOnly, // writing to an archive that loads
        endOfFile,
        writeOnly, // reading from an archive that stores
        badIndex,
        badClass,
        badSchema,
        bufferFull
    };

    explicit CArchiveException(int cause = none, LPCTSTR lpszArchiveName = nullptr);

    BOOL GetErrorMessage(LPTSTR lpszError, UINT nMaxError, PUINT pnHelpContext = nullptr) const override;

    int m_cause;
    CString m_strFileName;
};

[[noreturn]] void AfxThrowArchiveException(int cause, LPCTSTR lpszArchiveName = nullptr);
