#pragma once

#include "platform/App.h"
#include "platform/KeyValueStore.h"
#include "platform/LocalDate.h"
#include "platform/Random.h"

namespace Quillmoor {

// The table shown until the game scene exists: felt, a title, a name box and a few cards that can be
// dragged around and turned over with a click.
void BuildDemoScene(Platform::App& app, Platform::KeyValueStore& settings, Platform::Random& random,
                    const Platform::LocalClock& clock);

} // namespace Quillmoor
