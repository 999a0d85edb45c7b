// Runs vesk-keys on a list of case lines (through a temporary file) and
// returns its output lines, one per case. Used by the driver tests
// (checkcases, readmekeys); POSIX only, no Qt.
#pragma once

#include <cstdio>
#include <memory>
#include <optional>
#include <sstream>
#include <string>
#include <unistd.h>
#include <vector>

namespace vesk::drivertest {

inline std::string ShellQuote(const std::string &text)
{
    std::string out = "'";
    for (char c : text)
        out += c == '\'' ? std::string("'\\''") : std::string(1, c);
    return out + "'";
}

// The driver's output lines, or nothing (with error set) when it could not run.
inline std::optional<std::vector<std::string>> RunDriver(const std::string &driver,
                                                         const std::vector<std::string> &caseLines,
                                                         std::string &error)
{
    char keysPath[] = "/tmp/vesk-cases-XXXXXX";
    const int fd = mkstemp(keysPath);
    if (fd < 0) {
        error = "cannot make a temporary file";
        return std::nullopt;
    }
    std::string keys;
    for (const std::string &line : caseLines)
        keys += line + "\n";
    const bool written = write(fd, keys.data(), keys.size()) == static_cast<ssize_t>(keys.size());
    close(fd);
    if (!written) {
        unlink(keysPath);
        error = "cannot write the temporary file";
        return std::nullopt;
    }
    std::string output;
    {
        const std::string command = ShellQuote(driver) + " " + ShellQuote(keysPath);
        std::unique_ptr<FILE, int (*)(FILE *)> pipe(popen(command.c_str(), "r"), pclose);
        if (!pipe) {
            unlink(keysPath);
            error = "cannot run " + driver;
            return std::nullopt;
        }
        char buffer[65536];
        std::size_t got;
        while ((got = std::fread(buffer, 1, sizeof buffer, pipe.get())) > 0)
            output.append(buffer, got);
    }
    unlink(keysPath);
    std::vector<std::string> lines;
    std::istringstream in(output);
    std::string line;
    while (std::getline(in, line))
        lines.push_back(line);
    return lines;
}

} // namespace vesk::drivertest
