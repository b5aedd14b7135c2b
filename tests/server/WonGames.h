#pragma once

#include "engine/model/ContractCommand.h"

#include <string>
#include <vector>

// Committed winning deals and the solver's winning lines for them, found once per test process.
namespace WonGames {

// Entry `index` of the committed one-suit winning-deal list.
const std::string& Deal(std::size_t index);
std::size_t DealCount();
// A line of Move and ShiftDeckOnece steps that wins that deal.
const std::vector<SolitaireEngine::Model::ContractCommand>& Line(std::size_t index);
std::string LineText(std::size_t index);

// The request target of a real win of 2026-12-25's one-suit deal (the entry the calendar picks, played
// by the solver's line) in `seconds`, with its honest standard score.
std::string WinTarget(const std::string& id, const std::string& name, int seconds);

} // namespace WonGames
