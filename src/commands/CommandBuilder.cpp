/*
 * Builds commands without running them, pairing a change made through the manager with the
 * matching change made through the viewer. The single-action methods read parents, face states and
 * payments from the engine at the moment of the call, so their result should be run before the
 * table changes. The list converters wrap moves and card turns in DeferredCommand, which puts that
 * reading off until the step is played. Those deferred steps keep a pointer to the builder, so it
 * must outlive them.
 */
#include "commands/CommandBuilder.h"

#include "commands/SolitCommands.h"
#include "commands/ViewCommands.h"

#include <functional>
#include <utility>

using SolitaireEngine::Data;
using SolitaireEngine::Model::State;

namespace {
// Builds its command when it is executed, from the table as it is then.
class DeferredCommand : public GuardedCommand {
public:
    explicit DeferredCommand(std::function<CommandPtr()> build_) : build(std::move(build_)) {}

protected:
    void Do() override {
        // The built command is kept because undo has to go to this very object: building again
        // after the move would read a table that has already changed.
        built = build();
        built->execute();
    }
    void Undo() override {
        built->unexecute();
        // Dropping it means that a later run builds afresh from the table of that moment.
        built.reset();
    }

private:
    std::function<CommandPtr()> build;
    CommandPtr built;
};
} // namespace

// An id that belongs to no card, such as the base of an empty pile, counts as not open.
bool CommandBuilder::IsOpen(int id) const {
    const auto found = solitaire.GetData().IdAnalizator(id);
    return found.isCard && found.card.isOpened;
}

CommandPtr CommandBuilder::CreateMoveCardAndTryOpenParentCommand(int id_who, int id_where, int id_view_parent,
                                                                 bool anim, bool openCardParent) {
    // The present parent is passed along as the place to return to on undo, so it has to be read
    // while the card still lies there.
    auto engineMove =
        std::make_shared<MoveCardSolitCommand>(manager, id_who, id_where, solitaire.GetParentID(id_who));
    auto viewMove = std::make_shared<MoveCardCommand>(viewer, id_who, id_where, id_view_parent, anim);
    // Read before the move, while id_who still covers the card that may have to be turned up.
    const int down = solitaire.ShouldOpenDownCard(id_who);
    // The view item the card lies on shows the engine's face state: the engine mirrors the table.
    auto viewTurn = std::make_shared<TurnCardCommand>(viewer, id_view_parent, IsOpen(id_view_parent));
    // Only the view's turn is affected; the engine's turn command gets `down` in either case.
    if (!openCardParent) {
        viewTurn->DisableOpen();
    }
    auto enginePart =
        std::make_shared<CommandsPair>(engineMove, std::make_shared<TurnCardSolitCommand>(manager, down));
    auto viewPart = std::make_shared<CommandsPair>(viewMove, viewTurn);
    // The run order is engine move, engine turn, view move, view turn, then any payment. Undo goes
    // backwards, so the payment is taken back first and the engine move last.
    CommandPtr move = std::make_shared<CommandsPair>(enginePart, viewPart);
    if (CommandPtr payment = CreatePayment(id_who, id_where)) {
        return std::make_shared<CommandsPair>(move, payment);
    }
    return move;
}

// A card's flag tells whether it has already arrived on that kind of pile, so its negation marks a
// first arrival. Returns null when the move pays nothing, as for a column move outside standard
// scoring; the flag is then left alone.
CommandPtr CommandBuilder::CreatePayment(int id_who, int id_where) {
    const GameScore::Mode mode = settings.isStandardSet ? GameScore::Mode::Standard : GameScore::Mode::Vegas;
    if (solitaire.IsIdInThronOrThronBase(id_where)) {
        const int paid = GameScore::Payment(GameScore::Arrival::Foundation, !solitaire.GetThronCardMove(id_who), mode);
        if (paid != 0) {
            // The score and the flag change in one pair, so undo reverts both and the same arrival
            // can pay again when replayed.
            return std::make_shared<CommandsPair>(std::make_shared<ScoringCommand>(manager, paid),
                                                  std::make_shared<SetThronCradCommand>(manager, id_who));
        }
    } else if (solitaire.IsIdInCommunityOrCommunityBase(id_where)) {
        const int paid = GameScore::Payment(GameScore::Arrival::Column, !solitaire.GetCommunityCardMove(id_who), mode);
        if (paid != 0) {
            return std::make_shared<CommandsPair>(std::make_shared<ScoringCommand>(manager, paid),
                                                  std::make_shared<SetCommunityCardCommand>(manager, id_who));
        }
    }
    return nullptr;
}

