#pragma once
#include <windows.h>

#include <functional>
#include <string>
#include <vector>

// One effect of the engine: a short list of pixel operations whose inputs are
// named parameters with a range and a default. The body text reads
//   kivrana-effect 1
//   step <operation>
//   param <Name> <min> <max> <default>    (inputs of the step above, in order)
// Blank lines and lines starting with '#' are skipped.
class CEffectProgram
{
public:
    struct Parameter
    {
        std::string name;
        int minimum = 0;
        int maximum = 100;
        int value = 0;
    };
    struct Step
    {
        std::string operation;
        std::vector<int> parameters; // indices into m_parameters
    };

    // The most steps and parameters one effect may hold; a text with more is
    // damaged (each step runs over every pixel of the preview and the image).
    static constexpr size_t kMaxSteps = 64;
    static constexpr size_t kMaxParameters = 32;
    // Parameter ranges stay within +-kMaxValue, so that no size or amount
    // made from them overflows.
    static constexpr int kMaxValue = 10000;

    // False (and the program unchanged) when the text is not a body we know.
    bool Parse(const std::string& text);
    // Applies every step to 32-bit B, G, R, A pixels. Sizes in pixels scale
    // by `scale` (a preview is smaller than the image). rowDone(done, total)
    // is asked after every row; returning false stops the run (false back).
    bool Run(BYTE* bits, int width, int height, double scale,
             const std::function<bool(int done, int total)>& rowDone) const;

    static bool IsKnownOperation(const std::string& operation);

    std::vector<Parameter> m_parameters;
    std::vector<Step> m_steps;

private:
    int Value(const Step& step, int index, int fallback) const;
};
