// The eyes of the journey that drives levels in a window: it reads one picture of the screen (as `xwd -root`
// writes it), finds the marked bay and the player's car on it, and says how the car goes on.
//
//   screen_probe bay SCREEN
//   screen_probe look SCREEN COLOUR BAY X Y HEADING [forward|back PIXELS]
//   screen_probe steer SCREEN COLOUR BAY X Y HEADING NEXT MODE X1 Y1 HEADING1 [X2 Y2 HEADING2 ...]
//
// `bay` prints "bay WxH", the size of the bay's rim in pixels, which the other two need to place a bay that a
// strip over the level or a control covers in part; or "lost bay".
//
// COLOUR is the body colour of the player's car (red, yellow or blue). X Y is where the car was last seen and
// HEADING where it pointed; after a move forward or back of PIXELS, the car is looked for that far on. The
// car is the patch of its colour nearest there, so that parked cars of the same colour are told apart. Places
// are screen pixels from the centre of the bay (y grows down), headings degrees clockwise from the right of
// the screen.
//
// `look` prints "car X Y HEADING" where the car is now, or "lost bay" or "lost car". `steer` takes the car
// through the places X1 Y1 HEADING1 ... in turn, from the place NEXT on; the last is where the car's centre
// ends. MODE is "on", or "back" while the car backs out to try the end again. It prints "car X Y HEADING",
// NEXT and MODE as they are after this look, and the move: "forward" or "back", "left", "right" or "straight"
// and the pixels to go; or "arrived" once the car stands at the end.
#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <fstream>
#include <iterator>
#include <numbers>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace {

struct Colour {
    int r, g, b;
};

struct Vec {
    double x = 0, y = 0;
};

Vec operator+(Vec a, Vec b) {
    return {a.x + b.x, a.y + b.y};
}
Vec operator-(Vec a, Vec b) {
    return {a.x - b.x, a.y - b.y};
}
Vec operator*(Vec a, double s) {
    return {a.x * s, a.y * s};
}
double Dot(Vec a, Vec b) {
    return a.x * b.x + a.y * b.y;
}
double Cross(Vec a, Vec b) {
    return a.x * b.y - a.y * b.x;
}
double Length(Vec a) {
    return std::hypot(a.x, a.y);
}

constexpr double kDegrees = 180 / std::numbers::pi;

/// -180 to 180.
double WrapDegrees(double angle) {
    angle = std::fmod(angle, 360);
    if (angle > 180) angle -= 360;
    if (angle <= -180) angle += 360;
    return angle;
}

class Screen {
public:
    static std::optional<Screen> Read(const std::string& path) {
        std::ifstream file(path, std::ios::binary);
        const std::vector<unsigned char> bytes{std::istreambuf_iterator<char>(file), {}};
        if (bytes.size() < 100) return std::nullopt;
        const auto field = [&](size_t index) {
            const unsigned char* p = &bytes[index * 4];
            return static_cast<size_t>(p[0]) << 24 | static_cast<size_t>(p[1]) << 16 |
                   static_cast<size_t>(p[2]) << 8 | p[3];
        };
        // The header's fields: its size, then the picture's format, depth, width and height, ... the bits per
        // pixel (11), the bytes per line (12) and the number of colours that follow the header (19).
        const size_t headerSize = field(0), width = field(4), height = field(5), bitsPerPixel = field(11),
                     stride = field(12), colours = field(19);
        const size_t start = headerSize + colours * 12;
        if (bitsPerPixel != 32 || bytes.size() < start + stride * height) return std::nullopt;
        Screen screen;
        screen.width = static_cast<int>(width);
        screen.height = static_cast<int>(height);
        screen.pixels.resize(width * height);
        for (size_t y = 0; y < height; ++y) {
            for (size_t x = 0; x < width; ++x) {
                const unsigned char* p = &bytes[start + y * stride + x * 4];
                screen.pixels[y * width + x] = {p[2], p[1], p[0]};
            }
        }
        return screen;
    }

    Colour At(int x, int y) const { return pixels[static_cast<size_t>(y * width + x)]; }

    int width = 0, height = 0;
    std::vector<Colour> pixels;
};

