# Warning flags and sanitizer switches shared by every target of the project.

# Extended precision means x87 80-bit long double; nothing else computes the
# digits this program promises.
if(NOT CMAKE_SYSTEM_PROCESSOR MATCHES "x86_64|AMD64|amd64|i.86")
    message(FATAL_ERROR "Kilnwise needs an x86 processor: its arithmetic is x87 80-bit extended precision")
endif()

function(kilnwise_target_warnings target)
    if(CMAKE_CXX_COMPILER_ID MATCHES "GNU|Clang")
        target_compile_options(${target} PRIVATE -Wall -Wextra -Wconversion -Wshadow -Wpedantic)
    endif()
endfunction()

if(KILNWISE_SANITIZE)
    add_compile_options(-fsanitize=address,undefined -fno-omit-frame-pointer -fno-sanitize-recover=undefined)
    add_link_options(-fsanitize=address,undefined)
endif()

# Floating-point results must not depend on the optimiser: never let it
# assume away NaNs, infinities, signed zeros or the rounding of each step.
if(CMAKE_CXX_COMPILER_ID MATCHES "GNU|Clang")
    add_compile_options(-fno-fast-math -ffp-contract=off)
endif()
