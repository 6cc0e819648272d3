/*
 * Shows one drawing object's raw fields as rows of a property grid and writes the edited ones
 * back. A single table, Fields(), drives everything: each row ties a caption to a member pointer
 * of CDrawObject, and MakeItem, ReadItem and CopyField interpret that row to show, read and copy
 * the field. Values go from the object into the dialog's working copy, from there into grid items,
 * and on OK back through the copy into the object. The item list runs parallel to the table, so
 * both must keep the same order and length.
 */
#include "commands/CAdvancedProperties.h"

#include "resources/Resource.h"

#include <initializer_list>

#include "document/CZelkoraDoc.h"
#include "platform/classlib/DDX.h"
#include "toolkit/propertygrid/CXTPPropertyGridItemBool.h"
#include "toolkit/propertygrid/CXTPPropertyGridItemColor.h"
#include "toolkit/propertygrid/CXTPPropertyGridItemConstraints.h"
#include "toolkit/propertygrid/CXTPPropertyGridItemDouble.h"
#include "toolkit/propertygrid/CXTPPropertyGridItemEnum.h"
#include "toolkit/propertygrid/CXTPPropertyGridItemNumber.h"
#include "view/CZelkoraView.h"

BEGIN_MESSAGE_MAP(CAdvancedProperties, CDialogEx)
    ON_MESSAGE(0x2ADF, OnGridNotify)
END_MESSAGE_MAP()