/// The throttle lever, at the window's 1280 x 720: its chevrons have the green of a bay's rim.
bool UnderLever(int x, int y) {
    return x >= 1162 && x < 1258 && y >= 270 && y < 598;
}

/// The counters' strip at the top and the two strips below it where notices come and go, which dim what lies
/// beneath them.
bool UnderStrips(int x, int y) {
    return y < 70 || (x >= 256 && ((y >= 78 && y < 142) || (y >= 148 && y < 212)));
}

/// The controls and the counters over the level: nothing there is the car.
bool UnderControls(int x, int y) {
    const bool strip = y < 70;
    const bool buttons = x < 135 && y < 330;
    const bool wheel = std::hypot(x - 165, y - 485) < 128;
    const bool parking = x < 150 && y >= 620 && y < 680;
    return strip || buttons || wheel || parking || UnderLever(x, y);
}

/// The bright rim of the marked bay, also under rain, and also where the counters' strip or a notice over the
/// level dims it; lawns and the bay's own floor are a duller green. The way's chevrons have the rim's green,
/// but they are small.
bool IsBayRim(Colour c) {
    const bool bright = c.g >= 185 && c.g - c.r >= 90 && c.g - c.b >= 100;
    const bool dimmed = c.g >= 100 && c.g * 10 >= 23 * std::max(c.r, c.b);
    return bright || dimmed;
}

bool IsBody(std::string_view colour, Colour c) {
    if (colour == "red") return c.r >= 150 && c.r - c.g >= 90 && c.r - c.b >= 70;
    // The coins' gold is a little redder, and their cream paler.
    if (colour == "yellow")
        return c.r >= 180 && c.g >= 140 && c.b <= 110 && c.r - c.b >= 110 && c.r - c.g <= 50;
    if (colour == "blue") return c.b >= 140 && c.b - c.r >= 70 && c.b - c.g >= 25;
    return false;
}

/// A patch of pixels that hold together, counted in blocks of 4 x 4 pixels.
struct Patch {
    std::vector<int> blocks;
    Vec centre;
    int pixels = 0;
    int left = 0, top = 0, right = 0, bottom = 0;
};

constexpr int kBlock = 4;

/// The patches of the pixels that pass `test`; blocks up to `reach` blocks apart belong to one patch, so that
/// a car's windows do not cut its body in two.
template <typename Test, typename Hidden>
std::vector<Patch> FindPatches(const Screen& screen, Test test, Hidden hidden, int reach, int minimumPixels) {
    const int columns = screen.width / kBlock, rows = screen.height / kBlock;
    std::vector<int> counts(static_cast<size_t>(columns * rows), 0);
    for (int y = 0; y < rows * kBlock; ++y) {
        for (int x = 0; x < columns * kBlock; ++x) {
            if (!hidden(x, y) && test(screen.At(x, y)))
                ++counts[static_cast<size_t>((y / kBlock) * columns + x / kBlock)];
        }
    }
    std::vector<int> patchOf(counts.size(), -1);
    std::vector<Patch> patches;
    for (size_t seed = 0; seed < counts.size(); ++seed) {
        if (counts[seed] < 2 || patchOf[seed] >= 0) continue;
        Patch patch;
        std::vector<int> todo{static_cast<int>(seed)};
        patchOf[seed] = static_cast<int>(patches.size());
        while (!todo.empty()) {
            const int block = todo.back();
            todo.pop_back();
            patch.blocks.push_back(block);
            const int bx = block % columns, by = block / columns;
            for (int ny = std::max(0, by - reach); ny <= std::min(rows - 1, by + reach); ++ny) {
                for (int nx = std::max(0, bx - reach); nx <= std::min(columns - 1, bx + reach); ++nx) {
                    const auto next = static_cast<size_t>(ny * columns + nx);
                    if (counts[next] < 2 || patchOf[next] >= 0) continue;
                    patchOf[next] = static_cast<int>(patches.size());
                    todo.push_back(static_cast<int>(next));
                }
            }
        }
        patch.left = screen.width;
        patch.top = screen.height;
        double sumX = 0, sumY = 0;
        for (const int block : patch.blocks) {
            const int x0 = (block % columns) * kBlock, y0 = (block / columns) * kBlock;
            for (int y = y0; y < y0 + kBlock; ++y) {
                for (int x = x0; x < x0 + kBlock; ++x) {
                    if (hidden(x, y) || !test(screen.At(x, y))) continue;
                    ++patch.pixels;
                    sumX += x;
                    sumY += y;
                    patch.left = std::min(patch.left, x);
                    patch.top = std::min(patch.top, y);
                    patch.right = std::max(patch.right, x);
                    patch.bottom = std::max(patch.bottom, y);
                }
            }
        }
        if (patch.pixels < minimumPixels) continue;
        patch.centre = {sumX / patch.pixels, sumY / patch.pixels};
        patches.push_back(std::move(patch));
    }
    return patches;
}

