# The time that the packages give their files: SOURCE_DATE_EPOCH when it is
# set, or else the time of the commit the sources were built from, so that two
# builds of one commit agree whenever they are made.
function(curvello_source_date_epoch sourceFolder result)
  if(DEFINED ENV{SOURCE_DATE_EPOCH})
    set(epoch "$ENV{SOURCE_DATE_EPOCH}")
  else()
    execute_process(COMMAND git -C ${sourceFolder} log -1 --format=%ct
      OUTPUT_VARIABLE epoch OUTPUT_STRIP_TRAILING_WHITESPACE ERROR_QUIET RESULT_VARIABLE failed)
    if(failed)
      set(epoch "")
    endif()
  endif()
  if(NOT epoch MATCHES "^[0-9]+$")
    message(FATAL_ERROR "The packages need a time for their files: set SOURCE_DATE_EPOCH "
      "(seconds since 1970) when the sources are not a git checkout.")
  endif()
  set(${result} ${epoch} PARENT_SCOPE)
endfunction()
