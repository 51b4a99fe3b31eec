/*
 * Checks that services built by every scene still exist only once as the player moves between
 * scenes. Three stub scenes each call BuildPersistentServices, so the second and third loads meet
 * services that are already there. The pointers noted after the first load must stay the same, and
 * each type and object name must occur once. A temporary data folder surrounds the whole run.
 */
#include "core/scene_names.h"
#include "scenes/services_piece.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>

#include "core/audio_manager.h"
#include "core/persistable_so.h"
#include "core/sound_bank.h"
#include "engine/game_object.h"
#include "services/ads_defination.h"
#include "services/ads_manager.h"
#include "tests/support/harness.h"

namespace {

namespace fs = std::filesystem;

// Counts by exact name and passes over objects marked destroyed, which the world's list can still
// hold.
int ObjectsNamed(engine::World& w, const std::string& name) {
    int n = 0;
    for (const auto& o : w.objects()) n += !o->destroyed() && o->name() == name;
    return n;
}

TEST(ServicesPiece, EveryScenesCallLeavesExactlyOneOfEachKeptService) {
    std::string pattern = (fs::temp_directory_path() / "rc-services-XXXXXX").string();
    // mkdtemp replaces the XXXXXX inside the string itself, so pattern holds the real folder name
    // from here on.
    ASSERT_NE(::mkdtemp(pattern.data()), nullptr);
    PersistableSO::SetDataDirectory(pattern);
    AudioManager::ResetForTests();
    AdsDefination::ResetForTests();
    {
        harness::Harness h;
        const SoundBank bank;
        // The scene builders capture bank by reference, so it must live for as long as scenes are
        // loaded.
        for (const char* scene : {"Splash", SceneNames::MainMenu, SceneNames::DressUp})
            h.world().scenes().Register(scene, [&bank](engine::World& w) {
                scenes::BuildPersistentServices(w, bank);
                w.CreateObject("SceneThing");
            });
        ASSERT_TRUE(h.Load("Splash"));
        h.Frames(1);
        auto* store = PersistableSO::Instance.get();
        auto* audio = AudioManager::instance.get();
        auto* ads = AdsManager::Instance.get();
        auto* settings = AdsDefination::Instance.get();
        ASSERT_TRUE(store && audio && ads && settings);
        ASSERT_NE(audio->ButtonClick, nullptr);
        EXPECT_EQ(audio->ButtonClick->name(), "ButtonClick");

        for (const char* scene : {SceneNames::MainMenu, SceneNames::DressUp}) {
            h.world().LoadScene(scene);
            h.Frames(2);
            SCOPED_TRACE(scene);
            // Comparing addresses catches a service that was replaced by a new one, which a count
            // of one would miss.
            EXPECT_EQ(PersistableSO::Instance.get(), store);
            EXPECT_EQ(AudioManager::instance.get(), audio);
            EXPECT_EQ(AdsManager::Instance.get(), ads);
            EXPECT_EQ(AdsDefination::Instance.get(), settings);
            EXPECT_EQ(h.world().FindComponents<PersistableSO>().size(), 1u);
            EXPECT_EQ(h.world().FindComponents<AudioManager>().size(), 1u);
            EXPECT_EQ(h.world().FindComponents<AdsManager>().size(), 1u);
            EXPECT_EQ(h.world().FindComponents<AdsDefination>().size(), 1u);
            for (const char* name : {"AudioManager", "AdsManager", "AdsDefination", "SceneThing"})
                EXPECT_EQ(ObjectsNamed(h.world(), name), 1) << name;
        }
    }
    // The folder goes only after the inner block has ended and the harness with it.
    fs::remove_all(pattern);
    AdsDefination::ResetForTests();
}

}  // namespace
