// The match report's motion sample: a fighter thrown into the air by a blow is not counted as
// standing or walking until a foot is back on the ground, however long the flight lasts.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "engine/physics/Rigidbody2D.h"
#include "game/MatchWatch.h"
#include "game/fighter/FighterWorld.h"
#include "game/fighter/Ragdoll.h"

using fighter_test::FighterWorld;

TEST(MatchWatch, AFlightAfterABlowIsNotSampledUntilTheFighterLands) {
    FighterWorld w;
    MyGame::Stickman* s = w.Spawn(0, 0);
    ASSERT_NE(s, nullptr);
    nlohmann::json report;
    MyGame::MatchWatch watch(report);
    auto frames = [&](int n) {
        for (int i = 0; i < n; ++i) {
            w.Frames(1);
            watch.Update(nullptr);
        }
    };
    frames(90);  // settle on the ground

    s->Hit(1);  // a blow that throws it high: well over the half second a hit is left alone
    s->stickBody->AddForce({0, 50}, engine::ForceMode2D::Impulse);
    int airborne = 0;
    for (int i = 0; i < 240; ++i) {
        frames(1);
        MyGame::Ragdoll* r = s->ragdoll();
        if (!r->leftFootOnGround && !r->rightFootOnGround) ++airborne;
    }
    ASSERT_GT(airborne, 60) << "the blow keeps it in the air past the hit's own window";
    watch.Finish();

    const nlohmann::json& f = report["fighters"].at(0);
    EXPECT_EQ(f["frames"].get<int>(), 330);
    EXPECT_LE(f["calm_frames"].get<int>(), 330 - airborne);
    EXPECT_GE(f["grounded_share"].get<double>(), 0.9) << "standing, it keeps a foot down";
}
