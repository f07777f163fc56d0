#include <gtest/gtest.h>

#include "engine/text/bitmap_text_state.hpp"
#include "engine/text/character_effect.hpp"

namespace engine::text {
namespace {

// The lyrics' closing dissolve: 1500 ms after the text is set, left to right 40 ms apart, each
// character to 1.25 times its size and alpha 0 over 6000 ms with an out-quad curve.
CharacterEffect dissolve() {
  return {.out = CharacterAnimation{.order = CharacterOrder::LeftRight,
                                    .characterDelayMs = 40.0,
                                    .durationMs = 6000.0,
                                    .scale = 1.25f,
                                    .alpha = 0.0f,
                                    .easing = [](double t) { return t * (2.0 - t); }},
          .outDelayMs = 1500.0};
}

TEST(CharacterEffect, DissolveStartsAfterTheOutDelayOneCharacterEvery40Ms) {
  const CharacterEffect effect = dissolve();
  constexpr int kCount = 10;
  struct Case {
    int index;
    double ms;
    bool visible;
    float scale, alpha;
  };
  const Case cases[] = {
      {0, 0.0, true, 1.0f, 1.0f},         // the line shows in full at once
      {0, 1500.0, true, 1.0f, 1.0f},      // first character starts now
      {1, 1539.0, true, 1.0f, 1.0f},      // the second waits 40 ms more
      {0, 4500.0, true, 1.1875f, 0.25f},  // half way: out-quad gives 0.75
      {3, 4620.0, true, 1.1875f, 0.25f},  // the fourth is 120 ms behind
      {0, 7499.0, true, 1.25f, 0.0f},     // nearly done
      {0, 7500.0, false, 1.0f, 1.0f},     // ended: hidden, own properties back
      {9, 7859.0, true, 1.25f, 0.0f},     // the last ends 9 x 40 ms later
      {9, 7860.0, false, 1.0f, 1.0f},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message() << "character " << c.index << " at " << c.ms);
    const CharacterLook look = characterLookAt(effect, c.index, kCount, c.ms);
    EXPECT_EQ(look.visible, c.visible);
    EXPECT_NEAR(look.scale, c.scale, 1e-3);
    EXPECT_NEAR(look.alpha, c.alpha, 1e-3);
  }
  EXPECT_DOUBLE_EQ(effectEndMs(effect, kCount), 7860.0);
}

TEST(CharacterEffect, OrderAndLifeRulesChangeWhatCharactersShow) {
  CharacterEffect effect = dissolve();
  effect.out->order = CharacterOrder::RightLeft;
  EXPECT_LT(characterLookAt(effect, 9, 10, 4500.0).alpha, characterLookAt(effect, 0, 10, 4500.0).alpha);

  effect.hideAfter = false;
  effect.restoreAtEnd = false;
  const CharacterLook kept = characterLookAt(effect, 0, 10, 10000.0);
  EXPECT_TRUE(kept.visible);
  EXPECT_FLOAT_EQ(kept.scale, 1.25f);
  EXPECT_FLOAT_EQ(kept.alpha, 0.0f);
}

TEST(CharacterEffect, OpeningPartHidesWaitingCharactersAndDelaysTheClosingPart) {
  CharacterEffect effect{
      .in = CharacterAnimation{.characterDelayMs = 100.0, .durationMs = 200.0, .scale = 0.0f},
      .out = CharacterAnimation{.characterDelayMs = 0.0, .durationMs = 100.0},
      .outDelayMs = 50.0};
  EXPECT_FALSE(characterLookAt(effect, 2, 3, 150.0).visible) << "its turn comes at 200 ms";
  const CharacterLook growing = characterLookAt(effect, 0, 3, 100.0);
  EXPECT_TRUE(growing.visible);
  EXPECT_FLOAT_EQ(growing.scale, 0.5f);
  // The opening ends at 2 x 100 + 200 = 400 ms, the closing starts 50 ms later.
  EXPECT_FLOAT_EQ(characterLookAt(effect, 0, 3, 449.0).alpha, 1.0f);
  EXPECT_FLOAT_EQ(characterLookAt(effect, 0, 3, 500.0).alpha, 0.5f);
  EXPECT_DOUBLE_EQ(effectEndMs(effect, 3), 550.0);
  effect.hideBefore = false;
  EXPECT_TRUE(characterLookAt(effect, 2, 3, 150.0).visible);
}

TEST(BitmapTextState, AWaitingEffectStartsWithTheNextTextAndRestartsWhenItChanges) {
  const auto descriptor = parseGlyphDescriptor(
      R"({"characters": "AB", "frames": [{"x":0,"y":0,"width":10,"height":10},
          {"x":10,"y":0,"width":10,"height":10}]})",
      "test");
  ASSERT_TRUE(descriptor);
  const CharacterSet set("S", *descriptor, {});
  BitmapTextState text;
  text.setText(set, "AB");
  text.applyEffect(dissolve());
  EXPECT_FALSE(text.isEffectRunning()) << "waits for the next text";
  text.advance(5000.0);
  EXPECT_TRUE(text.look(0).visible);
  EXPECT_FLOAT_EQ(text.look(0).alpha, 1.0f);

  text.setText(set, "ABBA");  // the last line of a song
  EXPECT_TRUE(text.isEffectRunning());
  EXPECT_FALSE(text.advance(4500.0));
  EXPECT_NEAR(text.look(0).alpha, 0.25f, 1e-3);
  EXPECT_FALSE(text.advance(3119.0));  // ends at 1500 + 3 x 40 + 6000 = 7620
  EXPECT_TRUE(text.advance(1.0));
  EXPECT_FALSE(text.advance(1000.0)) << "reports its end once";
  for (int i = 0; i < 4; ++i) EXPECT_FALSE(text.look(i).visible) << "stays hidden";

  text.setText(set, "BA");  // restarted by the change
  EXPECT_TRUE(text.isEffectRunning());
  EXPECT_TRUE(text.look(1).visible);

  text.removeEffect();
  text.setText(set, "A");
  EXPECT_FALSE(text.isEffectRunning());
  EXPECT_TRUE(text.look(0).visible);
}

}  // namespace
}  // namespace engine::text