namespace {

// Decides which grid item class MakeItem creates and which one ReadItem expects back. It does not
// settle where the value is stored: a Color may sit in a COLORREF or an int member, a Double in a
// double or a float.
enum class Kind { Enum, Bool, Color, Number, Double, Text };

struct EnumValue
{
    const wchar_t* name;
    int value;
};

// The numbers are the values stored in the object. Values 5 and 6 have no name here and show as
// their digits.
const EnumValue kTypes[] = {{L"OBJ_SQUARE", 0},   {L"OBJ_BEZIER", 1}, {L"OBJ_TEXT", 2}, {L"OBJ_BITMAPC", 3},
                            {L"OBJ_POLYNOME", 4}, {L"5", 5},          {L"6", 6}};
const EnumValue kSubTypes[] = {{L"0", 0}, {L"OBJ_POLYNOME_TEXT", 1}, {L"2", 2}};
const EnumValue kMixingModes[] = {{L"MODE_NORMAL", 0},    {L"MODE_MULTIPLY", 1},  {L"MODE_DIFFERENCE", 2},
                                  {L"MODE_SCREEN", 3},    {L"MODE_OVERLAY", 4},   {L"MODE_DARKEN", 5},
                                  {L"MODE_LIGHTEN", 6},   {L"MODE_HARDLIGHT", 7}, {L"MODE_SOFTLIGHT", 8},
                                  {L"MODE_IFLIGHTER", 9}, {L"MODE_IFDARKER", 10}, {L"MODE_NEGATIVE", 11},
                                  {L"MODE_TINT", 12},     {L"MODE_COLORIZE", 13}};
const EnumValue kBevelTypes[] = {{L"NOBEVEL", 0},
                                 {L"SMOOTH", 1},
                                 {L"FLAT", 2},
                                 {L"FRAMED", 3},
                                 {L"RANDNOISE", 4},
                                 {L"SAUCER", 5},
                                 {L"FRAME", 6},
                                 {L"BEVEL_OUTLINE", 7},
                                 {L"BEVEL_BUMP", 8},
                                 {L"BEVEL_FEATHER", 9},
                                 {L"SMOOTH+WARP", 10},
                                 {L"SMOOTH_HILITE", 11},
                                 {L"BEVEL_3DBALL", 12},
                                 {L"BEVEL_EXTRUDE", 13},
                                 {L"BEVEL_EXTRUDEBAR", 14},
                                 {L"BEVEL_MOTIONS", 15},
                                 {L"BEVEL_BACKLIGHT", 16},
                                 {L"BEVEL_BACKLIGHTZOOM", 17},
                                 {L"BEVEL_BACKLIGHTOUTLN", 18},
                                 {L"BEVEL_BACKLIGHTBLURRR", 19},
                                 {L"BEVEL_LINEWASH", 20},
                                 {L"BEVEL_SMOOTHH", 21},
                                 {L"BEVEL_SMOOTHV", 22},
                                 {L"BEVEL_TWIRL", 23}};
// The values are not contiguous: the last entry is 40 right after 21. An entry's position must
// therefore not be taken for its value.
const EnumValue kDropTypes[] = {
    {L"NO_EFFECT", 0},        {L"EFF_NORMALDROP", 1},  {L"EFF_SUNSHADOW", 2},      {L"EFF_GLOW", 3},
    {L"EFF_HALO", 4},         {L"EFF_INSET", 5},       {L"EFF_CUTOUT", 6},         {L"EFF_INSETCUTOUT", 7},
    {L"EFF_KNOCKOUT", 8},     {L"EFF_DROPGRAD", 9},    {L"EFF_SPARKLE", 10},       {L"EFF_MAGNIF", 11},
    {L"EFF_MAGNIFCON", 12},   {L"EFF_MAGNIFREV", 13},  {L"EFF_RIPPLE", 14},        {L"EFF_MINIFYING", 15},
    {L"EFF_SPECIALLENS", 16}, {L"EFF_BORDERLENS", 17}, {L"EFF_BORDERLENSREV", 18}, {L"EFF_DEFOCUS", 19},
    {L"EFF_LENSFLARE", 20},   {L"EFF_XRAY", 21},       {L"EFF_HAZE", 40}};
// The numbering is separate from kMixingModes even where the names look alike: HARDLIGHT is 12
// here, while MODE_HARDLIGHT is 7 there.
const EnumValue kPaperModes[] = {{L"COLORWASH", 0},   {L"TEMPERA", 1},    {L"WATERCOLOR", 2},      {L"ACRYLIC", 3},
                                 {L"CHALK", 4},       {L"OIL", 5},        {L"GOUACHE", 6},         {L"PENCIL", 7},
                                 {L"SMEARPENCIL", 8}, {L"PENCILCOL", 9},  {L"SMEARPENCILCOL", 10}, {L"DARKEN", 11},
                                 {L"HARDLIGHT", 12},  {L"SOFTLIGHT", 13}, {L"OVERLAY", 14},        {L"DESATURATE", 15},
                                 {L"COLOREDINK", 16}};

// A view of one of the tables above. It does not own the entries, which must outlive it, as the
// namespace-level arrays do.
struct EnumList
{
    const EnumValue* values;
    size_t count;
};

template <size_t N>
EnumList List(const EnumValue (&values)[N])
{
    // The length comes from the array type, so an entry added to a table is picked up without a
    // count to update.
    return {values, N};
}

// How a row travels: shown only, or read back and copied into the object.
enum class Use { Edit, ReadOnly, ShownOnly, Duplicate };

// One row of the grid: its category, caption, kind and the field behind it.
struct Field
{
    const wchar_t* category;
    const wchar_t* caption;
    Kind kind;
    // The maker functions below set exactly one of these five pointers and leave the others null.
    // The other functions test for null to find where the value is stored, and a pointer that does
    // not suit the kind would be dereferenced as null.
    int CDrawObject::*number = nullptr;
    COLORREF CDrawObject::*color = nullptr;
    CString CDrawObject::*text = nullptr;
    double CDrawObject::*real = nullptr;
    float CDrawObject::*shortReal = nullptr;
    EnumList names = {nullptr, 0};
    // Only Edit rows are read back and copied. ReadOnly also locks the row in the grid, while
    // ShownOnly and Duplicate rows are not locked but their grid value is ignored.
    Use use = Use::Edit;
};

// Serves each kind whose value is kept in an int: enums, switches, numbers and also the colour
// NPRPenColor. names matters only for Kind::Enum.
Field Int(const wchar_t* category, const wchar_t* caption, Kind kind, int CDrawObject::*member, Use use = Use::Edit,
          EnumList names = {nullptr, 0})
{
    Field field{category, caption, kind};
    field.number = member;
    field.use = use;
    field.names = names;
    return field;
}

Field Colour(const wchar_t* category, const wchar_t* caption, COLORREF CDrawObject::*member)
{
    Field field{category, caption, Kind::Color};
    field.color = member;
    return field;
}

Field Text(const wchar_t* category, const wchar_t* caption, CString CDrawObject::*member)
{
    Field field{category, caption, Kind::Text};
    field.text = member;
    return field;
}

Field Real(const wchar_t* category, const wchar_t* caption, double CDrawObject::*member)
{
    Field field{category, caption, Kind::Double};
    field.real = member;
    return field;
}

// For float members, which have no way back: ReadItem writes doubles through real, which is null
// here, and CopyField has no branch for shortReal. The row must therefore stay ShownOnly; as an
// Edit row it would make ReadItem go through a null member pointer.
Field ShownReal(const wchar_t* category, const wchar_t* caption, float CDrawObject::*member)
{
    Field field{category, caption, Kind::Double};
    field.shortReal = member;
    field.use = Use::ShownOnly;
    return field;
}

// Rows must use these constants and not a literal with the same text, because OnInitDialog tells
// categories apart by address.
const wchar_t kObjectType[] = L"Object Type";
const wchar_t kColor[] = L"Color";
const wchar_t kLayers[] = L"Layers";
const wchar_t kTransparency[] = L"Transparency";
const wchar_t kBevel[] = L"Bevel";
const wchar_t kEffect[] = L"Effect";
const wchar_t kNPR[] = L"NPR Settings";
const wchar_t kFBF[] = L"FBF Animation Settings";

using D = CDrawObject;

// The grid in order. Of two rows with one caption the first is read back.
const std::vector<Field>& Fields()
{
    // Built once, on the first call, and constant afterwards, so an index means the same row in
    // every method. Rows of one category must stand together, or its heading would be added twice.
    // Where two rows show the same field, the one marked Edit counts: the first for TextureTransp,
    // the second for NPRPaperMode.
    static const std::vector<Field> fields = {
        Int(kObjectType, L"Type", Kind::Enum, &D::Type, Use::ReadOnly, List(kTypes)),
        Int(kObjectType, L"SubType", Kind::Enum, &D::SubType, Use::ReadOnly, List(kSubTypes)),
        Int(kObjectType, L"Lock", Kind::Bool, &D::Lock),
        Int(kObjectType, L"Unselectable", Kind::Bool, &D::Unselectable),
        Colour(kColor, L"FillColor", &D::FillColor),
        Colour(kColor, L"BackColor", &D::BackColor),
        Text(kColor, L"sTextureName", &D::sTextureName),
        Int(kColor, L"Color Fill", Kind::Number, &D::ColorFill),
        Int(kColor, L"GradientAngle", Kind::Number, &D::GradientAngle),
        Int(kColor, L"OpenLineSize", Kind::Number, &D::OpenLineSize),
        Int(kColor, L"Grain", Kind::Bool, &D::Grain),
        Int(kColor, L"F-B", Kind::Bool, &D::F_B),
        Int(kColor, L"TextureTransp", Kind::Bool, &D::TextureTransp),
        Int(kColor, L"Bump3D", Kind::Bool, &D::Bump3D),
        Int(kColor, L"BumpInt", Kind::Number, &D::BumpInt),
        Int(kLayers, L"GlobalOpacity", Kind::Number, &D::GlobalOpacity),
        Int(kLayers, L"MixingMode", Kind::Enum, &D::MixingMode, Use::Edit, List(kMixingModes)),
        Int(kTransparency, L"Transparency", Kind::Bool, &D::Transparency),
        Text(kTransparency, L"TranspType", &D::TranspType),
        Int(kTransparency, L"TextureTransp", Kind::Bool, &D::TextureTransp, Use::Duplicate),
        Int(kTransparency, L"TransparencyValue", Kind::Number, &D::TransparencyValue),
        Int(kTransparency, L"TranspAngle", Kind::Number, &D::TranspAngle),
        Int(kTransparency, L"TTLayerTransp", Kind::Bool, &D::TTLayerTransp),
        Int(kBevel, L"BevelType", Kind::Enum, &D::BevelType, Use::Edit, List(kBevelTypes)),
        Int(kBevel, L"BevelWidth", Kind::Number, &D::BevelWidth),
        Int(kBevel, L"BevelIntensity", Kind::Number, &D::BevelIntensity),
        Int(kBevel, L"BevelAngle", Kind::Number, &D::BevelAngle),
        Int(kEffect, L"DropType", Kind::Enum, &D::DropType, Use::Edit, List(kDropTypes)),
        Int(kEffect, L"DropWidth", Kind::Number, &D::DropWidth),
        Int(kEffect, L"DropIntensity", Kind::Number, &D::DropIntensity),
        Int(kEffect, L"DropOffset", Kind::Number, &D::DropOffset),
        Int(kEffect, L"DropAngle", Kind::Number, &D::DropAngle),
        Colour(kEffect, L"DropColor", &D::DropColor),
        Int(kNPR, L"NPR_Pen_on", Kind::Number, &D::NPR_Pen_on),
        Int(kNPR, L"NPR_Fill_on", Kind::Number, &D::NPR_Fill_on),
        Text(kNPR, L"NPRPen", &D::NPRPen),
        Text(kNPR, L"NPRPaper", &D::NPRPaper),
        ShownReal(kNPR, L"NPRPenStrength", &D::NPRPenStrength),
        ShownReal(kNPR, L"NPRFillStrength", &D::NPRFillStrength),
        ShownReal(kNPR, L"NPRPenSize", &D::NPRPenSize),
        Int(kNPR, L"NPRPaperMode", Kind::Number, &D::NPRPaperMode, Use::Duplicate),
        Int(kNPR, L"NPRPaperMode", Kind::Enum, &D::NPRPaperMode, Use::Edit, List(kPaperModes)),
        Int(kNPR, L"NPRShakeTexture", Kind::Bool, &D::NPRShakeTexture),
        Int(kNPR, L"NPRShakeShadow", Kind::Bool, &D::NPRShakeShadow),
        Int(kNPR, L"NPRShadowPaint", Kind::Bool, &D::NPRShadowPaint),
        Int(kNPR, L"NPRUsePaperShadow", Kind::Bool, &D::NPRUsePaperShadow),
        Int(kNPR, L"NPROverlapEnds", Kind::Bool, &D::NPROverlapEnds),
        Int(kNPR, L"NPRPenColor", Kind::Color, &D::NPRPenColor),
        Int(kNPR, L"UseFColor", Kind::Number, &D::UseFColor),
        Int(kNPR, L"NPRTextOn", Kind::Number, &D::NPRTextOn),
        Int(kNPR, L"NPRShakeCoef", Kind::Number, &D::NPRShakeCoef),
        Int(kNPR, L"NPRFrameSkip", Kind::Number, &D::NPRFrameSkip),
        Int(kNPR, L"NPRBlurTexture", Kind::Number, &D::NPRBlurTexture),
        Int(kNPR, L"m_NPRUseLayertransp", Kind::Bool, &D::m_NPRUseLayertransp),
        Int(kNPR, L"NPRChangeWithSize", Kind::Bool, &D::NPRChangeWithSize),
        Int(kNPR, L"NPRMultistage", Kind::Bool, &D::NPRMultistage),
        Int(kNPR, L"NPRMultiStageCoef", Kind::Number, &D::NPRMultiStageCoef),
        Int(kFBF, L"FBF ID", Kind::Number, &D::FBF_ID, Use::ReadOnly),
        Int(kFBF, L"FBF_stretchy", Kind::Bool, &D::FBF_stretchy),
        Int(kFBF, L"FBFLoop", Kind::Bool, &D::FBFLoop),
        Int(kFBF, L"FBFReverse", Kind::Bool, &D::FBFReverse),
        Int(kFBF, L"FBFPremultiplied", Kind::Number, &D::FBFPremultiplied),
        Real(kFBF, L"FBFSpeed", &D::FBFSpeed),
    };
    return fields;
}

// Creates the item with new and hands it to the caller, which puts it into the grid. ReadItem is
// the counterpart, so a change to the class made for a kind here needs the matching cast there.
CXTPPropertyGridItem* MakeItem(const Field& field, const CDrawObject& object)
{
    switch (field.kind) {
    case Kind::Enum: {
        auto* item = new CXTPPropertyGridItemEnum(field.caption, object.*field.number);
        // Each choice carries the object's own number and not its position, so EFF_HAZE goes in as
        // 40 although it is the 23rd entry.
        for (size_t i = 0; i < field.names.count; ++i)
            item->GetConstraints()->AddConstraint(field.names.values[i].name,
                                                  static_cast<DWORD_PTR>(field.names.values[i].value));
        item->SetEnumValue(object.*field.number);
        return item;
    }
    case Kind::Bool:
        // Any nonzero number shows as true, and ReadItem stores true as 1, so which nonzero number
        // it was is not kept.
        return new CXTPPropertyGridItemBool(field.caption, object.*field.number != 0);
    case Kind::Color:
        // The COLORREF member is used if the row has one; otherwise the colour is held in an int,
        // as for NPRPenColor.
        return new CXTPPropertyGridItemColor(
            field.caption, field.color != nullptr ? object.*field.color : static_cast<COLORREF>(object.*field.number));
    case Kind::Number:
        return new CXTPPropertyGridItemNumber(field.caption, object.*field.number);
    case Kind::Double:
        // Rows made by ShownReal have no double member, so their float is widened for display.
        return new CXTPPropertyGridItemDouble(
            field.caption, field.real != nullptr ? object.*field.real : static_cast<double>(object.*field.shortReal),
            L"%0.2f");
    case Kind::Text:
        // Text has no item class of its own and takes the plain item after the switch.
        break;
    }
    return new CXTPPropertyGridItem(field.caption, object.*field.text);
}

// Takes the value out of a grid item according to the row's kind. A null item, or for the kinds
// with their own class an item of another class, leaves the field as it was, since the cast then
// gives null.
void ReadItem(const Field& field, const CXTPPropertyGridItem* item, CDrawObject& object)
{
    if (item == nullptr)
        return;
    switch (field.kind) {
    case Kind::Enum:
        if (auto* typed = dynamic_cast<const CXTPPropertyGridItemEnum*>(item))
            object.*field.number = typed->GetEnumValue();
        break;
    case Kind::Bool:
        if (auto* typed = dynamic_cast<const CXTPPropertyGridItemBool*>(item))
            object.*field.number = typed->GetBoolValue() ? 1 : 0;
        break;
    case Kind::Color:
        if (auto* typed = dynamic_cast<const CXTPPropertyGridItemColor*>(item)) {
            if (field.color != nullptr)
                object.*field.color = typed->GetColorValue();
            else
                object.*field.number = static_cast<int>(typed->GetColorValue());
        }
        break;
    case Kind::Number:
        if (auto* typed = dynamic_cast<const CXTPPropertyGridItemNumber*>(item))
            object.*field.number = typed->GetNumberValue();
        break;
    case Kind::Double:
        // Writes through real without testing it, so only rows made by Real may get here. ReadBack
        // ensures this by passing on nothing but Edit rows.
        if (auto* typed = dynamic_cast<const CXTPPropertyGridItemDouble*>(item))
            object.*field.real = typed->GetDoubleValue();
        break;
    case Kind::Text:
        // No cast is needed, as the base class already gives the text.
        object.*field.text = item->GetValueText();
        break;
    }
}

// Goes by whichever pointer is set and not by kind, so enums, switches, numbers and a colour held
// in an int all take the first branch. A row with only a float member copies nothing.
void CopyField(const Field& field, const CDrawObject& from, CDrawObject& to)
{
    if (field.number != nullptr)
        to.*field.number = from.*field.number;
    else if (field.color != nullptr)
        to.*field.color = from.*field.color;
    else if (field.text != nullptr)
        to.*field.text = from.*field.text;
    else if (field.real != nullptr)
        to.*field.real = from.*field.real;
}

} // namespace

