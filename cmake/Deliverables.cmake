# The deliverables of the Windows tree: what users get, stripped, with the
# debug information beside each file as FILE.debug (found through its GNU
# debug link), a size report and one product version.

if(WIN32)
  configure_file(${CMAKE_CURRENT_LIST_DIR}/ProductVersion.h.in
                 ${PROJECT_BINARY_DIR}/generated/ProductVersion.h @ONLY)
  include_directories(${PROJECT_BINARY_DIR}/generated)
endif()

# The code of the deliverables catches no exception: without exception
# tables and cleanups it is about a third smaller. Wine's debugger still walks
# its stack (test backtrace_names_functions).
set(VELMAR_LEAN_CODE_OPTIONS -fno-exceptions -fno-asynchronous-unwind-tables)

# Replaces the C++ runtime's fatal paths in each deliverable (see the source).
set(VELMAR_RUNTIME_FAILURES ${PROJECT_SOURCE_DIR}/library/framework/RuntimeFailures.cpp)

# velmar_lean_code(target ...): the targets that make up the deliverables.
function(velmar_lean_code)
  if(WIN32)
    foreach(target IN LISTS ARGN)
      target_compile_options(${target} PRIVATE ${VELMAR_LEAN_CODE_OPTIONS})
    endforeach()
  endif()
endfunction()

# velmar_single_thread(target ...): targets of a program that runs one
# thread. Its function-local statics need no locks, which would bring the
# POSIX thread library and the unwinder into it (about 60 KiB).
function(velmar_single_thread)
  if(WIN32)
    foreach(target IN LISTS ARGN)
      target_compile_options(${target} PRIVATE -fno-threadsafe-statics)
    endforeach()
  endif()
endfunction()

# velmar_deliverable(target): after each link the target's debug information
# moves to FILE.debug and the file itself is stripped in place, so the tests
# run what users get.
function(velmar_deliverable target)
  if(NOT WIN32)
    return()
  endif()
  set(file $<TARGET_FILE_NAME:${target}>)
  add_custom_command(TARGET ${target} POST_BUILD
    COMMAND ${CMAKE_OBJCOPY} --only-keep-debug ${file} ${file}.debug
    COMMAND ${CMAKE_STRIP} --strip-all ${file}
    COMMAND ${CMAKE_OBJCOPY} --add-gnu-debuglink=${file}.debug ${file}
    WORKING_DIRECTORY $<TARGET_FILE_DIR:${target}>
    VERBATIM)
endfunction()

# velmar_size_report(dll exe uninstaller): the build prints the sizes of the
# deliverables against their budgets, and the test size_budget checks them.
function(velmar_size_report dll exe uninstaller)
  set(files $<TARGET_FILE:${dll}> $<TARGET_FILE:${exe}> $<TARGET_FILE:${uninstaller}>)
  set(script ${PROJECT_SOURCE_DIR}/scripts/size-report.sh)
  add_custom_target(size_report ALL COMMAND ${script} --print-only ${files} VERBATIM)
  add_dependencies(size_report ${dll} ${exe} ${uninstaller})
  add_test(NAME size_budget COMMAND ${script} ${files})
endfunction()
