# Warnings every target of ours compiles with. With QUILLMOOR_WERROR (on by default when the CI variable
# is set, as on the CI machine) a warning fails the build, so a new one cannot land unnoticed.
if(DEFINED ENV{CI} AND NOT "$ENV{CI}" STREQUAL "" AND NOT "$ENV{CI}" STREQUAL "false")
  set(quillmoor_werror_default ON)
else()
  set(quillmoor_werror_default OFF)
endif()
option(QUILLMOOR_WERROR "Treat compiler warnings as errors" ${quillmoor_werror_default})

function(quillmoor_warnings target)
  target_compile_options(${target} PRIVATE -Wall -Wextra -Wpedantic -Wshadow=local -Wnon-virtual-dtor)
  if(QUILLMOOR_WERROR)
    target_compile_options(${target} PRIVATE -Werror)
  endif()
endfunction()
