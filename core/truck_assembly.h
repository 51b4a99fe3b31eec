#pragma once

#include <array>
#include <cstddef>
#include <string_view>

// The one list of the parts a vehicle can be built from. Each X(Name) becomes, in this order,
// a member of TruckAssembly (FrontWheel = 0 ... LadderBox = 18), its name in
// kTruckAssemblyNames and its target field in TruckItemsController. Adding a part is one line
// here, plus its pictures in the layout of each vehicle kind that has it.
#define RC_TRUCK_ASSEMBLY_PARTS(X) \
    X(FrontWheel)                  \
    X(BackWheel1)                  \
    X(BackWheel2)                  \
    X(Light)                       \
    X(Glasses)                     \
    X(Bonut)                       \
    X(ControlPanel)                \
    X(Ladder)                      \
    X(LadderMachine)               \
    X(Body)                        \
    X(WaterPanel)                  \
    X(AxePanel)                    \
    X(FirePanel)                   \
    X(WaterTool)                   \
    X(AxeTool)                     \
    X(FireTool)                    \
    X(MudGaurd)                    \
    X(Seats)                       \
    X(LadderBox)

// The vehicle part that has just been assembled.
enum class TruckAssembly {
#define RC_PART_ENUMERATOR(name) name,
    RC_TRUCK_ASSEMBLY_PARTS(RC_PART_ENUMERATOR)
#undef RC_PART_ENUMERATOR
        Count,
};
// The values are the game's own numbering of the parts.
static_assert(static_cast<int>(TruckAssembly::Body) == 9 && static_cast<int>(TruckAssembly::LadderBox) == 18);

inline constexpr std::size_t kTruckAssemblyCount = static_cast<std::size_t>(TruckAssembly::Count);

// A table with one entry per part, indexed by the part.
template <class T>
using PerPart = std::array<T, kTruckAssemblyCount>;

// The parts' names, also the names of their objects in a scene.
inline constexpr PerPart<std::string_view> kTruckAssemblyNames{
#define RC_PART_NAME(name) #name,
    RC_TRUCK_ASSEMBLY_PARTS(RC_PART_NAME)
#undef RC_PART_NAME
};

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
