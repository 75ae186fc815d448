/*
 * Holds the one shared factory, made on first use.
 */
#include "game/services/platform/platform_factory.hpp"

namespace game {

PlatformFactory& PlatformFactory::Current() {
    static PlatformFactory factory;
    return factory;
}

}  // namespace game
