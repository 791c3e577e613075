#pragma once
// The look of the world around the objects: sky gradient, soft ambient light
// and distance fog. One per render world; scenes set it when they are built.
#include "platform/Math.h"

namespace wb {

struct RenderSettings {
  // Sky: zenith, horizon and below-horizon colours, blended by view height.
  Color skyTop{0.36f, 0.62f, 0.93f, 1};
  Color skyHorizon{0.80f, 0.90f, 0.98f, 1};
  Color skyBottom{0.62f, 0.72f, 0.80f, 1};
  // Hemisphere ambient: what faces up and what faces down receive.
  Color ambientSky{0.50f, 0.55f, 0.64f, 1};
  Color ambientGround{0.34f, 0.31f, 0.28f, 1};
  bool fog = true;
  Color fogColor{0.80f, 0.90f, 0.98f, 1};  // the sky's horizon, so the far ground melts into it
  float fogStart = 40;   // metres from the camera where fog begins
  float fogEnd = 160;    // metres where it is complete
  float shadowDistance = 60;
  // Clouds on the sky: share of the sky covered (0: clear), their lit colour,
  // and how far the wind has carried them (in cloud-layer units).
  float cloudCover = 0;
  Color cloudColor{1, 1, 1, 1};
  Vector2 cloudOffset{0.0f};
  // The sky's stars show through where it is dark enough (night).
  float stars = 0;  // metres of the view covered by the sun's shadow
};

}  // namespace wb
