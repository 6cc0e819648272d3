#pragma once
#include <cstdint>
#include <random>

// Random choices that a seed repeats exactly: the Mersenne Twister's output
// is the same everywhere, the library's distributions are not, so the
// choices are made from its raw numbers here.
class SeededDice
{
public:
    explicit SeededDice(uint32_t seed) : m_engine(seed) {}

    // 0 .. count-1; 0 when count is 0.
    uint32_t Below(uint32_t count) { return count == 0 ? 0 : static_cast<uint32_t>(m_engine() % count); }
    // [0, 1)
    double Fraction() { return static_cast<double>(m_engine() >> 8) / 16777216.0; }

private:
    std::mt19937 m_engine;
};
