/*
 * Test doubles for the view and controller interfaces that commands call, with a helper that turns
 * a contract error into comparable text. The recording doubles change no cards. They append a
 * string per call to a vector, so a test can compare a whole sequence, order included.
 * EngineManager passes card calls on to a real engine and adds up the score itself, so the effect
 * of a command can be read from the table.
 */
#pragma once

#include "commands/IManagerBaseCommands.h"
#include "commands/IViewBaseCommands.h"
#include "engine/ContractError.h"
#include "engine/Solitaire.h"

#include <functional>
#include <string>
#include <vector>

// The message of the contract error the action throws, or "no error".
inline std::string MessageOf(const std::function<void()>& action) {
    // Catches ContractError alone; an exception of another type passes through and fails the test
    // under its own name.
    try {
        action();
    } catch (const ContractError& error) {
        return error.what();
    }
    return "no error";
}

// Records every call as one line, e.g. "MoveCard 5 -110 anim".
struct RecordingView : IViewBaseCommands {
    std::vector<std::string> calls;
    // Returns std::string, so the results can be joined with +. MoveCard(5, 12, true, true)
    // becomes "MoveCard 5 12 anim back", and with both flags false just "MoveCard 5 12".
    static std::string Flag(bool value, const char* yes, const char* no) { return value ? yes : no; }

    void Init(int, int, const std::array<int, 8>&, const std::array<int, 10>&,
              const std::vector<SolitaireEngine::Model::Card>&, const DealGrid&) override {
        // The arguments are dropped, so two different deals leave the same entry.
        calls.push_back("Init");
    }
    // The callback is dropped without being run, so whatever a caller puts in it does not happen
    // here.
    void Restart(const std::vector<int>&, std::function<void()>) override { calls.push_back("Restart"); }
    void MoveCard(int id, int destination, bool animation, bool back) override {
        calls.push_back("MoveCard " + std::to_string(id) + " " + std::to_string(destination) +
                        Flag(animation, " anim", "") + Flag(back, " back", ""));
    }
    void TurnCard(int id, bool up) override {
        calls.push_back("TurnCard " + std::to_string(id) + Flag(up, " up", " down"));
    }
    void ShakeCard(int id) override { calls.push_back("ShakeCard " + std::to_string(id)); }
    void BlinkCard(int id) override { calls.push_back("BlinkCard " + std::to_string(id)); }
    void UnblinkAll() override { calls.push_back("UnblinkAll"); }
    int ShiftDeck(bool forward) override {
        calls.push_back(Flag(forward, "ShiftDeck forward", "ShiftDeck back"));
        return 0;
    }
    void TurnDeck(bool forward) override {
        calls.push_back(Flag(forward, "TurnDeck forward", "TurnDeck back"));
    }
    void SetReturnCard(bool value) override {
        calls.push_back(Flag(value, "ReturnCard on", "ReturnCard off"));
    }
    void SetCompleteRowCard(bool value) override {
        calls.push_back(Flag(value, "CompleteRowCard on", "CompleteRowCard off"));
    }
    void UndoCompleteRun() override { calls.push_back("UndoCompleteRun"); }
    void UpStockDealCard() override { calls.push_back("UpStockDealCard"); }
    void OffAllCardInContainerCard() override { calls.push_back("OffAllCardInContainerCard"); }
};

// Forwards to an engine and keeps the score, as the game controller does.
struct EngineManager : IManagerBaseCommands {
    // Held by reference: the engine must outlive this manager, and a test sees each change
    // directly in its own engine.
    SolitaireEngine::Solitaire& solitaire;
    int score = 0;
    explicit EngineManager(SolitaireEngine::Solitaire& s) : solitaire(s) {}

    void Move(int idFrom, int idTo) override { solitaire.Move(idFrom, idTo); }
    void TurnCard(int id) override { solitaire.TurnCard(id); }
    int ShiftDeck() override { return solitaire.ShiftDeck(); }
    void UndoShiftDeck() override { solitaire.UndoShiftDeck(); }
    void ReverseDeck(bool isOpenCard) override { solitaire.ReverseDeck(isOpenCard); }
    // A negative value lowers the total, which is how an undo can bring it back to zero.
    void Score(int value) override { score += value; }
    void SetThronCardMove(int id, bool isMoved) override { solitaire.SetThronCardMove(id, isMoved); }
    void SetCommunityCardMove(int id, bool isMoved) override { solitaire.SetCommunityCardMove(id, isMoved); }
};

// Records every call, for checking what a single command asks of the controller.
struct RecordingManager : IManagerBaseCommands {
    std::vector<std::string> calls;
    // What ShiftDeck() returns on each call. Set it before running a command that depends on the
    // answer.
    int shiftAnswer = -204;
    void Move(int a, int b) override {
        calls.push_back("Move " + std::to_string(a) + " " + std::to_string(b));
    }
    void TurnCard(int id) override { calls.push_back("TurnCard " + std::to_string(id)); }
    int ShiftDeck() override {
        calls.push_back("ShiftDeck");
        return shiftAnswer;
    }
    void UndoShiftDeck() override { calls.push_back("UndoShiftDeck"); }
    void ReverseDeck(bool open) override {
        calls.push_back(open ? "ReverseDeck open" : "ReverseDeck closed");
    }
    void Score(int value) override { calls.push_back("Score " + std::to_string(value)); }
    // The flag is written as a payment state: id 7 with true gives "Thron 7 paid". The community
    // variant differs in its prefix, so a mixed-up call shows.
    void SetThronCardMove(int id, bool moved) override {
        calls.push_back("Thron " + std::to_string(id) + (moved ? " paid" : " unpaid"));
    }
    void SetCommunityCardMove(int id, bool moved) override {
        calls.push_back("Community " + std::to_string(id) + (moved ? " paid" : " unpaid"));
    }
};
