#include "player/ShootHelper.h"

namespace wb {

Ref<ShootHelper> ShootHelper::instance;

}  // namespace wb
