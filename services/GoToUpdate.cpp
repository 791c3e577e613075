/*
 * Opens the store page or web address in `url`, then closes the window even if nothing opened.
 */
#include "services/GoToUpdate.h"

#include "platform/services/Services.h"
#include "platform/services/WebAddress.h"

namespace wb {

void GoToUpdate::GoUpdate() {
  Services& services = Services::Get();
  if (IsPackageId(url))
    services.OpenStorePage(url);
  else
    services.OpenWebAddress(url);
  if (closeTop) closeTop();
}

void GoToUpdate::Cancel() {
  if (closeTop) closeTop();
}

}  // namespace wb
