/*
 * Feeds skeleton JSON, either the shared motion rig or small documents written in place, through
 * rigs::load and compares the resulting bones, slots, skins and animations with what the text
 * says. One test loads at half scale to tell lengths from angles and factors, and another gives
 * the skins as a map instead of a list. The last runs a table of faulty documents and looks for a
 * piece of text in each SkeletonError, so a change to the wording of those errors has to be made
 * here too.
 */
#include <gtest/gtest.h>

#include "tests/skeleton/rigs.hpp"

using namespace engine::skeleton;

TEST(SkeletonJson, ReadsBonesSlotsSkinsAndAnimations) {
  auto data = rigs::load(rigs::motionJson);
  // ASSERT, not EXPECT: the lines below index bones[1], so a short list has to stop the test here.
  ASSERT_EQ(data->bones.size(), 3u);
  EXPECT_EQ(data->bones[1].name, "arm");
  // A parent is held as a position in the bones list, not as a name; 0 is the first bone.
  EXPECT_EQ(data->bones[1].parent, 0);
  EXPECT_FLOAT_EQ(data->bones[1].rotation, 10);
  ASSERT_EQ(data->slots.size(), 1u);
  EXPECT_EQ(data->slots[0].setupAttachment, "hand");
  ASSERT_NE(data->defaultSkin, nullptr);
  // The first argument is the slot's index. The result points at the stored AttachmentPtr and is
  // null when nothing matches, hence the two dereferences below.
  const AttachmentPtr* hand = data->defaultSkin->find(0, "hand");
  ASSERT_NE(hand, nullptr);
  EXPECT_EQ((*hand)->regionName, "a");
  EXPECT_FLOAT_EQ((*hand)->width, 8);  // the region's size when the file gives none
  auto cycle = data->findAnimation("cycle");
  ASSERT_NE(cycle, nullptr);
  EXPECT_FLOAT_EQ(cycle->duration, 1);
  EXPECT_FLOAT_EQ(data->findAnimation("short")->duration, 0.5f);
  EXPECT_EQ(data->findAnimation("nope"), nullptr);
}

TEST(SkeletonJson, DataScaleScalesLengthsButNotAnglesOrFactors) {
  auto data = rigs::load(R"({
    "bones": [{"name": "root", "x": 10, "y": -4, "rotation": 30, "scaleX": 2}],
    "slots": [{"name": "s", "bone": "root", "attachment": "a"}],
    "skins": [{"name": "default", "attachments": {"s": {"a": {"x": 4, "y": 2, "width": 8, "height": 8}}}}],
    "animations": {"m": {"bones": {"root": {"translate": [{"x": 6, "y": 8}], "scale": [{"x": 3, "y": 3}],
                                            "rotate": [{"angle": 20}]}}}}
  })",
                         0.5f);
  // Lengths are multiplied by the 0.5 given to load: x 10 becomes 5 and y -4 becomes -2, while the
  // rotation of 30 and the scaleX of 2 stay as written.
  EXPECT_FLOAT_EQ(data->bones[0].x, 5);
  EXPECT_FLOAT_EQ(data->bones[0].y, -2);
  EXPECT_FLOAT_EQ(data->bones[0].rotation, 30);
  EXPECT_FLOAT_EQ(data->bones[0].scaleX, 2);
  const RegionAttachment& a = **data->defaultSkin->find(0, "a");
  EXPECT_FLOAT_EQ(a.x, 2);
  EXPECT_FLOAT_EQ(a.width, 4);
  const BoneTimelines& timelines = data->findAnimation("m")->bones[0];
  // Keys follow the same rule as the setup pose: the translate key (6, 8) is a length and becomes
  // (3, 4), but the scale key 3 and the rotate angle 20 are kept.
  EXPECT_FLOAT_EQ(timelines.translate[0].values[0], 3);
  EXPECT_FLOAT_EQ(timelines.translate[0].values[1], 4);
  EXPECT_FLOAT_EQ(timelines.scale[0].values[0], 3);
  EXPECT_FLOAT_EQ(timelines.rotate[0].values[0], 20);
}

TEST(SkeletonJson, AcceptsTheOlderSkinMap) {
  auto data =
      rigs::load(R"({"bones": [{"name": "root"}], "slots": [{"name": "s", "bone": "root", "attachment": "x"}],
                            "skins": {"default": {"s": {"x": {"name": "c"}}}, "other": {"s": {"x": {"name": "a"}}}}})");
  ASSERT_NE(data->findSkin("other"), nullptr);
  // The attachment's key and its picture are separate: "x" is looked up, and the "name" inside it
  // picks region "c" here and "a" in the other skin.
  EXPECT_EQ((*data->defaultSkin->find(0, "x"))->regionName, "c");
}

