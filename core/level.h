#pragma once

// The stage flags of the current run, copied from the progress record when a run starts.
class Level {
public:
    bool AssemblingStatus = false;
    bool WashingStatus = false;
    bool DressupStatus = false;
    bool FuelingStatus = false;
    // This vehicle's mission was finished before.
    bool LevelStatus = false;
};
