# SPDX-License-Identifier: GPL-3.0-or-later
# The web page's description of the workbook (workbook.json): every cell of
# tv_z.xls and each calculation sheet's form, written from the same sheet
# declarations as the workbook (tools/make_workbook_source.py --web), then
# each form's answers at the defaults, computed under node by the page's
# engine (tools/workbook/web_answers.mjs; HyperFormula from npm ci).
#   kvarnel_web_workbook(TARGET OUTPUT)   a target that writes OUTPUT
function(kvarnel_web_workbook target output)
    find_program(KVARNEL_NODE node REQUIRED)
    file(GLOB_RECURSE sources CONFIGURE_DEPENDS ${PROJECT_SOURCE_DIR}/tools/workbook/*.py)
    set(source ${CMAKE_CURRENT_BINARY_DIR}/${target}-source.json)
    add_custom_command(
        OUTPUT ${source}
        COMMAND /usr/bin/python3 ${PROJECT_SOURCE_DIR}/tools/make_workbook_source.py --web ${source}
        DEPENDS ${PROJECT_SOURCE_DIR}/tools/make_workbook_source.py ${sources}
                ${PROJECT_SOURCE_DIR}/tools/oiml.py ${PROJECT_SOURCE_DIR}/tools/ethanol_water.py
        COMMENT "Writing the web page's description of the workbook"
        VERBATIM)
    set(engine ${PROJECT_SOURCE_DIR}/app/web/workbook)
    add_custom_command(
        OUTPUT ${output}
        COMMAND ${KVARNEL_NODE} ${PROJECT_SOURCE_DIR}/tools/workbook/web_answers.mjs ${source} ${output}
        DEPENDS ${source} ${PROJECT_SOURCE_DIR}/tools/workbook/web_answers.mjs
                ${engine}/engine.js ${engine}/formula.js ${engine}/form.js
                ${PROJECT_SOURCE_DIR}/node_modules/hyperformula/dist/hyperformula.full.min.js
        COMMENT "Computing the web workbook's answers at the defaults"
        VERBATIM)
    add_custom_target(${target} ALL DEPENDS ${output})
endfunction()
