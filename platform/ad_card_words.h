#pragma once

#include "engine/local_ad_service.h"

namespace quartet {

// The game's own words on the local advertising cards that stand in for an
// ad network: the settings given, with Quartet's title and lines.
inline engine::LocalAdSettings withCardWords(engine::LocalAdSettings settings) {
    settings.cardTitle = "Quartet";
    settings.interstitialLine = "Four groups, sixteen balls: thanks for playing.";
    settings.rewardedLine = "Watch to the end to play against thirty seconds.";
    return settings;
}

}  // namespace quartet
