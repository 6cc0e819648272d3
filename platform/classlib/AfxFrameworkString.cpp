/*
 * Supplies the framework's standard texts and two helpers for working with them.
 * AfxLoadFrameworkString asks the string resources first and falls back to the built-in table, so
 * a program can replace or translate a text by defining its id. AfxFormatFrameworkString1 builds
 * on that lookup, and AfxExtractSubString cuts one part out of a separated text.
 */
#include "platform/classlib/AfxFrameworkString.h"
#include "platform/classlib/AfxIds.h"
#include "platform/classlib/AfxResources.h"

namespace {

struct DefaultText
{
    UINT nID;
    LPCWSTR lpszText;
};

// Searched from the top with the first match winning, so the order is free but an id should appear
// once. Texts with %1 are meant for AfxFormatFrameworkString1; a plain load returns the marker as
// it stands.
const DefaultText g_defaults[] = {
    {AFX_IDS_IDLEMESSAGE, L"Ready"},
    {AFX_IDS_HELPMODEMESSAGE, L"Select an object on which to get Help"},
    {AFX_IDS_UNTITLED, L"Untitled"},
    {AFX_IDS_SAVEFILE, L"Save As"},
    {AFX_IDS_SAVEFILECOPY, L"Save As"},
    {AFX_IDS_OPENFILE, L"Open"},
    {AFX_IDS_ALLFILTER, L"All Files (*.*)"},
    {AFX_IDS_MDICHILD, L"Activate this window"},
    {AFX_IDP_INVALID_FILENAME, L"Invalid filename."},
    {AFX_IDP_FAILED_TO_OPEN_DOC, L"Failed to open document."},
    {AFX_IDP_FAILED_TO_SAVE_DOC, L"Failed to save document."},
    {AFX_IDP_ASK_TO_SAVE, L"Save changes to %1?"},
    {AFX_IDP_FAILED_TO_CREATE_DOC, L"Failed to create empty document."},
    {AFX_IDP_FILE_TOO_LARGE, L"The file is too large to open."},
    {AFX_IDP_NO_ERROR_AVAILABLE, L"No error message is available."},
    {AFX_IDP_INTERNAL_FAILURE, L"Internal application error."},
    {AFX_IDP_COMMAND_FAILURE, L"Command failed."},
    {AFX_IDP_FAILED_MEMORY_ALLOC, L"Insufficient memory to perform operation."},
    {AFX_IDP_FAILED_TO_LAUNCH_HELP, L"Failed to launch help."},
    {AFX_IDP_FAILED_INVALID_FORMAT, L"Unexpected file format."},
    {AFX_IDP_FAILED_INVALID_PATH, L"%1\nCannot find this file.\nVerify that the correct path and file name are given."},
    {AFX_IDP_FAILED_DISK_FULL, L"Destination disk drive is full."},
    {AFX_IDP_FAILED_ACCESS_READ, L"Unable to read from %1, it is opened by someone else."},
    {AFX_IDP_FAILED_ACCESS_WRITE, L"Unable to write to %1, it is read-only or opened by someone else."},
    {AFX_IDP_FAILED_IO_ERROR_READ, L"An unexpected error occurred while reading %1."},
    {AFX_IDP_FAILED_IO_ERROR_WRITE, L"An unexpected error occurred while writing %1."},
    {ID_INDICATOR_CAPS, L"CAP"},
    {ID_INDICATOR_NUM, L"NUM"},
    {ID_INDICATOR_SCRL, L"SCRL"},
};

} // namespace

CString AfxLoadFrameworkString(UINT nID)
{
    CString text;
    // An empty resource string also counts as missing here, because AfxLoadString returns FALSE
    // for length 0.
    if (AfxLoadString(nID, text))
        return text;
    for (const DefaultText& entry : g_defaults) {
        if (entry.nID == nID)
            return CString(entry.lpszText);
    }
    return CString();
}

CString AfxFormatFrameworkString1(UINT nID, LPCTSTR lpsz1)
{
    CString result;
    CString format = AfxLoadFrameworkString(nID);
    // The single argument is passed as an array of one. Given L"a.txt", the built-in
    // AFX_IDP_ASK_TO_SAVE text becomes "Save changes to a.txt?"; a null argument just removes the
    // marker.
    AfxFormatStrings(result, format, &lpsz1, 1);
    return result;
}

// Parts count from zero: in "a\nb\nc", part 1 skips past one separator and ends at the next,
// giving "b". Empty parts count too, so part 1 of "a\n" is an empty string with TRUE.
BOOL AfxExtractSubString(CString& rString, LPCTSTR lpszFullString, int nSubString, TCHAR chSep)
{
    // Emptied first so that a failure leaves no old text; the source must therefore not be
    // rString's own buffer.
    rString.Empty();
    if (lpszFullString == nullptr)
        return FALSE;
    while (nSubString--) {
        lpszFullString = wcschr(lpszFullString, chSep);
        if (lpszFullString == nullptr)
            return FALSE;
        ++lpszFullString;
    }
    // The last part has no separator after it and runs to the end of the text.
    LPCTSTR lpchEnd = wcschr(lpszFullString, chSep);
    int nLen =
        lpchEnd == nullptr ? static_cast<int>(wcslen(lpszFullString)) : static_cast<int>(lpchEnd - lpszFullString);
    rString = CString(lpszFullString, nLen);
    return TRUE;
}
