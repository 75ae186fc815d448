// The pictures that are drawn by hand under `art/`.

#include "bake/core/bakery.hpp"

namespace bake {
namespace {

void Plan(Bakery& bakery) {
    for (Picture& picture : bakery.art.CollectPictures()) bakery.AddPicture(std::move(picture));
}

const Kind kDrawings("drawings", Plan);

}  // namespace
}  // namespace bake
