# FERROLAN_SANITIZERS=ON builds every library, the program, the tests and the
# add-on libraries they load with AddressSanitizer (leak detection included)
# and UndefinedBehaviorSanitizer. `make check` uses it in a build folder of
# its own; `make test` and CI never do.
#
# Any report ends the process with an error (-fno-sanitize-recover), so a
# test that meets undefined behaviour fails instead of printing and passing.
option(FERROLAN_SANITIZERS "Build with AddressSanitizer and UndefinedBehaviorSanitizer" OFF)

if(FERROLAN_SANITIZERS)
  set(ferrolan_sanitizer_flags
    -fsanitize=address,undefined
    -fno-sanitize-recover=all
    -fno-omit-frame-pointer)
  add_compile_options(${ferrolan_sanitizer_flags})
  add_link_options(-fsanitize=address,undefined)
endif()
