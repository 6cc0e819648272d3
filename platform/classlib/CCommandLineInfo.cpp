/*
 * Turns command-line parameters into a start-up request kept in the object's fields. ParseParam
 * sorts each parameter into flag or plain name, and ParseLast settles the result after the final
 * one. Names are read in the light of earlier flags, so order counts: "/pt file printer" stores
 * the printer, while "file printer /pt" drops the second name.
 */
#include "platform/classlib/CCommandLineInfo.h"

void CCommandLineInfo::ParseParam(LPCTSTR pszParam, BOOL bFlag, BOOL bLast)
{
    if (bFlag)
        ParseParamFlag(pszParam);
    else
        ParseParamNotFlag(pszParam);
    ParseLast(bLast);
}

void CCommandLineInfo::ParseParamFlag(LPCTSTR pszParam)
{
    // Whole words are compared without case, so "p" and "pt" stay distinct. An unknown flag
    // changes nothing, and the last command flag wins.
    if (_wcsicmp(pszParam, L"pt") == 0) {
        m_nShellCommand = FilePrintTo;
    } else if (_wcsicmp(pszParam, L"p") == 0) {
        m_nShellCommand = FilePrint;
    } else if (_wcsicmp(pszParam, L"Register") == 0 || _wcsicmp(pszParam, L"Regserver") == 0) {
        m_nShellCommand = AppRegister;
    } else if (_wcsicmp(pszParam, L"Unregister") == 0 || _wcsicmp(pszParam, L"Unregserver") == 0) {
        m_nShellCommand = AppUnregister;
    } else if (_wcsicmp(pszParam, L"dde") == 0) {
        m_nShellCommand = FileDDE;
    } else if (_wcsicmp(pszParam, L"Embedding") == 0) {
        m_bRunEmbedded = TRUE;
        m_bShowSplash = FALSE;
    } else if (_wcsicmp(pszParam, L"Automation") == 0) {
        m_bRunAutomated = TRUE;
        m_bShowSplash = FALSE;
    } else if (_wcsicmp(pszParam, L"nologo") == 0) {
        m_bShowSplash = FALSE;
    }
}

void CCommandLineInfo::ParseParamNotFlag(LPCTSTR pszParam)
{
    // Print-to takes the file, then printer, driver and port.
    if (m_strFileName.IsEmpty())
        m_strFileName = pszParam;
    else if (m_nShellCommand == FilePrintTo && m_strPrinterName.IsEmpty())
        m_strPrinterName = pszParam;
    else if (m_nShellCommand == FilePrintTo && m_strDriverName.IsEmpty())
        m_strDriverName = pszParam;
    else if (m_nShellCommand == FilePrintTo && m_strPortName.IsEmpty())
        m_strPortName = pszParam;
}

void CCommandLineInfo::ParseLast(BOOL bLast)
{
    if (!bLast)
        return;
    // Waits for the last parameter because a flag may follow the name: "a.txt" alone becomes
    // FileOpen, "a.txt /p" stays FilePrint.
    if (m_nShellCommand == FileNew && !m_strFileName.IsEmpty())
        m_nShellCommand = FileOpen;
    m_bShowSplash = m_bShowSplash && !m_bRunEmbedded && !m_bRunAutomated;
}
