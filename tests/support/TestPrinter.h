/*
 * Installs a PostScript printer for as long as one object lives, so a test can print without
 * relying on what the machine has. The constructor works in stages: it writes a PPD into the
 * driver directory, registers a driver that names it, adds a printer on that driver and makes it
 * the default. Each stage needs the one before, and the first failure ends the work without an
 * exception. The members record how far it got, and the destructor undoes those stages.
 */
#pragma once
// A printer for one test: the Wine PostScript driver with a PPD of our own
// (Letter, imageable area 8 x 10.5 inches, 300 dpi) on the port "FILE:",
// made the default printer. A fresh prefix has no printer; this one goes
// again (with the default) when the object does.
#include <windows.h>
#include <winspool.h>

#include <string>

#include "platform/classlib/CString.h"

class TestPrinter
{
public:
    static constexpr const wchar_t* kName = L"Pantello Test Printer";

    TestPrinter()
    {
        wchar_t folder[MAX_PATH] = {};
        DWORD needed = 0;
        // The buffer size is in bytes, not characters: MAX_PATH wide characters are 520 bytes.
        if (!::GetPrinterDriverDirectoryW(nullptr, nullptr, 1, reinterpret_cast<BYTE*>(folder), sizeof folder, &needed))
            return;
        // Stored before the file is written, so the destructor also removes a PPD whose write
        // failed halfway.
        m_ppd = CString(folder) + L"\\pantello.ppd";
        if (!WritePpd(m_ppd))
            return;
        DRIVER_INFO_3W driver = {};
        driver.cVersion = 3;
        driver.pName = const_cast<LPWSTR>(kName);
        driver.pDriverPath = const_cast<LPWSTR>(L"wineps.drv");
        driver.pDataFile = const_cast<LPWSTR>(L"pantello.ppd");
        driver.pConfigFile = const_cast<LPWSTR>(L"wineps.drv");
        // The PPD must already be in the driver directory here, since pDataFile gives its name
        // without a path.
        if (!::AddPrinterDriverExW(nullptr, 3, reinterpret_cast<BYTE*>(&driver), APD_COPY_NEW_FILES))
            return;
        m_driverAdded = true;
        PRINTER_INFO_2W printer = {};
        printer.pPrinterName = const_cast<LPWSTR>(kName);
        printer.pPortName = const_cast<LPWSTR>(L"FILE:");
        printer.pDriverName = const_cast<LPWSTR>(kName);
        printer.pPrintProcessor = const_cast<LPWSTR>(L"WinPrint");
        printer.pDatatype = const_cast<LPWSTR>(L"RAW");
        m_printer = ::AddPrinterW(nullptr, 2, reinterpret_cast<BYTE*>(&printer));
        // SetDefaultPrinterW looks the printer up by name, so it can only follow a successful
        // AddPrinterW.
        if (m_printer != nullptr)
            m_ready = ::SetDefaultPrinterW(kName) != FALSE;
    }
    ~TestPrinter()
    {
        // The printer goes before its driver, because Windows refuses to delete a driver that a
        // printer still uses. DeletePrinter needs the open handle, so ClosePrinter comes second.
        if (m_printer != nullptr) {
            ::DeletePrinter(m_printer);
            ::ClosePrinter(m_printer);
        }
        if (m_driverAdded)
            ::DeletePrinterDriverW(nullptr, nullptr, const_cast<LPWSTR>(kName));
        // No default is left behind for the tests that rely on none.
        HKEY key = nullptr;
        if (::RegOpenKeyExW(HKEY_CURRENT_USER, L"Software\\Microsoft\\Windows NT\\CurrentVersion\\Windows", 0,
                            KEY_SET_VALUE, &key) == ERROR_SUCCESS) {
            ::RegDeleteValueW(key, L"Device");
            ::RegCloseKey(key);
        }
        if (!m_ppd.IsEmpty())
            ::DeleteFileW(m_ppd);
    }
    TestPrinter(const TestPrinter&) = delete;
    TestPrinter& operator=(const TestPrinter&) = delete;

    // True only if every stage worked, the default included. A test must ask before it prints, as
    // the constructor reports failure in no other way.
    bool Ready() const { return m_ready; }

private:
    static bool WritePpd(const CString& path)
    {
        // PPD lengths are in points, 72 to the inch. The area 18 18 594 774 is 576 by 756 points,
        // or 8 by 10.5 inches, on a page of 612 by 792, or 8.5 by 11.
        static const char kPpd[] =
            "*PPD-Adobe: \"4.3\"\n"
            "*FormatVersion: \"4.3\"\n"
            "*FileVersion: \"1.0\"\n"
            "*LanguageVersion: English\n"
            "*LanguageEncoding: ISOLatin1\n"
            "*PCFileName: \"PANTELLO.PPD\"\n"
            "*Manufacturer: \"Pantello\"\n"
            "*Product: \"(Pantello Test Printer)\"\n"
            "*ModelName: \"Pantello Test Printer\"\n"
            "*ShortNickName: \"Pantello Test Printer\"\n"
            "*NickName: \"Pantello Test Printer\"\n"
            "*PSVersion: \"(3010.000) 0\"\n"
            "*LanguageLevel: \"3\"\n"
            "*ColorDevice: True\n"
            "*DefaultColorSpace: RGB\n"
            "*TTRasterizer: Type42\n"
            "*DefaultResolution: 300dpi\n"
            "*OpenUI *PageSize: PickOne\n"
            "*OrderDependency: 10 AnySetup *PageSize\n"
            "*DefaultPageSize: Letter\n"
            "*PageSize Letter/Letter: \"<</PageSize[612 792]>>setpagedevice\"\n"
            "*CloseUI: *PageSize\n"
            "*OpenUI *PageRegion: PickOne\n"
            "*OrderDependency: 10 AnySetup *PageRegion\n"
            "*DefaultPageRegion: Letter\n"
            "*PageRegion Letter/Letter: \"<</PageSize[612 792]>>setpagedevice\"\n"
            "*CloseUI: *PageRegion\n"
            "*DefaultImageableArea: Letter\n"
            "*ImageableArea Letter/Letter: \"18 18 594 774\"\n"
            "*DefaultPaperDimension: Letter\n"
            "*PaperDimension Letter/Letter: \"612 792\"\n";
        HANDLE file = ::CreateFileW(path, GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, 0, nullptr);
        if (file == INVALID_HANDLE_VALUE)
            return false;
        DWORD written = 0;
        // The size less one leaves the string's closing null out of the file; a short write counts
        // as a failure.
        const bool ok = ::WriteFile(file, kPpd, sizeof kPpd - 1, &written, nullptr) && written == sizeof kPpd - 1;
        ::CloseHandle(file);
        return ok;
    }

    CString m_ppd;
    bool m_driverAdded = false;
    HANDLE m_printer = nullptr;
    bool m_ready = false;
};
