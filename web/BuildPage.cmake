# Writes the page OUTPUT: the page PAGE with the style sheet STYLE and the
# scripts SCRIPTS (a list separated by "|") in it, the scripts joined in
# their order, each after a line break and a semicolon of its own, so that
# no statement of one runs on into the next. PAGE marks their places with
# the lines STYLE_MARK and SCRIPTS_MARK (below):
# cmake -DPAGE=... -DSTYLE=... -DSCRIPTS=... -DOUTPUT=... -P BuildPage.cmake
set(STYLE_MARK "<style>/* style.css, put here by the build */</style>")
set(SCRIPTS_MARK "<script>/* the page's scripts, put here by the build */</script>")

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
file(READ ${STYLE} style)
file(READ ${PAGE} page)

# Within the page, "</script" or "</style" would end the element early.
string(TOLOWER "${joined}" lower_scripts)
string(TOLOWER "${style}" lower_style)
string(FIND "${lower_scripts}" "</script" script_end)
string(FIND "${lower_style}" "</style" style_end)
string(FIND "${page}" "${STYLE_MARK}" style_at)
string(FIND "${page}" "${SCRIPTS_MARK}" scripts_at)
if(NOT script_end EQUAL -1 OR NOT style_end EQUAL -1)
  message(FATAL_ERROR "the scripts or the style hold the end of their element")
endif()
if(style_at EQUAL -1 OR scripts_at EQUAL -1)
  message(FATAL_ERROR "${PAGE} lacks the line that marks the style's or the scripts' place")
endif()

string(REPLACE "${STYLE_MARK}" "<style>\n${style}</style>" page "${page}")
string(REPLACE "${SCRIPTS_MARK}" "<script>\n${joined}\n</script>" page "${page}")
file(WRITE ${OUTPUT} "${page}")