CAdvancedProperties::CAdvancedProperties(CWnd* pParent) : CDialogEx(IDD, pParent) {}

CAdvancedProperties::~CAdvancedProperties() = default;

void CAdvancedProperties::DoDataExchange(CDataExchange* pDX)
{
    CDialogEx::DoDataExchange(pDX);
    DDX_Control(pDX, IDC_ADVANCED_GRID_PLACE, m_placeholder);
}

BOOL CAdvancedProperties::OnInitDialog()
{
    // Has to come first: it runs DoDataExchange, which attaches m_placeholder, and the next lines
    // need that control's window.
    CDialogEx::OnInitDialog();
    CRect place;
    // The hidden control marks where the grid goes. Its rectangle comes in screen coordinates and
    // must be converted, because the grid is a child of the dialog.
    m_placeholder.GetWindowRect(&place);
    ScreenToClient(&place);
    m_placeholder.ShowWindow(SW_HIDE);
    // Without a grid the dialog still opens, but m_items stays empty. FindItem then returns null
    // and ReadBack changes nothing, so OK writes back the values the copy started with.
    if (!m_grid.CreateGrid(place, this, IDC_ADVANCED_GRID))
        return TRUE;
    m_grid.SetVariableRowHeights(TRUE);
    m_grid.SetPaintTheme(12);
    CXTPPropertyGridItem* category = nullptr;
    const wchar_t* categoryName = nullptr;
    for (const Field& field : Fields()) {
        // Compares addresses, not text. A new category first expands the one before it, by then
        // complete; the last has no successor and is expanded after the loop.
        if (field.category != categoryName) {
            if (category != nullptr)
                category->ExpandItem();
            categoryName = field.category;
            category = m_grid.AddCategory(field.category);
            if (field.category == kNPR)
                category->SetDescription(L"Settings for NPR");
        }
        CXTPPropertyGridItem* item = category->AddChildItem(MakeItem(field, m_object));
        if (field.use == Use::ReadOnly)
            item->MakeReadOnly(TRUE);
        // Pushed for every row, locked or not, so that m_items[i] belongs to Fields()[i]. Skipping
        // one would shift each later row onto the wrong field.
        m_items.push_back(item);
    }
    if (category != nullptr)
        category->ExpandItem();
    m_grid.ShowHelpPanel(FALSE);
    m_grid.m_bHighlightChangedItems = TRUE;
    m_grid.m_bShowInplaceButtonsAlways = TRUE;
    m_grid.RedrawGrid();
    m_grid.RefreshLayout();
    return TRUE;
}

