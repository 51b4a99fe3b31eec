#pragma once

// The dress-up item whose placement is finished.
enum class DressType {
    Cap1 = 0,
    Cap2 = 1,
    Cap3 = 2,
    Dress1 = 3,
    Dress2 = 4,
    Dress3 = 5,
};
