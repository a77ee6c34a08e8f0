# Compiler options shared by every target of both trees, and the test helper.

add_compile_options(-Wall -Wextra -Wshadow -Wnon-virtual-dtor)
# Off only in the fuzz tree (scripts/fuzz.sh), built with clang, whose extra
# warnings must not stop fuzzing.
option(VELMAR_WERROR "Treat compiler warnings as errors" ON)
if(VELMAR_WERROR)
  add_compile_options(-Werror)
endif()

if(WIN32)
  # An installation folder carries only our own binaries: no MinGW runtime DLLs.
  add_link_options(-static-libgcc -static-libstdc++ -static)
  add_compile_definitions(WINVER=0x0501 _WIN32_WINNT=0x0501 _WIN32_IE=0x0600)
  # Small code, each function and datum in its own section so that the linker
  # drops what nothing uses. Debug information for the separate debug files
  # (cmake/Deliverables.cmake) leaves the code as it is; DWARF 4, as this
  # Wine's debugger reads no later version.
  set(CMAKE_C_FLAGS_RELEASE "-Os -DNDEBUG")
  set(CMAKE_CXX_FLAGS_RELEASE "-Os -DNDEBUG")
  add_compile_options(-gdwarf-4 -ffunction-sections -fdata-sections)
  add_link_options(-Wl,--gc-sections)
  set(CMAKE_RUNTIME_OUTPUT_DIRECTORY ${CMAKE_BINARY_DIR}/bin)
  set(CMAKE_LIBRARY_OUTPUT_DIRECTORY ${CMAKE_BINARY_DIR}/bin)
else()
  option(VELMAR_SANITIZE "Build the host tree with AddressSanitizer and UBSan" ON)
  if(VELMAR_SANITIZE)
    # Any report ends the program with an error, so ctest counts it as a failure.
    add_compile_options(-fsanitize=address,undefined -fno-sanitize-recover=all
                        -fno-omit-frame-pointer)
    add_link_options(-fsanitize=address,undefined)
  endif()
endif()

# Each test program writes a GoogleTest XML report here; scripts/test.sh adds
# the reports of both trees up.
if(WIN32)
  set(VELMAR_TREE win32)
  set(VELMAR_RESULTS_PREFIX "Z:") # Wine's drive for the Unix root
else()
  set(VELMAR_TREE host)
  set(VELMAR_RESULTS_PREFIX "")
endif()
get_filename_component(VELMAR_RESULTS_DIR ${CMAKE_BINARY_DIR}/../results/${VELMAR_TREE} ABSOLUTE)

# The host tree beside the win32 one (scripts/build.sh builds it first): the
# win32 tree runs its tools.
get_filename_component(VELMAR_HOST_TREE ${CMAKE_BINARY_DIR}/../host ABSOLUTE)

# velmar_add_test(NAME name SOURCES ... LIBRARIES ...)
# One test program; ctest runs it whole (under Wine in the win32 tree).
function(velmar_add_test)
  cmake_parse_arguments(T "" "NAME" "SOURCES;LIBRARIES" ${ARGN})
  add_executable(${T_NAME} ${T_SOURCES})
  target_link_libraries(${T_NAME} PRIVATE ${T_LIBRARIES} GTest::gtest_main GTest::gmock)
  add_test(NAME ${T_NAME} COMMAND ${T_NAME} --gtest_brief=1
           --gtest_output=xml:${VELMAR_RESULTS_PREFIX}${VELMAR_RESULTS_DIR}/${T_NAME}.xml)
  set_tests_properties(${T_NAME} PROPERTIES TIMEOUT 300)
endfunction()
