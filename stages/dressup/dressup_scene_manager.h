#pragma once

#include <array>
#include <cstddef>
#include <string>

#include <glm/glm.hpp>

#include "core/audio_manager.h"
#include "core/dress_type.h"
#include "engine/component.h"
#include "engine/game_object.h"
#include "engine/particle_system.h"
#include "engine/ref.h"
#include "engine/routine.h"
#include "engine/sprite_renderer.h"
#include "engine/tween.h"

class ClickItem;

namespace engine {
class Transform;
}

// The dress-up scene's controller. The child picks the boy or the girl, opens a cap or a
// suit, builds it from its pieces on the work panel, and drags the finished item onto the
// driver. With a cap and a suit on, Next pulses; Next shows the driver from the side,
// walking to the vehicle of the run and climbing in, then loads the vehicle's next stage.
class DressupSceneManager : public engine::Component {
public:
    using Object = engine::Ref<engine::GameObject>;
    using Sprite = engine::Ref<engine::SpriteRenderer>;
    using Clip = AudioManager::Clip;

    static engine::Ref<DressupSceneManager> Instance;
    static constexpr std::size_t kItemCount = 6;
    static constexpr int kCapPieces = 6;
    static constexpr int kDressPieces = 8;

    static bool IsCap(DressType type) {
        return type == DressType::Cap1 || type == DressType::Cap2 || type == DressType::Cap3;
    }

    // --- the drivers ---
    Object BoyCharacter, GirlCharacter;
    Object SelectedPlayer;
    bool CharacterSelected = false;

    // --- the six items: work panels, item pictures, their start places ---
    Object Cap1, Cap2, Cap3, dress1, dress2, dress3;
    Object cap1, cap2, cap3, Dress1, Dress2, Dress3;
    glm::vec3 Cap1PosStart{0.0f}, Cap2PosStart{0.0f}, Cap3PosStart{0.0f};
    glm::vec3 dress1PosStart{0.0f}, dress2PosStart{0.0f}, dress3PosStart{0.0f};
    Object Cap1Parent, Cap2Parent, Cap3Parent, Dress1Parent, Dress2Parent, Dress3Parent;
    Object CompletedCap1, CompletedCap2, CompletedCap3, CompletedDress1, CompletedDress2, CompletedDress3;
    Object Cap1panel, Cap2panel, Cap3panel, Dress1panel, Dress2panel, Dress3panel;
    int CapItemWorking = kCapPieces;
    int DressItemWorking = kDressPieces;
    DressType Dresstype = DressType::Cap1;

    // --- what the drivers wear ---
    std::string top1, bottom1, left1, right1, top2, bottom2, left2, right2, top3, bottom3, left3, right3;
    Sprite BoyTop, BoyBottom, BoyLeftArm, BoyRightArm, GirlTop, GirlBottom, GirlLeftArm, GirlRightArm;
    Object Boyhat1, Boyhat2, Boyhat3, Girlhat1, Girlhat2, Girlhat3;
    bool isCapChanges = false;
    bool isDressChanges = false;
    bool isCap = false;
    bool isDressup = false;
    DressType selectedCap = DressType::Cap1;
    DressType selectedDress = DressType::Cap1;

    // --- guidance and fanfare ---
    Object NextButton;
    Object Indicator;
    engine::Tween drag;
    engine::RoutineHandle slectionKid = 0;
    engine::Ref<engine::ParticleSystem> Particle;
    Object DragController;
    Clip cool, Good, Yeah, Music1;

    // --- the boarding ---
    Object BoySidePose, GirlSidePose;
    Sprite Body, LeftLeg, RightLeg, LeftHand, RightHand;
    Object boyCap1, boyCap2;
    Sprite GirlBody, GirlLeftLeg, GirlRightLeg, GirlLeftHand, GirlRightHand;
    Object GirlCap, girlCap1;
    std::string DressSprite1, DressSprite2, DressSprite3, LeftLegSprite1, LeftLegSprite2, LeftLegSprite3,
        RightLegSprite1, RightLegSprite2, RightLegSprite3, LeftHandSprite1, LeftHandSprite2, LeftHandSprite3,
        RightHandSprite1, RightHandSprite2, RightHandSprite3;
    // Side pictures of the three caps, so the side pose wears the cap the child made.
    std::array<std::string, 3> SideCapSprites;
    // Shown instead of the dressing room while the driver boards.
    Object Room, BoardingView;
    Clip LetsGo;

    // Fixed places of the hand and of the boarding, in world units.
    static inline constexpr glm::vec3 kPointBoy{0.48f, -0.06f, -1.0f};
    static inline constexpr glm::vec3 kPointGirl{-1.95f, -0.06f, -1.0f};
    static inline constexpr glm::vec3 kDriverPlace{0.0f, 0.0f, 0.0f};
    static constexpr float kGirlAwayX = -13.02f;
    static constexpr float kBoyAwayX = 13.0f;
    static inline constexpr glm::vec3 kBoardScale{0.24f, 0.24f, 1.0f};
    static inline constexpr glm::vec3 kBoardWalkTo{-2.71f, -0.03f, 0.0f};
    static inline constexpr glm::vec3 kBoardLiftTo{-4.76f, 2.39f, 0.0f};
    static constexpr float kBoardDropToY = -8.42f;
    static constexpr float kCap3BounceY = 2.15f;
    // Once lifted, the side pose's pictures move this far back in the draw order: behind the
    // vehicle and the near ground, so it drops in out of sight.
    static constexpr int kInsideOrderShift = -45;

    void Awake() override;
    void Start() override;
    void CheckWiring(engine::WiringCheck& check) const override;

    void Boy();
    void Girl();
    void PointBoy();
    void PointGirl();
    void PointCap(const glm::vec3& position);
    void PointDress(const glm::vec3& position);
    void HideIndicator();
    engine::Routine DragCap(glm::vec3 position);
    engine::Routine DragDress(glm::vec3 position);
    engine::Routine ClickKid();
    engine::Routine PlayParticle();
    engine::Routine HidePanel(Object panel);
    void ActiveChild(engine::GameObject* parent);
    // What a tap on an item does once a driver is chosen: its work panel opens.
    void OpenItem(DressType type);
    // A work panel of another item is open: taps on items wait until it closes.
    bool OtherPanelOpen(DressType type) const;
    void ChangeItem(DressType type);
    void ChangeDress(const std::string& top, const std::string& bottom, const std::string& left,
                     const std::string& right);
    void ClosePanel();
    void Next();
    void Home();
    void MainMenuHome();

    // The rows of the item table, by DressType.
    engine::GameObject* ItemObject(DressType type) const;
    engine::GameObject* WorkPanel(DressType type) const;
    engine::GameObject* TrayParent(DressType type) const;
    glm::vec3 StartPosition(DressType type) const;

    // Whether the chosen driver is the boy (its click target says so).
    bool IsBoySelected() const;

private:
    void RegisterClicks();
    void Wiggle(engine::Transform& item);
    void OnLoadingComplete();
    void OnItemWorkingCompleted(DressType type);
    void Bounce(engine::GameObject& item, DressType type);
    void Chosen(engine::GameObject& chosen);
    void PulseNext();
    void DressSidePose(bool boy);
    engine::Routine Boarding(engine::GameObject& pose);
    void ReportUsers(const char* value);
    static void PlaySfx(Clip AudioManager::*slot, float volume);
    static void PlayClip(const Clip& clip, float volume);
    static void SetShown(const Object& object, bool shown);

    engine::Tween nextPulse_;
    bool leaving_ = false;
};
