#include <gtest/gtest.h>

#include <fstream>
#include <initializer_list>
#include <map>
#include <regex>
#include <set>
#include <sstream>
#include <string>

#include "document/CAnimatedFields.h"
#include "document/CKeyFR.h"
#include "document/CObjectTrack.h"
#include "tests/geometry/ArchiveBytes.h"

namespace {

std::string Narrow(const wchar_t* text)
{
    std::string result;
    for (; *text != 0; ++text)
        result += static_cast<char>(*text);
    return result;
}

std::set<std::string> NamesOf(const AnimatedField& field)
{
    std::set<std::string> names;
    std::istringstream words(Narrow(field.names));
    for (std::string word; words >> word;)
        names.insert(word);
    return names;
}

// The animated members the keyframe declares: its data members, read from
// its header through Wine's drive for the Linux root, less the keyframe's
// own and the evaluated state's.
std::set<std::string> DeclaredAnimatedMembers()
{
    const std::set<std::string> notAnimated = {"LaneOn", "Visible", "GhostOpacity", "ClipFrame", "Lane",      "Easing",
                                               "Frame",  "Touched", "Profile",      "ClipStart", "ClipOffset"};
    std::ifstream file(std::string("Z:") + PANTELLO_SOURCE_DIR + "/document/CKeyFR.h", std::ios::binary);
    std::set<std::string> members;
    const std::regex declaration(R"(^    \w+ (\w+)(\[\w+\])?;)");
    for (std::string line; std::getline(file, line);) {
        std::smatch match;
        if (std::regex_search(line, match, declaration) && notAnimated.count(match[1]) == 0)
            members.insert(match[1]);
    }
    return members;
}

// The keyframes below hold paths, so that their paths count in every
// comparison.
void HoldPath(std::initializer_list<CKeyFR*> keys)
{
    for (CKeyFR* key : keys)
        key->HasPath = 1;
}

} // namespace

TEST(AnimatedFields, ListNamesEveryAnimatedMemberOnce)
{
    const std::set<std::string> declared = DeclaredAnimatedMembers();
    ASSERT_GT(declared.size(), 20u);
    std::map<std::string, int> listed;
    for (const AnimatedField& field : CAnimatedFields::All())
        for (const std::string& name : NamesOf(field))
            ++listed[name];
    for (const std::string& name : declared)
        EXPECT_EQ(1, listed.count(name) != 0 ? listed[name] : 0) << name;
    for (const auto& [name, count] : listed)
        EXPECT_EQ(1u, declared.count(name)) << name << " is not an animated member of the keyframe";
}

// Each value is copied, compared when its row says so, and read back from the
// record; a value added to the list takes part in all three.
TEST(AnimatedFields, EachValueIsCopiedComparedAndRecorded)
{
    for (const AnimatedField& field : CAnimatedFields::All()) {
        SCOPED_TRACE(Narrow(field.names));
        CKeyFR changed, fresh, copy, loaded;
        HoldPath({&changed, &fresh, &copy, &loaded});
        field.change(changed);
        ASSERT_FALSE(field.same(fresh, changed));
        EXPECT_EQ(!field.compared, fresh.IsEqual(changed) != FALSE);

        copy.CopyFrom(changed, 0);
        EXPECT_TRUE(field.same(copy, changed));

        ASSERT_EQ(-1, LoadFromBytes(loaded, StoreToBytes(changed)));
        EXPECT_TRUE(field.same(loaded, changed));
    }
}

// Evaluating a lane takes its own values from a lone keyframe and leaves
// those of the other lanes.
TEST(AnimatedFields, ALaneEvaluatesItsOwnValues)
{
    for (int lane = LANE_MOTION; lane < LANE_COUNT; ++lane) {
        SCOPED_TRACE(lane);
        CObjectTrack track;
        auto* key = new CKeyFR;
        HoldPath({key});
        key->Lane = lane;
        key->Frame = 5;
        for (const AnimatedField& field : CAnimatedFields::All())
            field.change(*key);
        track.GetLane(lane).Add(key);

        CKeyFR state, fresh;
        HoldPath({&state, &fresh});
        ASSERT_TRUE(CAnimatedFields::Evaluate(track, 5, lane, state));
        for (const AnimatedField& field : CAnimatedFields::All()) {
            SCOPED_TRACE(Narrow(field.names));
            EXPECT_TRUE(field.same(state, field.lane == lane ? *key : fresh));
        }
    }
}
