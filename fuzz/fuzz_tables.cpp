// The game's tables as outside data. The first byte chooses the reader, the
// rest is the file: levels.json, powerups.json, loadscreens.json, input.json
// or a language table. Any file reads without a crash, and what a reader
// keeps stays inside the ranges it promises.
#include <string>
#include <string_view>
#include <vector>

#include "fuzz/FuzzFiles.h"
#include "platform/input/InputConfig.h"
#include "profile/GameData.h"
#include "tutorial/LenguageManager.h"

using namespace wb;

namespace {

void Input(std::string_view text) {
  InputConfig c;
  // Text that the parser refuses ends the test here, as the limits hold only for a configuration
  // it accepted.
  if (!InputConfig::Parse(text, c, nullptr)) return;
  FUZZ_CHECK(c.axes.size() <= InputConfig::kMaxEntries && c.buttons.size() <= InputConfig::kMaxEntries);
  for (const AxisConfig& a : c.axes) {
    // An axis index may be -1 or a real index below kControllerAxes; the mouse axis likewise takes
    // -1 or 0 to 2.
    FUZZ_CHECK(a.joystickAxis >= -1 && a.joystickAxis < kControllerAxes);
    FUZZ_CHECK(a.mouseAxis >= -1 && a.mouseAxis <= 2);
    FUZZ_CHECK(a.sensitivity >= 0 && a.sensitivity <= 100);
    FUZZ_CHECK(a.gravity >= 0 && a.gravity <= 100);
    FUZZ_CHECK(a.dead >= 0 && a.dead <= 0.95f);
    FUZZ_CHECK(a.positive.size() <= InputConfig::kMaxKeys && a.negative.size() <= InputConfig::kMaxKeys);
  }
  // Unlike the axis entries above, these named maps must hold real indices, so -1 fails.
  for (const auto& [name, n] : c.controllerButtons) FUZZ_CHECK(n >= 0 && n < kJoystickButtons);
  for (const auto& [name, n] : c.controllerAxes) FUZZ_CHECK(n >= 0 && n < kControllerAxes);
  FUZZ_CHECK(c.triggerButtonThreshold >= 0.05f && c.triggerButtonThreshold <= 0.95f);
}

void PowerUps(const std::vector<PowerUps_Manager>& table) {
  // The lower bound holds for broken input too: the loader returns just a table, so even an
  // unreadable file must yield at least kPowerUps entries.
  FUZZ_CHECK(table.size() >= GameData::kPowerUps && table.size() <= GameData::kMaxPowerUps);
  for (const PowerUps_Manager& p : table)
    FUZZ_CHECK(p.price >= 0 && p.price <= GameData::kMaxPrice && p.timeLife >= 0 && p.timeLife <= GameData::kMaxTimeLife);
}

void Language(std::string_view text) {
  std::vector<std::string> lines, english, spanish;
  LenguageManager::ReadTable(std::string(text), lines, english, spanish);
  // The two languages must stay the same length, so that one index finds the same entry in both.
  // There may be more raw lines than entries, but not fewer.
  FUZZ_CHECK(english.size() == spanish.size() && english.size() <= lines.size());
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  fuzz::QuietLog();
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  // An empty input has no byte to choose a reader, and size - 1 would wrap round to a huge length.
  if (size == 0) return 0;
  const std::uint8_t* body = data + 1;
  const std::size_t n = size - 1;
  // The remainder maps every byte value to one of the five readers: 7 gives 2, the load screens.
  switch (data[0] % 5) {
    case 0: {
      const std::size_t levels = GameData::LoadLevels(fuzz::AsFile("levels.json", body, n)).size();
      // At least one level must come back whatever the file holds, whereas the load screens below
      // may be an empty list.
      FUZZ_CHECK(levels >= 1 && levels <= GameData::kMaxLevels);
      break;
    }
    case 1: PowerUps(GameData::LoadPowerUps(fuzz::AsFile("powerups.json", body, n))); break;
    case 2: FUZZ_CHECK(GameData::LoadLoadScreens(fuzz::AsFile("loadscreens.json", body, n)).size() <= GameData::kMaxLoadScreens); break;
    // This reader and the language one take the bytes straight from memory, so no scratch file is
    // written for them.
    case 3: Input(std::string_view(reinterpret_cast<const char*>(body), n)); break;
    case 4: Language(std::string_view(reinterpret_cast<const char*>(body), n)); break;
  }
  return 0;
}
