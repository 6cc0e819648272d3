/*
 * Rewrites the paths in a concat list line by line, keeping no state between lines. Translate
 * finds the "file" lines, ReadToken undoes the quoting of the path, the caller's function maps it
 * and Quote wraps the result again.
 */
#include "tools/ffmpeg-launcher/CConcatListTranslator.h"

#include <sstream>

std::string CConcatListTranslator::ReadToken(const std::string& text)
{
    std::string token;
    bool quoted = false;
    for (size_t i = 0; i < text.size(); ++i) {
        const char c = text[i];
        if (quoted) {
            if (c == '\'')
                quoted = false;
            else
                token += c;
        } else if (c == '\'') {
            quoted = true;
        } else if (c == ' ' || c == '\t') {
            break;
        } else if (c == '\\' && i + 1 < text.size()) {
            // Only a backslash with a character after it escapes; one at the very end of the text
            // is kept as it is.
            token += text[++i];
        } else {
            token += c;
        }
    }
    return token;
}

std::string CConcatListTranslator::Quote(const std::string& path)
{
    std::string quoted = "'";
    // The quote is closed, an escaped quote added and the quote opened again: it's becomes
    // 'it'\''s', which ReadToken turns back into it's.
    for (char c : path)
        quoted += c == '\'' ? std::string("'\\''") : std::string(1, c);
    return quoted + "'";
}

std::string CConcatListTranslator::Translate(const std::string& text, const Translation& translate)
{
    std::istringstream lines(text);
    std::string line;
    std::string result;
    while (std::getline(lines, line)) {
        if (!line.empty() && line.back() == '\r')
            line.pop_back();
        const size_t start = line.find_first_not_of(" \t");
        if (start != std::string::npos && line.compare(start, 5, "file ") == 0) {
            const size_t pathStart = line.find_first_not_of(" \t", start + 5);
            const std::string path = pathStart == std::string::npos ? std::string() : ReadToken(line.substr(pathStart));
            // Indentation before "file" and anything after the path are dropped. A line without a
            // path hands an empty string to the translation.
            result += "file " + Quote(translate(path)) + "\n";
        } else {
            result += line + "\n";
        }
    }
    return result;
}
