# Run at every build (cmake -P): writes OUTPUT, the header that names the git
# commit the program is built from and whether the tracked files differ from
# it. Outside a git checkout (a source archive, or git missing) the commit is
# empty and --version shows the version alone. The header is rewritten only
# when its text changes, so an unchanged commit recompiles nothing.
cmake_minimum_required(VERSION 3.22)
set(commit "")
set(modified 0)
find_program(GIT git)
if(GIT)
  # Only the source tree's own checkout counts, not one it happens to lie in.
  execute_process(COMMAND ${GIT} -C ${SOURCE} rev-parse --show-toplevel
    OUTPUT_VARIABLE top RESULT_VARIABLE status OUTPUT_STRIP_TRAILING_WHITESPACE ERROR_QUIET)
  if(status EQUAL 0)
    file(REAL_PATH ${top} top)
    file(REAL_PATH ${SOURCE} source)
    execute_process(COMMAND ${GIT} -C ${SOURCE} rev-parse --short=12 HEAD
      OUTPUT_VARIABLE head RESULT_VARIABLE status OUTPUT_STRIP_TRAILING_WHITESPACE ERROR_QUIET)
  endif()
  if(status EQUAL 0 AND top STREQUAL source AND head MATCHES "^[0-9a-f]+$")
    set(commit ${head})
    execute_process(COMMAND ${GIT} -C ${SOURCE} status --porcelain --untracked-files=no
      OUTPUT_VARIABLE changes RESULT_VARIABLE status ERROR_QUIET)
    if(status EQUAL 0 AND NOT changes STREQUAL "")
      set(modified 1)
    endif()
  endif()
endif()
file(CONFIGURE OUTPUT ${OUTPUT} @ONLY CONTENT
"// Written at build time by cmake/build_commit.cmake: the commit the program
// is built from (empty outside a git checkout), and 1 when the tracked files
// differed from it.
#pragma once

#define KESTREL_COMMIT \"@commit@\"
#define KESTREL_TREE_MODIFIED @modified@
")
