/*
 * Builds the closed paths that the dance tracks follow. DesignSets fills one array slot per
 * PointSet value, using small helpers that return shapes in design coordinates, with y growing
 * upwards. Instance runs it on first use, divides x by the design width and keeps the result as a
 * shared constant. Because paths close by themselves, the helpers leave out a repeat of the first
 * point, and the closing edge is often a real part of the shape.
 */
#include "celebration/AnimationSettings.h"

#include <cmath>
#include <initializer_list>

// The sets are drawn in an area DESIGN_ASPECT wide and 1 tall, so that turns and circles keep their
// shape, and divided down to the unit square at the end.

namespace Dance {

namespace {

using Platform::Vec2;
using Path = std::vector<Vec2>;

constexpr float K = DESIGN_ASPECT;
// The middle of the design area is (0.7, 0.5), not (0.5, 0.5), because x runs from 0 to 1.4 here.
constexpr Vec2 CENTRE{K / 2, 0.5f};
constexpr float PI = 3.14159265358979f;

float Radians(float degrees) {
    return degrees * PI / 180.0f;
}

// Angles run anticlockwise from the right: 0 is right, 90 is up. Code that steps the angle
// downwards therefore walks clockwise.
Vec2 Polar(Vec2 centre, float radius, float degrees) {
    return {centre.x + radius * std::cos(Radians(degrees)), centre.y + radius * std::sin(Radians(degrees))};
}

// Turns anticlockwise for positive degrees and keeps the order of the points. It must work on
// design coordinates: after the division to the unit square a turn would skew the shape.
Path Rotated(Path path, float degrees, Vec2 about = CENTRE) {
    const float c = std::cos(Radians(degrees));
    const float s = std::sin(Radians(degrees));
    for (Vec2& p : path) {
        // The offset is taken before p is overwritten, since each new coordinate needs both old
        // ones.
        const Vec2 d = p - about;
        p = {about.x + d.x * c - d.y * s, about.y + d.x * s + d.y * c};
    }
    return path;
}

// Mirrors about the vertical middle line, so 0.06 becomes 1.34. The order of the points stays,
// which reverses the direction of travel: a clockwise path comes out anticlockwise.
Path MirroredX(Path path) {
    for (Vec2& p : path) {
        p.x = K - p.x;
    }
    return path;
}

// An ellipse from the top, turning clockwise, tilted by `tilt` degrees.
Path Ellipse(Vec2 centre, float rx, float ry, int points = 32, float tilt = 0) {
    Path path;
    for (int i = 0; i < points; ++i) {
        // With 32 points each step is 11.25 degrees, so point 0 is at the top and point 8 at the
        // right. A tilt turns the starting point along with the shape.
        const float a = Radians(90.0f - 360.0f * static_cast<float>(i) / static_cast<float>(points));
        path.push_back({centre.x + rx * std::cos(a), centre.y + ry * std::sin(a)});
    }
    return tilt == 0 ? path : Rotated(path, tilt, centre);
}

Path Circle(Vec2 centre, float r, int points = 32) {
    return Ellipse(centre, r, r, points);
}

// A star of `tips` points, the first pointing at `degrees`.
Path StarPath(Vec2 centre, float outer, float inner, int tips, float degrees = 90) {
    Path path;
    for (int i = 0; i < tips * 2; ++i) {
        // Outer and inner corners alternate, half a tip apart: five tips give ten corners at 36
        // degree steps, walked clockwise.
        path.push_back(Polar(centre, i % 2 == 0 ? outer : inner, degrees - 180.0f * static_cast<float>(i) / tips));
    }
    return path;
}

// The corners go clockwise from `degrees`: for 90 they are the top, the lower right (-30) and the
// lower left (-150).
Path Triangle(Vec2 centre, float r, float degrees) {
    return {Polar(centre, r, degrees), Polar(centre, r, degrees - 120), Polar(centre, r, degrees - 240)};
}

// Expects x0 < x1 and y0 < y1; the path then starts at the top left corner and goes clockwise.
Path Box(float x0, float y0, float x1, float y1) {
    return {{x0, y1}, {x1, y1}, {x1, y0}, {x0, y0}};
}

// A train running out and back along one line.
Path Line(Vec2 a, Vec2 b) {
    return {a, b};
}

// A flat arrow from `from` to the tip at `to`.
Path Arrow(Vec2 from, Vec2 to, float shaft, float head, float headLength) {
    const Vec2 d = to - from;
    const float length = d.Length();
    // `from` and `to` must differ, otherwise this divides by zero. The widths are measured from
    // the middle line to one side, so a shaft of 0.025 is drawn 0.05 wide.
    const Vec2 along = d / length;
    const Vec2 side{-along.y, along.x};
    // The shaft ends where the head begins. For the arrow from (0.44, 0.24) to (0.96, 0.74) the
    // length is about 0.72, so a head of 0.12 leaves a shaft of about 0.60.
    const Vec2 neck = to - along * headLength;
    return {from + side * shaft, neck + side * shaft, neck + side * head, to,
            neck - side * head, neck - side * shaft, from - side * shaft};
}

// The saw teeth of a chart band: the base line, then `teeth` teeth back along it, up or down.
Path SawBand(float base, float height, int teeth) {
    const float left = 0.06f;
    const float right = K - 0.06f;
    Path path{{left, base}, {right, base}};
    const float step = (right - left) / static_cast<float>(teeth);
    // The base line ends at the right, so the teeth are walked from right to left. With five teeth
    // the step is 0.256 and the first peak stands at x = 1.212. A negative height makes the teeth
    // hang down.
    for (int i = teeth - 1; i >= 0; --i) {
        path.push_back({left + step * (static_cast<float>(i) + 0.5f), base + height});
        // The valleys stop at 15% of the height. There is none after the leftmost tooth, because
        // the closing edge runs from its peak down to the start of the base line.
        if (i > 0) {
            path.push_back({left + step * static_cast<float>(i), base + height * 0.15f});
        }
    }
    return path;
}

// A Maltese arm pointing up from the centre: narrow at the middle, a notch at the tip.
Path MalteseArm(float inner, float outer, float halfWidth, float notch) {
    // The narrow end is 0.04 wide whatever halfWidth is. With inner 0.06, outer 0.44 and notch 0.1
    // the arm starts at y = 0.56, its outer corners lie at 0.94 and the notch dips to 0.84.
    const Vec2 c = CENTRE;
    return {{c.x - 0.02f, c.y + inner},      {c.x - halfWidth, c.y + outer}, {c.x, c.y + outer - notch},
            {c.x + halfWidth, c.y + outer}, {c.x + 0.02f, c.y + inner}};
}

// A leaf from `from` outwards along `degrees`: out along one edge, back along the other.
Path Leaf(Vec2 from, float length, float halfWidth, float degrees, int points = 12) {
    Path path;
    const Vec2 along = Polar({0, 0}, 1, degrees);
    const Vec2 side{-along.y, along.x};
    // This edge includes both tips, where the sine makes the width zero; the way back skips them
    // so that neither is doubled. Twelve points give 13 + 11 = 24 corners, widest halfway along.
    for (int i = 0; i <= points; ++i) {
        const float s = static_cast<float>(i) / points;
        path.push_back(from + along * (length * s) + side * (halfWidth * std::sin(PI * s)));
    }
    for (int i = points - 1; i > 0; --i) {
        const float s = static_cast<float>(i) / points;
        path.push_back(from + along * (length * s) - side * (halfWidth * std::sin(PI * s)));
    }
    return path;
}

Path Heart(Vec2 centre, float size, int points = 40) {
    Path path;
    for (int i = 0; i < points; ++i) {
        const float t = 2 * PI * static_cast<float>(i) / points;
        const float x = 16 * std::pow(std::sin(t), 3.0f);
        // The curve starts in the notch at y = 5 and reaches the lower tip at y = -17 when t is
        // PI. Dividing by 17 puts that tip exactly `size` below the centre.
        const float y = 13 * std::cos(t) - 5 * std::cos(2 * t) - 2 * std::cos(3 * t) - std::cos(4 * t);
        path.push_back({centre.x + x * size / 17, centre.y + y * size / 17});
    }
    return path;
}

// A square spiral walked inwards; the train goes back out straight across it.
Path SquareSpiral(Vec2 centre, float half, float step) {
    Path in{{centre.x - half, centre.y + half}};
    const Vec2 dirs[4] = {{1, 0}, {0, -1}, {-1, 0}, {0, 1}};
    const float side = half * 2;
    for (int leg = 0;; ++leg) {
        // The first three legs run the full side, then the length drops by one step every second
        // leg. For a side of 0.64 and a step of 0.12 that gives 0.64 three times, then 0.52, 0.40,
        // 0.28 and 0.16 twice each; 0.04 is below the step and ends the walk. The step must be
        // above zero, or the loop would not end.
        const float length = leg < 3 ? side : side - step * static_cast<float>((leg - 1) / 2);
        if (length < step) {
            break;
        }
        in.push_back(in.back() + dirs[leg % 4] * length);
    }
    return in;
}

// A spiral of two arms meeting in the middle, closed by a half circle.
Path DoubleSpiral(Vec2 centre, float radius, float turns, int points = 60) {
    Path path;
    const float span = turns * 360.0f;
    for (int i = 0; i <= points; ++i) {
        const float s = static_cast<float>(i) / points;
        // The first arm starts at the left on the full radius and winds clockwise to the centre.
        path.push_back(Polar(centre, radius * (1 - s), 180.0f - span * s));
    }
    for (int i = 1; i <= points; ++i) {
        const float s = static_cast<float>(i) / points;
        // The second arm is the first turned by 180 degrees, walked outwards to the right end, so
        // the two keep opposite each other. At 2.25 turns the first arrives from above and the
        // second leaves downwards, passing straight through the centre. Starting at 1 avoids a
        // doubled centre point.
        path.push_back(Polar(centre, radius * s, -span * (1 - s) ));
    }
    // Back over the top from the outer end of the second arm to the start of the first.
    for (int i = 1; i < 12; ++i) {
        path.push_back(Polar(centre, radius, 180.0f * static_cast<float>(i) / 12));
    }
    return path;
}

// The ground line with three crosses standing on it, the middle one tall.
Path Calvary() {
    const float ground = 0.1f;
    struct Post {
        // `top` and `arm` are heights in the area, while `reach` is how far the crossbar extends
        // to either side of x.
        float x, top, arm, reach;
    };
    // The posts are listed from right to left: the path has gone along the bottom of the ground to
    // the right and now returns along its top. Each outline likewise starts at the right foot and
    // ends at the left one.
    const Post posts[3] = {{1.04f, 0.62f, 0.48f, 0.1f}, {0.7f, 0.92f, 0.7f, 0.14f}, {0.36f, 0.62f, 0.48f, 0.1f}};
    const float s = 0.025f;
    Path path{{0.06f, ground - 0.06f}, {K - 0.06f, ground - 0.06f}, {K - 0.06f, ground}};
    for (const Post& p : posts) {
        for (Vec2 q : std::initializer_list<Vec2>{{p.x + s, ground},
                                                  {p.x + s, p.arm - s},
                                                  {p.x + p.reach, p.arm - s},
                                                  {p.x + p.reach, p.arm + s},
                                                  {p.x + s, p.arm + s},
                                                  {p.x + s, p.top},
                                                  {p.x - s, p.top},
                                                  {p.x - s, p.arm + s},
                                                  {p.x - p.reach, p.arm + s},
                                                  {p.x - p.reach, p.arm - s},
                                                  {p.x - s, p.arm - s},
                                                  {p.x - s, ground}}) {
            path.push_back(q);
        }
    }
    path.push_back({0.06f, ground});
    return path;
}

Path Fountain() {
    // The path climbs the stem, follows the right jet down, crosses the basin and climbs the left
    // jet back to the top. The closing edge then runs down the stem again.
    Path path{{0.7f, 0.14f}, {0.7f, 0.9f}};
    for (int i = 1; i <= 8; ++i) {
        const float s = static_cast<float>(i) / 8;
        // The drop grows with the square of the distance, giving a parabola: halfway out, at x =
        // 0.9, the jet has fallen only from 0.9 to 0.745.
        path.push_back({0.7f + 0.4f * s, 0.9f - 0.62f * s * s});
    }
    for (Vec2 q : std::initializer_list<Vec2>{{1.02f, 0.08f}, {0.38f, 0.08f}}) {
        path.push_back(q);
    }
    for (int i = 0; i <= 8; ++i) {
        const float s = static_cast<float>(8 - i) / 8;
        path.push_back({0.7f - 0.4f * s, 0.9f - 0.62f * s * s});
    }
    return path;
}

std::array<Path, POINT_SET_COUNT> DesignSets() {
    std::array<Path, POINT_SET_COUNT> s;
    // The slot comes from the numeric value of the enum, so the order of these calls is free, but
    // a PointSet without a call would keep an empty path.
    auto set = [&s](PointSet which, Path path) { s[static_cast<std::size_t>(which)] = std::move(path); };
    const Vec2 c = CENTRE;
    const float edge = 0.04f;

    set(PointSet::TriangleUp, Triangle({c.x, 0.5f}, 0.46f, 90));
    {
        // The inner triangle joins the middles of the outer one's sides.
        const Path outer = Triangle({c.x, 0.5f}, 0.46f, 90);
        set(PointSet::TriangleDown, {(outer[0] + outer[1]) * 0.5f, (outer[1] + outer[2]) * 0.5f,
                                     (outer[2] + outer[0]) * 0.5f});
    }
    const Path left = {{0.06f, 0.5f}, {0.28f, 0.78f}, {0.28f, 0.6f}, {0.42f, 0.6f},
                       {0.42f, 0.4f}, {0.28f, 0.4f}, {0.28f, 0.22f}};
    set(PointSet::LeftArrow, left);
    set(PointSet::RightArrow, MirroredX(left));
    set(PointSet::CenterCircl, Circle(c, 0.2f));
    set(PointSet::Perimetre, Box(edge, edge, K - edge, 1 - edge));
    set(PointSet::Star, StarPath({c.x, 0.47f}, 0.48f, 0.19f, 5));
    set(PointSet::Perimetre2, Box(0.14f, 0.14f, K - 0.14f, 0.86f));
    set(PointSet::Perimetre3, Box(0.24f, 0.24f, K - 0.24f, 0.76f));
    set(PointSet::Perimetre4, Box(0.34f, 0.34f, K - 0.34f, 0.66f));

    // The four corners and the centre cut the area into triangles standing on the bottom, top,
    // left and right sides, in that order.
    const Vec2 bl{edge, edge}, br{K - edge, edge}, tl{edge, 1 - edge}, tr{K - edge, 1 - edge};
    set(PointSet::PerTraingles1, {bl, c, br});
    set(PointSet::PerTraingles2, {tr, c, tl});
    set(PointSet::PerTraingles3, {tl, c, bl});
    set(PointSet::PerTraingles4, {br, c, tr});

    set(PointSet::ScheduleTraingles1, SawBand(0.74f, 0.22f, 5));
    set(PointSet::ScheduleTraingles2, SawBand(0.26f, -0.22f, 5));
    set(PointSet::ScheduleTraingles3, SawBand(0.52f, 0.17f, 5));
    set(PointSet::ScheduleTraingles4, SawBand(0.48f, -0.17f, 5));

    // The chart line is walked from right to left above a flat bottom edge. A half turn about the
    // centre keeps it inside the area: heights 0.04 to 0.62 become 0.96 to 0.38.
    const Path rising = {{0.06f, 0.04f}, {K - 0.06f, 0.04f}, {K - 0.06f, 0.62f}, {1.1f, 0.42f}, {0.92f, 0.5f},
                         {0.68f, 0.26f}, {0.48f, 0.34f}, {0.26f, 0.12f}, {0.06f, 0.2f}};
    set(PointSet::ScheduleUp, rising);
    set(PointSet::ScheduleDown, Rotated(rising, 180));

    set(PointSet::OECDCircl, Circle(c, 0.44f, 40));
    set(PointSet::OECDArrow1, Arrow({0.44f, 0.24f}, {0.96f, 0.74f}, 0.025f, 0.08f, 0.12f));
    set(PointSet::OECDArrow2, Arrow({0.96f, 0.24f}, {0.44f, 0.74f}, 0.025f, 0.08f, 0.12f));

    set(PointSet::VerLine, Line({c.x, 0.06f}, {c.x, 0.94f}));
    set(PointSet::HorLine, Line({0.1f, 0.5f}, {K - 0.1f, 0.5f}));

    // Both ends lie at y = 0.5, so the closing edge is the waterline shared with the reflection.
    const Path range = {{0.06f, 0.5f}, {0.3f, 0.8f},  {0.46f, 0.62f}, {0.7f, 0.96f},
                        {0.94f, 0.62f}, {1.1f, 0.8f}, {K - 0.06f, 0.5f}};
    set(PointSet::MountUp, range);
    {
        // The range seen in the lake below it: flatter.
        Path reflection = range;
        for (Vec2& p : reflection) {
            // Flips about the waterline and keeps 70% of the height: the peak at 0.96 lands at
            // 0.178.
            p.y = 0.5f - (p.y - 0.5f) * 0.7f;
        }
        set(PointSet::MountDown, reflection);
    }
    set(PointSet::Fountain, Fountain());

    // Negative turns go clockwise, so the four arms point up, right, down and left.
    const Path arm = MalteseArm(0.06f, 0.44f, 0.14f, 0.1f);
    set(PointSet::MalteseCross1, arm);
    set(PointSet::MalteseCross2, Rotated(arm, -90));
    set(PointSet::MalteseCross3, Rotated(arm, -180));
    set(PointSet::MalteseCross4, Rotated(arm, -270));
    // These arms point along the diagonals, starting at the upper right. Once turned, their
    // outermost corners reach y = 0.995, so a longer or wider arm would leave the area.
    const Path bigArm = MalteseArm(0.05f, 0.5f, 0.2f, 0.13f);
    set(PointSet::BigMalCross1, Rotated(bigArm, -45));
    set(PointSet::BigMalCross2, Rotated(bigArm, -135));
    set(PointSet::BigMalCross3, Rotated(bigArm, -225));
    set(PointSet::BigMalCross4, Rotated(bigArm, -315));

    set(PointSet::CirclVerHor1, Circle(c, 0.45f, 40));
    set(PointSet::CirclVer2, Ellipse(c, 0.15f, 0.45f));
    set(PointSet::CirclHor3, Ellipse(c, 0.45f, 0.15f));

    {
        const Path curl = {{0.66f, 0.5f}, {0.56f, 0.7f}, {0.42f, 0.78f}, {0.3f, 0.74f}, {0.24f, 0.62f},
                           {0.28f, 0.5f}, {0.38f, 0.46f}, {0.44f, 0.52f}, {0.42f, 0.6f}, {0.5f, 0.56f},
                           {0.58f, 0.4f}};
        set(PointSet::LiliyaLeft1, curl);
        set(PointSet::LiliyaRight2, MirroredX(curl));
        set(PointSet::LiliyaCentr3, Leaf({c.x, 0.28f}, 0.68f, 0.1f, 90));
        set(PointSet::LiliyaHor4, Box(0.46f, 0.3f, K - 0.46f, 0.4f));
    }

    set(PointSet::CirclLines1, Circle(c, 0.2f));
    // Relies on CirclLines2 to CirclLines9 being consecutive in the enum. Ray 0 points up and
    // fills CirclLines2; ray 2 points right and fills CirclLines4. The rays start at 0.27, clear
    // of the circle of radius 0.2.
    for (int ray = 0; ray < 8; ++ray) {
        const float degrees = 90.0f - 45.0f * static_cast<float>(ray);
        set(static_cast<PointSet>(static_cast<int>(PointSet::CirclLines2) + ray),
            Line(Polar(c, 0.27f, degrees), Polar(c, 0.47f, degrees)));
    }

    // An ellipse looks the same after half a turn, so tilts of 0, 45, 90 and 135 degrees spread
    // the four orbits evenly. Atom1 to Atom4 must stay consecutive.
    for (int orbit = 0; orbit < 4; ++orbit) {
        set(static_cast<PointSet>(static_cast<int>(PointSet::Atom1) + orbit),
            Ellipse(c, 0.47f, 0.13f, 32, 45.0f * static_cast<float>(orbit)));
    }

    set(PointSet::Triquctrum1, Circle(c, 0.22f));
    // The leaves share the centre as their starting point and point to 90, -30 and -150 degrees.
    for (int leaf = 0; leaf < 3; ++leaf) {
        set(static_cast<PointSet>(static_cast<int>(PointSet::Triquctrum2) + leaf),
            Leaf(c, 0.48f, 0.13f, 90.0f - 120.0f * static_cast<float>(leaf)));
    }

    set(PointSet::Circulation, DoubleSpiral(c, 0.46f, 2.25f));

    const float half = 0.19f;
    // Clockwise from the top left. With a half side of 0.19 the squares leave gaps of 0.14 across
    // and 0.08 up and down.
    const Vec2 squares[4] = {{0.44f, 0.73f}, {K - 0.44f, 0.73f}, {K - 0.44f, 0.27f}, {0.44f, 0.27f}};
    for (int i = 0; i < 4; ++i) {
        const Vec2 q = squares[i];
        set(static_cast<PointSet>(static_cast<int>(PointSet::FourSquare1) + i),
            Box(q.x - half, q.y - half, q.x + half, q.y + half));
    }

    set(PointSet::QuadroStar1, StarPath(c, 0.47f, 0.11f, 4));
    set(PointSet::QuadroStar2, StarPath({0.24f, 0.76f}, 0.2f, 0.05f, 4, 45));
    set(PointSet::QuadroStar3, StarPath({K - 0.24f, 0.24f}, 0.2f, 0.05f, 4, 45));

    // The maze covers x from 0.05 to 0.69; its half turn about the middle of the area covers 0.71
    // to 1.35, so the two stay apart.
    const Path maze = SquareSpiral({0.37f, 0.5f}, 0.32f, 0.12f);
    set(PointSet::Labirint1, maze);
    set(PointSet::Labirint2, Rotated(maze, 180));

    set(PointSet::Magendovid1, Triangle({c.x, 0.5f}, 0.47f, 90));
    set(PointSet::Magendovid2, Triangle({c.x, 0.5f}, 0.47f, -90));

    set(PointSet::Hurt1, Heart({0.5f, 0.52f}, 0.4f));
    set(PointSet::Hurt2, Heart({0.9f, 0.48f}, 0.4f));

    set(PointSet::Peak1, {{0.06f, 0.08f}, {0.44f, 0.6f}, {0.54f, 0.5f}, {0.74f, 0.94f},
                          {0.96f, 0.56f}, {1.06f, 0.66f}, {K - 0.06f, 0.08f}});
    set(PointSet::Peak2, {{0.74f, 0.94f}, {0.84f, 0.76f}, {0.78f, 0.8f}, {0.73f, 0.72f},
                          {0.68f, 0.8f}, {0.64f, 0.74f}});

    set(PointSet::Cross1, Box(c.x - 0.08f, 0.5f, c.x + 0.08f, 0.96f));
    set(PointSet::Cross2, Box(c.x, 0.42f, c.x + 0.56f, 0.58f));
    set(PointSet::Cross3, Box(c.x - 0.08f, 0.04f, c.x + 0.08f, 0.5f));
    set(PointSet::Cross4, Box(c.x - 0.56f, 0.42f, c.x, 0.58f));

    set(PointSet::ThreeCross, Calvary());
    return s;
}

} // namespace

// The returned reference stays valid for the rest of the program, so callers may hold on to it.
const AnimationSettings& AnimationSettings::Instance() {
    static const AnimationSettings settings = [] {
        AnimationSettings built;
        auto design = DesignSets();
        for (std::size_t i = 0; i < POINT_SET_COUNT; ++i) {
            for (Vec2 p : design[i]) {
                // Only x is scaled, as the height is already 1: the centre (0.7, 0.5) becomes
                // (0.5, 0.5).
                built.sets[i].push_back({p.x / K, p.y});
            }
        }
        return built;
    }();
    return settings;
}

} // namespace Dance
