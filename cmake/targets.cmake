# One precompiled header serves every target. It holds system headers only, so it is never stale.
set(COMMON_HEADERS
    <algorithm> <array> <chrono> <cmath> <coroutine> <cstdint> <deque> <filesystem> <fstream> <functional>
    <map> <memory> <mutex> <numbers> <numeric> <optional> <set> <span> <sstream> <string> <string_view>
    <thread> <unordered_map> <unordered_set> <variant> <vector>
    <fmt/format.h> <glm/glm.hpp> <nlohmann/json.hpp>)

function(add_precompiled_headers name)
    file(CONFIGURE OUTPUT ${PROJECT_BINARY_DIR}/${name}.cpp CONTENT "")
    add_library(${name} OBJECT ${PROJECT_BINARY_DIR}/${name}.cpp)
    target_precompile_headers(${name} PRIVATE ${ARGN})
    target_link_libraries(${name} PRIVATE fmt::fmt)
endfunction()
add_precompiled_headers(common_pch ${COMMON_HEADERS})

add_custom_target(check_layers COMMAND ${PROJECT_SOURCE_DIR}/scripts/check-layers
                  COMMENT "Checking that every include points down the layers")

# glob_sources(<variable> <folder>): every .cpp file below the folder except main.cpp.
function(glob_sources variable folder)
    file(GLOB_RECURSE found CONFIGURE_DEPENDS ${folder}/*.cpp)
    list(FILTER found EXCLUDE REGEX "/main\\.cpp$")
    set(${variable} ${found} PARENT_SCOPE)
endfunction()

# add_folder_library(<name> <folder> [PUBLIC <library>...] [PRIVATE <library>...])
function(add_folder_library name folder)
    cmake_parse_arguments(LINK "" "" "PUBLIC;PRIVATE" ${ARGN})
    glob_sources(sources ${folder})
    add_library(${name} STATIC ${sources} ${PROJECT_BINARY_DIR}/common_pch.cpp)
    target_link_libraries(${name} PUBLIC ${LINK_PUBLIC} PRIVATE ${LINK_PRIVATE})
    target_precompile_headers(${name} REUSE_FROM common_pch)
    add_dependencies(${name} check_layers)
endfunction()

# add_program(<name> <main source> <library>...)
function(add_program name source)
    add_executable(${name} ${source})
    target_link_libraries(${name} PRIVATE ${ARGN})
    target_precompile_headers(${name} REUSE_FROM common_pch)
endfunction()
