# Build settings of the game: the advertising identifier, three web
# addresses and the share class name, baked into build_settings.h.
include_guard(GLOBAL)

set(QUARTET_AD_GAME_ID "4123456" CACHE STRING "Advertising service identifier of the game (seven digits)")
set(QUARTET_RATE_URL "https://example.org/quartet/rate" CACHE STRING "The game's page in the app store")
set(QUARTET_MAKER_URL "https://example.org/quartet/maker" CACHE STRING "The maker's page in the app store")
set(QUARTET_PRIVACY_URL "https://example.org/quartet/privacy" CACHE STRING "The privacy policy page")
set(QUARTET_SHARE_CLASS "org.quartet.share.ShareText" CACHE STRING "Fully qualified name of the share class")
# The boards the par search may hold before it settles for "best known"
# (40 to 80 bytes each): a phone's browser tab gets far less than a desktop.
if(EMSCRIPTEN)
    set(quartet_par_states_default 1500000)
else()
    set(quartet_par_states_default 8000000)
endif()
set(QUARTET_PAR_MAX_STATES ${quartet_par_states_default} CACHE STRING "Boards the par search may hold in memory")

if(NOT QUARTET_AD_GAME_ID MATCHES "^[0-9][0-9][0-9][0-9][0-9][0-9][0-9]$")
    message(FATAL_ERROR "QUARTET_AD_GAME_ID must be seven decimal digits, not \"${QUARTET_AD_GAME_ID}\"")
endif()
# The addresses go to the system's browser: plain web addresses only, and
# nothing that could end the string literal they are baked into.
foreach(setting QUARTET_RATE_URL QUARTET_MAKER_URL QUARTET_PRIVACY_URL)
    if(NOT ${setting} MATCHES "^https?://[A-Za-z0-9._~:/?#@!$&'()*+,;=%-]+$")
        message(FATAL_ERROR "${setting} must be a plain http(s) address, not \"${${setting}}\"")
    endif()
endforeach()
if(NOT QUARTET_PAR_MAX_STATES MATCHES "^[1-9][0-9]*$")
    message(FATAL_ERROR "QUARTET_PAR_MAX_STATES must be a whole number of boards, not \"${QUARTET_PAR_MAX_STATES}\"")
endif()
if(NOT QUARTET_SHARE_CLASS MATCHES "^[A-Za-z_][A-Za-z0-9_]*(\\.[A-Za-z_][A-Za-z0-9_]*)*$")
    message(FATAL_ERROR "QUARTET_SHARE_CLASS must be a dotted class name, not \"${QUARTET_SHARE_CLASS}\"")
endif()

configure_file(${CMAKE_CURRENT_LIST_DIR}/build_settings.h.in ${PROJECT_BINARY_DIR}/generated/build_settings.h @ONLY)
add_library(quartet_build_settings INTERFACE)
target_include_directories(quartet_build_settings INTERFACE ${PROJECT_BINARY_DIR}/generated)