/// A car that went at least this far shows which way it points.
constexpr double kTellingMove = 6;

struct Pose {
    Vec position;
    double heading = 0;
};

/// The size of the bay's rim, once it can be seen whole.
struct BaySize {
    int width = 0, height = 0;
};

/// The rim of the marked bay: the patch of its green that spans the most (a chevron of the way is some 20
/// pixels across, a bay's rim several times that), together with the pieces of it that a strip over the level
/// cuts off, as far as they fit into a bay of `size` with it.
std::optional<Patch> FindRim(const Screen& screen, std::optional<BaySize> size) {
    std::vector<Patch> patches = FindPatches(screen, IsBayRim, UnderLever, 1, 60);
    const auto span = [](const Patch& patch) {
        return (patch.right - patch.left) + (patch.bottom - patch.top);
    };
    const auto best = std::max_element(patches.begin(), patches.end(),
                                       [&](const Patch& a, const Patch& b) { return span(a) < span(b); });
    if (best == patches.end() || span(*best) < 120) return std::nullopt;
    Patch rim = *best;
    constexpr int kSlack = 6;
    for (const Patch& piece : patches) {
        if (!size) break;
        const int left = std::min(rim.left, piece.left), right = std::max(rim.right, piece.right);
        const int top = std::min(rim.top, piece.top), bottom = std::max(rim.bottom, piece.bottom);
        if (right - left > size->width + kSlack || bottom - top > size->height + kSlack) continue;
        rim.left = left;
        rim.right = right;
        rim.top = top;
        rim.bottom = bottom;
    }
    return rim;
}

/// The bay's centre on the screen: the middle of its rim, which stays in sight around a car inside it. Where
/// a side of the rim goes under the lever or a strip that may dim it past knowing, or off the screen, the
/// other side and the bay's size place it.
std::optional<Vec> FindBay(const Screen& screen, BaySize size) {
    const std::optional<Patch> rim = FindRim(screen, size);
    if (!rim) return std::nullopt;
    const auto hidden = [&](int x, int y) {
        return x < 0 || y < 0 || x >= screen.width || y >= screen.height || UnderLever(x, y) ||
               UnderStrips(x, y);
    };
    const int middleX = (rim->left + rim->right) / 2, middleY = (rim->top + rim->bottom) / 2;
    // Beyond a side whose rim is hidden, the pixels next to it are hidden too. When both may be, the middle
    // of what is seen is the best guess.
    constexpr int kBeside = 3;
    constexpr int kSlack = 6;
    double left = rim->left, right = rim->right, top = rim->top, bottom = rim->bottom;
    if (rim->right - rim->left < size.width - kSlack) {
        const bool leftHidden = hidden(rim->left - kBeside, middleY),
                   rightHidden = hidden(rim->right + kBeside, middleY);
        if (leftHidden && !rightHidden) left = right - size.width;
        if (rightHidden && !leftHidden) right = left + size.width;
    }
    if (rim->bottom - rim->top < size.height - kSlack) {
        const bool topHidden = hidden(middleX, rim->top - kBeside),
                   bottomHidden = hidden(middleX, rim->bottom + kBeside);
        if (topHidden && !bottomHidden) top = bottom - size.height;
        if (bottomHidden && !topHidden) bottom = top + size.height;
    }
    return Vec{(left + right) / 2, (top + bottom) / 2};
}

