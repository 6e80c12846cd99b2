# The browser build (scripts/build-web): the libraries come from build-web/deps/prefix, built for
# WebAssembly; each stands in under the target name the native build uses, so the module lists
# in engine/ stay the same. SHA-1, AES and Base64 come from mbedtls here, HTTP from the browser's
# fetch, and no thread is started.
find_package(box2d CONFIG REQUIRED)
find_package(SDL2 CONFIG REQUIRED)
find_package(SDL2_ttf CONFIG REQUIRED)
find_package(nlohmann_json CONFIG REQUIRED)
find_package(pugixml CONFIG REQUIRED)
find_package(PNG REQUIRED)
find_library(SR_MBEDCRYPTO mbedcrypto REQUIRED)
find_path(SR_MBEDTLS_INCLUDE mbedtls/aes.h REQUIRED)

function(sr_stand_in name)
  add_library(${name} INTERFACE IMPORTED)
  set_target_properties(${name} PROPERTIES INTERFACE_LINK_LIBRARIES "${ARGN}")
endfunction()
sr_stand_in(PkgConfig::SDL2 SDL2::SDL2-static)
sr_stand_in(PkgConfig::SDL2_TTF SDL2_ttf::SDL2_ttf-static)
sr_stand_in(png PNG::PNG)
sr_stand_in(OpenSSL::Crypto ${SR_MBEDCRYPTO})
set_target_properties(OpenSSL::Crypto PROPERTIES INTERFACE_INCLUDE_DIRECTORIES ${SR_MBEDTLS_INCLUDE})
sr_stand_in(CURL::libcurl)
sr_stand_in(Threads::Threads)

# The JSON and XML readers report bad files by exceptions.
add_compile_options(-fexceptions)
add_link_options(-fexceptions)

# The page's own words (keys web_*, every language) from the word table, as a JSON object the
# shell holds: the page shows them before the game and its table have arrived.
function(sr_web_page_words out_var)
  set(table ${CMAKE_SOURCE_DIR}/content/localisation/words.xml)
  set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS ${table})
  file(STRINGS ${table} lines REGEX "Key=\"web_" ENCODING UTF-8)
  set(languages)
  foreach(line ${lines})
    if(NOT line MATCHES "<([A-Z]+) Key=\"(web_[a-z_]+)\" Word=\"([^\"]*)\"")
      message(FATAL_ERROR "${table}: a web_ entry the page cannot read: ${line}")
    endif()
    set(lang ${CMAKE_MATCH_1})
    set(key ${CMAKE_MATCH_2})
    set(word ${CMAKE_MATCH_3})
    # XML's escapes, then JSON's.
    string(REPLACE "&lt;" "<" word "${word}")
    string(REPLACE "&gt;" ">" word "${word}")
    string(REPLACE "&quot;" "\\\"" word "${word}")
    string(REPLACE "&apos;" "'" word "${word}")
    string(REPLACE "&amp;" "&" word "${word}")
    string(REPLACE "</" "<\\/" word "${word}")
    if(NOT lang IN_LIST languages)
      list(APPEND languages ${lang})
      set(entries_${lang})
    endif()
    list(APPEND entries_${lang} "\"${key}\": \"${word}\"")
  endforeach()
  if(NOT "EN" IN_LIST languages)
    message(FATAL_ERROR "${table}: no English web_ words for the page")
  endif()
  set(json)
  foreach(lang ${languages})
    list(JOIN entries_${lang} ", " body)
    list(APPEND json "\"${lang}\": {${body}}")
  endforeach()
  list(JOIN json ", " json)
  set(${out_var} "{${json}}" PARENT_SCOPE)
endfunction()

# sr_web_page(TARGET): the program becomes a page (TARGET.html, .js, .wasm) with the content and
# the fonts packed in TARGET.data.
set(SR_WEB_FONT_DIR /usr/share/fonts/truetype/dejavu)
function(sr_web_page target)
  set_target_properties(${target} PROPERTIES SUFFIX .html)
  set(web ${CMAKE_SOURCE_DIR}/web)
  sr_web_page_words(SR_WEB_PAGE_WORDS)
  set(shell ${CMAKE_BINARY_DIR}/generated/shell.html)
  configure_file(${web}/shell.html ${shell} @ONLY)
  target_link_options(${target} PRIVATE
    -sUSE_SDL=0
    -sALLOW_MEMORY_GROWTH=1
    -sINITIAL_MEMORY=67108864
    -sFETCH=1
    -sMINIFY_HTML=0
    -sEXIT_RUNTIME=0
    # SDL's sound and its event glue call these helpers of emscripten's; the list names them with
    # a "$", which only a response file carries through make and the shell unharmed.
    "@${web}/link.rsp"
    -lidbfs.js
    "SHELL:--shell-file ${shell}"
    "SHELL:--pre-js ${web}/pre.js"
    "SHELL:--preload-file ${CMAKE_SOURCE_DIR}/content@/content"
    "SHELL:--preload-file ${SR_WEB_FONT_DIR}/DejaVuSans.ttf@${SR_WEB_FONT_DIR}/DejaVuSans.ttf"
    "SHELL:--preload-file ${SR_WEB_FONT_DIR}/DejaVuSans-Bold.ttf@${SR_WEB_FONT_DIR}/DejaVuSans-Bold.ttf")
  set_property(TARGET ${target} APPEND PROPERTY LINK_DEPENDS ${shell} ${web}/pre.js ${web}/link.rsp)
endfunction()