// Moves the card only, with no turn of an uncovered card and no payment; callers add those
// themselves.
CommandPtr CommandBuilder::CreateUnitarMoveCommand(int id_who, int id_where, int id_view_parent, bool anim) {
    return std::make_shared<CommandsPair>(
        std::make_shared<MoveCardSolitCommand>(manager, id_who, id_where, solitaire.GetParentID(id_who)),
        std::make_shared<MoveCardCommand>(viewer, id_who, id_where, id_view_parent, anim));
}

CommandPtr CommandBuilder::CreateUnitarTurnCardCommand(int id_who) {
    // IsOpen is evaluated while building, so the view command receives the face state from before
    // the engine's turn.
    return std::make_shared<CommandsPair>(std::make_shared<TurnCardSolitCommand>(manager, id_who),
                                          std::make_shared<TurnCardCommand>(viewer, id_who, IsOpen(id_who)));
}

CommandPtr CommandBuilder::CreateShiftDeckCommand() {
    return std::make_shared<CommandsPair>(std::make_shared<ShiftDeckSolitCommand>(manager),
                                          std::make_shared<ShiftDeckCommand>(viewer, true));
}

CommandPtr CommandBuilder::CreateShiftDeckCommand(int times) {
    // Each step needs its own object, because a GuardedCommand refuses to run twice in a row. For
    // 3 the order is a, b, c, and undo runs c, b, a.
    CommandPtr a = CreateShiftDeckCommand();
    CommandPtr b = CreateShiftDeckCommand();
    CommandPtr c = CreateShiftDeckCommand();
    if (times == 2) {
        return std::make_shared<CommandsPair>(b, c);
    }
    if (times == 3) {
        return std::make_shared<CommandsPair>(a, std::make_shared<CommandsPair>(b, c));
    }
    return a;
}

CommandPtr CommandBuilder::CreateTurnDeckCommand() {
    return std::make_shared<CommandsPair>(std::make_shared<TurnDeckSolitCommand>(manager),
                                          std::make_shared<TurnDeckCommand>(viewer, true));
}

std::shared_ptr<MoveBackRowCardCommands> CommandBuilder::CreateStockRowCommand() {
    if (!solitaire.CanDealRow()) {
        return nullptr;
    }
    const Data& data = solitaire.GetData();
    const auto& row = data.Stock()[static_cast<size_t>(data.NextStockRow())].element;
    auto rowCommand = std::make_shared<MoveBackRowCardCommands>(false, &viewer);
    // Stops at the shorter of the row and the columns. With ten cards, column 0 gets index 9 of
    // the row and column 9 gets index 0.
    for (size_t column = 0; column < row.size() && column < data.Holder().size(); ++column) {
        // The top of the stock row goes to the first column.
        const int card = row[row.size() - 1 - column].id;
        const auto& pile = data.Holder()[column];
        // An empty pile is addressed by its own id. Targets can all be read before the first card
        // moves, because each column receives just one card.
        const int target = pile.IsEmpty() ? pile.id : pile.Top().id;
        rowCommand->AddCommand(
            CreateMoveCardAndTryOpenParentCommand(card, target, solitaire.GetParentID(card), true, false));
    }
    return rowCommand;
}

std::shared_ptr<MoveBackRowCardCommands> CommandBuilder::CreateCompletedRunCommand(int column) {
    const Data& data = solitaire.GetData();
    const int foundation = data.NextFoundationPivot();
    // This check has to come before the loop below: in a column shorter than a run, the unsigned
    // subtraction of RUN_LENGTH would wrap around.
    if (!solitaire.HasCompletedRunAt(column) || foundation == Data::NULL_CARD) {
        return nullptr;
    }
    const auto& cards = data.Holder()[static_cast<size_t>(column)].element;
    auto rowCommand = std::make_shared<MoveBackRowCardCommands>(true, &viewer);
    // Walks from the top card downwards, so each card is uncovered when its move runs. The test
    // uses k before the decrement: with 15 cards and a run of 13, k takes the values 14 down to 2.
    for (size_t k = cards.size(); k-- > cards.size() - Data::RUN_LENGTH;) {
        const int card = cards[k].id;
        // Reading every parent up front works here, since moving the cards above does not change
        // what a lower card lies on.
        rowCommand->AddCommand(
            CreateMoveCardAndTryOpenParentCommand(card, foundation, solitaire.GetParentID(card), true, true));
    }
    return rowCommand;
}

