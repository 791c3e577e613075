#pragma once

namespace wb {

// Every body of the figures' file playing every clip, one row a body and one
// column a clip, on stepped rows facing the camera: where a developer looks
// after changing tools/gen-figures.py (`wallbow --scene Figures`).
void BuildFiguresScene();

}  // namespace wb
