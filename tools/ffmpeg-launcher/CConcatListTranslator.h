#pragma once
#include <functional>
#include <string>

// Rewrites an ffmpeg concat list for another file system: the path of every
// "file" line goes through the given translation and is written back in
// single quotes, a quote inside written as '\''. Every other line is kept;
// lines end in LF whatever they ended in before.
class CConcatListTranslator
{
public:
    using Translation = std::function<std::string(const std::string&)>;

    static std::string Translate(const std::string& text, const Translation& translate);
    // The token of a "file" directive as ffmpeg reads it: quotes group, an unquoted blank ends it,
    // a backslash outside quotes takes the next character as it is.
    static std::string ReadToken(const std::string& text);
    static std::string Quote(const std::string& path);
};