// Every broken rig ends in an error that names the file and the part at fault.
TEST(SkeletonJson, RefusesBrokenRigsNamingFileAndPart) {
  // Valid pieces shared by the cases, so that each document built from them is broken only where
  // its case says.
  const std::string bones = R"("bones": [{"name": "root"}, {"name": "arm", "parent": "root"}])";
  const std::string slot = R"("slots": [{"name": "s", "bone": "arm", "attachment": "x"}])";
  const std::string skin = R"("skins": [{"name": "default", "attachments": {"s": {"x": {"name": "a"}}}}])";
  // Puts an animation body under the name "m" in an otherwise valid skeleton; the expected
  // messages rely on that name.
  auto rig = [&](const std::string& animations) {
    return "{" + bones + "," + slot + "," + skin + R"(, "animations": {"m": )" + animations + "}}";
  };
  // The message may be any part of the full error text. Bones and keys are counted from 1 in it:
  // for times 1 and 0.5 the fault is reported at key 2.
  struct Case {
    std::string json, message;
  } cases[] = {
      {"{\"bones\": [", "rig.json: bad JSON"},
      {"[]", "rig.json: bad JSON: the top level is not an object"},
      {"{}", "rig.json: the skeleton has no bones"},
      {R"({"bones": [{"x": 1}]})", "rig.json: bone 1 has no 'name'"},
      {R"({"bones": [{"name": "b", "parent": "later"}, {"name": "later"}]})",
       "rig.json: bone 'b': parent bone 'later' not found"},
      {R"({"bones": [{"name": "b"}, {"name": "b"}]})", "bone 'b' is defined twice"},
      {R"({"bones": [{"name": "b", "x": "3"}]})", "rig.json: bone 'b': 'x' is not a number"},
      {R"({"bones": [{"name": "b", "x": 1e300}]})", "bone 'b': 'x' is out of range"},
      {R"({"bones": [{"name": "b"}], "slots": [{"name": "s", "bone": "nobody"}]})",
       "rig.json: slot 's': bone 'nobody' not found"},
      {R"({"bones": [{"name": "b"}], "slots": [{"name": "s", "bone": "b", "color": "red"}]})",
       "slot 's': colour 'red' is not RRGGBBAA"},
      {R"({"bones": [{"name": "b"}], "slots": [{"name": "s", "bone": "b", "attachment": "ghost"}]})",
       "rig.json: slot 's': attachment 'ghost' is in no skin"},
      {"{" + bones + "," + slot + R"(, "skins": [{"name": "k", "attachments": {"t": {}}}]})",
       "rig.json: skin 'k': slot 't' not found"},
      {"{" + bones + "," + slot +
           R"(, "skins": [{"name": "k", "attachments": {"s": {"x": {"name": "nowhere"}}}}]})",
       "rig.json: skin 'k', slot 's', attachment 'x': region 'nowhere' not found in the atlas"},
      {"{" + bones + "," + slot +
           R"(, "skins": [{"name": "k", "attachments": {"s": {"x": {"type": "mesh"}}}}]})",
       "attachment type 'mesh' is not supported"},
      {rig(R"({"bones": {"leg": {"rotate": []}}})"), "rig.json: animation 'm', bone 'leg': bone not found"},
      {rig(R"({"slots": {"t": {"color": []}}})"), "rig.json: animation 'm', slot 't': slot not found"},
      {rig(R"({"bones": {"arm": {"shear": []}}})"), "animation 'm', bone 'arm': unknown timeline 'shear'"},
      {rig(R"({"bones": {"arm": {"rotate": [{"time": 1}, {"time": 0.5}]}}})"),
       "animation 'm', bone 'arm', rotate key 2: keys are out of time order"},
      {rig(R"({"bones": {"arm": {"rotate": [{"time": 0, "curve": [1, 2]}]}}})"),
       "rotate key 1: curve must be"},
      {rig(R"({"bones": {"arm": {"rotate": [{"time": 0, "curve": "bouncy"}]}}})"), "curve must be"},
      {rig(R"({"slots": {"s": {"attachment": [{"time": 0}]}}})"), "attachment key 1 has no 'name'"},
      {rig(R"({"slots": {"s": {"attachment": [{"time": 0, "name": "y"}]}}})"),
       "animation 'm', slot 's', attachment key 1: attachment 'y' is in no skin"},
      {rig(R"({"bones": {"arm": {"rotate": {"time": 0}}}})"),
       "animation 'm', bone 'arm', rotate is not a list of keys"},
      {rig(R"({"bones": {"arm": {"rotate": [{"time": -1}]}}})"), "time is negative"},
  };
  for (const Case& c : cases) {
    try {
      rigs::load(c.json.c_str());
      // Reached only when load did not throw. ADD_FAILURE records the case and lets the loop go on
      // to the others.
      ADD_FAILURE() << "accepted: " << c.json;
    } catch (const SkeletonError& error) {
      // A substring search, so a case can leave out the file name or the path to the part when
      // another case already covers it.
      EXPECT_NE(std::string(error.what()).find(c.message), std::string::npos)
          << "message: " << error.what() << "\nexpected: " << c.message;
    }
  }
}
