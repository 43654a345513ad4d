// The speed button: states, tracking of a held press, and its glyphs.
#include "forms/buttons.h"
#include "navfixture.h"

#include <QPainter>
#include <gtest/gtest.h>

using namespace vey;
using navtest::move;
using navtest::press;
using navtest::release;

namespace {

// The handler keeps a pointer to this object, so a Clicks must not be copied or moved after
// attach() and must live as long as the button can still click.
struct Clicks {
    int count = 0;
    void attach(TSpeedButton& b) {
        b.OnClick = [this](TObject*) { ++count; };
    }
};

TEST(SpeedButton, HeldPressTracksThePointerAndClicksOnReleaseOverIt) {
    navtest::Window w;
    TSpeedButton b(nullptr, &w);
    b.SetBounds(10, 10, 25, 25);
    w.activate();
    Clicks clicks;
    clicks.attach(b);

    // Positions count from the button's own corner: {5, 5} lies inside its 25 by 25 area, while
    // {40, 5} is past the right edge.
    press(&b, {5, 5});
    EXPECT_EQ(b.State(), bsDown);
    EXPECT_TRUE(b.MouseCapture());
    move(&b, {40, 5});
    // Leaving raises the button but does not end the held press, so coming back to {6, 6} lowers
    // it again.
    EXPECT_EQ(b.State(), bsUp);
    move(&b, {6, 6});
    EXPECT_EQ(b.State(), bsDown);
    release(&b, {6, 6});
    EXPECT_EQ(b.State(), bsUp);
    EXPECT_FALSE(b.MouseCapture());
    EXPECT_EQ(clicks.count, 1);

    press(&b, {5, 5});
    move(&b, {40, 40});
    release(&b, {40, 40});
    EXPECT_EQ(clicks.count, 1) << "a release off the button does not click";

    press(&b, {5, 5}, Qt::RightButton);
    EXPECT_EQ(b.State(), bsUp);
    EXPECT_FALSE(b.MouseCapture());
    release(&b, {5, 5}, Qt::RightButton);
    EXPECT_EQ(clicks.count, 1) << "only the left button clicks";
}

TEST(SpeedButton, PaintingADisabledButtonEndsTheTrackingAndClickStillRunsTheHandler) {
    navtest::Window w;
    TSpeedButton b(nullptr, &w);
    b.SetBounds(10, 10, 25, 25);
    w.activate();
    Clicks clicks;
    clicks.attach(b);

    press(&b, {5, 5});
    b.SetEnabled(false);
    EXPECT_EQ(b.State(), bsDown) << "the state follows at the next paint";
    // The returned image is not needed here; painting is what brings the state in line with the
    // enabled flag.
    navtest::image(&b);
    EXPECT_EQ(b.State(), bsDisabled);
    EXPECT_FALSE(b.Tracking());
    release(&b, {5, 5});
    EXPECT_EQ(clicks.count, 0);
    EXPECT_FALSE(b.MouseCapture()) << "the release reaches the disabled button";

    // A direct call reaches the handler although the button is still disabled.
    b.Click();
    EXPECT_EQ(clicks.count, 1);
    b.SetEnabled(true);
    navtest::image(&b);
    EXPECT_EQ(b.State(), bsUp);
}

TEST(SpeedButton, ShowsTheFirstGlyphImageEnabledAndTheSecondDisabled) {
    // Two 20 by 20 images side by side: red on the left, then blue painted over x 20 to 39.
    QPixmap glyph(40, 20);
    glyph.fill(QColor(255, 0, 0));
    {
        QPainter p(&glyph);
        p.fillRect(20, 0, 20, 20, QColor(0, 0, 255));
    }
    navtest::Window w;
    TSpeedButton b(nullptr, &w);
    b.SetBounds(0, 0, 25, 25);
    b.SetGlyph(glyph);
    b.SetNumGlyphs(2);
    w.activate();
    // Pixel (12, 12) is the middle of the 25 by 25 button, so it shows whichever glyph image was
    // drawn.
    EXPECT_EQ(navtest::image(&b).pixelColor(12, 12), QColor(255, 0, 0));
    b.SetEnabled(false);
    EXPECT_EQ(navtest::image(&b).pixelColor(12, 12), QColor(0, 0, 255));
    // A disabled parent keeps the mouse away but not the look.
    b.SetEnabled(true);
    w.setEnabled(false);
    // Enabled() gives the button's own flag; QWidget's isEnabled() would be false under a disabled
    // parent.
    EXPECT_TRUE(b.Enabled());
    EXPECT_EQ(navtest::image(&b).pixelColor(12, 12), QColor(255, 0, 0));
}

}  // namespace
