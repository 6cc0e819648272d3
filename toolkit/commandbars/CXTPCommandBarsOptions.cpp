/*
 * Moves the switches and the two command-id sets of the options object between memory and an
 * archive or another property-exchange back end, with one routine, DoPropExchange, serving both
 * saving and loading. The schema exchanged first decides which later keys take part, so the order
 * of the exchanges is the saved format. The command sets go through ExchangeCommandSet, as one
 * binary block or as a section of ids. Icon options are fetched from and returned to the owner's
 * paint manager, and on loading the cue mode is applied to the owner through SetKeyboardCuesShow.
 */
#include "toolkit/commandbars/CXTPCommandBarsOptions.h"

#include <cstdlib>

#include "platform/classlib/CArchive.h"
#include "platform/classlib/CException.h"
#include "platform/classlib/CMemFile.h"
#include "toolkit/commandbars/CXTPCommandBars.h"
#include "toolkit/commandbars/CXTPPaintManager.h"
#include "toolkit/foundation/CXTPPropExchangeArchive.h"
#include "toolkit/foundation/CXTPPropExchangeSection.h"
#include "toolkit/foundation/PropExchangeFunctions.h"

IMPLEMENT_DYNAMIC(CXTPCommandBarsOptions, CXTPCmdTarget)

namespace {

// Schemas at which keys were added to the saved form.
constexpr UINT kSchemaCommandSets = 7; // above: the used commands and the later switches
// These are compared with ">", so the keys appear from the next schema on: here from 9, below from
// 39.
constexpr UINT kSchemaKeyboardCues = 8;
constexpr UINT kSchemaAutoScale = 38;

// The set's archive form as one block: the map's own serialisation.
BOOL StoreSetBytes(const CXTPCommandSet& set, BYTE*& pData, DWORD& nBytes)
{
    CMemFile file;
    {
        CArchive ar(&file, CArchive::store);
        const_cast<CXTPCommandSet&>(set).Serialize(ar);
        // Closing flushes the archive's buffer into the file; without it the length taken next
        // could fall short.
        ar.Close();
    }
    nBytes = static_cast<DWORD>(file.GetLength());
    // At least one byte is asked for, so that null means failure and not an empty block. The
    // caller releases the block with free, also after a FALSE.
    pData = static_cast<BYTE*>(std::malloc(nBytes > 0 ? nBytes : 1));
    if (pData == nullptr)
        return FALSE;
    file.SeekToBegin();
    if (nBytes > 0)
        file.Read(pData, nBytes);
    return TRUE;
}

// Reads a set from its block; FALSE (set untouched) when the block is not
// a whole map. The block bounds how much can be read, whatever count it
// claims.
BOOL LoadSetBytes(CXTPCommandSet& set, const BYTE* pData, DWORD nBytes)
{
    if (pData == nullptr || nBytes == 0)
        return FALSE;
    CXTPCommandSet loaded;
    loaded.InitHashTable(10);
    try {
        CMemFile file;
        file.Write(pData, nBytes);
        file.SeekToBegin();
        CArchive ar(&file, CArchive::load);
        loaded.Serialize(ar);
    } catch (CException* e) {
        e->Delete();
        return FALSE;
    }
    set.RemoveAll();
    // The stored flags are ignored: a key present in the block counts as TRUE.
    for (const CXTPCommandSet::CPair* p = loaded.PGetFirstAssoc(); p != nullptr; p = loaded.PGetNextAssoc(p))
        set.SetAt(p->key, TRUE);
    return TRUE;
}

} // namespace

CXTPCommandBarsOptions::CXTPCommandBarsOptions()
{
    m_mapHiddenCommands.InitHashTable(10);
    m_mapUsedCommands.InitHashTable(10);
}

