/*
 * Lets the person at a fire, if any, be rescued.
 */
#include "missions/fire/fire.h"

#include "missions/fire/rescue.h"

void Fire::SetKidRescueStatus() {
    if (Rescue* person = ch.get()) person->AvailableForRescue = true;
}
