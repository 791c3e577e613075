/*
 * Opens the promoted target on a click; analytics hears the button's object name only if the
 * opening succeeded.
 */
#include "services/MoreGameButton.h"

#include "platform/services/Services.h"
#include "services/AnalyticsEvents.h"

namespace wb {

void MoreGameButton::OnClick() {
  Services& services = Services::Get();
  bool opened = onlyCom ? services.OpenStorePage(com) : services.OpenWebAddress(URL);
  if (opened && AnalyticsEvents::instance) AnalyticsEvents::instance->ShowCrosspromo(name());
}

}  // namespace wb