/// The car near where it is expected: where it was, or as far on as it was asked to go since, forward
/// (`pedal` 1) or back (-1). It is found as the centre of its body's pixels, and its long axis. That points
/// the way the car went, when it went far enough to tell, or else the way that is closer to where it pointed
/// before.
std::optional<Pose> FindCar(const Screen& screen, std::string_view colour, Vec bay, const Pose& last,
                            int pedal, double asked) {
    const auto isBody = [colour](Colour c) { return IsBody(colour, c); };
    const std::vector<Patch> patches = FindPatches(screen, isBody, UnderControls, 2, 400);
    const Vec lastFacing{std::cos(last.heading / kDegrees), std::sin(last.heading / kDegrees)};
    const Vec expected = bay + last.position + lastFacing * (pedal * asked);
    const Patch* best = nullptr;
    for (const Patch& patch : patches) {
        if (!best || Length(patch.centre - expected) < Length(best->centre - expected)) best = &patch;
    }
    if (!best || Length(best->centre - expected) > 160) return std::nullopt;

    const int columns = screen.width / kBlock;
    double xx = 0, yy = 0, xy = 0;
    for (const int block : best->blocks) {
        const int x0 = (block % columns) * kBlock, y0 = (block / columns) * kBlock;
        for (int y = y0; y < y0 + kBlock; ++y) {
            for (int x = x0; x < x0 + kBlock; ++x) {
                if (UnderControls(x, y) || !isBody(screen.At(x, y))) continue;
                const Vec d = Vec{static_cast<double>(x), static_cast<double>(y)} - best->centre;
                xx += d.x * d.x;
                yy += d.y * d.y;
                xy += d.x * d.y;
            }
        }
    }
    double axis = 0.5 * std::atan2(2 * xy, xx - yy) * kDegrees;
    const Vec position = best->centre - bay;
    const Vec moved = position - last.position;
    const Vec along{std::cos(axis / kDegrees), std::sin(axis / kDegrees)};
    if (pedal != 0 && Length(moved) >= kTellingMove) {
        if (Dot(moved, along) * pedal < 0) axis += 180;
    } else if (std::abs(WrapDegrees(axis - last.heading)) > 90) {
        axis += 180;
    }
    return Pose{position, WrapDegrees(axis)};
}

/// The car turns about a point beside its rear axle, which lies this far behind its centre, and at full lock
/// that axle goes round a circle of this radius. A move is planned for the axle.
constexpr double kRearAxle = 35;
constexpr double kTurningRadius = 62;
/// The longest move on a straight and round a turn; a part of a plan shorter than this is left out.
constexpr double kLongestStraight = 90;
constexpr double kLongestTurn = 80;
constexpr double kShortestMove = 4;
/// Of each part of a plan, a move goes this much, since it may carry the car a good deal further than asked.
constexpr double kShareOfPart = 0.75;
/// A place on the way counts as passed this close to it, and pointing this nearly its way.
constexpr double kPassedWithin = 24;
constexpr double kPassedHeading = 20;
constexpr double kBeyondAcross = 60;
/// At the end: how close the centre must be along the way in and across it, and how far the heading may be
/// off.
constexpr double kEndAlong = 14;
constexpr double kEndAcross = 10;
constexpr double kEndHeading = 8;
/// This close to the end, a car that stands about straight in goes on straight.
constexpr double kStraightInFrom = 90;
/// A car that comes to the end but not straight in backs out this much beyond the place before the end.
constexpr double kBackBeyond = 30;

/// A place to go through, and the heading to have there.
struct Place {
    Vec position;
    double heading = 0;
};

/// Where the car is on its way: the place it makes for next, and whether it is backing out to try the end
/// again.
struct Progress {
    size_t next = 0;
    bool backing = false;
};

/// A way of three parts from one place to another: a turn, a straight and a turn, at full lock (-1 for left,
/// 1 for right), each part as long as its number of pixels.
struct Plan {
    int firstWheel = 0, lastWheel = 0;
    double first = 0, straight = 0, last = 0;
    double Length() const { return first + straight + last; }
};

/// 0 to 2 pi.
double WrapRadians(double angle) {
    angle = std::fmod(angle, 2 * std::numbers::pi);
    return angle < 0 ? angle + 2 * std::numbers::pi : angle;
}

