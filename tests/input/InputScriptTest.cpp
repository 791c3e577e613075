// Parsing and replay of --input-script files.
#include <fstream>
#include <string>

#include <gtest/gtest.h>

#include "platform/input/Input.h"
#include "platform/input/InputScript.h"
#include "platform/input/InputSystem.h"
#include "tests/support/TestWorld.h"

namespace wb {
namespace {

// Feeds script text through the parser, checks the events and errors that come out, then replays a
// script against the running input system. Parsing goes line by line: a bad line becomes an error
// with its number and the lines after it are still read, while a file over the size limit gives no
// events at all. In replay one Step plays one script frame, so the assertions after the first Step
// see the events of frame 0.
TEST(InputScriptParse, GoodLinesBecomeEventsAndBadOnesAreReportedByLine) {
  InputScript s = InputScript::Parse(
      "# a comment\n"
      "0 key down Escape\n"
      "\n"
      "1 button down joystick 1 button 0   # trailing comment\n"
      "2 axis Mouse X -0.25\n"
      "3 touch down 0 960 540\n"
      "3 touch up 0\n"
      "4 mouse down 0 10 20\n"
      "5 jump around\n"
      "6 touch down 0 960\n"
      "2 key up Escape\n"
      "7 key down NoSuchKey\n"
      "8 controller add 1 Xbox Controller\n");
  ASSERT_EQ(s.events().size(), 7u);
  const auto& e = s.events();
  EXPECT_EQ(e[0].kind, InputScriptEvent::Key);
  EXPECT_EQ(e[0].name, "Escape");
  EXPECT_TRUE(e[0].down);
  EXPECT_EQ(e[1].name, "joystick 1 button 0");
  EXPECT_EQ(e[2].name, "Mouse X");
  EXPECT_FLOAT_EQ(e[2].value, -0.25f);
  EXPECT_EQ(e[3].kind, InputScriptEvent::TouchDown);
  EXPECT_FLOAT_EQ(e[3].x, 960);
  EXPECT_EQ(e[4].kind, InputScriptEvent::TouchUp);
  EXPECT_EQ(e[6].name, "Xbox Controller");
  ASSERT_EQ(s.errors().size(), 4u);
  // Comment and blank lines count too, so these numbers match what an editor shows for the file.
  EXPECT_EQ(s.errors()[0].line, 9);
  EXPECT_EQ(s.errors()[1].line, 10);
  EXPECT_EQ(s.errors()[2].line, 11);  // out of frame order
  EXPECT_EQ(s.errors()[3].line, 12);
}

class InputScriptReplay : public test::EngineTest {};

TEST_F(InputScriptReplay, EventsArriveOnTheirFrames) {
  InputSystem& in = InputSystem::Get();
  in.PlayScript(InputScript::Parse(
      "0 touch down 0 960 540\n"
      "1 touch move 0 980 540\n"
      "2 touch up 0\n"
      "2 key down Escape\n"
      "3 controller add 5 Pad\n"
      "4 controller button 5 3 down\n"));
  Step();
  ASSERT_EQ(Input::touchCount(), 1);
  EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Began);
  Step();
  // The delta is taken from the touch's place on the frame before: 980 - 960 = 20.
  EXPECT_EQ(Input::GetTouch(0).deltaPosition, Vector2(20, 0));
  EXPECT_FALSE(Input::GetKeyDown(KeyCode::Escape));
  Step();
  EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Ended);
  EXPECT_EQ(Input::GetTouch(0).position, Vector2(980, 540));  // an up without a place stays put
  EXPECT_TRUE(Input::GetKeyDown(KeyCode::Escape));
  Step();
  EXPECT_EQ(Input::GetJoystickNames(), std::vector<std::string>{"Pad"});
  Step();
  // The script's 5 is the id the controller was added under; key names use the player number,
  // which is 1 for the only controller connected.
  EXPECT_TRUE(Input::GetKeyDown("joystick 1 button 3"));
}

TEST(InputScriptLoad, AMissingFileIsOneError) {
  test::TempDir dir;
  InputScript s = InputScript::Load(dir.path() / "none.txt");
  EXPECT_TRUE(s.events().empty());
  ASSERT_EQ(s.errors().size(), 1u);
}

TEST(InputScriptLoad, AFileOverTheLimitIsRefusedWhole) {
  test::TempDir dir;
  std::filesystem::path file = dir.path() / "big.txt";
  {
    // The inner block closes the stream, so all bytes are in the file before Load opens it.
    std::ofstream out(file, std::ios::binary);
    std::string line = "0 mouse move 1 1\n";
    // Runs until the total has passed the limit, so the file ends at most one 17-byte line over
    // it. The line is valid by itself, which leaves size as the only ground for refusal.
    for (std::size_t n = 0; n <= InputScript::kMaxFileBytes; n += line.size()) out << line;
  }
  InputScript s = InputScript::Load(file);
  EXPECT_TRUE(s.refused());
  EXPECT_TRUE(s.events().empty());
  ASSERT_EQ(s.errors().size(), 1u);
  EXPECT_NE(s.errors().front().text.find("larger than 16 MiB"), std::string::npos);
}

TEST(InputScriptParse, LongLinesAndOddNumbersAreSkippedAndTheErrorsStayFew) {
  std::string text = "0 key down " + std::string(InputScript::kMaxLineBytes, 'A') + "\n" +
                     "1 mouse move inf 3\n"
                     "2 touch down 0 nan 3\n"
                     "3 key down Escape\n";
  InputScript s = InputScript::Parse(text);
  // Only the Escape line is left: the first is too long, and inf and nan are not taken as
  // coordinates.
  ASSERT_EQ(s.events().size(), 1u);
  EXPECT_EQ(s.events().front().frame, 3);
  ASSERT_EQ(s.errors().size(), 3u);
  EXPECT_EQ(s.errors()[0].line, 1);
  EXPECT_NE(s.errors()[0].text.find("longer than 1024 bytes"), std::string::npos);
  EXPECT_FALSE(s.refused());

  std::string garbage;
  for (int i = 0; i < 100000; ++i) garbage += "x\n";
  InputScript g = InputScript::Parse(garbage);
  // The list is capped so that a garbage file cannot flood the log: 20 errors are kept and one
  // closing entry counts the rest, 100000 - 20 = 99980.
  ASSERT_EQ(g.errors().size(), InputScript::kMaxErrors + 1);
  EXPECT_EQ(g.errors().back().text, "and 99980 more lines that cannot be read");
}

}  // namespace
}  // namespace wb
