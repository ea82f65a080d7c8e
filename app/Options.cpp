/*
 * Turns the command line into AppOptions in one pass from left to right, then checks which options
 * may stand together. Options that take a value fetch it through a helper that moves the index on,
 * so the value is not read again as an option. The first problem ends the pass and leaves its text
 * in the result's error. Options read before it stay filled in, so a caller must look at the error
 * before using them.
 */
#include "app/Options.h"
#include "engine/core/StdCompat.h"

namespace {
// True only when the whole text is one number that fits T. "12x" fails because parsing stops at
// the x, though out may already hold 12, and "" or "+5" fails because from_chars finds no number.
// Use out only after true.
template <class T>
bool ParseNumber(const std::string& s, T& out) {
    const char* end = s.data() + s.size();
    auto [p, ec] = std::from_chars(s.data(), end, out);
    return ec == std::errc() && p == end;
}
}  // namespace

// The text is kept by hand: a new option in ParseOptions, or a changed default in AppOptions such
// as the 1/60 frame time, needs its line here changed too.
std::string UsageText() {
    return "Usage: korvane [options]\n"
           "  --headless          run without a window or sound device (fixed frame time)\n"
           "  --frames N          stop after N frames\n"
           "  --fixed-dt S        frame time in seconds (headless default 1/60; also fixes the window build's clock)\n"
           "  --seed N            seed of the random source\n"
           "  --data-dir DIR      folder for the save file and preferences\n"
           "  --screenshot FILE   write the last frame as a PNG\n"
           "  --audio-dump FILE   write everything the mixer played as a WAV\n"
           "  --showcase          the art and interface testbed\n"
           "  --sandbox           the physics sandbox (bodies falling, a ray cast)\n"
           "  --quick-load        developer switch: skip the loading screen's minimum time\n"
           "  --level N           build main-mode level index N and start it at once\n"
           "  --checkpoint N      with --level: start at its checkpoint N (0 the first), as a player who died past it\n"
           "  --challenge N       build challenge level index N and start it at once\n"
           "  --autoplay          with --level or --challenge: the bot plays it; exit 0 on a win, 1 on a loss;\n"
           "                      alone: the bot plays every level started from the home screen\n"
           "  --autoplay passive  with --level: the hero never fires; exit 1 when the level is lost, 0 if won\n"
           "  --screenshot-dir D  window: F12 writes the frame shown as D/screen-001.png, ...\n"
           "  --print-screens     print each panel that comes on top and its buttons' window positions\n"
           "  --loopback-services every service reaches only this machine: pings 127.0.0.1, the device\n"
           "                      clock, no remote configuration (tests run with it)\n"
           "  --notifications     list the reminders scheduled in the data folder, one a line, and stop\n"
           "  --help              this text\n";
}

// The arguments must come without the program's name, since the first one is already matched as an
// option. Asking for help only sets a flag and the pass goes on, so help and an error can both be
// set.
ParseResult ParseOptions(const std::vector<std::string>& args) {
    ParseResult r;
    AppOptions& o = r.options;
    for (size_t i = 0; i < args.size(); ++i) {
        const std::string& a = args[i];
        // Takes the next argument as it stands, even with a leading dash, so "--level -1" reaches
        // the range check and gets that message. On false the error is already set and the caller
        // only has to leave the loop.
        auto value = [&](std::string& out) {
            if (i + 1 >= args.size()) {
                r.error = a + " needs a value";
                return false;
            }
            out = args[++i];
            return true;
        };
        std::string v;
        if (a == "--headless") o.headless = true;
        else if (a == "--showcase") o.showcase = true;
        else if (a == "--sandbox") o.sandbox = true;
        else if (a == "--quick-load") o.quickLoad = true;
        else if (a == "--autoplay") {
            o.autoplay = true;
            // The word is optional, so it is looked at before it is consumed. Anything else stays
            // for the next round: in "--autoplay --level 3" the --level is parsed as usual, while
            // a misspelt word is reported as an unknown option.
            if (i + 1 < args.size() && args[i + 1] == "passive") {
                o.autoplayPassive = true;
                ++i;
            }
        }
        else if (a == "--print-screens") o.printScreens = true;
        else if (a == "--loopback-services") o.loopbackServices = true;
        else if (a == "--notifications") o.listNotifications = true;
        else if (a == "--help" || a == "-h") o.help = true;
        else if (a == "--frames") {
            int n = 0;
            if (!value(v)) break;
            if (!ParseNumber(v, n) || n < 0) { r.error = "--frames needs a whole number >= 0, not '" + v + "'"; break; }
            // A repeated option overwrites the earlier value, so the last one counts.
            o.frames = n;
        } else if (a == "--fixed-dt") {
            if (!value(v)) break;
            double dt = 0;
            // Written as a negated range so that NaN, which parses as a number but fails both
            // comparisons, is refused too.
            if (!ParseNumber(v, dt) || !(dt > 0 && dt <= 1)) { r.error = "--fixed-dt needs seconds in (0, 1], not '" + v + "'"; break; }
            o.fixedDt = dt;
            o.fixedDtGiven = true;
        } else if (a == "--seed") {
            if (!value(v)) break;
            // The seed is unsigned, so "-1" already fails to parse and no range check is needed.
            if (!ParseNumber(v, o.seed)) { r.error = "--seed needs a whole number >= 0, not '" + v + "'"; break; }
            o.seedGiven = true;
        } else if (a == "--level") {
            int n = 0;
            if (!value(v)) break;
            if (!ParseNumber(v, n) || n < 0) { r.error = "--level needs a level index >= 0, not '" + v + "'"; break; }
            o.level = n;
        } else if (a == "--checkpoint") {
            int n = 0;
            if (!value(v)) break;
            if (!ParseNumber(v, n) || n < 0) { r.error = "--checkpoint needs a checkpoint index >= 0, not '" + v + "'"; break; }
            o.checkpoint = n;
        } else if (a == "--challenge") {
            int n = 0;
            if (!value(v)) break;
            if (!ParseNumber(v, n) || n < 0) { r.error = "--challenge needs a level index >= 0, not '" + v + "'"; break; }
            o.challenge = n;
        } else if (a == "--data-dir") {
            if (!value(o.dataDir)) break;
        } else if (a == "--screenshot") {
            if (!value(o.screenshot)) break;
        } else if (a == "--screenshot-dir") {
            if (!value(o.screenshotDir)) break;
        } else if (a == "--audio-dump") {
            if (!value(o.audioDump)) break;
        } else {
            r.error = "unknown option '" + a + "'";
            break;
        }
    }
    // These checks wait until all arguments are read, so the order of options does not matter:
    // "--checkpoint 2 --level 5" passes. Each one runs only while there is no error, which keeps
    // the first message.
    if (r.error.empty() && o.autoplay && (o.showcase || o.sandbox)) r.error = "--autoplay cannot be combined with --showcase or --sandbox";
    // This also refuses passive play of a challenge, because --challenge does not set the level.
    if (r.error.empty() && o.autoplayPassive && !o.level) r.error = "--autoplay passive needs --level N";
    if (r.error.empty() && o.checkpoint && !o.level) r.error = "--checkpoint needs --level N";
    if (r.error.empty() && o.level && (o.showcase || o.sandbox)) r.error = "--level cannot be combined with --showcase or --sandbox";
    // As a checkpoint needs --level and --level excludes --challenge, a checkpoint can't reach a
    // challenge run either.
    if (r.error.empty() && o.challenge && (o.showcase || o.sandbox || o.level))
        r.error = "--challenge cannot be combined with --level, --showcase or --sandbox";
    return r;
}
