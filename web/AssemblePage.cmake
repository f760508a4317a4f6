cmake_minimum_required(VERSION 3.25)
# Puts the page together: the template with the style, the window's HTML,
# the scripts and the compiled program in place of its @...@ markers.
file(READ ${TEMPLATE} page)
file(READ ${CSS} css)
file(READ ${FORM} form)
# The script may come in several files ("a.js|b.js"), joined in that order
# into one strict script: the directive opens it, so that it holds for all.
string(REPLACE "|" ";" script_files "${SCRIPT}")
set(script "\"use strict\";\n")
foreach(script_file IN LISTS script_files)
  file(READ ${script_file} part)
  string(APPEND script "${part}")
endforeach()
file(READ ${CORE} core)
# A "</script" inside the program's text would end its element early.
string(REPLACE "</script" "<\\/script" core "${core}")
string(REPLACE "@CSS@" "${css}" page "${page}")
string(REPLACE "@FORM@" "${form}" page "${page}")
string(REPLACE "@SCRIPT@" "${script}" page "${page}")
string(REPLACE "@CORE@" "${core}" page "${page}")
file(WRITE ${OUTPUT} "${page}")
