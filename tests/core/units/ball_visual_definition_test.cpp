/*
 * Checks how a ball visual picks its impact colour and how its three configure calls clamp their
 * input and reset earlier state. Each test reuses one object across several calls, so later
 * expectations also show what a call clears and what it leaves behind.
 */
#include <gtest/gtest.h>

#include "core/units/ball_visual_definition.h"

using Pelloran::Core::Units::BallVisualDefinition;
using Pelloran::Core::Units::BallVisualSourceMode;
using Pelloran::Platform::Color;
using Pelloran::Platform::Vector2;

TEST(BallVisualDefinition, ResolveImpactColor) {
    BallVisualDefinition visual;
    const Color unit(0.1f, 0.2f, 0.3f, 1.0f);
    EXPECT_EQ(visual.ResolveImpactColor(unit), unit);
    // A negative alpha marks the colour as unset, so the unit's colour is used although the RGB
    // part is filled in.
    visual.impactColor = Color(0.9f, 0.8f, 0.7f, -1.0f);
    EXPECT_EQ(visual.ResolveImpactColor(unit), unit);
    // Even an alpha of 0.01 counts as set, and the colour comes back with that alpha unchanged.
    visual.impactColor = Color(0.9f, 0.8f, 0.7f, 0.01f);
    EXPECT_EQ(visual.ResolveImpactColor(unit), Color(0.9f, 0.8f, 0.7f, 0.01f));
}

TEST(BallVisualDefinition, ConfigureLayeredClamps) {
    BallVisualDefinition visual;
    visual.ConfigureLayered("v", "V", "u", "frame", "body", "", "", 0.0f, 0.2f, Vector2(0.3f, 0.4f), "", "");
    EXPECT_FLOAT_EQ(visual.Scale(), 0.0001f);
    EXPECT_FLOAT_EQ(visual.BodyScale(), 0.5f);
    // The offset is limited by length, not per axis: (0.3, 0.4) has length 0.5, so it is halved to
    // the limit of 0.25.
    EXPECT_FLOAT_EQ(visual.BodyOffset().x, 0.15f);
    EXPECT_FLOAT_EQ(visual.BodyOffset().y, 0.2f);
    EXPECT_EQ(visual.SourceMode(), BallVisualSourceMode::Layered);
    // Absent overrides keep the defaults.
    EXPECT_EQ(visual.FallbackBodyColor(), Color(0.36f, 0.14f, 0.72f, 1.0f));
    EXPECT_EQ(visual.FallbackFrameColor(), Color(1.0f, 0.72f, 0.18f, 1.0f));

    // Body scale is capped at 1.5, while an offset of exactly 0.25 passes unchanged. Only the body
    // colour is overridden here.
    visual.ConfigureLayered("v", "V", "u", "", "", "", "", 2.0f, 2.0f, Vector2(0.25f, 0.0f), "", "", Color(1, 0, 0, 1),
                            std::nullopt);
    EXPECT_FLOAT_EQ(visual.BodyScale(), 1.5f);
    EXPECT_EQ(visual.BodyOffset(), Vector2(0.25f, 0.0f));
    EXPECT_EQ(visual.FallbackBodyColor(), Color(1, 0, 0, 1));
    EXPECT_EQ(visual.FallbackFrameColor(), Color(1.0f, 0.72f, 0.18f, 1.0f));
}

TEST(BallVisualDefinition, ConfigureCompositeAndFallback) {
    BallVisualDefinition visual;
    // Values left over from earlier use: the composite call keeps bodySprite but clears
    // frameMaterial and puts the scale back to 1.
    visual.bodySprite = "keep";
    visual.frameMaterial = "m";
    visual.scale = 3.0f;
    visual.ConfigureComposite("c", "C", "u", "whole", 0.1f, Vector2(0.0f, 1.0f), "ring");
    EXPECT_EQ(visual.SourceMode(), BallVisualSourceMode::Composite);
    EXPECT_EQ(visual.CompositeSprite(), "whole");
    EXPECT_EQ(visual.FrameSprite(), "ring");
    EXPECT_EQ(visual.BodySprite(), "keep");
    EXPECT_EQ(visual.FrameMaterial(), "");
    EXPECT_FLOAT_EQ(visual.Scale(), 1.0f);
    EXPECT_FLOAT_EQ(visual.BodyScale(), 0.5f);
    EXPECT_FLOAT_EQ(visual.BodyOffset().y, 0.25f);

    // The fallback drops both sprites and returns body scale and offset to neutral, undoing the
    // 0.5 and 0.25 from above.
    visual.ConfigureFallback("f", "F", "u", Color(0, 1, 0, 1), Color(0, 0, 1, 1), "");
    EXPECT_EQ(visual.SourceMode(), BallVisualSourceMode::Layered);
    EXPECT_EQ(visual.CompositeSprite(), "");
    EXPECT_EQ(visual.BodySprite(), "");
    EXPECT_EQ(visual.FallbackBodyColor(), Color(0, 1, 0, 1));
    EXPECT_FLOAT_EQ(visual.BodyScale(), 1.0f);
    EXPECT_EQ(visual.BodyOffset(), Vector2::Zero());
}
