/*
 * Checks the object's field list against three other sources: the declarations in the object's
 * header, the identifiers in its record writer, and what the copy functions really do to a pair of
 * objects. The first two are read as source text and reduced to sets of names, which are then
 * compared. For the copies, a row's change callback alters a source object and its same callback
 * tells whether a target now matches. A table of copy cases holds both the call to run and the
 * rule for which rows it must take.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <iterator>
#include <functional>
#include <map>
#include <memory>
#include <regex>
#include <set>
#include <sstream>
#include <string>

#include "objects/CDrawObject.h"
#include "objects/CObjectFields.h"
#include "objects/CStyleFields.h"
#include "tests/objects/ObjectRecordBytes.h"
#include "tests/objects/ObjectTestSupport.h"

namespace {

using FieldSet = std::set<std::string>;

// Keeps the low byte of each character, which is exact only for ASCII text such as C++
// identifiers.
std::string Narrow(const wchar_t* text)
{
    std::string result;
    for (; *text != 0; ++text)
        result += static_cast<char>(*text);
    return result;
}

// The names a row stands for.
FieldSet NamesOf(const ObjectField& field)
{
    FieldSet names;
    std::istringstream words(Narrow(field.names));
    for (std::string word; words >> word;)
        names.insert(word);
    return names;
}

FieldSet NamesWhere(const std::function<bool(const ObjectField&)>& wanted)
{
    FieldSet names;
    for (const ObjectField& field : CObjectFields::All())
        if (wanted(field))
            names.merge(NamesOf(field));
    return names;
}

FieldSet Without(const FieldSet& all, const FieldSet& removed)
{
    FieldSet rest;
    std::set_difference(all.begin(), all.end(), removed.begin(), removed.end(), std::inserter(rest, rest.end()));
    return rest;
}

// A file of the tree, read through Wine's drive for the Linux root.
std::string ReadSource(const char* relative)
{
    std::ifstream file(std::string("Z:") + PANTELLO_SOURCE_DIR + "/" + relative, std::ios::binary);
    std::ostringstream text;
    // A file that did not open adds nothing here, so the result is an empty string and not an
    // error; for the header, the size checks in the tests catch that.
    text << file.rdbuf();
    return text.str();
}

// The data members the object declares, from its field block.
FieldSet DeclaredFields()
{
    std::istringstream header(ReadSource("objects/CDrawObject.h"));
    FieldSet fields;
    bool inBlock = false;
    // Captures the last word before the semicolon, past an optional array bound and trailing
    // comment: "int Foo[kMax]; // note" gives Foo. With two names on one line, only the last is
    // found.
    const std::regex declaration(R"((\w+)\s*(\[\w*\])?\s*;\s*(//.*)?$)");
    for (std::string line; std::getline(header, line);) {
        // getline stops at the line feed only. A carriage return left behind would keep the blank
        // line that closes the block from being seen as blank.
        if (!line.empty() && line.back() == '\r')
            line.pop_back();
        if (line.find("// Fields, in declared order.") != std::string::npos) {
            inBlock = true;
            continue;
        }
        if (!inBlock)
            continue;
        if (line.find_first_not_of(' ') == std::string::npos)
            break;
        std::smatch match;
        if (line.find("//") != line.find_first_not_of(' ') && std::regex_search(line, match, declaration))
            fields.insert(match[1]);
    }
    return fields;
}

// The object's own fields that the record writer names: identifiers of the
// storing functions not reached through another value.
FieldSet StoredFields(const FieldSet& declared)
{
    const std::string source = ReadSource("objects/CDrawObjectRecord.cpp");
    const size_t begin = source.find("void CDrawObject::StoreRecord(");
    const size_t end = source.find("void CDrawObject::LoadRecord(");
    // Runs from the first signature up to the second, so the storing functions must stand between
    // them in the source. A missing first signature makes begin npos, and substr throws.
    const std::string storing = source.substr(begin, end - begin);
    FieldSet stored;
    // The optional prefix is captured to tell own fields from members of other values: in
    // "Box.m_left", Box has no prefix and m_left has the dot. Keywords and locals drop out below
    // because they are not declared fields.
    const std::regex identifier(R"((\.|->|::)?\b([A-Za-z_]\w*))");
    for (auto it = std::sregex_iterator(storing.begin(), storing.end(), identifier); it != std::sregex_iterator();
         ++it) {
        if (!(*it)[1].matched && declared.count((*it)[2]) != 0)
            stored.insert((*it)[2]);
    }
    return stored;
}

// A copy between objects, and the rows it must take: those with one of its
// uses, or of its style tab.
struct CopyCase
{
    std::string name;
    unsigned uses;
    int tab;
    std::function<void(CDrawObject& target, const CDrawObject& source)> copy;

    bool Takes(const ObjectField& field) const
    {
        // The kNoTab guard matters: without it, a copy with no tab would equal each row with no
        // tab and claim them. Tab cases pass uses 0, so the tab alone decides for them.
        return (field.uses & uses) != 0 || (tab != ObjectField::kNoTab && field.tab == tab);
    }
};

std::vector<CopyCase> EveryCopy()
{
    constexpr int kNoTab = ObjectField::kNoTab;
    std::vector<CopyCase> cases = {
        {"CopyFrom", ObjectField::kCopy, kNoTab, [](CDrawObject& t, const CDrawObject& s) { t.CopyFrom(s); }},
        {"CopyAttributeFields with the map", ObjectField::kAttribute | ObjectField::kAttributeWithMap, kNoTab,
         [](CDrawObject& t, const CDrawObject& s) { t.CopyAttributeFields(s, TRUE); }},
        {"CopyAttributeFields without the map", ObjectField::kAttribute, kNoTab,
         [](CDrawObject& t, const CDrawObject& s) { t.CopyAttributeFields(s, FALSE); }},
        {"CStyleDefaults", ObjectField::kDefault, kNoTab,
         [](CDrawObject& t, const CDrawObject& s) {
             CStyleDefaults defaults;
             defaults.TakeFrom(s);
             defaults.ApplyTo(t);
         }},
    };
    // Every tab id, those without fields of their own too.
    for (int tab = CStyleFields::kColor; tab <= CStyleFields::kPaintStyle; ++tab)
        cases.push_back({"CopyTabFields " + std::to_string(tab), 0, tab,
                         [tab](CDrawObject& t, const CDrawObject& s) { CStyleFields::CopyTabFields(t, s, tab); }});
    return cases;
}

class ObjectFields : public testing::Test
{
protected:
    void SetUp() override { ClearFontSettings(); }
};

// Every copy takes the fields the list gives it and leaves every other one:
// a field added to the list is copied by each copy it is marked for.
TEST_F(ObjectFields, EachCopyTakesExactlyTheFieldsListedForIt)
{
    for (const ObjectField& field : CObjectFields::All()) {
        // Without a change callback there is no way to make the source differ; such rows are still
        // checked by name in the other tests.
        if (field.change == nullptr)
            continue;
        CDrawObject source;
        field.change(source);
        for (const CopyCase& copy : EveryCopy()) {
            SCOPED_TRACE(Narrow(field.names) + " by " + copy.name);
            CDrawObject target;
            // The change has to be visible first. Otherwise a copy that does nothing would look as
            // if it had taken the field.
            ASSERT_FALSE(field.same(target, source));
            copy.copy(target, source);
            // Works both ways: a field marked for this copy must now match, and an unmarked one
            // must still differ.
            EXPECT_EQ(copy.Takes(field), field.same(target, source));
        }
    }
}

TEST_F(ObjectFields, ListNamesEveryDeclaredFieldOnce)
{
    const FieldSet declared = DeclaredFields();
    ASSERT_GT(declared.size(), 150u);
    std::map<std::string, int> listed;
    for (const ObjectField& field : CObjectFields::All())
        for (const std::string& name : NamesOf(field))
            ++listed[name];
    for (const std::string& name : declared) {
        SCOPED_TRACE(name);
        // 0 means that the name is missing from the list, 2 that two rows claim it. Asking count
        // first keeps operator[] from adding the name.
        EXPECT_EQ(1, listed.count(name) != 0 ? listed[name] : 0);
    }
    for (const auto& [name, count] : listed)
        EXPECT_EQ(1u, declared.count(name)) << name << " is not a field of the object";
}

TEST_F(ObjectFields, RecordRowsAreTheFieldsTheRecordStores)
{
    const FieldSet stored = StoredFields(DeclaredFields());
    ASSERT_GT(stored.size(), 150u);
    const FieldSet marked = NamesWhere([](const ObjectField& f) { return (f.uses & ObjectField::kRecord) != 0; });
    EXPECT_EQ(FieldSet(), Without(stored, marked)) << "stored, but not marked for the record";
    EXPECT_EQ(FieldSet(), Without(marked, stored)) << "marked for the record, but not stored";
}

// The fields each style tab's files carry, and those a clicked style leaves
// for new objects.
TEST_F(ObjectFields, StyleTabsCarryTheirFields)
{
    const struct
    {
        int tab;
        FieldSet names;
    } cases[] = {
        {CStyleFields::kColor,
         {"Bump3D", "F_B", "Grain", "BackColor", "FillColor", "TextureTransp", "ColorFill", "DovuzAType", "DovuzADNA",
          "sTextureName", "GradientAngle", "BumpInt"}},
        {CStyleFields::kTransparency,
         {"TTLayerTransp", "TranspType", "TranspAngle", "TransparencyValue", "MixingMode", "TranspGeometry",
          "TranspFlags"}},
        {CStyleFields::kBevel, {"BevelAngle", "BevelIntensity", "BevelType", "BevelWidth"}},
        {CStyleFields::kEffect,
         {"DropAngle", "DropIntensity", "DropWidth", "DropWidthExact", "DropOffset", "ShadowMargin", "DropType",
          "DropColor"}},
        {CStyleFields::kStyle, {}},
        {CStyleFields::kLights, {"LightsOn", "Lights"}},
        {CStyleFields::kPaintStyle, {}},
    };
    for (const auto& c : cases)
        EXPECT_EQ(c.names, NamesWhere([&](const ObjectField& f) { return f.tab == c.tab; })) << "tab " << c.tab;
    const FieldSet defaults = {"ColorFill",    "Grain",     "F_B",        "FillColor",      "BackColor",
                               "sTextureName", "BevelType", "BevelWidth", "BevelIntensity", "BevelAngle"};
    EXPECT_EQ(defaults, NamesWhere([](const ObjectField& f) { return (f.uses & ObjectField::kDefault) != 0; }));
}

// A stored field is copied whole: the copy writes the same record, but for
// the fields that each object keeps as its own.
TEST_F(ObjectFields, WholeCopyWritesTheSameRecord)
{
    CDrawObject source;
    // Only rows marked for copying are changed. The others keep their defaults in both objects, so
    // fields an object keeps as its own do not make the records differ.
    for (const ObjectField& field : CObjectFields::All())
        if ((field.uses & ObjectField::kCopy) != 0 && field.change != nullptr)
            field.change(source);
    // Set after the loop, so that the stored size agrees with Image whatever the rows above left
    // in the two fields.
    source.BitmapWidth = source.Image.m_nWidth;
    source.BitmapHeight = source.Image.m_nHeight;
    CDrawObject copy;
    copy.CopyFrom(source);
    EXPECT_EQ(StoreObject(source), StoreObject(copy));
}

} // namespace