// occurrence counts from 0 and goes down only when the caption matches. For TextureTransp with 1,
// the first match lowers it to 0 and the second, the row under Transparency, is returned. Too high
// a count or an unknown caption gives null.
CXTPPropertyGridItem* CAdvancedProperties::FindItem(LPCTSTR caption, int occurrence) const
{
    const std::vector<Field>& fields = Fields();
    for (size_t i = 0; i < m_items.size() && i < fields.size(); ++i)
        if (CString(fields[i].caption) == caption && occurrence-- == 0)
            return m_items[i];
    return nullptr;
}

// Changes only the working copy; the edited object stays as it is until CopyBack. Duplicate rows
// are left out, otherwise their unedited value could overwrite the one from the Edit row.
void CAdvancedProperties::ReadBack()
{
    const std::vector<Field>& fields = Fields();
    for (size_t i = 0; i < m_items.size() && i < fields.size(); ++i)
        if (fields[i].use == Use::Edit)
            ReadItem(fields[i], m_items[i], m_object);
}

void CAdvancedProperties::OnOK()
{
    UpdateData(TRUE);
    // The items must be read while the grid still exists, so this comes before EndDialog. After
    // DoModal returns, RunForView needs only m_object.
    ReadBack();
    EndDialog(IDOK);
}

