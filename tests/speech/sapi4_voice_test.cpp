// The voice engine's state: the voice list, the picked voice, the track bars
// and the control tags their changes apply.
#include "speech/sapi4_voice.h"

#include <gtest/gtest.h>

#include "tests/support/fake_engines.h"

namespace {

using speech::Attribute;
using testing_support::FakeVoiceEngine;

// The fake view counts voice-list refreshes and lets a test set whether the dialog is open. Only
// while it is open does Sapi4Voice speak a changed position or a picked voice.
class FakeView : public speech::Sapi4Voice::View {
 public:
  void VoiceListChanged() override { ++list_changes; }
  void TrackBarChanged(Attribute) override {}
  bool DialogActive() const override { return active; }
  bool active = false;
  int list_changes = 0;
};

class Sapi4VoiceTest : public ::testing::Test {
 protected:
  Sapi4VoiceTest() {
    voice.SetView(&view);
    voice.PrepareSapi4();
    speech.Flags().voice_allowed = true;
  }
  FakeVoiceEngine& Engine() { return *engine; }
  std::vector<std::string> Spoken() {
    std::vector<std::string> texts;
    for (const auto& s : engine->Spoken()) texts.push_back(s.text);
    return texts;
  }

  testing_support::FakeHost host;
  speech::SpeechDispatcher speech{host, nullptr, nullptr, nullptr};
  FakeVoiceEngine* engine = nullptr;
  std::vector<std::string> voices = {"Eliska", "Jakub", "Zuzana"};
  // The factory runs on each PrepareSapi4 and copies the current voices vector, so a test can
  // change voices and prepare again to get an engine with a new list. engine always points at the
  // latest engine made.
  speech::Sapi4Voice voice{speech, [this] {
                             auto made = std::make_unique<FakeVoiceEngine>(host, speech);
                             made->voices = voices;
                             engine = made.get();
                             return made;
                           }};
  FakeView view;
};

TEST_F(Sapi4VoiceTest, PrepareMakesTheEngineAndVoicesAvailable) {
  EXPECT_TRUE(speech.Flags().sapi4_available);
  EXPECT_EQ(speech.CurrentVoiceEngine(), engine);
  // This voice shares the fixture's dispatcher, so its failed preparation clears the
  // sapi4_available flag that the fixture's voice had set.
  speech::Sapi4Voice none(speech, [] { return std::unique_ptr<speech::VoiceEngine>(); });
  none.PrepareSapi4();
  EXPECT_FALSE(speech.Flags().sapi4_available);
  none.FillVoiceList();
  none.SelectVoiceEngine();  // no voice: nothing is selected and nothing fails
  EXPECT_FALSE(speech.Flags().engine_ready);
}

TEST_F(Sapi4VoiceTest, JakubIsPickedOrElseTheFirstVoiceAndEachVoiceIsListedOnce) {
  voice.FillVoiceList();
  voice.FillVoiceList();  // allowed a second time: listed anew, not twice
  EXPECT_EQ(voice.VoiceList(), voices);
  EXPECT_EQ(voice.SelectedName(), "Jakub");
  voice.SelectVoiceEngine();
  // 1 is Jakub's index in the list.
  EXPECT_EQ(Engine().selected_voice, 1);
  EXPECT_TRUE(speech.Flags().engine_ready);

  voices = {"Czech", "jakub", "English"};  // "Jakub" must match exactly
  voice.PrepareSapi4();
  voice.FillVoiceList();
  // With no exact "Jakub" in the list, the first voice is chosen.
  EXPECT_EQ(voice.SelectedName(), "Czech");
}

TEST_F(Sapi4VoiceTest, SelectingTakesTheRangesAndAppliesThePositions) {
  voice.FillVoiceList();
  voice.SelectVoiceEngine();
  const auto& speed = voice.Bar(Attribute::kSpeed);
  EXPECT_EQ(speed.minimum, 80);
  EXPECT_EQ(speed.maximum, 450);
  EXPECT_EQ(speed.position, 175);
  // The tick spacing is a tenth of the range, truncated: (450 - 80) / 10 = 37.
  EXPECT_EQ(speed.tick_spacing, 37);
  EXPECT_TRUE(speed.enabled);
  const auto& volume = voice.Bar(Attribute::kVolume);
  EXPECT_EQ(volume.maximum, 255);
  EXPECT_EQ(volume.position, 0x7F);
  // Selecting injects one tag per bar, in the order speed, pitch, volume. The volume position 0x7F
  // is sent as 0x7F * 256 = 32512.
  EXPECT_EQ(Engine().injected,
            (std::vector<std::string>{"\\Spd=175\\", "\\Pit=50\\", "\\Vol=32512\\"}));
  EXPECT_TRUE(Spoken().empty());  // the dialog is not active: nothing is said
}

TEST_F(Sapi4VoiceTest, AnUnsupportedAttributeKeepsItsRangeButIsEnabled) {
  voice.FillVoiceList();
  Engine().speed.reset();
  voice.SelectVoiceEngine();
  const auto& speed = voice.Bar(Attribute::kSpeed);
  // With no speed range from the engine, the bar falls back to 0 to 10 and stays enabled.
  EXPECT_EQ(speed.minimum, 0);
  EXPECT_EQ(speed.maximum, 10);
  EXPECT_TRUE(speed.enabled);
  voice.SetPosition(Attribute::kSpeed, 7);  // moving it still injects the tag
  EXPECT_EQ(Engine().injected.back(), "\\Spd=7\\");
}

TEST_F(Sapi4VoiceTest, AChangeResetsInjectsAndWhileTheDialogIsActiveSpeaks) {
  voice.FillVoiceList();
  voice.SelectVoiceEngine();
  view.active = true;
  // Each change resets the engine before injecting, so the reset count rises by exactly one.
  // Position 128 is sent as 128 * 256 = 32768 and, with the dialog open, is also spoken.
  const int resets = Engine().Resets();
  voice.SetPosition(Attribute::kVolume, 128);
  EXPECT_EQ(Engine().injected.back(), "\\Vol=32768\\");
  EXPECT_EQ(Engine().Resets(), resets + 1);
  EXPECT_EQ(Spoken().back(), "128");
  // The same position again: nothing happens; out of range: held at the edge.
  const auto injected = Engine().injected.size();
  voice.SetPosition(Attribute::kVolume, 128);
  EXPECT_EQ(Engine().injected.size(), injected);
  // 500 is beyond the pitch maximum of 99, so the position is held at 99.
  voice.SetPosition(Attribute::kPitch, 500);
  EXPECT_EQ(voice.Bar(Attribute::kPitch).position, 99);
}

TEST_F(Sapi4VoiceTest, PickingWhileTheDialogIsActiveSaysTheVoice) {
  voice.FillVoiceList();
  view.active = true;
  voice.SetSelectedIndex(2);
  // The pick speaks the name only while the dialog is open. It also sets which voice the next
  // SelectVoiceEngine uses, here index 0.
  voice.PickVoice();
  EXPECT_EQ(Spoken(), std::vector<std::string>{"Zuzana"});
  view.active = false;
  voice.SetSelectedIndex(0);
  voice.PickVoice();
  EXPECT_EQ(Spoken().size(), 1u);
  voice.SelectVoiceEngine();
  EXPECT_EQ(Engine().selected_voice, 0);
}

}  // namespace

