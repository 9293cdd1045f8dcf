/*
 * Checks how a list of UI quads becomes vertices and draw runs. Build writes six vertices for a
 * quad it keeps, in painting order, with rotation, texture coordinates and colour applied, and
 * starts a new run where the texture changes. Quads with zero alpha are dropped, and so are those
 * beneath an opaque cover of the whole screen; hidesScreen then reports that the scene under the
 * UI is covered as well.
 */
#include <gtest/gtest.h>

#include "engine/render/Image.h"
#include "engine/render/detail/UiBatch.h"

using namespace engine;
using engine::detail::UiBatch;

TEST(UiBatch, QuadTurnsCounterClockwiseAboutItsPivot) {
    UiQuad q;
    q.x = 10;
    q.y = 10;
    q.width = 20;
    q.height = 10;
    // The pivot is in the same coordinates as x and y, here the bottom-left corner, which
    // therefore stays put. The bottom-right corner is 20 to its right and ends 20 above it, at
    // (10, 30); the top-right offset (20, 10) turns into (-10, 20), giving (0, 30).
    q.pivot = {10, 10};
    q.rotation = 90;
    UiBatch batch;
    batch.Build({q}, 100, 100);
    ASSERT_EQ(batch.vertices.size(), 6u);
    // Corners in order bottom-left, bottom-right, top-right; the bottom edge now points up.
    EXPECT_NEAR(batch.vertices[0].x, 10, 1e-4);
    EXPECT_NEAR(batch.vertices[0].y, 10, 1e-4);
    EXPECT_NEAR(batch.vertices[1].x, 10, 1e-4);
    EXPECT_NEAR(batch.vertices[1].y, 30, 1e-4);
    EXPECT_NEAR(batch.vertices[2].x, 0, 1e-4);
    EXPECT_NEAR(batch.vertices[2].y, 30, 1e-4);
}

TEST(UiBatch, UvRectMapsToTheCornersAndColourIsCarried) {
    UiQuad q;
    q.width = q.height = 4;
    q.uvRect = {0.25f, 0.5f, 0.75f, 1.0f};
    q.color = {1, 0.5f, 0.25f, 0.8f};
    UiBatch batch;
    batch.Build({q}, 100, 100);
    ASSERT_EQ(batch.vertices.size(), 6u);
    EXPECT_EQ(batch.vertices[0].u, 0.25f);
    EXPECT_EQ(batch.vertices[0].v, 0.5f);
    EXPECT_EQ(batch.vertices[2].u, 0.75f);
    EXPECT_EQ(batch.vertices[2].v, 1.0f);
    EXPECT_EQ(batch.vertices[5].g, 0.5f);
    EXPECT_EQ(batch.vertices[5].a, 0.8f);
}

TEST(UiBatch, RunsSplitOnlyWhereTheTextureChangesAndKeepPaintingOrder) {
    Image a(2, 2), b(2, 2);
    auto quad = [](const Image* tex) {
        UiQuad q;
        q.width = q.height = 1;
        q.texture = tex;
        return q;
    };
    UiQuad invisible = quad(&a);
    invisible.color.a = 0;
    UiBatch batch;
    // The invisible quad yields neither vertices nor a run. The last quad is not joined to the
    // first run although it shares the texture, as that would paint it under b; it starts at 12 +
    // 6 + 6 = 24.
    batch.Build({quad(&a), quad(&a), quad(nullptr), invisible, quad(&b), quad(&a)}, 100, 100);
    ASSERT_EQ(batch.runs.size(), 4u);
    EXPECT_EQ(batch.runs[0].texture, &a);
    EXPECT_EQ(batch.runs[0].vertexCount, 12);
    EXPECT_EQ(batch.runs[1].texture, nullptr);
    EXPECT_EQ(batch.runs[2].texture, &b);
    EXPECT_EQ(batch.runs[3].texture, &a);
    EXPECT_EQ(batch.runs[3].firstVertex, 24);
}

// A screen drawn over another must not pay for the one beneath; anything that lets the lower one
// show (a see-through, textured, turned or smaller cover) keeps it.
TEST(UiBatch, QuadsUnderAnOpaqueFullScreenCoverAreLeftOutAndNothingElse) {
    Image picture(2, 2);
    auto cover = [] {
        UiQuad q;
        q.width = 100;
        q.height = 50;
        return q;
    };
    UiQuad below;
    below.width = below.height = 10;
    below.color = {1, 0, 0, 1};
    // The variants that must not hide each change one property of the full cover, so a failing
    // case names the condition that broke.
    UiQuad seeThrough = cover();
    seeThrough.color.a = 0.99f;
    UiQuad textured = cover();
    textured.texture = &picture;
    UiQuad turned = cover();
    turned.rotation = 45;
    UiQuad short_ = cover();
    short_.height = 49;
    UiQuad shifted = cover();
    shifted.x = 1;
    UiQuad larger = cover();
    // Spans -5 to 195 both ways, past the 100 x 50 screen on all sides.
    larger.x = larger.y = -5;
    larger.width = larger.height = 200;
    const struct {
        const char* what;
        UiQuad cover;
        bool hides;
    } cases[] = {
        {"an opaque plain quad of the screen's size", cover(), true},
        {"one larger than the screen", larger, true},
        {"a see-through one", seeThrough, false},
        {"a textured one (its picture may have holes)", textured, false},
        {"a turned one", turned, false},
        {"one a pixel short", short_, false},
        {"one moved off the left edge", shifted, false},
    };
    for (const auto& c : cases) {
        UiQuad above = below;
        above.color = {0, 0, 1, 1};
        UiBatch batch;
        batch.Build({below, below, c.cover, above}, 100, 50);
        // A hiding cover leaves itself and the quad above it, 2 of the 4.
        const std::size_t quads = batch.vertices.size() / 6;
        EXPECT_EQ(quads, c.hides ? 2u : 4u) << c.what;
        EXPECT_EQ(batch.hidesScreen, c.hides) << c.what << ": the scene under it is hidden too";
        EXPECT_EQ(batch.vertices.back().b, 1.0f) << c.what << ": what lies above the cover stays";
    }
}
