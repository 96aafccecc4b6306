# SPDX-License-Identifier: GPL-3.0-or-later
# The plug-in's dynamic symbol table defines its entry point and nothing else.
#   cmake -DNM=nm -DPLUGIN=libkvarnel_calc.so -P ExportsOnlyItsEntryPoint.cmake
execute_process(COMMAND ${NM} -D --defined-only ${PLUGIN}
    OUTPUT_VARIABLE symbols RESULT_VARIABLE result)
if(NOT result EQUAL 0)
    message(FATAL_ERROR "${NM} could not read ${PLUGIN}")
endif()
string(REGEX MATCHALL "[^ \n]+\n" names "${symbols}")
list(TRANSFORM names STRIP)
if(NOT names STREQUAL "kvarnel_calc_plugin")
    message(FATAL_ERROR "${PLUGIN} exports more than kvarnel_calc_plugin: ${names}")
endif()
