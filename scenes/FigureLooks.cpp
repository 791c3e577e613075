/*
 * Chooses a figure's mesh, worn parts and height from its kind and index, so the same pair gives
 * the same person while the data stays the same. The looks are read from JSON once per engine and
 * cached; a generator seeded from kind and index then makes the free choices. Part names become
 * bits of one mask through the mesh's skin.
 */
#include "scenes/FigureLooks.h"

#include <algorithm>
#include <array>
#include <map>
#include <string>
#include <vector>

#include "platform/AssetsDir.h"
#include "platform/Engine.h"
#include "platform/Json.h"
#include "platform/Log.h"
#include "platform/Random.h"
#include "platform/animation/FigureLibrary.h"

namespace wb {

namespace {

struct LookSpec {
  std::vector<std::string> parts;              // always worn
  std::vector<std::vector<std::string>> pick;  // one of each list; "" for none
};

struct KindLooks {
  std::array<float, 2> height{0, 0};  // 0: the caller's height
  std::vector<LookSpec> looks;
};

void from_json(const Json& j, LookSpec& l) {
  l.parts = j.value("parts", std::vector<std::string>{});
  l.pick = j.value("pick", std::vector<std::vector<std::string>>{});
}

// Throws on a height of the wrong shape; a missing one stays {0, 0}. Ends given tallest first are
// swapped, so [1.9, 1.5] becomes {1.5, 1.9}.
void from_json(const Json& j, KindLooks& k) {
  if (j.contains("height")) {
    const Json& h = j.at("height");
    if (!h.is_array() || h.size() != 2) throw std::runtime_error("\"height\" is not [lowest, tallest]");
    // People from a child's size to a tall man's; outside that the rig would not stand.
    float a = JsonText::Clamped<float>(h[0], "height", 1.2f, 2.3f, "looks");
    float b = JsonText::Clamped<float>(h[1], "height", 1.2f, 2.3f, "looks");
    k.height = {std::min(a, b), std::max(a, b)};
  }
  k.looks = j.value("looks", std::vector<LookSpec>{});
}

struct LooksCache {
  bool read = false;
  std::map<std::string, KindLooks, std::less<>> kinds;
};

const std::map<std::string, KindLooks, std::less<>>& Looks() {
  LooksCache& cache = Engine::Current().State<LooksCache>();
  if (!cache.read) {
    // Set before reading, so a missing or broken file is not tried again on each call.
    cache.read = true;
    JsonText::ReadFile(AssetsDir() / "models" / "looks.json", cache.kinds, "the characters' looks",
                       "one body for each kind", 1 << 20);
  }
  return cache.kinds;
}

std::uint32_t Seed(std::string_view kind, int index) {
  std::uint32_t h = 2166136261u;  // FNV-1a of the kind, then the index mixed in
  for (char c : kind) h = (h ^ static_cast<std::uint8_t>(c)) * 16777619u;
  return h ^ (static_cast<std::uint32_t>(index) * 0x9E3779B9u);
}

// Gives 0 for "" (the empty choice) and for an unknown name, so or-ing the result leaves the mask
// unchanged.
std::uint32_t Bit(const MeshSkin& skin, std::string_view kind, const std::string& part) {
  if (part.empty()) return 0;
  std::uint32_t bit = skin.PartBit(part);
  if (!bit)
    Log::Once("looks.part:" + std::string(kind) + ":" + part,
              "looks: " + std::string(kind) + " has no part '" + part + "'; left off");
  return bit;
}

}  // namespace

bool FigureLookFor(std::string_view kind, int index, FigureLook& out) {
  FigureLibrary& library = FigureLibrary::Get();
  MeshPtr mesh = library.available() ? library.Mesh(kind) : nullptr;
  if (!mesh || !mesh->skin) return false;
  out.mesh = mesh;
  const MeshSkin& skin = *mesh->skin;
  const auto& kinds = Looks();
  auto it = kinds.find(kind);
  if (it == kinds.end() || it->second.looks.empty()) {
    // A kind without looks gets every bit when its skin names no parts, otherwise only the first
    // bit.
    out.parts = skin.partNames.empty() ? ~0u : 1u;
    return true;
  }
  const KindLooks& k = it->second;
  RandomGenerator draw(Seed(kind, index));
  // Looks are dealt in turn: with 3 looks, index 7 takes look 1; a negative index takes look 0.
  const LookSpec& look = k.looks[static_cast<std::size_t>(std::max(index, 0)) % k.looks.size()];
  std::uint32_t parts = 0;
  for (const std::string& p : look.parts) parts |= Bit(skin, kind, p);
  // One draw per non-empty list, even when "" comes up, so adding a list shifts the later draws,
  // the height among them, and changes existing figures.
  for (const auto& choice : look.pick)
    if (!choice.empty()) parts |= Bit(skin, kind, choice[static_cast<std::size_t>(draw.Range(0, static_cast<int>(choice.size())))]);
  out.parts = parts;
  const float height = draw.Range(k.height[0], k.height[1]);
  if (k.height[1] > 0) out.height = height;
  return true;
}

}  // namespace wb