CommandPtr CommandBuilder::CreatePlayedMove(int idFrom, int idTo, bool paid) {
    return std::make_shared<DeferredCommand>([this, idFrom, idTo, paid] {
        // The payment is judged now, when the step is played: an earlier step of the list may have paid it.
        CommandPtr payment = paid ? CreatePayment(idFrom, idTo) : nullptr;
        // The parent is looked up inside the lambda because earlier steps of the list may have
        // moved the card since the list was made.
        CommandPtr move = CreateUnitarMoveCommand(idFrom, idTo, solitaire.GetParentID(idFrom), true);
        // Both commands are still unexecuted here, so the card to turn up is found while idFrom
        // still covers it.
        const int down = solitaire.ShouldOpenDownCard(idFrom);
        if (down != Data::NULL_CARD) {
            move = std::make_shared<CommandsPair>(move, CreateUnitarTurnCardCommand(down));
        }
        // The payment runs before the move here, and undo takes it back last. It was judged above
        // on the untouched table, so this order does not change the amount.
        return payment ? CommandPtr(std::make_shared<CommandsPair>(payment, move)) : move;
    });
}

// The result need not have one entry per step: isOneCard splits multiple shifts into several
// entries, and unlisted actions add none.
std::vector<CommandPtr>
CommandBuilder::ConvertContractCommandToICommand(const std::vector<ContractCommand>& steps, bool isOneCard) {
    std::vector<CommandPtr> list;
    for (const ContractCommand& step : steps) {
        switch (step.action) {
        case State::Move:
            // `paid` stays false, so moves played from this list leave the score and the arrival
            // flags alone.
            list.push_back(CreatePlayedMove(step.idFrom, step.idTo));
            break;
        case State::TurnCard: {
            // The id is copied because `step` refers to the caller's vector, which may be gone
            // when the lambda runs.
            const int id = step.idFrom;
            list.push_back(
                std::make_shared<DeferredCommand>([this, id] { return CreateUnitarTurnCardCommand(id); }));
            break;
        }
        case State::ShiftDeckOnece:
            list.push_back(CreateShiftDeckCommand());
            break;
        case State::ShiftDeckTwice:
        case State::ShiftDeckThird: {
            const int times = step.action == State::ShiftDeckTwice ? 2 : 3;
            if (isOneCard) {
                // Separate entries are played one at a time, so a double shift shows as two steps;
                // in the other branch it is a single entry that runs both at once.
                for (int i = 0; i < times; ++i) {
                    list.push_back(CreateShiftDeckCommand());
                }
            } else {
                list.push_back(CreateShiftDeckCommand(times));
            }
            break;
        }
        case State::ReverseDeck:
            list.push_back(CreateTurnDeckCommand());
            break;
        default:
            break;
        }
    }
    return list;
}

// Each recognised step becomes exactly one entry here, so two or three shifts always run together.
std::vector<CommandPtr>
CommandBuilder::ConvertAutoCompleteContractCommandToICommand(const std::vector<ContractCommand>& steps,
                                                             bool /*isStandardGame*/) {
    std::vector<CommandPtr> list;
    for (const ContractCommand& step : steps) {
        CommandPtr first;
        CommandPtr second;
        switch (step.action) {
        case State::Move:
            // Passing true makes the move pay for a first arrival, judged when it is played, so a
            // card moved twice in the list is not paid twice for the same kind of pile.
            first = CreatePlayedMove(step.idFrom, step.idTo, true);
            break;
        case State::TurnCard: {
            const int id = step.idFrom;
            first = std::make_shared<DeferredCommand>([this, id] { return CreateUnitarTurnCardCommand(id); });
            break;
        }
        case State::ShiftDeckOnece:
            first = CreateShiftDeckCommand();
            break;
        case State::ShiftDeckTwice:
            first = CreateShiftDeckCommand(2);
            break;
        case State::ShiftDeckThird:
            first = CreateShiftDeckCommand(3);
            break;
        case State::ReverseDeck:
            first = CreateTurnDeckCommand();
            break;
        default:
            // Skips the push below, which would otherwise add a pair without a first command.
            continue;
        }
        // `second` stays null, which CommandsPair accepts; only the first command is required.
        list.push_back(std::make_shared<CommandsPair>(first, second));
    }
    return list;
}
