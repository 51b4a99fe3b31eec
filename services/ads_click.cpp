#include "services/ads_click.h"

#include "engine/world.h"
#include "services/message_receiver.h"

void AdsClick::Update() {
    if (isClicked && isClicked(gameObject())) Send();
}

void AdsClick::Send() {
    engine::GameObject* target = TragetObject.get();
    if (!target) {
        world().log().Info("AdsClick \"", name(), "\": no target for \"", SendMessageToTraget, "\"");
        return;
    }
    bool answered = false;
    for (MessageReceiver* receiver : target->GetComponents<MessageReceiver>())
        answered = receiver->ReceiveMessage(SendMessageToTraget) || answered;
    if (!answered)
        world().log().Info("AdsClick \"", name(), "\": \"", target->name(), "\" has no operation \"",
                           SendMessageToTraget, "\"");
}
