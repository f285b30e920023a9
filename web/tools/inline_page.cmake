# cmake -DPAGE=index.html -DSTYLE=plumora.css -DUI=plumora_ui.js -DMODULE=plumora.js
#       -DOUT=site/index.html -P inline_page.cmake
#
# Writes the page with its style sheet and its two scripts inside it, so
# that the browser has them with the page's own response instead of asking
# for each after reading the page. The tags replaced must stand in PAGE as
# written below; a missing one is an error, not a page that loads nothing.
# plumora.js finds plumora.wasm from an inline script too: without a script
# address it takes names relative to the page, which is the same folder.

foreach(var PAGE STYLE UI MODULE OUT)
  if(NOT DEFINED ${var})
    message(FATAL_ERROR "inline_page.cmake: ${var} is not set")
  endif()
endforeach()

file(READ "${PAGE}" page)

# Replaces the one `tag` in the page by `element` holding the file's text.
function(inline_file tag file open close)
  file(READ "${file}" text)
  # The parser ends the element at its end tag in any case, and "<!--"
  # inside a script changes how it reads on.
  string(TOLOWER "${text}" lower)
  string(REPLACE ">" "" end_tag "${close}")
  foreach(breaker "${end_tag}" "<!--")
    string(FIND "${lower}" "${breaker}" inner)
    if(NOT inner EQUAL -1)
      message(FATAL_ERROR "inline_page.cmake: ${file} holds \"${breaker}\" and cannot stand inside the page")
    endif()
  endforeach()
  string(FIND "${page}" "${tag}" at)
  if(at EQUAL -1)
    message(FATAL_ERROR "inline_page.cmake: ${PAGE} has no ${tag}")
  endif()
  string(LENGTH "${tag}" tag_length)
  string(SUBSTRING "${page}" 0 ${at} before)
  math(EXPR after_at "${at} + ${tag_length}")
  string(SUBSTRING "${page}" ${after_at} -1 after)
  string(FIND "${after}" "${tag}" again)
  if(NOT again EQUAL -1)
    message(FATAL_ERROR "inline_page.cmake: ${PAGE} has ${tag} more than once")
  endif()
  set(page "${before}${open}\n${text}${close}${after}" PARENT_SCOPE)
endfunction()

inline_file("<link rel=\"stylesheet\" href=\"plumora.css\">" "${STYLE}" "<style>" "</style>")
inline_file("<script src=\"plumora_ui.js\"></script>" "${UI}" "<script>" "</script>")
inline_file("<script src=\"plumora.js\"></script>" "${MODULE}" "<script>" "</script>")

file(WRITE "${OUT}" "${page}")