LRESULT CAdvancedProperties::OnGridNotify(WPARAM /*wParam*/, LPARAM /*lParam*/)
{
    return 0;
}

// Writes every Edit field, changed or not. A field with a Duplicate row is still copied, through
// its Edit row. Null is accepted and does nothing.
void CAdvancedProperties::CopyBack(CDrawObject* pObject) const
{
    if (pObject == nullptr)
        return;
    for (const Field& field : Fields())
        if (field.use == Use::Edit)
            CopyField(field, m_object, *pObject);
}

void CAdvancedProperties::RunForView(CZelkoraView& view)
{
    CDrawObject* object = view.m_activeObject;
    CZelkoraDoc* document = view.GetDocument();
    // With no active object or no document there is nothing to edit, and the dialog does not open.
    if (object == nullptr || document == nullptr)
        return;
    CAdvancedProperties dialog(&view);
    dialog.m_object.CopyFrom(*object);
    // Edits so far live only in the dialog's own copy, so leaving here discards them and takes no
    // undo snapshot.
    if (dialog.DoModal() != IDOK)
        return;
    dialog.CopyBack(object);
    // Order matters: the object takes the new values first, then renders with them, and only then
    // is the checkpoint saved, so the snapshot holds the edited state.
    object->RenderStub(0, nullptr, 0);
    view.SaveCommandCheckpoint();
    // The command also works on a view without a window, where there is nothing to repaint.
    if (view.GetSafeHwnd() != nullptr)
        view.Invalidate(TRUE);
}
