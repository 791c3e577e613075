// Writes a PNG as players with each common colour-vision deficiency see it:
//   wallbow-colour-vision IN.png OUT_PREFIX   ->  OUT_PREFIX-protanopia.png, ...
#include <cstdio>
#include <string>

#include "platform/render/ColourVision.h"
#include "platform/render/PngFile.h"

int main(int argc, char** argv) {
  using namespace wb;
  // Exit code 2 means wrong arguments; a file that cannot be read or written gives 1.
  if (argc != 3) {
    std::fprintf(stderr, "usage: %s IN.png OUT_PREFIX\n", argv[0]);
    return 2;
  }
  Image in;
  if (!PngFile::Load(argv[1], in)) {
    std::fprintf(stderr, "cannot read %s\n", argv[1]);
    return 1;
  }
  for (colourvision::Sight s : colourvision::kSights) {
    if (s == colourvision::Sight::Normal) continue;
    // Simulate changes the image it is given, so each deficiency starts from a fresh copy; reusing
    // one would stack the effects.
    Image out = in;
    colourvision::Simulate(out, s);
    const std::string file = std::string(argv[2]) + "-" + colourvision::NameOf(s) + ".png";
    // The first failed save ends the run; images written before it stay on disk.
    if (!PngFile::Save(out, file)) {
      std::fprintf(stderr, "cannot write %s\n", file.c_str());
      return 1;
    }
    std::printf("%s\n", file.c_str());
  }
  return 0;
}