/// The shortest way of a turn, a straight and a turn from `from` to `to`, both places of the rear axle in
/// radians. The headings grow clockwise on the screen, so a right turn makes them grow.
Plan ShortestPlan(const Place& from, const Place& to) {
    const auto centre = [](const Place& place, int wheel) {
        return place.position +
               Vec{-std::sin(place.heading), std::cos(place.heading)} * (wheel * kTurningRadius);
    };
    // How far round a turn goes from one heading to the other.
    const auto arc = [](double start, double end, int wheel) {
        return kTurningRadius * WrapRadians(wheel > 0 ? end - start : start - end);
    };
    std::optional<Plan> best;
    for (const int firstWheel : {-1, 1}) {
        for (const int lastWheel : {-1, 1}) {
            const Vec between = centre(to, lastWheel) - centre(from, firstWheel);
            const double distance = Length(between);
            double straight = distance, heading = std::atan2(between.y, between.x);
            if (firstWheel != lastWheel) {
                // Between the circles' crossing tangents.
                if (distance < 2 * kTurningRadius) continue;
                straight = std::sqrt(distance * distance - 4 * kTurningRadius * kTurningRadius);
                heading += firstWheel * std::atan2(2 * kTurningRadius, straight);
            }
            const Plan plan{firstWheel, lastWheel, arc(from.heading, heading, firstWheel), straight,
                            arc(heading, to.heading, lastWheel)};
            if (!best || plan.Length() < best->Length()) best = plan;
        }
    }
    return *best;
}

Place RearOf(const Place& car) {
    const double radians = car.heading / kDegrees;
    return {car.position - Vec{std::cos(radians), std::sin(radians)} * kRearAxle, radians};
}

/// The next move on the way through `places` to the last of them, where the car's centre ends: "arrived", or
/// forward or back, the wheel straight or at full lock to one side, and how many pixels to go. Each move is
/// the start of the shortest way of full-lock turns and a straight to the next place, planned afresh after
/// each move, so that the car corrects what the last move did otherwise.
std::string Steer(const Pose& car, const std::vector<Place>& places, Progress& progress) {
    const Place here{car.position, car.heading};
    const Place& end = places.back();
    const Vec in{std::cos(end.heading / kDegrees), std::sin(end.heading / kDegrees)};
    const double toGo = Dot(end.position - car.position, in);
    const double across = Cross(in, car.position - end.position);
    const double headingOff = WrapDegrees(car.heading - end.heading);
    const bool final = progress.next + 1 == places.size();
    if (final && std::abs(toGo) <= kEndAlong && std::abs(across) <= kEndAcross &&
        std::abs(headingOff) <= kEndHeading)
        return "arrived";

    // Passed places are left behind, and so is one that the car could only reach by going round in a loop.
    while (progress.next + 1 < places.size()) {
        const Place& next = places[progress.next];
        const Vec way{std::cos(next.heading / kDegrees), std::sin(next.heading / kDegrees)};
        const Vec offset = car.position - next.position;
        const bool near = Length(offset) < kPassedWithin &&
                          std::abs(WrapDegrees(car.heading - next.heading)) < kPassedHeading;
        const bool beyond = Dot(offset, way) > 0 && std::abs(Cross(way, offset)) < kBeyondAcross;
        const bool loop = ShortestPlan(RearOf(here), RearOf(next)).Length() >
                          Length(offset) + std::numbers::pi * kTurningRadius;
        if (!near && !beyond && !loop) break;
        ++progress.next;
    }

    const double backTo = places.size() > 1 ? Dot(end.position - places[places.size() - 2].position, in) : 0;
    if (progress.backing && toGo >= backTo + kBackBeyond) {
        progress.backing = false;
        progress.next = places.size() > 1 ? places.size() - 2 : 0;
    }
    // Close in and straight enough, the car goes on straight: a late correction would turn it more than the
    // bay leaves room for.
    const bool straightIn = std::abs(across + toGo * std::tan(headingOff / kDegrees)) <= kEndAcross &&
                            std::abs(headingOff) <= kEndHeading;
    if (progress.next + 1 == places.size() && !progress.backing && toGo > -kEndAlong &&
        toGo < kStraightInFrom && straightIn) {
        const double pixels = std::max(kShortestMove, toGo * kShareOfPart);
        return "forward straight " + std::to_string(static_cast<int>(pixels));
    }

    const Plan plan = ShortestPlan(RearOf(here), RearOf(places[progress.next]));
    // At the end, a way in that is not about straight on, or a car beyond the end, needs another run-up.
    if (progress.next + 1 == places.size() && !progress.backing &&
        (toGo < -kEndAlong || (toGo < backTo && plan.Length() > std::abs(toGo) + 3 * kEndAlong)))
        progress.backing = true;
    if (progress.backing) {
        const double pixels = std::clamp(backTo + kBackBeyond - toGo, kShortestMove, kLongestStraight);
        return "back straight " + std::to_string(static_cast<int>(pixels));
    }

    int wheel = 0;
    double pixels = plan.straight;
    // A move may carry the car further than asked: it goes only most of the way, and the rest is planned
    // again.
    if (plan.first >= kShortestMove) {
        wheel = plan.firstWheel;
        pixels = plan.first;
    } else if (plan.straight < kShortestMove) {
        wheel = plan.lastWheel;
        pixels = plan.last;
    }
    pixels = std::clamp(pixels * kShareOfPart, kShortestMove, wheel == 0 ? kLongestStraight : kLongestTurn);
    const char* name = wheel < 0 ? "left" : wheel > 0 ? "right" : "straight";
    return std::string("forward ") + name + " " + std::to_string(static_cast<int>(pixels));
}

