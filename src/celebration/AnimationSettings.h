#pragma once
// The point sets the dance figures run on: 81 closed paths in the dance area's own coordinates (0 to 1
// across its width and height; the last point joins the first).

#include "platform/Math.h"

#include <array>
#include <cstddef>
#include <vector>

namespace Dance {

// In the order the figures were authored.
enum class PointSet : int {
    TriangleUp, TriangleDown, LeftArrow, RightArrow, CenterCircl, Perimetre, Star, Perimetre2, Perimetre3,
    Perimetre4, PerTraingles1, PerTraingles2, PerTraingles3, PerTraingles4, ScheduleTraingles1,
    ScheduleTraingles2, ScheduleTraingles3, ScheduleTraingles4, ScheduleUp, ScheduleDown, OECDCircl,
    OECDArrow1, OECDArrow2, VerLine, HorLine, MountUp, MountDown, Fountain, MalteseCross1, MalteseCross2,
    MalteseCross3, MalteseCross4, BigMalCross1, BigMalCross2, BigMalCross3, BigMalCross4, CirclVerHor1,
    CirclVer2, CirclHor3, LiliyaLeft1, LiliyaRight2, LiliyaCentr3, LiliyaHor4, CirclLines1, CirclLines2,
    CirclLines3, CirclLines4, CirclLines5, CirclLines6, CirclLines7, CirclLines8, CirclLines9, Atom1, Atom2,
    Atom3, Atom4, Triquctrum1, Triquctrum2, Triquctrum3, Triquctrum4, Circulation, FourSquare1, FourSquare2,
    FourSquare3, FourSquare4, QuadroStar1, QuadroStar2, QuadroStar3, Labirint1, Labirint2, Magendovid1,
    Magendovid2, Hurt1, Hurt2, Peak1, Peak2, Cross1, Cross2, Cross3, Cross4, ThreeCross,
};
inline constexpr std::size_t POINT_SET_COUNT = 81;

// The dance area the sets were drawn for is this many times wider than tall: a circle of the sets is
// round in an area of that shape.
inline constexpr float DESIGN_ASPECT = 1.4f;

struct AnimationSettings {
    std::array<std::vector<Platform::Vec2>, POINT_SET_COUNT> sets;

    const std::vector<Platform::Vec2>& Get(PointSet set) const { return sets[static_cast<std::size_t>(set)]; }

    // Built once, on first use.
    static const AnimationSettings& Instance();
};

} // namespace Dance