void CXTPCommandBarsOptions::SetKeyboardCuesShow(int nMode)
{
    // Stored even without an owner, whose two cue flags are derived from it below.
    keyboardCuesShow = nMode;
    if (m_pCommandBars == nullptr)
        return;
    m_pCommandBars->m_bKeyboardCuesFollowAlt = FALSE;
    m_pCommandBars->m_bKeyboardCuesVisible = nMode != davKeyboardCuesShowNever;
    if (nMode == davKeyboardCuesShowWindowsDefault) {
        BOOL bShown = TRUE;
        // Cues follow the Alt key only if the system reports them hidden; a failed query leaves
        // them visible.
        if (::SystemParametersInfoW(SPI_GETKEYBOARDCUES, 0, &bShown, 0) && !bShown) {
            m_pCommandBars->m_bKeyboardCuesFollowAlt = TRUE;
            m_pCommandBars->m_bKeyboardCuesVisible = FALSE;
        }
    }
}

void CXTPCommandBarsOptions::ExchangeCommandSet(CXTPPropExchange* pPX, LPCTSTR pszKey, CXTPCommandSet& set)
{
    if (pPX->SupportsBinaryValues()) {
        if (pPX->IsStoring()) {
            BYTE* pData = nullptr;
            DWORD nBytes = 0;
            if (StoreSetBytes(set, pData, nBytes))
                PX_Binary(pPX, pszKey, pData, nBytes);
            std::free(pData);
            return;
        }
        BYTE* pData = nullptr;
        DWORD nBytes = 0;
        // A value that is missing or not a whole map leaves the set as it was, unlike the section
        // form below, which empties it first.
        if (PX_Binary(pPX, pszKey, pData, nBytes))
            LoadSetBytes(set, pData, nBytes);
        std::free(pData);
        return;
    }
    CXTPPropExchangeSection section(pPX->CreateSection(pszKey));
    if (pPX->IsStoring()) {
        int nCount = static_cast<int>(set.GetCount());
        PX_Int(section, L"Count", nCount, 0);
        int i = 0;
        for (const CXTPCommandSet::CPair* p = set.PGetFirstAssoc(); p != nullptr; p = set.PGetNextAssoc(p)) {
            CString strName;
            strName.Format(L"Item%i", i++);
            int nId = static_cast<int>(p->key);
            PX_Int(section, strName, nId, 0);
        }
        return;
    }
    set.RemoveAll();
    int nCount = 0;
    PX_Int(section, L"Count", nCount, 0);
    for (int i = 0; i < nCount; i++) {
        CString strName;
        strName.Format(L"Item%i", i);
        int nId = 0;
        // A count larger than the items stored ends at the first missing one.
        if (!PX_Int(section, strName, nId, 0))
            break;
        set.SetAt(static_cast<UINT>(nId), TRUE);
    }
}

