#pragma once
// Runs a program (the built tolvan5, poppler's PDF tools) through the shell
// as a user would type it: nothing on its standard input, its output and
// errors gathered in files of a scratch folder, read back and removed.

#include <sys/wait.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <sstream>
#include <string>
#include <vector>

#include <gtest/gtest.h>

namespace tolvan::testing {

struct ProgramRun {
    int status = -1;
    std::string out;
    std::string err;
};

// A word as the shell hands it on unchanged.
inline std::string ShellQuoted(const std::string& word) {
    std::string q = "'";
    for (char c : word) q += c == '\'' ? std::string("'\\''") : std::string(1, c);
    return q + "'";
}

// `environment` holds NAME=value settings for this run alone.
inline ProgramRun RunProgram(const std::string& scratch, const std::vector<std::string>& words,
                             const std::vector<std::string>& environment = {}) {
    std::string command;
    if (!environment.empty()) {
        command = "env ";
        for (const std::string& setting : environment) command += ShellQuoted(setting) + " ";
    }
    for (const std::string& w : words) command += ShellQuoted(w) + " ";
    const std::string out = scratch + "/.out", err = scratch + "/.err";
    command += "> " + ShellQuoted(out) + " 2> " + ShellQuoted(err) + " < /dev/null";
    const int raw = std::system(command.c_str());
    ProgramRun run;
    run.status = WIFEXITED(raw) ? WEXITSTATUS(raw) : -1;
    auto read = [](const std::string& path) {
        std::ifstream in(path, std::ios::binary);
        return std::string(std::istreambuf_iterator<char>(in), {});
    };
    run.out = read(out);
    run.err = read(err);
    std::filesystem::remove(out);
    std::filesystem::remove(err);
    return run;
}

// pdftotext, pdffonts and pdfinfo, which read the PDFs back.
inline bool PdfToolsInstalled() {
    return std::system("command -v pdftotext pdffonts pdfinfo > /dev/null 2>&1") == 0;
}

// Text compared without its blanks (pdftotext spaces the lines as it sees
// fit); pdftotext gives the halfwidth "･" of "･･･" back as "·", the glyph
// the font shares between them.
inline std::string NormalisedPdfText(const std::string& text) {
    std::string out;
    for (std::size_t k = 0; k < text.size(); ++k) {
        const unsigned char c = static_cast<unsigned char>(text[k]);
        if (c == ' ' || c == '\n' || c == '\t' || c == '\f' || c == '\r') continue;
        if (text.compare(k, 3, "\xE3\x80\x80") == 0) {   // "　"
            k += 2;
            continue;
        }
        if (text.compare(k, 3, "\xEF\xBD\xA5") == 0) {   // "･"
            out += "\xC2\xB7";
            k += 2;
            continue;
        }
        out += text[k];
    }
    return out;
}

// The fonts table of a PDF (pdffonts): every font embedded, the Japanese
// one among them.
inline void ExpectJapaneseFontEmbedded(const std::string& scratch, const std::string& pdf) {
    const std::string fonts = RunProgram(scratch, {"pdffonts", pdf}).out;
    std::istringstream lines(fonts);
    std::string line;
    std::getline(lines, line);
    std::getline(lines, line);   // the heading and its rule
    int rows = 0;
    bool japanese = false;
    while (std::getline(lines, line)) {
        ++rows;
        EXPECT_NE(line.find(" yes "), std::string::npos) << "not embedded: " << line;
        japanese = japanese || line.find("IPAGothic") != std::string::npos ||
                   line.find("NotoSansCJK") != std::string::npos;
    }
    EXPECT_GT(rows, 0) << fonts;
    EXPECT_TRUE(japanese) << fonts;
}

}  // namespace tolvan::testing
