/*
 * Holds the fixed table of dance figures and turns a row of it into a DancerData. A row lists
 * tracks, and each track names a point set, the cards that run on it and the seconds for a lap.
 * BuildFigure looks up the row through FigureTracks and adds its tracks in table order, taking the
 * points from the settings.
 */
#include "celebration/DanceFigures.h"

#include <array>

namespace Dance {

namespace {

using P = PointSet;

// The position of a row is the figure's index, so inserting or moving one renumbers the figures
// after it. The cards of each row add up to 52, a full pack: figure 1 puts 13 on either arrow and
// 26 on the circle. Keep that sum when editing, since DanceIniter refuses a figure with more cards
// than DanceManager::CARD_COUNT.
const std::array<std::vector<TrackEntry>, FIGURE_COUNT>& Table() {
    static const std::array<std::vector<TrackEntry>, FIGURE_COUNT> table = {{
        {{P::Star, 52, 5}},
        {{P::LeftArrow, 13, 2}, {P::RightArrow, 13, 2}, {P::CenterCircl, 26, 4}},
        {{P::Perimetre, 52, 12}},
        {{P::TriangleUp, 26, 7}, {P::TriangleDown, 26, 12}},
        {{P::Star, 30, 5}, {P::Perimetre, 22, 12}},
        {{P::Perimetre, 19, 6}, {P::Perimetre2, 14, 10}, {P::Perimetre3, 11, 8}, {P::Perimetre4, 8, 12}},
        {{P::PerTraingles1, 26, 6}, {P::PerTraingles2, 26, 6}},
        {{P::PerTraingles1, 13, 6}, {P::PerTraingles2, 13, 6}, {P::PerTraingles3, 13, 6},
         {P::PerTraingles4, 13, 6}},
        {{P::ScheduleTraingles1, 26, 12}, {P::ScheduleTraingles2, 26, 12}},
        {{P::ScheduleTraingles1, 13, 12}, {P::ScheduleTraingles2, 13, 12}, {P::ScheduleTraingles3, 13, 12},
         {P::ScheduleTraingles4, 13, 12}},
        {{P::ScheduleUp, 26, 9}, {P::ScheduleDown, 26, 9}},
        {{P::OECDCircl, 26, 12}, {P::OECDArrow1, 13, 8}, {P::OECDArrow2, 13, 8}},
        {{P::VerLine, 26, 8}, {P::HorLine, 26, 8}},
        {{P::MountUp, 26, 10}, {P::MountDown, 26, 10}},
        {{P::Fountain, 52, 8}},
        {{P::MalteseCross1, 13, 6}, {P::MalteseCross2, 13, 6}, {P::MalteseCross3, 13, 6},
         {P::MalteseCross4, 13, 6}},
        {{P::BigMalCross1, 13, 4}, {P::BigMalCross2, 13, 4}, {P::BigMalCross3, 13, 4},
         {P::BigMalCross4, 13, 4}},
        {{P::CirclVerHor1, 26, 6}, {P::CirclVer2, 13, 12}, {P::CirclHor3, 13, 12}},
        {{P::LiliyaLeft1, 13, 6}, {P::LiliyaRight2, 13, 6}, {P::LiliyaCentr3, 16, 6}, {P::LiliyaHor4, 10, 4}},
        {{P::CirclLines1, 12, 8}, {P::CirclLines2, 5, 4}, {P::CirclLines3, 5, 4}, {P::CirclLines4, 5, 4},
         {P::CirclLines5, 5, 4}, {P::CirclLines6, 5, 4}, {P::CirclLines7, 5, 4}, {P::CirclLines8, 5, 4},
         {P::CirclLines9, 5, 4}},
        {{P::Atom1, 13, 8}, {P::Atom2, 13, 8}, {P::Atom3, 13, 8}, {P::Atom4, 13, 8}},
        {{P::Triquctrum1, 25, 9}, {P::Triquctrum2, 9, 10}, {P::Triquctrum3, 9, 10}, {P::Triquctrum4, 9, 10}},
        {{P::Circulation, 52, 26}},
        {{P::FourSquare1, 13, 8}, {P::FourSquare2, 13, 8}, {P::FourSquare3, 13, 8}, {P::FourSquare4, 13, 8}},
        {{P::QuadroStar1, 26, 10}, {P::QuadroStar2, 13, 10}, {P::QuadroStar3, 13, 10}},
        {{P::Labirint1, 26, 13}, {P::Labirint2, 26, 13}},
        {{P::Magendovid1, 26, 9}, {P::Magendovid2, 26, 9}},
        {{P::Hurt1, 26, 13}, {P::Hurt2, 26, 13}},
        {{P::Peak1, 39, 6}, {P::Peak2, 13, 10}},
        {{P::Cross1, 13, 8}, {P::Cross2, 13, 6}, {P::Cross3, 13, 6}, {P::Cross4, 13, 6}},
        {{P::ThreeCross, 52, 12}},
    }};
    return table;
}

} // namespace

const std::vector<TrackEntry>& FigureTracks(int index) {
    // A static empty list lets the function return a reference that stays valid for a bad index
    // too.
    static const std::vector<TrackEntry> none;
    if (index < 0 || index >= FIGURE_COUNT) {
        return none;
    }
    return Table()[static_cast<std::size_t>(index)];
}

// An index outside the table adds no tracks; DanceIniter::Show checks Count before using the
// result.
DancerData BuildFigure(int index, const AnimationSettings& settings) {
    DancerData data;
    for (const TrackEntry& entry : FigureTracks(index)) {
        data.Add(settings.Get(entry.set), entry.cards, entry.seconds);
    }
    return data;
}

} // namespace Dance
