#pragma once

#include <array>
#include <cstddef>
#include <string_view>

// The vehicle part that has just been assembled. Adding a part: add it here and to
// kTruckAssemblyNames, then give it a row in the vehicle layout of each kind that has it.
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
    Count,
};

inline constexpr std::size_t kTruckAssemblyCount = static_cast<std::size_t>(TruckAssembly::Count);

// A table with one entry per part, indexed by the part.
template <class T>
using PerPart = std::array<T, kTruckAssemblyCount>;

// The parts' names, also the names of their objects in a scene.
inline constexpr PerPart<std::string_view> kTruckAssemblyNames{
    "FrontWheel", "BackWheel1", "BackWheel2", "Light",    "Glasses",  "Bonut",     "ControlPanel",
    "Ladder",     "LadderMachine", "Body",    "WaterPanel", "AxePanel", "FirePanel", "WaterTool",
    "AxeTool",    "FireTool",   "MudGaurd",   "Seats",    "LadderBox",
};
static_assert(!kTruckAssemblyNames.back().empty(), "every part has a name");

constexpr std::string_view PartName(TruckAssembly part) {
    const auto i = static_cast<std::size_t>(part);
    return i < kTruckAssemblyCount ? kTruckAssemblyNames[i] : std::string_view{};
}

// Every part, in order, for range-for.
constexpr PerPart<TruckAssembly> AllParts() {
    PerPart<TruckAssembly> out{};
    for (std::size_t i = 0; i < kTruckAssemblyCount; ++i) out[i] = static_cast<TruckAssembly>(i);
    return out;
}