int Usage() {
    std::fputs(
        "usage: screen_probe bay SCREEN\n"
        "       screen_probe look SCREEN COLOUR WxH X Y HEADING [forward|back PIXELS]\n"
        "       screen_probe steer SCREEN COLOUR WxH X Y HEADING NEXT MODE X1 Y1 HEADING1 [X2 Y2 HEADING2 "
        "...]\n",
        stderr);
    return 2;
}

}  // namespace

int main(int argc, char** argv) {
    const std::vector<std::string> args(argv + 1, argv + argc);
    if (args.size() < 2) return Usage();
    const std::string& mode = args[0];
    const std::optional<Screen> screen = Screen::Read(args[1]);
    if (!screen) {
        std::fprintf(stderr, "screen_probe: %s is not a 32-bit screen dump\n", args[1].c_str());
        return 1;
    }
    if (mode == "bay") {
        const std::optional<Patch> rim = FindRim(*screen, std::nullopt);
        if (!rim) {
            std::puts("lost bay");
            return 0;
        }
        std::printf("bay %dx%d\n", rim->right - rim->left, rim->bottom - rim->top);
        return 0;
    }
    if ((mode != "look" && mode != "steer") || args.size() < 7) return Usage();
    BaySize size;
    if (std::sscanf(args[3].c_str(), "%dx%d", &size.width, &size.height) != 2) return Usage();
    const Pose last{{std::stod(args[4]), std::stod(args[5])}, std::stod(args[6])};
    int pedal = 0;
    double asked = 0;
    if (mode == "look" && args.size() == 9) {
        pedal = args[7] == "forward" ? 1 : args[7] == "back" ? -1 : 0;
        asked = std::stod(args[8]);
    }
    const std::optional<Vec> bay = FindBay(*screen, size);
    const std::optional<Pose> car = bay ? FindCar(*screen, args[2], *bay, last, pedal, asked) : std::nullopt;
    if (!car) {
        std::puts(bay ? "lost car" : "lost bay");
        return 0;
    }
    std::printf("car %.0f %.0f %.0f", car->position.x, car->position.y, car->heading);
    if (mode == "look") {
        std::puts("");
        return 0;
    }
    if (args.size() < 12 || (args.size() - 9) % 3 != 0) return Usage();
    Progress progress{std::stoul(args[7]), args[8] == "back"};
    std::vector<Place> places;
    for (size_t i = 9; i + 2 < args.size(); i += 3)
        places.push_back({{std::stod(args[i]), std::stod(args[i + 1])}, std::stod(args[i + 2])});
    progress.next = std::min(progress.next, places.size() - 1);
    const std::string move = Steer(*car, places, progress);
    std::printf(" %zu %s %s\n", progress.next, progress.backing ? "back" : "on", move.c_str());
    return 0;
}
