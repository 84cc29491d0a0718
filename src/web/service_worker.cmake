# Writes the site's service worker from its template: the list of the site's
# files to keep, and a cache named after their bytes, so that each new build
# is kept whole, in a cache of its own, and never mixed with an older one.
#   cmake -DTEMPLATE=page/service-worker.js -DSITE=site -DOUTPUT=site/service-worker.js -P service_worker.cmake
file(GLOB site_files RELATIVE ${SITE} ${SITE}/*.html ${SITE}/*.js ${SITE}/*.css ${SITE}/*.wasm
     ${SITE}/*.webmanifest ${SITE}/icons/*.png ${SITE}/icons/*.svg)
list(REMOVE_ITEM site_files service-worker.js)
list(SORT site_files)
set(hashes "")
set(SITE_FILES "'./'")
foreach(name IN LISTS site_files)
  file(SHA256 ${SITE}/${name} hash)
  string(APPEND hashes "${hash} ${name}\n")
  string(APPEND SITE_FILES ", '${name}'")
endforeach()
string(SHA256 version "${hashes}")
string(SUBSTRING ${version} 0 16 SITE_VERSION)
configure_file(${TEMPLATE} ${OUTPUT} @ONLY)
