# Joins the scripts SCRIPTS (a list separated by "|") into OUTPUT in their
# order, each after a line break and a semicolon of its own, so that no
# statement of one runs on into the next: cmake -DSCRIPTS=... -DOUTPUT=... -P JoinScripts.cmake
string(REPLACE "|" ";" scripts "${SCRIPTS}")
set(joined "")
foreach(script ${scripts})
  file(READ ${script} text)
  if(joined STREQUAL "")
    set(joined "${text}")
  else()
    string(APPEND joined "\n;${text}")
  endif()
endforeach()
file(WRITE ${OUTPUT} "${joined}")
