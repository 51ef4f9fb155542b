#pragma once

#include "engine/behaviour.h"

namespace quartet {

// The menu's two links: the maker's store page and the privacy page.
class GoTo : public engine::Behaviour {
public:
    void Kestrova();
    void Privacy();
};

}  // namespace quartet
