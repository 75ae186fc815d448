#include <cstdlib>
#include <exception>
#include <iostream>
#include <optional>
#include <string>
#include <variant>

#include "app/application.hpp"
#include "app/environment.hpp"
#include "app/message_window.hpp"
#include "app/options.hpp"
#include "base/log.hpp"
#include "framework/game/desktop.hpp"

int main(int argc, char** argv) {
    const auto parsed = app::ParseCommandLine(argc, argv, std::cout, std::cerr);
    if (const int* status = std::get_if<int>(&parsed)) return *status;
    const auto& options = std::get<app::Options>(parsed);
    // The game's messages outside its screen, such as why it could not start, in a window of its own.
    framework::Desktop::SetMessageWindow(app::ShowMessageWindow);

    std::optional<app::Environment> environment;
    try {
        environment.emplace(options);
    } catch (...) {
        // Such as another copy that is running with the same data folder, or a data folder that cannot be
        // written. No language has been loaded yet.
        const std::string message = base::DescribeFailure(std::current_exception());
        std::cerr << "brellivantor: " << message << '\n';
        app::ShowStartFailure(options.platform.headless, message);
        return EXIT_FAILURE;
    }
    try {
        const framework::GamePlatform platform(options.platform);
        return app::Application().Run();
    } catch (...) {
        std::cerr << "brellivantor: " << base::DescribeFailure(std::current_exception()) << '\n';
        return EXIT_FAILURE;
    }
}
