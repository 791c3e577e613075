#pragma once
// The shop screen, built into a window of the main menu or of a level: the
// gold counter and the exit on top, the scrolled row of the six power-up
// items, and the gold-video control below.
#include <functional>
#include <string>

#include "platform/Math.h"
#include "platform/Transform.h"

namespace wb {

class GameObject;
class ShopManager;
namespace ui {
class Button;
class Text;
}

struct LanguageTable;

struct ShopScreenOptions {
  const LanguageTable* texts = nullptr;  // the scene's table; null: shop.txt
  std::string exitName = "ShopExit";
  std::string exitLabel = "BACK";  // English, a line of `texts`
  std::function<void()> onExit;
  Vector2 size{1500, 880};         // of the window the screen fills
};

struct ShopScreen {
  ShopManager* manager = nullptr;
  ui::Button* exit = nullptr;
  ui::Button* firstItem = nullptr;
  ui::Button* reward = nullptr;
};

ShopScreen BuildShopScreen(Transform* window, const ShopScreenOptions& options);

// A purse: a coin and the gold as a number that rings as it moves (the
// newest purse is the one a gold video's shine bursts over). The caller
// keeps the number up to date.
ui::Text* BuildPurse(Transform* parent, Vector2 at);

}  // namespace wb
