#pragma once
// How the bots hold a stick: the input table rescales a stick's value past its
// dead zone to 0..1, so a bot that wants `effective` injects the raw value
// that reads back as exactly that.
namespace wb {

class InputSystem;

void InjectStickAxis(InputSystem& input, const char* name, float effective);

}  // namespace wb
