/*
 * Converts the headless video choice between its text form and its enum value; both functions must
 * keep the same three words, so that a name from one parses in the other.
 */
#include "desktop/HostSettings.h"

namespace desktop {

bool parseHeadlessVideo(const std::string& text, HeadlessVideo& video) {
    if (text == "complete") {
        video = HeadlessVideo::Complete;
    } else if (text == "fail") {
        video = HeadlessVideo::Fail;
    } else if (text == "none") {
        video = HeadlessVideo::None;
    } else {
        // The caller's value is left untouched here, so a default survives unknown text.
        return false;
    }
    return true;
}

const char* headlessVideoName(HeadlessVideo video) {
    switch (video) {
        case HeadlessVideo::Complete:
            return "complete";
        case HeadlessVideo::Fail:
            return "fail";
        case HeadlessVideo::None:
            return "none";
    }
    return "complete";
}

}  // namespace desktop
