#include "engine/world.h"

int main() {
    engine::World world;
    world.Step(1.0f / 60.0f);
    return 0;
}
