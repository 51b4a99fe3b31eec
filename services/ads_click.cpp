/*
 * Turns a touch into a named operation. Each frame Update asks Clicked, and on a hit Send offers
 * the name to every MessageReceiver on the target. A missing target or an unanswered name ends in
 * an info log line.
 */
#include "services/ads_click.h"

#include "core/utility.h"
#include "engine/collider.h"
#include "engine/world.h"
#include "services/message_receiver.h"

void AdsClick::Update() {
    if (Clicked()) Send();
}

bool AdsClick::Clicked() {
    if (isClicked) return isClicked(gameObject());
    for (engine::Collider* c : gameObject().GetComponents<engine::Collider>())
        if (!c->is3D()) return Utility::isClicked_2D(*c);
    return false;
}

void AdsClick::Send() {
    engine::GameObject* target = TragetObject.get();
    if (!target) {
        world().log().Info("AdsClick \"", name(), "\": no target for \"", SendMessageToTraget, "\"");
        return;
    }
    bool answered = false;
    // The call stands left of ||, so later receivers still get the message after one has answered.
    for (MessageReceiver* receiver : target->GetComponents<MessageReceiver>())
        answered = receiver->ReceiveMessage(SendMessageToTraget) || answered;
    if (!answered)
        world().log().Info("AdsClick \"", name(), "\": \"", target->name(), "\" has no operation \"",
                           SendMessageToTraget, "\"");
}
