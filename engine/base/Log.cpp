/*
 * Formats each line into a fixed buffer, then writes it to stderr and the sink under one mutex,
 * which also guards changes to both settings.
 */
#include "engine/base/Log.h"

#include <cstdarg>
#include <cstdio>
#include <mutex>

namespace engine {
namespace {
std::mutex g_logMutex;
std::function<void(const std::string&)> g_sink;
bool g_quiet = false;
}  // namespace

void log(const char* format, ...) {
    // Longer messages are cut to 2047 characters.
    char buffer[2048];
    va_list args;
    va_start(args, format);
    vsnprintf(buffer, sizeof buffer, format, args);
    va_end(args);
    std::lock_guard lock(g_logMutex);
    if (!g_quiet) fprintf(stderr, "%s\n", buffer);
    // Runs with the mutex held, so a sink must not call log() or the setters.
    if (g_sink) g_sink(buffer);
}

void setLogSink(std::function<void(const std::string&)> sink) {
    std::lock_guard lock(g_logMutex);
    g_sink = std::move(sink);
}

void setLogQuiet(bool quiet) {
    std::lock_guard lock(g_logMutex);
    g_quiet = quiet;
}

}  // namespace engine
