#pragma once

// The washing tool at work.
enum class MyTool {
    Soap = 0,
    Leaf = 1,
    Paint = 2,
    Dust = 3,
    Wax = 4,
    Buff = 5,
    Brush = 6,
};
