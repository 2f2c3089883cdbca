# Debian's hardening flags for the program and everything built with it: the compile and link
# flags that dpkg-buildflags gives with every hardening feature on (format checks, fortified
# functions, the stack protector and stack-clash checks, control-flow protection, read-only
# relocations bound at start-up). Only those flags are taken, so the build type still chooses the
# optimisation and debug information. Position-independent executables come from CMake itself.
# A build with the sanitizers leaves fortification out, which they do not work with.
set(CMAKE_POSITION_INDEPENDENT_CODE ON)
# Every library here is static and linked into the programs, so none of its functions can be
# replaced from outside: without this, position-independent code keeps the compiler from inlining
# a function into its callers in the same file (the level-1 search's small steps ran as calls,
# 1.24x the time of a move on the 4K board's worst position).
if(CMAKE_CXX_COMPILER_ID MATCHES "GNU|Clang")
  add_compile_options(-fno-semantic-interposition)
endif()
include(CheckPIESupported)
check_pie_supported()

find_program(DPKG_BUILDFLAGS dpkg-buildflags)
if(NOT DPKG_BUILDFLAGS OR AVIX_SANITIZE)
  return()
endif()

set(hardening_compile "")
set(hardening_link "")
foreach(kind CPPFLAGS CXXFLAGS LDFLAGS)
  execute_process(
    COMMAND ${CMAKE_COMMAND} -E env DEB_BUILD_MAINT_OPTIONS=hardening=+all ${DPKG_BUILDFLAGS} --get ${kind}
    OUTPUT_VARIABLE flags OUTPUT_STRIP_TRAILING_WHITESPACE RESULT_VARIABLE status)
  if(NOT status EQUAL 0)
    continue()
  endif()
  separate_arguments(flags UNIX_COMMAND "${flags}")
  foreach(flag IN LISTS flags)
    if(kind STREQUAL "LDFLAGS")
      if(flag MATCHES "^-Wl,-z,(relro|now)$")
        list(APPEND hardening_link ${flag})
      endif()
    elseif(flag MATCHES "^(-D_FORTIFY_SOURCE=[0-9]|-fstack-protector.*|-fstack-clash-protection|-fcf-protection.*|-Wformat.*|-Werror=format-security)$")
      list(APPEND hardening_compile ${flag})
    endif()
  endforeach()
endforeach()
list(REMOVE_DUPLICATES hardening_compile)
list(REMOVE_DUPLICATES hardening_link)
# _FORTIFY_SOURCE needs the optimiser; a Debug build would only warn about it.
set(fortify ${hardening_compile})
list(FILTER fortify INCLUDE REGEX "^-D_FORTIFY_SOURCE")
list(FILTER hardening_compile EXCLUDE REGEX "^-D_FORTIFY_SOURCE")
add_compile_options(${hardening_compile})
foreach(flag IN LISTS fortify)
  add_compile_options($<$<NOT:$<CONFIG:Debug>>:${flag}>)
endforeach()
add_link_options(${hardening_link})
message(STATUS "Hardening flags from dpkg-buildflags: ${hardening_compile} ${fortify} ${hardening_link}")
