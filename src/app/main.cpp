#include <cstdlib>
#include <exception>
#include <iostream>
#include <variant>

#include "app/application.hpp"
#include "app/environment.hpp"
#include "app/options.hpp"
#include "base/log.hpp"

int main(int argc, char** argv) {
    const auto parsed = app::ParseCommandLine(argc, argv, std::cout, std::cerr);
    if (const int* status = std::get_if<int>(&parsed)) return *status;
    const auto& options = std::get<app::Options>(parsed);

    try {
        const app::Environment environment(options);
        const framework::GamePlatform platform(options.platform);
        return app::Application().Run();
    } catch (...) {
        std::cerr << "brellivantor: " << base::DescribeFailure(std::current_exception()) << '\n';
        return EXIT_FAILURE;
    }
}
