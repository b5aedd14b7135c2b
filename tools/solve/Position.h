#pragma once

#include "Options.h"
#include "engine/Solitaire.h"

#include <iosfwd>

// The position a deal-reading mode works on: the deal of --deal (or standard input) with the steps of
// --play played by the rules. Throws InputError naming the bad entry or the illegal step.
SolitaireEngine::Solitaire LoadPosition(const Options& options, std::istream& in);
