#pragma once

// The vehicle part that has just been assembled.
enum class TruckAssembly {
    FrontWheel = 0,
    BackWheel1 = 1,
    BackWheel2 = 2,
    Light = 3,
    Glasses = 4,
    Bonut = 5,
    ControlPanel = 6,
    Ladder = 7,
    LadderMachine = 8,
    Body = 9,
    WaterPanel = 10,
    AxePanel = 11,
    FirePanel = 12,
    WaterTool = 13,
    AxeTool = 14,
    FireTool = 15,
    MudGaurd = 16,
    Seats = 17,
    LadderBox = 18,
};
