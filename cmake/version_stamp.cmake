# Writes OUTPUT, a source file giving the version text: the project version
# and, in a git checkout, the checkout's description. Run at every build; the
# file is only rewritten when the text changes.
execute_process(COMMAND git -C "${SOURCE_DIR}" describe --always --dirty --tags
                OUTPUT_VARIABLE described OUTPUT_STRIP_TRAILING_WHITESPACE
                RESULT_VARIABLE failed ERROR_QUIET)
set(text "Quartet ${VERSION}")
if(NOT failed AND described)
    string(APPEND text " (git ${described})")
endif()
set(content "#include \"app/version.h\"\n\nconst char* quartet::app::versionText() { return \"${text}\"; }\n")
if(EXISTS "${OUTPUT}")
    file(READ "${OUTPUT}" before)
endif()
if(NOT before STREQUAL content)
    file(WRITE "${OUTPUT}" "${content}")
endif()
