/*
 * Opens each link by handing an address fixed in the build settings to the platform.
 */
#include "menu/go_to.h"

#include "build_settings.h"
#include "engine/engine.h"

namespace quartet {

void GoTo::Kestrova() { engine().platform().openUrl(build::kMakerUrl); }

void GoTo::Privacy() { engine().platform().openUrl(build::kPrivacyUrl); }

}  // namespace quartet
