#pragma once

#include "commands/CommandsPair.h"
#include "commands/IManagerBaseCommands.h"
#include "commands/IViewBaseCommands.h"
#include "commands/MoveBackRowCardCommands.h"
#include "engine/Solitaire.h"
#include "scoring/Score.h"
#include "settings/records/GameSettings.h"

#include <memory>
#include <vector>

// Turns one player action, or one step of a hint list or solution, into a tree of commands that changes
// the engine and the table view together, with the turn of the uncovered card and the payment, so that
// one undo reverts all of it.
//
// Payments are the shared scoring's (GameScore::Payment): a card's first arrival on a tableau column pays
// LOW_PAYMENT in standard scoring; its first arrival on a foundation pays HI_PAYMENT in standard scoring
// and LOW_PAYMENT otherwise. The moves of an automatic completion pay the same way.
class CommandBuilder {
public:
    static constexpr int LOW_PAYMENT = GameScore::LOW_PAYMENT;
    static constexpr int HI_PAYMENT = GameScore::HI_PAYMENT;
    using ContractCommand = SolitaireEngine::Model::ContractCommand;

    // The settings are read each time a move is built.
    CommandBuilder(SolitaireEngine::Solitaire& solitaire_, IManagerBaseCommands& manager_,
                   IViewBaseCommands& viewer_, const GameSettings& settings_)
        : solitaire(solitaire_), manager(manager_), viewer(viewer_), settings(settings_) {}

    CommandPtr CreateMoveCardAndTryOpenParentCommand(int id_who, int id_where, int id_view_parent, bool anim,
                                                     bool openCardParent);
    CommandPtr CreateUnitarMoveCommand(int id_who, int id_where, int id_view_parent, bool anim);
    CommandPtr CreateUnitarTurnCardCommand(int id_who);
    CommandPtr CreateShiftDeckCommand();
    // Two steps for 2, three for 3, one for anything else.
    CommandPtr CreateShiftDeckCommand(int times);
    CommandPtr CreateTurnDeckCommand();

    // The next stock row as one undo step: one move tree per card, column 0 first. Null when the rules
    // refuse the row (stock empty or a column empty).
    std::shared_ptr<MoveBackRowCardCommands> CreateStockRowCommand();
    // The completed run on top of `column` to the next foundation as one undo step, Ace first. Null when
    // that column does not end with a completed run.
    std::shared_ptr<MoveBackRowCardCommands> CreateCompletedRunCommand(int column);

    bool IsIdInThronOrThronBase(int id) const { return solitaire.IsIdInThronOrThronBase(id); }
    bool IsIdInCommunityOrCommunityBase(int id) const { return solitaire.IsIdInCommunityOrCommunityBase(id); }
    bool GetThronCardMove(int id) const { return solitaire.GetThronCardMove(id); }
    bool GetCommunityCardMove(int id) const { return solitaire.GetCommunityCardMove(id); }

    // A solution as a command list. A Move step reads what its card lies on when it is played, so every
    // step undoes onto the right parent, and it turns up the card it uncovers.
    std::vector<CommandPtr>
    ConvertContractCommandToICommand(const std::vector<ContractCommand>& contractComands, bool isOneCard);
    // An automatic completion: the same steps, each Move paying what the same move by hand pays, judged
    // when it is played.
    std::vector<CommandPtr>
    ConvertAutoCompleteContractCommandToICommand(const std::vector<ContractCommand>& contractComands,
                                                 bool isStandardGame);

private:
    CommandPtr CreatePayment(int id_who, int id_where);
    // A solution's move, built when it is played; `paid`: it pays as the same move by hand.
    CommandPtr CreatePlayedMove(int idFrom, int idTo, bool paid = false);
    bool IsOpen(int id) const;

    SolitaireEngine::Solitaire& solitaire;
    IManagerBaseCommands& manager;
    IViewBaseCommands& viewer;
    const GameSettings& settings;
};
