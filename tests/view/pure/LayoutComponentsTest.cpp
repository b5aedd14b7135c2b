/*
 * Checks two pieces of layout arithmetic without a scene or a window: the choice of the canvas
 * reference size from the window's shape, and the shift that keeps an element clear of an unsafe
 * screen edge.
 */
#include "platform/CanvasScaler.h"
#include "view/orientation/LayoutComponents.h"

#include <gtest/gtest.h>

using namespace SmartOrientation;

TEST(ResolutionTablet, SquarishLandscapeWindowsTakeTheTabletReferenceAndOthersKeepTheirOwn) {
    struct Case {
        int width, height;
        Platform::Vec2 landscapeReference;
    };
    const Case cases[] = {
        {2048, 1536, {1500, 1500}}, // 1.33
        {1500, 1000, {1500, 1500}}, // 1.50
        {1510, 1000, {1920, 1080}}, // 1.51: not below
        {2340, 1080, {1920, 1080}}, // 2.17
        {1080, 1440, {1920, 1080}}, // portrait: its own reference decides
        {1920, 1080, {1920, 1080}}, // and back again
    };
    // One scaler serves every case in turn, so a wide window that follows a squarish one must
    // bring 1920x1080 back and not merely leave the reference alone.
    Platform::CanvasScaler scaler;
    ResolutionTablet tablet;
    for (const auto& c : cases) {
        tablet.Apply(scaler, c.width, c.height);
        EXPECT_EQ(scaler.LandscapeReference(), c.landscapeReference) << c.width << "x" << c.height;
        EXPECT_EQ(scaler.PortraitReference(), (Platform::Vec2{1080, 1920}));
    }
}

TEST(SafeAreaShift, ShiftsByTheUnsafeEdgeAndNeverDividesByZero) {
    SafeAreaShift shift;
    shift.ratio = 30;
    shift.addDistance = 30;
    // 30 - 30 would be a divisor of 0, and 1 is used instead. The tall shift is then the full 100
    // unsafe units, which takes y from 100 to 0.
    EXPECT_EQ(shift.Divisor(), 1.0f);
    EXPECT_EQ(shift.Tall({5, 100}, 2000, 1900), (Platform::Vec2{5, 0}));
    shift.ratio = 3;
    shift.addDistance = 1;
    shift.value = 4;
    // The divisor is 3 - 1 = 2, so x becomes 10 + (2340 - 2240) / 2 + 4 = 64.
    EXPECT_EQ(shift.Wide({10, 7}, 2340, 2240), (Platform::Vec2{64, 7}));
    // A whole safe area (every desktop window) moves nothing, and the extra value is dropped for tall ones.
    EXPECT_EQ(shift.Tall({5, 100}, 1080, 1080), (Platform::Vec2{5, 100}));
}
