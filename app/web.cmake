# The web edition: the game for the browser (tibbo-bonkle.js, .wasm and the
# packed data, run by packaging/web/index.html) and the same sources for
# Node (tibbo-bonkle-node.js), which runs the headless command line on the
# real file system so its dumps and saves can be compared with the desktop's.
# No Emscripten port is used: the SDL2 family comes from TB_WEB_PREFIX.
# SDL 2.26.5's browser audio calls helpers that Emscripten 3.1.6 leaves out
# unless asked for; their names start with '$', kept out of the shell's way
# in a file.
set(tb_web_common_link
  -sALLOW_MEMORY_GROWTH=1
  -sDEFAULT_LIBRARY_FUNCS_TO_INCLUDE=@${CMAKE_CURRENT_SOURCE_DIR}/web_library_funcs.json)

set(web_out ${CMAKE_BINARY_DIR}/web)
add_executable(tibbo-bonkle main.cpp console_posix.cpp driver_web.cpp)
target_link_libraries(tibbo-bonkle PRIVATE tibbo_app tibbo_engine_web)
set_target_properties(tibbo-bonkle PROPERTIES SUFFIX ".js" RUNTIME_OUTPUT_DIRECTORY ${web_out})
# The data at /data, where the game looks beside its binary (SDL's base
# path is / in the browser); the page mounts the save folder itself.
target_link_options(tibbo-bonkle PRIVATE ${tb_web_common_link}
  -sENVIRONMENT=web -sINITIAL_MEMORY=67108864 -lidbfs.js -sFORCE_FILESYSTEM=1
  "-sEXPORTED_FUNCTIONS=['_main','_tb_state']"
  "-sEXPORTED_RUNTIME_METHODS=['FS','UTF8ToString','addRunDependency','removeRunDependency']"
  --preload-file ${TB_NATIVE_DATA}@/data)
set_property(TARGET tibbo-bonkle APPEND PROPERTY LINK_DEPENDS ${TB_NATIVE_DATA}/sprites.tbl)

add_executable(tibbo-bonkle-node main.cpp console_posix.cpp driver_desktop.cpp)
target_link_libraries(tibbo-bonkle-node PRIVATE tibbo_app)
set_target_properties(tibbo-bonkle-node PROPERTIES SUFFIX ".js" RUNTIME_OUTPUT_DIRECTORY ${CMAKE_BINARY_DIR})
target_link_options(tibbo-bonkle-node PRIVATE ${tb_web_common_link}
  -sENVIRONMENT=node -sNODERAWFS=1 -sEXIT_RUNTIME=1
  # Emscripten 3.1.6 would load the .wasm with fetch() wherever there is
  # one, and Node 18 on has one that takes no file names: read it instead.
  -sWASM_ASYNC_COMPILATION=0)

# The page and what makes it an installable, offline app, stamped with a
# version from the built files so a new build replaces the old cache.
add_custom_command(TARGET tibbo-bonkle POST_BUILD
  COMMAND ${CMAKE_COMMAND} -DSRC=${CMAKE_SOURCE_DIR}/packaging/web -DOUT=${web_out}
          -DICONS=${TB_NATIVE_DATA}/../web-icons -DSVG=${CMAKE_SOURCE_DIR}/assets/icon/tibbo-bonkle.svg
          -P ${CMAKE_SOURCE_DIR}/packaging/web/stamp.cmake
  VERBATIM)
