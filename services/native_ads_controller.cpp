/*
 * Deactivates its object in Awake and again on each later enable.
 */
#include "services/native_ads_controller.h"

#include "engine/game_object.h"

void Native_AdsController::Awake() { gameObject().SetActive(false); }

void Native_AdsController::OnEnable() { gameObject().SetActive(false); }
