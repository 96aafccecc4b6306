# SPDX-License-Identifier: GPL-3.0-or-later
# The web page's description of the workbook (workbook.json): every cell of
# tv_z.xls and each calculation sheet's form, written from the same sheet
# declarations as the workbook (tools/make_workbook_source.py --web).
#   kvarnel_web_workbook(TARGET OUTPUT)   a target that writes OUTPUT
function(kvarnel_web_workbook target output)
    file(GLOB_RECURSE sources CONFIGURE_DEPENDS ${PROJECT_SOURCE_DIR}/tools/workbook/*.py)
    add_custom_command(
        OUTPUT ${output}
        COMMAND /usr/bin/python3 ${PROJECT_SOURCE_DIR}/tools/make_workbook_source.py --web ${output}
        DEPENDS ${PROJECT_SOURCE_DIR}/tools/make_workbook_source.py ${sources}
                ${PROJECT_SOURCE_DIR}/tools/oiml.py ${PROJECT_SOURCE_DIR}/tools/ethanol_water.py
        COMMENT "Writing the web page's description of the workbook"
        VERBATIM)
    add_custom_target(${target} ALL DEPENDS ${output})
endfunction()
