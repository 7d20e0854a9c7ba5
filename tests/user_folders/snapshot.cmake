# The user's own state folder for b800 (XDG_STATE_HOME/b800 when that is an absolute path, else
# HOME/.local/state/b800), as a list of its files with their sizes and hashes; "absent" when
# there is none. MODE=save writes the list to SNAPSHOT before the suite runs; MODE=check
# compares the folder with it after the suite, so that a test which reads or writes the user's
# folder instead of one of its own fails the run.
set(state "$ENV{XDG_STATE_HOME}")
if(NOT IS_ABSOLUTE "${state}")
  set(state "$ENV{HOME}/.local/state")
endif()
set(folder "${state}/b800")

set(listing "")
if(IS_DIRECTORY "${folder}")
  file(GLOB_RECURSE files LIST_DIRECTORIES true "${folder}/*")
  list(SORT files)
  foreach(f IN LISTS files)
    if(IS_SYMLINK "${f}")
      file(READ_SYMLINK "${f}" target)
      string(APPEND listing "${f} -> ${target}\n")
    elseif(IS_DIRECTORY "${f}")
      string(APPEND listing "${f}/\n")
    else()
      file(SIZE "${f}" size)
      file(SHA256 "${f}" hash)
      string(APPEND listing "${f} ${size} ${hash}\n")
    endif()
  endforeach()
  set(listing "${folder}/\n${listing}")
else()
  set(listing "absent: ${folder}\n")
endif()

if(MODE STREQUAL "save")
  file(WRITE "${SNAPSHOT}" "${listing}")
elseif(MODE STREQUAL "check")
  file(READ "${SNAPSHOT}" before)
  if(NOT before STREQUAL listing)
    message(FATAL_ERROR "the user's state folder changed during the tests:\nbefore:\n${before}"
                        "after:\n${listing}")
  endif()
else()
  message(FATAL_ERROR "MODE must be save or check")
endif()
