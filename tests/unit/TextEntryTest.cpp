// Typing into a text field: the tapped field takes the keyboard, typing
// stops when it is hidden or another spot is tapped, and backspace removes a
// whole character.
#include <gtest/gtest.h>

#include "engine/Scene.h"
#include "engine/TextEntry.h"

namespace tb {
namespace {

class TextEntryTest : public ::testing::Test {
protected:
  void SetUp() override {
    panel = &scene.root().AddChild("Panel");
    panel->size = {600, 400};
    field = &panel->AddChild("Field");
    field->localPosition = {0, 100};
    field->size = {400, 80};
    field->input.emplace();
  }
  Scene scene{"Test"};
  SceneObject* panel = nullptr;
  SceneObject* field = nullptr;
  TextEntry entry;
};

TEST_F(TextEntryTest, TheTappedFieldTakesTheTypingUntilAnotherSpotIsTapped) {
  entry.Type(&scene, "x");  // nothing focused yet
  EXPECT_EQ(field->input->text, "");
  entry.Tap(&scene, {150, 120});
  entry.Type(&scene, "fetch");
  entry.Type(&scene, "it");
  EXPECT_EQ(field->input->text, "fetchit");
  entry.Tap(&scene, {0, -150});  // on the panel, off the field
  entry.Type(&scene, "!");
  EXPECT_EQ(field->input->text, "fetchit");
}

TEST_F(TextEntryTest, AHiddenFieldOrAnotherSceneTakesNothing) {
  entry.Tap(&scene, {0, 100});
  panel->SetShown(false);
  entry.Type(&scene, "a");
  EXPECT_EQ(field->input->text, "");
  panel->SetShown(true);
  Scene other{"Other"};
  entry.Type(&other, "a");
  EXPECT_EQ(field->input->text, "");
}

TEST_F(TextEntryTest, BackspaceRemovesAWholeCharacterAndTheTextHasALimit) {
  entry.Tap(&scene, {0, 100});
  entry.Type(&scene, "a한");
  entry.Backspace(&scene);
  EXPECT_EQ(field->input->text, "a");
  entry.Backspace(&scene);
  entry.Backspace(&scene);
  EXPECT_EQ(field->input->text, "");
  for (int i = 0; i < 100; ++i) entry.Type(&scene, "1");
  EXPECT_EQ(field->input->text.size(), TextEntry::kMaxBytes);
}

}  // namespace
}  // namespace tb
