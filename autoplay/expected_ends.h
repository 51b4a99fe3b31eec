#pragma once

#include <string_view>

namespace autoplay {

// How far each vehicle gets in the game as it stands today: the first scene on its road
// that the game does not have yet, or nothing once the vehicle plays through back to the
// menu. `autoplay --expected` (CI) fails when a vehicle gets less far, and also when it
// gets further, so the table keeps up: a stage that lands moves its vehicles on here.
class ExpectedEnds {
public:
    // The scene the vehicle is expected to stop at; empty: it plays through.
    static std::string_view StopsAt(int vehicle);
};

}  // namespace autoplay
