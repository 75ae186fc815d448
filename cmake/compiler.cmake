set(CMAKE_CXX_STANDARD 20)
set(CMAKE_CXX_STANDARD_REQUIRED ON)
set(CMAKE_CXX_EXTENSIONS OFF)
set(CMAKE_EXPORT_COMPILE_COMMANDS ON)

# No fused multiply-add: a run must come out the same on every processor.
add_compile_options(-Wall -Wextra -Wno-missing-field-initializers -pthread -ffp-contract=off
                    -ffile-prefix-map=${PROJECT_SOURCE_DIR}/=)
add_link_options(-pthread)
if(CMAKE_CXX_COMPILER_ID STREQUAL "GNU")
    # These three misfire inside the standard library's strings and optionals under g++ 12.
    add_compile_options(-Wno-restrict -Wno-maybe-uninitialized -Wno-stringop-overread -fpch-preprocess)
endif()
if(BRELLIVANTOR_WERROR)
    add_compile_options(-Werror)
endif()

if(BRELLIVANTOR_SANITIZERS)
    add_compile_options(-fsanitize=${BRELLIVANTOR_SANITIZERS} -fno-sanitize-recover=all
                        -fno-omit-frame-pointer)
    add_compile_definitions(_GLIBCXX_ASSERTIONS BRELLIVANTOR_SANITIZED)
    add_link_options(-fsanitize=${BRELLIVANTOR_SANITIZERS})
endif()

find_program(GOLD_LINKER ld.gold)
if(GOLD_LINKER)
    add_link_options(-fuse-ld=gold)
endif()

# Paths are hashed relative to the source tree, so that several checkouts share one cache.
find_program(CCACHE ccache)
if(CCACHE)
    set(CMAKE_CXX_COMPILER_LAUNCHER
        env CCACHE_BASEDIR=${PROJECT_SOURCE_DIR} CCACHE_NOHASHDIR=1 CCACHE_INODECACHE=1
        CCACHE_SLOPPINESS=pch_defines,time_macros,include_file_mtime,include_file_ctime ${CCACHE})
endif()
