#pragma once
// The pieces every screen of the game is built from: a canvas, texts that
// follow the language, pictures, buttons with controller focus, and a
// full-screen overlay.
// Positions are canvas units from the screen centre (1920 x 1080 reference).
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/Math.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "tutorial/LanguageTable.h"

namespace wb::screen {

ui::RectTransform* MakeCanvas(const std::string& name, int sortOrder = 0);
ui::Text* MakeText(Transform* parent, const std::string& name, const std::string& text, Vector2 pos, Vector2 size,
                   int fontSize, ui::TextAnchor alignment = ui::TextAnchor::MiddleCenter);
ui::Image* MakeImage(Transform* parent, const std::string& name, Vector2 pos, Vector2 size, Color color);
ui::Button* MakeButton(Transform* parent, const std::string& name, const std::string& label, Vector2 pos,
                       Vector2 size, std::function<void()> onClick);
// The button's label follows the profile's language: the line of `table`
// whose English is `english`.
void Translate(ui::Button* button, const LanguageTable& table, std::string_view english);
// So does this text.
void Translate(ui::Text* text, const LanguageTable& table, std::string_view english);
// A dark edge under a text, so white and gold read on a bright sky.
void DarkEdge(ui::Text* text);
// Faces rest a little darker so the focused one stands out from across the room.
void FocusTints(ui::Button& button);
// A button made to be driven by a controller too: bold label, focus tints,
// and a pulse while focused.
ui::Button* MakeFocusButton(Transform* parent, const std::string& name, const std::string& label, Vector2 pos,
                            Vector2 size, std::function<void()> onClick);
// Moving `dir` from a reaches b, and back the opposite way.
void Link(ui::Selectable* a, ui::MoveDirection dir, ui::Selectable* b);
// Up and down walk the list in order, and nowhere else.
void Column(const std::vector<ui::Button*>& column);
// Covers the whole canvas; pointers pass through it.
ui::Image* MakeOverlay(Transform* parent, const std::string& name, Color color);

}  // namespace wb::screen
