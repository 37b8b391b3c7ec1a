# Writes the page's service worker (web/sw.js) with the build's name and the list of the page's
# files filled in: the build's name is a digest of every file, so any change makes a new worker,
# which stores the new files and drops the old ones.
#   cmake -DTEMPLATE=web/sw.js -DPAGE_DIR=build-web/page -DFILES=index.html,page.js,... -P service_worker.cmake
string(REPLACE "," ";" FILES "${FILES}")
set(_digests "")
set(_list "\"./\"")
foreach(f ${FILES})
  file(SHA256 ${PAGE_DIR}/${f} _digest)
  string(APPEND _digests "${f} ${_digest}\n")
  string(APPEND _list ", \"${f}\"")
endforeach()
string(SHA256 _build "${_digests}")
string(SUBSTRING ${_build} 0 16 SKYFLING_BUILD)
set(SKYFLING_FILES ${_list})
configure_file(${TEMPLATE} ${PAGE_DIR}/sw.js @ONLY)
