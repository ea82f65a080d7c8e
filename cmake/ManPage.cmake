# Writes a program's manual page from its own usage text, so the page and `--help` never disagree:
#   cmake -DPROGRAM=exe -DARGS=--help -DNAME=korvane -DSUMMARY="..." -DVERSION=0.1.0
#         [-DEXTRA=more.roff] -DOUT=korvane.6.gz -P ManPage.cmake
# The usage text may come on stdout or stderr and with any exit code; an empty one is an error.
execute_process(COMMAND ${PROGRAM} ${ARGS} OUTPUT_VARIABLE out ERROR_VARIABLE err)
set(usage "${out}${err}")
if(usage STREQUAL "")
  message(FATAL_ERROR "${PROGRAM} ${ARGS} printed no usage text")
endif()
# roff: backslashes first, then minus signs, then lines that would read as requests.
string(REPLACE "\\" "\\e" usage "${usage}")
string(REPLACE "-" "\\-" usage "${usage}")
string(REGEX REPLACE "(^|\n)([.'])" "\\1\\\\&\\2" usage "${usage}")
string(TOUPPER "${NAME}" title)
set(page ".TH ${title} 6 \"\" \"Korvane ${VERSION}\" \"Games\"
.SH NAME
${NAME} \\- ${SUMMARY}
.SH SYNOPSIS
.nf
${usage}.fi
")
if(EXTRA)
  file(READ ${EXTRA} extra)
  string(APPEND page "${extra}")
endif()
get_filename_component(dir ${OUT} DIRECTORY)
string(REGEX REPLACE "\\.gz$" "" plain ${OUT})
file(WRITE ${plain} "${page}")
# Debian wants manual pages compressed, without a timestamp so builds compare equal.
execute_process(COMMAND gzip -9nf ${plain} RESULT_VARIABLE rc)
if(NOT rc EQUAL 0)
  message(FATAL_ERROR "gzip ${plain} failed")
endif()
