/*
 * Paints the round portraits shown beside story lines, using plain shapes on a 256 pixel square,
 * and maps speaker names to them. Each figure is built back to front: backdrop, body, face,
 * headgear, then the frame, so changing the order of calls changes what covers what. Paint picks
 * the figure and trims it to a circle. PortraitPicture does this once per speaker and keeps the
 * result.
 */
#include "scenes/Portraits.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <string>

#include "platform/Log.h"
#include "platform/ui/ImagePainter.h"

namespace wb {

namespace {

using ui::ImagePainter;
// Shape positions below are written as pixels for this size, with y growing downwards; only those
// using kMid would follow a change.
constexpr int kSize = 256;
constexpr float kMid = kSize * 0.5f;
constexpr Color kSkin{0.96f, 0.8f, 0.66f, 1};
constexpr Color kInk{0.16f, 0.1f, 0.08f, 1};
constexpr Color kGold{1, 0.82f, 0.22f, 1};
constexpr Color kFrame{0.85f, 0.68f, 0.25f, 1};
constexpr Color kCheek{0.95f, 0.45f, 0.45f, 0.35f};

// The colours that differ between figures; skin, ink, gold and frame are shared. The narrator has
// no body and leaves the last two empty.
struct Look {
  Color backInner, backOuter;  // the backdrop inside the frame
  Color clothes;
  Color hair;
};

void Backdrop(Image& img, const Look& l) {
  ImagePainter::FillCircle(img, kMid, kMid, 124, l.backOuter);
  // The glow's centre is 20 pixels above the middle, so the light seems to fall from above. It
  // reaches past the disc at the top, where CutRound trims it.
  ImagePainter::RadialGradient(img, kMid, kMid - 20, 110, l.backInner, l.backOuter);
}

// Called last by each figure, so the ring covers whatever crosses the edge.
void Frame(Image& img) { ImagePainter::StrokeCircle(img, kMid, kMid, 121, 7, kFrame); }

void Shoulders(Image& img, const Color& clothes) {
  // Kept inside the round frame: the body is cut by it as a bust would be.
  ImagePainter::FillRoundedRect(img, 56, 182, 144, 110, 56, clothes);
  // The neck, in a darker skin tone so that the face drawn over it stands out.
  ImagePainter::FillRect(img, 114, 150, 28, 40, {kSkin.r * 0.9f, kSkin.g * 0.85f, kSkin.b * 0.8f, 1});
}

// The hair shows as a cap above the face: a disc drawn first, the face over it lower down.
void Face(Image& img, const Color& hair) {
  ImagePainter::FillCircle(img, kMid, 104, 56, hair);
  ImagePainter::FillCircle(img, kMid, 118, 50, kSkin);
  // This disc also covers the face down to y 142; the next skin disc, starting at y 80, takes that
  // back. On the midline hair is left from y 48 to 80.
  ImagePainter::FillCircle(img, kMid, 98, 44, hair);  // the fringe
  ImagePainter::FillCircle(img, kMid, 124, 44, kSkin);
  ImagePainter::FillCircle(img, 76, 124, 9, kSkin);  // ears
  ImagePainter::FillCircle(img, 180, 124, 9, kSkin);
}

// Eyes stand 18 pixels either side of the middle. Both highlights are shifted the same way, up and
// right, so the light seems to come from one side.
void Eyes(Image& img) {
  for (float x : {110.0f, 146.0f}) {
    ImagePainter::FillCircle(img, x, 118, 6.5f, kInk);
    ImagePainter::FillCircle(img, x + 2, 116, 2, {1, 1, 1, 0.9f});
  }
  ImagePainter::FillCircle(img, 96, 136, 10, kCheek);
  ImagePainter::FillCircle(img, 160, 136, 10, kCheek);
}

// Draws a red disc, then hides most of it with a higher one. On the midline red spans y 121 to 151
// and the cover ends at 146, which leaves a crescent 5 pixels high. `under` has to match the
// colour already there, or the cover shows as a patch.
void Smile(Image& img, const Color& under) {
  ImagePainter::FillCircle(img, kMid, 136, 15, {0.6f, 0.2f, 0.2f, 1});
  ImagePainter::FillCircle(img, kMid, 129, 17, under);
}

// `y` is the lower edge of the band and the points rise from it. For the princess, y 66 and
// half-width 34 give outer points at y 36, the middle one at 30 and the dips at 52.5.
void Crown(Image& img, float y, float halfWidth) {
  const float l = kMid - halfWidth, r = kMid + halfWidth, h = 30;
  std::vector<Vector2> points{{l, y}, {l, y - h}, {l + halfWidth * 0.5f, y - h * 0.45f}, {kMid, y - h * 1.2f},
                              {r - halfWidth * 0.5f, y - h * 0.45f}, {r, y - h}, {r, y}};
  ImagePainter::FillPolygon(img, points, kGold);
  ImagePainter::FillCircle(img, kMid, y - 10, 5, {0.85f, 0.1f, 0.2f, 1});
  ImagePainter::FillCircle(img, l + 12, y - 8, 4, {0.2f, 0.45f, 0.95f, 1});
  ImagePainter::FillCircle(img, r - 12, y - 8, 4, {0.2f, 0.8f, 0.4f, 1});
}

void Bard(Image& img) {
  const Look l{{0.55f, 0.8f, 0.95f, 1}, {0.2f, 0.38f, 0.6f, 1}, {0.2f, 0.55f, 0.3f, 1}, {0.45f, 0.28f, 0.14f, 1}};
  Backdrop(img, l);
  Shoulders(img, l.clothes);
  // Painted after the shoulders and before the face, so the chin overlaps it.
  ImagePainter::FillPolygon(img, {{100, 186}, {128, 214}, {156, 186}}, {0.95f, 0.85f, 0.4f, 1});  // the collar
  Face(img, l.hair);
  Eyes(img);
  Smile(img, kSkin);
  // A wide green hat tipped to one side, a red feather in its band.
  ImagePainter::FillPolygon(img, {{62, 86}, {196, 70}, {200, 80}, {66, 98}}, {0.15f, 0.42f, 0.22f, 1});
  ImagePainter::FillPolygon(img, {{88, 88}, {112, 38}, {150, 36}, {176, 76}}, {0.2f, 0.5f, 0.28f, 1});
  ImagePainter::FillPolygon(img, {{150, 72}, {196, 18}, {206, 24}, {160, 76}}, {0.9f, 0.2f, 0.15f, 1});
  Frame(img);
}

void Princess(Image& img) {
  const Look l{{1, 0.85f, 0.92f, 1}, {0.62f, 0.3f, 0.5f, 1}, {0.95f, 0.5f, 0.75f, 1}, {0.98f, 0.8f, 0.3f, 1}};
  Backdrop(img, l);
  // Has to come before the shoulders and face, or it would hide them.
  ImagePainter::FillRoundedRect(img, 70, 90, 116, 120, 40, l.hair);  // long hair behind the shoulders
  Shoulders(img, l.clothes);
  Face(img, l.hair);
  Eyes(img);
  for (float x : {104.0f, 152.0f}) ImagePainter::FillRect(img, x - 1, 108, 8, 2.5f, kInk);  // lashes
  Smile(img, kSkin);
  Crown(img, 66, 34);
  ImagePainter::FillCircle(img, kMid, 196, 7, kGold);  // a pendant
  Frame(img);
}

void King(Image& img) {
  const Look l{{0.95f, 0.85f, 0.6f, 1}, {0.45f, 0.15f, 0.15f, 1}, {0.7f, 0.12f, 0.15f, 1}, {0.82f, 0.82f, 0.85f, 1}};
  Backdrop(img, l);
  Shoulders(img, l.clothes);
  ImagePainter::FillRoundedRect(img, 70, 182, 116, 22, 11, {0.97f, 0.97f, 0.95f, 1});  // the ermine collar
  for (float x : {88.0f, 112.0f, 136.0f, 160.0f}) ImagePainter::FillCircle(img, x, 193, 3, kInk);
  Face(img, l.hair);
  Eyes(img);
  // A white beard round the chin, the mouth in it.
  ImagePainter::FillPolygon(img, {{80, 128}, {96, 150}, {160, 150}, {176, 128}, {170, 168}, {128, 196}, {86, 168}}, l.hair);
  ImagePainter::FillPolygon(img, {{100, 146}, {128, 138}, {156, 146}, {150, 154}, {128, 148}, {106, 154}}, {0.7f, 0.7f, 0.74f, 1});
  ImagePainter::FillRoundedRect(img, 118, 154, 20, 8, 4, {0.6f, 0.2f, 0.2f, 1});
  Crown(img, 70, 44);
  Frame(img);
}

void Maid(Image& img) {
  const Look l{{0.95f, 0.9f, 0.8f, 1}, {0.5f, 0.38f, 0.3f, 1}, {0.25f, 0.25f, 0.4f, 1}, {0.5f, 0.3f, 0.16f, 1}};
  Backdrop(img, l);
  Shoulders(img, l.clothes);
  ImagePainter::FillPolygon(img, {{96, 184}, {128, 208}, {160, 184}, {150, 180}, {128, 196}, {106, 180}}, {1, 1, 1, 1});
  Face(img, l.hair);
  // The bun rises to y 38; its lower part disappears under the cap painted later from y 64.
  ImagePainter::FillCircle(img, 128, 58, 20, l.hair);  // the bun
  Eyes(img);
  Smile(img, kSkin);
  // A white cap with a frilled edge over the fringe.
  ImagePainter::FillRoundedRect(img, 84, 64, 88, 24, 12, {0.98f, 0.98f, 0.98f, 1});
  // Six frills from x 88 to 168. Steps of 16 are exact in float, so the last one is not lost to
  // rounding.
  for (float x = 88; x <= 168; x += 16) ImagePainter::FillCircle(img, x, 88, 6, {0.98f, 0.98f, 0.98f, 1});
  Frame(img);
}

// The story's own voice: an open book with a quill.
void Narrator(Image& img) {
  const Look l{{0.85f, 0.75f, 0.95f, 1}, {0.3f, 0.2f, 0.45f, 1}, {}, {}};
  Backdrop(img, l);
  const Color cover{0.45f, 0.2f, 0.15f, 1}, page{0.98f, 0.95f, 0.85f, 1}, line{0.55f, 0.5f, 0.45f, 1};
  ImagePainter::FillPolygon(img, {{44, 92}, {128, 108}, {212, 92}, {212, 190}, {128, 206}, {44, 190}}, cover);
  ImagePainter::FillPolygon(img, {{54, 84}, {124, 98}, {124, 192}, {54, 178}}, page);
  ImagePainter::FillPolygon(img, {{132, 98}, {202, 84}, {202, 178}, {132, 192}}, page);
  for (int i = 0; i < 5; ++i) {
    const float y = 108 + 16.0f * static_cast<float>(i);
    // The text lines drop 10 over 50 pixels, the same slope as the page edge, which drops 14 over
    // 70. The right page mirrors this.
    ImagePainter::FillPolygon(img, {{64, y}, {114, y + 10}, {114, y + 13}, {64, y + 3}}, line);
    ImagePainter::FillPolygon(img, {{142, y + 10}, {192, y}, {192, y + 3}, {142, y + 13}}, line);
  }
  ImagePainter::FillPolygon(img, {{150, 150}, {206, 40}, {220, 48}, {158, 154}}, {0.95f, 0.95f, 1, 1});
  // The nib starts at the same point as the quill, {150, 150}, so the two join without a gap.
  ImagePainter::FillPolygon(img, {{150, 150}, {154, 160}, {158, 154}}, kInk);
  ImagePainter::FillStar(img, 70, 62, 14, 6, 5, kGold);
  Frame(img);
}

// Everything outside the frame goes, with a soft edge: a bust cut by its medallion.
void CutRound(Image& img, float radius) {
  for (int y = 0; y < img.height; ++y)
    for (int x = 0; x < img.width; ++x) {
      const float dx = static_cast<float>(x) + 0.5f - kMid, dy = static_cast<float>(y) + 0.5f - kMid;
      // Measured from pixel centres, this gives full alpha up to half a pixel inside the radius
      // and none from half a pixel outside. With radius 125, a pixel 124.8 from the middle keeps
      // 0.7, so alpha 255 becomes 178.
      const float keep = std::clamp(radius - std::sqrt(dx * dx + dy * dy) + 0.5f, 0.0f, 1.0f);
      std::uint8_t* p = img.pixel(x, y);
      p[3] = static_cast<std::uint8_t>(static_cast<float>(p[3]) * keep);
    }
}

ImagePtr Paint(Speaker s) {
  ImagePtr img = ImagePainter::Create(kSize, kSize);
  switch (s) {
    case Speaker::Bard: Bard(*img); break;
    case Speaker::Princess: Princess(*img); break;
    case Speaker::King: King(*img); break;
    case Speaker::Maid: Maid(*img); break;
    case Speaker::Narrator: Narrator(*img); break;
  }
  // Trimming comes after the whole figure, because the shoulders run to y 292 and would otherwise
  // fill the corners below the frame.
  CutRound(*img, 125);
  img->Touch();
  return img;
}

}  // namespace

// Matches names exactly, including case. "Ruler" is the one name whose face depends on the
// player's choice, and an unknown name falls back to the bard so the line still has a speaker.
Speaker SpeakerNamed(std::string_view name, bool princessChosen) {
  if (name == "Ruler") return princessChosen ? Speaker::Princess : Speaker::King;
  if (name == "Maid") return Speaker::Maid;
  if (name == "Narrator") return Speaker::Narrator;
  // The name is part of the key, so one unknown speaker does not silence the warning about
  // another.
  if (name != "Bard") Log::Once("Portraits." + std::string(name), "unknown speaker '" + std::string(name) + "': the bard speaks the line");
  return Speaker::Bard;
}

const char* SpeakerLabel(Speaker s) {
  switch (s) {
    case Speaker::Bard: return "Bard";
    case Speaker::Princess: return "Princess";
    case Speaker::King: return "King";
    case Speaker::Maid: return "Maid";
    case Speaker::Narrator: return "Story";
  }
  // Reached only by a value outside the enum; it agrees with SpeakerNamed's fallback.
  return "Bard";
}

const ImagePtr& PortraitPicture(Speaker s) {
  // Indexed by the enum's value, so a sixth speaker needs a larger array as well as a case in
  // Paint and SpeakerLabel. Being static, it keeps the returned reference valid after the call.
  static std::array<ImagePtr, 5> painted;
  ImagePtr& p = painted[static_cast<std::size_t>(s)];
  if (!p) p = Paint(s);
  return p;
}

}  // namespace wb