// The voice engine's controls as the system voice's settings: the defaults
// are 0, the ends -100 and 100; controls without a voice's range give 0.
TEST(Sapi4VoiceForTheSystemVoice, ControlsAroundTheirDefaults) {
  // Builds its own voice with explicit ranges so the mapping below can be worked by hand.
  testing_support::FakeHost host;
  speech::SpeechDispatcher speech{host, nullptr, nullptr, nullptr};
  speech::Sapi4Voice voice(speech, [&] {
    auto engine = std::make_unique<testing_support::FakeVoiceEngine>(host, speech);
    engine->voices = {"Jakub"};
    engine->speed = speech::AttributeRange{80, 450, 175};
    engine->pitch = speech::AttributeRange{0, 99, 50};
    engine->volume = speech::AttributeRange{0, 0xFF00, 127 << 8};
    return engine;
  });
  EXPECT_EQ(voice.AsSystemVoiceSettings(), (speech::SystemVoiceSettings{0, 0, 0}));  // no voice yet
  voice.PrepareSapi4();
  voice.FillVoiceList();
  voice.SelectVoiceEngine();
  EXPECT_EQ(voice.AsSystemVoiceSettings(), (speech::SystemVoiceSettings{0, 0, 0}));
  // Each position is measured from its default toward the end on its side and scaled to 100. Speed
  // 312 gives (312 - 175) * 100 / (450 - 175) = 49.8, cut to 49, and pitch 25 gives (25 - 50) *
  // 100 / 50 = -50. The volume bar (default 127, end 255) at 191 gives 64 * 100 / 128 = 50.
  const struct {
    int speed, pitch, volume;
    speech::SystemVoiceSettings expected;
  } cases[] = {
      {450, 99, 255, {100, 100, 100}},
      {80, 0, 0, {-100, -100, -100}},
      {312, 25, 191, {49, -50, 50}},
  };
  for (const auto& c : cases) {
    voice.SetPosition(speech::Attribute::kSpeed, c.speed);
    voice.SetPosition(speech::Attribute::kPitch, c.pitch);
    voice.SetPosition(speech::Attribute::kVolume, c.volume);
    const speech::SystemVoiceSettings got = voice.AsSystemVoiceSettings();
    EXPECT_EQ(got, c.expected) << got.rate << " " << got.pitch << " " << got.volume;
  }
}
