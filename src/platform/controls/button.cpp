/*
 * Lets a click through to its actions only in the right state.
 */
#include "platform/controls/button.h"

namespace controls {

void Button::click() {
  if (interactable && isActiveAndEnabled()) onClick.invoke();
}

}  // namespace controls
