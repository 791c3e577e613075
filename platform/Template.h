#pragma once
// A template object: a named factory that builds a fresh object tree with its
// fields configured. Components keep Templates in fields the way a scene keeps
// references to stored objects.
#include <functional>
#include <string>

namespace wb {

class GameObject;

struct Template {
  std::string name;
  // Builds the tree (active, under no parent) and returns its root.
  std::function<GameObject*()> build;
  explicit operator bool() const { return static_cast<bool>(build); }
};

}  // namespace wb
