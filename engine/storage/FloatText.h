#pragma once
// Floats as the shortest decimal that reads back as the same float, so that
// saved files show 0.1 rather than 0.10000000149011612. Built on the C
// formatting functions, so that every standard library in use (including
// those without floating-point std::to_chars) writes byte-identical files.
namespace Engine {

class FloatText {
public:
    // The shortest decimal that reads back as `value` (the closest one to it
    // when several are as short), as a double. `value` must be finite.
    static double Shortest(float value);
};

}  // namespace Engine
