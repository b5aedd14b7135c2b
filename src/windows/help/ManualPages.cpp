/*
 * Holds the wording of the manual and picks one page of it by enum value. The texts are built
 * together on the first call to PageText and live until the program ends, so callers may keep the
 * returned reference. They are plain literals with no link to the game's rules or settings, so a
 * changed rule has to be repeated here by hand.
 */
#include "windows/help/ManualPages.h"

namespace UserWindow {

const ManualPageText& PageText(ManualPage page) {
    // Neighbouring literals are joined without a separator, so a line broken inside a sentence
    // needs its closing space. The figures have to add up: 4 x 6 + 6 x 5 = 54 dealt cards and 50
    // in the stock make 104.
    static const ManualPageText rules{
        "RULES",
        "Clear the table by building eight runs from King down to Ace, each of one suit.\n\n"
        "104 cards are dealt into ten columns, six in each of the first four and five in the other six, "
        "with only the top card of each column face up. The other 50 cards wait in the stock.\n\n"
        "Any card may go onto a card one rank higher, whatever its suit, or into an empty column. "
        "A card is lifted together with the cards lying on it only when they form one run: the same suit, "
        "each card one rank lower than the one under it.\n\n"
        "An uncovered face-down card turns face up. A complete run from King to Ace of one suit leaves "
        "the table for a foundation; the eighth run wins.\n\n"
        "Play with one, two or four suits (Settings): one suit is gentle, four is a real test."};
    // Button names and keys are spelled out in the text, so a renamed button or a moved key makes
    // this page wrong until it is edited.
    static const ManualPageText controls{
        "CONTROLS",
        "Drag a card, with the run on it, onto another column: it lands on the nearest column that takes "
        "it, or flies back. Tap a card to send it to its best place (Tap to Move). Tap the stock to deal a "
        "row, while no column is empty.\n\n"
        "Undo takes back one move at a time; Hint shows a move. Menu leads to the main menu, where "
        "Continue goes on with this game and Play deals a new one.\n\n"
        "Keys: Ctrl+Z undo, H hint, D deal a row, N new game, F11 full screen, F12 share a screenshot, "
        "Ctrl+Q quit, Esc back.\n\n"
        "Without a mouse: the arrows (or 1-9 and 0) move a gold frame over the columns and their cards; "
        "Space sends the framed run to its best place, Enter picks it up and the next Enter drops it. In "
        "a window, Tab walks the buttons and Enter presses one."};
    // By this wording a standard win after 200 seconds adds 10000 / 200 = 50 points, and a Vegas
    // game with all 104 cards on the foundations stands at -52 + 520 = 468 before any bonus.
    static const ManualPageText scoring{
        "SCORING",
        "Standard: you start with 0 points. A card's first move onto a column earns 5 points (dealt rows "
        "too) and its first move to a foundation 10. Every 10 seconds of play cost 2 points; the score "
        "never drops below 0.\n\n"
        "Vegas: you start at -52 and only cards reaching a foundation pay, 5 points each. There is no "
        "time penalty and the score may stay below zero.\n\n"
        "Cumulative Vegas: as Vegas, but the score carries over from game to game. Reset it in the "
        "settings.\n\n"
        "A win adds a time bonus of 10000 divided by the seconds played. Moves, time and score can be "
        "hidden in the settings; the statistics keep the best score and time of each scoring type."};
    static const ManualPageText daily{
        "DAILY CHALLENGE",
        "Every day has its own deal, the same for every player. Open the calendar from the main menu and "
        "pick a day from your start date up to today.\n\n"
        "The first win of a day earns ranking points: 2 when you win it on the day itself (the 2x mark), "
        "1 for an earlier day played later.\n\n"
        "A month's points earn a bronze, silver or gold medal; your medals of the last months are in the "
        "collection. After a win your score goes to the table of top players.\n\n"
        "Daily challenges use standard scoring, and their scoring cannot be changed during the game."};
    // The tip on same-suit building rests on the statement in the rules text that a run is lifted
    // together only when it is of one suit; the two have to agree.
    static const ManualPageText tips{
        "TIPS",
        "Turn face-down cards over early: every hidden card is a card you cannot plan with.\n\n"
        "An empty column is your strongest tool. Use it to rearrange runs rather than to park a lone "
        "card.\n\n"
        "Build on cards of the same suit when you can: only one-suit runs can be lifted as a whole.\n\n"
        "Before you deal a row, make every move that still helps; the row lands on every column.\n\n"
        "Stuck? Undo a few moves and try another way, or ask for a hint."};
    // There is no default case, so compilers that check enum switches can point out a page added
    // without a text. The return after the switch covers values outside the enum.
    switch (page) {
    case ManualPage::Rules:
        return rules;
    case ManualPage::Controls:
        return controls;
    case ManualPage::Scoring:
        return scoring;
    case ManualPage::Daily:
        return daily;
    case ManualPage::Tips:
        return tips;
    }
    return rules;
}

} // namespace UserWindow
