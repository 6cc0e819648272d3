/*
 * Checks how command-line text becomes a shell command, file name and printer name. The first test
 * parses whole lines through a bare CWinApp; the second hands one parameter straight to
 * CCommandLineInfo and reads its flags.
 */
#include <gtest/gtest.h>
#include "platform/classlib/classlib_framework.h"

namespace {

class CommandLineProbeApp : public CWinApp
{};

TEST(AppCommandLine, ParametersChooseTheShellCommand)
{
    struct Case
    {
        LPCWSTR lpszLine;
        int nShellCommand;
        LPCWSTR lpszFileName;
        LPCWSTR lpszPrinter;
    };
    const Case cases[] = {
        {L"", CCommandLineInfo::FileNew, L"", L""},
        {L"picture.vkp", CCommandLineInfo::FileOpen, L"picture.vkp", L""},
        {L"\"C:\\My Files\\a b.vkp\"", CCommandLineInfo::FileOpen, L"C:\\My Files\\a b.vkp", L""},
        {L"/p doc.vkp", CCommandLineInfo::FilePrint, L"doc.vkp", L""},
        {L"-pt doc.vkp \"Office Printer\" drv port", CCommandLineInfo::FilePrintTo, L"doc.vkp", L"Office Printer"},
        {L"/dde", CCommandLineInfo::FileDDE, L"", L""},
        {L"/Unregister", CCommandLineInfo::AppUnregister, L"", L""},
        {L"picture.vkp|1234@7", CCommandLineInfo::FileOpen, L"picture.vkp|1234@7", L""},
    };
    for (const Case& c : cases) {
        // A fresh application and info for each row, so no file name or printer is left over from
        // the row before.
        CommandLineProbeApp app;
        // The application takes a writable string, so the literal is copied; a row must fit in 255
        // characters and the terminator.
        WCHAR szLine[256];
        wcscpy(szLine, c.lpszLine);
        app.m_lpCmdLine = szLine;
        CCommandLineInfo info;
        app.ParseCommandLine(info);
        EXPECT_EQ(info.m_nShellCommand, c.nShellCommand) << c.lpszLine;
        EXPECT_EQ(info.m_strFileName, c.lpszFileName) << c.lpszLine;
        EXPECT_EQ(info.m_strPrinterName, c.lpszPrinter) << c.lpszLine;
    }
}

TEST(AppCommandLine, EmbeddingHidesTheSplash)
{
    CCommandLineInfo info;
    info.ParseParam(L"Embedding", TRUE, TRUE);
    EXPECT_TRUE(info.m_bRunEmbedded);
    EXPECT_FALSE(info.m_bShowSplash);
}

} // namespace
