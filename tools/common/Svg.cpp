/*
 * Turns a picture file into a Bitmap, reading PNG files directly and sending the rest through an
 * external converter. The converter runs as a child process that writes a PNG to its standard
 * output; that is collected through a pipe in memory and decoded, so no temporary file is needed.
 * Errors from any stage come back with the picture's path in front.
 */
#include "common/Svg.h"

#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <cstring>
#include <vector>

namespace tools {
namespace {

bool endsWith(const std::string& s, const std::string& suffix) {
    return s.size() >= suffix.size() &&
           s.compare(s.size() - suffix.size(), suffix.size(), suffix) == 0;
}

// Runs argv[0] with the arguments (no shell, so names need no quoting) and
// collects what it writes to standard output.
bool runCapture(const std::vector<std::string>& args, std::vector<uint8_t>& out,
                std::string& error) {
    int pipeFds[2];
    if (pipe(pipeFds) != 0) {
        error = "cannot create a pipe";
        return false;
    }
    pid_t pid = fork();
    if (pid < 0) {
        close(pipeFds[0]);
        close(pipeFds[1]);
        error = "cannot start " + args[0];
        return false;
    }
    if (pid == 0) {
        dup2(pipeFds[1], STDOUT_FILENO);
        close(pipeFds[0]);
        close(pipeFds[1]);
        std::vector<char*> argv;
        for (const std::string& a : args) argv.push_back(const_cast<char*>(a.c_str()));
        argv.push_back(nullptr);
        // Returns only when the program could not be started.
        execvp(argv[0], argv.data());
        std::fprintf(stderr, "cannot run %s: %s\n", argv[0], std::strerror(errno));
        // _exit skips the exit handlers and buffered output copied from the parent. The non-zero
        // status makes the parent report a failure.
        _exit(127);
    }
    // While the parent held this end open, the read loop would never see the end of the output.
    close(pipeFds[1]);
    uint8_t buffer[65536];
    for (;;) {
        ssize_t n = read(pipeFds[0], buffer, sizeof buffer);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) break;
        out.insert(out.end(), buffer, buffer + n);
    }
    close(pipeFds[0]);
    int status = 0;
    // Waited for only after the pipe is drained: a child with more output than the pipe holds
    // would block, and both would wait forever.
    while (waitpid(pid, &status, 0) < 0 && errno == EINTR) {
    }
    if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) {
        error = args[0] + " failed";
        return false;
    }
    return true;
}

}  // namespace

Bitmap rasterise(const std::string& path, const SvgOptions& options, std::string& error) {
    if (endsWith(path, ".png")) return loadImageFile(path, error);
    if (access(path.c_str(), R_OK) != 0) {
        error = "cannot open " + path;
        return {};
    }
    std::vector<std::string> args{options.converter, "--format", "png"};
    // An exact size wins over the scale. With only one of width and height set, the scale applies.
    if (options.width > 0 && options.height > 0) {
        args.insert(args.end(), {"--width", std::to_string(options.width), "--height",
                                 std::to_string(options.height)});
    } else if (options.scale != 1.0) {
        char zoom[32];
        std::snprintf(zoom, sizeof zoom, "%g", options.scale);
        args.insert(args.end(), {"--zoom", zoom});
    }
    args.push_back(path);
    std::vector<uint8_t> png;
    if (!runCapture(args, png, error)) {
        error = path + ": " + error;
        return {};
    }
    Bitmap out = decodeImage(png, error);
    if (out.empty()) error = path + ": " + error;
    return out;
}

}  // namespace tools
