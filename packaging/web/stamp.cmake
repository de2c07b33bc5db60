# Puts the page beside the built game: index.html, the manifest and its
# icons, and the service worker stamped with the build's version (a hash of
# every file it caches) and the list of those files.
# Called with -DSRC=packaging/web -DOUT=<build>/web -DICONS=<folder> -DSVG=<icon>.
file(COPY ${SRC}/index.html ${SRC}/manifest.webmanifest ${SVG}
     ${ICONS}/tibbo-bonkle-192.png ${ICONS}/tibbo-bonkle-512.png DESTINATION ${OUT})
set(files index.html manifest.webmanifest tibbo-bonkle.svg tibbo-bonkle-192.png
    tibbo-bonkle-512.png tibbo-bonkle.js tibbo-bonkle.wasm tibbo-bonkle.data)
set(hashes "")
set(list "\"./\"")
foreach(f IN LISTS files)
  file(SHA256 ${OUT}/${f} h)
  string(APPEND hashes "${h}\n")
  string(APPEND list ", \"${f}\"")
endforeach()
file(SHA256 ${SRC}/sw.js h)
string(APPEND hashes "${h}\n")
string(SHA256 version "${hashes}")
string(SUBSTRING ${version} 0 12 version)
file(READ ${SRC}/sw.js sw)
string(REPLACE "@TB_WEB_VERSION@" ${version} sw "${sw}")
string(REPLACE "@TB_WEB_FILES@" "${list}" sw "${sw}")
file(WRITE ${OUT}/sw.js "${sw}")
file(WRITE ${OUT}/version.txt "${version}\n")
