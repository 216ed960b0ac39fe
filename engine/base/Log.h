#pragma once
// The engine log: printf-style lines to stderr, and to a capture hook for tests.
#include <functional>
#include <string>

namespace engine {

void log(const char* format, ...) __attribute__((format(printf, 1, 2)));

// Every logged line also goes to the sink while one is set (tests read the log through it).
void setLogSink(std::function<void(const std::string&)> sink);
// While quiet, lines go only to the sink, not to stderr.
void setLogQuiet(bool quiet);

}  // namespace engine
