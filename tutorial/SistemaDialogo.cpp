#include "tutorial/SistemaDialogo.h"

#include "common/ArcheryLinks.h"
#include "platform/Log.h"
#include "platform/Random.h"
#include "platform/audio/AudioSource.h"
#include "platform/ui/Text.h"

namespace wb {

Ref<SistemaDialogo> SistemaDialogo::instance;

namespace {

// Bytes of the UTF-8 character that starts at `at`: an accented Spanish
// letter is typed whole, never as half a character.
std::size_t CharBytes(const std::string& s, std::size_t at) {
  std::size_t end = at + 1;
  while (end < s.size() && (static_cast<unsigned char>(s[end]) & 0xC0) == 0x80) ++end;
  return end - at;
}

}  // namespace

void SistemaDialogo::Awake() { instance = this; }

void SistemaDialogo::OnDestroy() {
  if (instance.get() == this) instance = nullptr;
}

void SistemaDialogo::Start() {
  if (!source) source = GetComponent<AudioSource>();
  if (!text) text = GetComponent<ui::Text>();
}

void SistemaDialogo::Update() {
  if (canContinue && textQueue.empty()) TellEmpty();
  breakThis = textQueue.empty();
  if (breakThis) {
    realText.clear();  // a finished line never comes back on a later press
  } else if (realText != textQueue.front()) {
    realText = textQueue.front();
  }
  ShowPortrait();
  textEnd = actualText == realText || textQueue.empty();
  if (text) {
    if (text->text != actualText) text->text = actualText;
  } else {
    Log::Once("SistemaDialogo.text", "dialogue box without a text element: its lines are not shown");
  }
  TextAdvance();
}

void SistemaDialogo::ShowPortrait() {
  if (sprites.empty()) return;  // lines without portraits leave them as they were
  GameObject* speaker = sprites.front().get();
  for (const Ref<GameObject>& bardo : bardos) {
    if (!bardo) continue;
    const bool show = bardo.get() == speaker;
    if (bardo->activeSelf() != show) bardo->SetActive(show);
  }
}

void SistemaDialogo::TextAdvance() {
  if (!textQueue.empty() && realText.size() != actualText.size()) {
    d += 1;
    if (i == actualI) {
      // The typed part is always the start of the line; anything else was
      // left by a queue changed under it, and typing starts again.
      if (realText.compare(0, actualText.size(), actualText) != 0) actualText.clear();
      if (actualText.empty()) actualText.reserve(realText.size());
      const std::size_t at = actualText.size();
      if (at < realText.size()) actualText.append(realText, at, CharBytes(realText, at));
      if (ArcheryLinks::sound() && source && !clips.empty()) {
        source->clip = clips[static_cast<std::size_t>(Random::Range(0, static_cast<int>(clips.size())))];
        source->Play();
      }
      actualI += 1;
    }
    if (d >= 2) {
      d = 0;
      i += 1;
    }
  } else if (source && source->isPlaying()) {
    source->Stop();
  }
}

bool SistemaDialogo::PassLine() {
  // An empty box has nothing to complete or pass: presses after the last
  // line tell nobody to go on a second time.
  if (textQueue.empty()) return false;
  const std::string& line = textQueue.front();
  if (actualText != line) {
    actualText = line;  // shown whole at once
    return false;
  }
  textQueue.erase(textQueue.begin());
  if (!sprites.empty()) sprites.erase(sprites.begin());
  i = 0;
  actualI = 0;
  actualText.clear();
  return true;
}

void SistemaDialogo::NextText() {
  if (!PassLine()) return;
  textEnd = false;
  if (textQueue.empty()) TellEmpty();
}

void SistemaDialogo::NextTextLevel() {
  if (!PassLine() || !textQueue.empty()) return;
  if (winWindow) {
    if (openWinWindow) {
      openWinWindow(winWindow.get());
    } else {
      Log::Once("SistemaDialogo.win", "in-level dialogue without a level window stack: its win window stays shut");
    }
  }
  if (parent) parent->SetActive(false);
}

void SistemaDialogo::TellEmpty() {
  if (onQueueEmpty) onQueueEmpty();
}

}  // namespace wb