void CXTPCommandBarsOptions::DoPropExchange(CXTPPropExchange* pPX, BOOL bUserOptionsOnly)
{
    // Missing values leave the fields as they are; values equal to their
    // defaults are not written where the back end may leave them out.
    pPX->SetDefaultOnLoad(FALSE);
    pPX->SetSkipDefaultsOnSave(TRUE);
    pPX->ExchangeSchema();
    // Taken after ExchangeSchema, since on loading it is the schema of the stored data. With 8,
    // for instance, the command sets take part but the keyboard cue and DPI keys do not.
    const UINT nSchema = pPX->GetSchema();
    const BOOL bWritesDefaults = !pPX->CanOmitDefaults();

    PX_Bool(pPX, L"AlwaysShowFullMenus", bAlwaysShowFullMenus, TRUE);
    PX_Bool(pPX, L"ShowFullAfterDelay", bShowFullAfterDelay, TRUE);
    PX_Bool(pPX, L"ToolBarScreenTips", bToolBarScreenTips, TRUE);
    PX_Bool(pPX, L"ToolBarAccelTips", bToolBarAccelTips, FALSE);
    PX_Bool(pPX, L"LargeIcons", bLargeIcons, FALSE);
    // Loading always tries the set; saving leaves out an empty one unless the back end has to
    // write defaults too.
    if (nSchema > kSchemaCommandSets && (pPX->IsLoading() || bWritesDefaults || !m_mapUsedCommands.IsEmpty()))
        ExchangeCommandSet(pPX, L"UsedCommands", m_mapUsedCommands);
    if (nSchema > kSchemaCommandSets || bUserOptionsOnly)
        PX_Int(pPX, L"Animation", animationType, 0);
    if (bUserOptionsOnly)
        return;

    PX_Bool(pPX, L"SyncFloatingBars", bSyncFloatingBars, TRUE);
    PX_Bool(pPX, L"ShowExpandButtonAlways", bShowExpandButtonAlways, TRUE);
    PX_Size(pPX, L"IconsSize", szIcons, CSize(0, 0));
    PX_Size(pPX, L"LargeIconsSize", szLargeIcons, CSize(0, 0));
    if (nSchema > kSchemaCommandSets && (pPX->IsLoading() || bWritesDefaults || !m_mapHiddenCommands.IsEmpty()))
        ExchangeCommandSet(pPX, L"HiddenCommands", m_mapHiddenCommands);

    // The icon options belong to the owner's paint manager.
    CXTPPaintManager* pPaintManager = m_pCommandBars != nullptr ? m_pCommandBars->GetPaintManager() : nullptr;
    // Used when there is no paint manager: the three keys are still exchanged, keeping the order
    // of the saved form, and loaded values are dropped with the array.
    int arrIconOptions[3] = {TRUE, TRUE, FALSE}; // faded, disabled, shadow
    int* pIconOptions = pPaintManager != nullptr ? pPaintManager->GetIconOptions() : arrIconOptions;
    BOOL bIconsWithShadow = pIconOptions[2];
    BOOL bUseDisabledIcons = pIconOptions[1];
    BOOL bUseFadedIcons = pIconOptions[0];
    PX_Bool(pPX, L"IconsWithShadow", bIconsWithShadow, FALSE);
    PX_Bool(pPX, L"UseDisabledIcons", bUseDisabledIcons, TRUE);
    PX_Bool(pPX, L"UseFadedIcons", bUseFadedIcons, TRUE);
    // The exchange works on copies; they go back to the paint manager on loading, as saving
    // changes nothing.
    if (pPX->IsLoading()) {
        pIconOptions[2] = bIconsWithShadow;
        pIconOptions[1] = bUseDisabledIcons;
        pIconOptions[0] = bUseFadedIcons;
    }

    if (nSchema > kSchemaCommandSets) {
        // These two keys appear a second time in the saved form from this schema on; leaving them
        // out would shift what follows in a sequential archive.
        PX_Bool(pPX, L"SyncFloatingBars", bSyncFloatingBars, TRUE);
        PX_Bool(pPX, L"ShowExpandButtonAlways", bShowExpandButtonAlways, TRUE);
        PX_Bool(pPX, L"DblClickFloat", bDblClickFloat, FALSE);
        PX_Bool(pPX, L"ShowTextBelowIcons", bShowTextBelowIcons, FALSE);
        PX_Bool(pPX, L"AltDragCustomization", bAltDragCustomization, TRUE);
        PX_Bool(pPX, L"AutoHideUnusedPopups", bAutoHideUnusedPopups, TRUE);
        PX_Size(pPX, L"PopupIconsSize", szPopupIcons, CSize(0, 0));
    }
    if (nSchema > kSchemaKeyboardCues) {
        PX_Int(pPX, L"KeyboardCuesUse", keyboardCuesUse, davKeyboardCuesUseAll);
        PX_Int(pPX, L"KeyboardCuesShow", keyboardCuesShow, davKeyboardCuesShowAlways);
        // Assigning the field is not enough: the owner's cue flags have to be worked out again
        // from the loaded mode.
        if (pPX->IsLoading())
            SetKeyboardCuesShow(keyboardCuesShow);
    }
    if (nSchema > kSchemaAutoScale) {
        PX_Bool(pPX, L"AutoScaleDpiGalleryItems", bAutoScaleDpiGalleryItems, TRUE);
        PX_Bool(pPX, L"AutoScaleDpiToolbarIcons", bAutoScaleDpiToolbarIcons, TRUE);
    }
}

void CXTPCommandBarsOptions::Serialize(CArchive& ar)
{
    CXTPPropExchangeArchive px(ar);
    DoPropExchange(&px, FALSE);
}
