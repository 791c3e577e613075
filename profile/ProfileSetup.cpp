#include "profile/ProfileSetup.h"

#include "platform/Engine.h"
#include "platform/ui/ImagePainter.h"
#include "profile/GameData.h"
#include "profile/Game_Manager.h"
#include "profile/LeadScreenHolder.h"

namespace wb {

namespace {

// A small landscape for the selector and the load screen: sky, hills, the
// wall; minigames get a warmer sky. Varies with the index so pages differ.
ImagePtr PaintThumbnail(int index, bool minigame) {
  constexpr int W = 256, H = 144;
  ImagePtr img = ui::ImagePainter::Create(W, H);
  float shade = static_cast<float>(index % 6) / 6.0f;
  Color skyTop = minigame ? Color{0.95f, 0.55f, 0.25f, 1} : Color{0.25f, 0.45f + 0.2f * shade, 0.85f, 1};
  ui::ImagePainter::LinearGradient(*img, skyTop, {0.9f, 0.9f, 0.8f, 1});
  // The sun has five places and the normal sky six shades, so two normal levels look alike only
  // when their indices are a multiple of 30 apart.
  ui::ImagePainter::FillCircle(*img, 40 + 30.0f * (index % 5), 35, 18, {1.0f, 0.9f, 0.45f, 1});  // the sun
  ui::ImagePainter::FillRect(*img, 0, 100, W, 44, {0.3f, 0.55f, 0.25f, 1});
  ui::ImagePainter::FillRect(*img, 150, 60, 90, 60, {0.55f, 0.52f, 0.48f, 1});
  // Four battlements, 25 pixels apart: the last ends at 150 + 75 + 15 = 240, flush with the wall's
  // right edge.
  for (int i = 0; i < 4; ++i) ui::ImagePainter::FillRect(*img, 150 + 25.0f * i, 50, 15, 12, {0.55f, 0.52f, 0.48f, 1});
  img->name = "thumbnail_" + std::to_string(index);
  img->Touch();
  return img;
}

// The tutorial's page, which no level lends a picture: the same landscape
// with a practice target standing before the wall.
ImagePtr PaintPracticeThumbnail() {
  ImagePtr img = PaintThumbnail(0, false);
  const Color rings[] = {{0.97f, 0.95f, 0.85f, 1}, {0.85f, 0.15f, 0.1f, 1}, {0.97f, 0.95f, 0.85f, 1}, {1, 0.82f, 0.2f, 1}};
  for (int i = 0; i < 4; ++i) ui::ImagePainter::FillCircle(*img, 90, 88, 30.0f - 7.5f * static_cast<float>(i), rings[i]);
  ui::ImagePainter::FillRect(*img, 87, 118, 6, 20, {0.45f, 0.3f, 0.18f, 1});
  img->name = "thumbnail_practice";
  img->Touch();
  return img;
}

}  // namespace

void EnsureProfileObjects() {
  if (Game_Manager::instance && LeadScreenHolder::instance) return;
  GameData data = GameData::Load();
  for (std::size_t i = 0; i < data.levels.size(); ++i) {
    Levelclass& l = data.levels[i];
    l.menuImage = LazyPicture([index = static_cast<int>(i), minigame = l.isMinigame] { return PaintThumbnail(index, minigame); });
    l.rewardImage = l.menuImage;
    for (LoadScreenData& page : data.loadScreens)
      if (page.sceneName == l.LevelName) page.image = l.menuImage;
  }
  for (LoadScreenData& page : data.loadScreens)
    if (!page.image) page.image = LazyPicture(PaintPracticeThumbnail);

  Engine& engine = Engine::Current();
  engine.BeginBuild();  // Awake sees the configured tables
  if (!Game_Manager::instance) {
    auto* profile = GameObject::Create("GameManager")->AddComponent<Game_Manager>();
    profile->levels = std::move(data.levels);
    profile->powerUps = std::move(data.powerUps);
  }
  if (!LeadScreenHolder::instance) {
    auto* holder = GameObject::Create("LoadScreenHolder")->AddComponent<LeadScreenHolder>();
    holder->loadScreens = std::move(data.loadScreens);
  }
  engine.EndBuild();
}

}  // namespace wb
